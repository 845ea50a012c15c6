// The component's store of kept responses: one "ZOZu_nnn.tef" file per
// response waiting for its confirmation.
#include "tef/client/tef_api_respostas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tef/client/pgweb_capture.h"
#include "tef/client/pgweb_resp.h"
#include "temp_dir.h"

namespace norvex::tef {
namespace {

using namespace pgweb;

class RespostasTest : public testing::TempDirTest {
 protected:
  std::string Dir() const { return Path("tef") + "/"; }

  TZOZuTEFAPIRespostas Store(bool gravar = true, bool limparPorTransacao = true) const {
    return TZOZuTEFAPIRespostas(ClasseDeResposta<TZOZuTEFRespPayGoWeb>(), limparPorTransacao,
                                gravar, Dir());
  }

  // An approved response as the PayGo Web backend builds it.
  static std::unique_ptr<TZOZuTEFResp> Resposta(const std::string& nsu, bool confirmar = true,
                                                const std::string& finalizacao = "LOC1",
                                                const std::string& rede = "DEMO") {
    auto r = std::make_unique<TZOZuTEFRespPayGoWeb>();
    auto& c = r->Conteudo();
    c.GravaInformacao(PWINFO_RET, 0, "0");
    c.GravaInformacao(PWINFO_AUTHSYST, 0, rede);
    c.GravaInformacao(PWINFO_AUTEXTREF, 0, nsu);
    c.GravaInformacao(PWINFO_AUTLOCREF, 0, finalizacao);
    c.GravaInformacao(PWINFO_FISCALREF, 0, "VENDA-" + nsu);
    c.GravaInformacao(PWINFO_CNFREQ, 0, confirmar ? "1" : "0");
    r->ConteudoToProperty();
    return r;
  }

  std::set<std::string> ArquivosTef() const {
    std::set<std::string> nomes;
    std::error_code erro;
    for (const auto& e : std::filesystem::directory_iterator(Dir(), erro)) {
      nomes.insert(e.path().filename().string());
    }
    return nomes;
  }

