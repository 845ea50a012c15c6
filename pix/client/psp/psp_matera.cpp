/*
 * Adapts the standard PSP client to this PSP's account and payments API over mutual TLS, and adds
 * its own operations for accounts, keys, QR codes, transactions, statements, balances, refunds and
 * withdrawals. For standard calls, AjustarCorpo turns charge and refund bodies into this API's
 * records and keeps them in fields. ObterCaminhoEndPoint and AjustarParametrosConsulta rewrite the
 * path and query, and the access hook turns PUT into POST. ConfigurarHeaders and
 * ObterCaminhoEndPoint sign requests from the stored records, and the answer hook turns replies
 * back into standard charge or refund JSON. Own operations validate their input, prepare HTTP, add
 * a Transaction-Hash header where used, and send through Enviar, which parses success bodies into
 * the matching field.
 */
#include "pix/client/psp/psp_matera.h"

#include "pix/client/psp/matera_conversion.h"
#include "pix/client/schemas/pix_formats.h"
#include "pix/client/schemas/pix_helpers.h"
#include "pix/client/schemas/pix_text.h"
#include "platform/crypto/hmac.h"
#include "platform/json/json.h"
#include "platform/text/codepage.h"
#include "platform/text/text_ops.h"

namespace norvex {
namespace {

constexpr char kGet[] = "GET";
constexpr char kPost[] = "POST";
constexpr char kDelete[] = "DELETE";
constexpr char kCaminhoPagamentos[] = "/v1/payments";
// At most one such header per request: AdicionarHash does nothing when a header line already
// contains this name, so the first signature added wins.
constexpr char kCabecalhoHash[] = "Transaction-Hash";
constexpr char kNaoImplementado[] = "Endpoint não implementado pelo PSP";
constexpr char kCaminhoToken[] = "/auth/realms/Matera/protocol/openid-connect/token";

// Immediate and due-date charges are handled alike.
bool EhCobranca(const std::string& endPoint) { return endPoint == "/cob" || endPoint == "/cobv"; }

bool Vazio(std::string_view text) { return pixtext::TrimView(text).empty(); }

// A path from fixed parts and caller-given segments, each segment encoded.
std::string Segmento(std::string_view texto) { return "/" + EncodeURLElement(texto); }

// The "data" member of an answer as JSON text; the answer itself when it
// cannot be parsed or has no "data" object.
std::string MembroData(const std::string& resposta) {
  // For example, {"data":{"items":[]}} gives {"items":[]}. An answer without a "data" object, or
  // one that fails to parse, is returned whole.
  try {
    const json::Document doc = json::Document::Parse(resposta);
    if (doc.Root().IsObject("data")) return doc.Root().GetObject("data").Dump();
  } catch (const json::JsonError&) {
    // Read as it is below.
  }
  return resposta;
}

}  // namespace

TZOZuPSPMatera::TZOZuPSPMatera(std::string name) : TZOZuPSPPadrao(std::move(name), PixProvider::Matera) {
  // The hooks capture this and route the base's calls to the private handlers below.
  fpQuandoAcessarEndPoint = [this](const std::string& e, std::string& url, std::string& method) {
    QuandoAcessarEndPoint(e, url, method);
  };
  fpQuandoReceberRespostaEndPoint = [this](const std::string& e, const std::string& url, const std::string& method,
                                           int& code, std::string& resposta) {
    QuandoReceberRespostaEndPoint(e, url, method, code, resposta);
  };
  // Starts every request and answer record empty.
  Clear();
}

void TZOZuPSPMatera::SetMediatorFee(Currency value) {
  if (value != fMediatorFee) fMediatorFee = value;
}

std::string TZOZuPSPMatera::ObterURLAmbiente(TZOZuPixCDAmbiente Ambiente) {
  // Returns only the host, since each call appends its own path; the test environment uses the
  // homologation mTLS host.
  return Host(Ambiente == TZOZuPixCDAmbiente::ambProducao ? "mtls-producao" : "mtls-homologacao");
}

PedidoDeToken TZOZuPSPMatera::DescreverPedidoDeToken() {
  PedidoDeToken p;
  // The token comes from the same host as the API, under the realm path, over HTTP/1.1.
  p.url = ObterURLAmbiente(AmbienteAtual()) + kCaminhoToken;
  p.campos = {{"grant_type", "client_credentials"}, {"client_id", ClientID()}, {"client_secret", ClientSecret()}};
  p.protocolo11 = true;
  return p;
}

void TZOZuPSPMatera::Autenticar() {
  // Cleared before delegating, so the base starts from an unauthenticated state on each call.
  fpAutenticado = false;
  TZOZuPSPPadrao::Autenticar();
}

// ---- standard operations ---------------------------------------------------------

void TZOZuPSPMatera::AdicionarHash(const std::string& texto) {
  std::vector<std::string>& headers = Http().Headers;
  // A substring match on any header line.
  for (const std::string& linha : headers)
    if (linha.find(kCabecalhoHash) != std::string::npos) return;
  // HMAC-SHA256 in hex over the given text, keyed with SecretKey.
  headers.push_back(std::string(kCabecalhoHash) + ": " + crypto::HmacSha256Hex(SecretKey(), texto));
}

void TZOZuPSPMatera::AjustarCorpo(const std::string& Method, const std::string& EndPoint, std::string& ABody) {
  // Charge creation or replacement: the standard body becomes a QR code request kept in
  // fQRCodeSolicitacao, which ConfigurarHeaders later signs.
  if (EhCobranca(EndPoint) && (Method == kPost || Method == "PUT")) {
    fQRCodeSolicitacao.Clear();
    URLPathParams().clear();  // Matera chooses the transaction id
    const matera::Recebedor recebedor{fAccountId, fMediatorFee};
    // A fresh random TxId identifies the request, since the path parameters were just dropped.
    const std::string identificador = NovoTxIdAleatorio();
    const std::string corpo = text::Utf8OrCp1252ToUtf8(ABody);
    // A due-date charge is recognised by the raw text containing dataDeVencimento; any other body
    // is read as an immediate charge.
    if (ABody.find("dataDeVencimento") != std::string::npos) {
      TZOZuPIXCobVSolicitada cob;
      cob.SetAsJSON(corpo);
      matera::PreencherQRCodeVencimento(cob, recebedor, identificador, fQRCodeSolicitacao);
    } else {
      TZOZuPIXCobSolicitada cob;
      cob.SetAsJSON(corpo);
      matera::PreencherQRCodeImediato(cob, recebedor, identificador, fQRCodeSolicitacao);
    }
    ABody = fQRCodeSolicitacao.AsJSON();
  } else if (EndPoint == "/pix" && Method == "PUT") {
    TZOZuPIXDevolucaoSolicitada devolucao;
    devolucao.SetAsJSON(text::Utf8OrCp1252ToUtf8(ABody));
    fDevolucaoSolicitacao.Clear();
    fDevolucaoSolicitacao.amount = devolucao.valor;
    // A fixed return reason code; the same value is part of the signature in ObterCaminhoEndPoint.
    fDevolucaoSolicitacao.returnReasonCode = "MD06";
    fDevolucaoSolicitacao.mediatorFee = fMediatorFee;
    // /pix/{e2eid}/devolucao/{id}: the refund id is the third part.
    if (URLPathParams().size() > 2) fDevolucaoSolicitacao.externalIdentifier = URLPathParams()[2];
    ABody = fDevolucaoSolicitacao.AsJSON();
  }
}

std::string TZOZuPSPMatera::ObterCaminhoEndPoint(const std::string& Method, const std::string& EndPoint) {
  std::string caminho = pixtext::Trim(EndPoint);
  std::vector<std::string>& parametros = URLPathParams();
  const std::string metodo = Upper(Method);
  if (EhCobranca(EndPoint)) {
    // Thrown directly, not through RegistrarEDisparar: charges cannot be revised on this PSP.
    if (metodo == "PATCH") throw EZOZuPixException(kNaoImplementado);
    // Creation and replacement both post to the payments path.
    if (metodo != kGet) return kCaminhoPagamentos;
    // A single path parameter means a charge lookup: it is reformatted with matera::FormaGUID, and
    // the account's transactions path is returned.
    if (parametros.size() == 1) parametros[0] = matera::FormaGUID(parametros[0]);
    return "/v2/accounts" + Segmento(fAccountId) + "/transactions";
  }
  // A refund PUT with e2eid and refund id in the path. It is signed from the refund that
  // AjustarCorpo stored, in the order amount, account, e2eid, reason code.
  if (EndPoint == "/pix" && metodo == "PUT" && parametros.size() > 1) {
    const std::string e2eid = matera::FormaGUID(parametros[0]);
    AdicionarHash(matera::ParteInteira(fDevolucaoSolicitacao.amount) + fAccountId + e2eid +
                  fDevolucaoSolicitacao.returnReasonCode);
    // Cleared because the returned path already holds the e2eid; the refund id travels in the
    // body.
    parametros.clear();
    return "/v1/accounts" + Segmento(fAccountId) + "/instant-payments" + Segmento(e2eid) + "/returns";
  }
  // Any other endpoint keeps its trimmed path.
  return caminho;
}

void TZOZuPSPMatera::AjustarParametrosConsulta(const std::string&, const std::string& EndPoint) {
  // Only charge and Pix queries are translated.
  if (!EhCobranca(EndPoint) && EndPoint != "/pix") return;
  TZOZuQueryParams& consulta = URLQueryParams();
  if (consulta.Empty()) return;
  TZOZuQueryParams convertida;
  for (const std::string& linha : consulta.Lines()) {
    const std::size_t igual = linha.find('=');
    // Names are lowered, so "paginacao.itensPorPagina=10" becomes "pageLimit=10"; a line without
    // '=' gets an empty value.
    const std::string nome = text::LowerAscii(linha.substr(0, igual));
    const std::string valor = igual == std::string::npos ? std::string() : linha.substr(igual + 1);
    std::string nova;
    if (nome == "inicio" || nome == "fim") {
      TDateTime data = 0;
      int bias = 0;
      // The time zone offset is read but dropped; only the date is sent, as begin= or end=.
      pixformat::TextToDateTimeWithZone(valor, data, bias);
      nova = (nome == "inicio" ? "begin=" : "end=") + pixformat::DateToText(data);
    } else if (nome == "status") {
      // The standard status text is mapped to this API's status name.
      nova = "status=" + matera::StatusMatera(TextToEnum<TZOZuPIXStatusCobranca>(valor));
    } else if (nome == "paginacao.itensporpagina") {
      nova = "pageLimit=" + valor;
    } else {
      continue;  // the document, the location flag and the page are not sent
    }
    RegistrarLog("Parametro(Query) alterado: " + linha + " => " + nova, 3);
    convertida.Add(nova);
  }
  // The query is replaced only when at least one line was translated.
  if (!convertida.Empty()) consulta = convertida;
}

void TZOZuPSPMatera::QuandoAcessarEndPoint(const std::string& AEndPoint, std::string&, std::string& AMethod) {
  // Charge replacement becomes a POST. On /pix only PUT (a refund) is allowed, and it also becomes
  // a POST; anything else is thrown as not implemented.
  if (EhCobranca(AEndPoint) && AMethod == "PUT") {
    AMethod = kPost;
  } else if (AEndPoint == "/pix") {
    if (AMethod != "PUT") throw EZOZuPixException(kNaoImplementado);
    AMethod = kPost;
  }
}

void TZOZuPSPMatera::ConfigurarHeaders(const std::string& Method, const std::string& AURL) {
  TZOZuPSPPadrao::ConfigurarHeaders(Method, AURL);
  // Payment posts are signed over the alias, the total, the first recipient's account and that
  // recipient's amount. A request with no recipient is thrown.
  if (Method == kPost && AURL.find(kCaminhoPagamentos) != std::string::npos) {
    if (fQRCodeSolicitacao.recipients.Count() == 0) throw EZOZuPixException("Objeto recipients não preenchido");
    const TMateraRecipient& destino = fQRCodeSolicitacao.recipients.Items(0);
    AdicionarHash(fQRCodeSolicitacao.paymentInfo.instantPayment.alias +
                  matera::ParteInteira(fQRCodeSolicitacao.totalAmount) + destino.account.accountId +
                  matera::ParteInteira(destino.amount));
  } else if (Method == kGet && AURL.find("/transactions") != std::string::npos) {
    // Lookups are signed over the lower-case method and the account path, plus the single path
    // parameter when one charge is asked for.
    std::string texto = "get:/v2/accounts/" + fAccountId + "/transactions";
    if (URLPathParams().size() == 1) texto += "/" + URLPathParams()[0];
    AdicionarHash(texto);
  }
}

void TZOZuPSPMatera::QuandoReceberRespostaEndPoint(const std::string& AEndPoint, const std::string&,
                                                   const std::string& AMethod, int& AResultCode,
                                                   std::string& RespostaHttp) {
  if (EhCobranca(AEndPoint) && AMethod == kGet) {
    // Only 200 to 202 are rewritten; other codes reach the error handling untouched.
    if (AResultCode < 200 || AResultCode > 202) return;
    fTransacoesResposta.SetAsJSON(MembroData(text::Utf8OrCp1252ToUtf8(RespostaHttp)));
    // An empty list for a single-charge lookup without a query becomes an active charge with the
    // requested txid, hyphens removed.
    if (fTransacoesResposta.Count() == 0 && URLQueryParams().Empty() && URLPathParams().size() == 1) {
      // Matera lists a new charge's transaction only a moment after creating
      // it: until then the charge is still waiting to be paid.
      TZOZuPIXCobCompleta cob;
      cob.SetTxId(matera::SemHifens(URLPathParams().front()));
      cob.status = TZOZuPIXStatusCobranca::stcATIVA;
      RespostaHttp = cob.AsJSON();
    } else if (fTransacoesResposta.Count() == 0) {
      // An empty list in any other case leaves an empty body.
      RespostaHttp.clear();
    } else if (URLQueryParams().Empty()) {
      TZOZuPIXCobCompleta cob;
      matera::TransacaoParaCobCompleta(fTransacoesResposta.Items(0), cob);
      RespostaHttp = cob.AsJSON();
    } else {
      // With a query, every transaction becomes one entry of the charge list.
      TZOZuPIXCobsConsultadas lista;
      for (std::size_t i = 0; i < fTransacoesResposta.Count(); ++i)
        matera::TransacaoParaCobCompleta(fTransacoesResposta.Items(i), lista.cobs.New());
      RespostaHttp = lista.AsJSON();
    }
  } else if (EhCobranca(AEndPoint) && AMethod == kPost) {
    // A creation answered 200 is reported as 201; any other non-201 code is left for the error
    // handling.
    if (AResultCode == 200) AResultCode = 201;
    if (AResultCode != 201) return;
    fQRCodeResposta.SetAsJSON(text::Utf8OrCp1252ToUtf8(RespostaHttp));
    TZOZuPIXCobGerada cob;
    // The generated charge combines the answer with the stored request.
    matera::QRCodeParaCobGerada(fQRCodeResposta, fQRCodeSolicitacao, cob);
    RespostaHttp = cob.AsJSON();
  } else if (AEndPoint == "/pix" && AMethod == kPost && AResultCode == 202) {
    // A refund accepted with 202 is reported as 201, and its id is the transaction id with hyphens
    // removed.
    AResultCode = 201;
    fDevolucaoResposta.SetAsJSON(text::Utf8OrCp1252ToUtf8(RespostaHttp));
    TZOZuPIXDevolucao devolucao;
    devolucao.SetId(matera::SemHifens(fDevolucaoResposta.transactionId));
    RespostaHttp = devolucao.AsJSON();
  }
}

void TZOZuPSPMatera::TratarRetornoComErro(int ResultCode, const std::string& RespostaHttp,
                                          TZOZuPIXProblema& Problema) {
  // Tried only when the body mentions "error". A body that does not parse as the error record
  // falls through to the base reader.
  if (RespostaHttp.find("\"error\"") != std::string::npos) {
    try {
      fErroResposta.SetAsJSON(text::Utf8OrCp1252ToUtf8(RespostaHttp));
      RegistrarLog("TratarRetornoComErro( " + std::to_string(ResultCode) + " )", 3);
      // For example, code "X1" gives the title "Error: X1".
      Problema.title = "Error: " + fErroResposta.code;
      Problema.detail = fErroResposta.description;
      return;
    } catch (const EZOZuPixException&) {
      // Not Matera's error object: the base reads it.
    }
  }
  TZOZuPSPPadrao::TratarRetornoComErro(ResultCode, RespostaHttp, Problema);
}

void TZOZuPSPMatera::Clear() {
  TZOZuPSPPadrao::Clear();
  // Every request and answer record is reset, including the refund kept for signing; fAccountId
  // and fMediatorFee are not touched here.
  for (TZOZuPIXSchema* record : std::initializer_list<TZOZuPIXSchema*>{
           &fContaSolicitacao, &fContaResposta, &fChavePIXSolicitacao, &fChavePIXResposta, &fQRCodeSolicitacao,
           &fQRCodeResposta, &fExtratoECResposta, &fSaldoECResposta, &fAliasRetiradaResposta, &fDevolucaoMotivos,
           &fDevolucaoSolicitacao, &fDevolucaoResposta, &fRetiradaSolicitacao, &fRetiradaResposta, &fErroResposta})
    record->Clear();
  fChavesPIXResposta.Clear();
  fTransacoesResposta.Clear();
}

// ---- own operations ----------------------------------------------------------------

void TZOZuPSPMatera::ParametroInvalido(const std::string& nome) {
  RegistrarEDisparar(EZOZuPixException("Parâmetros " + nome + " inválido ou não informado"));
}

void TZOZuPSPMatera::ObjetoNaoPreenchido(const std::string& nome) {
  RegistrarEDisparar(EZOZuPixException("Objeto " + nome + " não preenchido"));
}

void TZOZuPSPMatera::PrepararCorpo(const TZOZuPIXSchema& corpo) {
  PrepararHTTP();
  // The wire carries JSON as UTF-8, the text model of the whole library.
  Http().Document = pixtext::Trim(corpo.AsJSON());
  Http().MimeType = "application/json";
}

void TZOZuPSPMatera::Enviar(const std::string& method, const std::string& caminho, std::initializer_list<int> sucesso,
                            const LeitorDeResposta& ler) {
  int code = 0;
  std::string resposta;
  // The call succeeds when the request went out and the code is listed in sucesso; for example, a
  // key deletion answered 202 succeeds because it accepts 200 and 202.
  const bool enviado = AcessarEndPoint(method, caminho, code, resposta);
  const std::string texto = text::Utf8OrCp1252ToUtf8(resposta);
  bool ok = false;
  for (int s : sucesso) ok = ok || code == s;
  if (enviado && ok) {
    // Calls without a reader only need the status.
    if (!ler) return;
    try {
      // The reader gets the answer converted to UTF-8, and its parse errors are reported like any
      // other.
      ler(texto);
    } catch (const EZOZuPixException& e) {
      RegistrarEDisparar(e);
    }
    return;
  }
  try {
    // On failure the error record is filled when the body parses, so callers can read the PSP's
    // code and description. The report itself carries the HTTP message with the full URL.
    fErroResposta.SetAsJSON(texto);
  } catch (const EZOZuPixException&) {
    // Not an error record (a proxy's page, say): the HTTP message says enough.
  }
  RegistrarEDisparar(EZOZuPixHttpException(MensagemErroHttp(code, method, CalcularURLEndPoint(method, caminho))));
}

bool TZOZuPSPMatera::ContaIncluir() {
  if (fContaSolicitacao.IsEmpty()) ObjetoNaoPreenchido("ContaSolicitada");
  // Unset client and account types default to corporate and unlimited ordinary.
  if (fContaSolicitacao.clientType == TMateraClientType::mctNone)
    fContaSolicitacao.clientType = TMateraClientType::mctCorporate;
  if (fContaSolicitacao.accountType == TMateraAccountType::matNone)
    fContaSolicitacao.accountType = TMateraAccountType::matUnlimitedOrdinary;
  fContaResposta.Clear();
  PrepararCorpo(fContaSolicitacao);
  // Signed over the external identifier followed by the client's tax id.
  AdicionarHash(fContaSolicitacao.externalIdentifier + fContaSolicitacao.client.taxIdentifier.taxId);
  Enviar(kPost, "/v1/accounts", {200}, [this](const std::string& r) { fContaResposta.SetAsJSON(r); });
  return true;
}

void TZOZuPSPMatera::ContaConsultar(const std::string& aAccountId) {
  if (Vazio(aAccountId)) ParametroInvalido("accountId");
  // Clear wipes every stored record before the query, not just the account answer.
  Clear();
  PrepararHTTP();
  // Lookups by account are signed over the raw account id.
  AdicionarHash(aAccountId);
  Enviar(kGet, "/v1/accounts" + Segmento(aAccountId), {200},
         [this](const std::string& r) { fContaResposta.SetAsJSON(r); });
}

bool TZOZuPSPMatera::ContaInativar(const std::string& aAccountId) {
  if (Vazio(aAccountId)) ParametroInvalido("accountId");
  Clear();
  PrepararHTTP();
  // A DELETE with a Content-Type header but no body.
  Http().Headers.push_back("Content-Type: application/json");
  AdicionarHash(aAccountId);
  Enviar(kDelete, "/v1/accounts" + Segmento(aAccountId), {200}, {});
  return true;
}

bool TZOZuPSPMatera::ChavePIXIncluir(const std::string& aAccountId) {
  if (fChavePIXSolicitacao.IsEmpty()) ObjetoNaoPreenchido("ChavePIXSolicitacao");
  if (Vazio(aAccountId)) ParametroInvalido("accountId");
  fChavePIXResposta.Clear();
  PrepararCorpo(fChavePIXSolicitacao);
  // The signed text ends with a colon and uses the raw id, while the URL segment is encoded.
  AdicionarHash("post:/v1/accounts/" + aAccountId + "/aliases:");
  // Only 202 counts as success here.
  Enviar(kPost, "/v1/accounts" + Segmento(aAccountId) + "/aliases", {202},
         [this](const std::string& r) { fChavePIXResposta.SetAsJSON(r); });
  return true;
}

bool TZOZuPSPMatera::ChavePIXExcluir(const std::string& aAccountId, const std::string& aChavePIX) {
  if (Vazio(aAccountId)) ParametroInvalido("accountId");
  if (Vazio(aChavePIX)) ParametroInvalido("aChavePIX");
  Clear();
  PrepararHTTP();
  Http().Headers.push_back("Content-Type: application/json");
  AdicionarHash("delete:/v1/accounts/" + aAccountId + "/aliases/" + aChavePIX);
  // Accepts both 200 and 202.
  Enviar(kDelete, "/v1/accounts" + Segmento(aAccountId) + "/aliases" + Segmento(aChavePIX), {200, 202}, {});
  return true;
}

void TZOZuPSPMatera::ChavesPIXConsultar(const std::string& aAccountId) {
  if (Vazio(aAccountId)) ParametroInvalido("accountId");
  fChavesPIXResposta.Clear();
  PrepararHTTP();
  // No signature is added; the keys are read from the answer's data member.
  Enviar(kGet, "/v1/accounts" + Segmento(aAccountId) + "/aliases", {200},
         [this](const std::string& r) { fChavesPIXResposta.SetAsJSON(MembroData(r)); });
}

bool TZOZuPSPMatera::GerarQRCode() {
  if (fQRCodeSolicitacao.IsEmpty()) ObjetoNaoPreenchido("QRCodeSolicitacao");
  if (fQRCodeSolicitacao.recipients.Count() == 0) ObjetoNaoPreenchido("recipients");
  TMateraAccount& conta = fQRCodeSolicitacao.recipients.Items(0).account;
  // An empty account id on the first recipient defaults to AccountId. The signature is added by
  // ConfigurarHeaders, which matches POSTs to the payments path.
  if (conta.accountId.empty() && !fAccountId.empty()) conta.accountId = fAccountId;
  fQRCodeResposta.Clear();
  PrepararCorpo(fQRCodeSolicitacao);
  Enviar(kPost, kCaminhoPagamentos, {200}, [this](const std::string& r) { fQRCodeResposta.SetAsJSON(r); });
  return true;
}

void TZOZuPSPMatera::ConsultarTransacao(std::string aAccountId, const std::string& aTransactionID) {
  // A blank account falls back to AccountId, and the account used is stored back into it, so later
  // charge lookups use it.
  if (Vazio(aAccountId)) aAccountId = fAccountId;
  if (Vazio(aAccountId) || Vazio(aTransactionID)) ParametroInvalido("aAccountId/aTransactionID");
  fAccountId = aAccountId;
  fTransacoesResposta.Clear();
  PrepararHTTP();
  AdicionarHash("get:/v2/accounts/" + fAccountId + "/transactions/" + aTransactionID);
  Enviar(kGet, "/v2/accounts" + Segmento(aAccountId) + "/transactions" + Segmento(aTransactionID), {200},
         [this](const std::string& r) { fTransacoesResposta.SetAsJSON(MembroData(r)); });
}

void TZOZuPSPMatera::ConsultarTransacoes(std::string aAccountId, TDateTime aInicio, TDateTime aFim,
                                         TMateraTransactionStatus aStatus, const std::string& aEndToEndId,
                                         const std::string& aHashNextPage, int aPageLimit) {
  if (Vazio(aAccountId)) aAccountId = fAccountId;
  if (Vazio(aAccountId)) ParametroInvalido("aAccountId");
  // An empty status text adds no filter.
  const std::string status(MateraEnumToText(aStatus));
  RegistrarLog("ConsultarTransacoes( " + aAccountId + ", " + FormatDateTime("dd/mm/yyyy hh:nn:ss", aInicio) + ", " +
                   FormatDateTime("dd/mm/yyyy hh:nn:ss", aFim) + ", " + status + ", " + aEndToEndId + ", " +
                   aHashNextPage + ", " + std::to_string(aPageLimit) + " )",
               2);
  Clear();
  PrepararHTTP();
  TZOZuQueryParams& consulta = URLQueryParams();
  // Each filter is sent only when set: dates above zero, non-empty texts and a non-zero page
  // limit.
  if (aInicio > 0) consulta.Add("begin=" + pixformat::DateToText(aInicio));
  if (aFim > 0) consulta.Add("end=" + pixformat::DateToText(aFim));
  if (!status.empty()) consulta.Add("status=" + status);
  if (!aEndToEndId.empty()) consulta.Add("endToEndId=" + aEndToEndId);
  if (!aHashNextPage.empty()) consulta.Add("hashNextPage=" + aHashNextPage);
  if (aPageLimit != 0) consulta.Add("pageLimit=" + std::to_string(aPageLimit));
  // Signed for the account asked for, which may differ from AccountId.
  AdicionarHash("get:/v2/accounts/" + aAccountId + "/transactions");
  Enviar(kGet, "/v2/accounts" + Segmento(aAccountId) + "/transactions", {200},
         [this](const std::string& r) { fTransacoesResposta.SetAsJSON(MembroData(r)); });
}

void TZOZuPSPMatera::ConsultarExtratoEC(std::string aAccountId, TDateTime aStart, TDateTime aEnding) {
  if (Vazio(aAccountId)) aAccountId = fAccountId;
  if (Vazio(aAccountId)) ParametroInvalido("aAccountId");
  fExtratoECResposta.Clear();
  PrepararHTTP();
  // Dates are sent only when above zero; the signature covers the account id alone.
  if (aStart > 0) URLQueryParams().Add("start=" + pixformat::DateToText(aStart));
  if (aEnding > 0) URLQueryParams().Add("ending=" + pixformat::DateToText(aEnding));
  AdicionarHash(aAccountId);
  Enviar(kGet, "/v1/accounts" + Segmento(aAccountId) + "/statement", {200},
         [this](const std::string& r) { fExtratoECResposta.SetAsJSON(r); });
}

void TZOZuPSPMatera::ConsultarSaldoEC(std::string aAccountId) {
  if (Vazio(aAccountId)) aAccountId = fAccountId;
  if (Vazio(aAccountId)) ParametroInvalido("aAccountId");
  fSaldoECResposta.Clear();
  PrepararHTTP();
  AdicionarHash(aAccountId);
  // The balance lives under /v2, unlike the statement under /v1.
  Enviar(kGet, "/v2/accounts" + Segmento(aAccountId) + "/balance", {200},
         [this](const std::string& r) { fSaldoECResposta.SetAsJSON(r); });
}

void TZOZuPSPMatera::ConsultarAliasRetirada(const std::string& aAccountId, const std::string& aAlias) {
  if (Vazio(aAccountId) || Vazio(aAlias)) ParametroInvalido("aAccountId/aAlias");
  fAliasRetiradaResposta.Clear();
  PrepararHTTP();
  // No signature is added for alias lookups.
  Enviar(kGet, "/v2/accounts" + Segmento(aAccountId) + "/aliases/BRA" + Segmento(aAlias), {200},
         [this](const std::string& r) { fAliasRetiradaResposta.SetAsJSON(r); });
}

bool TZOZuPSPMatera::DevolucaoSolicitar(const std::string& aAccountId, const std::string& aTransactionID) {
  if (Vazio(aAccountId) || Vazio(aTransactionID)) ParametroInvalido("aAccountId/aTransactionID");
  fDevolucaoResposta.Clear();
  PrepararCorpo(fDevolucaoSolicitacao);
  // Same signature order as the refund path in ObterCaminhoEndPoint: amount, account, transaction,
  // reason code. The caller fills fDevolucaoSolicitacao first.
  AdicionarHash(matera::ParteInteira(fDevolucaoSolicitacao.amount) + aAccountId + aTransactionID +
                fDevolucaoSolicitacao.returnReasonCode);
  Enviar(kPost, "/v1/accounts" + Segmento(aAccountId) + "/instant-payments" + Segmento(aTransactionID) + "/returns",
         {200, 202}, [this](const std::string& r) { fDevolucaoResposta.SetAsJSON(r); });
  return true;
}

void TZOZuPSPMatera::DevolucaoConsultarMotivos() {
  fDevolucaoMotivos.Clear();
  PrepararHTTP();
  // Needs neither an account nor a signature.
  Enviar(kGet, "/v1/instant-payments/BRA/return-codes", {200},
         [this](const std::string& r) { fDevolucaoMotivos.SetAsJSON(r); });
}

bool TZOZuPSPMatera::RetiradaSolicitar(const std::string& aAccountId) {
  if (Vazio(aAccountId)) ParametroInvalido("accountId");
  fRetiradaResposta.Clear();
  PrepararCorpo(fRetiradaSolicitacao);
  const TMateraInstantPaymentRecipient& destino = fRetiradaSolicitacao.withdrawInfo.instantPayment.recipient;
  // Signed over the total, the account, the recipient's PSP id and tax id, in that order.
  AdicionarHash(matera::ParteInteira(fRetiradaSolicitacao.totalAmount) + aAccountId + destino.pspId +
                destino.taxIdentifier.taxId);
  Enviar(kPost, "/v1/accounts" + Segmento(aAccountId) + "/withdraw", {200},
         [this](const std::string& r) { fRetiradaResposta.SetAsJSON(r); });
  return true;
}

}  // namespace norvex
