// The sandbox's schema checks, loaded from the official description: good
// bodies pass, and every mended slip still fails the bodies it should.
#include "sim/psp/api_schemas.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sim/psp/api_description.h"

namespace norvex::sim {
namespace {

using Json = nlohmann::json;

// Unlike the full body in api_client.h, these are object members without braces, so helpers can
// join them and append more members.
const std::string kCob =
    R"("calendario":{"expiracao":3600},"valor":{"original":"37.00"},"chave":"loja@exemplo.com.br")";
// Members of a due-date charge; the debtor is included because the due-date request schema
// requires it, as a later case shows.
const std::string kCobv =
    R"("calendario":{"dataDeVencimento":"2030-01-10"},"valor":{"original":"37.00"},"chave":"loja@exemplo.com.br",)"
    R"("devedor":{"cpf":"12345678909","nome":"Ana"})";
// Ends with a comma so kLoc or another member can follow directly; kLoc has no trailing comma, so
// whatever follows it begins with one.
const std::string kCharge = R"("txid":"ABCDEFGHIJKLMNOPQRSTUVWXYZ","revisao":0,"status":"ATIVA","chave":"k",)"
                            R"("location":"pix.exemplo.com/qr/v2/1",)";
const std::string kLoc =
    R"("loc":{"id":1,"location":"pix.exemplo.com/qr/v2/1","tipoCob":"cob","criacao":"2030-01-01T00:00:00Z"})";
// A created due-date charge answer with its receiver. A later case cuts it at ",\"recebedor\"" and
// closes the brace again to obtain the same answer without a receiver.
const std::string kGeradaV =
    "{" + kCharge + kLoc +
    R"(,"calendario":{"criacao":"2030-01-01T00:00:00Z","dataDeVencimento":"2030-01-10",)"
    R"("validadeAposVencimento":30},"valor":{"original":"1.00"},"devedor":{"cpf":"12345678909","nome":"Ana"},)"
    R"("recebedor":{"cnpj":"11222333000181","nome":"Loja","logradouro":"Rua A","cidade":"Sao Paulo","uf":"SP","cep":"01000000"}})";

// extra is appended before the closing brace, so a non-empty extra must start with a comma.
std::string Cob(const std::string& extra) { return "{" + kCob + extra + "}"; }
// inner becomes the value of valor.retirada; the two closing braces end valor and the outer
// object.
std::string Retirada(const std::string& inner) {
  return R"({"calendario":{"expiracao":60},"chave":"k","valor":{"original":"0.00","retirada":)" + inner + "}}";
}
// One withdrawal detail, reused as both saque and troco in the case that sends both.
const std::string kSaque = R"({"valor":"10.00","modalidadeAgente":"AGTEC","prestadorDoServicoDeSaque":"12345678"})";

// A single schema check: body is validated against schema, and faultAt names a property that must
// appear among the reported violations.
struct Case {
  const char* what;
  // A pointer such as /components/schemas/CobSolicitada, obtained from Req or Res.
  std::string schema;  // JSON pointer
  std::string body;
  const char* faultAt;  // nullptr: conforms
};

// gtest prints parameters with this, so a failure report shows the case's description instead of
// the raw struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

std::string Req(const char* path, const char* method) { return ApiSchemas::RequestSchema(path, method); }
std::string Res(const char* path, const char* method, int status) {
  return ApiSchemas::ResponseSchema(path, method, status);
}

class SchemaCase : public ::testing::TestWithParam<Case> {};

TEST_P(SchemaCase, ChecksAsTheApiSays) {
  const Case& c = GetParam();
  ASSERT_FALSE(c.schema.empty()) << c.what;
  // The root name "cob" prefixes every property path, so faultAt values are written as
  // "cob.valor.original" and the like.
  const auto violations = ApiSchemas::Official().Check(c.schema, Json::parse(c.body), "cob");
  if (!c.faultAt) {
    // gtest evaluates the streamed message only when the expectation fails, that is when
    // violations is non-empty, so front() has an element.
    EXPECT_TRUE(violations.empty()) << c.what << ": " << violations.front().propriedade << " "
                                    << violations.front().razao;
    return;
  }
  // Other violations may be reported as well; the case only requires that faultAt be among them.
  ASSERT_FALSE(violations.empty()) << c.what;
  std::vector<std::string> where;
  for (const auto& v : violations) where.push_back(v.propriedade);
  EXPECT_THAT(where, ::testing::Contains(c.faultAt)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Mends, SchemaCase,
    ::testing::Values(
        Case{"a good immediate charge", Req("/cob/{txid}", "put"), Cob(""), nullptr},
        Case{"an amount with a comma", Req("/cob/{txid}", "put"),
             R"({"calendario":{"expiracao":60},"valor":{"original":"37,00"},"chave":"k"})", "cob.valor.original"},
        Case{"an amount with text around it (unanchored pattern)", Req("/cob/{txid}", "put"),
             R"({"calendario":{"expiracao":60},"valor":{"original":"x1.000"},"chave":"k"})", "cob.valor.original"},
        Case{"an amount as a number", Req("/cob", "post"),
             R"({"calendario":{"expiracao":60},"valor":{"original":37.0},"chave":"k"})", "cob.valor.original"},
        Case{"a charge without chave", Req("/cob/{txid}", "put"),
             R"({"calendario":{"expiracao":60},"valor":{"original":"1.00"}})", "cob.chave"},
        Case{"a good CPF (JavaScript-literal pattern)", Req("/cob/{txid}", "put"),
             Cob(R"(,"devedor":{"cpf":"12345678909","nome":"Ana"})"), nullptr},
        Case{"a CPF with a letter", Req("/cob/{txid}", "put"), Cob(R"(,"devedor":{"cpf":"1234567890a","nome":"Ana"})"),
             "cob.devedor.cpf"},
        Case{"a CPF of 12 digits", Req("/cob/{txid}", "put"), Cob(R"(,"devedor":{"cpf":"123456789012","nome":"Ana"})"),
             "cob.devedor.cpf"},
        Case{"a request loc with only its id", Req("/cob/{txid}", "put"), Cob(R"(,"loc":{"id":7})"), nullptr},
        Case{"a withdrawal (oneOf branch that did not require saque)", Req("/cob/{txid}", "put"),
             Retirada(R"({"saque":)" + kSaque + "}"), nullptr},
        Case{"a withdrawal with saque and troco", Req("/cob/{txid}", "put"),
             Retirada(R"({"saque":)" + kSaque + R"(,"troco":)" + kSaque + "}"), "cob.valor.retirada"},
        Case{"a withdrawal with neither", Req("/cob/{txid}", "put"), Retirada("{}"), "cob.valor.retirada"},
        Case{"51 additional infos (array limited by maximum)", Req("/cob/{txid}", "put"),
             [] {
               // The lambda is invoked at once, so the 51-item body can be built in a loop and
               // still be a value inside the braced Case.
               Json items = Json::array();
               for (int i = 0; i < 51; ++i) items.push_back({{"nome", "n"}, {"valor", "v"}});
               return Cob(",\"infoAdicionais\":" + items.dump());
             }(),
             "cob.infoAdicionais"},
        Case{"a good due-date charge", Req("/cobv/{txid}", "put"), "{" + kCobv + "}", nullptr},
        Case{"a due-date charge without debtor", Req("/cobv/{txid}", "put"),
             R"({"calendario":{"dataDeVencimento":"2030-01-10"},"valor":{"original":"1.00"},"chave":"k"})",
             "cob.devedor"},
        Case{"a due date that is no date", Req("/cobv/{txid}", "put"),
             "{" + kCobv + R"(,"calendario":{"dataDeVencimento":"10/01/2030"}})", "cob.calendario.dataDeVencimento"},
        Case{
            "a percentage discount (oneOf branch that did not require descontoDataFixa)", Req("/cobv/{txid}", "put"),
            R"({"calendario":{"dataDeVencimento":"2030-01-10"},"chave":"k","devedor":{"cpf":"12345678909","nome":"A"},)"
            R"("valor":{"original":"37.00","desconto":{"modalidade":3,"valorPerc":"1.00"}}})",
            nullptr},
        Case{"a revision that removes", Req("/cob/{txid}", "patch"), R"({"status":"REMOVIDA_PELO_USUARIO_RECEBEDOR"})",
             nullptr},
        Case{"a revision to another status", Req("/cob/{txid}", "patch"), R"({"status":"CONCLUIDA"})", "cob.status"},
        Case{"a refund", Req("/pix/{e2eid}/devolucao/{id}", "put"), R"({"valor":"1.00"})", nullptr},
        Case{"a refund of \"1,00\"", Req("/pix/{e2eid}/devolucao/{id}", "put"), R"({"valor":"1,00"})", "cob.valor"},
        Case{"a refund with an unknown nature", Req("/pix/{e2eid}/devolucao/{id}", "put"),
             R"({"valor":"1.00","natureza":"TROCO"})", "cob.natureza"},
        Case{"a location of an unknown kind", Req("/loc", "post"), R"({"tipoCob":"cobr"})", "cob.tipoCob"},
        Case{"a webhook without URL", Req("/webhook/{chave}", "put"), R"({})", "cob.webhookUrl"},
        Case{"a created charge", Res("/cob/{txid}", "put", 201),
             "{" + kCharge + kLoc +
                 R"(,"calendario":{"criacao":"2030-01-01T00:00:00Z","expiracao":60},)"
                 R"("valor":{"original":"1.00"}})",
             nullptr},
        Case{"a created charge without expiracao", Res("/cob/{txid}", "put", 201),
             "{" + kCharge + R"("calendario":{"criacao":"2030-01-01T00:00:00Z"},"valor":{"original":"1.00"}})",
             "cob.calendario.expiracao"},
        Case{"a txid of 36 characters in an answer", Res("/cob/{txid}", "get", 200),
             R"({"txid":"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789","revisao":0,"status":"ATIVA","chave":"k",)"
             R"("calendario":{"criacao":"2030-01-01T00:00:00Z","expiracao":60},"valor":{"original":"1.00"}})",
             "cob.txid"},
        Case{"a due-date charge with its receiver (address required at the wrong level)",
             Res("/cobv/{txid}", "put", 201), kGeradaV, nullptr},
        Case{"a due-date charge without receiver", Res("/cobv/{txid}", "put", 201),
             kGeradaV.substr(0, kGeradaV.find(",\"recebedor\"")) + "}", "cob.recebedor"},
        Case{
            "a list of charges (items required an undefined idCob)", Res("/cob", "get", 200),
            R"({"parametros":{"inicio":"2030-01-01T00:00:00Z","fim":"2030-01-02T00:00:00Z",)"
            R"("paginacao":{"paginaAtual":0,"itensPorPagina":100,"quantidadeDePaginas":1,"quantidadeTotalDeItens":0}},)"
            R"("cobs":[]})",
            nullptr},
        Case{
            "a list of Pix (required \"cobs\" instead of \"pix\")", Res("/pix", "get", 200),
            R"({"parametros":{"inicio":"2030-01-01T00:00:00Z","fim":"2030-01-02T00:00:00Z",)"
            R"("paginacao":{"paginaAtual":0,"itensPorPagina":100,"quantidadeDePaginas":1,"quantidadeTotalDeItens":0}},)"
            R"("pix":[]})",
            nullptr},
        Case{
            "a list of Pix without its list", Res("/pix", "get", 200),
            R"({"parametros":{"inicio":"2030-01-01T00:00:00Z","fim":"2030-01-02T00:00:00Z",)"
            R"("paginacao":{"paginaAtual":0,"itensPorPagina":100,"quantidadeDePaginas":1,"quantidadeTotalDeItens":0}}})",
            "cob.pix"}));

// Each mend answers a slip of the published description: as published, each
// of these bodies is judged wrongly; mended, rightly.
TEST(ApiDescriptionSlips, ThePublishedSchemasJudgeTheseBodiesWrongly) {
  // Built straight from the published description text, while Official() holds the mended schemas;
  // both are checked against the same bodies.
  const ApiSchemas published(nlohmann::json::parse(PixApiDescriptionText()));
  const ApiSchemas& mended = ApiSchemas::Official();
  const std::string cob = Req("/cob/{txid}", "put");
  const std::string paging =
      R"("paginacao":{"paginaAtual":0,"itensPorPagina":100,"quantidadeDePaginas":1,"quantidadeTotalDeItens":0})";
  // conforms is the verdict the API's text intends; the published schemas must give the opposite
  // verdict and the mended ones the same.
  const struct {
    const char* slip;
    std::string schema, body;
    bool conforms;  // as the API's text means it
  } cases[] = {
      {"JavaScript-literal CPF pattern", cob, Cob(R"(,"devedor":{"cpf":"12345678909","nome":"Ana"})"), true},
      {"unanchored amount pattern", cob, R"({"calendario":{"expiracao":60},"valor":{"original":"x1.000"},"chave":"k"})",
       false},
      {"unanchored txid pattern", "/components/schemas/TxId", "\"" + std::string(26, 'a') + "-_.~\"", false},
      {"oneOf branch without required", cob, Retirada(R"({"saque":)" + kSaque + "}"), true},
      {"array limited by maximum", cob,
       [] {
         Json items = Json::array();
         for (int i = 0; i < 51; ++i) items.push_back({{"nome", "n"}, {"valor", "v"}});
         return Cob(",\"infoAdicionais\":" + items.dump());
       }(),
       false},
      {"receiver address required on the charge", Res("/cobv/{txid}", "put", 201), kGeradaV, true},
      {"Pix list requires \"cobs\"", Res("/pix", "get", 200),
       R"({"parametros":{"inicio":"2030-01-01T00:00:00Z","fim":"2030-01-02T00:00:00Z",)" + paging + R"(},"pix":[]})",
       true},
      {"request loc requires tipoCob", cob, Cob(R"(,"loc":{"id":7})"), true},
  };
  // Each body is parsed once and checked against both schema sets.
  for (const auto& c : cases) {
    const Json body = Json::parse(c.body);
    // EXPECT_NE states that each published schema misjudges its body, so a mend that became
    // unnecessary would make this expectation fail.
    EXPECT_NE(published.Check(c.schema, body, "x").empty(), c.conforms) << c.slip << ": published";
    EXPECT_EQ(mended.Check(c.schema, body, "x").empty(), c.conforms) << c.slip << ": mended";
  }
}

// The cases probe both length edges (26 and 35 pass, 25 and 36 fail) and show that hyphen,
// underscore, dot and tilde are refused anywhere in the txid.
TEST(ApiSchemaTxid, AcceptsOnlyTheApisTxids) {
  const std::string txid = "/components/schemas/TxId";
  const struct {
    std::string value;
    bool ok;
  } cases[] = {{std::string(26, 'a'), true},
               {std::string(35, 'Z'), true},
               {std::string(25, 'a'), false},
               {std::string(36, 'a'), false},
               {std::string(26, 'a') + "-_.~", false},
               {"-" + std::string(26, 'a'), false},
               {std::string(13, 'a') + "." + std::string(13, 'a'), false}};
  // Each string is checked as a bare JSON string value, not as a member of an object.
  for (const auto& c : cases) EXPECT_EQ(ApiSchemas::Official().Check(txid, c.value, "txid").empty(), c.ok) << c.value;
}

// Lookups follow the operation and the status code; an empty pointer means there is no body to
// check.
TEST(ApiSchemaLookup, FindsTheSchemasOfEachOperation) {
  EXPECT_EQ(ApiSchemas::RequestSchema("/cob/{txid}", "put"), "/components/schemas/CobSolicitada");
  EXPECT_EQ(ApiSchemas::RequestSchema("/cob/{txid}", "get"), "");
  EXPECT_EQ(ApiSchemas::ResponseSchema("/cob/{txid}", "put", 400), "/components/schemas/Problema");
  EXPECT_EQ(ApiSchemas::ResponseSchema("/webhook/{chave}", "put", 200), "") << "answered without a body";
  EXPECT_EQ(ApiSchemas::ResponseSchema("/cobv", "get", 200), "/components/schemas/CobsVConsultadas");
}

}  // namespace
}  // namespace norvex::sim
