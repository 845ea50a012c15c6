// The TEF window in process, on the headless renderer and the virtual clock:
// its settings file, the interactive sale of mode "config" with several
// payments on the stand-in PayGo Web library, and the operation receipt.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "platform/env/user_environment.h"
#include "platform/ui/application.h"
#include "tef/checkout/comprovante_operacao.h"
#include "tef/checkout/frm_tef_config.h"
#include "tests/platform/ui/headless_fixture.h"
#ifndef _WIN32  // the stand-in printer listens with POSIX sockets
#include "sim/posprinter/impressora_simulada.h"
#endif

namespace norvex::tef {
namespace {

namespace fs = std::filesystem;
using namespace norvex::ui;

// Reads the file as bytes, without newline translation, so CRLF endings and single-byte characters
// can be compared exactly.
std::string Ler(const fs::path& arquivo) {
  std::ifstream in(arquivo, std::ios::binary);
  std::ostringstream texto;
  texto << in.rdbuf();
  return texto.str();
}

// Searches the joined text, so a fragment may span several lines, as the CRLF-joined exception
// lines checked later do.
bool Contem(const TStrings& linhas, const std::string& trecho) { return linhas.Text().find(trecho) != std::string::npos; }

// The window with its call state, in a folder of its own that is also the
// current directory (TefConfig.ini lives there).
class TefWindowTest : public ui::testing::HeadlessTest {
 protected:
  // Each test runs in a random temp folder that is made the current directory, because the window
  // resolves TefConfig.ini against it. XDG_CONFIG_HOME also points inside that folder.
  void SetUp() override {
    HeadlessTest::SetUp();
    std::random_device rd;
    dir_ = fs::temp_directory_path() / ("norvex_tef_janela_" + std::to_string(rd()));
    fs::create_directories(dir_);
    anterior_ = fs::current_path();
    fs::current_path(dir_);
    ::setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
    ::setenv("PathPGWebLib", NORVEX_PGWEB_STANDIN_DIR "/PGWebLib.so", 1);
    ::setenv("NORVEX_PGWEB_CENARIO", "confirmacao", 1);
    // Venda.ini sits in the program folder, outside dir_, so it is removed both before and after
    // each test.
    fs::remove(VendaIni());
  }
  void TearDown() override {
    fs::current_path(anterior_);
    std::error_code erro;
    fs::remove_all(dir_, erro);
    fs::remove(VendaIni(), erro);
    ::unsetenv("NORVEX_PGWEB_CENARIO");
    HeadlessTest::TearDown();
  }
  static fs::path VendaIni() { return fs::path(DiretorioPrograma()) / "Venda.ini"; }

  // The call state is built from the fixture's fields, so tests set forma_ and valor_ before this
  // call and read resultado_ after ShowModal. The TEF working folder goes under dir_.
  std::unique_ptr<TfrmTefConfig> NovaJanela(const std::string& opcao) {
    opcao_ = opcao;
    auto janela = std::make_unique<TfrmTefConfig>(nullptr, ChamadaTef{opcao_, forma_, valor_, resultado_});
    janela->ZOZuTEFAPI1().SetDiretorioTrabalho((dir_ / "tef").string());
    return janela;
  }
  // Runs a step once the form named `nome` is the active one.
  void NoFormulario(const std::string& nome, std::function<void()> passo) {
    // The step waits until the named form is active, so it can answer a modal dialog from inside
    // that dialog's loop.
    ui->When([nome] { return Application().ActiveForm() && Application().ActiveForm()->Name == nome; },
             std::move(passo));
  }
  // Answers the payment dialog with a kind (index in the list) and an amount.
  void IncluirPagamento(int tipo, const std::string& valor) {
    NoFormulario("FormIncluirPagamento", [this, tipo, valor] {
      ui->Select("cbFormaPagamento", tipo);
      ui->Control<TEdit>("seValorPago").SetText(valor);
      ui->Click("btGravar");
    });
  }

