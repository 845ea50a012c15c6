// The Banco do Brasil response hook: who paid goes into "infoPagador".
#include <gtest/gtest.h>

#include "pix/checkout/pix_settings_ganchos.h"
#include "platform/json/json.h"

namespace norvex::pix {
namespace {

// RespostaHttpBancoDoBrasil rewrites the body it is given. The by-value copy here is returned, so
// each case sees what the hook left in it.
std::string Aplicar(const std::string& url, const std::string& metodo, int codigo, std::string corpo) {
  RespostaHttpBancoDoBrasil(url, metodo, {}, codigo, corpo);
  return corpo;
}

TEST(GanchoBancoDoBrasil, EveryReceivedPixOfAListGetsItsPayer) {
  // In a list, each element of "pix" gets its payer appended to infoPagador as old text, a blank,
  // the CPF or CNPJ, " - " and the name. With no old text the result starts with a blank, and an
  // element without a pagador keeps its text.
  const std::string corpo = Aplicar(
      "https://api.bb.com.br/pix/v2/pix?inicio=x", "GET", 200,
      R"({"parametros":{},"pix":[)"
      R"({"endToEndId":"E1","infoPagador":"Pedido 7","pagador":{"cpf":"12345678909","nome":"Maria"}},)"
      R"({"endToEndId":"E2","pagador":{"cnpj":"12345678000195","nome":"Loja"}},)"
      R"({"endToEndId":"E3","infoPagador":"sem pagador"}]})");
  const json::Document doc = json::Document::Parse(corpo);
  const json::ArrayView pix = doc.Root().GetArray("pix");
  ASSERT_EQ(pix.Size(), 3u);
  EXPECT_EQ(pix.At(0).GetString("infoPagador"), "Pedido 7 12345678909 - Maria");
  EXPECT_EQ(pix.At(1).GetString("infoPagador"), " 12345678000195 - Loja");
  EXPECT_EQ(pix.At(2).GetString("infoPagador"), "sem pagador");
  EXPECT_EQ(pix.At(0).GetString("endToEndId"), "E1");
}

// On a single-pix URL the body itself is the record, and infoPagador is created when it is absent.
TEST(GanchoBancoDoBrasil, ASingleReceivedPixIsTheBodyItself) {
  const std::string corpo = Aplicar("https://api.bb.com.br/pix/v2/pix/E1", "GET", 200,
                                    R"({"endToEndId":"E1","pagador":{"cpf":"12345678909","nome":"Maria"}})");
  const json::Document doc = json::Document::Parse(corpo);
  EXPECT_EQ(doc.Root().GetString("infoPagador"), " 12345678909 - Maria");
}

TEST(GanchoBancoDoBrasil, OtherAnswersAreLeftAsTheyCame) {
  const std::string original = R"({"pagador":{"cpf":"1","nome":"x"}})";
  struct Caso {
    const char* url;
    const char* metodo;
    int codigo;
    std::string corpo;
  };
  // Each case differs from a handled answer in one respect: a non-pix URL, a PUT, a 404, or a body
  // that is not JSON. All four come back unchanged.
  const Caso casos[] = {{"https://oauth.bb.com.br/oauth/token", "GET", 200, original},
                        {"https://api.bb.com.br/pix/v2/pix/E1", "PUT", 200, original},
                        {"https://api.bb.com.br/pix/v2/pix/E1", "GET", 404, original},
                        {"https://api.bb.com.br/pix/v2/pix/E1", "GET", 200, "<html>erro</html>"}};
  for (const Caso& caso : casos) EXPECT_EQ(Aplicar(caso.url, caso.metodo, caso.codigo, caso.corpo), caso.corpo);
}

}  // namespace
}  // namespace norvex::pix