  static std::string NSUNoArquivo(const std::string& arquivo) {
    TZOZuTEFRespPayGoWeb lida;
    lida.LeArquivo(arquivo);
    return lida.NSU;
  }
};

TEST_F(RespostasTest, AdicionarGuardaArquivoENaoRepeteAMesmaTransacao) {
  auto store = Store();
  EXPECT_EQ(store.AdicionarRespostaTEF(*Resposta("111")), 0);
  EXPECT_EQ(store.Items(0).ArqBackup(), Dir() + "ZOZu_000.tef");
  EXPECT_EQ(NSUNoArquivo(Dir() + "ZOZu_000.tef"), "111");

  // The same network, NSU and finalisation is the same transaction.
  EXPECT_EQ(store.AdicionarRespostaTEF(*Resposta("111")), 0);
  EXPECT_EQ(store.Count(), 1);
  // Another finalisation or NSU is another one.
  EXPECT_EQ(store.AdicionarRespostaTEF(*Resposta("111", true, "LOC2")), 1);
  EXPECT_EQ(store.AdicionarRespostaTEF(*Resposta("222")), 2);
  EXPECT_EQ(ArquivosTef(), (std::set<std::string>{"ZOZu_000.tef", "ZOZu_001.tef", "ZOZu_002.tef"}));

  // Without network or NSU nothing identifies it: always a new entry.
  EXPECT_EQ(store.AdicionarRespostaTEF(*Resposta("")), 3);
  EXPECT_EQ(store.AdicionarRespostaTEF(*Resposta("")), 4);
}

TEST_F(RespostasTest, SoGuardaEmArquivoOQueTemAConfirmarOuComprovante) {
  auto store = Store();
  store.AdicionarRespostaTEF(*Resposta("111", false));
  EXPECT_EQ(store.Count(), 1);
  EXPECT_TRUE(store.Items(0).ArqBackup().empty());
  EXPECT_TRUE(ArquivosTef().empty());

  auto semGravar = Store(false);
  semGravar.AdicionarRespostaTEF(*Resposta("222"));
  EXPECT_EQ(semGravar.Count(), 1);
  EXPECT_TRUE(ArquivosTef().empty());
}

TEST_F(RespostasTest, NomeDeArquivoNuncaSobrescreveOutroGuardado) {
  auto store = Store();
  store.AdicionarRespostaTEF(*Resposta("000"));
  store.AdicionarRespostaTEF(*Resposta("001"));
  store.AdicionarRespostaTEF(*Resposta("002"));
  // The indices shift after a deletion: index 2 is free in the list, but its
  // file name still holds the third response.
  store.ApagarRespostaTEF(0);
  EXPECT_EQ(store.AdicionarRespostaTEF(*Resposta("003")), 2);
  EXPECT_EQ(store.Items(2).ArqBackup(), Dir() + "ZOZu_003.tef");
  EXPECT_EQ(NSUNoArquivo(Dir() + "ZOZu_002.tef"), "002");
  EXPECT_EQ(NSUNoArquivo(Dir() + "ZOZu_003.tef"), "003");

  // A file left by someone else is not the store's to overwrite either.
  while (store.Count() > 0) store.ApagarRespostaTEF(0);
  const std::string alheio = Dir() + "ZOZu_000.tef";
  Resposta("999")->Conteudo().GravarArquivo(alheio, false);
  EXPECT_EQ(store.AdicionarRespostaTEF(*Resposta("004")), 0);
  EXPECT_EQ(store.Items(0).ArqBackup(), Dir() + "ZOZu_001.tef");
  EXPECT_EQ(NSUNoArquivo(alheio), "999");
}

TEST_F(RespostasTest, ApagarRemoveOArquivo) {
  auto store = Store();
  store.AdicionarRespostaTEF(*Resposta("000"));
  store.AdicionarRespostaTEF(*Resposta("001"));
  store.AdicionarRespostaTEF(*Resposta("002"));

  store.ApagarRespostaTEF(store.Items(1));  // by the entry itself
  EXPECT_EQ(store.Count(), 2);
  EXPECT_EQ(store.Items(1).NSU, "002");
  EXPECT_EQ(ArquivosTef(), (std::set<std::string>{"ZOZu_000.tef", "ZOZu_002.tef"}));

  // An index or a response not in the store changes nothing.
  store.ApagarRespostaTEF(-1);
  store.ApagarRespostaTEF(2);
  store.ApagarRespostaTEF(*Resposta("000"));  // equal, but not the store's entry
  EXPECT_EQ(store.Count(), 2);

  // Confirmed: nothing keeps them any more.
  store.AtualizarTransacaoComTerceiraPerna(store.Items(0));
  store.AtualizarTransacaoComTerceiraPerna(store.Items(1));
  store.LimparRespostasTEF();
  EXPECT_EQ(store.Count(), 0);
  EXPECT_TRUE(ArquivosTef().empty());
}

TEST_F(RespostasTest, LimparNuncaApagaOQueAindaAguardaATerceiraPerna) {
  auto store = Store();
  std::vector<std::string> log;
  store.QuandoGravarLog = [&](const std::string& linha) { log.push_back(linha); };
  store.AdicionarRespostaTEF(*Resposta("000"));         // waits for its third leg
  store.AdicionarRespostaTEF(*Resposta("001"));         // confirmed below
  store.AdicionarRespostaTEF(*Resposta("002", false));  // nothing to confirm, no file
  store.AtualizarTransacaoComTerceiraPerna(store.Items(1));

  store.LimparRespostasTEF();
  ASSERT_EQ(store.Count(), 1);
  EXPECT_EQ(store.Items(0).NSU, "000");
  EXPECT_EQ(ArquivosTef(), std::set<std::string>{"ZOZu_000.tef"});
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("NSU: 000"), std::string::npos) << log[0];

