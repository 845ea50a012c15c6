// The "Testes" tools of the Pix window in configuration mode, driven as an
// operator would (pages chosen, fields typed, buttons clicked) on the
// headless renderer, against the PSP sandbox: each endpoint tool's answer
// and problem, the dumps, the charge creation rules, the simulation checks
// in order, the CPF/CNPJ masks and the BR Code tools.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <httplib.h>

#include "janela_pix_fixture.h"
#include "pix/client/brcode/crc16.h"
#include "pix/client/core/psp.h"
#include "platform/ui/application.h"

namespace norvex::pix::testing {
namespace {

using Linhas = std::vector<std::string>;

// Settings index passed as IndicePSP; the simulation tests pick the PSP whose simulation tool they
// drive.
constexpr int kIndiceBancoDoBrasil = 1;
constexpr int kIndicePagSeguro = 6;

// Each test drives one window through Rodar, and its steps read and write the page's controls
// through ui_.
class FerramentasTestes : public JanelaPixTest {
 protected:
  // Opens the window in configuration mode on `indice`, runs `passos` on
  // its "Testes" page, then closes it.
  void Rodar(const std::function<void()>& passos, int indice = kIndiceInter) {
    // The window is a member, so its log and timers can still be read after ShowModal returns.
    janela_ = std::make_unique<TfrmZOZuPixConfig>(
        ChamadaPix{.Opcao = "config", .Valor = 0, .IndicePSP = indice, .NumeroVenda = 0, .Parametro = ""});
    // The steps run once the modal loop is running. Page 1 of pgPrincipal is the "Testes" page. An
    // ASSERT failing inside passos returns only from passos, so Escape is still pressed and
    // ShowModal still returns.
    ui_->Then([&] {
      ui_->Select("pgPrincipal", 1);
      passos();
      ui_->PressKey(ui::vkEscape);
    });
    janela_->ShowModal();
  }
  // Pages from the top of the "Testes" tree: {"pgTestes", 0}, {"pgEndPoints", 1}...
  void Abrir(std::initializer_list<std::pair<const char*, int>> caminho) {
    // Selected from outer to inner, because an inner page control lies on the outer page chosen
    // just before it.
    for (const auto& [paginas, indice] : caminho) ui_->Select(paginas, indice);
  }
  void AbrirEndPoint(int grupo, int pagina) {
    // grupo is both the pgEndPoints page and the index into kGrupos. For example, AbrirEndPoint(1,
    // 0) selects pgTestes 0, pgEndPoints 1 and pgCob 0.
    static const char* kGrupos[] = {"pgPix", "pgCob", "pgCobV", "pgSimularPagamento"};
    Abrir({{"pgTestes", 0}, {"pgEndPoints", grupo}, {kGrupos[grupo], pagina}});
  }
  // Replaces a field's text as an operator does: cleared, then typed.
  void Digitar(const char* campo, const std::string& texto) {
    // Cleared first so the typed text replaces any default instead of being appended to it. Type
    // goes through key handling, so masks apply.
    ui_->Control<ui::TEdit>(campo).SetText("");
    ui_->Type(campo, texto);
  }
  Linhas Area(const char* nome) const { return ui_->Control<ui::TMemo>(nome).Lines().Items(); }
  Linhas Log() const { return janela_->mLog->Lines().Items(); }
  static bool Tem(const Linhas& linhas, const std::string& linha) {
    return std::find(linhas.begin(), linhas.end(), linha) != linhas.end();
  }
  // The value of the first line that starts with `inicio` ("  Pix[0].endToEndId").
  static std::string Valor(const Linhas& linhas, const std::string& inicio) {
    // rfind at position 0 is a starts-with test on `inicio` plus ": ". For example, "  Pix.valor:
    // 5,00" with "  Pix.valor" gives "5,00". A missing line gives "", the same as an empty value.
    for (const std::string& l : linhas)
      if (l.rfind(inicio + ": ", 0) == 0) return l.substr(inicio.size() + 2);
    return {};
  }
  static std::string Texto(const Linhas& linhas) {
    // Joins the lines for failure messages.
    std::string t;
    for (const std::string& l : linhas) t += l + "\n";
    return t;
  }

  // Creates an immediate charge with the tool and returns its txid.
  std::string CriarCobranca(const std::string& valor) {
    // The speed button fills a txid, which is read back so the answer's dump can be checked
    // against it.
    AbrirEndPoint(1, 0);
    ui_->Click("sbCriarCobrancaImediata_GerarTxId");
    const std::string txid = ui_->Text("edtCriarCobrancaImediataTxId");
    Digitar("edtCriarCobrancaImediataValor", valor);
    ui_->Click("btCriarCobrancaImediata");
    EXPECT_EQ(Valor(Area("mCriarCobrancaImediata"), "  CobGerada.txId"), txid) << Texto(Area("mCriarCobrancaImediata"));
    return txid;
  }
  // A charge created and paid; returns the Pix's end-to-end id.
  std::string PixRecebido(const std::string& valor) {
    // The sandbox marks the charge paid, then the charge is consulted. Its Pix lines carry four
    // spaces because they sit under "  Cobranca". An empty result means no Pix was listed; callers
    // assert on that.
    const std::string txid = CriarCobranca(valor);
    EXPECT_TRUE(sandbox_->MarkPaid(txid));
    AbrirEndPoint(1, 1);
    Digitar("edtConsultarCobrancaImediataTxId", txid);
    ui_->Click("btConsultarCobrancaImediata");
    return Valor(Area("mConsultarCobrancaImediata"), "    Cobranca.Pix[0].endToEndId");
  }

