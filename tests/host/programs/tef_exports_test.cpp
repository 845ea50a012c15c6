// The four TEF exports from the C host program (see tef_exports_fixture.h).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tef_exports_fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace norvex::testing;

// ---------------------------------------------------------------- sales

struct CasoVenda {
  // One sale case. gp is the backend written as GP in TefConfig.ini, tipo is the payment type
  // passed to tef-sale, and resultado is what tef_ccr_cdb must return. The other strings and
  // centavos are the response fields and receipt text expected when it returns 1.
  const char* nome;
  int gp;
  const char* tipo;
  const char* cenario;  // NORVEX_PGWEB_CENARIO / NORVEX_CLISITEF_CENARIO
  const char* script;
  int resultado;
  const char* nsu;
  const char* rede;
  const char* cnpj;
  const char* trechoComprovante;
  int centavos;
};

// Every case sells 12.34, hence 1234 cents in the approved ones. PayGo Web gives the network's
// CNPJ with punctuation; CliSiTef gives the same 14 digits without it. Failed cases leave those
// fields empty because they are never checked.
const CasoVenda kVendas[] = {
    {"PayGoCreditoConfirmado", 1, "03", "confirmacao", "", 1, "654321", "REDE", kCnpjRede, "COMPROVANTE DE TESTE", 1234},
    // A menu (financing) answered with Enter, then the service fee typed.
    {"PayGoCreditoComMenuECampo", 1, "03", "credito", "key=1@1;key=ENTER@2", 1, "654321", "REDE", kCnpjRede,
     "COMPROVANTE DE TESTE", 1234},
    {"PayGoDebitoComPinPad", 1, "04", "debito", "", 1, "654321", "REDE", kCnpjRede, "COMPROVANTE DE TESTE", 1234},
    {"PayGoCreditoNegado", 1, "03", "negada", "", 0, "", "", "", "", 0},
    {"PayGoOperadorCancelaMenu", 1, "03", "cancelar", "esc=1", 0, "", "", "", "", 0},
    {"CliSiTefCreditoParcelado", 2, "03", "credito", "key=1@1;key=ENTER@2", 1, "654321", "REDE", "01425787000104",
     "VIA DO ESTABELECIMENTO", 1234},
    {"CliSiTefCreditoNegado", 2, "03", "negada", "", 0, "", "", "", "", 0},
    // Cash never reaches TEF: approved with nothing to copy out.
    {"Dinheiro", 0, "01", "", "", 1, "", "", "", "", 0},
    {"OutrosSemTEF", 1, "99", "negada", "", 1, "", "", "", "", 0},
};

class TefVendaTest : public TefExportsTest, public ::testing::WithParamInterface<CasoVenda> {};

