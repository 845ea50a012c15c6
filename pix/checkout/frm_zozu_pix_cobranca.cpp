// The Pix window's charge cycle: creating the charge (at the PSP or, for a
// Mercado Pago sale, as a payment at Mercado Pago), painting its QR code,
// polling it, finishing a paid sale, and never leaving an unpaid charge
// payable behind.
#include <filesystem>

#include "pix/checkout/comprovante_pix.h"
#include "pix/checkout/frm_zozu_pix_config.h"
#include "pix/checkout/mercadopago_direto.h"
#include "pix/checkout/pix_status_cores.h"
#include "pix/checkout/texto_valor_pix.h"
#include "pix/client/core/endpoints.h"
#include "pix/client/core/psp.h"
#include "pix/client/psp/provider_hosts.h"
#include "pix/client/schemas/pix_text.h"
#include "platform/qrcode/qr_code.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"

namespace norvex::pix {

using namespace norvex::ui;
using SC = TZOZuPIXStatusCobranca;

namespace {

// The consumer of a sale with no identified buyer.
constexpr char kEmailConsumidor[] = "consumidor@lumeno.com.br";
// Goes with kEmailConsumidor into the kIndiceShipay buyer entry and into every direct payment that
// GerarPeloMercadoPago creates.
constexpr char kCPFConsumidor[] = "00000000000";
// White modules around the QR code, so phones read it on any background.
constexpr int kMargemQrCode = 4;

// Disables a panel while an operation runs; enables it again on every path.
class PainelOcupado {
 public:
  // The destructor enables the panel again on every exit, including exceptions. Copying is deleted
  // so one object cannot enable the panel twice.
  explicit PainelOcupado(TControl* painel) : painel_(painel) { painel_->SetEnabled(false); }
  ~PainelOcupado() { painel_->SetEnabled(true); }
  PainelOcupado(const PainelOcupado&) = delete;
  PainelOcupado& operator=(const PainelOcupado&) = delete;

 private:
  TControl* painel_;
};

// An answer worth polling again: no answer at all, an expired token (the
// next request authenticates again), a time-out, throttling or a server error.
bool FalhaPassageira(int statusHttp) {
  // Any other failing status, such as 404 or 400, counts as a definite answer in ConsultarPSP and
  // stops polling.
  return statusHttp == 0 || statusHttp == 401 || statusHttp == 408 || statusHttp == 425 || statusHttp == 429 ||
         statusHttp >= 500;
}

// The state of a Mercado Pago payment for the flow. Payments still being
// processed are waiting; any other status the provider gives ends the wait.
SC EstadoDoPagamentoMercadoPago(const std::string& status) {
  // Trims the status first. Any status not listed maps to stcREMOVIDA_PELO_PSP, which is not
  // stcATIVA, so the timer stops polling.
  const std::string s = pixtext::Trim(status);
  if (s == "PAGO") return SC::stcCONCLUIDA;
  if (s == "PENDENTE" || s == "in_process" || s == "authorized" || s == "in_mediation") return SC::stcATIVA;
  if (s == "CANCELADO") return SC::stcREMOVIDA_PELO_USUARIO_RECEBEDOR;
  return SC::stcREMOVIDA_PELO_PSP;
}

}  // namespace

// True only in sale mode and when the called PSP index is one of these two. It picks the payment
// path for creation, polling, removal and the receipt.
bool TfrmZOZuPixConfig::MercadoPagoDireto() const {
  return ModoVenda() && (fChamada.IndicePSP == kIndicePixPDV || fChamada.IndicePSP == kIndiceMercadoPago);
}

// Validation runs first, and the panel stays disabled for the whole call, including the first
// query. The counters are reset before creation so a previous charge's failures do not carry over.
// The timer starts unless the first query already found the charge paid, or a direct creation
// failed.
void TfrmZOZuPixConfig::GerarCobrancaPix() {
  if (!fConfiguracao->ValidarConfiguracao()) return;
  PainelOcupado ocupado(pFluxo);
  TZOZuPSP* psp = fConfiguracao->PSPSelecionado();
  // An invalid selected PSP throws instead of returning quietly.
  if (!psp) throw EZOZuPixException("PSP configurado é inválido");
  TZOZuPIXCobSolicitada& cob = psp->epCob().CobSolicitada;
  cob.Clear();
  cob.SetChave(psp->ChavePIX());
  cob.calendario.expiracao = fConfiguracao->ExpiracaoCobranca();
  if (fConfiguracao->IndicePSP() == kIndiceShipay) {
    const auto adicionar = [&cob](const std::string& nome, const std::string& valor) {
      TZOZuPIXInfoAdicional& info = cob.infoAdicionais.New();
      info.SetNome(nome);
      info.SetValor(valor);
    };
    // Only the kIndiceShipay path adds these entries. The order reference is the sale number, and
    // there is one item priced at the flow total with a dot as the decimal separator.
    adicionar("order_ref", std::to_string(fChamada.NumeroVenda));
    adicionar("wallet", "pix");
    adicionar("buyer", std::string(R"({"name": "CONSUMIDOR", "cpf_cnpj": ")") + kCPFConsumidor +
                           R"(", "email": ")" + kEmailConsumidor + R"(", "phone": "+55 11 99999-9999"})");
    adicionar("items", R"([{"ean":"1234567890123","item_title":"Produtos Diversos","quantity":1,"sku":"Diversos",)"
                       R"("unit_price":)" + TextoDecimalComPonto(fFluxoDados.Total) + "}]");
  }
  // Sale mode charges the called value. Otherwise the flow total is charged.
  cob.valor.original = Currency::FromDouble(ModoVenda() ? fChamada.Valor : fFluxoDados.Total);
  fFalhasSeguidas = 0;
  fCobrancaEncerrada = false;
  fConsultaDefinitiva = false;