  fs::path dir_, anterior_;
  std::string opcao_, forma_;
  double valor_ = 0;
  bool resultado_ = false;
};

// With no TefConfig.ini in the folder, the window shows its built-in defaults and logs that it
// read its settings.
TEST_F(TefWindowTest, WithoutSettingsFileTheDefaultsApply) {
  auto janela = NovaJanela("config");
  TfrmTefConfig& j = *janela;
  EXPECT_EQ(j.cbxGP->ItemIndex(), 0);
  EXPECT_EQ(j.cbxGP->Text(), "tefApiNenhum");
  EXPECT_EQ(j.cbxQRCode->Text(), "Auto");
  EXPECT_EQ(j.cbxTransacaoPendente->Text(), "Confirmar");
  EXPECT_EQ(j.cbxTransacaoPendenteInicializacao->Text(), "Processar Pendentes");
  EXPECT_EQ(j.cbxImpressaoViaCliente->Text(), "Imprimir");
  EXPECT_TRUE(j.cbSuportaDesconto->Checked());
  EXPECT_TRUE(j.cbSuportaSaque->Checked());
  EXPECT_TRUE(j.cbConfirmarAutomaticamente->Checked());
  EXPECT_FALSE(j.cbAutoAtendimento->Checked());
  EXPECT_EQ(j.cbxModeloPosPrinter->Text(), "ppEscPosEpson");
  EXPECT_EQ(j.cbxPagCodigo->Text(), "pc850");
  EXPECT_EQ(j.seColunas->Value(), 40);
  EXPECT_EQ(j.edRazaoSocialSwHouse->Text(), "VEDADIR ODUD");
  EXPECT_EQ(j.edNomeAplicacao->Text(), "RIDIDERoza");
  EXPECT_EQ(j.edVersaoAplicacao->Text(), "1.0");
  // The settings file is resolved against the current directory.
  EXPECT_EQ(j.NomeArquivoConfiguracao(), dir_ / "TefConfig.ini");
  EXPECT_TRUE(Contem(j.mLog->Lines(), "- LerConfiguracao"));
  EXPECT_EQ(j.cbxPorta->Items()[j.cbxPorta->Items().Count() - 1], "c:\\temp\\ecf.txt");
}

TEST_F(TefWindowTest, SettingsWrittenAreReadBackByTheNextWindow) {
  {
    auto janela = NovaJanela("config");
    TfrmTefConfig& j = *janela;
    j.cbxGP->SetItemIndex(2);
    j.cbxQRCode->SetItemIndex(4);
    j.edLog->SetText("tef.log");
    j.cbxImpressaoViaCliente->SetItemIndex(1);
    j.cbxTransacaoPendente->SetItemIndex(2);
    j.cbxTransacaoPendenteInicializacao->SetItemIndex(0);
    j.cbAutoAtendimento->SetChecked(true);
    j.cbConfirmarAutomaticamente->SetChecked(false);
    j.cbSuportaSaque->SetChecked(false);
    j.edCNPJEstabelecimento->SetText("12345678000190");
    j.edNomeAplicacao->SetText("Caixa Ação");
    j.cbxModeloPosPrinter->SetItemIndex(0);
    j.cbxPorta->SetText("TCP:127.0.0.1:9100");
    j.cbxPagCodigo->SetItemIndex(6);
    j.seColunas->SetValue(48);
    j.seEspLinhas->SetValue(30);
    j.seLinhasPular->SetValue(3);
    // The serial parameters are stored as one string and read back unchanged.
    j.ZOZuPosPrinter1().Device().SetParamsString("BAUD=115200 DATA=7 PARITY=E STOP=2 HANDSHAKE=RTS/CTS");
    // Writing happens inside the block, so this window is destroyed before the file is read and a
    // new window loads it.
    j.GravarConfiguracao();
  }
  const std::string arquivo = Ler(dir_ / "TefConfig.ini");
  // The file uses CRLF line endings and the sections [TEF] and [PosPrinter], and it stores item
  // indexes rather than texts. The application name is compared byte for byte, so this check fixes
  // its encoding in the file.
  for (const char* linha : {"[TEF]\r\nGP=2\r\nQRCode=4\r\nLog=tef.log\r\n", "ConfirmarAutomaticamente=0\r\n",
                            "[PosPrinter]\r\nModelo=0\r\nPorta=TCP:127.0.0.1:9100\r\nPaginaDeCodigo=6\r\n",
                            "Colunas=48\r\nEspacoLinhas=30\r\nLinhasEntreCupons=3\r\n", "Nome=Caixa A\xE7\xE3o\r\n"})
    EXPECT_NE(arquivo.find(linha), std::string::npos) << linha << "\n" << arquivo;

  // A second window in the same folder reads back each value set above.
  auto janela = NovaJanela("config");
  TfrmTefConfig& j = *janela;
  EXPECT_EQ(j.cbxGP->ItemIndex(), 2);
  EXPECT_EQ(j.cbxQRCode->ItemIndex(), 4);
  EXPECT_EQ(j.edLog->Text(), "tef.log");
  EXPECT_EQ(j.cbxImpressaoViaCliente->ItemIndex(), 1);
  EXPECT_EQ(j.cbxTransacaoPendente->ItemIndex(), 2);
  EXPECT_EQ(j.cbxTransacaoPendenteInicializacao->ItemIndex(), 0);
  EXPECT_TRUE(j.cbAutoAtendimento->Checked());
  EXPECT_FALSE(j.cbConfirmarAutomaticamente->Checked());
  EXPECT_FALSE(j.cbSuportaSaque->Checked());
  EXPECT_EQ(j.edNomeAplicacao->Text(), "Caixa Ação");
  EXPECT_EQ(j.cbxPorta->Text(), "TCP:127.0.0.1:9100");
  EXPECT_EQ(j.cbxPagCodigo->ItemIndex(), 6);
  EXPECT_EQ(j.seColunas->Value(), 48);
  EXPECT_EQ(j.seEspLinhas->Value(), 30);
  EXPECT_EQ(j.seLinhasPular->Value(), 3);
  EXPECT_EQ(j.ZOZuPosPrinter1().Device().ParamsString(), "BAUD=115200 DATA=7 PARITY=E STOP=2 HANDSHAKE=RTS/CTS");

  // Applied: the stored-only box does not turn automatic confirmation off.
  j.ConfigurarTEF();
  // GP index 2 becomes tefApiCliSiTEF, and pending-handling index 2 becomes tefpenPerguntar.
  EXPECT_EQ(j.ZOZuTEFAPI1().Modelo(), TZOZuTEFAPITipo::tefApiCliSiTEF);
  EXPECT_TRUE(j.ZOZuTEFAPI1().ConfirmarTransacaoAutomaticamente);
  EXPECT_EQ(j.ZOZuTEFAPI1().TratamentoTransacaoPendente(), TZOZuTEFTratamentoTransacaoPendente::tefpenPerguntar);
  EXPECT_TRUE(j.ZOZuTEFAPI1().DadosAutomacao.AutoAtendimento);
  EXPECT_FALSE(j.ZOZuTEFAPI1().DadosAutomacao.SuportaSaque);
  EXPECT_EQ(j.ZOZuTEFAPI1().DadosEstabelecimento.CNPJ, "12345678000190");
  j.ConfigurarPosPrinter();
  EXPECT_EQ(j.ZOZuPosPrinter1().Porta(), "TCP:127.0.0.1:9100");
  EXPECT_EQ(j.ZOZuPosPrinter1().ColunasFonteNormal(), 48);
  // Page-code index 6 becomes pc1252.
  EXPECT_EQ(j.ZOZuPosPrinter1().PaginaDeCodigo(), posprinter::TZOZuPosPaginaCodigo::pc1252);
}

TEST_F(TefWindowTest, QrCodeChoiceBecomesTheComponentsDisplay) {
  // Index i of cbxQRCode must give esperado[i]. Indexes 3 and 4 both show the code in the
  // application.
  const TZOZuTEFAPIExibicaoQRCode esperado[] = {
      TZOZuTEFAPIExibicaoQRCode::qrapiNaoSuportado, TZOZuTEFAPIExibicaoQRCode::qrapiAuto,
      TZOZuTEFAPIExibicaoQRCode::qrapiExibirPinPad, TZOZuTEFAPIExibicaoQRCode::qrapiExibirAplicacao,
      TZOZuTEFAPIExibicaoQRCode::qrapiExibirAplicacao};  // "Imprimir" shows it in the window too
  auto janela = NovaJanela("config");
  for (int indice = 0; indice < 5; ++indice) {
    janela->cbxQRCode->SetItemIndex(indice);
    janela->ConfigurarTEF();
    EXPECT_EQ(janela->ZOZuTEFAPI1().ExibicaoQRCode, esperado[indice]) << indice;
  }
}

TEST_F(TefWindowTest, AnotherCurrentDirectoryHasItsOwnSettings) {
  auto janela = NovaJanela("config");
  fs::create_directories(dir_ / "outro");
  // The settings path is taken at write time. After the directory change, the file goes to the new
  // folder and the first folder gets none.
  fs::current_path(dir_ / "outro");
  janela->cbxGP->SetItemIndex(1);
  janela->GravarConfiguracao();
  EXPECT_TRUE(fs::exists(dir_ / "outro" / "TefConfig.ini"));
  EXPECT_FALSE(fs::exists(dir_ / "TefConfig.ini"));
}

TEST_F(TefWindowTest, MenuWithoutOptionsAnswersMinusOneWithoutADialog) {
  auto janela = NovaJanela("config");
  std::int32_t item = 3;
  // An empty option list sets the answer to -1, replacing the 3 set before, without opening the
  // menu dialog.
  janela->ZOZuTEFAPI1().QuandoPerguntarMenu("VAZIO", {}, item);
  EXPECT_EQ(item, -1);
  EXPECT_TRUE(Contem(janela->mLog->Lines(), "QuandoPerguntarMenu: VAZIO"));
}

TEST_F(TefWindowTest, UnknownModeKeepsTheWindowOpenWithNothingShown) {
  auto janela = NovaJanela("outra");
  // Then runs once the modal loop is going. In an unknown mode both panels are hidden and the
  // timer that runs the requested option stays off.
  ui->Then([&] {
    EXPECT_FALSE(janela->pPrincipal->Visible());
    EXPECT_FALSE(janela->pConfiguracaoTestes->Visible());
    EXPECT_FALSE(janela->tmrParaExecutarOpcaoDaDllAposShow->Enabled());
  });
  // The close is scheduled 5 s ahead on the virtual clock. ShowModal then ends with mrCancel and
  // leaves the result false.
  ui->At(Application().NowMs() + 5000, [&] { janela->Close(); });  // still open after the 300 ms
  EXPECT_EQ(janela->ShowModal(), mrCancel);
  EXPECT_FALSE(resultado_);
}

TEST_F(TefWindowTest, SaleWithThreePaymentsOneRemovedConcludes) {
  // GP=1 selects the library that PathPGWebLib points to.
  std::ofstream(dir_ / "TefConfig.ini") << "[TEF]\nGP=1\n";
  auto janela = NovaJanela("config");
  TfrmTefConfig& j = *janela;
  // TEF processes pending events while it works: each step waits for the
  // window to be back and in the state it expects.
  const auto naJanela = [&](std::function<bool()> condicao, std::function<void()> passo) {
    // When retries its condition on later ticks. Each step therefore waits for the window to be
    // active, for no TEF transaction to be running, and for the step's own state.
    ui->When([&j, condicao] { return Application().ActiveForm() == &j && !j.ZOZuTEFAPI1().EmTransacao() && condicao(); },
             std::move(passo));
  };
  const auto pagamentos = [&] { return j.Venda().Pagamentos.Count(); };
  ui->Then([&] { ui->Click("btMudarPagina"); });
  // Typing 5000 gives 50,00 because digits are read as cents. The first nonzero value starts
  // operation 1.
  naJanela([&] { return j.pStatus->Caption() == "CAIXA LIVRE"; }, [&] {
    ui->Type("edValorInicial", "5000");
    EXPECT_EQ(j.pStatus->Caption(), "EM VENDA");
    EXPECT_EQ(j.edValorInicial->Text(), "50,00");
    EXPECT_EQ(j.Venda().NumOperacao, 1);
    ui->Click("btPagamentos");  // opens the payment dialog
  });
  // This dialog step is registered after the click step and runs once FormIncluirPagamento is
  // active.
  IncluirPagamento(0, "10,00");  // cash
  naJanela([&] { return pagamentos() == 1; }, [&] {
    EXPECT_EQ(j.pStatus->Caption(), "EM PAGAMENTO");
    // In the payments grid, column 3 holds the NSU and column 5 the status.
    EXPECT_EQ(j.sgPagamentos->Cells(5, 1), "Confirmada");
    ui->Click("btIncluirPagamento");
  });
  IncluirPagamento(2, "20,00");  // credit card through TEF
  naJanela([&] { return pagamentos() == 2; }, [&] {
    EXPECT_EQ(j.sgPagamentos->Cells(3, 2), "654321");
    EXPECT_EQ(j.sgPagamentos->Cells(5, 2), "Confirmada");
    EXPECT_EQ(j.sgPagamentos->Cells(6, 2), "01.425.787/0001-04");
    // A confirmed card payment cannot be taken off alone.
    j.sgPagamentos->SetRow(2);
    ui->Click("btExcluirPagamento");
  });
  // The refusal shows only in the log, so the next step waits for that log line.
  naJanela([&] { return Contem(j.mLog->Lines(), "Pagamento TEF [654321] já foi Confirmado."); }, [&] {
    EXPECT_EQ(j.sgPagamentos->Cells(5, 2), "Confirmada");
    j.sgPagamentos->SetRow(1);
    ui->Click("btExcluirPagamento");  // the cash one goes
  });
  // A removed payment stays in the grid marked Cancelada, and the total paid drops to the card's
  // 20,00.
  naJanela([&] { return j.sgPagamentos->Cells(5, 1) == "Cancelada"; }, [&] {
    EXPECT_EQ(j.lTotalPago->Caption(), "Total Pago: 20,00");
    ui->Click("btIncluirPagamento");
  });
  IncluirPagamento(0, "40,00");  // cash with change
  // 20,00 by card plus 40,00 in cash against a sale of 50,00 leaves 10,00 in change and finishes
  // the sale with three grid rows.
  naJanela([&] { return j.pStatus->Caption() == "FINALIZADA" && pagamentos() == 3; }, [&] {
    EXPECT_EQ(j.lTroco->Caption(), "Troco: 10,00");
    const TStrings& impresso = j.mImpressao->Lines();
    EXPECT_TRUE(Contem(impresso, "------- COMPROVANTE DE OPERAÇÃO --------")) << impresso.Text();
    EXPECT_TRUE(Contem(impresso, "Número: <n>000001</n>"));
    // EspalharColunas spreads the |-separated fields over 40 columns, and each printed payment
    // line ends with CRLF.
    EXPECT_TRUE(Contem(impresso, EspalharColunas("01 - Dinheiro|40,00|", 40) + "\r\n")) << impresso.Text();
    EXPECT_TRUE(Contem(impresso, EspalharColunas("03 - Cartão de Crédito|20,00|REDE", 40) + "\r\n"));
    EXPECT_FALSE(Contem(impresso, EspalharColunas("01 - Dinheiro|10,00|", 40))) << "the removed payment is left out";
    EXPECT_TRUE(Contem(impresso, "Troco...........: <n>10,00</n>"));
    // The card receipts come after the operation receipt in the printed lines.
    EXPECT_TRUE(Contem(impresso, "</zera>      COMPROVANTE DE TESTE")) << "the card receipts followed";
    EXPECT_TRUE(Contem(j.mLog->Lines(), "- StatusOperacao: stsFinalizada"));
    ui->PressKey(vkEscape);  // frees the till
  });
  naJanela([&] { return j.pStatus->Caption() == "CAIXA LIVRE"; }, [&] {
    // Freeing the till clears the printed lines.
    EXPECT_EQ(j.mImpressao->Lines().Count(), 0);
    ui->Click("btMudarPagina");
  });
  naJanela([&] { return j.pgPrincipal->ActivePage() == j.tsConfiguracao; },
           [&] { ui->PressKey(vkEscape); });  // leaves the settings
  // The modal loop starts only here. Every step registered above runs inside it, and none may be
  // left pending.
  EXPECT_EQ(j.ShowModal(), mrCancel);
  EXPECT_EQ(ui->PendingSteps(), 0u);
  EXPECT_TRUE(Contem(j.mLog->Lines(), "- IrParaConfiguracao"));
  // The sale file kept the finished sale, with the cash payment marked cancelled.
  const std::string venda = Ler(VendaIni());
  EXPECT_NE(venda.find("Status=6"), std::string::npos) << venda;
  EXPECT_NE(venda.find("Cancelada=1"), std::string::npos) << venda;
}

TEST_F(TefWindowTest, FiscalDocumentFailureCancelsTheSaleAndUndoesTheCard) {
  std::ofstream(dir_ / "TefConfig.ini") << "[TEF]\nGP=1\n";
  auto janela = NovaJanela("config");
  TfrmTefConfig& j = *janela;
  // This box makes the fiscal document step fail after the payment is made.
  j.cbSimularErroNoDoctoFiscal->SetChecked(true);
  // Scripted answers are used up in order by the message boxes as they are shown.
  ui->Scripted().AnswerMessage(mrYes);  // "Tentar Novamente ?" yes, then...
  ui->Scripted().AnswerMessage(mrNo);                                // ...no: the document failed
  const auto naJanela = [&](std::function<bool()> condicao, std::function<void()> passo) {
    ui->When([&j, condicao] { return Application().ActiveForm() == &j && !j.ZOZuTEFAPI1().EmTransacao() && condicao(); },
             std::move(passo));
  };
  ui->Then([&] { ui->Click("btMudarPagina"); });
  naJanela([&] { return j.pStatus->Caption() == "CAIXA LIVRE"; }, [&] {
    ui->Type("edValorInicial", "2000");
    ui->Click("btPagamentos");
  });
  IncluirPagamento(2, "20,00");
  // After the second answer the sale is cancelled, and the confirmed card payment is undone
  // through its NSU 654321.
  naJanela([&] { return j.pStatus->Caption() == "CANCELADA"; }, [&] {
    EXPECT_TRUE(Contem(j.mLog->Lines(), "Erro no Documento Fiscal"));
    EXPECT_TRUE(Contem(j.mLog->Lines(), "- CancelarVenda"));
    EXPECT_TRUE(Contem(j.mLog->Lines(), "CancelarTransacao( 654321")) << "the confirmed card payment is undone";
    EXPECT_EQ(j.btOperacao->Caption(), "ESC - Liberar");
    j.Close();
  });
  j.ShowModal();
  EXPECT_EQ(ui->PendingSteps(), 0u);
  // There are exactly two boxes: the retry question answered yes, then the one answered no.
  ASSERT_EQ(ui->Scripted().Shown().size(), 2u);
  EXPECT_EQ(ui->Scripted().Shown()[0].Text, "Falha no Documento Fiscal\r\nTentar Novamente ?");
}

TEST_F(TefWindowTest, HostSaleWhoseConclusionFailsIsUndoneAndReportedAsNotApproved) {
  std::ofstream(dir_ / "TefConfig.ini") << "[TEF]\nGP=1\n";
  // Mode venda runs the sale on show with no scripted steps, using the form of payment and amount
  // given here.
  forma_ = "03";
  valor_ = 20;
  auto janela = NovaJanela("venda");
  janela->cbSimularErroNoDoctoFiscal->SetChecked(true);
  // A single no makes the conclusion fail, so the sale reports false and the card payment is
  // cancelled.
  ui->Scripted().AnswerMessage(mrNo);  // "Tentar Novamente ?"
  janela->ShowModal();
  EXPECT_FALSE(resultado_);
  EXPECT_TRUE(Contem(janela->mLog->Lines(), "CancelarTransacao( 654321"));
  EXPECT_EQ(janela->pStatus->Caption(), "CANCELADA");
}

TEST_F(TefWindowTest, EscDuringAPinPadWaitCancelsTheHostSale) {
  ::setenv("NORVEX_PGWEB_CENARIO", "debito", 1);
  std::ofstream(dir_ / "TefConfig.ini") << "[TEF]\nGP=1\n";
  forma_ = "04";
  valor_ = 20;
  auto janela = NovaJanela("venda");
  TfrmTefConfig& j = *janela;
  // Escape pressed while the sale is in stsAguardandoTEF cancels it, and the button caption
  // announces that.
  ui->When([&] { return j.StatusVenda() == TStatusVenda::stsAguardandoTEF; }, [&] {
    EXPECT_EQ(j.btOperacao->Caption(), "ESC - Cancelar");
    ui->PressKey(vkEscape);
  });
  j.ShowModal();
  EXPECT_EQ(ui->PendingSteps(), 0u);
  EXPECT_FALSE(resultado_);
  EXPECT_TRUE(Contem(j.mLog->Lines(), "  Operação Cancelada Pelo Operador"));
  EXPECT_FALSE(j.ZOZuTEFAPI1().UltimaRespostaTEF().Sucesso);
}

#ifndef _WIN32
// The till's printer is off when the host's sale starts: the operator is asked
// whether to try again, turns it on, and the card receipts reach the paper
// while the window's own operation summary stays on screen.
TEST_F(TefWindowTest, HostSaleTriesThePrinterAgainOnceTheOperatorTurnsItOn) {
  int porta = 0;
  { porta = sim::ImpressoraSimulada().Porta(); }  // a free port, nobody listening yet
  std::ofstream(dir_ / "TefConfig.ini") << "[TEF]\nGP=1\n[PosPrinter]\nPorta=TCP:127.0.0.1:" << porta << "\n";
  forma_ = "03";
  valor_ = 20;
  auto janela = NovaJanela("venda");
  std::unique_ptr<sim::ImpressoraSimulada> impressora;
  // The answer callback starts the printer on the same port before answering yes, so the retry
  // finds it listening.
  ui->Scripted().AnswerMessage([&](const MessageRequest& pergunta) {
    EXPECT_EQ(pergunta.Text.rfind("Falha ao ativar a Impressora\r\n", 0), 0u) << pergunta.Text;
    impressora = std::make_unique<sim::ImpressoraSimulada>(porta);
    return mrYes;
  });
  janela->ShowModal();
  EXPECT_TRUE(resultado_);
  ASSERT_TRUE(impressora);
  EXPECT_TRUE(Contem(janela->mLog->Lines(), "***************EPosPrinter***************"));
  EXPECT_TRUE(Contem(janela->mImpressao->Lines(), "COMPROVANTE DE OPERAÇÃO"));
  // Destroying the window closes its printer connection. The loop waits up to 200 × 25 ms = 5 s
  // for the printer to see the close before the transcript is read.
  janela.reset();  // the window lets go of the printer
  for (int i = 0; i < 200 && impressora->ConexoesEncerradas() < 1; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  const std::string impresso = impressora->Transcricao();
  EXPECT_NE(impresso.find("COMPROVANTE DE TESTE"), std::string::npos) << impresso;
  EXPECT_NE(impresso.find("== corte total =="), std::string::npos) << impresso;
  // The operation summary stays on screen only. The paper gets the card receipts and the cut.
  EXPECT_EQ(impresso.find("COMPROVANTE DE OPERA"), std::string::npos) << impresso;
}

// The operator gives up on the printer: the sale is approved all the same,
// nothing more is asked, and the receipts are on screen.
TEST_F(TefWindowTest, HostSaleGoesOnWithoutAPrinterTheOperatorGaveUpOn) {
  int porta = 0;
  { porta = sim::ImpressoraSimulada().Porta(); }
  std::ofstream(dir_ / "TefConfig.ini") << "[TEF]\nGP=1\n[PosPrinter]\nPorta=TCP:127.0.0.1:" << porta << "\n";
  forma_ = "03";
  valor_ = 20;
  auto janela = NovaJanela("venda");
  // One no turns printing off, so only one box is shown and the receipts stay on screen.
  ui->Scripted().AnswerMessage(mrNo);
  janela->ShowModal();
  EXPECT_TRUE(resultado_);
  EXPECT_EQ(ui->Scripted().Shown().size(), 1u);
  EXPECT_TRUE(Contem(janela->mLog->Lines(), "- Impressora desligada: os comprovantes não serão impressos"));
  EXPECT_TRUE(Contem(janela->mImpressao->Lines(), "COMPROVANTE DE TESTE"));
  EXPECT_EQ(janela->StatusVenda(), TStatusVenda::stsFinalizada);
}

// The printer goes away between the page switch and the end of a card sale:
// the operator is told, gives up on it, and the paid sale is not undone.
TEST_F(TefWindowTest, APrinterLostMidSaleDoesNotUndoThePayment) {
  auto impressora = std::make_unique<sim::ImpressoraSimulada>();
  std::ofstream(dir_ / "TefConfig.ini") << "[TEF]\nGP=1\n[PosPrinter]\nPorta=" << impressora->Endereco() << "\n";
  auto janela = NovaJanela("config");
  TfrmTefConfig& j = *janela;
  ui->Scripted().AnswerMessage(mrNo);  // "Tentar Novamente ?"
  ui->Then([&] { ui->Click("btMudarPagina"); });
  ui->When([&] { return j.pStatus->Caption() == "CAIXA LIVRE"; }, [&] {
    EXPECT_TRUE(j.ZOZuPosPrinter1().Ativo());
    // Dropping the printer after the page switch has activated it makes the failure come at print
    // time, not at activation.
    impressora.reset();  // switched off: the connection is gone
    ui->Type("edValorInicial", "2000");
    ui->Click("btPagamentos");
  });
  IncluirPagamento(2, "20,00");
  ui->When([&] { return Application().ActiveForm() == &j && j.pStatus->Caption() == "FINALIZADA"; },
           [&] { j.Close(); });
  j.ShowModal();
  ASSERT_FALSE(ui->Scripted().Shown().empty());
  // The only box is a print failure. After the no, the printer stays inactive and the paid card
  // payment is kept.
  EXPECT_EQ(ui->Scripted().Shown()[0].Text.rfind("Falha ao imprimir\r\n", 0), 0u) << ui->Scripted().Shown()[0].Text;
  EXPECT_EQ(ui->Scripted().Shown().size(), 1u) << "asked once, then the printer stays off";
  EXPECT_FALSE(j.ZOZuPosPrinter1().Ativo());
  EXPECT_FALSE(Contem(j.mLog->Lines(), "CancelarTransacao")) << j.mLog->Lines().Text();
  EXPECT_EQ(j.sgPagamentos->Cells(5, 1), "Confirmada");
  EXPECT_TRUE(Contem(j.mImpressao->Lines(), "</zera>      COMPROVANTE DE TESTE")) << "still on screen";
}
#endif

TEST_F(TefWindowTest, TheLinkOpensTheMakersWebAddress) {
  auto janela = NovaJanela("config");
  ui->Then([&] {
    // The opened document is recorded by the scripted UI, and the test reads it afterwards.
    ui->Click("lblSite");
    janela->Close();
  });
  janela->ShowModal();
  EXPECT_EQ(janela->lblSite->Caption(), "www.lumeno.com.br");
  ASSERT_EQ(ui->Scripted().OpenedDocuments().size(), 1u);
  EXPECT_EQ(ui->Scripted().OpenedDocuments()[0], "https://www.lumeno.com.br");
}

// A host calls the export again and again in one process: each window loads,
// starts and ends the library on its own.
TEST_F(TefWindowTest, ConsecutiveHostSalesInOneProcess) {
  std::ofstream(dir_ / "TefConfig.ini") << "[TEF]\nGP=1\n";
  forma_ = "03";
  // Each pass builds a new window with valor_ equal to the pass number, so the operation number,
  // the total and the linked document follow 1, 2 and 3 within one process.
  for (int venda = 1; venda <= 3; ++venda) {
    valor_ = venda;
    resultado_ = false;
    auto janela = NovaJanela("venda");
    janela->ShowModal();
    EXPECT_TRUE(resultado_) << venda;
    EXPECT_EQ(janela->Venda().NumOperacao, venda);
    EXPECT_EQ(janela->ZOZuTEFAPI1().UltimaRespostaTEF().ValorTotal, venda);
    EXPECT_EQ(janela->ZOZuTEFAPI1().UltimaRespostaTEF().DocumentoVinculado, std::to_string(venda));
  }
}

TEST_F(TefWindowTest, TestarTefSavesTheSettingsAndTellsTheOutcome) {
  // With GP 0 and an empty library path, the test reaches a call that is not implemented. A wrong
  // path fails to activate. In every case the settings are saved with the chosen GP.
  struct Caso {
    int gp;
    const char* ambiente;  // PathPGWebLib
    TMsgDlgType tipo;
    const char* texto;
  } casos[] = {
      {1, NORVEX_PGWEB_STANDIN_DIR "/PGWebLib.so", TMsgDlgType::mtInformation, "TEF tefApiPayGoWeb ATIVO"},
      {0, "", TMsgDlgType::mtError, "TZOZuTEFAPI.InterpretarDadosDaTransacao não implementado."},
      {1, "/nada/PGWebLib.so", TMsgDlgType::mtError, "Falha ao ativar TEF tefApiPayGoWeb\r\n"},
  };
  for (const Caso& c : casos) {
    ::setenv("PathPGWebLib", c.ambiente, 1);
    auto janela = NovaJanela("config");
    janela->cbxGP->SetItemIndex(c.gp);
    ui->Then([&] {
      const std::size_t antes = ui->Scripted().Shown().size();
      ui->Click("btTestarTEF");
      // The click runs its handler straight away, so the box is already recorded when Click
      // returns.
      ASSERT_GT(ui->Scripted().Shown().size(), antes);
      const DialogRecord& caixa = ui->Scripted().Shown().back();
      EXPECT_EQ(caixa.Type, c.tipo) << c.texto;
      EXPECT_EQ(caixa.Text.rfind(c.texto, 0), 0u) << caixa.Text;
      EXPECT_EQ(janela->pStatus->Caption(), "CAIXA LIVRE");
      janela->Close();
    });
    janela->ShowModal();
    EXPECT_NE(Ler(dir_ / "TefConfig.ini").find("GP=" + std::to_string(c.gp) + "\r\n"), std::string::npos);
  }
}

TEST_F(TefWindowTest, PendingDialogClosedWithoutChoiceResolvesNothingAndPrintsTheReceipts) {
  auto janela = NovaJanela("config");
  TZOZuTEFResp resposta;
  resposta.Rede = "REDE";
  resposta.NSU = "999999";
  resposta.ImagemComprovante1aVia() = {"VIA DO CLIENTE"};
  resposta.ImagemComprovante2aVia() = {"VIA DA LOJA"};
  // The pending-transaction menu has at least five options and no back button. Escape closes it
  // without a choice.
  NoFormulario("FormMenuTEF", [&] {
    EXPECT_EQ(ui->Control<TListBox>("lbOpcoes").Items()[4], "5 - Estorno, Erro no Dispensador");
    EXPECT_FALSE(ui->Control("btVoltar").Visible());
    ui->PressKey(vkEscape);
  });
  janela->ZOZuTEFAPI1().QuandoDetectarTransacaoPendente(resposta, "Transação Pendente.\r\nRede: REDE\r\nNSU: 999999");
  EXPECT_FALSE(Contem(janela->mLog->Lines(), "ResolverOperacaoPendente"));
  // Nothing is resolved, yet both copies are printed: the store's copy first, each followed by a
  // line feed and a full cut.
  EXPECT_EQ(janela->mImpressao->Lines().Text(),
            "</zera>VIA DA LOJA\r\n</lf></corte_total>\r\n</zera>VIA DO CLIENTE\r\n</lf></corte_total>\r\n");
}

TEST_F(TefWindowTest, PrinterTestPageGoesToAFilePortAndAnEmptyPortIsRefused) {
  auto janela = NovaJanela("config");
  ui->Then([&] {
    ui->Click("btTestarPosPrinter");  // no port yet
    ASSERT_EQ(ui->Scripted().Shown().size(), 1u);
    EXPECT_EQ(ui->Scripted().Shown()[0].Text, "Falha ao ativar a Impressora\r\nPorta não definida");
    EXPECT_EQ(ui->Scripted().Shown()[0].Type, TMsgDlgType::mtError);
    // A text printer in Windows-1252: the page as plain text.
    janela->cbxModeloPosPrinter->SetItemIndex(0);
    janela->cbxPagCodigo->SetItemIndex(6);
    janela->cbxPorta->SetText((dir_ / "impressora.txt").string());
    janela->seColunas->SetValue(32);
    ui->Click("btTestarPosPrinter");
    janela->Close();
  });
  janela->ShowModal();
  // A successful test page turns on sending to the printer.
  EXPECT_TRUE(janela->cbEnviarImpressora->Checked());
  EXPECT_TRUE(Contem(janela->mImpressao->Lines(), "FONTE NORMAL: 32 Colunas"));
  const std::string impresso = Ler(dir_ / "impressora.txt");
  // The file has LF line endings. The ruler spans 32 columns at normal size and 16 expanded, half
  // as many.
  EXPECT_NE(impresso.find("FONTE NORMAL: 32 Colunas\n....+....1....+....2....+....3..\n"), std::string::npos)
      << impresso;
  EXPECT_NE(impresso.find("EXPANDIDO: 16 Colunas\n....+....1....+.\n"), std::string::npos) << impresso;
  // The accents are checked as single bytes in the file, in the chosen code page.
  EXPECT_NE(impresso.find("TESTE DE ACENTOS. \xC1\xC9\xCD\xD3\xDA\xE1\xE9\xED\xF3\xFA"), std::string::npos);
  EXPECT_EQ(impresso.find("<n>"), std::string::npos) << "tags never reach a text printer";
}

TEST_F(TefWindowTest, SerialSettingsDialogKeepsHandshakeAndFlowTogether) {
  auto janela = NovaJanela("config");
  janela->cbxPorta->SetText("COM3");
  ui->Then([&] {
    ui->Click("btSerial");  // the dialog's steps run while it is open
    janela->Close();
  });
  NoFormulario("frConfiguraSerial", [&] {
    // The dialog opens with the main window's port and 9600 baud.
    EXPECT_EQ(ui->Text("cmbPortaSerial"), "COM3");
    EXPECT_EQ(ui->Text("cmbBaudRate"), "9600");
    ui->Select("cmbBaudRate", 12);
    ui->Select("cmbParity", 2);
    ui->Select("cmbHandShaking", 2);  // RTS/CTS
    // Choosing RTS/CTS checks hard flow. Clicking soft flow switches the handshake to XON/XOFF and
    // clears hard flow.
    EXPECT_TRUE(ui->Control<TCheckBox>("chHardFlow").Checked());
    ui->Click("chSoftFlow");
    EXPECT_EQ(ui->Text("cmbHandShaking"), "XON/XOFF");
    EXPECT_FALSE(ui->Control<TCheckBox>("chHardFlow").Checked());
    ui->Click("btOK");
  });
  janela->ShowModal();
  EXPECT_EQ(janela->cbxPorta->Text(), "COM3");
  // Baud index 12 and parity index 2 end up as 115200 and E in the saved string.
  EXPECT_EQ(janela->ZOZuPosPrinter1().Device().ParamsString(), "BAUD=115200 DATA=8 PARITY=E STOP=1 HANDSHAKE=XON/XOFF");
  EXPECT_TRUE(Contem(janela->mLog->Lines(), "- btSerialClick"));
}

TEST_F(TefWindowTest, TheExceptionLoggerLeavesWithTheWindow) {
  const void* endereco = nullptr;
  {
    auto janela = NovaJanela("config");
    endereco = janela.get();
    // The window registers an exception handler keyed by its address and removes it when
    // destroyed. Only the address is kept, for the check after the block.
    EXPECT_TRUE(Application().HasExceptionHandler(endereco));
    Application().HandleException(std::make_exception_ptr(EZOZuTEFErro("falha de teste")));
    EXPECT_TRUE(Contem(janela->mLog->Lines(), "***************EZOZuTEFErro***************\r\nfalha de teste\r\n"));
  }
  EXPECT_FALSE(Application().HasExceptionHandler(endereco));
}

// A wallet payment whose library shows a QR code: drawn in the window (with
// "Exibir na Tela") or printed (with "Imprimir").
TEST_F(TefWindowTest, WalletQrCodeIsDrawnOrPrintedAsChosen) {
  ::setenv("NORVEX_PGWEB_CENARIO", "qrcode", 1);
  const std::string dados = "00020101021226PIXDEMO6304ABCD";  // what the stand-in library shows
  // QRCode index 3 draws the code in the window and index 4 prints it. Form of payment 05 is the
  // wallet.
  for (const int escolha : {3, 4}) {
    std::ofstream(dir_ / "TefConfig.ini") << "[TEF]\nGP=1\nQRCode=" << escolha << "\n";
    forma_ = "05";
    valor_ = 12.34;
    resultado_ = false;
    auto janela = NovaJanela("venda");
    janela->ShowModal();
    EXPECT_TRUE(resultado_) << escolha;
    const Bitmap& qr = janela->imgQRCode->Picture();
    if (escolha == 3) {
      // Version 2 (25 modules) with four white modules around it, one pixel each.
      ASSERT_EQ(qr.Width, 33);
      for (int i = 0; i < 33; ++i) {
        EXPECT_EQ(qr.At(i, 3), 255);
        EXPECT_EQ(qr.At(3, i), 255);
      }
      EXPECT_EQ(qr.At(4, 4), 0) << "the finder pattern starts inside the margin";
      EXPECT_FALSE(Contem(janela->mImpressao->Lines(), "<qrcode>"));
    } else {
      EXPECT_TRUE(qr.IsEmpty());
      EXPECT_TRUE(Contem(janela->mImpressao->Lines(),
                         "</zera></ce><qrcode_largura>8</qrcode_largura><qrcode>" + dados + "</qrcode></lf>"));
    }
    EXPECT_TRUE(Contem(janela->mLog->Lines(), "- StatusOperacao: stsAguardandoTEF")) << escolha;
  }
}

// The PayGo Web library asks for its idle call two seconds after the sale; the
// call comes from the driver's own thread and its log lines still reach the
// window's log list (on the window's thread).
TEST_F(TefWindowTest, IdleCallLogLinesFromTheDriverThreadReachTheLog) {
  ::setenv("NORVEX_PGWEB_IDLE_SEGUNDOS", "2", 1);
  std::ofstream(dir_ / "TefConfig.ini") << "[TEF]\nGP=1\n";
  forma_ = "03";
  valor_ = 1;
  auto janela = NovaJanela("config");
  TfrmTefConfig& j = *janela;
  // The idle thread runs in real time while the UI clock is virtual, so this grace period gives it
  // 10 s to post.
  ui->StallGraceMs = 10000;  // the idle thread posts within this (real) time
  ui->Then([&] { ui->Click("btMudarPagina"); });
  ui->When([&] { return Application().ActiveForm() == &j && j.pStatus->Caption() == "CAIXA LIVRE"; }, [&] {
    ui->Type("edValorInicial", "100");
    ui->Click("btPagamentos");
  });
  IncluirPagamento(2, "1,00");
  // The window closes only after the idle call's log line has arrived on the window's thread.
  ui->When([&] { return j.mLog->Lines().IndexOf("PW_iIdleProc") >= 0; }, [&] { j.Close(); });
  j.ShowModal();
  ::unsetenv("NORVEX_PGWEB_IDLE_SEGUNDOS");
  EXPECT_EQ(ui->PendingSteps(), 0u);
  EXPECT_EQ(j.pStatus->Caption(), "FINALIZADA");
  const int idle = j.mLog->Lines().IndexOf("PW_iIdleProc");
  ASSERT_GE(idle, 0);
  ASSERT_LT(idle + 1, j.mLog->Lines().Count());
  // The line after the call holds the call's return value.
  EXPECT_EQ(j.mLog->Lines()[idle + 1], "  PWRET_OK");
}

TEST_F(TefWindowTest, MoneyFieldsTakeCentsCapTheDiscountAndTheirLength) {
  auto janela = NovaJanela("config");  // no TEF backend: cash only
  TfrmTefConfig& j = *janela;
  ui->Then([&] { ui->Click("btMudarPagina"); });
  ui->When([&] { return j.pStatus->Caption() == "CAIXA LIVRE"; }, [&] {
    // Non-digits are dropped and each typed digit is appended as cents. a1x2 gives 0,12, then 345
    // makes 12345 cents, which is 123,45.
    ui->Type("edValorInicial", "0");  // zero does not start a sale
    EXPECT_EQ(j.pStatus->Caption(), "CAIXA LIVRE");
    ui->Type("edValorInicial", "a1x2");
    EXPECT_EQ(j.edValorInicial->Text(), "0,12");
    EXPECT_EQ(j.pStatus->Caption(), "EM VENDA");
    ui->Type("edValorInicial", "345");
    EXPECT_EQ(j.edValorInicial->Text(), "123,45");
    // 99999 cents is 999,99, which is more than 123,45, so the discount is cut to the sale value.
    ui->Type("edDesconto", "99999");  // more than the sale: capped
    EXPECT_EQ(j.edDesconto->Text(), "123,45");
    ui->Control<TEdit>("edDesconto").SetText("0,00");
    ui->Type("edAcrescimo", "1");
    // 123,45 plus an addition of 0,01 gives 123,46.
    EXPECT_EQ(j.lTotalVenda->Caption(), "Total: 123,46");
    ui->Control<TEdit>("edValorInicial").SetText("");
    // At most thirteen digits are kept, so 9999999999999 cents remain.
    ui->Type("edValorInicial", "99999999999999");  // the fourteenth digit is dropped
    EXPECT_EQ(j.edValorInicial->Text(), "99.999.999.999,99");
    EXPECT_EQ(j.Venda().ValorInicial, Currency::FromDouble(99999999999.99));
    j.Close();
  });
  j.ShowModal();
  EXPECT_EQ(ui->PendingSteps(), 0u);
}

// ---------------------------------------------------------------- texts

TEST(ComprovanteOperacaoTest, LaysTheSaleOverTheColumns) {
  TVenda venda("nao_gravado.ini");
  venda.NumOperacao = 42;
  venda.DHInicio = EncodeDateTime(2026, 12, 13, 10, 20, 30, 0);
  venda.ValorInicial = Currency::FromDouble(1234.5);
  venda.TotalAcrescimo = Currency::FromDouble(0.5);
  TPagamento& cartao = venda.Pagamentos.New();
  cartao.TipoPagamento = "03";
  cartao.ValorPago = Currency::FromDouble(1235);
  cartao.Rede = "REDE";
  TPagamento& cancelado = venda.Pagamentos.New();
  cancelado.TipoPagamento = "01";
  cancelado.ValorPago = Currency::FromDouble(5);
  cancelado.Cancelada = true;
  // The cancelled payment is left out. The final value is 1.234,50 + 0,50 = 1.235,00. Lines here
  // end in LF, unlike the CRLF of the window's printed lines.
  EXPECT_EQ(TextoComprovanteOperacao(venda, 40),
            "------- COMPROVANTE DE OPERAÇÃO --------\n"
            "Número: <n>000042</n>\n"
            "Data/Hora: <n>13/12/2026 10:20:30</n>\n"
            "</linha_simples>\n"
            "\n"
            "Valor Inicial...: <n>1.234,50</n>\n"
            "Total Descontos.: <n>0,00</n>\n"
            "Total Acréscimos: <n>0,50</n>\n"
            "</linha_simples>\n"
            "VALOR FINAL.....: <n>1.235,00</n>\n"
            "\n"
            "-------------- Pagamentos --------------\n"
            "03 - Cartão de Crédito   1.235,00   REDE\n"
            "</linha_simples>\n"
            "Total Pago......: <n>1.235,00</n>\n"
            "</linha_dupla>\n"
            "</corte>\n");
}

TEST(ComprovanteOperacaoTest, ColumnsSpreadCentreAndKeepLongTexts) {
  struct Caso {
    const char* texto;
    int colunas;
    const char* esperado;
  } casos[] = {
      {"a|b|c", 9, "a   b   c"},
      {"a|b|c", 8, "a   b  c"},     // the odd blank goes to the first gap
      {"abcdef|ghij", 8, "abcdef ghij"},  // too long: one blank, nothing cut
      {"só", 4, "só  "},
  };
  for (const Caso& c : casos) EXPECT_EQ(EspalharColunas(c.texto, c.colunas), c.esperado) << c.texto;
  // 10 minus the 6-character text leaves 4 fill characters, 2 on each side. With ab in 5, the odd
  // one of the 3 fills goes to the right.
  EXPECT_EQ(CentralizarPreenchendo(" Ação ", 10, '-'), "-- Ação --");
  EXPECT_EQ(CentralizarPreenchendo("ab", 5, '='), "=ab==");
  // A text longer than the width is returned unchanged.
  EXPECT_EQ(CentralizarPreenchendo("longo demais", 4, '-'), "longo demais");
}

}  // namespace
}  // namespace norvex::tef
