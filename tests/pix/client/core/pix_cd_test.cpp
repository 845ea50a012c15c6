#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

#include "pix/client/core/psp.h"
#include "platform/time/datetime.h"

namespace norvex {
namespace {

using ::testing::HasSubstr;

// Collects the client's log lines.
struct LogCapture {
  std::vector<std::string> lines;
  explicit LogCapture(TZOZuPixCD& cd, bool handled = true) {
    cd.QuandoGravarLog = [this, handled](const std::string& line, bool& tratado) {
      lines.push_back(line);
      tratado = handled;
    };
  }
  std::string All() const {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
  }
};

// Counts the authentications the base asks for.
class CountingPSP : public TZOZuPSP {
 public:
  using TZOZuPSP::TZOZuPSP;
  int autenticacoes = 0;
  TDateTime validadeAoAutenticar = 0;
  void Autenticar() override {
    ++autenticacoes;
    fpToken = "token-" + std::to_string(autenticacoes);
    fpValidadeToken = validadeAoAutenticar;
    TZOZuPSP::Autenticar();
  }
  const std::string& Token() const { return fpToken; }
  std::string ClassName() const override { return "CountingPSP"; }
  void SetValidade(TDateTime v) { fpValidadeToken = v; }
};

TEST(Recebedor, SettersApplyTheirRules) {
  TZOZuPixRecebedor r;
  r.SetNome("  Ação Çedilha Ótima Loja de Conveniência  ");
  EXPECT_EQ(r.Nome(), "Acao Cedilha Otima Loja d");
  r.SetCidade(" São José dos Campos ");
  EXPECT_EQ(r.Cidade(), "Sao Jose dos Ca");
  r.SetCEP("12.345-678");
  EXPECT_EQ(r.CEP(), "12345678");
  r.SetUF(" SP ");
  EXPECT_EQ(r.UF(), "SP");
  EXPECT_THROW(r.SetUF("XX"), EZOZuPixException);
  EXPECT_EQ(r.UF(), "SP");
  for (int ok : {0, 100, 9999}) EXPECT_NO_THROW(r.SetCodCategoriaComerciante(ok));
  for (int bad : {1, 99, 10000}) {
    try {
      r.SetCodCategoriaComerciante(bad);
      ADD_FAILURE() << bad;
    } catch (const EZOZuPixException& e) {
      EXPECT_STREQ(e.what(), "MCC fora da Faixa, 0100-9999");
    }
  }
  r.Clear();
  EXPECT_TRUE(r.Nome().empty() && r.UF().empty() && r.CodCategoriaComerciante() == 0);
}

TEST(BRCode, StaticWithoutKeyAndNameRaisesOneExceptionWithThreeLines) {
  TZOZuPixCD cd;
  LogCapture log(cd);
  cd.Recebedor().SetCidade("Curitiba");
  try {
    cd.GerarQRCodeEstatico("", Currency::FromDouble(1.5), "", "");
    FAIL();
  } catch (const EZOZuPixException& e) {
    EXPECT_EQ(std::string(e.what()),
              "Nome do Recebedor não informado\r\nChave Pix não informada\r\nChave Pix inválida\r\n");
  }
  ASSERT_EQ(log.lines.size(), 2u);
  EXPECT_EQ(log.lines[0], "GerarQRCodeEstatico( 1.5, , ,  )");
  EXPECT_THAT(log.lines[1], HasSubstr("EZOZuPixException: Nome do Recebedor"));
}

TEST(BRCode, StaticAndDynamicLogTwoLinesEvenAtLevelOne) {
  TZOZuPixCD cd;
  LogCapture log(cd);
  cd.NivelLog = 1;
  cd.Recebedor().SetNome("Loja Teste");
  cd.Recebedor().SetCidade("Curitiba");
  const std::string code = cd.GerarQRCodeEstatico("loja@exemplo.com.br", Currency::FromDouble(10), "pedido 1", "TX1");
  EXPECT_THAT(code, ::testing::StartsWith("000201"));
  EXPECT_THAT(code, HasSubstr("loja@exemplo.com.br"));
  const std::string dyn = cd.GerarQRCodeDinamico("pix.exemplo.com/qr/v2/abc", "", Currency());
  EXPECT_THAT(dyn, HasSubstr("pix.exemplo.com/qr/v2/abc"));
  ASSERT_EQ(log.lines.size(), 4u);
  EXPECT_EQ(log.lines[2], "GerarQRCodeDinamico( pix.exemplo.com/qr/v2/abc )");
  EXPECT_EQ(log.lines[3], "   " + dyn);
}

TEST(BRCode, StaticFromPSPNeedsALinkedPSP) {
  TZOZuPixCD cd;
  LogCapture log(cd);
  try {
    cd.GerarQRCodeEstatico(Currency::FromDouble(1));
    FAIL();
  } catch (const EZOZuPixException& e) {
    EXPECT_STREQ(e.what(), "Componente ZOZuPSP não atribuido");
  }
  EXPECT_EQ(log.lines.back(), "EZOZuPixException: Componente ZOZuPSP não atribuido");
}

TEST(Linking, BothSidesFollowAssignmentAndDestruction) {
  TZOZuPixCD cd;
  LogCapture log(cd);
  auto a = std::make_unique<TZOZuPSP>("pspA");
  TZOZuPSP b("pspB");
  cd.SetPSP(a.get());
  EXPECT_EQ(a->ZOZuPixCD(), &cd);
  b.SetZOZuPixCD(&cd);
  EXPECT_EQ(cd.PSP(), &b);
  EXPECT_EQ(a->ZOZuPixCD(), nullptr);
  cd.SetPSP(a.get());
  a.reset();
  EXPECT_EQ(cd.PSP(), nullptr);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"Atribuindo PSP: TZOZuPSP, Nome: pspA",
                                                 "Atribuindo PSP: TZOZuPSP, Nome: pspB",
                                                 "Atribuindo PSP: TZOZuPSP, Nome: pspA",
                                                 "Removendo PSP: TZOZuPSP, Nome: pspA"}));
  {
    TZOZuPixCD other;
    b.SetZOZuPixCD(&other);
  }
  EXPECT_EQ(b.ZOZuPixCD(), nullptr);
}

