// Kept responses between real processes on the CliSiTef backend: two
// programs keeping responses in the same folder at the same time, and a
// program killed before it could confirm a sale.
#include <set>

#include "clisitef_fixture.h"
#include "processos.h"
#include "tef/client/clisitef_resp.h"

namespace norvex::tef::testing {
namespace {

class CliSiTefProcessosTest : public CliSiTefTest {
 protected:
  // Every response kept in the folder, read back by a fresh store.
  std::vector<std::string> NSUsGuardados() const {
    TZOZuTEFAPIRespostas store(ClasseDeResposta<TZOZuTEFRespCliSiTef>(), false, false, DirTEF());
    store.CarregarRespostasDoDiretorioTrabalho();
    std::vector<std::string> nsus;
    for (int i = 0; i < store.Count(); ++i) nsus.push_back(store.Items(i).NSU);
    return nsus;
  }

  std::vector<Chamada> FinalizacoesDe(const std::string& documento) const {
    std::vector<Chamada> chamadas;
    for (const Chamada& c : Registro("Finaliza")) {
      if (c[2] == documento) chamadas.push_back(c);
    }
    return chamadas;
  }
};

TEST_F(CliSiTefProcessosTest, DoisProcessosNaMesmaPastaNaoPerdemNenhumaResposta) {
  constexpr int kProcessos = 2;
  constexpr int kVendas = 200;
  Cenario("aprovada");
  EmProcessosSimultaneos(kProcessos, [&](int processo) {
    // The server gives each till NSUs of its own.
    ::setenv("NORVEX_CLISITEF_APROVACOES", std::to_string(processo * 1000).c_str(), 1);
    auto api = NovoComponente();
    api->ConfirmarTransacaoAutomaticamente = false;  // approved, not yet confirmed
    // What is tested is the writing: neither resolves, at its start, the
    // responses the other one already kept.
    api->SetTratamentoTransacaoInicializacao(
        TZOZuTEFTratamentoTransacaoInicializacao::tefopiNenhum);
    api->Inicializar();
    const std::string caixa = "CAIXA" + std::to_string(processo);
    for (int venda = 0; venda < kVendas; ++venda) {
      if (!Pagar(*api, caixa, 1.0 + venda)) return false;
    }
    // Its store may also hold what the other one kept before it started.
    int minhas = 0;
    for (int i = 0; i < api->RespostasTEF().Count(); ++i) {
      minhas += api->RespostasTEF().Items(i).DocumentoVinculado == caixa;
    }
    return minhas == kVendas;
  });

  const std::vector<std::string> nsus = NSUsGuardados();
  std::set<std::string> esperados;
  for (int processo = 0; processo < kProcessos; ++processo) {
    for (int venda = 0; venda < kVendas; ++venda) {
      esperados.insert(std::to_string(200001 + processo * 1000 + venda));
    }
  }
  EXPECT_EQ(nsus.size(), esperados.size());
  EXPECT_EQ(std::set<std::string>(nsus.begin(), nsus.end()), esperados);
}

TEST_F(CliSiTefProcessosTest, VendaInterrompidaSobreviveANovaVendaEEhConfirmadaUmaVez) {
  Cenario("aprovada");
  MorrerNoPonto([&](const std::function<void()>& morrer) {
    auto api = NovoComponente();
    api->QuandoGravarLog = [&](const std::string& linha, bool&) {
      if (linha.starts_with("    FinalizarTransacao(")) morrer();
    };
    api->Inicializar();
    Pagar(*api, "VENDA1");
  });
  ASSERT_EQ(NSUsGuardados(), std::vector<std::string>{"200001"});
  ASSERT_TRUE(FinalizacoesDe("VENDA1").empty());

  // The approval of the killed program was counted in its own environment.
  ::setenv("NORVEX_CLISITEF_APROVACOES", "1", 1);
  auto api = NovoComponente();
  api->SetTratamentoTransacaoInicializacao(TZOZuTEFTratamentoTransacaoInicializacao::tefopiNenhum);
  api->Inicializar();
  ASSERT_TRUE(Pagar(*api, "VENDA2"));
  // The new sale was confirmed; the old response is still kept, unresolved.
  EXPECT_EQ(FinalizacoesDe("VENDA2").size(), 1u);
  EXPECT_TRUE(FinalizacoesDe("VENDA1").empty());
  const std::vector<std::string> guardados = NSUsGuardados();
  EXPECT_EQ(std::set<std::string>(guardados.begin(), guardados.end()),
            (std::set<std::string>{"200001", "200002"}));

  // A start that processes pending responses sends it its one third leg.
  api->DesInicializar();
  api->SetTratamentoTransacaoInicializacao(
      TZOZuTEFTratamentoTransacaoInicializacao::tefopiProcessarPendentes);
  api->Inicializar();
  const auto finalizacoes = FinalizacoesDe("VENDA1");
  ASSERT_EQ(finalizacoes.size(), 1u);
  EXPECT_EQ(finalizacoes[0][1], "1");  // confirmed
  api->DesInicializar();
  api->Inicializar();
  EXPECT_EQ(FinalizacoesDe("VENDA1").size(), 1u);
}

}  // namespace
}  // namespace norvex::tef::testing