  // Once it has its third leg it goes like any other.
  store.AtualizarTransacaoComTerceiraPerna(store.Items(0));
  store.LimparRespostasTEF();
  EXPECT_EQ(store.Count(), 0);
  EXPECT_TRUE(ArquivosTef().empty());
}

TEST_F(RespostasTest, NovoIdentificadorDescartaAsGuardadasQuandoPedido) {
  for (const bool limpar : {true, false}) {
    SCOPED_TRACE(limpar);
    auto store = Store(true, limpar);
    store.SetIdentificadorTransacao("VENDA1");
    store.AdicionarRespostaTEF(*Resposta("111"));
    store.AtualizarTransacaoComTerceiraPerna(store.Items(0));
    store.AdicionarRespostaTEF(*Resposta("222"));  // not confirmed yet
    store.SetIdentificadorTransacao("VENDA1");  // the same sale keeps them
    EXPECT_EQ(store.Count(), 2);
    store.SetIdentificadorTransacao("VENDA2");
    EXPECT_EQ(store.IdentificadorTransacao(), "VENDA2");
    // The one still waiting for its third leg is never deleted without it.
    ASSERT_EQ(store.Count(), limpar ? 1 : 2);
    EXPECT_EQ(store.Items(limpar ? 0 : 1).NSU, "222");
    EXPECT_EQ(ArquivosTef().size(), limpar ? 1u : 2u);
    while (store.Count() > 0) store.ApagarRespostaTEF(0);
  }
}

TEST_F(RespostasTest, TerceiraPernaFicaGravadaNoArquivo) {
  auto store = Store();
  store.AdicionarRespostaTEF(*Resposta("111"));
  store.AdicionarRespostaTEF(*Resposta("222"));
  EXPECT_EQ(store.AcharTransacao("DEMO", "222"), 1);  // any finalisation
  EXPECT_EQ(store.AcharTransacao("DEMO", "222", "LOC1"), 1);
  EXPECT_EQ(store.AcharTransacao("DEMO", "222", "OUTRA"), -1);
  EXPECT_EQ(store.AcharTransacao("OUTRA", "222"), -1);

  store.AtualizarTransacaoComTerceiraPerna("DEMO", "222", "LOC1");
  EXPECT_TRUE(store.Items(1).CNFEnviado());
  EXPECT_FALSE(store.Items(0).CNFEnviado());
  TZOZuTEFRespPayGoWeb lida;
  lida.LeArquivo(Dir() + "ZOZu_001.tef");
  EXPECT_EQ(lida.LeInformacao(899, 1).AsString(), "S");

  // A copy held elsewhere marks both itself and the kept entry.
  auto copia = Resposta("111");
  store.AtualizarTransacaoComTerceiraPerna(*copia);
  EXPECT_TRUE(copia->CNFEnviado());
  EXPECT_TRUE(store.Items(0).CNFEnviado());
  // Unknown transactions are left alone.
  auto alheia = Resposta("333");
  store.AtualizarTransacaoComTerceiraPerna(*alheia);
  EXPECT_FALSE(alheia->CNFEnviado());
}

TEST_F(RespostasTest, CarregarDoDiretorioLeSoOsArquivosDaLoja) {
  {
    auto store = Store();
    store.AdicionarRespostaTEF(*Resposta("000"));
    store.AdicionarRespostaTEF(*Resposta("001"));
    store.AdicionarRespostaTEF(*Resposta("002"));
    store.ApagarRespostaTEF(1);
  }
  Resposta("X1")->Conteudo().GravarArquivo(Dir() + "outro.tef", false);
  Resposta("X2")->Conteudo().GravarArquivo(Dir() + "ZOZu_.tef", false);
  std::filesystem::create_directory(Dir() + "ZOZu_009.tef");

  auto store = Store();
  store.CarregarRespostasDoDiretorioTrabalho();
  ASSERT_EQ(store.Count(), 2);
  EXPECT_EQ(store.Items(0).NSU, "000");
  EXPECT_EQ(store.Items(0).ArqBackup(), Dir() + "ZOZu_000.tef");
  EXPECT_EQ(store.Items(1).NSU, "002");
  EXPECT_EQ(store.Items(1).ArqBackup(), Dir() + "ZOZu_002.tef");
  EXPECT_EQ(store.IdentificadorTransacao(), "VENDA-002");

  // The next response goes to a free name, not over the loaded ones.
  store.AdicionarRespostaTEF(*Resposta("003"));
  EXPECT_EQ(store.Items(2).ArqBackup(), Dir() + "ZOZu_003.tef");
  EXPECT_EQ(NSUNoArquivo(Dir() + "ZOZu_002.tef"), "002");
}

}  // namespace
}  // namespace norvex::tef