  if (MercadoPagoDireto()) {
    if (!GerarPeloMercadoPago()) return;
  } else {
    GerarPeloPSP();
  }
  if (!Pago()) tmConsultarPagto->SetEnabled(true);
}

// An exception's message goes into criado.erro so one reporting path handles both kinds of
// failure. On success the payment id becomes TxID, the state is set to active, and the QR code is
// shown and queried once at once.
bool TfrmZOZuPixConfig::GerarPeloMercadoPago() {
  mercadopago::PagamentoPixCriado criado;
  bool ok = false;
  try {
    mercadopago::Conexao conexao = mercadopago::ConexaoPadrao();
    conexao.caFile = fConfiguracao->ArquivoCA();
    ok = mercadopago::CriarPagamentoPix("Referente a Venda Num: " + std::to_string(fChamada.NumeroVenda),
                                        kEmailConsumidor, "CONSUMIDOR", fChamada.Valor, Now(), "FINAL", 0,
                                        kCPFConsumidor, fConfiguracao->MercadoPagoAccessToken(), criado, conexao);
  } catch (const std::exception& erro) {
    TratarErro(erro);
    criado.erro = erro.what();
  }
  // Even when the call returns true, a non-blank error text counts as a failure.
  if (!ok || !pixtext::Trim(criado.erro).empty()) {
    RegistrarLog("Falha ao Gerar PIX: " + criado.erro);
    ExibirStatus("ERRO AO GERAR PIX", kCorErro);
    MessageDlg("Falha ao Gerar PIX: " + criado.erro, TMsgDlgType::mtError, mbOKOnly, "Falha PIX");
    btImprimirQrCode->SetEnabled(false);
    return false;
  }
  fFluxoDados.TxID = criado.id;
  fFluxoDados.StatusCobranca = SC::stcATIVA;
  MostrarCobrancaGerada(criado.qrCode, "GEROU PIX: ESPERANDO PAGAMENTO");
  ConsultarCobrancaPix();
  return true;
}

