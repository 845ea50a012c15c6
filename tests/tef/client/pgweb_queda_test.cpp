// A process killed around the confirmation of a sale: just before it is sent,
// or just after the library accepted it but before the kept response noted
// it. Either way the next start resolves the kept response with exactly one
// third leg at the library, and later payments go on.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include "pgweb_fixture.h"

namespace norvex::tef::testing {
namespace {

enum class Momento { AntesDaConfirmacao, DepoisDaConfirmacao };

struct Caso {
  const char* nome;
  Momento momento;
  TZOZuTEFTratamentoTransacaoPendente tratamento;
  // What the library ends up accepting, and what it refuses as already done.
  std::vector<std::string> aceitas;
  std::vector<std::string> recusadas;
};

void PrintTo(const Caso& caso, std::ostream* saida) { *saida << caso.nome; }

constexpr const char* kReferencias = ";000123;LOC123;654321;VM01;REDE";

std::string Linha(const char* status) { return std::string(status) + kReferencias; }

class QuedaTest : public PayGoWebTest {
 protected:
  std::vector<std::string> Recusadas() const { return Linhas("terceira_perna_recusada.txt"); }

  // Runs an approved sale that needs confirmation in a child process, which
  // the parent kills with SIGKILL at the given moment.
  void VendaInterrompida(Momento momento) {
    Cenario("confirmacao");
    int canal[2];
    ASSERT_EQ(::pipe(canal), 0);
    const pid_t filho = ::fork();
    ASSERT_GE(filho, 0);
    if (filho == 0) {
      ::close(canal[0]);
      auto api = NovoComponente();
      bool confirmando = false;
      api->QuandoGravarLog = [&](const std::string& linha, bool&) {
        const bool parar =
            momento == Momento::AntesDaConfirmacao
                ? linha.starts_with("    FinalizarTransacao(")
                // The library's answer, before the component notes it.
                : confirmando && linha == "  PWRET_OK";
        confirmando = linha.starts_with("PW_iConfirmation(");
        if (parar) {
          const char aviso = 'k';
          (void)!::write(canal[1], &aviso, 1);
          while (true) ::pause();
        }
      };
      api->Inicializar();
      Pagar(*api);
      ::_exit(3);  // never reached when the kill comes in time
    }
    ::close(canal[1]);
    char aviso = 0;
    ASSERT_EQ(::read(canal[0], &aviso, 1), 1);
    ::close(canal[0]);
    ASSERT_EQ(::kill(filho, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(filho, &status, 0), filho);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL);
  }

  // The kept response of the killed sale, still waiting for its third leg.
  void ConferirRespostaPendente() {
    const std::string arquivo = DirTEF() + "ZOZu_000.tef";
    ASSERT_TRUE(std::filesystem::exists(arquivo));
    TZOZuTEFResp guardada;
    guardada.LeArquivo(arquivo);
    EXPECT_EQ(guardada.LeInformacao(67, 0).AsString(), "1");  // complete: confirmation asked
    EXPECT_TRUE(guardada.LeInformacao(899, 1).IsEmpty());     // not noted as confirmed
  }

  bool RespostaFinalizada() const {
    TZOZuTEFResp guardada;
    guardada.LeArquivo(DirTEF() + "ZOZu_000.tef");
    return guardada.LeInformacao(899, 1).AsString() == "S";
  }
};

class QuedaPorMomentoTest : public QuedaTest, public ::testing::WithParamInterface<Caso> {};

TEST_P(QuedaPorMomentoTest, ProximaInicializacaoResolveARespostaGuardada) {
  const Caso& caso = GetParam();
  VendaInterrompida(caso.momento);
  ConferirRespostaPendente();

  auto api = NovoComponente(caso.tratamento);
  ASSERT_NO_THROW(api->Inicializar());
  EXPECT_EQ(TerceirasPernas(), caso.aceitas);
  EXPECT_EQ(Recusadas(), caso.recusadas);
  EXPECT_TRUE(RespostaFinalizada());
  if (!caso.recusadas.empty()) {
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& l) {
      return l == "  Transação já resolvida na PGWebLib, dada como finalizada. "
                  "Rede: REDE NSU: 654321";
    }));
  }

  // Neither a new start nor the next payment sends it again; the next
  // payment has its own NSU and its own third leg.
  api->DesInicializar();
  api->Inicializar();
  ASSERT_TRUE(Pagar(*api, "VENDA2"));
  EXPECT_EQ(api->UltimaRespostaTEF().NSU, "654322");
  std::vector<std::string> esperadas = caso.aceitas;
  esperadas.push_back("289;000124;LOC124;654322;VM01;REDE");
  EXPECT_EQ(TerceirasPernas(), esperadas);
  EXPECT_EQ(Recusadas(), caso.recusadas);
}

INSTANTIATE_TEST_SUITE_P(
    Momentos, QuedaPorMomentoTest,
    ::testing::Values(
        // Never sent: the start sends it, as the treatment says.
        Caso{"AntesConfirmar", Momento::AntesDaConfirmacao,
             TZOZuTEFTratamentoTransacaoPendente::tefpenConfirmar, {Linha("12833")}, {}},
        Caso{"AntesEstornar", Momento::AntesDaConfirmacao,
             TZOZuTEFTratamentoTransacaoPendente::tefpenEstornar, {Linha("536881")}, {}},
        // Accepted before the kill: the start's attempt is refused (-2482) and
        // the response is noted as finalised.
        Caso{"DepoisConfirmar", Momento::DepoisDaConfirmacao,
             TZOZuTEFTratamentoTransacaoPendente::tefpenConfirmar, {Linha("289")}, {Linha("12833")}},
        Caso{"DepoisEstornar", Momento::DepoisDaConfirmacao,
             TZOZuTEFTratamentoTransacaoPendente::tefpenEstornar, {Linha("289")}, {Linha("536881")}}),
    [](const ::testing::TestParamInfo<Caso>& info) { return std::string(info.param.nome); });

// Without the start-up handling, the kept response is confirmed when the next
// operation of the same sale starts; the refusal resolves it there too.
TEST_F(QuedaTest, ConfirmadaAntesDaQuedaResolveNaProximaOperacao) {
  VendaInterrompida(Momento::DepoisDaConfirmacao);
  ConferirRespostaPendente();

  auto api = NovoComponente();
  api->SetTratamentoTransacaoInicializacao(TZOZuTEFTratamentoTransacaoInicializacao::tefopiNenhum);
  api->Inicializar();
  EXPECT_TRUE(Recusadas().empty());
  ASSERT_EQ(api->RespostasTEF().Count(), 1);

  ASSERT_TRUE(Pagar(*api, "VENDA1"));  // the same sale: its kept response stays
  EXPECT_EQ(Recusadas(), std::vector<std::string>{Linha("289")});
  EXPECT_TRUE(RespostaFinalizada());
  EXPECT_EQ(TerceirasPernas(), (std::vector<std::string>{Linha("289"),
                                                         "289;000124;LOC124;654322;VM01;REDE"}));
}

}  // namespace
}  // namespace norvex::tef::testing
