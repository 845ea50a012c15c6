/*
 * Runs one credit-card sale of 12.34 through the TEF component with no one at the keyboard:
 * AutoOperator answers each menu and field prompt automatically and prints the dialogue.
 * RunCardSale configures the component, attaches the callbacks, initializes it and requests the
 * payment, then confirms the approved transaction and prints the receipt. A sale that is not
 * approved, or a confirmation the component did not send, is reported by throwing SaleError.
 */
#include "card_sale.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "demo_output.h"
#include "platform/time/datetime.h"
#include "sale_error.h"
#include "tef/client/pgweb_backend.h"
#include "tef/client/tef_api.h"

namespace norvex::demo {
namespace {

using namespace norvex::tef;

constexpr double kAmount = 12.34;
// A field the library keeps asking for (its answer fails validation) is
// cancelled after this many automatic answers.
constexpr int kMaxAnswersPerField = 3;

// What a cashier in a hurry would type: the value offered, the smallest
// number a numeric field takes, nothing for an optional text. No answer for
// a required text field.
std::optional<std::string> AutomaticAnswer(const TZOZuTEFAPIDefinicaoCampo& field) {
  // Example: a numeric field with ValorMinimo 5 and TamanhoMinimo 3 gives "005"; a negative
  // TamanhoMinimo adds no padding.
  if (!field.ValorInicial.empty()) return field.ValorInicial;
  if (field.TipoDeEntrada == TZOZuTEFAPITiposEntrada::tedNumerico) {
    std::string number = std::to_string(field.ValorMinimo);
    const auto width = static_cast<std::size_t>(std::max(field.TamanhoMinimo, 0));
    if (number.size() < width) number.insert(0, width - number.size(), '0');
    return number;
  }
  // A text field with TamanhoMinimo above zero and no initial value gets nullopt, which Field
  // turns into a cancel.
  if (field.TamanhoMinimo <= 0) return std::string();
  return std::nullopt;
}

std::string ScreenName(TZOZuTEFAPITela screen) {
  switch (screen) {
    case TZOZuTEFAPITela::telaOperador: return "operador";
    case TZOZuTEFAPITela::telaCliente: return "cliente";
    case TZOZuTEFAPITela::telaTodas: break;
  }
  // telaTodas, and any value outside the listed ones, falls through to this label.
  return "operador e cliente";
}

// Answers the component's operator callbacks and prints the dialogue.
class AutoOperator {
 public:
  explicit AutoOperator(std::ostream& out) : out_(out) {}

  // The callbacks capture this, so the AutoOperator must stay alive for as long as the component
  // can call them.
  void Attach(TZOZuTEFAPI& api) {
    api.QuandoExibirMensagem = [this](const std::string& text, TZOZuTEFAPITela screen, std::int32_t) {
      if (!text.empty()) out_ << "[" << ScreenName(screen) << "] " << AsLines(text) << "\n";
    };
    api.QuandoPerguntarMenu = [this](const std::string& title, const std::vector<std::string>& options,
                                     std::int32_t& item) { Menu(title, options, item); };
    api.QuandoPerguntarCampo = [this](const TZOZuTEFAPIDefinicaoCampo& field, std::string& answer, bool&,
                                      bool& cancelled) { Field(field, answer, cancelled); };
    api.QuandoEsperarOperacao = [this](TZOZuTEFAPIOperacaoAPI operation, bool&) {
      // lastWait_ starts empty, so the first wait is always printed, and a repeated report of the
      // same operation prints nothing.
      if (operation != lastWait_) out_ << "(aguardando: " << NomeEnum(operation) << ")\n";
      lastWait_ = operation;
    };
    api.QuandoExibirQRCode = [this](const std::string& data) {
      out_ << "[cliente] QR Code para pagamento:\n";
      for (const std::string& line : QrCodeLines(data)) out_ << "  " << line << "\n";
    };
  }

 private:
  void Menu(const std::string& title, const std::vector<std::string>& options, std::int32_t& item) {
    out_ << "Menu \"" << title << "\":\n";
    for (std::size_t i = 0; i < options.size(); ++i) out_ << "  " << i + 1 << " - " << options[i] << "\n";
    // Always picks the first option (index 0); an empty menu answers -1 and is printed as
    // cancelled.
    item = options.empty() ? -1 : 0;
    out_ << "  -> " << (options.empty() ? "cancelado (menu vazio)" : "1 - " + options[0]) << "\n";
  }

  void Field(const TZOZuTEFAPIDefinicaoCampo& field, std::string& answer, bool& cancelled) {
    // repeats_ counts consecutive prompts with the same title: the first three get the automatic
    // answer, and the fourth in a row is cancelled.
    repeats_ = field.TituloPergunta == lastField_ ? repeats_ + 1 : 1;
    lastField_ = field.TituloPergunta;
    out_ << "Campo \"" << AsLines(field.TituloPergunta) << "\"";
    const std::optional<std::string> automatic = AutomaticAnswer(field);
    if (!automatic || repeats_ > kMaxAnswersPerField) {
      cancelled = true;
      out_ << " -> cancelado (sem resposta automática aceita)\n";
      return;
    }
    answer = *automatic;
    // Hidden fields are echoed as one * for each character of the answer.
    out_ << " -> \"" << (field.OcultarDadosDigitados ? std::string(answer.size(), '*') : answer) << "\"\n";
  }

