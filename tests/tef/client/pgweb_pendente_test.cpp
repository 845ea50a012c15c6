// A sale killed between its approval and its confirmation, then a start that
// resolves nothing (tefopiNenhum) and a sale with a new identifier: the kept
// response is not cleared away with the old sale, it gets exactly one third
// leg (from the confirmation of pending responses every PayGo Web operation
// starts with), and only then may it go.
#include "pgweb_fixture.h"
#include "processos.h"
#include "tef/client/pgweb_capture.h"
#include "tef/client/pgweb_resp.h"

namespace norvex::tef::testing {
namespace {

class PendenteTest : public PayGoWebTest {
 protected:
  // How many responses of that sale are kept in the folder.
  int Guardadas(const std::string& venda) const {
    TZOZuTEFAPIRespostas store(ClasseDeResposta<TZOZuTEFRespPayGoWeb>(), false, false, DirTEF());
    store.CarregarRespostasDoDiretorioTrabalho();
    int n = 0;
    for (int i = 0; i < store.Count(); ++i) n += store.Items(i).DocumentoVinculado == venda;
    return n;
  }
  std::string CNFEnviadoNoArquivo() const {
    TZOZuTEFResp guardada;
    guardada.LeArquivo(DirTEF() + "ZOZu_000.tef");
    return guardada.LeInformacao(899, 1).AsString();
  }
};

TEST_F(PendenteTest, NovaVendaNaoApagaARespostaQueAindaAguardaATerceiraPerna) {
  Cenario("confirmacao");
  MorrerNoPonto([&](const std::function<void()>& morrer) {
    auto api = NovoComponente();
    api->QuandoGravarLog = [&](const std::string& linha, bool&) {
      if (linha.starts_with("    FinalizarTransacao(")) morrer();
    };
    api->Inicializar();
    Pagar(*api, "VENDA1");
  });
  ASSERT_TRUE(TerceirasPernas().empty());
  ASSERT_EQ(Guardadas("VENDA1"), 1);
  ASSERT_EQ(CNFEnviadoNoArquivo(), "");

  auto api = NovoComponente();
  api->SetTratamentoTransacaoInicializacao(TZOZuTEFTratamentoTransacaoInicializacao::tefopiNenhum);
  api->Inicializar();
  EXPECT_TRUE(TerceirasPernas().empty());  // nothing resolved at start

  Cenario("credito");
  respostasMenu = {0};
  respostasCampo = {"0"};
  ASSERT_TRUE(Pagar(*api, "VENDA2"));
  const std::string terceiraPerna =
      std::to_string(pgweb::PWCNF_CNF_AUTO) + ";000123;LOC123;654321;VM01;REDE";
  EXPECT_EQ(TerceirasPernas(), std::vector<std::string>{terceiraPerna});
  ASSERT_EQ(Guardadas("VENDA1"), 1);
  EXPECT_EQ(CNFEnviadoNoArquivo(), "S");  // its file is the first one

  // Confirmed: the next sale clears it, and sends it nothing more.
  respostasMenu = {0};
  respostasCampo = {"0"};
  ASSERT_TRUE(Pagar(*api, "VENDA3"));
  EXPECT_EQ(Guardadas("VENDA1"), 0);
  EXPECT_EQ(TerceirasPernas(), std::vector<std::string>{terceiraPerna});
}

}  // namespace
}  // namespace norvex::tef::testing
