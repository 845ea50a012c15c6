/*
 * Adapts the standard PSP client to this bank's Pix API. It picks hosts and the versioned base
 * path per environment, builds the OAuth token request, and installs two hooks in the constructor:
 * one adjusts each call before it is sent, the other each answer after it arrives. Version 1
 * differs most: it sends POST as PUT, adds a trailing slash to the charge path, and in the test
 * environment uses a separate QR charge path. Error bodies in either of two bank formats are read
 * into the problem record, and a separate method asks the test portal to pay a copy-and-paste
 * code.
 */
#include "pix/client/psp/psp_banco_do_brasil.h"

#include "pix/client/schemas/pix_records.h"
#include "pix/client/schemas/pix_text.h"
#include "platform/text/codepage.h"
#include "platform/text/text_ops.h"

namespace norvex {
namespace {

// An integer from a JSON value that may be a number or a text; -1 when it is neither.
int IntegerOrMinusOne(const json::ObjectView& object, std::string_view key) {
  // The text is trimmed and may hold digits with an optional leading '-'. So " 42 " gives 42 and
  // "-7" gives -7, while "4.2" or "abc" give -1.
  const std::string text = pixtext::Trim(object.GetString(key));
  if (text.empty() || !(pixtext::AllAsciiDigits(text) || (text[0] == '-' && pixtext::AllAsciiDigits(text.substr(1)))))
    return -1;
  // std::stoi throws on values beyond int, such as "99999999999"; that case also yields -1.
  try {
    return std::stoi(text);
  } catch (...) {
    return -1;
  }
}

}  // namespace

TZOZuPSPBancoDoBrasil::TZOZuPSPBancoDoBrasil(std::string name)
    : TZOZuPSPPadrao(std::move(name), PixProvider::BancoDoBrasil) {
  // The hooks capture this, so they call back into this object.
  fpQuandoAcessarEndPoint = [this](const std::string& e, std::string& u, std::string& m) {
    QuandoAcessarEndPoint(e, u, m);
  };
  fpQuandoReceberRespostaEndPoint = [this](const std::string& e, const std::string& u, const std::string& m, int& c,
                                           std::string& r) { QuandoReceberRespostaEndPoint(e, u, m, c, r); };
}

std::string TZOZuPSPBancoDoBrasil::ObterURLAmbiente(TZOZuPixCDAmbiente Ambiente) {
  const bool producao = Ambiente == TZOZuPixCDAmbiente::ambProducao;
  // Version 1 uses each environment's API host with /pix/v1. Version 2 uses a separate production
  // host (pix-api-producao) but the same homologation host, with /pix/v2.
  if (BBAPIVersao == TZOZuBBAPIVersao::apiVersao1)
    return Host(producao ? "api-producao" : "api-homologacao") + "/pix/v1";
  return Host(producao ? "pix-api-producao" : "api-homologacao") + "/pix/v2";
}

PedidoDeToken TZOZuPSPBancoDoBrasil::DescreverPedidoDeToken() {
  PedidoDeToken p;
  // Credentials go in a header, not in the form fields; the fields carry only the grant type and
  // the scopes.
  p.url = Host(EmProducao() ? "oauth-producao" : "oauth-homologacao") + "/oauth/token";
  p.campos = {{"grant_type", "client_credentials"}, {"scope", EscoposComoTexto()}};
  p.credenciais = PedidoDeToken::Credenciais::Header;
  return p;
}

std::string TZOZuPSPBancoDoBrasil::ObterCaminhoEndPoint(const std::string& Method, const std::string& EndPoint) {
  std::string path = TZOZuPSPPadrao::ObterCaminhoEndPoint(Method, EndPoint);
  // Only version 1 charge paths are changed; any other path or version is returned as the base
  // built it.
  if (BBAPIVersao != TZOZuBBAPIVersao::apiVersao1 || path != "/cob") return path;
  const std::string m = Upper(Method);
  // In the test environment, creating or replacing a charge goes to /cobqrcode. For example PUT
  // /cob gives "/cobqrcode/", while GET /cob in either environment gives "/cob/".
  if ((m == "POST" || m == "PUT") && AmbienteAtual() == TZOZuPixCDAmbiente::ambTeste) path = "/cobqrcode";
  // The path is never empty here, so back() is defined.
  if (path.back() != '/') path += '/';
  return path;
}

void TZOZuPSPBancoDoBrasil::AjustarParametrosConsulta(const std::string& Method, const std::string& EndPoint) {
  TZOZuPSPPadrao::AjustarParametrosConsulta(Method, EndPoint);
  // Added after the base parameters, and only when a developer key is set.
  if (!DeveloperApplicationKey.empty()) URLQueryParams().SetValues("gw-dev-app-key", DeveloperApplicationKey);
}

void TZOZuPSPBancoDoBrasil::QuandoAcessarEndPoint(const std::string&, std::string&, std::string& Method) {
  // Version 1 creates with PUT, so a POST is rewritten before sending.
  if (BBAPIVersao == TZOZuBBAPIVersao::apiVersao1 && Upper(Method) == "POST") Method = "PUT";
  // Version 2 in production needs either a PFX (inline or as a file) or both a certificate and a
  // private key, each inline or as a file. For example, a certificate with no key and no PFX is
  // reported before any request.
  if (BBAPIVersao == TZOZuBBAPIVersao::apiVersao2 && EmProducao() && PFX().empty() && ArquivoPFX().empty() &&
      ((Certificado().empty() && ArquivoCertificado().empty()) ||
       (ChavePrivada().empty() && ArquivoChavePrivada().empty())))
    RegistrarEDisparar(EZOZuPixHttpException("Certificado e/ou Chave Privada não informados"));
}

void TZOZuPSPBancoDoBrasil::QuandoReceberRespostaEndPoint(const std::string& EndPoint, const std::string& URL,
                                                          const std::string& Method, int& ResultCode,
                                                          std::string& RespostaHttp) {
  const std::string m = Upper(Method);
  // A failed GET of /cob whose URL carries an INICIO query (compared upper-cased) is a listing by
  // period, and it is reported as not implemented. This check runs before the success filter
  // below.
  if (m == "GET" && EndPoint == "/cob" && ResultCode != 200 && pixtext::UpperAscii(URL).find("INICIO") != std::string::npos)
    RegistrarEDisparar(EZOZuPixException("Endpoint não implementado pelo PSP"));
  // The rewrites below apply only to 200 and 201 answers.
  if (ResultCode != 200 && ResultCode != 201) return;
  // Creations answered 200 are reported as 201; for example, PUT /cobv answered 200 becomes 201.
  if (m == "PUT" && (EndPoint == "/cob" || EndPoint == "/pix" || EndPoint == "/cobv")) ResultCode = 201;
  if (AmbienteAtual() == TZOZuPixCDAmbiente::ambTeste && EndPoint == "/cob")
    text::ReplaceAll(RespostaHttp, "textoImagemQRcode", "pixCopiaECola");
  // A charge revision answered 201 is reported as 200.
  if (m == "PATCH" && EndPoint == "/cob") ResultCode = 200;
}

void TZOZuPSPBancoDoBrasil::TratarRetornoComErro(int ResultCode, const std::string& RespostaHttp,
                                                 TZOZuPIXProblema& Problema) {
  // The format is chosen by a plain text search; when both markers appear, ocorrencia wins.
  const bool ocorrencia = RespostaHttp.find("\"ocorrencia\"") != std::string::npos;
  const bool statusCode = !ocorrencia && RespostaHttp.find("\"statusCode\"") != std::string::npos;
  if (!ocorrencia && !statusCode) {
    TZOZuPSPPadrao::TratarRetornoComErro(ResultCode, RespostaHttp, Problema);
    return;
  }
  RegistrarLog("TratarRetornoComErro( " + std::to_string(ResultCode) + " )", 3);
  try {
    const json::Document doc = json::Document::Parse(text::Utf8OrCp1252ToUtf8(RespostaHttp));
    const json::ObjectView root = doc.Root();
    if (ocorrencia) {
      const json::ArrayView erros = root.GetArray("erros");
      // Only the first error is read; an empty erros array leaves the title empty.
      if (erros.Size() > 0) {
        const json::ObjectView first = erros.At(0);
        Problema.title = first.GetString("ocorrencia");
        Problema.status = IntegerOrMinusOne(first, "codigo");
        Problema.detail = first.GetString("mensagem");
      }
    } else {
      // The gateway's {"statusCode", "error", "message"}: "error" names the
      // member, as "statusCode" and "message" do (Mercado Pago reads alike).
      Problema.title = root.GetString("error");
      Problema.status = IntegerOrMinusOne(root, "statusCode");
      Problema.detail = root.GetString("message");
    }
  } catch (const json::JsonError&) {
    // Left to the HTTP result below.
  }
  // Any case that left no title, including a parse failure or an empty erros array, gets the
  // problem from the HTTP result.
  if (Problema.title.empty()) PreencherProblemaHTTP(Problema);
}

std::string TZOZuPSPBancoDoBrasil::URLSimulacao() const {
  // Always uses the homologation API host, whatever environment is in use.
  return Host("api-homologacao") + "/testes-portal-desenvolvedor/v1/boletos-pix/pagar";
}

void TZOZuPSPBancoDoBrasil::SimularPagamentoPIX(const std::string& pixCopiaECola, int& Code, std::string& Texto) {
  // A blank or whitespace-only code is reported before any request is built.
  if (pixtext::TrimView(pixCopiaECola).empty())
    RegistrarEDisparar(EZOZuPixException("Parâmetros pixCopiaECola inválido ou não informado"));
  json::Document body;
  body.Root().AddString("pix", pixCopiaECola);
  // PrepararHTTP runs before the body and MIME type are set. Authentication is configured
  // afterwards, for the portal path.
  PrepararHTTP();
  Http().Document = body.Dump();
  Http().MimeType = "application/json";
  ConfigurarAutenticacao("POST", "/boletos-pix/pagar");
  const std::string url = URLSimulacao();
  int code = 0;
  std::string resposta;
  // The portal key travels as the gw-app-key query. The error message below is built from url
  // alone, without the key.
  TransmitirHttp("POST", url + "?gw-app-key=" + ChaveAplicacaoPortalTestes, code, resposta);
  if (code != 200) RegistrarEDisparar(EZOZuPixHttpException(MensagemErroHttp(code, "POST", url)));
  try {
    const json::Document answer = json::Document::Parse(text::Utf8OrCp1252ToUtf8(resposta));
    // The portal reports its own outcome in code and texto. A parse failure is reported with the
    // parser's message.
    Code = answer.Root().GetInteger("code");
    Texto = answer.Root().GetString("texto");
  } catch (const json::JsonError& e) {
    RegistrarEDisparar(EZOZuPixHttpException(std::string("Resposta inválida da simulação: ") + e.what()));
  }
  // Any non-zero code is reported together with the portal's text.
  if (Code != 0) RegistrarEDisparar(EZOZuPixHttpException("Code: " + std::to_string(Code) + " - " + Texto));
}

}  // namespace norvex