  std::ostream& out_;
  std::string lastField_;
  int repeats_ = 0;
  std::optional<TZOZuTEFAPIOperacaoAPI> lastWait_;
};

void Configure(TZOZuTEFAPI& api, const CardSaleSettings& s) {
  api.SetModelo(TZOZuTEFAPITipo::tefApiPayGoWeb);
  api.SetDiretorioTrabalho(s.workDir.string());
  api.ArqLOG = s.logFile.string();
  api.ConfirmarTransacaoAutomaticamente = false;  // confirmed below, visibly
  api.DadosAutomacao.SetNomeSoftwareHouse("Norvex");
  api.DadosAutomacao.SetNomeAplicacao("Norvex sale_demo");
  api.DadosAutomacao.SetVersaoAplicacao("1.0");
  // The cast relies on SetModelo above having chosen the matching class; the library path is set
  // only when the settings give one.
  if (!s.libraryPath.empty())
    static_cast<TZOZuTEFAPIClassPayGoWeb&>(api.TEF()).TEFPayGoAPI().SetPathLib(s.libraryPath);
}

void Confirm(TZOZuTEFAPI& api, const TZOZuTEFResp& approved, std::ostream& out) {
  if (!approved.Confirmar) {
    out << "A transação não exige confirmação.\n";
    return;
  }
  out << "Confirma a Transação ? -> Sim\n";
  // After pending transactions are finished as manual success, any kept response that needs
  // confirmation and has no CNF sent becomes a SaleError naming its NSU.
  api.FinalizarTransacoesPendentes(TZOZuTEFStatusTransacao::tefstsSucessoManual);
  TZOZuTEFAPIRespostas& kept = api.RespostasTEF();
  for (int i = 0; i < kept.Count(); ++i) {
    const TZOZuTEFResp& r = kept.Items(i);
    if (r.Confirmar && !r.CNFEnviado())
      throw SaleError("A confirmação da transação NSU " + r.NSU + " não foi enviada");
  }
}

void PrintReceipt(const TZOZuTEFResp& r, std::ostream& out) {
  const auto copy = [&](const char* title, const std::vector<std::string>& lines) {
    out << "-- " << title << " --\n";
    for (const std::string& line : lines) out << line << "\n";
  };
  PrintTitle(out, "Comprovante do cartão");
  copy("1ª via", r.ImagemComprovante1aVia());
  copy("2ª via", r.ImagemComprovante2aVia());
  // An empty CNPJ is printed as an explanation rather than as a blank.
  const std::string& cnpj = r.NFCeSAT().CNPJCredenciadora;
  out << "NSU: " << r.NSU << "\n"
      << "Rede: " << r.Rede << "\n"
      << "CNPJ da credenciadora: " << (cnpj.empty() ? "(a rede não tem CNPJ na tabela de redes)" : cnpj) << "\n"
      << "Autorização: " << r.CodigoAutorizacaoTransacao << "\n"
      << "Valor aprovado: " << AmountText(r.ValorTotal) << "\n";
}

}  // namespace

void RunCardSale(const CardSaleSettings& settings, std::ostream& out) {
  PrintTitle(out, "Venda no cartão de crédito (TEF PayGo Web)");
  TZOZuTEFAPI api;
  Configure(api, settings);
  AutoOperator cashier(out);
  cashier.Attach(api);
  // Both finish callbacks only print; the sale's outcome is judged afterwards from
  // UltimaRespostaTEF.
  api.QuandoFinalizarOperacao = [&out](TZOZuTEFResp& r) {
    out << "Fim da operação: " << (r.Sucesso ? "aprovada" : "não aprovada") << "\n";
  };
  api.QuandoFinalizarTransacao = [&out](TZOZuTEFResp& r, TZOZuTEFStatusTransacao status) {
    out << "Transação NSU " << r.NSU << " finalizada: " << NomeEnum(status) << "\n";
  };
  api.Inicializar();

  const std::string id = FormatDateTime("yymmddhhnnss", Now());
  out << "Valor: " << AmountText(kAmount) << " (venda " << id << ")\n";
  const bool done = api.EfetuarPagamento(id, Currency::FromDouble(kAmount), TZOZuTEFModalidadePagamento::tefmpCartao,
                                         {TZOZuTEFTipoCartao::teftcCredito},
                                         TZOZuTEFModalidadeFinanciamento::tefmfNaoDefinido, 0, 0);
  const TZOZuTEFResp& response = api.UltimaRespostaTEF();
  // done, Sucesso and TransacaoAprovada must all hold; otherwise the operator text becomes the
  // SaleError message, and nothing is confirmed or printed.
  if (!done || !response.Sucesso || !response.TransacaoAprovada())
    throw SaleError("Transação não aprovada: " + AsLines(response.TextoEspecialOperador));
  out << "Transação aprovada\n";
  Confirm(api, response, out);
  PrintReceipt(response, out);
  api.DesInicializar();
}

}  // namespace norvex::demo