  std::unique_ptr<TfrmZOZuPixConfig> janela_;
};

TEST_F(FerramentasTestes, PixListRefundAndTheirProblems) {
  GravarIni();
  Rodar([&] {
    // Two separate charges paid, so the Pix list has two Pix with different amounts.
    const std::string e2e1 = PixRecebido("3,00");
    const std::string e2e2 = PixRecebido("5,00");
    ASSERT_FALSE(e2e1.empty());
    ASSERT_FALSE(e2e2.empty());

    AbrirEndPoint(0, 2);  // SolicitarDevolucaoPix
    Digitar("edtSolicitarDevolucaoPixE2eid", e2e1);
    Digitar("edtSolicitarDevolucaoPixValor", "1,25");
    Digitar("edtSolicitarDevolucaoPixDescricao", "Troco a mais");
    ui_->Click("btSolicitarDevolucaoPix");
    // The id field starts empty and the first click fills it.
    const std::string idDevolucao = ui_->Text("edtSolicitarDevolucaoPixId");
    EXPECT_EQ(idDevolucao.size(), 32u) << "an empty id is filled, and stays for a retry";
    Linhas devolucao = Area("mSolicitarDevolucaoPix");
    ASSERT_GE(devolucao.size(), 10u);
    EXPECT_EQ(devolucao[0].front(), '{') << "the answer's JSON comes first";
    EXPECT_EQ(Linhas(devolucao.begin() + 1, devolucao.begin() + 5),
              (Linhas{"  Devolucao.valor: 1,25", "  Devolucao.natureza: ORIGINAL",
                      "  Devolucao.descricao: Troco a mais", "  Devolucao.id: " + idDevolucao}));
    EXPECT_EQ(Valor(devolucao, "  Devolucao.status"), "DEVOLVIDO");

    // "Solicitar" again (an answer thought lost): the same id, never a second refund.
    ui_->Click("btSolicitarDevolucaoPix");
    EXPECT_EQ(ui_->Text("edtSolicitarDevolucaoPixId"), idDevolucao);
    const std::string problema = Texto(Area("mSolicitarDevolucaoPix"));
    EXPECT_NE(problema.find("PixDevolucaoInvalida"), std::string::npos) << problema;
    EXPECT_EQ(Area("mSolicitarDevolucaoPix").size(), 1u) << "a problem has no dump";

    AbrirEndPoint(0, 3);  // ConsultarDevolucaoPix
    Digitar("edtConsultarDevolucaoPixE2eid", e2e1);
    Digitar("edtConsultarDevolucaoPixId", idDevolucao);
    ui_->Click("btConsultarDevolucaoPix");
    EXPECT_EQ(Valor(Area("mConsultarDevolucaoPix"), "  Devolucao.valor"), "1,25");
    // An unknown refund id gives the not-found problem instead of a dump.
    Digitar("edtConsultarDevolucaoPixId", "naoexiste1");
    ui_->Click("btConsultarDevolucaoPix");
    EXPECT_NE(Texto(Area("mConsultarDevolucaoPix")).find("PixDevolucaoNaoEncontrada"), std::string::npos);

    AbrirEndPoint(0, 1);  // ConsultarPixRecebidos
    ui_->Click("btConsultarPixRecebidos");
    Linhas lista = Area("mConsultarPixRecebidos");
    // The shape is the JSON, "", the count, "", then the first Pix. The order of the two Pix is
    // not fixed, so the refunded one is found by its end-to-end id.
    ASSERT_GE(lista.size(), 5u) << Texto(lista) << Pedidos("/pix", "GET").back().query;
    EXPECT_EQ(lista[1], "");
    EXPECT_EQ(lista[2], "Encontrado: 2, documentos PIX");
    EXPECT_EQ(lista[3], "");
    EXPECT_EQ(lista[4].rfind("  Pix[0].endToEndId: ", 0), 0u) << lista[4];
    const bool primeiroRefundado = Valor(lista, "  Pix[0].endToEndId") == e2e1;
    const std::string refundado = primeiroRefundado ? "  Pix[0]" : "  Pix[1]";
    EXPECT_EQ(Valor(lista, refundado + ".devolucoes"), "1");
    EXPECT_EQ(Valor(lista, refundado + ".devolucoes[0].valor"), "1,25");
    EXPECT_EQ(Valor(lista, refundado + ".devolucoes[0].id"), idDevolucao);
    // Three empty lines: one before the count and one before each of the two Pix.
    const auto vazias = std::count(lista.begin(), lista.end(), "");
    EXPECT_EQ(vazias, 3) << "an empty line before the count and before each Pix";

    AbrirEndPoint(0, 0);  // ConsultarPix
    Digitar("edtConsultarPixE2eid", e2e2);
    ui_->Click("btConsultarPix");
    const Linhas pix = Area("mConsultarPix");
    ASSERT_GE(pix.size(), 2u);
    EXPECT_EQ(pix[1], "  Pix.endToEndId: " + e2e2);
    EXPECT_EQ(Valor(pix, "  Pix.valor"), "5,00");
    EXPECT_EQ(Valor(pix, "  Pix.devolucoes"), "0");
    // A well-formed but unknown end-to-end id.
    Digitar("edtConsultarPixE2eid", "E00000000202612131200naoexiste00");
    ui_->Click("btConsultarPix");
    EXPECT_NE(Texto(Area("mConsultarPix")).find("PixNaoEncontrado"), std::string::npos) << Texto(Area("mConsultarPix"));
  });
  // Read after the window closed. Both PUTs share a path because the id was kept: the first is
  // created (201), and the retry is refused (400).
  const auto pedidos = Pedidos("/devolucao/", "PUT");
  ASSERT_EQ(pedidos.size(), 2u);
  EXPECT_EQ(pedidos[0].path, pedidos[1].path) << "the retry names the same refund";
  EXPECT_EQ(pedidos[0].status, 201);
  EXPECT_EQ(pedidos[1].status, 400) << "refunded once";
}

TEST_F(FerramentasTestes, ImmediateChargeCreatedConsultedListedAndCancelled) {
  GravarIni();
  Rodar([&] {
    AbrirEndPoint(1, 0);
    // No amount is typed, so the field's default is used, which shows as "1,00". The AlterarValor
    // box turns modalidadeAlteracao to True.
    ui_->Click("sbCriarCobrancaImediata_GerarTxId");
    const std::string txid = ui_->Text("edtCriarCobrancaImediataTxId");
    Digitar("edtCriarCobrancaImediataSolicitacao", "Pedido 42");
    ui_->Click("chCriarCobrancaImediataAlterarValor");
    ui_->Click("btCriarCobrancaImediata");
    const Linhas criada = Area("mCriarCobrancaImediata");
    ASSERT_GE(criada.size(), 4u);
    EXPECT_EQ(criada[1].rfind("  CobGerada.calendario.criacao: ", 0), 0u);
    EXPECT_EQ(Valor(criada, "  CobGerada.calendario.expiracao"), "3600");
    EXPECT_EQ(Valor(criada, "  CobGerada.status"), "ATIVA");
    EXPECT_EQ(Valor(criada, "  CobGerada.valor.original"), "1,00");
    EXPECT_EQ(Valor(criada, "  CobGerada.valor.modalidadeAlteracao"), "True");
    // The code follows a marker line, which has an empty line before it.
    const auto marca = std::find(criada.begin(), criada.end(), "- pixCopiaECola -");
    ASSERT_NE(marca, criada.end());
    ASSERT_EQ(criada.end() - marca, 2) << "the code is the last line";
    EXPECT_EQ(*(marca - 1), "");
    const std::string brcode = *(marca + 1);
    EXPECT_EQ(brcode.rfind("000201", 0), 0u) << brcode;
    // The last four characters are the CRC16 of everything before them.
    EXPECT_EQ(brcode.substr(brcode.size() - 4), CalcularCRC16BRCode(brcode.substr(0, brcode.size() - 4)));
    EXPECT_FALSE(ui_->Control<ui::TImage>("imgCriarCobrancaImediataQRCode").Picture().IsEmpty());
    // Clearing empties both the area and the QR image.
    ui_->Click("btLimparCriarCobrancaImediata");
    EXPECT_TRUE(Area("mCriarCobrancaImediata").empty());
    EXPECT_TRUE(ui_->Control<ui::TImage>("imgCriarCobrancaImediataQRCode").Picture().IsEmpty());

    AbrirEndPoint(1, 1);
    Digitar("edtConsultarCobrancaImediataTxId", txid);
    ui_->Click("btConsultarCobrancaImediata");
    EXPECT_EQ(Valor(Area("mConsultarCobrancaImediata"), "  Cobranca.txId"), txid);
    Digitar("edtConsultarCobrancaImediataTxId", "naoexiste0000000000000000001");
    ui_->Click("btConsultarCobrancaImediata");
    EXPECT_NE(Texto(Area("mConsultarCobrancaImediata")).find("CobNaoEncontrado"), std::string::npos)
        << Texto(Area("mConsultarCobrancaImediata"));

    AbrirEndPoint(1, 2);
    // Without the location box checked, only charges without a location are listed.
    ui_->Click("btConsultarCobrancas");  // only charges without a location: none
    EXPECT_TRUE(Tem(Area("mConsultarCobrancas"), "Encontrado: 0, Cobranças"));
    ui_->Click("chConsultarCobrancasComLocation");
    ui_->Click("btConsultarCobrancas");
    const Linhas lista = Area("mConsultarCobrancas");
    ASSERT_GE(lista.size(), 4u) << Texto(lista);
    // The sandbox keeps the charges of earlier tests too: every one is listed.
    const auto listadas = std::count_if(lista.begin(), lista.end(), [](const std::string& l) {
      return l.rfind("  Cob[", 0) == 0 && l.find("].txId: ") != std::string::npos;
    });
    // The count line must match the number of txId lines, whatever earlier tests left in the
    // sandbox.
    EXPECT_EQ(lista[2], "Encontrado: " + std::to_string(listadas) + ", Cobranças");
    EXPECT_TRUE(std::any_of(lista.begin(), lista.end(), [&](const std::string& l) {
      return l.rfind("  Cob[", 0) == 0 && l.ends_with("].txId: " + txid);
    })) << Texto(lista);

    AbrirEndPoint(1, 3);
    Digitar("edtCancelarCobrancaTxID", txid);
    ui_->Click("btCancelarCobranca");
    EXPECT_EQ(Valor(Area("mCancelarCobranca"), "  Cobrança.status"), "REMOVIDA_PELO_USUARIO_RECEBEDOR");
    // The second cancel on a removed charge leaves only the problem line.
    ui_->Click("btCancelarCobranca");
    EXPECT_EQ(Area("mCancelarCobranca").size(), 1u) << "a removed charge cannot be revised: its problem";
  });
  // The cancel is a PATCH whose body holds only the new status.
  const auto revisoes = Pedidos("/cob/", "PATCH");
  ASSERT_FALSE(revisoes.empty());
  EXPECT_EQ(revisoes[0].body, R"({"status":"REMOVIDA_PELO_USUARIO_RECEBEDOR"})");
  // Only one charge was created, with a generated txid, hence one PUT to /cob/. Its body carries
  // the request text and the key from the ini file.
  const auto criacao = Pedidos("/cob/", "PUT");
  ASSERT_EQ(criacao.size(), 1u);
  EXPECT_NE(criacao[0].body.find(R"("solicitacaoPagador":"Pedido 42")"), std::string::npos) << criacao[0].body;
  EXPECT_NE(criacao[0].body.find(R"("chave":"pix@padaria-exemplo.com.br")"), std::string::npos);
}

TEST_F(FerramentasTestes, DebtorRulesOfTheImmediateCharge) {
  GravarIni();
  const struct {
    const char* nome;
    const char* documento;
    const char* esperado;  // in the request body; nullptr: no debtor at all
  } casos[] = {
      {"Francisco", "12345678909", R"("devedor":{"cpf":"12345678909","nome":"Francisco"})"},
      {"Padaria", "12345678000195", R"("devedor":{"cnpj":"12345678000195","nome":"Padaria"})"},
      {"   ", "12345678909", nullptr},
  };
  Rodar([&] {
    AbrirEndPoint(1, 0);
    for (const auto& c : casos) {
      // The journal is cleared per case, so Pedidos sees only that case's creation. The txid field
      // stays empty here, so the creation is a POST to /cob.
      sandbox_->ClearJournal();
      // SetText writes directly, even into the document field that a blank name disables. The
      // third case's name is only spaces, which counts as blank, so no debtor is sent despite the
      // CPF.
      ui_->Control<ui::TEdit>("edtCriarCobrancaImediataNomeDevedor").SetText(c.nome);
      ui_->Control<ui::TEdit>("edtCriarCobrancaImediataCPFCNPJ").SetText(c.documento);
      ui_->Click("btCriarCobrancaImediata");
      const auto criacao = Pedidos("/cob", "POST");
      ASSERT_EQ(criacao.size(), 1u) << c.nome;
      if (c.esperado)
        EXPECT_NE(criacao[0].body.find(c.esperado), std::string::npos) << criacao[0].body;
      else
        EXPECT_EQ(criacao[0].body.find("devedor"), std::string::npos) << criacao[0].body;
    }
    // The last case left the name blank.
    EXPECT_FALSE(ui_->Control<ui::TEdit>("edtCriarCobrancaImediataCPFCNPJ").Enabled())
        << "a blank name leaves the document disabled";

    // A name without any document: nothing is sent, the error goes to the log.
    sandbox_->ClearJournal();
    ui_->Control<ui::TEdit>("edtCriarCobrancaImediataNomeDevedor").SetText("Francisco");
    ui_->Control<ui::TEdit>("edtCriarCobrancaImediataCPFCNPJ").SetText("");
    ui_->Click("btCriarCobrancaImediata");
    // No request of any method went to /cob.
    EXPECT_TRUE(Pedidos("/cob").empty());
    EXPECT_TRUE(Area("mCriarCobrancaImediata").empty());
    EXPECT_TRUE(Tem(Log(), "Caso o Nome do Devedor seja Informado, e necessário informar CPF ou CNPJ"));

    // An amount that is not a number counts as 0: the charge goes without an
    // amount, which the PSP refuses.
    ui_->Control<ui::TEdit>("edtCriarCobrancaImediataNomeDevedor").SetText("");
    // "abc" counts as 0, so the body has no valor at all, and the PSP's 400 problem is the area's
    // only line.
    Digitar("edtCriarCobrancaImediataValor", "abc");
    ui_->Click("btCriarCobrancaImediata");
    const auto criacao = Pedidos("/cob", "POST");
    ASSERT_EQ(criacao.size(), 1u);
    EXPECT_EQ(criacao[0].body.find("valor"), std::string::npos) << criacao[0].body;
    const Linhas problema = Area("mCriarCobrancaImediata");
    ASSERT_EQ(problema.size(), 1u) << Texto(problema);
    EXPECT_NE(problema[0].find(R"("status":400)"), std::string::npos) << problema[0];
  });
  // The rule's error went only to the log, never to a dialog.
  EXPECT_FALSE(MostrouMensagem("Caso o Nome")) << "no dialog on the \"Testes\" page";
}

// Letters, dashes and spaces are refused while typing. "1a2-3 4" keeps 1234 and shows "123.4".
// Seven more digits make 11, the CPF mask, and one more makes 12, the CNPJ mask. Backspace drops
// the last digit and returns to the CPF mask, with the caret at 14, the end of "123.456.789-09".
TEST_F(FerramentasTestes, CpfCnpjInputsTakeOnlyDigitsAndSwitchMaskAtTwelve) {
  GravarIni();
  Rodar([&] {
    AbrirEndPoint(0, 1);
    ui_->Type("edtConsultarPixRecebidosCPFCNPJ", "1a2-3 4");
    EXPECT_EQ(ui_->Text("edtConsultarPixRecebidosCPFCNPJ"), "123.4");
    ui_->Type("edtConsultarPixRecebidosCPFCNPJ", "5678909");
    EXPECT_EQ(ui_->Text("edtConsultarPixRecebidosCPFCNPJ"), "123.456.789-09");
    ui_->Type("edtConsultarPixRecebidosCPFCNPJ", "1");
    EXPECT_EQ(ui_->Text("edtConsultarPixRecebidosCPFCNPJ"), "12.345.678/9091");
    ui_->PressKey(ui::vkBack);
    EXPECT_EQ(ui_->Text("edtConsultarPixRecebidosCPFCNPJ"), "123.456.789-09");
    EXPECT_EQ(ui_->Control<ui::TEdit>("edtConsultarPixRecebidosCPFCNPJ").SelStart(), 14);

    AbrirEndPoint(1, 0);
    // The document field stays disabled until a debtor name is typed.
    EXPECT_FALSE(ui_->Control<ui::TEdit>("edtCriarCobrancaImediataCPFCNPJ").Enabled());
    ui_->Type("edtCriarCobrancaImediataNomeDevedor", "Ana");
    ui_->Type("edtCriarCobrancaImediataCPFCNPJ", "12345678000195");
    EXPECT_EQ(ui_->Text("edtCriarCobrancaImediataCPFCNPJ"), "12.345.678/0001-95");
  });
}

TEST_F(FerramentasTestes, DueDateChargesCreatedListedAndAFailureShown) {
  GravarIni();
  Rodar([&] {
    AbrirEndPoint(2, 0);
    EXPECT_FALSE(ui_->Control<ui::TImage>("imgCobVQRCode").Visible());
    // Fixed counts of choices in the interest and discount combos.
    EXPECT_EQ(ui_->Control<ui::TComboBox>("cbxCobVJurosModalidade").Items().Count(), 9);
    EXPECT_EQ(ui_->Control<ui::TComboBox>("cbxCobVDescontoModalidade").Items().Count(), 7);
    ui_->Select("cbxCobVDescontoModalidade", 1);
    Digitar("edtCobVDescontoValor", "0,10");
    // Each click creates one due-date charge, a PUT to /cobv/, so three are listed later.
    for (int i = 0; i < 3; ++i) ui_->Click("btCriarCobV");
    EXPECT_TRUE(ui_->Control<ui::TImage>("imgCobVQRCode").Visible());
    EXPECT_TRUE(ui_->Control<ui::TLabel>("lCobVCopiaECola").Visible());
    const std::string brcode = ui_->Text("edtCobVCopiaECola");
    EXPECT_EQ(brcode.substr(brcode.size() - 4), CalcularCRC16BRCode(brcode.substr(0, brcode.size() - 4)));
    ui_->Click("btCobVCopiaECola");
    // The copy button puts exactly the shown code on the clipboard.
    EXPECT_EQ(ui_->Scripted().ClipboardText(), brcode);

    AbrirEndPoint(2, 2);
    ui_->Click("chCobVConsultarListaComLocation");
    ui_->Click("btCobVConsultarLista");
    const Linhas lista = Area("mCobVConsultarLista");
    // Each of the three charges adds only an empty line, with no dump lines after it.
    ASSERT_EQ(lista.size(), 6u) << Texto(lista);
    EXPECT_EQ(Linhas(lista.begin() + 1, lista.end()), (Linhas{"", "Encontrado: 3, Cobranças", "", "", ""}));

    AbrirEndPoint(2, 1);
    const auto criadas = Pedidos("/cobv/", "PUT");
    ASSERT_EQ(criadas.size(), 3u);
    // The txid is the last path segment of the first creation.
    const std::string txid = criadas[0].path.substr(criadas[0].path.rfind('/') + 1);
    Digitar("edtCobVConsultarTxID", txid);
    ui_->Click("btCobVConsultar");
    // A due-date consult shows only the answer's JSON, on one line.
    ASSERT_EQ(Area("mCobVConsultar").size(), 1u);
    EXPECT_NE(Area("mCobVConsultar")[0].find("\"txid\":\"" + txid + "\""), std::string::npos);

    AbrirEndPoint(2, 3);
    Digitar("edtCobVCancelarTxID", txid);
    ui_->Click("btCobVCancelar");
    EXPECT_NE(Texto(Area("mCobVCancelar")).find("REMOVIDA_PELO_USUARIO_RECEBEDOR"), std::string::npos);

    // A refused creation: its problem on the immediate charge's page, the code hidden.
    AbrirEndPoint(2, 0);
    // The amount of 0,00 is refused. The code controls shown by the earlier creations are hidden
    // again.
    Digitar("edtCobVValor", "0,00");
    ui_->Click("btCriarCobV");
    EXPECT_FALSE(ui_->Control<ui::TImage>("imgCobVQRCode").Visible());
    EXPECT_FALSE(ui_->Control<ui::TEdit>("edtCobVCopiaECola").Visible());
    EXPECT_FALSE(ui_->Control<ui::TButton>("btCobVCopiaECola").Visible());
    EXPECT_FALSE(ui_->Control<ui::TLabel>("lCobVCopiaECola").Visible());
    const Linhas problema = Area("mCriarCobrancaImediata");
    ASSERT_EQ(problema.size(), 1u);
    EXPECT_NE(problema[0].find(R"("status":400)"), std::string::npos) << problema[0];
  });
  // The first creation's body holds the default debtor, validadeAposVencimento 7, a fixed-date
  // discount list because discount mode 1 was chosen, and the amount "0.50" with a dot, unlike the
  // comma on screen.
  const auto criadas = Pedidos("/cobv/", "PUT");
  ASSERT_GE(criadas.size(), 1u);
  const std::string& corpo = criadas[0].body;
  EXPECT_NE(corpo.find(R"("devedor":{"cpf":"12345678909","nome":"Consumidor Exemplo"})"), std::string::npos) << corpo;
  EXPECT_NE(corpo.find(R"("validadeAposVencimento":7)"), std::string::npos) << corpo;
  EXPECT_NE(corpo.find(R"("descontoDataFixa":[{)"), std::string::npos) << corpo;
  EXPECT_NE(corpo.find(R"("original":"0.50")"), std::string::npos) << corpo;
}

// The simulation checks, in their order, with a PSP that is not the tool's,
// in production and without the PagSeguro token.
TEST_F(FerramentasTestes, SimulationChecksInOrder) {
  GravarIni();
  // The default PSP index is Inter, so each tool only logs that the configured PSP is not its own,
  // and no request is sent. PixPDV is clicked once without a QR code id and once with "123". Both
  // clicks log the PSP message, and the QR code id dialog never shows.
  Rodar([&] {
    AbrirEndPoint(3, 0);
    ui_->Click("btBBSimulaPagamento_Executar");
    AbrirEndPoint(3, 1);
    ui_->Click("btPagSeguroPagar");
    AbrirEndPoint(3, 2);
    ui_->Click("btPixPDVSimularPagto");
    ui_->Type("edtPixPDVQRCodeID", "123");
    ui_->Click("btPixPDVSimularPagto");
    for (const char* area : {"mBBSimulaPagamento", "mPagSeguro", "mPixPDV"}) EXPECT_TRUE(Area(area).empty()) << area;
  });
  const Linhas log = Log();
  EXPECT_TRUE(Tem(log, "PSP Configurado, não é Banco do Brasil"));
  EXPECT_TRUE(Tem(log, "PSP Configurado não é PagSeguro"));
  EXPECT_EQ(std::count(log.begin(), log.end(), "PSP Configurado não é PIXPDV"), 2)
      << "no settings index selects PixPDV: checked before its empty QR code id";
  EXPECT_FALSE(MostrouMensagem("Preencha a QRCode_ID"));
  EXPECT_TRUE(Pedidos("/pagar").empty());
  EXPECT_TRUE(Pedidos("/pix/pay/").empty());
}

// Writes settings sections for the two PSPs whose simulation tools need credentials.
class SimulacoesNoSandbox : public FerramentasTestes {
 protected:
  // Banco do Brasil and PagSeguro with the sandbox's demo credentials.
  void GravarIniSimulacoes() {
    const auto secao = [&](const std::string& nome) {
      // Each section is CRLF-separated INI text with the sandbox's client id, secret, key file and
      // certificate file.
      return "[" + nome + "]\r\nChavePIX=pix@padaria-exemplo.com.br\r\nClientID=" + sandbox_->Options().clientId +
             "\r\nClientSecret=" + sandbox_->Options().clientSecret +
             "\r\nDeveloperApplicationKey=norvex-app-key\r\nArqChavePrivada=" + sandbox_->ClientKeyFile().string() +
             "\r\nArqCertificado=" + sandbox_->ClientCertificateFile().string() + "\r\n";
    };
    GravarIni(secao("BancoBrasil") + secao("PagSeguro"));
  }
};

TEST_F(SimulacoesNoSandbox, BancoDoBrasilPaysTheCodeOnlyInTheTestEnvironment) {
  GravarIniSimulacoes();
  Rodar(
      [&] {
        const std::string txid = CriarCobranca("2,00");
        const Linhas criada = Area("mCriarCobrancaImediata");
        const std::string brcode = criada.back();
        // The timer is enabled so the test can check that the simulation restores it afterwards.
        janela_->tmConsultarPagto->SetEnabled(true);  // a checkout poll running meanwhile

        AbrirEndPoint(3, 0);
        Digitar("edtBBSimulaPagamento_pixCopiaECola", brcode);
        ui_->Click("btBBSimulaPagamento_Executar");
        // A success fills the area with three lines: the result code, an empty line and the
        // message.
        EXPECT_EQ(Area("mBBSimulaPagamento"), (Linhas{"Result Code: 200", "", "Pagamento efetuado com sucesso"}));
        EXPECT_TRUE(janela_->tmConsultarPagto->Enabled()) << "the polling timer is back as it was";
        ui_->Click("btBBSimulaPagamento_Executar");  // already paid: the error goes to the area
        EXPECT_EQ(Area("mBBSimulaPagamento").size(), 1u);
        EXPECT_NE(Texto(Area("mBBSimulaPagamento")).find("Código Pix não encontrado ou já pago"), std::string::npos);
        janela_->tmConsultarPagto->SetEnabled(false);

        // Production is set on the loaded configuration. The journal is cleared so the /pagar
        // check covers only the next click.
        janela_->Configuracao().PixCD().Ambiente = TZOZuPixCDAmbiente::ambProducao;
        sandbox_->ClearJournal();
        ui_->Click("btBBSimulaPagamento_Executar");
        EXPECT_TRUE(Pedidos("/pagar").empty());
        EXPECT_TRUE(Tem(Log(), "Função só disponível em ambiente de Testes"));
        (void)txid;
      },
      kIndiceBancoDoBrasil);
}

TEST_F(SimulacoesNoSandbox, PagSeguroNeedsItsTokenPay) {
  GravarIniSimulacoes();
  Rodar(
      [&] {
        // A real charge gives the tool a txid to pay.
        const std::string txid = CriarCobranca("2,00");
        AbrirEndPoint(3, 1);
        Digitar("edtPagSeguroTxID", txid);
        // Without the token the tool only logs, and sends nothing.
        ui_->Click("btPagSeguroPagar");
        EXPECT_TRUE(Tem(Log(), "Token Pay para simulação de pagamento não foi informado"));
        EXPECT_TRUE(Pedidos("/pix/pay/").empty());
        Digitar("edtPagSeguroTokenPay", sandbox_->Options().pagSeguroTokenPay);
        ui_->Click("btPagSeguroPagar");
        EXPECT_EQ(Area("mPagSeguro"), Linhas{"Result Code: 200"});
        ui_->Click("btPagSeguroPagar");  // already paid
        // Paying an already paid charge gives a 404 in the area.
        EXPECT_NE(Texto(Area("mPagSeguro")).find("404"), std::string::npos) << Texto(Area("mPagSeguro"));
      },
      kIndicePagSeguro);
  // Only the two clicks with the token reached the sandbox.
  EXPECT_EQ(Pedidos("/pix/pay/").size(), 2u);
}

TEST_F(FerramentasTestes, MateraLinkOpensThePaymentPageThatPaysTheCode) {
  GravarIni();
  std::string brcode;
  Rodar([&] {
    CriarCobranca("4,00");
    // The code is kept outside Rodar, to be pasted into the page after the window closes.
    brcode = Area("mCriarCobrancaImediata").back();
    AbrirEndPoint(3, 3);
    ui_->Click("lbMateraSimularPagamento");
  });
  // Clicking the label opened the sandbox page's URL instead of sending a request.
  const auto& abertos = ui_->Scripted().OpenedDocuments();
  ASSERT_EQ(abertos.size(), 1u);
  EXPECT_EQ(abertos[0], sandbox_->BaseUrl() + "/matera/simulacao-pagamento");

  // The page as the operator's browser uses it: the form, then the code pasted.
  httplib::SSLClient navegador("127.0.0.1", sandbox_->Port());
  // The sandbox's CA lets the TLS client verify the server.
  navegador.set_ca_cert_path(sandbox_->CaFile().string().c_str());
  const auto pagina = navegador.Get("/matera/simulacao-pagamento");
  ASSERT_TRUE(pagina);
  EXPECT_EQ(pagina->status, 200);
  EXPECT_NE(pagina->body.find("<textarea name=\"pix\""), std::string::npos);
  // Posted as the page's form does, under the field name "pix".
  const auto pago = navegador.Post("/matera/simulacao-pagamento", httplib::Params{{"pix", brcode}});
  ASSERT_TRUE(pago);
  EXPECT_EQ(pago->status, 200);
  EXPECT_NE(pago->body.find("Pagamento efetuado com sucesso"), std::string::npos);
  const auto deNovo = navegador.Post("/matera/simulacao-pagamento", httplib::Params{{"pix", brcode}});
  ASSERT_TRUE(deNovo);
  EXPECT_EQ(deNovo->status, 404) << "a paid charge is not paid again";
}

TEST_F(FerramentasTestes, StaticCodeGeneratedAndAnalysedWithItsCrc) {
  GravarIni();
  Rodar([&] {
    Abrir({{"pgTestes", 1}, {"pgQRCode", 0}});
    // Analysing stays disabled until a code exists.
    EXPECT_FALSE(ui_->Control<ui::TButton>("btQREAnalisar").Enabled()) << "nothing to analyse yet";
    Digitar("edtQREValor", "12,34");
    ui_->Type("edtQRETxId", "PEDIDO42");
    ui_->Type("edtQREInfoAdicional", "Mesa 7");
    ui_->Click("btQREGerar");
    const Linhas area = Area("mQRE");
    ASSERT_EQ(area.size(), 1u);
    const std::string codigo = area[0];
    EXPECT_EQ(codigo.substr(codigo.size() - 4), CalcularCRC16BRCode(codigo.substr(0, codigo.size() - 4)));
    EXPECT_FALSE(ui_->Control<ui::TImage>("imgQRE").Picture().IsEmpty());
    ui_->Click("btQREAnalisar");
    const Linhas log = Log();
    // The title is preceded by an empty line, and the analysis lines follow it in this exact
    // order.
    const auto titulo = std::find(log.begin(), log.end(), "----- Analise do QRCode Estático -----");
    ASSERT_NE(titulo, log.end());
    EXPECT_EQ(*(titulo - 1), "");
    EXPECT_EQ(Linhas(titulo + 1, log.end()),
              (Linhas{"ChavePix: pix@padaria-exemplo.com.br", "TipoChavePix: tchEmail", "infoAdicional: Mesa 7",
                      "pss: 0", "NomeRecebedor: Padaria Exemplo Ltda", "CidadeRecebedor: Sao Paulo",
                      "CEPRecebedor: 01310100", "Valor: 12,34", "TxId: PEDIDO42"}));

    // A code whose CRC was altered: analysed all the same, the mismatch reported.
    const std::string errado = codigo.substr(0, codigo.size() - 4) + (codigo.ends_with("0000") ? "1111" : "0000");
    // The code is written into the area directly, and the log is cleared so the lines found come
    // from this analysis only.
    ui_->Control<ui::TMemo>("mQRE").Lines().SetText(errado);
    janela_->mLog->Lines().Clear();
    ui_->Click("btQREAnalisar");
    EXPECT_TRUE(Tem(Log(), "TxId: PEDIDO42"));
    // The message names both the CRC found in the code and the one calculated.
    EXPECT_TRUE(Tem(Log(), "CRC: " + errado.substr(errado.size() - 4) + " não confere, o calculado é " +
                               codigo.substr(codigo.size() - 4)))
        << Texto(Log());

    // Typing into an input empties the code and the image, and disables analysis again.
    ui_->Type("edtQRETxId", "9");  // a changed input empties the code
    EXPECT_TRUE(Area("mQRE").empty());
    EXPECT_TRUE(ui_->Control<ui::TImage>("imgQRE").Picture().IsEmpty());
    EXPECT_FALSE(ui_->Control<ui::TButton>("btQREAnalisar").Enabled());
  });
}

TEST_F(FerramentasTestes, DynamicCodeGeneratedAndAnalysed) {
  GravarIni();
  Rodar([&] {
    Abrir({{"pgTestes", 1}, {"pgQRCode", 1}});
    // The typed location becomes the code's URL, a single line in the area.
    ui_->Type("edtQRDLocation", "pix.example.com/qr/v2/9d36b84fc70b478fb95c12729b90ca25");
    ui_->Click("btQRDGerar");
    const Linhas area = Area("mQRD");
    ASSERT_EQ(area.size(), 1u);
    EXPECT_FALSE(ui_->Control<ui::TImage>("imgQRD").Picture().IsEmpty());
    // The button puts the area's code on the clipboard.
    ui_->Click("btQRDColar");
    EXPECT_EQ(ui_->Scripted().ClipboardText(), area[0]);
    ui_->Click("btQRDAnalisar");
    const Linhas log = Log();
    const auto titulo = std::find(log.begin(), log.end(), "----- Analise do QRCode Dinâmico -----");
    ASSERT_NE(titulo, log.end());
    // The receiver's data comes from the settings, the amount is 0,00, and the TxId shows "***".
    EXPECT_EQ(Linhas(titulo + 1, log.end()),
              (Linhas{"URL: pix.example.com/qr/v2/9d36b84fc70b478fb95c12729b90ca25",
                      "NomeRecebedor: Padaria Exemplo Ltda", "CidadeRecebedor: Sao Paulo", "CEPRecebedor: 01310100",
                      "Valor: 0,00", "TxId: ***"}));
  });
}

}  // namespace
}  // namespace norvex::pix::testing