// When creation returns false, the PSP's problem JSON becomes the error text. EmErro is set and no
// QR code is shown.
void TfrmZOZuPixConfig::GerarPeloPSP() {
  TZOZuPSP& psp = *fConfiguracao->PSPSelecionado();
  TZOZuPixEndPointCob& cob = psp.epCob();
  bool ok = false;
  std::string erro;
  try {
    ok = cob.CriarCobrancaImediata();
    if (!ok) erro = cob.Problema().AsJSON();
  } catch (const std::exception& e) {
    TratarErro(e);
    erro = e.what();
  }
  if (!ok) {
    fFluxoDados.EmErro = true;
    ShowMessage("Erro ao criar cobrança: \r\n" + erro);
    return;
  }
  const TZOZuPIXCobGerada& gerada = cob.CobGerada;
  fFluxoDados.TxID = gerada.txId();
  // A charge with no status yet is treated as active so polling proceeds.
  fFluxoDados.StatusCobranca = gerada.status == SC::stcNENHUM ? SC::stcATIVA : gerada.status;
  std::string qrCode = pixtext::Trim(gerada.pixCopiaECola);
  // Without a copy-and-paste payload, a dynamic QR code is built from the location, with
  // gerada.location preferred over loc.location.
  if (qrCode.empty())
    qrCode = fConfiguracao->PixCD().GerarQRCodeDinamico(gerada.location.empty() ? gerada.loc.location
                                                                                 : gerada.location);
  MostrarCobrancaGerada(qrCode, "PIX GERADO - AGUARDANDO PAGAMENTO");
  ConsultarCobrancaPix();
}

void TfrmZOZuPixConfig::MostrarCobrancaGerada(const std::string& qrCode, const std::string& status) {
  fFluxoDados.QRCode = qrCode;
  edtQRCodeCopiaCola->SetText(qrCode);
  PintarQrCode(qrCode);
  // Only these three buttons are enabled here. AtualizarBotoesFluxo then adjusts the flow's
  // buttons.
  ExibirStatus(status, kCorGerado);
  for (TButton* b : {btCopiarChave, btImprimirQrCode, btEnviarPinPad}) b->SetEnabled(true);
  AtualizarBotoesFluxo();
}

void TfrmZOZuPixConfig::PintarQrCode(const std::string& texto) {
  // The payload is ASCII: no byte-order mark, which some banking apps reject.
  const Bitmap qr = QrCodeBitmap(texto, {.QuietZone = kMargemQrCode, .ModuleSize = 1});
  (ModoVenda() ? imgQRCode : imgFluxoQRCode)->SetPicture(qr);
}

// The panel is disabled only inside the braces, so FinalizarPago runs with it enabled again. When
// a query fails, status keeps its earlier value, so a failure never finishes a sale. Only an
// answer resets fFalhasSeguidas.
void TfrmZOZuPixConfig::ConsultarCobrancaPix() {
  if (fFluxoDados.TxID.empty()) {
    ShowMessage("Nenhum TxID para ser consultado");
    return;
  }
  TZOZuPIXStatusCobranca status = fFluxoDados.StatusCobranca;
  {
    PainelOcupado ocupado(pFluxo);
    const bool respondeu = MercadoPagoDireto() ? ConsultarMercadoPago(status) : ConsultarPSP(status);
    if (respondeu) {
      fFalhasSeguidas = 0;
      AtualizarStatusFluxo(status, TZOZuPIXStatusDevolucao::stdNENHUM);
    }
  }
  if (status == SC::stcCONCLUIDA) FinalizarPago();
}

