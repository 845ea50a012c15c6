// The full card number the library hands back never reaches the kept
// response file nor the log.
#include <algorithm>
#include <fstream>
#include <iterator>

#include "pgweb_fixture.h"

namespace norvex::tef::testing {
namespace {

constexpr const char* kPAN = "5555666677778884";  // what the stand-in's card read gives

TEST_F(PayGoWebTest, NumeroDoCartaoFicaMascarado) {
  Cenario("debito");
  auto api = NovoComponente();
  api->Inicializar();
  ASSERT_TRUE(Pagar(*api));

  const TZOZuTEFResp& r = api->UltimaRespostaTEF();
  EXPECT_EQ(r.BIN, "555566******8884");
  EXPECT_EQ(r.NFCeSAT().UltimosQuatroDigitos, "8884");
  ASSERT_EQ(api->RespostasTEF().Count(), 1);
  EXPECT_EQ(api->RespostasTEF().Items(0).BIN, "555566******8884");

  std::ifstream arquivo(DirTEF() + "ZOZu_000.tef", std::ios::binary);
  ASSERT_TRUE(arquivo);
  const std::string conteudo{std::istreambuf_iterator<char>(arquivo), {}};
  EXPECT_NE(conteudo.find("555566******8884"), std::string::npos);
  EXPECT_EQ(conteudo.find(kPAN), std::string::npos);
  EXPECT_TRUE(std::none_of(log.begin(), log.end(), [](const std::string& linha) {
    return linha.find(kPAN) != std::string::npos;
  })) << "full card number in the log";
}

}  // namespace
}  // namespace norvex::tef::testing
