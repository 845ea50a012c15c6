/*
 * Drives the PixPDV point-of-sale API. Each operation checks its arguments, prepares the shared
 * HTTP state (a JSON body through PrepararCorpo, or a query through PrepararHTTP or
 * PrepararPeriodo) and passes the request to Enviar. Enviar calls AcessarEndPoint and reads the
 * answer into the record it was given. QrDinamico and QrCobranca are inputs the caller fills
 * before the matching Post; the other records are outputs that each answer overwrites. Every
 * failed check and every answer other than 200 ends in RegistrarEDisparar.
 */
#include "pix/client/psp/psp_pixpdv.h"

#include <initializer_list>

#include "pix/client/psp/provider_hosts.h"
#include "pix/client/psp/standard_psp.h"
#include "pix/client/schemas/pix_formats.h"
#include "pix/client/schemas/pix_text.h"
#include "platform/crypto/hmac.h"
#include "platform/json/json.h"
#include "platform/text/codepage.h"

namespace norvex {
namespace {

constexpr char kPost[] = "POST";
constexpr char kGet[] = "GET";

// A request record writes "{}" when it has nothing to send.
bool ObjetoVazio(std::string_view json) {
  // The text is trimmed first, so whitespace around "{}" still counts as an empty object.
  json = pixtext::TrimView(json);
  return json.empty() || json == "{}";
}

// Builds the body {"qrcodeId": id}, which the refund and the simulated payment share.
std::string CorpoQrCodeId(const std::string& qrCodeId) {
  json::Document doc;
  doc.Root().AddString("qrcodeId", qrCodeId);
  return doc.Dump();
}

}  // namespace

TZOZuPSPPixPDV::TZOZuPSPPixPDV(std::string name) : TZOZuPSP(std::move(name)) {}

std::string TZOZuPSPPixPDV::ObterURLAmbiente(TZOZuPixCDAmbiente Ambiente) {
  const std::string host = ProviderHost(PixProvider::PixPDV, "api");
  // Production appends "/api/v1"; any other environment appends "/api-h/v1" to the same host.
  return host + (Ambiente == TZOZuPixCDAmbiente::ambProducao ? "/api/v1" : "/api-h/v1");
}

void TZOZuPSPPixPDV::ConfigurarHeaders(const std::string& Method, const std::string& AURL) {
  TZOZuPSP::ConfigurarHeaders(Method, AURL);
  Http().Headers.push_back("X-PoweredBy: Vedadir ODUd");
  // A request without a body gets no Json-Hash header. The HMAC covers the exact bytes in
  // Document, so the body must not change after this point.
  if (!Http().Document.empty())
    Http().Headers.push_back("Json-Hash: " + crypto::HmacSha256Hex(ClientSecret(), Http().Document));
}

void TZOZuPSPPixPDV::ConfigurarAutenticacao(const std::string& Method, const std::string& EndPoint) {
  TZOZuPSP::ConfigurarAutenticacao(Method, EndPoint);
  const std::string token = Token();
  // Without a token, no Basic credentials are set here and only the base class's setup applies.
  if (token.empty()) return;
  Http().UserName = fCNPJ;
  Http().Password = token;
}

void TZOZuPSPPixPDV::Clear() {
  TZOZuPSP::Clear();
  // Only the records listed here are emptied, so a record added to the class has to be added to
  // this list to be reset.
  for (TZOZuPIXSchema* record : std::initializer_list<TZOZuPIXSchema*>{
           &Error, &StatusTokenDados, &QrDinamico, &QrCobranca, &QrGerado, &QrStatus, &QrRefund, &QrResumo,
           &QrSimulaPagar, &Saldo, &Retirada, &Extrato})
    record->Clear();
}

void TZOZuPSPPixPDV::ParametroInvalido(const std::string& nome) {
  RegistrarEDisparar(EZOZuPixException("Parâmetros " + nome + " inválido ou não informado"));
}

void TZOZuPSPPixPDV::PrepararCorpo(const std::string& corpo) {
  PrepararHTTP();
  Http().Document = corpo;
  Http().MimeType = "application/json";
}

void TZOZuPSPPixPDV::PrepararPeriodo(TDateTime inicio, TDateTime fim) {
  // Clear also empties the output records, so a failed query leaves none of the previous answer
  // behind.
  Clear();
  PrepararHTTP();
  URLQueryParams().SetValues("inicio", pixformat::DateToText(inicio));
  URLQueryParams().SetValues("fim", pixformat::DateToText(fim));
}

void TZOZuPSPPixPDV::Enviar(const std::string& method, const std::string& endPoint, TZOZuPIXSchema& resposta) {
  int code = 0;
  std::string corpo;
  AcessarEndPoint(method, endPoint, code, corpo);
  // The answer is brought to UTF-8, whether it arrived as UTF-8 or CP1252, before any parsing.
  const std::string texto = text::Utf8OrCp1252ToUtf8(corpo);
  if (code == 200) {
    try {
      // A 200 answer that does not parse is passed to RegistrarEDisparar, like every other failure
      // in this class.
      resposta.SetAsJSON(texto);
    } catch (const EZOZuPixException& e) {
      RegistrarEDisparar(e);
    }
    return;
  }
  try {
    // Error is filled only when the body parses as the provider's error record. Either way, the
    // HTTP exception below is raised.
    Error.SetAsJSON(texto);
  } catch (const EZOZuPixException&) {
    // Not an error record (a proxy's page, say): the HTTP message below says enough.
  }
  RegistrarEDisparar(EZOZuPixHttpException(MensagemErroHttp(code, method, CalcularURLEndPoint(method, endPoint))));
}

void TZOZuPSPPixPDV::PostStatusToken() {
  // A CNPJ made only of spaces is rejected like an empty one.
  if (pixtext::TrimView(fCNPJ).empty()) ParametroInvalido("CNPJ");
  json::Document doc;
  doc.Root().AddString("cnpj", fCNPJ);
  PrepararCorpo(doc.Dump());
  Enviar(kPost, "/statustoken", StatusTokenDados);
}

void TZOZuPSPPixPDV::PostQrDinamico() {
  const std::string corpo = QrDinamico.AsJSON();
  if (ObjetoVazio(corpo)) RegistrarEDisparar(EZOZuPixException("Objeto /qrdinamico não preenchido"));
  // A zero value is rejected even when the rest of the object is filled.
  if (QrDinamico.valor == Currency()) ParametroInvalido("Valor");
  // QrGerado is emptied before sending, so a failed request does not leave the previous QR code in
  // it.
  QrGerado.Clear();
  PrepararCorpo(corpo);
  Enviar(kPost, "/qrdinamico", QrGerado);
}

void TZOZuPSPPixPDV::PostQrCobranca() {
  const std::string corpo = QrCobranca.AsJSON();
  if (ObjetoVazio(corpo)) RegistrarEDisparar(EZOZuPixException("Objeto /qrcobranca não preenchido"));
  // A modality above zero requires a nonzero value. With modality 0, a zero value is accepted.
  if (QrCobranca.juros.modalidade > 0 && QrCobranca.juros.valor == Currency())
    ParametroInvalido("Valor/Percentual de Juros");
  if (QrCobranca.multa.modalidade > 0 && QrCobranca.multa.valor == Currency())
    ParametroInvalido("Valor/Percentual de Multa");
  const TPixPDVDesconto& desconto = QrCobranca.desconto;
  if (desconto.modalidade > 0 && desconto.valor == Currency()) ParametroInvalido("Valor/Percentual de Desconto");
  // Date-based discount modalities need a first fixed-date entry with a nonzero date. An empty
  // list, or Items(0).data equal to 0, raises.
  if (TPixPDVDesconto::ModalidadeComData(desconto.modalidade) &&
      (desconto.descontosDataFixa.Count() == 0 || desconto.descontosDataFixa.Items(0).data == 0))
    ParametroInvalido("Data do Desconto");
  QrGerado.Clear();
  PrepararCorpo(corpo);
  Enviar(kPost, "/qrcobranca", QrGerado);
}

void TZOZuPSPPixPDV::PostQrRefund(const std::string& aQrCodeId) {
  if (pixtext::TrimView(aQrCodeId).empty()) ParametroInvalido("QRCode_ID");
  PrepararCorpo(CorpoQrCodeId(aQrCodeId));
  Enviar(kPost, "/qrrefund", QrRefund);
}

void TZOZuPSPPixPDV::PostQrSimulaPagar(const std::string& aQrCodeId) {
  if (pixtext::TrimView(aQrCodeId).empty()) ParametroInvalido("QRCode_ID");
  PrepararCorpo(CorpoQrCodeId(aQrCodeId));
  Enviar(kPost, "/qrsimulateapproved", StatusTokenDados);
}

void TZOZuPSPPixPDV::PostRetirada(Currency aValor) {
  if (aValor == Currency()) ParametroInvalido("Valor");
  json::Document doc;
  doc.Root().AddNumber("valor", aValor.ToDouble());
  PrepararCorpo(doc.Dump());
  Enviar(kPost, "/retirada", Retirada);
}

void TZOZuPSPPixPDV::GetQrStatus(std::string aQRCodeId) {
  // The id is checked before Clear runs, since Clear may empty the record it came from.
  if (pixtext::TrimView(aQRCodeId).empty()) ParametroInvalido("QrCodeId");
  Clear();
  PrepararHTTP();
  // As a query parameter, so the id is encoded like any other value.
  URLQueryParams().SetValues("qrcodeid", aQRCodeId);
  Enviar(kGet, "/qrstatus", QrStatus);
}

void TZOZuPSPPixPDV::GetQrResumo(TDateTime inicio, TDateTime fim, TZOZuPSPPIXPDVTipoData tipo) {
  // A tipo whose text is empty is rejected before any state is cleared.
  if (EnumToText(tipo).empty()) ParametroInvalido("Tipo");
  PrepararPeriodo(inicio, fim);
  // "tipo" is added after PrepararPeriodo, which resets the HTTP state and sets "inicio" and
  // "fim".
  URLQueryParams().SetValues("tipo", EnumToText(tipo));
  Enviar(kGet, "/qrresumo", QrResumo);
}

void TZOZuPSPPixPDV::GetSaldo() {
  Clear();
  PrepararHTTP();
  Enviar(kGet, "/saldo", Saldo);
}

void TZOZuPSPPixPDV::GetExtrato(TDateTime inicio, TDateTime fim) {
  PrepararPeriodo(inicio, fim);
  Enviar(kGet, "/extrato", Extrato);
}

}  // namespace norvex
