// The library's idle processing: PW_iIdleProc is called back at the time the
// library asks for (PWINFO_IDLEPROCTIME, "YYMMDDhhmmss"), from a one-shot
// timer on its own thread. The timer never calls while a transaction is open
// (the library is then busy with it): it tries again a second later, and the
// end of the transaction makes a call that is due at once.
#include <algorithm>
#include <chrono>

#include "platform/time/datetime.h"
#include "tef/client/pgweb_api.h"
#include "tef/client/pgweb_api_detail.h"
#include "tef/client/pgweb_nomes.h"
#include "tef/client/tef_texto.h"

namespace norvex::tef {

using namespace pgweb;

namespace {

constexpr std::int64_t kMaxEsperaMs = 300000;
constexpr std::chrono::milliseconds kNovaTentativa{1000};

// 0 when the text is not twelve digits forming a valid moment.
TDateTime LerMomento(const std::string& texto) {
  const std::string d = Trim(texto);
  if (d.size() != 12 || SoNumeros(d) != d) return 0;
  const auto n = [&](std::size_t pos) { return std::stoi(d.substr(pos, 2)); };
  TDateTime data = 0, hora = 0;
  if (!TryEncodeDate(CurrentYear() / 100 * 100 + n(0), n(2), n(4), data) ||
      !TryEncodeTime(n(6), n(8), n(10), 0, hora)) {
    return 0;
  }
  return data + hora;
}

}  // namespace

void TZOZuTEFPGWebAPI::AgendarProcessamentoOcioso(const std::string& quando) {
  const TDateTime momento = LerMomento(quando);
  if (momento == 0) {
    GravarLog("  PWINFO_IDLEPROCTIME inválido: " + quando);
    return;
  }
  const TDateTime agora = Now();
  if (momento <= agora) {
    // A call the timer put off is made here instead; nothing stays scheduled,
    // so the library's next time is taken when asked for.
    timerOcioso_.Cancelar();
    idleAgendado_ = 0;
    ChamarIdleProc();
    return;
  }
  if (momento == idleAgendado_) return;
  idleAgendado_ = momento;
  const std::int64_t espera = std::min(MilliSecondsBetween(agora, momento), kMaxEsperaMs);
  timerOcioso_.Agendar(std::chrono::milliseconds(espera), [this] { IdleProcDoTimer(); });
}

void TZOZuTEFPGWebAPI::VerificarProcessamentoOcioso() {
  // With a time still ahead the timer is already armed.
  if (idleAgendado_ > Now() || !inicializada_) return;
  const std::string quando = ObterInfo(PWINFO_IDLEPROCTIME);
  if (!quando.empty()) AgendarProcessamentoOcioso(quando);
}

void TZOZuTEFPGWebAPI::ChamarIdleProc() {
  if (!funcoes_) return;
  GravarLog("PW_iIdleProc");
  idleAdiado_ = false;
  GravarLog("  " + NomePWRET(NaBiblioteca([this] { return funcoes_->PW_iIdleProc(); })));
}

void TZOZuTEFPGWebAPI::IdleProcDoTimer() {
  if (!inicializada_ || !funcoes_) return;
  std::int16_t ret = PWRET_OK;
  // Checked under the library lock, which also covers the opening of a
  // transaction.
  const bool chamado = NaBiblioteca([&] {
    if (emTransacao_) return false;
    ret = funcoes_->PW_iIdleProc();
    return true;
  });
  if (chamado) {
    idleAdiado_ = false;
    GravarLog("PW_iIdleProc");
    GravarLog("  " + NomePWRET(ret));
    return;
  }
  if (!idleAdiado_.exchange(true)) GravarLog("PW_iIdleProc adiado: transação em andamento");
  timerOcioso_.Agendar(kNovaTentativa, [this] { IdleProcDoTimer(); });
}

}  // namespace norvex::tef
