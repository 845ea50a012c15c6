/*
 * Gives backends their default behaviour and ties their results to the owning component. Each
 * operation of the common class either returns false or raises the not-implemented error through
 * the owner's DoException. The backend records the method in progress. When an operation ends,
 * TZOZuTEFAPIClass interprets the result into the owner's UltimaRespostaTEF and tags it with a
 * header. It stores a successful result in the owner's RespostasTEF, may confirm it automatically,
 * and then notifies the owner.
 */
#include "tef/client/tef_api_class.h"

#include "tef/client/tef_api.h"
#include "tef/client/tef_texto.h"

namespace norvex::tef {
namespace {

// Resolves the owner before the reference member is bound, so a backend without an owning
// component fails at construction instead of holding a dangling reference.
TZOZuTEFAPIComum& Dono(TZOZuTEFAPIComum* AOwner) {
  if (AOwner == nullptr) {
    throw EZOZuTEFAPIErro(
        "O componente TZOZuTEFAPIComumClass, deve ser filho de TZOZuTEFAPIComum");
  }
  return *AOwner;
}

}  // namespace

TZOZuTEFAPIComumClass::TZOZuTEFAPIComumClass(TZOZuTEFAPIComum* AOwner)
    : fpTEFAPI(Dono(AOwner)) {}

void TZOZuTEFAPIComumClass::IniciarMetodoOperacao(TZOZuTEFAPIMetodo AMetodo) {
  fpMetodoOperacao = AMetodo;
}

void TZOZuTEFAPIComumClass::EncerrarMetodoOperacao() {
  fpMetodoOperacao = TZOZuTEFAPIMetodo::tefmtdNenhuma;
}

// Default interpretation for a backend that does not override it: UltimaRespostaTEF is left empty
// and unsuccessful, with an operator message naming the owner's class, so nothing gets stored.
void TZOZuTEFAPIComumClass::InterpretarDadosDaTransacao() {
  TZOZuTEFResp& resp = fpTEFAPI.UltimaRespostaTEF();
  resp.Clear();
  resp.TextoEspecialOperador =
      Formatar("%s.InterpretarDadosDaTransacao não implementado.", {fpTEFAPI.NomeClasse()});
  resp.Sucesso = false;
}

void TZOZuTEFAPIComumClass::ProcessarResultadoOperacao() {
  TZOZuTEFAPIComum& api = fpTEFAPI;
  InterpretarDadosDaTransacao();
  TZOZuTEFResp& resp = api.UltimaRespostaTEF();

  // The header depends on the method still recorded in fpMetodoOperacao, so this must run before
  // that is reset. A payment gives "CRT", a cancellation "CNC" and anything else "ADM".
  const char* header = fpMetodoOperacao == TZOZuTEFAPIMetodo::tefmtdPagamento      ? "CRT"
                       : fpMetodoOperacao == TZOZuTEFAPIMetodo::tefmtdCancelamento ? "CNC"
                                                                                    : "ADM";
  resp.Conteudo().GravaInformacao(899, 100, std::string_view(header));
  // Passes the header just written to field 899 back to the response so it sets its internal type
  // from it.
  resp.ProcessarTipoInterno(resp.Conteudo().LeLinha(899, 100));
  // Rewrites an existing backup file so it carries the interpreted content and the header.
  if (!resp.ArqBackup().empty()) resp.Conteudo().GravarArquivo(resp.ArqBackup(), true);

  if (resp.Sucesso) {
    // Comparing counts tells a new entry from a duplicate. When Rede and NSU already match a
    // stored response, AdicionarRespostaTEF returns that index and the count stays the same, so
    // the transaction is not confirmed twice.
    const int antes = api.RespostasTEF().Count();
    api.RespostasTEF().AdicionarRespostaTEF(resp);
    if (api.RespostasTEF().Count() > antes && api.ConfirmarTransacaoAutomaticamente &&
        resp.Confirmar) {
      api.FinalizarTransacao(resp.Rede, resp.NSU, resp.Finalizacao,
                             TZOZuTEFStatusTransacao::tefstsSucessoAutomatico);
    }
  }

  if (api.QuandoFinalizarOperacao) {
    api.GravarLog("  QuandoFinalizarOperacao");
    api.QuandoFinalizarOperacao(resp);
  }
}

// Autenticar runs first; if it throws, fpInicializado stays false.
void TZOZuTEFAPIComumClass::Inicializar() {
  Autenticar();
  fpInicializado = true;
}

void TZOZuTEFAPIComumClass::DesInicializar() { fpInicializado = false; }

bool TZOZuTEFAPIComumClass::EfetuarPagamento(Currency, TZOZuTEFModalidadePagamento,
                                             TZOZuTEFTiposCartao, TZOZuTEFModalidadeFinanciamento,
                                             std::uint8_t, TDateTime) {
  return false;
}

bool TZOZuTEFAPIComumClass::EfetuarAdministrativa(TZOZuTEFOperacao) { return false; }

bool TZOZuTEFAPIComumClass::EfetuarAdministrativa(const std::string&) { return false; }

bool TZOZuTEFAPIComumClass::CancelarTransacao(const std::string&, const std::string&, TDateTime,
                                              double, const std::string&, const std::string&) {
  return false;
}

void TZOZuTEFAPIComumClass::FinalizarTransacao(const std::string&, const std::string&,
                                               const std::string&, TZOZuTEFStatusTransacao) {
  ErroNaoImplementado("FecharOperacao");
}

void TZOZuTEFAPIComumClass::ResolverTransacaoPendente(TZOZuTEFStatusTransacao) {
  ErroNaoImplementado("ResolverOperacaoPendente");
}

void TZOZuTEFAPIComumClass::AbortarTransacaoEmAndamento() {
  ErroNaoImplementado("AbortarTransacaoEmAndamento");
}

void TZOZuTEFAPIComumClass::VerificarIdentificadorVendaInformado() {
  if (Trim(fpTEFAPI.RespostasTEF().IdentificadorTransacao()).empty()) {
    fpTEFAPI.DoException("IdentificadorVenda não pode ser vazio");
  }
}

void TZOZuTEFAPIComumClass::ErroNaoImplementado(const std::string& metodo) {
  fpTEFAPI.DoException(
      Formatar("Método: %s \r\nnão implementado para o TEF: %s", {metodo, NomeClasse()}));
  throw EZOZuTEFAPIErro(metodo);  // not reached: DoException raises for a non-blank text
}

// The Reset guard clears the method in progress even when ProcessarResultadoOperacao throws, so
// EmTransacao does not stay true. The clearing runs after processing because the header choice
// reads the method.
void TZOZuTEFAPIClass::EncerrarMetodoOperacao() {
  struct Reset {
    TZOZuTEFAPIClass& self;
    ~Reset() { self.TZOZuTEFAPIComumClass::EncerrarMetodoOperacao(); }
  } reset{*this};
  ProcessarResultadoOperacao();
}

void TZOZuTEFAPIClass::ExibirMensagemPinPad(const std::string&) {
  ErroNaoImplementado("ExibirMensagemPinPad");
}

std::string TZOZuTEFAPIClass::ObterDadoPinPad(TZOZuTEFAPIDadoPinPad, std::int16_t) {
  ErroNaoImplementado("ObterDadoPinPad");
}

std::uint8_t TZOZuTEFAPIClass::VerificarPresencaPinPad() {
  ErroNaoImplementado("VerificarPresencaPinPad");
}

}  // namespace norvex::tef
