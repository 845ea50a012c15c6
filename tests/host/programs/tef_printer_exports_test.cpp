// The receipts of the TEF exports on paper: TefConfig.ini names the stand-in
// receipt printer (a raw TCP listener in this test process) and the C host
// calls tef_ccr_cdb and tef_admin; what the printer received must hold the
// receipts the export hands back, each followed by a cut. A printer that
// cannot be reached leaves the sale approved and the operator told.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "sim/posprinter/impressora_simulada.h"
#include "tef_exports_fixture.h"

namespace {

using namespace norvex::testing;
using norvex::sim::ImpressoraSimulada;

std::string SemEspacosNoFim(std::string linha) {
  while (!linha.empty() && (linha.back() == ' ' || linha.back() == '\r')) linha.pop_back();
  return linha;
}

std::vector<std::string> Linhas(const std::string& texto) {
  std::vector<std::string> linhas;
  std::size_t inicio = 0;
  while (inicio < texto.size()) {
    std::size_t fim = texto.find('\n', inicio);
    if (fim == std::string::npos) fim = texto.size();
    linhas.push_back(SemEspacosNoFim(texto.substr(inicio, fim - inicio)));
    inicio = fim + 1;
  }
  return linhas;
}

// A text field the host program printed ("nome (N): texto"): the receipts
// hold CR LF between their lines and end at the first bare LF.
std::string CampoDoHost(const std::string& saida, const std::string& nome) {
  const std::size_t rotulo = saida.find(nome + " (");
  if (rotulo == std::string::npos) return {};
  const std::size_t inicio = saida.find("): ", rotulo) + 3;
  std::size_t fim = inicio;
  while ((fim = saida.find('\n', fim)) != std::string::npos && fim > inicio && saida[fim - 1] == '\r') ++fim;
  return saida.substr(inicio, fim == std::string::npos ? std::string::npos : fim - inicio);
}

// Where the receipt's lines appear one after the other in the transcript's
// lines, from `desde` on, with a total cut before any other printed line;
// the index after the cut, or -1.
int ImpressoComCorte(const std::vector<std::string>& impresso, const std::vector<std::string>& comprovante, int desde) {
  for (int i = desde; i + static_cast<int>(comprovante.size()) <= static_cast<int>(impresso.size()); ++i) {
    bool igual = true;
    for (std::size_t j = 0; j < comprovante.size() && igual; ++j)
      igual = impresso[static_cast<std::size_t>(i) + j] == comprovante[j];
    if (!igual) continue;
    for (std::size_t k = static_cast<std::size_t>(i) + comprovante.size(); k < impresso.size(); ++k) {
      if (impresso[k] == "== corte total ==") return static_cast<int>(k) + 1;
      if (!impresso[k].empty() && impresso[k].rfind("== ", 0) != 0) break;
    }
  }
  return -1;
}

class TefPrinterExportsTest : public TefExportsTest {
 protected:
  // TefConfig.ini naming the stand-in printer and the customer copy choice.
  void ConfigurarComImpressora(int gp, int viaCliente, const std::string& porta) {
    Configurar(gp, "ImpressaoViaCliente=" + std::to_string(viaCliente) + "\r\n",
               "[PosPrinter]\r\nModelo=1\r\nPorta=" + porta + "\r\nPaginaDeCodigo=2\r\nColunas=48\r\n");
  }
  // The printer's transcript once the host has let go of it (it keeps the
  // connection for the whole call), waiting a bounded time for the last bytes.
  static std::vector<std::string> Impresso(const ImpressoraSimulada& impressora) {
    for (int i = 0; i < 200 && impressora.ConexoesEncerradas() < 1; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    EXPECT_GE(impressora.ConexoesEncerradas(), 1) << "the host never connected or never closed";
    return Linhas(impressora.Transcricao());
  }
};

struct CasoImpressao {
  const char* nome;
  int gp;
  const char* cenario;
  const char* script;
  int viaCliente;  // ImpressaoViaCliente: 0 Imprimir, 1 Perguntar, 2 Não Imprimir
  bool clienteNoPapel;
};

const CasoImpressao kImpressoes[] = {
    {"PayGoWebAsDuasVias", 1, "confirmacao", "", 0, true},
    {"CliSiTefAsDuasVias", 2, "credito", "key=1@1;key=ENTER@2", 0, true},
    {"SemViaDoCliente", 1, "confirmacao", "", 2, false},
    {"PerguntaEImprimeViaDoCliente", 1, "confirmacao", "confirm=yes", 1, true},
    {"PerguntaENaoImprimeViaDoCliente", 2, "credito", "key=1@1;key=ENTER@2;confirm=no", 1, false},
};

class TefImpressaoTest : public TefPrinterExportsTest, public ::testing::WithParamInterface<CasoImpressao> {};

TEST_P(TefImpressaoTest, TheReceiptsHandedBackAreOnPaperEachWithACut) {
  const CasoImpressao& c = GetParam();
  ImpressoraSimulada impressora;
  ConfigurarComImpressora(c.gp, c.viaCliente, impressora.Endereco());
  const ProgramRun run =
      Host({"tef-sale", "12.34", "03", ""}, c.script,
           {std::string("NORVEX_PGWEB_CENARIO=") + c.cenario, std::string("NORVEX_CLISITEF_CENARIO=") + c.cenario});
  ASSERT_NE(run.output.find("tef_ccr_cdb -> 1\n"), std::string::npos) << run.output;
  const std::vector<std::string> cliente = Linhas(CampoDoHost(run.output, "comprovante1aVia"));
  const std::vector<std::string> loja = Linhas(CampoDoHost(run.output, "comprovante2aVia"));
  ASSERT_FALSE(cliente.empty()) << run.output;
  ASSERT_FALSE(loja.empty()) << run.output;

  const std::vector<std::string> impresso = Impresso(impressora);
  const std::string transcricao = impressora.Transcricao();
  // The merchant's copy first, then the customer's.
  const int depoisDaLoja = ImpressoComCorte(impresso, loja, 0);
  EXPECT_GE(depoisDaLoja, 0) << transcricao << "\n" << run.output;
  // (Some libraries give both copies the same text: only what follows the
  // merchant's copy tells whether the customer's was printed.)
  const int depoisDoCliente = ImpressoComCorte(impresso, cliente, std::max(depoisDaLoja, 0));
  if (c.clienteNoPapel) EXPECT_GE(depoisDoCliente, 0) << transcricao << "\n" << run.output;
  else EXPECT_EQ(depoisDoCliente, -1) << transcricao;
  // The window's own summary of the operation is for the screen: the host
  // issues the sale's document.
  EXPECT_EQ(transcricao.find("COMPROVANTE DE OPERA"), std::string::npos) << transcricao;
}

INSTANTIATE_TEST_SUITE_P(Casos, TefImpressaoTest, ::testing::ValuesIn(kImpressoes),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST_F(TefPrinterExportsTest, AdminPrintsTheMerchantReceipt) {
  ImpressoraSimulada impressora;
  ConfigurarComImpressora(1, 0, impressora.Endereco());
  const ProgramRun run = Host({"tef-admin", "x"}, "", {"NORVEX_PGWEB_CENARIO=administrativa"});
  ASSERT_NE(run.output.find("tef_admin -> 1\n"), std::string::npos) << run.output;
  const std::vector<std::string> loja = Linhas(CampoDoHost(run.output, "comprovante2aVia"));
  ASSERT_FALSE(loja.empty()) << run.output;
  EXPECT_GE(ImpressoComCorte(Impresso(impressora), loja, 0), 0) << impressora.Transcricao() << "\n" << run.output;
}

TEST_F(TefPrinterExportsTest, AnUnreachablePrinterLeavesTheSaleApprovedAndTellsTheOperator) {
  std::string endereco;
  {
    const ImpressoraSimulada desligada;  // its port, closed again: nobody answers there
    endereco = desligada.Endereco();
  }
  ConfigurarComImpressora(1, 0, endereco);
  // The operator declines to try again.
  const ProgramRun run = Host({"tef-sale", "12.34", "03", ""}, "confirm=no", {"NORVEX_PGWEB_CENARIO=confirmacao"});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("tef_ccr_cdb -> 1\n"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("nsu (6): 654321\n"), std::string::npos) << run.output;
  EXPECT_FALSE(CampoDoHost(run.output, "comprovante2aVia").empty()) << run.output;
  EXPECT_NE(run.output.find("Falha ao ativar a Impressora"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("Tentar Novamente ?"), std::string::npos) << run.output;
}

TEST_F(TefPrinterExportsTest, AnEmptyPortMeansNoPrinterAndNoQuestion) {
  ConfigurarComImpressora(1, 0, "");
  // A script makes the host program list every dialog shown.
  const ProgramRun run = Host({"tef-sale", "12.34", "03", ""}, "confirm=no", {"NORVEX_PGWEB_CENARIO=confirmacao"});
  EXPECT_NE(run.output.find("tef_ccr_cdb -> 1\n"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("Impressora"), std::string::npos) << run.output;
}

}  // namespace
