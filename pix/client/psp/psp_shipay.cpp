/*
 * Adapts the Shipay order API to the client's standard Pix flow. The hub's own operations send
 * through Enviar, raise through DispararErroHttp on an unexpected code, and read the answer into
 * the Order records. Standard "/cob" and "/pix" calls are rewritten on the way out:
 * ObterCaminhoEndPoint picks the path, the Ajustar overrides reshape the path, query and body, and
 * QuandoAcessarEndPoint changes the method and stores the URL in fUltimaURL.
 * QuandoReceberRespostaEndPoint turns the order answer back into the standard record. Autenticar
 * and RenovarToken both end in TratarRespostaToken, which sets the token's validity.
 */
#include "pix/client/psp/psp_shipay.h"

#include "pix/client/core/endpoints.h"
#include "pix/client/psp/provider_hosts.h"
#include "pix/client/psp/shipay_conversion.h"
#include "pix/client/schemas/pix_formats.h"
#include "pix/client/schemas/pix_helpers.h"
#include "pix/client/schemas/pix_text.h"
#include "platform/text/codepage.h"

namespace norvex {
namespace {

using SS = TShipayOrderStatus;

// A token counts as valid for 4 × 3600 = 14400 seconds after it is received.
constexpr int kHorasValidadeToken = 4;
constexpr char kCaminhoLista[] = "/orders/list";
constexpr char kCaminhoDueDate[] = "/v1/bacen/order-due-date";

std::string MensagemParametro(const char* nome) {
  return std::string("Parâmetros ") + nome + " inválido ou não informado";
}

bool Contem(std::string_view texto, std::string_view parte) { return texto.find(parte) != std::string_view::npos; }

// Lowercases ASCII letters only; accented UTF-8 bytes pass through unchanged.
std::string Minusculas(std::string_view texto) {
  std::string out(texto);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// Builds the {"amount": value} body used by RefundOrder and by the standard "/pix" refund.
std::string CorpoValor(Currency valor) {
  json::Document doc;
  pixformat::AddAmountNumber(doc.Root(), "amount", valor);
  return doc.Dump();
}

// Cancellation succeeds when the order is cancelled or refunded. CanceladoOuDevolvido also accepts
// a refund that is still pending, which refunds and due-date deletions rely on.
bool Cancelado(SS status) { return status == SS::spsCancelled || status == SS::spsRefunded; }
bool CanceladoOuDevolvido(SS status) { return Cancelado(status) || status == SS::spsRefundPending; }

}  // namespace

TZOZuPSPShipay::TZOZuPSPShipay(std::string name) : TZOZuPSP(std::move(name)) {
  // Order ids pass as end-to-end ids unchecked, and refunds need no id of their own.
  fpIsBacen = false;
  // Routes the base class's endpoint hooks to this object's private handlers.
  fpQuandoAcessarEndPoint = [this](const std::string& e, std::string& url, std::string& method) {
    QuandoAcessarEndPoint(e, url, method);
  };
  fpQuandoReceberRespostaEndPoint = [this](const std::string& e, const std::string& url, const std::string& method,
                                           int& code, std::string& resposta) {
    QuandoReceberRespostaEndPoint(e, url, method, code, resposta);
  };
}

std::string TZOZuPSPShipay::URLProducao() const {
  // An empty setting falls back to the provider's registered host; the same holds for the sandbox
  // address.
  return fURLProducao.empty() ? ProviderHost(PixProvider::Shipay, "producao") : fURLProducao;
}

std::string TZOZuPSPShipay::URLSandBox() const {
  return fURLSandBox.empty() ? ProviderHost(PixProvider::Shipay, "staging") : fURLSandBox;
}

std::string TZOZuPSPShipay::ObterURLAmbiente(TZOZuPixCDAmbiente Ambiente) {
  return Ambiente == TZOZuPixCDAmbiente::ambProducao ? URLProducao() : URLSandBox();
}

std::string TZOZuPSPShipay::URLBase() {
  // Without fPixCD, the test environment is used. Trailing slashes are removed so that "/pdvauth"
  // and "/refresh-token" join with a single slash: "base/" becomes "base".
  std::string base = pixtext::Trim(ObterURLAmbiente(fPixCD ? fPixCD->Ambiente : TZOZuPixCDAmbiente::ambTeste));
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base;
}

// ---- token -------------------------------------------------------------------

void TZOZuPSPShipay::Autenticar() {
  LimparHTTP();
  const std::string url = URLBase() + "/pdvauth";
  MarcarRequisicaoDeToken();
  json::Document corpo;
  // The access key, secret key and client id are sent as JSON fields, not as Basic authentication.
  corpo.Root().AddString("access_key", AccessKey());
  corpo.Root().AddString("secret_key", SecretKey());
  corpo.Root().AddString("client_id", ClientID());
  Http().Document = corpo.Dump();
  Http().MimeType = "application/json";
  int code = 0;
  std::string resposta;
  const bool ok = TransmitirHttp("POST", url, code, resposta);
  TratarRespostaToken(ok, code, resposta, url);
}

void TZOZuPSPShipay::RenovarToken() {
  LimparHTTP();
  const std::string url = URLBase() + "/refresh-token";
  MarcarRequisicaoDeToken();
  // The refresh token, not the access token, goes at the front of the header list as a Bearer
  // value.
  Http().Headers.insert(Http().Headers.begin(), "Authorization:Bearer " + fpRefreshToken);
  int code = 0;
  std::string resposta;
  const bool ok = TransmitirHttp("POST", url, code, resposta);
  TratarRespostaToken(ok, code, resposta, url);
}

void TZOZuPSPShipay::TratarRespostaToken(bool ok, int ResultCode, const std::string& RespostaHttp,
                                         const std::string& URL) {
  // A transport failure or a non-200 answer raises before anything is parsed.
  if (!ok || ResultCode != 200) RegistrarEDisparar(EZOZuPixHttpException(MensagemErroHttp(ResultCode, "POST", URL)));
  try {
    // Both tokens are replaced on each successful answer, so later renewals use the newest refresh
    // token.
    const json::Document doc = json::Document::Parse(text::Utf8OrCp1252ToUtf8(RespostaHttp));
    fpToken = doc.Root().GetString("access_token");
    fpRefreshToken = doc.Root().GetString("refresh_token");
  } catch (const json::JsonError&) {
    fpToken.clear();  // not a token answer
  }
  // An empty access token raises before fpAutenticado is set, so the adapter never reports being
  // authenticated without a token.
  if (pixtext::TrimView(fpToken).empty()) RegistrarEDisparar(EZOZuPixHttpException("Erro de Autenticação"));
  fpValidadeToken = IncSecond(Now(), kHorasValidadeToken * 3600);
  fpAutenticado = true;
}

void TZOZuPSPShipay::VerificarValidadeToken() {
  if (!TokenNoFim()) return;
  // With a refresh token, the token is renewed; without one, a full authentication runs.
  const bool renovar = !fpRefreshToken.empty();
  RegistrarLog(renovar ? "RenovarToken" : "Autenticar", 3);
  ObterToken(renovar);
}

// ---- own operations ------------------------------------------------------------

bool TZOZuPSPShipay::Enviar(const std::string& Method, const std::string& EndPoint, int& ResultCode,
                            std::string& RespostaHttp) {
  // The outputs are reset, so a request that fails before any answer leaves code 0 and an empty
  // body for the caller's check.
  ResultCode = 0;
  RespostaHttp.clear();
  return AcessarEndPoint(Method, EndPoint, ResultCode, RespostaHttp);
}

void TZOZuPSPShipay::DispararErroHttp(int ResultCode, const std::string& Method, const std::string& RespostaHttp) {
  try {
    // OrderError is cleared when the body is not the provider's error record, so an earlier error
    // never appears as this one.
    OrderError.SetAsJSON(text::Utf8OrCp1252ToUtf8(RespostaHttp));
  } catch (const EZOZuPixException&) {
    OrderError.Clear();  // not the provider's error record
  }
  // The message uses fUltimaURL, the URL last stored by QuandoAcessarEndPoint or
  // RepetirComoOrderV.
  RegistrarEDisparar(EZOZuPixHttpException(MensagemErroHttp(ResultCode, Method, fUltimaURL)));
}

void TZOZuPSPShipay::PostOrderEm(const std::string& EndPoint, bool IsEOrder) {
  const std::string corpo = pixtext::Trim(Order.AsJSON());
  if (corpo.empty() || corpo == "{}")
    RegistrarEDisparar(EZOZuPixException("Objeto " + EndPoint + " não preenchido"));
  OrderCreated.Clear();
  PrepararHTTP();
  Http().Document = corpo;
  Http().MimeType = "application/json";
  // The e-order type travels only as a header; the body is the same as for a plain order.
  if (IsEOrder) Http().Headers.push_back("x-shipay-order-type: e-order");
  int code = 0;
  std::string resposta;
  // Creation accepts both 200 and 201; any other code, or a failed send, raises with OrderError
  // filled when possible.
  if (!Enviar("POST", EndPoint, code, resposta) || (code != 200 && code != 201))
    DispararErroHttp(code, "POST", resposta);
  OrderCreated.SetAsJSON(text::Utf8OrCp1252ToUtf8(resposta));
}

void TZOZuPSPShipay::PostOrder(bool IsEOrder) { PostOrderEm("/order", IsEOrder); }

void TZOZuPSPShipay::PostOrderV(bool IsEOrder) {
  // /orderv requires a positive expiration; an order left at 0 is rejected before any request.
  if (Order.expiration <= 0) RegistrarEDisparar(EZOZuPixException("Propriedade expiration não atribuida"));
  PostOrderEm("/orderv", IsEOrder);
}

void TZOZuPSPShipay::GetWallets() {
  Wallets.Clear();
  PrepararHTTP();
  int code = 0;
  std::string resposta;
  if (!Enviar("GET", "/v1/wallets", code, resposta) || code != 200) DispararErroHttp(code, "GET", resposta);
  // The answer is a bare array of wallets.
  Wallets.SetAsJSON("{\"wallets\":" + text::Utf8OrCp1252ToUtf8(resposta) + "}");
  // An empty array raises, which lets EscolherCarteira assume at least one wallet afterwards.
  if (Wallets.Count() == 0)
    RegistrarEDisparar(EZOZuPixHttpException("Nenhuma Carteira associada a essa conta"));
}

void TZOZuPSPShipay::LerOrderInfo(const std::string& RespostaHttp, const std::string& order_id) {
  OrderInfo.SetAsJSON(text::Utf8OrCp1252ToUtf8(RespostaHttp));
  // The order id in the answer must equal the trimmed id that was requested.
  if (OrderInfo.order_id != order_id) RegistrarEDisparar(EZOZuPixException("order_id diferente do informado"));
}

void TZOZuPSPShipay::OperarOrder(const std::string& Method, const std::string& EndPoint,
                                 const std::string& order_id, bool refund, const std::string& body) {
  const std::string id = pixtext::Trim(order_id);
  if (id.empty()) RegistrarEDisparar(EZOZuPixException(MensagemParametro("order_id")));
  // Clear empties every Order record, Order included, before the call.
  Clear();
  PrepararHTTP();
  // The path becomes /{id}, or /{id}/refund for a refund, under the given endpoint.
  URLPathParams().push_back(id);
  if (refund) URLPathParams().push_back("refund");
  if (!body.empty()) {
    Http().Document = body;
    Http().MimeType = "application/json";
  }
  int code = 0;
  std::string resposta;
  // The send result is not checked separately: a failed send leaves code 0, which the next line
  // treats as an error.
  Enviar(Method, EndPoint, code, resposta);
  if (code != 200) DispararErroHttp(code, Method, resposta);
  LerOrderInfo(resposta, id);
}

void TZOZuPSPShipay::GetOrderInfo(const std::string& order_id) { OperarOrder("GET", "/order", order_id); }

void TZOZuPSPShipay::GetOrderVInfo(const std::string& order_id) { OperarOrder("GET", "/orderv", order_id); }

bool TZOZuPSPShipay::DeleteOrder(const std::string& order_id) {
  OperarOrder("DELETE", "/order", order_id);
  return Cancelado(OrderInfo.status);
}

bool TZOZuPSPShipay::RefundOrder(const std::string& order_id, Currency ValorReembolso) {
  if (pixtext::TrimView(order_id).empty()) RegistrarEDisparar(EZOZuPixException(MensagemParametro("order_id")));
  // A refund of zero or a negative amount is rejected before any request.
  if (ValorReembolso <= Currency())
    RegistrarEDisparar(EZOZuPixException(MensagemParametro("ValorReembolso")));
  OperarOrder("DELETE", "/order", order_id, true, CorpoValor(ValorReembolso));
  return CanceladoOuDevolvido(OrderInfo.status);
}

void TZOZuPSPShipay::GetOrdersList(TDateTime start_date, TDateTime end_date, int offset, int limit) {
  // Delphi-style date format: "nn" is minutes and "T" is a quoted literal.
  constexpr char kFormato[] = "yyyy-mm-dd\"T\"hh:nn:ss";
  Clear();
  PrepararHTTP();
  TZOZuQueryParams& consulta = URLQueryParams();
  consulta.SetValues("start_date", FormatDateTime(kFormato, start_date));
  // A zero end date, limit or offset is left out of the query entirely.
  if (end_date != 0) consulta.SetValues("end_date", FormatDateTime(kFormato, end_date));
  if (limit != 0) consulta.SetValues("limit", std::to_string(limit));
  if (offset != 0) consulta.SetValues("offset", std::to_string(offset));
  int code = 0;
  std::string resposta;
  Enviar("GET", kCaminhoLista, code, resposta);
  if (code != 200) DispararErroHttp(code, "GET", resposta);
  OrderList.SetAsJSON(text::Utf8OrCp1252ToUtf8(resposta));
}

void TZOZuPSPShipay::PostOrderDueDate() {
  const std::string corpo = pixtext::Trim(OrderDueDate.AsJSON());
  if (corpo.empty() || corpo == "{}") RegistrarEDisparar(EZOZuPixException("Objeto OrderDueDate não preenchido"));
  OrderCreated.Clear();
  PrepararHTTP();
  Http().Document = corpo;
  Http().MimeType = "application/json";
  int code = 0;
  std::string resposta;
  // Unlike PostOrderEm, only 201 counts as success here.
  if (!Enviar("POST", kCaminhoDueDate, code, resposta) || code != 201) DispararErroHttp(code, "POST", resposta);
  OrderCreated.SetAsJSON(text::Utf8OrCp1252ToUtf8(resposta));
}

bool TZOZuPSPShipay::PatchOrderDueDate(const std::string& order_id) {
  OperarOrder("PATCH", kCaminhoDueDate, order_id);
  return Cancelado(OrderInfo.status);
}

bool TZOZuPSPShipay::DeleteOrderDueDate(const std::string& order_id) {
  OperarOrder("DELETE", kCaminhoDueDate, order_id);
  return CanceladoOuDevolvido(OrderInfo.status);
}

// ---- standard operations: the request ---------------------------------------------

std::string TZOZuPSPShipay::ObterCaminhoEndPoint(const std::string& Method, const std::string& EndPoint) {
  // Two or more query parameters (such as the start_date and end_date made from inicio and fim)
  // mean a list query on "/orders/list". Otherwise a single "/order" is used.
  const std::string consulta = URLQueryParams().Count() >= 2 ? kCaminhoLista : "/order";
  if (EndPoint == "/cob") return consulta;
  // A refund (PUT) or a query (GET) on "/pix" goes to the order path. Other methods go to the
  // reconciliation path.
  if (EndPoint == "/pix") return Method == "PUT" || Method == "GET" ? consulta : "/reconciliation/v2/pix-any-bank";
  return pixtext::Trim(EndPoint);
}

void TZOZuPSPShipay::AjustarParametrosCaminho(const std::string& Method, const std::string& EndPoint) {
  std::vector<std::string>& caminho = URLPathParams();
  if (caminho.empty()) return;
  if (Method == "PUT" && EndPoint == "/pix") {
    // A refund: the order id given as end-to-end id, then "refund".
    caminho.resize(1);
    caminho.push_back("refund");
  } else if (Method == "GET" && EndPoint == "/pix") {
    // A Pix query keeps only the first path part, the end-to-end id used as the order id.
    caminho.resize(1);
  } else if (Method != "POST" && Method != "PUT") {
    std::vector<std::string> novos;
    for (const std::string& parte : caminho) {
      const std::size_t igual = parte.find('=');
      // Drops a part such as "revisao=2" whose lowercased name occurs inside "revisao". Other
      // parts pass through.
      if (igual != std::string::npos && igual > 0 && Contem("revisao", Minusculas(parte.substr(0, igual)))) continue;
      std::string valor = parte;
      // A txid made from an order id gets its hyphens back.
      if (EndPoint == "/cob" && valor.size() == 32) valor = FormatarComoGUID(valor);
      // Each rewritten part is logged with its old and new value.
      if (valor != parte) RegistrarLog("Parametro(Path) alterado: " + parte + " => " + valor, 3);
      novos.push_back(std::move(valor));
    }
    caminho = std::move(novos);
  } else {
    // A txid given for a creation is not sent: the provider makes the order id.
    caminho.clear();
  }
}

void TZOZuPSPShipay::AjustarParametrosConsulta(const std::string&, const std::string&) {
  TZOZuQueryParams& consulta = URLQueryParams();
  if (consulta.Empty()) return;
  TZOZuQueryParams nova;
  for (const std::string& linha : consulta.Lines()) {
    const std::size_t igual = linha.find('=');
    // A line without "=" is treated entirely as a name, with an empty value.
    const std::string nome = Minusculas(linha.substr(0, igual));
    const std::string valor = igual == std::string::npos ? std::string() : linha.substr(igual + 1);
    std::string novaLinha;
    if (nome == "inicio" || nome == "fim") {
      TDateTime data = 0;
      int bias = 0;
      // An ISO 8601 date is rewritten without its offset as yyyy-mm-ddThh:nn:ss. Text that does
      // not parse is passed on unchanged.
      const std::string texto =
          Iso8601ToDateTime(valor, data, bias) ? FormatDateTime("yyyy-mm-dd\"T\"hh:nn:ss", data) : valor;
      novaLinha = (nome == "inicio" ? "start_date=" : "end_date=") + texto;
    } else if (nome == "paginacao.paginaatual") {
      novaLinha = "offset=" + valor;
    } else if (nome == "paginacao.itensporpagina") {
      novaLinha = "limit=" + valor;
    } else {
      // Any other parameter is left out of the new query.
      continue;
    }
    RegistrarLog("Parametro(Query) alterado: " + linha + " => " + novaLinha, 3);
    nova.Add(novaLinha);
  }
  // When nothing was mapped, the original query stays as it was instead of being emptied.
  if (nova.Empty()) return;
  consulta.Clear();
  for (const std::string& linha : nova.Lines()) consulta.Add(linha);
}

void TZOZuPSPShipay::AjustarCorpo(const std::string& Method, const std::string& EndPoint, std::string& ABody) {
  if (EndPoint == "/cob" && (Method == "PUT" || Method == "POST")) {
    // A charge creation is rebuilt as a Shipay order; see MontarOrder.
    ABody = MontarOrder(ABody);
  } else if (EndPoint == "/cob" && (Method == "PATCH" || Method == "DELETE")) {
    // Removing the charge is the order cancellation itself: nothing to send.
    if (Contem(ABody, "REMOVIDA_PELO_USUARIO_RECEBEDOR")) ABody.clear();
  } else if (EndPoint == "/pix" && (Method == "PUT" || Method == "DELETE")) {
    TZOZuPIXDevolucaoSolicitada solicitada;
    // A standard refund request is parsed only for its valor, which becomes {"amount": valor}.
    solicitada.SetAsJSON(text::Utf8OrCp1252ToUtf8(ABody));
    ABody = CorpoValor(solicitada.valor);
  }
}

std::string TZOZuPSPShipay::MontarOrder(const std::string& body) {
  try {
    TZOZuPIXCobSolicitada cob;
    cob.SetAsJSON(text::Utf8OrCp1252ToUtf8(body));
    // The charge becomes an order, then QuandoEnviarOrder may edit it before the reference is
    // completed. Any exception is logged through fPixCD and rethrown.
    shipay::PedidoDaCobranca(cob, Order);
    if (QuandoEnviarOrder) QuandoEnviarOrder(Order);
    shipay::CompletarReferencia(Order);
  } catch (const EZOZuPixException& e) {
    if (fPixCD) fPixCD->LogException(e);
    throw;
  }
  // The wallet is chosen after the hook, so a wallet the hook set is kept.
  EscolherCarteira();
  shipay::AdicionarItemPadrao(Order);
  return Order.AsJSON();
}

void TZOZuPSPShipay::EscolherCarteira() {
  if (!pixtext::TrimView(Order.wallet()).empty()) return;
  if (Wallets.Count() == 0) {
    // Wallets are fetched only the first time. LimparHTTP clears the state the wallet request left
    // behind before the charge request goes on.
    GetWallets();
    LimparHTTP();
  }
  // When there are several wallets, "pix" is preferred; otherwise the first one is used, including
  // when there is only one.
  if (Wallets.Count() > 1)
    for (std::size_t i = 0; i < Wallets.Count(); ++i)
      if (Wallets.Items(i).wallet == "pix") {
        Order.SetWallet("pix");
        return;
      }
  Order.SetWallet(Wallets.Items(0).wallet);
}

void TZOZuPSPShipay::QuandoAcessarEndPoint(const std::string& AEndPoint, std::string& AURL, std::string& AMethod) {
  fUltimaURL = AURL;
  if (AEndPoint == "/cob") {
    // A creation is always sent as POST. Removing a charge with PATCH becomes DELETE on the order.
    if (AMethod == "POST" || AMethod == "PUT") AMethod = "POST";
    if (AMethod == "PATCH") AMethod = "DELETE";
  } else if (AEndPoint == "/pix" && AMethod == "PUT") {
    // A standard refund (PUT on "/pix") becomes DELETE, which pairs with the "/refund" path part.
    AMethod = "DELETE";
  }
}

// ---- standard operations: the answer -------------------------------------------------

void TZOZuPSPShipay::RepetirComoOrderV(const std::string& AEndPoint, const std::string& AURL,
                                       const std::string& AMethod, int& AResultCode, std::string& RespostaHttp) {
  std::string url = AURL;
  // Every "/order" becomes "/orderv". The search resumes 7 characters later, the length of
  // "/orderv", so an inserted suffix is never matched again.
  for (std::size_t pos = url.find("/order"); pos != std::string::npos; pos = url.find("/order", pos + 7))
    url.replace(pos, 6, "/orderv");
  RegistrarLog("Cobrança não encontrada em /order, repetindo em /orderv", 3);
  // The same token; the headers of the first attempt are rebuilt.
  Http().Headers.clear();
  ConfigurarAutenticacao(AMethod, AEndPoint);
  fUltimaURL = url;
  // The retry overwrites the code and the body, so the caller goes on with the second attempt's
  // outcome.
  TransmitirHttp(AMethod, url, AResultCode, RespostaHttp);
}

void TZOZuPSPShipay::QuandoReceberRespostaEndPoint(const std::string& AEndPoint, const std::string& AURL,
                                                   const std::string& AMethod, int& AResultCode,
                                                   std::string& RespostaHttp) {
  // Only the standard charge and Pix endpoints are translated; other answers pass through
  // unchanged.
  if (AEndPoint != "/cob" && AEndPoint != "/pix") return;
  const bool lista = Contem(AURL, kCaminhoLista);
  // A 400 on a single-charge query is retried once on /orderv. List queries are never retried.
  if (AEndPoint == "/cob" && AMethod == "GET" && !lista && AResultCode == 400)
    RepetirComoOrderV(AEndPoint, AURL, AMethod, AResultCode, RespostaHttp);
  const bool criacao = AEndPoint == "/cob" && AMethod == "POST";
  // Only successful answers are translated; an error body is left unchanged.
  if (AResultCode != 200 && !(criacao && AResultCode == 201)) return;
  const std::string resposta = text::Utf8OrCp1252ToUtf8(RespostaHttp);

  if (AEndPoint == "/cob") {
    if (AMethod == "POST" || AMethod == "DELETE") {
      OrderCreated.SetAsJSON(resposta);
      TZOZuPIXCobGerada gerada;
      shipay::PedidoCriadoParaCobGerada(OrderCreated, Order, Now(), gerada);
      RespostaHttp = gerada.AsJSON();
      // A creation is reported as 201 even when the hub answered 200.
      if (criacao) AResultCode = 201;
    } else if (AMethod == "GET" && !lista) {
      OrderInfo.SetAsJSON(resposta);
      TZOZuPIXCobCompleta completa;
      shipay::PedidoParaCobCompleta(OrderInfo, completa);
      RespostaHttp = completa.AsJSON();
    } else if (AMethod == "GET") {
      OrderList.SetAsJSON(resposta);
      TZOZuPIXCobsConsultadas cobs;
      shipay::ListaParaCobsConsultadas(OrderList, cobs);
      RespostaHttp = cobs.AsJSON();
    }
  } else if (AMethod == "GET" && !lista) {
    OrderInfo.SetAsJSON(resposta);
    TZOZuPIX pix;
    shipay::PedidoParaPix(OrderInfo, pix);
    RespostaHttp = pix.AsJSON();
  } else if (AMethod == "GET") {
    OrderList.SetAsJSON(resposta);
    TZOZuPIXConsultados consultados;
    shipay::ListaParaPixConsultados(OrderList, consultados);
    RespostaHttp = consultados.AsJSON();
  } else if (AMethod == "DELETE") {
    OrderInfo.SetAsJSON(resposta);
    // The order id in the answer must match the first path part sent; an empty path skips this
    // check.
    if (!URLPathParams().empty() && pixtext::Trim(URLPathParams().front()) != OrderInfo.order_id)
      RegistrarEDisparar(EZOZuPixException("order_id diferente do informado"));
    TZOZuPIXDevolucao devolucao;
    shipay::PedidoParaDevolucao(OrderInfo, devolucao);
    RespostaHttp = devolucao.AsJSON();
    // A refund is reported as 201, the standard code for a created refund.
    AResultCode = 201;
  }
}

void TZOZuPSPShipay::TratarRetornoComErro(int ResultCode, const std::string& RespostaHttp,
                                          TZOZuPIXProblema& Problema) {
  // An answer without a "message" key goes to the base handling.
  if (!Contem(RespostaHttp, "\"message\"")) {
    TZOZuPSP::TratarRetornoComErro(ResultCode, RespostaHttp, Problema);
    return;
  }
  RegistrarLog("TratarRetornoComErro( " + std::to_string(ResultCode) + " )", 3);
  // A 401 clears fpAutenticado, so the next request authenticates again.
  if (ResultCode == 401) fpAutenticado = false;
  try {
    TShipayOrderError erro;
    erro.SetAsJSON(text::Utf8OrCp1252ToUtf8(RespostaHttp));
    // The hub's code and message become the problem's status and detail. If parsing fails, the
    // base handling is used.
    Problema.status = erro.code;
    Problema.detail = erro.message;
  } catch (const EZOZuPixException&) {
    TZOZuPSP::TratarRetornoComErro(ResultCode, RespostaHttp, Problema);
  }
}

void TZOZuPSPShipay::Clear() {
  // Also empties every Shipay record, including the cached Wallets, so the next charge creation
  // fetches wallets again.
  TZOZuPSP::Clear();
  Wallets.Clear();
  Order.Clear();
  OrderDueDate.Clear();
  OrderCreated.Clear();
  OrderInfo.Clear();
  OrderList.Clear();
  OrderError.Clear();
}

}  // namespace norvex