bool TfrmZOZuPixConfig::ConsultarPSP(TZOZuPIXStatusCobranca& status) {
  TZOZuPixEndPointCob& cob = fConfiguracao->PSPSelecionado()->epCob();
  try {
    // On a false result, the problem's HTTP status decides: passing failures keep polling, and any
    // other failure ends it. Exceptions always count as passing.
    if (!cob.ConsultarCobrancaImediata(fFluxoDados.TxID)) {
      const TZOZuPIXProblema& problema = cob.Problema();
      RegistrarFalhaDeConsulta("Erro ao consultar cobrança\r\n" + problema.title + "\r\n" + problema.detail,
                               !FalhaPassageira(problema.status));
      return false;
    }
  } catch (const std::exception& erro) {
    TratarErro(erro);
    RegistrarFalhaDeConsulta(std::string("Erro ao consultar cobrança\r\n") + erro.what(), false);
    return false;
  }
  const TZOZuPIXCobCompleta& completa = cob.CobCompleta;
  // The E2E id comes from the first pix entry, when there is one.
  if (completa.pix.Count() > 0) fFluxoDados.E2E = completa.pix.Items(0).endToEndId();
  status = completa.status;
  return true;
}

// Exceptions, an error text or a blank status all count as passing failures. The payer details are
// stored only on approval, for GravarComprovantePix.
bool TfrmZOZuPixConfig::ConsultarMercadoPago(TZOZuPIXStatusCobranca& status) {
  mercadopago::PagamentoPixConsultado consulta;
  try {
    mercadopago::Conexao conexao = mercadopago::ConexaoPadrao();
    conexao.caFile = fConfiguracao->ArquivoCA();
    mercadopago::ConsultarPagamentoPix(fFluxoDados.TxID, fConfiguracao->MercadoPagoAccessToken(), consulta,
                                       conexao);
  } catch (const std::exception& erro) {
    TratarErro(erro);
    RegistrarFalhaDeConsulta(std::string("Erro ao consultar pagamento\r\n") + erro.what(), false);
    return false;
  }
  if (!consulta.erro.empty() || pixtext::Trim(consulta.status).empty()) {
    RegistrarFalhaDeConsulta("Erro ao consultar pagamento\r\n" + consulta.erro, false);
    return false;
  }
  status = EstadoDoPagamentoMercadoPago(consulta.status);
  if (status == SC::stcCONCLUIDA) {
    fMPDataAprovacao = consulta.dateApproved;
    fMPPagador = consulta.payerLongName;
    fMPTransacao = consulta.transactionId;
    fMPBancoId = consulta.bankTransferId;
    fMPCollectorId = consulta.collectorId;
  }
  return true;
}

// Every failure raises fFalhasSeguidas. A definite failure sets EmErro and shows the reason.
// Reaching kMaxFalhasSeguidas sets EmErro without a dialog. Anything less only updates the status
// line. EmErro is what makes tmConsultarPagtoTimer stop.
void TfrmZOZuPixConfig::RegistrarFalhaDeConsulta(const std::string& motivo, bool definitiva) {
  RegistrarLog(motivo);
  ++fFalhasSeguidas;
  if (definitiva) {
    // The PSP gave a definite answer (the charge is unknown, the request is
    // refused): waiting longer cannot change it.
    fFluxoDados.EmErro = true;
    fConsultaDefinitiva = true;
    ExibirStatus("ERRO AO CONSULTAR", kCorErro);
    ShowMessage(motivo);
  } else if (fFalhasSeguidas >= kMaxFalhasSeguidas) {
    fFluxoDados.EmErro = true;
    ExibirStatus("ERRO AO CONSULTAR - PSP SEM RESPOSTA", kCorErro);
  } else {
    // The QR code is still payable: keep polling.
    ExibirStatus("ERRO AO CONSULTAR - TENTANDO NOVAMENTE", kCorErro);
  }
}