TEST(Linking, RemovalNamesTheClassOfTheDestroyedPSP) {
  TZOZuPixCD cd;
  LogCapture log(cd);
  {
    CountingPSP psp("pspC");
    cd.SetPSP(&psp);
  }
  EXPECT_EQ(log.lines.back(), "Removendo PSP: CountingPSP, Nome: pspC");
}

TEST(LogFile, LinesAreStampedAndHandledLinesStayOut) {
  const auto path = std::filesystem::temp_directory_path() / ("norvex-pixcd-log-" + std::to_string(::getpid()) + ".txt");
  std::filesystem::remove(path);
  TZOZuPixCD cd;
  cd.SetArqLOG(path.string());
  cd.RegistrarLog("primeira");
  cd.QuandoGravarLog = [](const std::string& line, bool& tratado) { tratado = line == "oculta"; };
  cd.RegistrarLog("oculta");
  cd.RegistrarLog("Ação");
  std::ifstream in(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  in.close();  // Windows does not remove an open file
  std::filesystem::remove(path);
  // std::regex: GoogleTest's own regular expressions on Windows know no [0-9]{2}.
  EXPECT_TRUE(std::regex_match(text, std::regex("[0-9]{2}/[0-9]{2}/[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}:[0-9]{3} - primeira\r\n"
                                                ".* - A\xE7\xE3o\r\n")))
      << text;
  EXPECT_EQ(text.find("oculta"), std::string::npos);
}

TEST(PSP, ChavePIXSetter) {
  TZOZuPSP psp;
  psp.SetChavePIX(" loja@exemplo.com.br ");
  EXPECT_EQ(psp.ChavePIX(), "loja@exemplo.com.br");
  EXPECT_EQ(psp.TipoChave(), TZOZuPIXTipoChave::tchEmail);
  try {
    psp.SetChavePIX("");
    FAIL();
  } catch (const EZOZuPixException& e) {
    EXPECT_STREQ(e.what(), "Chave Inválida: ");
  }
  EXPECT_EQ(psp.ChavePIX(), "loja@exemplo.com.br");
}

TEST(PSP, BaseHasNoEnvironmentAddress) {
  TZOZuPixCD cd;
  LogCapture log(cd);
  TZOZuPSP psp;
  psp.SetZOZuPixCD(&cd);
  try {
    psp.ObterURLAmbiente(TZOZuPixCDAmbiente::ambTeste);
    FAIL();
  } catch (const EZOZuPixHttpException& e) {
    EXPECT_STREQ(e.what(), "Método ObterURLAmbiente não implementado na Classe TZOZuPSP");
  }
  EXPECT_THAT(log.All(), HasSubstr("EZOZuPixHttpException: Método ObterURLAmbiente"));
}

TEST(PSP, PreparingWithoutClientRaises) {
  TZOZuPSP psp;
  try {
    psp.PrepararHTTP();
    FAIL();
  } catch (const EZOZuPixException& e) {
    EXPECT_STREQ(e.what(), "Componente ZOZuPSP não atribuido");
  }
}

TEST(TokenLifeCycle, NewCredentialsAskForANewToken) {
  TZOZuPixCD cd;
  CountingPSP psp;
  psp.SetZOZuPixCD(&cd);
  psp.SetClientID("id");
  psp.VerificarAutenticacao();
  EXPECT_TRUE(psp.Autenticado());
  psp.SetClientID("id");
  EXPECT_TRUE(psp.Autenticado());
  psp.SetClientSecret("outro");
  EXPECT_FALSE(psp.Autenticado());
  psp.VerificarAutenticacao();
  EXPECT_EQ(psp.autenticacoes, 2);
}

TEST(TokenLifeCycle, ZeroValidityNeverRenewsAndExpiryRenewsOnce) {
  TZOZuPixCD cd;
  CountingPSP psp;
  psp.SetZOZuPixCD(&cd);
  int depois = 0;
  psp.OnDepoisAutenticar = [&](const std::string&, TDateTime) { ++depois; };
  for (int i = 0; i < 3; ++i) psp.VerificarAutenticacao();
  EXPECT_EQ(psp.autenticacoes, 1);
  psp.validadeAoAutenticar = IncSecond(Now(), 3600);
  psp.SetValidade(IncSecond(Now(), -1));
  psp.VerificarAutenticacao();
  EXPECT_EQ(psp.autenticacoes, 2);
  psp.VerificarAutenticacao();
  EXPECT_EQ(psp.autenticacoes, 2);
  EXPECT_EQ(depois, 2);
}

struct ManualCase {
  const char* token;
  bool withValidity;
  bool manual;
};

TEST(TokenLifeCycle, ManualAuthenticationNeedsTokenAndValidity) {
  const ManualCase cases[] = {{"manual-token-0123456789", true, true},
                              {"manual-token-0123456789", false, false},
                              {"", true, false}};
  for (const auto& c : cases) {
    TZOZuPixCD cd;
    cd.NivelLog = 2;
    LogCapture log(cd);
    CountingPSP psp;
    psp.SetZOZuPixCD(&cd);
    psp.OnAntesAutenticar = [&](std::string& token, TDateTime& validade) {
      EXPECT_TRUE(token.empty());
      EXPECT_EQ(validade, 0);
      token = c.token;
      validade = c.withValidity ? IncSecond(Now(), 60) : 0;
    };
    psp.VerificarAutenticacao();
    EXPECT_EQ(psp.autenticacoes, c.manual ? 0 : 1) << c.token;
    EXPECT_TRUE(psp.Autenticado());
    EXPECT_EQ(psp.Token(), c.manual ? std::string(c.token) : "token-1");
    EXPECT_EQ(log.All().find("manual-token-0123456789"), std::string::npos) << "token in clear";
    if (c.manual) {
      EXPECT_THAT(log.All(), HasSubstr("Efetuada autenticação manual\r\n - Token: manu****89"));
    }
  }
}

}  // namespace
}  // namespace norvex
