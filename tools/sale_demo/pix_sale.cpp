/*
 * Runs one Pix sale against the PSP sandbox. Configure points the provider hosts at the sandbox
 * and ties the PSP adapter to the Pix component. CreateCharge opens an immediate charge through
 * the adapter's charge endpoint, ShowCharge prints its copy-and-paste code and QR code, and
 * WaitForPayment polls the charge until its status changes. RunPixSale calls them in that order
 * and turns the final status into success or a SaleError, reading the endpoint's CobGerada and
 * CobCompleta right after the calls that fill them.
 */
#include "pix_sale.h"

#include <thread>

#include "demo_output.h"
#include "pix/client/core/endpoints.h"
#include "pix/client/psp/provider_hosts.h"
#include "pix/client/psp/standard_adapters.h"
#include "platform/time/datetime.h"
#include "sale_error.h"

namespace norvex::demo {
namespace {

constexpr double kAmount = 12.34;
constexpr char kDescription[] = "Venda de demonstração Norvex";
constexpr char kPixKey[] = "pix@loja-demo.com.br";
// The charge expires after one hour; with the default 361 polls 5000 ms apart, the wait gives up
// after about 30 minutes, well before that.
constexpr int kChargeSeconds = 3600;

// The local time of a time a PSP gave with its zone.
std::string LocalTimeText(TDateTime value, int biasMinutes) {
  // A zero time means the PSP gave none.
  if (value == 0) return "-";
  // The bias in minutes is added to reach UTC, so 10:00 with bias 180 becomes 13:00, which is then
  // turned into the machine's local time; kNoZoneBias leaves the time as given.
  if (biasMinutes != kNoZoneBias) value = UtcToLocal(IncSecond(value, std::int64_t{biasMinutes} * 60));
  return FormatDateTime("dd/mm/yyyy hh:nn:ss", value);
}

void Configure(TZOZuPixCD& cd, TZOZuPSPInter& psp, const PixSaleSettings& s) {
  // The redirect comes first so every request the adapter builds goes to the sandbox.
  RedirectProvidersToSandbox(s.sandboxUrl);
  cd.Ambiente = TZOZuPixCDAmbiente::ambTeste;
  cd.ArquivoCA = s.caFile;
  cd.SetArqLOG(s.logFile.string());
  cd.NivelLog = 2;  // requests and result codes; secrets are masked at every level
  cd.Recebedor().SetNome("Loja Demonstracao Norvex");
  cd.Recebedor().SetCidade("Sao Paulo");
  psp.SetZOZuPixCD(&cd);
  psp.SetChavePIX(kPixKey);
  psp.SetClientID(s.clientId);
  psp.SetClientSecret(s.clientSecret);
  if (!s.certificateFile.empty()) psp.SetArquivoCertificado(s.certificateFile);
  if (!s.keyFile.empty()) psp.SetArquivoChavePrivada(s.keyFile);
}

// Creates the charge; returns its txid.
std::string CreateCharge(TZOZuPixEndPointCob& cob, const std::string& pixKey) {
  TZOZuPIXCobSolicitada& request = cob.CobSolicitada;
  // Clear empties the request so only the fields set below are sent.
  request.Clear();
  request.SetChave(pixKey);
  request.calendario.expiracao = kChargeSeconds;
  request.valor.original = Currency::FromDouble(kAmount);
  request.SetSolicitacaoPagador(kDescription);
  // On failure the PSP's problem details go into the error as JSON.
  if (!cob.CriarCobrancaImediata()) throw SaleError("Erro ao criar cobrança: \n" + cob.Problema().AsJSON());
  return cob.CobGerada.txId();
}

void ShowCharge(TZOZuPixCD& cd, const TZOZuPIXCobGerada& charge, std::ostream& out) {
  // The location can come at the top level or inside loc, and the top-level one wins; the dynamic
  // BR Code cannot be built without one.
  const std::string location = charge.location.empty() ? charge.loc.location : charge.location;
  if (location.empty()) throw SaleError("O PSP não devolveu a location da cobrança " + charge.txId());
  const std::string copyPaste = cd.GerarQRCodeDinamico(location);
  out << "TxId: " << charge.txId() << "\n"
      << "Valor do PIX: " << AmountText(charge.valor.original) << "\n"
      << "PIX GERADO - AGUARDANDO PAGAMENTO\n\n"
      << "Pix copia e cola:\n"
      << copyPaste << "\n\n";
  for (const std::string& line : QrCodeLines(copyPaste)) out << "  " << line << "\n";
  out << "\n";
}

// Polls until the charge leaves ATIVA or the polls run out; returns the last status.
TZOZuPIXStatusCobranca WaitForPayment(TZOZuPixEndPointCob& cob, const std::string& txid,
                                      const PixSaleSettings& s, std::ostream& out) {
  // Starting at ATIVA makes the loop query at least once. It sleeps only between queries, so
  // maxPolls 3 means 3 queries and 2 waits, and the carriage return rewrites the same terminal
  // line each time.
  TZOZuPIXStatusCobranca status = TZOZuPIXStatusCobranca::stcATIVA;
  for (int poll = 1; poll <= s.maxPolls && status == TZOZuPIXStatusCobranca::stcATIVA; ++poll) {
    if (poll > 1) std::this_thread::sleep_for(s.pollInterval);
    if (!cob.ConsultarCobrancaImediata(txid)) {
      // Ends the progress line so the error starts on a line of its own.
      out << "\n";
      throw SaleError("Erro ao consultar cobrança\n" + cob.Problema().title + "\n" + cob.Problema().detail);
    }
    status = cob.CobCompleta.status;
    out << "\rAguardando pagamento... consulta " << poll << "/" << s.maxPolls << " (" << EnumToText(status)
        << ")" << std::flush;
  }
  out << "\n";
  return status;
}

void PrintReceipt(const TZOZuPIXCobCompleta& charge, std::ostream& out) {
  PrintTitle(out, "Comprovante Pix");
  out << "Status: " << EnumToText(charge.status) << "\n"
      << "TxId: " << charge.txId() << "\n";
  // With no Pix listed, the charge's original value is printed instead; otherwise only the first
  // Pix is shown.
  if (charge.pix.Count() == 0) {
    out << "EndToEndId: (o PSP não informou o Pix recebido)\n"
        << "Valor: " << AmountText(charge.valor.original) << "\n";
    return;
  }
  const TZOZuPIX& received = charge.pix.Items(0);
  out << "EndToEndId: " << received.endToEndId() << "\n"
      << "Valor: " << AmountText(received.valor) << "\n"
      << "Horário: " << LocalTimeText(received.horario, received.horario_Bias) << "\n";
}

}  // namespace

void RunPixSale(const PixSaleSettings& settings, std::ostream& out) {
  PrintTitle(out, "Venda Pix (sandbox PSP em " + settings.sandboxUrl + ")");
  TZOZuPixCD cd;
  TZOZuPSPInter psp;
  Configure(cd, psp, settings);
  TZOZuPixEndPointCob& cob = psp.epCob();

  out << "CONECTANDO BANCO P/ GERAR PIX\n";
  TZOZuPIXStatusCobranca status = TZOZuPIXStatusCobranca::stcNENHUM;
  // Only HTTP exceptions are wrapped here; a SaleError thrown by these steps passes through
  // unchanged.
  try {
    const std::string txid = CreateCharge(cob, psp.ChavePIX());
    ShowCharge(cd, cob.CobGerada, out);
    status = WaitForPayment(cob, txid, settings, out);
  } catch (const EZOZuPixHttpException& e) {
    // The exception names the request; the transport says why it failed (TLS, refused...).
    const std::string& why = psp.Http().ResultString;
    // When the transport gave no reason, only the exception's text is kept.
    throw SaleError(why.empty() ? std::string(e.what()) : std::string(e.what()) + "\n" + why);
  }
  switch (status) {
    case TZOZuPIXStatusCobranca::stcCONCLUIDA: break;
    // A charge still ATIVA after the loop means the polls ran out unpaid.
    case TZOZuPIXStatusCobranca::stcATIVA: throw SaleError("PIX CANCELADO - TEMPO EXPIRADO");
    case TZOZuPIXStatusCobranca::stcREMOVIDA_PELO_USUARIO_RECEBEDOR: throw SaleError("PAGAMENTO CANCELADO");
    case TZOZuPIXStatusCobranca::stcREMOVIDA_PELO_PSP: throw SaleError("CANCELADO PELO PSP");
    case TZOZuPIXStatusCobranca::stcNENHUM: throw SaleError("O PSP devolveu a cobrança sem status");
  }
  out << "Pagamento recebido: PAGAMENTO DE PIX NO VALOR DE " << AmountText(cob.CobCompleta.valor.original)
      << " FEITO COM SUCESSO!\n";
  PrintReceipt(cob.CobCompleta, out);
}

}  // namespace norvex::demo