void TfrmZOZuPixConfig::FinalizarPago() {
  // Stops the timer first so no later tick queries a finished charge.
  tmConsultarPagto->SetEnabled(false);
  const std::string valor = TextoValorPix(fFluxoDados.Total);
  if (fAcoes->PinPadAtivo()) MostrarStatusPinPad(fAcoes->MostrarPixAprovadoNoPinPad(valor));
  ShowMessage("PAGAMENTO DE PIX NO VALOR DE " + valor + " FEITO COM SUCESSO!");
  // Set before the receipt is written, so it stays true even when writing the receipt fails.
  fResultado = true;
  if (ModoVenda()) {
    try {
      GravarComprovantePix();
    } catch (const std::exception& erro) {
      // The sale stays paid; the window stays open so the cashier sees why
      // there is no receipt.
      TratarErro(erro);
      MessageDlg(std::string("O PIX foi pago, mas o comprovante não pôde ser gravado:\r\n") + erro.what(),
                 TMsgDlgType::mtError, mbOKOnly);
      if (fAcoes->PinPadAtivo()) MostrarStatusPinPad(fAcoes->LimparPinPad());
      return;
    }
  }
  if (fAcoes->PinPadAtivo()) MostrarStatusPinPad(fAcoes->LimparPinPad());
  // A sale ends here. On the payment-flow page the window stays, so that the
  // paid test charge can be refunded or a new one started.
  if (ModoVenda()) Close();
}

// The direct path uses the provider's approval date and transaction id. Otherwise the current time
// and TxID are used. The file path is built from the current working directory and the sale
// number.
void TfrmZOZuPixConfig::GravarComprovantePix() {
  const TDadosRecebedor recebedor = fConfiguracao->Recebedor();
  DadosComprovantePix dados;
  dados.RazaoSocial = recebedor.Nome;
  dados.CNPJ = recebedor.CNPJ;
  dados.ValorTexto = TextoValorPix(fFluxoDados.Total);
  dados.NumeroVenda = fChamada.NumeroVenda;
  if (MercadoPagoDireto()) {
    dados.DataPagamento = fMPDataAprovacao;
    dados.TxId = fMPTransacao;
    dados.DetalhesMercadoPago = fChamada.IndicePSP == kIndicePixPDV;
    dados.NomePagador = fMPPagador;
    dados.BancoId = fMPBancoId;
    dados.CollectorId = fMPCollectorId;
  } else {
    dados.DataPagamento = TextoDataComprovante(Now(), DefaultFormatSettings());
    dados.TxId = fFluxoDados.TxID;
  }
  const std::filesystem::path arquivo = CaminhoComprovantePix(std::filesystem::current_path(), fChamada.NumeroVenda);
  GravarArquivoComprovantePix(arquivo, LinhasComprovantePix(dados));
  RegistrarLog("Comprovante gravado em " + arquivo.string());
}

bool TfrmZOZuPixConfig::AguardandoPagamento() const {
  // Also false once EncerrarCobrancaPendente has run, even when the status is still stcATIVA.
  return !fCobrancaEncerrada && !fFluxoDados.TxID.empty() && fFluxoDados.StatusCobranca == SC::stcATIVA;
}

bool TfrmZOZuPixConfig::Pago() const { return fFluxoDados.StatusCobranca == SC::stcCONCLUIDA; }

