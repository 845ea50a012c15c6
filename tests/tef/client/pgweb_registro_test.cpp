// The data requests arrive as the vendor's records: menus whose values equal
// their texts, a menu of all 40 entries, a prompt that fills its whole array
// and a typed field with real length and value limits.
#include <algorithm>

#include "pgweb_fixture.h"

namespace norvex::tef::testing {
namespace {

// 84 characters: the whole szPrompt array, no terminator.
constexpr const char* kPromptParcelas =
    "INFORME O NUMERO DE PARCELAS DA VENDA NO CARTAO DE CREDITO (DE 2 A 12) E TECLE ENTRA";

bool Contem(const std::vector<std::string>& linhas, const std::string& texto) {
  return std::find(linhas.begin(), linhas.end(), texto) != linhas.end();
}

TEST_F(PayGoWebTest, MenusECampoDigitadoChegamComoABibliotecaOsEscreve) {
  Cenario("autorizador");
  auto api = NovoComponente();
  api->Inicializar();
  respostasMenu = {1, 39};                 // CIELO, the last product
  respostasCampo = {"13", "1", "3"};       // above 12, below 2, then valid
  ASSERT_TRUE(Pagar(*api));

  ASSERT_EQ(menus.size(), 2u);
  EXPECT_EQ(menus[0],
            (std::vector<std::string>{"1 - REDE", "2 - CIELO", "3 - GETNET", "4 - STONE"}));
  ASSERT_EQ(menus[1].size(), 40u);
  EXPECT_EQ(menus[1].front(), "PRODUTO 01");
  EXPECT_EQ(menus[1].back(), "PRODUTO 40");

  ASSERT_EQ(campos.size(), 3u);
  const TZOZuTEFAPIDefinicaoCampo& parcelas = campos[0];
  ASSERT_EQ(std::string(kPromptParcelas).size(), 84u);
  EXPECT_EQ(parcelas.TituloPergunta, kPromptParcelas);
  EXPECT_EQ(parcelas.TipoDeEntrada, TZOZuTEFAPITiposEntrada::tedNumerico);
  EXPECT_EQ(parcelas.TamanhoMinimo, 1);
  EXPECT_EQ(parcelas.TamanhoMaximo, 2);
  EXPECT_EQ(parcelas.ValorMinimo, 2u);
  EXPECT_EQ(parcelas.ValorMaximo, 12u);
  EXPECT_EQ(parcelas.ValorInicial, "2");
  EXPECT_EQ(parcelas.MsgErroDadoMaior, "NUMERO DE PARCELAS ACIMA DO PERMITIDO");
  EXPECT_EQ(parcelas.MsgErroDadoMenor, "NUMERO DE PARCELAS ABAIXO DO PERMITIDO");
  EXPECT_EQ(parcelas.TipoCampo, pgweb::PWINFO_INSTALLMENTS);
  EXPECT_TRUE(Contem(mensagens, "NUMERO DE PARCELAS ACIMA DO PERMITIDO"));
  EXPECT_TRUE(Contem(mensagens, "NUMERO DE PARCELAS ABAIXO DO PERMITIDO"));

  const auto parametros = Linhas("parametros.txt");
  EXPECT_TRUE(Contem(parametros, "53=CIELO"));
  EXPECT_TRUE(Contem(parametros, "42=PRODUTO 40"));
  EXPECT_TRUE(Contem(parametros, "60=3"));
  const TZOZuTEFResp& r = api->UltimaRespostaTEF();
  EXPECT_TRUE(r.Sucesso);
  EXPECT_EQ(r.Rede, "CIELO");
  EXPECT_EQ(r.QtdParcelas, 3);
  EXPECT_EQ(TerceirasPernas(), std::vector<std::string>{"289;000123;LOC123;654321;VM01;CIELO"});
}

// With the network chosen by the owner, the library does not ask for it.
TEST_F(PayGoWebTest, AutorizadorDoBackendDispensaOMenuDeRedes) {
  Cenario("autorizador");
  auto api = NovoComponente();
  static_cast<TZOZuTEFAPIClassPayGoWeb&>(api->TEF()).Autorizador = "GETNET";
  api->Inicializar();
  respostasMenu = {0};
  respostasCampo = {"2"};
  ASSERT_TRUE(Pagar(*api));
  ASSERT_EQ(menus.size(), 1u);  // only the products
  EXPECT_EQ(menus[0].size(), 40u);
  EXPECT_TRUE(Contem(Linhas("parametros.txt"), "53=GETNET"));
  EXPECT_EQ(api->UltimaRespostaTEF().Rede, "GETNET");
}

// Payments of one sale each get their own NSU, so each is kept and confirmed
// on its own.
TEST_F(PayGoWebTest, CadaPagamentoDaVendaTemSeuNSU) {
  Cenario("confirmacao");
  auto api = NovoComponente();
  api->Inicializar();
  ASSERT_TRUE(Pagar(*api, "VENDA1", 10));
  ASSERT_TRUE(Pagar(*api, "VENDA1", 2.34));

  ASSERT_EQ(api->RespostasTEF().Count(), 2);
  EXPECT_EQ(api->RespostasTEF().Items(0).NSU, "654321");
  EXPECT_EQ(api->RespostasTEF().Items(1).NSU, "654322");
  EXPECT_DOUBLE_EQ(api->RespostasTEF().Items(1).ValorTotal, 2.34);
  EXPECT_TRUE(api->RespostasTEF().Items(0).CNFEnviado());
  EXPECT_TRUE(api->RespostasTEF().Items(1).CNFEnviado());
  EXPECT_EQ(TerceirasPernas(), (std::vector<std::string>{"289;000123;LOC123;654321;VM01;REDE",
                                                         "289;000124;LOC124;654322;VM01;REDE"}));
  EXPECT_TRUE(std::filesystem::exists(DirTEF() + "ZOZu_001.tef"));
}

}  // namespace
}  // namespace norvex::tef::testing
