/*
 * Runs the request pipeline shared by PSP adapters and keeps the token state that pipeline depends
 * on. A caller runs PrepararHTTP, which authenticates when needed and then empties the shared
 * fHttpSend. The caller then fills the path params, query params and body, and calls
 * AcessarEndPoint. That adds the bearer header, builds the URL and runs the endpoint hook, then
 * hands off to TransmitirHttp, which configures transport and headers, sends, decompresses and
 * runs the HTTP hooks. fHttpSend, fURLPathParams and fURLQueryParams form one mutable request that
 * every step shares, and TratarRetornoComErro turns error answers into TZOZuPIXProblema records.
 */
#include "pix/client/core/psp.h"

#include <algorithm>

#include "pix/client/core/endpoints.h"
#include "pix/client/core/log_mask.h"
#include "pix/client/core/response_body.h"
#include "pix/client/schemas/pix_helpers.h"
#include "pix/client/schemas/pix_records.h"
#include "pix/client/schemas/pix_text.h"
#include "platform/http/decompress.h"
#include "platform/http/http_headers.h"
#include "platform/log/secret_mask.h"
#include "platform/text/codepage.h"

namespace norvex {
namespace {

// Line break that puts headers and bodies below their labels in multi-line log entries.
constexpr char kCRLF[] = "\r\n";
// TDateTime counts days, so one second is 1/86400 and the margin below is 60 seconds.
constexpr double kSegundo = 1.0 / 86400;  // in TDateTime days
constexpr double kMargemMaximaToken = 60 * kSegundo;

}  // namespace

// Each endpoint object receives this PSP and, held by unique_ptr, lives exactly as long as it.
TZOZuPSP::TZOZuPSP(std::string name) : Name(std::move(name)) {
  fepPix = std::make_unique<TZOZuPixEndPointPix>(this);
  fepCob = std::make_unique<TZOZuPixEndPointCob>(this);
  fepCobV = std::make_unique<TZOZuPixEndPointCobV>(this);
}

// Notifies the client only while it still points back at this PSP, so a client already moved to
// another PSP is left alone.
TZOZuPSP::~TZOZuPSP() {
  if (fPixCD && fPixCD->PSP() == this) fPixCD->PSPDestruido(this);
}

// Same client: nothing to do. Otherwise the old client's back pointer is cleared if it still names
// this PSP, and the new client is linked back through SetPSP; nullptr only detaches.
void TZOZuPSP::SetZOZuPixCD(TZOZuPixCD* value) {
  if (value == fPixCD) return;
  TZOZuPixCD* old = fPixCD;
  fPixCD = value;
  if (old && old->fPSP == this) old->fPSP = nullptr;
  if (value) value->SetPSP(this);
}

// An unchanged value returns before any validation. An invalid key throws and keeps the previous
// key and type; a valid one is stored trimmed with the type IdentificarTipoChave found.
void TZOZuPSP::SetChavePIX(std::string_view value) {
  if (value == fChavePIX) return;
  const TZOZuPIXTipoChave tipo = IdentificarTipoChave(value);
  if (tipo == TZOZuPIXTipoChave::tchNenhuma) throw EZOZuPixException("Chave Inválida: " + std::string(value));
  fChavePIX = pixtext::Trim(value);
  fTipoChave = tipo;
}

// When Set returns true the authenticated flag drops, so the next VerificarAutenticacao obtains a
// token for the new credentials; SetClientSecret does the same.
void TZOZuPSP::SetClientID(std::string_view value) {
  if (fClientID.Set(value)) fpAutenticado = false;
}

void TZOZuPSP::SetClientSecret(std::string_view value) {
  if (fClientSecret.Set(value)) fpAutenticado = false;
}

// Without a client the level is 1, though RegistrarLog then writes nothing at all.
std::uint8_t TZOZuPSP::NivelLogAtual() const { return fPixCD ? fPixCD->NivelLog : 1; }

// In this file level 2 marks each request and its result, level 3 the pipeline steps and bodies,
// level 4 raw details such as response headers and unmodified originals.
void TZOZuPSP::RegistrarLog(std::string_view line, std::uint8_t nivel) {
  if (fPixCD && NivelLogAtual() >= nivel) fPixCD->RegistrarLog(line);
}

void TZOZuPSP::VerificarPixCDAtribuido() const {
  if (!fPixCD) throw EZOZuPixException("Componente ZOZuPSP não atribuido");
}

// Walks enum values 0 through scPayloadLocationRead, so the text follows enum order. The four
// default scopes give four TextoDoEscopo words joined by single spaces, and an empty set gives an
// empty string.
std::string TZOZuPSP::EscoposComoTexto() const {
  std::string out;
  for (int i = 0; i <= static_cast<int>(TZOZuPSPScope::scPayloadLocationRead); ++i) {
    const auto scope = static_cast<TZOZuPSPScope>(i);
    if (!fScopes.Contains(scope)) continue;
    if (!out.empty()) out += ' ';
    out += TextoDoEscopo(scope);
  }
  return out;
}

// The base has no environment URLs: it logs and throws EZOZuPixHttpException naming the concrete
// class, so a PSP that sends requests must override it.
std::string TZOZuPSP::ObterURLAmbiente(TZOZuPixCDAmbiente) {
  RegistrarEDisparar(EZOZuPixHttpException("Método ObterURLAmbiente não implementado na Classe " + ClassName()));
}

// With a client, its ArquivoCA replaces the CA file on each call; without one, the proxy and CA
// file stay as they were.
void TZOZuPSP::ConfigurarHTTP() {
  RegistrarLog("ConfigurarHTTP", 3);
  ConfigurarProxy();
  ConfigurarTimeOut();
  if (fPixCD) fHttpSend.CaFile = fPixCD->ArquivoCA;
}

void TZOZuPSP::ConfigurarProxy() {
  RegistrarLog("ConfigurarProxy", 4);
  if (!fPixCD) return;
  const TZOZuHttpProxy& p = fPixCD->Proxy();
  fHttpSend.ProxyHost = p.Host;
  fHttpSend.ProxyPort = p.Port;
  fHttpSend.ProxyUser = p.User;
  fHttpSend.ProxyPass = p.Pass;
}

// A client TimeOut of 0 leaves the transport's current timeout unchanged.
void TZOZuPSP::ConfigurarTimeOut() {
  RegistrarLog("ConfigurarTimeOut", 4);
  if (fPixCD && fPixCD->TimeOut != 0) fHttpSend.Timeout = fPixCD->TimeOut;
}

// Appends to the header list that LimparHTTP empties; compressed answers that this header invites
// are undone by DecodedResponse.
void TZOZuPSP::ConfigurarHeaders(const std::string& Method, const std::string& AURL) {
  RegistrarLog("ConfigurarHeaders( " + Method + ", " + URLParaLog(AURL) + " )", 3);
  fHttpSend.Headers.push_back("Accept-Encoding: gzip, compress, deflate");
}

// The bearer line goes first in the header list; with no token yet, nothing is added.
void TZOZuPSP::ConfigurarAutenticacao(const std::string& Method, const std::string& EndPoint) {
  RegistrarLog("ConfigurarAutenticacao( " + Method + ", " + EndPoint + " )", 3);
  if (!fpToken.empty()) fHttpSend.Headers.insert(fHttpSend.Headers.begin(), "Authorization:Bearer " + fpToken);
}

// Do-nothing defaults; the two parameter hooks run inside CalcularURLEndPoint before the path
// params are appended.
void TZOZuPSP::AjustarParametrosCaminho(const std::string&, const std::string&) {}
void TZOZuPSP::AjustarParametrosConsulta(const std::string&, const std::string&) {}
void TZOZuPSP::AjustarCorpo(const std::string&, const std::string&, std::string&) {}

// Resets everything one request carries, including the token-request marker, so log masking covers
// one exchange only.
void TZOZuPSP::LimparHTTP() {
  RegistrarLog("LimparHTTP", 3);
  fHttpSend.Clear();
  fHttpSend.UserName.clear();
  fHttpSend.Password.clear();
  fURLPathParams.clear();
  fURLQueryParams.Clear();
  fpRequisicaoDeToken = false;
}

// Authentication runs before the reset, so anything a token exchange leaves in fHttpSend is gone
// before the caller builds its request. Params and body must be filled after this call, since
// LimparHTTP erases them.
void TZOZuPSP::PrepararHTTP() {
  RegistrarLog("PrepararHTTP", 3);
  VerificarPixCDAtribuido();
  VerificarAutenticacao();
  LimparHTTP();
}

// The default path is the endpoint name itself, trimmed.
std::string TZOZuPSP::ObterCaminhoEndPoint(const std::string&, const std::string& EndPoint) {
  return pixtext::Trim(EndPoint);
}

std::string TZOZuPSP::CalcularURLEndPoint(const std::string& Method, const std::string& EndPoint) {
  RegistrarLog("CalcularURLEndPoint( " + Method + ", " + EndPoint + " )", 4);
  const std::string path = ObterCaminhoEndPoint(Method, EndPoint);
  // Without a client, the test environment's URL is used.
  std::string base = pixtext::Trim(ObterURLAmbiente(fPixCD ? fPixCD->Ambiente : TZOZuPixCDAmbiente::ambTeste));
  while (!base.empty() && base.back() == '/') base.pop_back();
  std::string url = base + path;
  // The hooks run after the base path is known and before params are appended, so whatever they
  // put into fURLPathParams and fURLQueryParams lands in this URL.
  AjustarParametrosCaminho(Method, EndPoint);
  AjustarParametrosConsulta(Method, EndPoint);
  for (const auto& param : fURLPathParams) {
    // Trailing slashes go before encoding, where they are still slashes.
    std::string_view raw = param;
    while (!raw.empty() && raw.back() == '/') raw.remove_suffix(1);
    const std::string encoded = EncodeURLElement(raw);
    const std::string trimmed = pixtext::Trim(url);
    // A separator is added only when the URL does not already end in '/', so an endpoint path
    // ending in '/' gives no doubled slash.
    if (trimmed.empty() || trimmed.back() != '/') url += '/';
    url += encoded;
  }
  // When AsURL returns empty text, no '?' is added.
  const std::string query = fURLQueryParams.AsURL();
  if (!query.empty()) url += "?" + query;
  RegistrarLog("  " + URLParaLog(url), 4);
  return url;
}

// The hook may rewrite the URL and method through the references. Each change is logged, and a
// changed body shows its original only at level 4.
void TZOZuPSP::ChamarEventoQuandoAcessarEndPoint(const std::string& AEndPoint, std::string& AURL,
                                                 std::string& AMethod) {
  if (!fpQuandoAcessarEndPoint) return;
  RegistrarLog("ChamarEventoQuandoAcessarEndPoint( " + AEndPoint + ", " + URLParaLog(AURL) + ", " + AMethod + " )", 3);
  const std::string oldURL = AURL, oldMethod = AMethod, oldBody = fHttpSend.Document;
  fpQuandoAcessarEndPoint(AEndPoint, AURL, AMethod);
  if (AURL != oldURL) RegistrarLog("  URL modificada: " + URLParaLog(oldURL) + " -> " + URLParaLog(AURL), 3);
  if (AMethod != oldMethod) RegistrarLog("  Method modificado: " + oldMethod + " -> " + AMethod, 3);
  if (fHttpSend.Document != oldBody) {
    if (NivelLogAtual() >= 4)
      RegistrarLog(std::string("  Body Original:") + kCRLF + oldBody, 4);
    else
      RegistrarLog("  Body Modificado", 3);
  }
}

// The hook may change the result code and body that AcessarEndPoint's caller sees; changes are
// logged as in the request hook.
void TZOZuPSP::ChamarEventoQuandoReceberRespostaEndPoint(const std::string& AEndPoint, const std::string& AURL,
                                                         const std::string& AMethod, int& AResultCode,
                                                         std::string& RespostaHttp) {
  if (!fpQuandoReceberRespostaEndPoint) return;
  RegistrarLog("ChamarEventoQuandoReceberRespostaEndPoint( " + AEndPoint + ", " + URLParaLog(AURL) + ", " + AMethod +
                   " )",
               3);
  const int oldCode = AResultCode;
  const std::string oldResponse = RespostaHttp;
  fpQuandoReceberRespostaEndPoint(AEndPoint, AURL, AMethod, AResultCode, RespostaHttp);
  if (AResultCode != oldCode)
    RegistrarLog("  ResultCode modificado: " + std::to_string(oldCode) + " -> " + std::to_string(AResultCode), 3);
  if (RespostaHttp != oldResponse) {
    if (NivelLogAtual() >= 4)
      RegistrarLog(std::string("  RespostaHttp Original:") + kCRLF + oldResponse, 4);
    else
      RegistrarLog("  RespostaHTTP Modificada:", 3);
  }
}

// Runs inside TransmitirHttp after the headers are set, so the hook sees and may edit the final
// header list, URL and method.
void TZOZuPSP::ChamarEventoQuandoTransmitirHttp(std::string& AURL, std::string& AMethod) {
  if (!QuandoTransmitirHttp) return;
  RegistrarLog("ChamarEventoQuandoTransmitirHttp( " + URLParaLog(AURL) + ", " + AMethod + " )", 3);
  const std::string oldURL = AURL, oldMethod = AMethod;
  QuandoTransmitirHttp(AURL, AMethod, fHttpSend.Headers, fHttpSend.Document);
  if (AURL != oldURL) RegistrarLog("  URL modificada: " + URLParaLog(oldURL) + " -> " + URLParaLog(AURL), 3);
  if (AMethod != oldMethod) RegistrarLog("  Method modificado: " + oldMethod + " -> " + AMethod, 3);
}

// For a token request, the original answer is masked before it reaches the log.
void TZOZuPSP::ChamarEventoQuandoReceberRespostaHttp(const std::string& AURL, const std::string& AMethod,
                                                     int& AResultCode, std::string& RespostaHttp) {
  if (!QuandoReceberRespostaHttp) return;
  RegistrarLog("ChamarEventoQuandoReceberRespostaHttp( " + URLParaLog(AURL) + ", " + AMethod + " )", 3);
  const int oldCode = AResultCode;
  const std::string oldResponse = RespostaHttp;
  QuandoReceberRespostaHttp(AURL, AMethod, fHttpSend.ResponseHeaders, AResultCode, RespostaHttp);
  if (AResultCode != oldCode)
    RegistrarLog("  ResultCode modificado: " + std::to_string(oldCode) + " -> " + std::to_string(AResultCode), 3);
  if (RespostaHttp != oldResponse) {
    const std::string shown = fpRequisicaoDeToken ? CorpoSigilosoParaLog(oldResponse) : oldResponse;
    if (NivelLogAtual() >= 4)
      RegistrarLog(std::string("  RespostaHttp Original:") + kCRLF + shown, 4);
    else
      RegistrarLog("  RespostaHttp Modificada:", 3);
  }
}

// The bearer header goes in before the URL is built and the hooks run, and the endpoint hooks wrap
// the transmission. The returned bool is what HTTPMethod returned, while the HTTP status comes
// back in ResultCode.
bool TZOZuPSP::AcessarEndPoint(const std::string& Method, const std::string& EndPoint, int& ResultCode,
                               std::string& RespostaHttp) {
  RegistrarLog("AcessarEndPoint( " + Method + ", " + EndPoint + " )", 2);
  ConfigurarAutenticacao(Method, EndPoint);
  std::string url = CalcularURLEndPoint(Method, EndPoint);
  std::string method = Method;
  ChamarEventoQuandoAcessarEndPoint(EndPoint, url, method);
  const bool ok = TransmitirHttp(method, url, ResultCode, RespostaHttp);
  ChamarEventoQuandoReceberRespostaEndPoint(EndPoint, url, method, ResultCode, RespostaHttp);
  RegistrarLog("  ResultCode:" + std::to_string(ResultCode), 2);
  RegistrarLog("  RespostaHttp: " + RespostaHttp, 3);
  return ok;
}

// Snapshot of request fields only; AcessarEndPointRenovandoToken saves the response fields itself.
TZOZuPSP::PedidoHttp TZOZuPSP::GuardarPedido() const {
  return {fHttpSend.Headers,  fHttpSend.Document, fHttpSend.MimeType, fHttpSend.UserName,
          fHttpSend.Password, fURLPathParams,     fURLQueryParams};
}

void TZOZuPSP::RestaurarPedido(const PedidoHttp& pedido) {
  fHttpSend.Headers = pedido.headers;
  fHttpSend.Document = pedido.document;
  fHttpSend.MimeType = pedido.mimeType;
  fHttpSend.UserName = pedido.userName;
  fHttpSend.Password = pedido.password;
  fURLPathParams = pedido.pathParams;
  fURLQueryParams = pedido.queryParams;
}

// Clearing the flag makes VerificarAutenticacao go through the manual hook or ObterToken again; a
// failure is logged and swallowed.
bool TZOZuPSP::ReautenticarAposRecusa() {
  const std::string recusado = fpToken;
  fpAutenticado = false;
  try {
    VerificarAutenticacao();
  } catch (const EZOZuPixException& e) {
    // The refused answer stands; the next request tries to authenticate again.
    RegistrarLog(std::string("Nova autenticação falhou: ") + e.what(), 2);
    fpAutenticado = false;
    return false;
  }
  // A token equal to the refused one counts as failure, since resending it would only be refused
  // again.
  return fpAutenticado && !fpToken.empty() && fpToken != recusado;
}

bool TZOZuPSP::AcessarEndPointRenovandoToken(const std::string& Method, const std::string& EndPoint, int& ResultCode,
                                             std::string& RespostaHttp) {
  // Saved before AcessarEndPoint adds the bearer and Accept-Encoding lines, so the restored
  // request carries neither the refused token nor duplicated headers.
  const PedidoHttp pedido = GuardarPedido();
  const bool ok = AcessarEndPoint(Method, EndPoint, ResultCode, RespostaHttp);
  // Any other status, success included, returns as is. The retry below calls AcessarEndPoint
  // directly, so there is at most one retry.
  if (ResultCode != 401) return ok;
  // The token request overwrites the client's results; a refusal that stands
  // must still read as the refused exchange.
  const int code = fHttpSend.ResultCode, lastError = fHttpSend.LastError;
  const std::string reason = fHttpSend.ResultString, body = fHttpSend.ResponseBody;
  const std::vector<std::string> headers = fHttpSend.ResponseHeaders;
  const std::string raw = fHttpRespStream, read = fRespostaDescompactada;
  // Puts back every response field saved above, so later error handling reads the 401 and not the
  // token exchange.
  if (!ReautenticarAposRecusa()) {
    fHttpSend.ResultCode = code;
    fHttpSend.ResultString = reason;
    fHttpSend.ResponseHeaders = headers;
    fHttpSend.ResponseBody = body;
    fHttpSend.LastError = lastError;
    fHttpRespStream = raw;
    fRespostaDescompactada = read;
    return ok;
  }
  RegistrarLog("Token recusado pelo PSP (401): requisição repetida com o novo token", 2);
  // Restoring also brings back the path and query params the retry's URL is rebuilt from.
  RestaurarPedido(pedido);
  return AcessarEndPoint(Method, EndPoint, ResultCode, RespostaHttp);
}

// Only the first Content-Encoding header decides: if it announces no compression the search stops,
// and the raw bytes are returned. They are also returned raw when no such header is present.
std::string TZOZuPSP::DecodedResponse() {
  for (const auto& line : fHttpSend.ResponseHeaders) {
    const auto field = http::ParseHeaderLine(line);
    if (!field || !http::SameHeaderName(field->name, "Content-Encoding")) continue;
    if (!http::AnnouncesCompression(field->value)) break;
    RegistrarLog("    Decompress Content", 3);
    return DescompactarCorpo(fHttpRespStream);
  }
  return fHttpRespStream;
}

bool TZOZuPSP::TransmitirHttp(const std::string& AMethod, const std::string& AURL, int& ResultCode,
                              std::string& RespostaHttp) {
  VerificarPixCDAtribuido();
  std::string url = AURL, method = AMethod;
  RegistrarLog("TransmitirHttp( " + method + ", " + URLParaLog(url) + " )", 2);
  ConfigurarHTTP();
  ConfigurarHeaders(method, url);
  ChamarEventoQuandoTransmitirHttp(url, method);
  RegistrarLog(std::string("  Req.Headers:") + kCRLF + HeadersParaLog(fHttpSend.Headers), 3);
  // Token request bodies carry credentials, so the log gets a masked copy.
  RegistrarLog(std::string("  Req.Body:") + kCRLF +
                   (fpRequisicaoDeToken ? CorpoSigilosoParaLog(fHttpSend.Document) : fHttpSend.Document),
               3);
  // Emptied before sending, so a failed call leaves no earlier answer behind.
  fHttpRespStream.clear();
  fRespostaDescompactada.clear();
  const bool ok = fHttpSend.HTTPMethod(method, url);
  fHttpRespStream = fHttpSend.ResponseBody;
  ResultCode = fHttpSend.ResultCode;
  RegistrarLog("  ResultCode: " + std::to_string(ResultCode) + " - " + fHttpSend.ResultString, 2);
  RegistrarLog("  Sock.LastError: " + std::to_string(fHttpSend.LastError), 4);
  RegistrarLog(std::string("  Resp.Headers:") + kCRLF + HeadersParaLog(fHttpSend.ResponseHeaders), 4);
  RespostaHttp = DecodedResponse();
  // Stored before the response hook runs, so error records use the body as received, not as a hook
  // rewrote it.
  fRespostaDescompactada = RespostaHttp;
  RegistrarLog(std::string("Resp.Body:") + kCRLF + (fpRequisicaoDeToken ? CorpoSigilosoParaLog(RespostaHttp) : RespostaHttp),
               3);
  ChamarEventoQuandoReceberRespostaHttp(url, method, ResultCode, RespostaHttp);
  return ok;
}

// A 401 drops the authenticated flag, so the next PrepararHTTP authenticates anew. The body is
// converted as UTF-8 or CP1252 and parsed as a problem record; an empty body, unparsable text or a
// record without detail falls back to the HTTP data.
void TZOZuPSP::TratarRetornoComErro(int ResultCode, const std::string& RespostaHttp, TZOZuPIXProblema& Problema) {
  RegistrarLog("TratarRetornoComErro( " + std::to_string(ResultCode) + " )", 3);
  if (ResultCode == 401) fpAutenticado = false;
  // Cleared first, so fields from an earlier error never mix into this one.
  Problema.Clear();
  if (!pixtext::TrimView(RespostaHttp).empty()) {
    try {
      Problema.SetAsJSON(text::Utf8OrCp1252ToUtf8(RespostaHttp));
    } catch (const std::exception&) {
      // Not a problem record: the HTTP result fills it below.
    }
    if (Problema.detail.empty()) PreencherProblemaHTTP(Problema);
  } else {
    PreencherProblemaHTTP(Problema);
  }
}

// Fills only fields still zero or empty, so values the PSP sent win over the transport's.
void TZOZuPSP::PreencherProblemaHTTP(TZOZuPIXProblema& Problema) {
  if (Problema.status == 0) Problema.status = fHttpSend.ResultCode;
  if (Problema.title.empty()) Problema.title = fHttpSend.ResultString;
  // The body as it was read, not the compressed bytes of the wire.
  if (Problema.detail.empty()) Problema.detail = text::Utf8OrCp1252ToUtf8(fRespostaDescompactada);
}

// Clears request state and endpoint data, but not the token or the authenticated flag.
void TZOZuPSP::Clear() {
  fHttpSend.Clear();
  fURLQueryParams.Clear();
  fepPix->Clear();
  fepCob->Clear();
  fepCobV->Clear();
}

// The base only sets the flag and obtains no token, so a PSP that needs one must override this.
void TZOZuPSP::Autenticar() { fpAutenticado = true; }

// OnAntesAutenticar must supply both values. An empty token or zero validity leaves the PSP
// unauthenticated and returns false, so VerificarAutenticacao falls back to ObterToken.
bool TZOZuPSP::AutenticacaoManual() {
  if (!OnAntesAutenticar) return false;
  std::string token;
  TDateTime validade = 0;
  OnAntesAutenticar(token, validade);
  fpAutenticado = !token.empty() && validade != 0;
  if (!fpAutenticado) return false;
  fpToken = token;
  fpValidadeToken = validade;
  fpTokenObtidoEm = Now();
  RegistrarLog(std::string("Efetuada autenticação manual") + kCRLF + " - Token: " + MaskSecret(token) + kCRLF +
                   " - Validade: " + FormatDateTime("dd/mm/yyyy hh:nn:ss", validade),
               2);
  return true;
}

// Example: a one-hour token has a life of 3600 s, a tenth of which is 360 s, capped at 60 s, so
// renewal starts a minute early. A 5-minute token renews 30 s early. With no recorded start or a
// non-positive life, the full 60 s applies.
bool TZOZuPSP::TokenNoFim() const {
  if (fpValidadeToken == 0) return false;
  const double vida = fpTokenObtidoEm != 0 ? fpValidadeToken - fpTokenObtidoEm : 0;
  const double margem = vida > 0 ? std::min(kMargemMaximaToken, vida / 10) : kMargemMaximaToken;
  return Now() >= fpValidadeToken - margem;
}

void TZOZuPSP::ObterToken(bool renovar) {
  // Taken before the call, so the measured life never exceeds the token's real one.
  const TDateTime pedidoEm = Now();
  if (renovar) {
    RenovarToken();  // OnDepoisAutenticar is RenovarToken's own last step
  } else {
    Autenticar();
    if (OnDepoisAutenticar) OnDepoisAutenticar(fpToken, fpValidadeToken);
  }
  fpTokenObtidoEm = pedidoEm;
}

// Runs at the end of every VerificarAutenticacao, so even a token obtained in that same call is
// checked.
void TZOZuPSP::VerificarValidadeToken() {
  if (TokenNoFim()) {
    RegistrarLog("RenovarToken", 3);
    ObterToken(true);
  }
}

// Base renewal authenticates from scratch and then runs OnDepoisAutenticar.
void TZOZuPSP::RenovarToken() {
  Autenticar();
  if (OnDepoisAutenticar) OnDepoisAutenticar(fpToken, fpValidadeToken);
}

// The manual hook is tried before Autenticar, and only while unauthenticated; the validity check
// runs either way.
void TZOZuPSP::VerificarAutenticacao() {
  if (!fpAutenticado && !AutenticacaoManual()) {
    RegistrarLog("Autenticar", 3);
    ObterToken(false);
  }
  VerificarValidadeToken();
}

}  // namespace norvex
