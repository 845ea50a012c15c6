// Reading the CEP service's answers and the CEP typed by the operator.
#include <gtest/gtest.h>

#include "platform/cep/cep_client.h"

namespace norvex::cep {
namespace {

// DigitosCEP trims spaces and drops dots and hyphens, then needs exactly eight digits. Any other
// separator, such as a slash, or a wrong count gives no value, and so does a path-like string.
TEST(CepClient, EightDigitsWithOrWithoutPunctuation) {
  struct Caso {
    const char* cep;
    const char* digitos;  // nullptr: refused
  };
  const Caso casos[] = {{"01310100", "01310100"}, {"01310-100", "01310100"}, {" 01.310-100 ", "01310100"},
                        {"0131010", nullptr},     {"013101000", nullptr},    {"01310/100", nullptr},
                        {"", nullptr},            {"../../x", nullptr}};
  for (const Caso& caso : casos) {
    const auto digitos = DigitosCEP(caso.cep);
    if (caso.digitos)
      EXPECT_EQ(digitos, caso.digitos) << caso.cep;
    else
      EXPECT_FALSE(digitos.has_value()) << caso.cep;
  }
}

TEST(CepClient, AddressUnknownCepAndOtherAnswers) {
  // A full answer maps onto its fields. An erro flag, as a boolean or as the string "true", means
  // an unknown CEP and gives no value. Text that is not a JSON object, or an object without a
  // city, raises ErroConsultaCep.
  const auto e = LerRespostaCEP(
      R"({"cep":"01001-000","logradouro":"Praça da Sé","complemento":"lado ímpar","unidade":"","bairro":"Sé",)"
      R"("localidade":"São Paulo","uf":"SP","estado":"São Paulo","regiao":"Sudeste","ibge":"3550308","gia":"1004",)"
      R"("ddd":"11","siafi":"7107"})");
  ASSERT_TRUE(e.has_value());
  EXPECT_EQ(e->logradouro, "Praça da Sé");
  EXPECT_EQ(e->localidade, "São Paulo");
  EXPECT_EQ(e->uf, "SP");
  EXPECT_EQ(e->siafi, "7107");

  EXPECT_FALSE(LerRespostaCEP(R"({"erro": true})").has_value());
  EXPECT_FALSE(LerRespostaCEP(R"({"erro": "true"})").has_value());
  EXPECT_THROW(LerRespostaCEP("<html>Http 400</html>"), ErroConsultaCep);
  EXPECT_THROW(LerRespostaCEP(R"({"cep":"01001-000"})"), ErroConsultaCep) << "no city";
  EXPECT_THROW(LerRespostaCEP("[]"), ErroConsultaCep);
}

TEST(CepClient, InvalidCepIsRefusedBeforeAnyRequest) {
  Conexao conexao;
  // Port 1 on the local host would make any real request fail differently, so getting exactly the
  // invalid-CEP message shows the check runs before any request.
  conexao.baseUrl = "https://127.0.0.1:1";
  try {
    ConsultarCEP("123/../../x", conexao);
    FAIL();
  } catch (const ErroConsultaCep& e) {
    EXPECT_STREQ(e.what(), "CEP inválido: 123/../../x");
  }
}

}  // namespace
}  // namespace norvex::cep