TEST_P(TefVendaTest, HostGetsTheResultAndTheResponseFields) {
  const CasoVenda& c = GetParam();
  Configurar(c.gp);
  const ProgramRun run = Host({"tef-sale", "12.34", c.tipo, "param"}, c.script,
                              {std::string("NORVEX_PGWEB_CENARIO=") + c.cenario,
                               std::string("NORVEX_CLISITEF_CENARIO=") + c.cenario});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // The trailing newline keeps "-> 1" from matching a longer number.
  ASSERT_NE(run.output.find("tef_ccr_cdb -> " + std::to_string(c.resultado) + "\n"), std::string::npos) << run.output;
  if (c.resultado == 0) {
    EXPECT_EQ(run.output.find("nsu ("), std::string::npos) << "a failed sale copies nothing out\n" << run.output;
    return;
  }
  // Each copied field is printed as its name, its length in parentheses, then the value: nsu
  // "654321" gives "nsu (6): 654321".
  const auto campo = [&](const std::string& nome, const std::string& valor) {
    const std::string linha = nome + " (" + std::to_string(valor.size()) + "): " + valor + "\n";
    EXPECT_NE(run.output.find(linha), std::string::npos) << linha << run.output;
  };
  campo("nsu", c.nsu);
  campo("rede", c.rede);
  campo("cnpjCredenciadora", c.cnpj);
  EXPECT_NE(run.output.find("valorCentavos: " + std::to_string(c.centavos) + "\n"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find(c.trechoComprovante), std::string::npos) << run.output;
}

// Each instantiated test is named after the case's nome field.
INSTANTIATE_TEST_SUITE_P(Casos, TefVendaTest, ::testing::ValuesIn(kVendas),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST_F(TefExportsTest, EachSaleSendsTheNextOperationNumberAsItsIdentifier) {
  Configurar(1);
  for (const char* esperado : {"1", "2"}) {
    const ProgramRun run = Host({"tef-sale", "10.00", "03", ""}, "", {"NORVEX_PGWEB_CENARIO=confirmacao"});
    ASSERT_NE(run.output.find("tef_ccr_cdb -> 1\n"), std::string::npos) << run.output;
    // PWINFO_FISCALREF (item 40) as the stand-in library received it.
    EXPECT_NE(Ler(dir_ / "tef" / "PGWeb" / "parametros.txt").find(std::string("40=") + esperado + "\n"),
              std::string::npos)
        << Ler(dir_ / "tef" / "PGWeb" / "parametros.txt");
    EXPECT_NE(Ler(dir_ / "Venda.ini").find(std::string("NumOperacao=") + esperado + "\r\n"), std::string::npos);
  }
  // Both sales were confirmed at once (PWCNF_CNF_AUTO), each with its own references.
  EXPECT_EQ(Ler(dir_ / "tef" / "PGWeb" / "terceira_perna.txt"),
            "289;000123;LOC123;654321;VM01;REDE\n289;000124;LOC124;654322;VM01;REDE\n");
}

// PathPGWebLib is set a second time from ambiente. env applies assignments in order, so this path
// to a missing file overrides the fixture's.
TEST_F(TefExportsTest, AnUnreachableLibraryFailsTheSaleWithoutCrashingTheHost) {
  Configurar(1);
  const ProgramRun run = Host({"tef-sale", "10.00", "03", ""}, "",
                              {std::string("PathPGWebLib=") + (dir_ / "nada" / "PGWebLib.so").string()});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  // The host still exits with 0, and the sale reports 0.
  EXPECT_NE(run.output.find("tef_ccr_cdb -> 0\n"), std::string::npos) << run.output;
}

// ---------------------------------------------------------------- other exports

TEST_F(TefExportsTest, AdminCopiesTheMerchantReceiptOnly) {
  Configurar(1);
  const ProgramRun run = Host({"tef-admin", "x"}, "", {"NORVEX_PGWEB_CENARIO=administrativa"});
  ASSERT_NE(run.output.find("tef_admin -> 1\n"), std::string::npos) << run.output;
  // Print mode "2": no customer copy.
  EXPECT_NE(run.output.find("comprovante1aVia (0): \n"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("comprovante2aVia (71):       COMPROVANTE DE TESTE"), std::string::npos) << run.output;
}

TEST_F(TefExportsTest, CliSiTefAdminCopiesBothReceipts) {
  Configurar(2);
  // The library's menu of administrative functions: the first one (Enter).
  const ProgramRun run = Host({"tef-admin", "x"}, "key=ENTER@1", {"NORVEX_CLISITEF_CENARIO=administrativa"});
  ASSERT_NE(run.output.find("tef_admin -> 1\n"), std::string::npos) << run.output;
  // With CliSiTef both copies are filled; the customer copy is 50 characters long.
  EXPECT_NE(run.output.find("comprovante1aVia (50):   FECHAMENTO\r\n    VIA DO CLIENTE\r\nVALOR APROVADO\r\n"),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("VIA DO ESTABELECIMENTO\r\nVALOR APROVADO\r\nASSINATURA\r\n"), std::string::npos);
}

TEST_F(TefExportsTest, AdminReturnsOneEvenWhenTheOperationFails) {
  Configurar(1);
  const ProgramRun run = Host({"tef-admin", "x"}, "", {"NORVEX_PGWEB_CENARIO=negada"});
  // A denied administrative operation still returns 1.
  EXPECT_NE(run.output.find("tef_admin -> 1\n"), std::string::npos) << run.output;
}

// Configurar rewrites TefConfig.ini before each step, so each run starts from known settings.
TEST_F(TefExportsTest, ActivateAndConfigReturnOneWhateverHappens) {
  Configurar(1);
  EXPECT_NE(Host({"tef-activate", "x"}).output.find("tef_ativar -> 1\n"), std::string::npos);
  EXPECT_TRUE(fs::is_directory(dir_ / "tef" / "PGWeb")) << "the library was initialised in its folder";
  // No TEF library at all: the activation fails inside the window.
  Configurar(1);
  // A path to a missing library still gives 1.
  EXPECT_NE(Host({"tef-activate", "x"}, "", {"PathPGWebLib=/nada/PGWebLib.so"}).output.find("tef_ativar -> 1\n"),
            std::string::npos);
  // The settings window closes with ESC and leaves the file as it was.
  Configurar(2, "QRCode=3\r\n");
  const ProgramRun config = Host({"tef-config"}, "esc=1");
  EXPECT_NE(config.output.find("tef_config -> 1\n"), std::string::npos) << config.output;
  // After ESC the file is byte for byte what Configurar wrote.
  EXPECT_EQ(Ler(dir_ / "TefConfig.ini"), "[TEF]\r\nGP=2\r\nQRCode=3\r\n");
}

// ---------------------------------------------------------------- pending at start-up

struct CasoPendente {
  // One start-up policy case: nome names the test, and script answers the question window when the
  // policy asks.
  const char* nome;
  int pendente;       // TransacaoPendente: 0 Confirmar, 1 Estornar, 2 Perguntar
  int inicializacao;  // TransacaoPendenteInicializacao: 0 nada, 1 processar, 2 cancelar/estornar
  const char* script;
  const char* terceiraPerna;  // what the library receives at activation ("" = nothing)
};

// Where the window asks, key=2 reverses, Enter confirms and ESC makes no choice, which sends
// nothing. Every expected line reuses the references of the sale made at the start of the test.
const CasoPendente kPendentes[] = {
    {"ConfirmarManualmente", 0, 1, "", "12833;000123;LOC123;654321;VM01;REDE\n"},
    {"EstornarFaltaDeEnergia", 1, 1, "", "536881;000123;LOC123;654321;VM01;REDE\n"},
    {"PerguntarEscolheEstornoManual", 2, 1, "key=2@1", "12849;000123;LOC123;654321;VM01;REDE\n"},
    {"PerguntarEscolheConfirmacao", 2, 1, "key=ENTER@1", "12833;000123;LOC123;654321;VM01;REDE\n"},
    {"PerguntarSemEscolha", 2, 1, "esc=1", ""},
    {"NaoFazerNada", 0, 0, "", ""},
    {"CancelarOuEstornarNaInicializacao", 0, 2, "", "536881;000123;LOC123;654321;VM01;REDE\n"},
};

class TefPendenteTest : public TefExportsTest, public ::testing::WithParamInterface<CasoPendente> {};

TEST_P(TefPendenteTest, ActivationResolvesTheSaleLeftUnconfirmed) {
  const CasoPendente& c = GetParam();
  // A confirmed sale first leaves a kept response under tef.
  Configurar(1);
  ASSERT_NE(Host({"tef-sale", "12.34", "03", ""}, "", {"NORVEX_PGWEB_CENARIO=confirmacao"})
                .output.find("tef_ccr_cdb -> 1\n"),
            std::string::npos);
  // The program "died" before confirming: the kept response lost its mark.
  const fs::path kept = dir_ / "tef" / "ZOZu_000.tef";
  std::string resposta = Ler(kept);
  const auto marca = resposta.find("899-001 = S\r\n");
  ASSERT_NE(marca, std::string::npos) << resposta;
  // The 13 characters erased are exactly the mark line with its CRLF; the rest of the file is
  // written back unchanged.
  Escrever(kept, resposta.erase(marca, 13));
  // The sale's own confirmation file is removed, so if it appears again it holds only what
  // activation sent.
  fs::remove(dir_ / "tef" / "PGWeb" / "terceira_perna.txt");

  Configurar(1, "TransacaoPendente=" + std::to_string(c.pendente) +
                    "\r\nTransacaoPendenteInicializacao=" + std::to_string(c.inicializacao) + "\r\n");
  const ProgramRun run = Host({"tef-activate", "x"}, c.script);
  EXPECT_NE(run.output.find("tef_ativar -> 1\n"), std::string::npos) << run.output;
  const fs::path enviado = dir_ / "tef" / "PGWeb" / "terceira_perna.txt";
  // A missing file counts as the empty string, which is what the cases that send nothing expect.
  EXPECT_EQ(fs::exists(enviado) ? Ler(enviado) : "", c.terceiraPerna) << run.output;
}

TEST_F(TefExportsTest, ASaleLeftUnconfirmedIsSettledBeforeTheNextSaleWhenStartUpDoesNothing) {
  Configurar(1);
  ASSERT_NE(Host({"tef-sale", "12.34", "03", ""}, "", {"NORVEX_PGWEB_CENARIO=confirmacao"})
                .output.find("tef_ccr_cdb -> 1\n"),
            std::string::npos);
  const fs::path kept = dir_ / "tef" / "ZOZu_000.tef";
  std::string resposta = Ler(kept);
  const auto marca = resposta.find("899-001 = S\r\n");
  ASSERT_NE(marca, std::string::npos) << resposta;
  Escrever(kept, resposta.erase(marca, 13));
  fs::remove(dir_ / "tef" / "PGWeb" / "terceira_perna.txt");

  // Start-up does nothing here, and Log=tef.log puts the log in the folder where it is read below.
  Configurar(1, "TransacaoPendenteInicializacao=0\r\nLog=tef.log\r\n");
  const ProgramRun run = Host({"tef-sale", "5.00", "03", ""}, "", {"NORVEX_PGWEB_CENARIO=confirmacao"});
  ASSERT_NE(run.output.find("tef_ccr_cdb -> 1\n"), std::string::npos) << run.output;
  // The old sale's identifier was kept for this one, so its response was not
  // discarded: it was confirmed before the new payment started.
  EXPECT_NE(Ler(dir_ / "tef" / "PGWeb" / "parametros.txt").find("40=1\n"), std::string::npos);
  // The old sale's confirmation must appear in the log before the new sale's transaction starts.
  const std::string log = Ler(dir_ / "tef.log");
  const auto confirmacao = log.find("FinalizarTransacao( REDE, 654321, LOC123, tefstsSucessoAutomatico )");
  ASSERT_NE(confirmacao, std::string::npos) << log;
  EXPECT_LT(confirmacao, log.find("PW_iNewTransac( PWOPER_SALE )")) << log;
  // The leg sent starts with "289;", as for the sales confirmed automatically in the
  // operation-number test.
  EXPECT_EQ(Ler(dir_ / "tef" / "PGWeb" / "terceira_perna.txt").substr(0, 4), "289;");
}

INSTANTIATE_TEST_SUITE_P(Politicas, TefPendenteTest, ::testing::ValuesIn(kPendentes),
                         [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