// The timer turns itself off and is turned on again only when polling goes on, so ticks never
// overlap a query. Each tick counts one query, and polling stops once QtdConsultas passes
// kMaxConsultas. The progress bar counts down to 1 and then wraps to 100.
void TfrmZOZuPixConfig::tmConsultarPagtoTimer() {
  tmConsultarPagto->SetEnabled(false);
  if (fFluxoDados.TxID.empty()) {
    RegistrarLog("Nenhuma cobrança a ser consultada");
  } else {
    ConsultarCobrancaPix();
    ++fFluxoDados.QtdConsultas;
    Application().ProcessPendingEvents();
  }
  if (Pago() || fCobrancaEncerrada) return;
  const SC status = fFluxoDados.StatusCobranca;
  if (status == SC::stcATIVA && !fFluxoDados.EmErro && fFluxoDados.QtdConsultas <= kMaxConsultas) {
    pbConsultas->SetPosition(pbConsultas->Position() <= 1 ? 100 : pbConsultas->Position() - 1);
    tmConsultarPagto->SetEnabled(true);
    return;
  }
  // Polling is over without a payment: say why, and leave no payable charge.
  std::string texto;
  TColor cor = kCorCancelado;
  // No TxID, or an active charge with no error, means the time ran out. An error picks its text
  // from fConsultaDefinitiva. Any other status leaves texto empty, so the status line is not
  // touched.
  if (fFluxoDados.TxID.empty() || (!fFluxoDados.EmErro && status == SC::stcATIVA)) {
    texto = "PIX CANCELADO - TEMPO EXPIRADO";
  } else if (fFluxoDados.EmErro) {
    texto = fConsultaDefinitiva ? "ERRO AO CONSULTAR" : "ERRO AO CONSULTAR - PSP SEM RESPOSTA";
    cor = kCorErro;
  }
  // A true result means the last query found the charge paid and FinalizarPago has already run, so
  // the expiry message is skipped.
  if (status == SC::stcATIVA && !fFluxoDados.TxID.empty() &&
      EncerrarCobrancaPendente(fFluxoDados.EmErro ? "Consulta interrompida" : "Tempo de espera esgotado"))
    return;
  if (!texto.empty()) ExibirStatus(texto, cor);
  if (fAcoes->PinPadAtivo()) MostrarStatusPinPad(fAcoes->MostrarTempoExpiradoNoPinPad());
}

bool TfrmZOZuPixConfig::EncerrarCobrancaPendente(const std::string& motivo) {
  // Runs once per charge: later calls only report whether the charge is paid.
  if (fCobrancaEncerrada) return Pago();
  fCobrancaEncerrada = true;
  RegistrarLog(motivo + ": última consulta da cobrança " + fFluxoDados.TxID);
  // The last query comes before any removal. A charge that is paid, or no longer active, is not
  // removed.
  ConsultarCobrancaPix();
  if (Pago()) return true;
  if (fFluxoDados.StatusCobranca != SC::stcATIVA) return false;
  RemoverCobranca(motivo);
  return Pago();
}

// The direct path cancels the payment. Otherwise the charge is revised with the receiver-removed
// status. On success only the local status changes. On failure one more query runs, which calls
// FinalizarPago if the charge turns out to be paid.
void TfrmZOZuPixConfig::RemoverCobranca(const std::string& motivo) {
  const std::string& txid = fFluxoDados.TxID;
  bool removida = false;
  std::string falha;
  try {
    if (MercadoPagoDireto()) {
      mercadopago::Conexao conexao = mercadopago::ConexaoPadrao();
      conexao.caFile = fConfiguracao->ArquivoCA();
      removida = mercadopago::CancelarPagamentoPix(txid, fConfiguracao->MercadoPagoAccessToken(), falha, conexao);
    } else {
      TZOZuPixEndPointCob& cob = fConfiguracao->PSPSelecionado()->epCob();
      // Cleared so that the revision carries only the status set next.
      cob.CobRevisada.Clear();
      cob.CobRevisada.status = SC::stcREMOVIDA_PELO_USUARIO_RECEBEDOR;
      removida = cob.RevisarCobrancaImediata(txid);
      if (!removida) falha = cob.Problema().title + " - " + cob.Problema().detail;
    }
  } catch (const std::exception& erro) {
    falha = erro.what();
  }
  if (removida) {
    RegistrarLog(motivo + ": cobrança " + txid + " removida no PSP");
    fFluxoDados.StatusCobranca = SC::stcREMOVIDA_PELO_USUARIO_RECEBEDOR;
    return;
  }
  RegistrarLog(motivo + ": falha ao remover a cobrança " + txid + " no PSP: " + falha);
  // A PSP refuses to remove a charge that was just paid: look once more.
  ConsultarCobrancaPix();
}

void TfrmZOZuPixConfig::btCopiarChaveClick() {
  // Copies the trimmed payload shown in the field, not fFluxoDados.QRCode.
  Dialogs().SetClipboardText(pixtext::Trim(edtQRCodeCopiaCola->Text()));
  ShowMessage("Chave PIX copiada para Area de Transferencia!\r\nVoce pode usar CTRL + V para colar em outro App!");
}

void TfrmZOZuPixConfig::btImprimirQrCodeClick() {
  // Whatever happens, polling and the button are as they were afterwards.
  struct Restaurar {
    TTimer* timer;
    TButton* botao;
    bool consultando;
    ~Restaurar() {
      timer->SetEnabled(consultando);
      botao->SetEnabled(true);
    }
  } restaurar{tmConsultarPagto, btImprimirQrCode, tmConsultarPagto->Enabled()};
  tmConsultarPagto->SetEnabled(false);
  btImprimirQrCode->SetEnabled(false);

  const TDadosRecebedor recebedor = fConfiguracao->Recebedor();
  PaginaQrCodePix pagina;
  // Reads the image from the same control PintarQrCode painted for the current mode.
  pagina.QrCode = (ModoVenda() ? imgQRCode : imgFluxoQRCode)->Picture();
  pagina.CopiaECola = fFluxoDados.QRCode;
  pagina.TxId = fFluxoDados.TxID;
  // The value is printed exactly as the label shows it.
  pagina.ValorTexto = lblValorPix->Caption();
  pagina.NumeroVenda = fChamada.NumeroVenda;
  pagina.Pasta = std::filesystem::current_path();
  pagina.Empresa = recebedor.Fantasia;
  pagina.Razao = recebedor.Nome;
  pagina.CNPJ = recebedor.CNPJ;
  pagina.IE = recebedor.IE;
  pagina.Email = recebedor.Email;
  pagina.Fone = recebedor.Fone;
  std::string aviso;
  try {
    aviso = fAcoes->ImprimirQrCode(pagina);
  } catch (const std::exception& erro) {
    TratarErro(erro);
    aviso = std::string("Falha ao imprimir o QR Code: ") + erro.what();
  }
  if (!aviso.empty()) ShowMessage(aviso);
}

void TfrmZOZuPixConfig::btEnviarPinPadClick() {
  // A "?" parameter is treated as having no PIN pad for this payment.
  if (fChamada.Parametro == "?") {
    ShowMessage("NAO ENCONTREI PINPAD CONFIGURADO PARA PIX DIRETO!");
    return;
  }
  // Polling waits while the PIN pad works, so that no payment message cuts
  // into the image being loaded; it goes on afterwards whatever happened.
  const bool consultando = tmConsultarPagto->Enabled();
  tmConsultarPagto->SetEnabled(false);
  btEnviarPinPad->SetEnabled(false);
  // The operator sees each step; a PIN pad that does not answer takes a few
  // seconds to give up.
  const auto mostrar = [this](const std::string& status) {
    MostrarStatusPinPad(status);
    Application().ProcessPendingEvents();
  };
  mostrar("Conectando ao PinPad...");
  std::string aviso;
  try {
    aviso = fAcoes->EnviarQrCodeAoPinPad(fChamada.Parametro, fFluxoDados.QRCode, mostrar);
  } catch (const std::exception& erro) {
    TratarErro(erro);
    aviso = std::string("Falha ao enviar o QR Code ao PIN pad: ") + erro.what();
  }
  btEnviarPinPad->SetEnabled(true);
  // Polling goes on only if it was running before and the charge is still waiting. A charge paid
  // or closed in the meantime keeps the timer off.
  if (consultando && AguardandoPagamento()) tmConsultarPagto->SetEnabled(true);
  if (!aviso.empty()) ShowMessage(aviso);
}

void TfrmZOZuPixConfig::MostrarStatusPinPad(const std::string& status) {
  // An empty status leaves the button's current caption in place.
  if (!status.empty()) btEnviarPinPad->SetCaption(status);
}

}  // namespace norvex::pix
