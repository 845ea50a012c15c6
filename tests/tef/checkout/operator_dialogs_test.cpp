// The operator dialogs driven as the operator drives them, on the headless
// renderer and the virtual clock.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/application.h"
#include "tef/checkout/form_exibe_mensagem.h"
#include "tef/checkout/form_incluir_pagamento.h"
#include "tef/checkout/form_menu_tef.h"
#include "tef/checkout/form_obtem_campo.h"
#include "tef/checkout/operator_dialog_support.h"
#include "tests/platform/ui/headless_fixture.h"

namespace norvex::tef {
namespace {

using namespace norvex::ui;

class OperatorDialogsTest : public ui::testing::HeadlessTest {
 protected:
  // Shows `form` modally; `passos` runs once it is showing and must close it.
  TModalResult Mostrar(TForm& form, std::function<void()> passos) {
    // The steps are queued before ShowModal because ShowModal does not return until the form
    // closes, so a step queued afterwards could not act on this dialog.
    ui->Then(std::move(passos));
    const TModalResult resultado = form.ShowModal();
    // Checks that every queued step ran while this form was up; a step left over would otherwise
    // run against whatever dialog the test shows next.
    EXPECT_EQ(ui->PendingSteps(), 0u) << "steps left for the next dialog";
    return resultado;
  }
  // Collects, in order, the text of each dialog the scripted renderer recorded as shown during the
  // test; tests compare it with the expected length warnings, and an empty list means none
  // appeared.
  std::vector<std::string> MensagensMostradas() const {
    std::vector<std::string> textos;
    for (const auto& dialogo : ui->Scripted().Shown()) textos.push_back(dialogo.Text);
    return textos;
  }
};

// A way of closing a dialog and the result it must give.
struct Fechamento {
  // `nome` labels the case in SCOPED_TRACE, `fechar` performs the closing action on the renderer,
  // and `resultado` is the modal result that action must produce.
  const char* nome;
  std::function<void(HeadlessRenderer&)> fechar;
  TModalResult resultado;
};

// CentesimosDe keeps only the digits of the text and reads them as hundredths, so "1.234,5"
// becomes 12345, shown as 123,45, and "R$ 0,007" becomes 7, shown as 0,07. FormatarCentesimos
// groups thousands with `milhar`, and '\0' means no grouping ("1234.50"). The 23-digit case is
// wider than any 64-bit integer, so the expected text holds only if the digits are not squeezed
// into a fixed-width number.
TEST(CentesimosTest, DigitsReadAsHundredthsAtAnyLength) {
  struct Caso {
    const char* texto;
    char decimal, milhar;
    const char* esperado;
  } casos[] = {
      {"", ',', '.', "0,00"},
      {"R$ 0,007", ',', '.', "0,07"},
      {"1.234,5", ',', '.', "123,45"},
      {"123456", ',', '.', "1.234,56"},
      {"100000000", ',', '.', "1.000.000,00"},
      {"123450", '.', '\0', "1234.50"},
      {"12345678901234567890123", ',', '.', "123.456.789.012.345.678.901,23"},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(FormatarCentesimos(CentesimosDe(c.texto), c.decimal, c.milhar), c.esperado) << c.texto;
}

// ---- TFormObtemCampo --------------------------------------------------------

TEST_F(OperatorDialogsTest, CnpjMaskSetsBothLengthsAndAnswersTheDigitsAlone) {
  TFormObtemCampo campo(nullptr);
  campo.SetTipoCampo(TTipoCampo::tcoNumeric);
  campo.SetMascara("@@.@@@.@@@/@@@@-@@");  // '@' is stored as '*'
  EXPECT_EQ(campo.Mascara(), "**.***.***/****-**");
  // The mask has 14 '*' positions, so the assertions inside the steps expect the mask alone to
  // have set both the minimum and the maximum length to 14.
  const TModalResult resultado = Mostrar(campo, [&] {
    EXPECT_EQ(campo.TamanhoMinimo(), 14);
    EXPECT_EQ(campo.TamanhoMaximo(), 14);
    ui->Type("edResposta", "123456780001909");  // the fifteenth digit does not fit
    EXPECT_EQ(ui->Text("edResposta"), "12.345.678/0001-90");
    ui->Click("btOK");
  });
  EXPECT_EQ(resultado, mrOk);
  // The answer holds only the typed digits; the punctuation exists only in the edit's text.
  EXPECT_EQ(campo.Resposta(), "12345678000190");
  // Fourteen digits meet both lengths, so OK closes without any length warning.
  EXPECT_TRUE(MensagensMostradas().empty());
}

// Punctuation is inserted only between typed characters, never ahead of them. For example, "123"
// shows "12.3" while "12" shows no dot, and a backspace after "1234" drops both the digit and the
// layout back to "12.3". The caret must stay at the end of the laid-out text so that the next key
// appends.
TEST_F(OperatorDialogsTest, MaskLaysOutOnlyUpToTheLastCharacterTyped) {
  struct Caso {
    const char* mascara;
    const char* inicial;
    const char* digitado;
    const char* texto;
    const char* resposta;
  } casos[] = {
      {"**.***.***/****-**", "", "12", "12", "12"},
      {"**.***.***/****-**", "", "123", "12.3", "123"},
      {"**.***.***/****-**", "", "1234\b", "12.3", "123"},
      {"(**) ****-****", "", "1", "(1", "1"},
      // An initial answer is laid into the mask too.
      {"**.***.***/****-**", "12345678000190", "", "12.345.678/0001-90", "12345678000190"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.mascara) + " " + c.inicial + c.digitado);
    TFormObtemCampo campo(nullptr);
    campo.SetMascara(c.mascara);
    campo.SetResposta(c.inicial);
    // The assertions run inside the steps because they read the dialog while it is showing; Cancel
    // then only closes it.
    Mostrar(campo, [&] {
      ui->Type("edResposta", c.digitado);
      EXPECT_EQ(ui->Text("edResposta"), c.texto);
      EXPECT_EQ(campo.Resposta(), c.resposta);
      EXPECT_EQ(ui->Control<TEdit>("edResposta").SelStart(), static_cast<int>(std::string(c.texto).size()));
      ui->Click("btCancelar");
    });
  }
}

// Currency and decimal fields read typed digits as hundredths, the same way CentesimosDe does.
// They show a comma, with an "R$ " prefix for currency, and the answer uses a point. In
// "12a,345\b" the letter and the comma are ignored, giving 12345, and the backspace leaves 1234,
// that is 12,34. With a maximum of 6, the seventh digit of "1234567" is refused.
TEST_F(OperatorDialogsTest, AmountsShowHundredthsAndAnswerWithAPoint) {
  struct Caso {
    TTipoCampo tipo;
    int tamanhoMaximo;
    const char* digitado;
    const char* texto;
    const char* resposta;
  } casos[] = {
      {TTipoCampo::tcoCurrency, 0, "", "R$ 0,00", "0.00"},
      {TTipoCampo::tcoCurrency, 6, "12345", "R$ 123,45", "123.45"},
      {TTipoCampo::tcoCurrency, 6, "123456", "R$ 1.234,56", "1234.56"},
      // The answer already has 7 characters, the maximum raised by one.
      {TTipoCampo::tcoCurrency, 6, "1234567", "R$ 1.234,56", "1234.56"},
      {TTipoCampo::tcoCurrency, 0, "12a,345\b", "R$ 12,34", "12.34"},
      {TTipoCampo::tcoDecimal, 0, "123450", "1234,50", "1234.50"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.digitado);
    TFormObtemCampo campo(nullptr);
    campo.SetTipoCampo(c.tipo);
    campo.SetTamanhoMaximo(c.tamanhoMaximo);
    campo.SetResposta("999");  // replaced by zero when the prompt shows
    const TModalResult resultado = Mostrar(campo, [&] {
      ui->Type("edResposta", c.digitado);
      EXPECT_EQ(ui->Text("edResposta"), c.texto);
      EXPECT_EQ(ui->Control<TEdit>("edResposta").SelStart(), static_cast<int>(std::string(c.texto).size()));
      // Enter confirms just as OK does, and the result must be mrOk.
      ui->PressKey(vkReturn);
    });
    EXPECT_EQ(resultado, mrOk);
    EXPECT_EQ(campo.Resposta(), c.resposta);
  }
}

// Alpha fields uppercase letters and drop digits, punctuation, spaces and 'ç'. Alphanumeric fields
// keep letters (uppercased) and digits. Numeric fields keep only digits. String fields keep
// everything as typed, cut off only at the maximum length.
TEST_F(OperatorDialogsTest, KeyFilterFollowsTheFieldKind) {
  struct Caso {
    TTipoCampo tipo;
    int tamanhoMaximo;
    const char* digitado;
    const char* texto;
  } casos[] = {
      {TTipoCampo::tcoAlfa, 0, "abc1", "ABC"},
      {TTipoCampo::tcoAlfa, 0, "a-Z ç", "AZ"},
      {TTipoCampo::tcoAlfaNum, 0, "a1-b2", "A1B2"},
      {TTipoCampo::tcoNumeric, 0, "1a2-3", "123"},
      {TTipoCampo::tcoString, 0, "a1-B ç", "a1-B ç"},
      {TTipoCampo::tcoString, 3, "abcd", "abc"},
      // Backspace still works at the maximum.
      {TTipoCampo::tcoString, 3, "abc\bd", "abd"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.digitado);
    TFormObtemCampo campo(nullptr);
    campo.SetTipoCampo(c.tipo);
    campo.SetTamanhoMaximo(c.tamanhoMaximo);
    Mostrar(campo, [&] {
      ui->Type("edResposta", c.digitado);
      ui->Click("btOK");
    });
    EXPECT_EQ(campo.Resposta(), c.texto);
  }
}

// With a minimum of 4, Enter on "ab" neither closes the dialog nor shows a warning, while OK shows
// the minimum-length message and puts focus back in the edit.
TEST_F(OperatorDialogsTest, OkIsRefusedOutsideTheLengthsWithAMessage) {
  TFormObtemCampo curto(nullptr);
  curto.SetTamanhoMinimo(4);
  const TModalResult resultado = Mostrar(curto, [&] {
    ui->Type("edResposta", "ab");
    ui->PressKey(vkReturn);  // swallowed: nothing happens
    ui->Click("btOK");
    // Queued as a further step so that the checks run after the OK click has been handled and its
    // message recorded.
    ui->Then([&] {
      EXPECT_EQ(MensagensMostradas(), std::vector<std::string>{"O Tamanho Mínimo para este campo e: 4"});
      EXPECT_TRUE(ui->Control("edResposta").Focused());
      ui->Type("edResposta", "cd");
      ui->PressKey(vkReturn);
    });
  });
  EXPECT_EQ(resultado, mrOk);
  EXPECT_EQ(curto.Resposta(), "abcd");

  // An initial answer longer than the maximum is accepted as set; the limit is enforced only when
  // OK is pressed, and Voltar still leaves with mrRetry.
  TFormObtemCampo longo(nullptr);
  longo.SetTamanhoMaximo(3);
  longo.SetResposta("abcdef");
  const TModalResult voltou = Mostrar(longo, [&] {
    ui->Click("btOK");
    ui->Then([&] {
      EXPECT_EQ(MensagensMostradas().back(), "O Tamanho Maximo para este campo e: 3");
      ui->Click("btVoltar");
    });
  });
  EXPECT_EQ(voltou, mrRetry);
  // Recorded messages accumulate across both dialogs in this test, one warning from each.
  EXPECT_EQ(MensagensMostradas().size(), 2u);
}

// The field is empty with a minimum of 5, so these results show that Voltar, Cancelar, ESC and
// closing the window skip the length check and show no warning. Closing the window counts as
// Cancel.
TEST_F(OperatorDialogsTest, FieldPromptGoBackAndCancelAlwaysClose) {
  const Fechamento fechamentos[] = {
      {"Voltar", [](HeadlessRenderer& r) { r.Click("btVoltar"); }, mrRetry},
      {"Cancelar", [](HeadlessRenderer& r) { r.Click("btCancelar"); }, mrCancel},
      {"ESC", [](HeadlessRenderer& r) { r.PressKey(vkEscape); }, mrCancel},
      {"janela", [](HeadlessRenderer& r) { r.ActiveForm().Close(); }, mrCancel},
  };
  for (const Fechamento& f : fechamentos) {
    SCOPED_TRACE(f.nome);
    TFormObtemCampo campo(nullptr);
    campo.SetTamanhoMinimo(5);
    EXPECT_EQ(Mostrar(campo, [&] { f.fechar(*ui); }), f.resultado);
  }
  EXPECT_TRUE(MensagensMostradas().empty());
}

// ---- TFormMenuTEF -----------------------------------------------------------

TEST_F(OperatorDialogsTest, MenuShortcutDigitClosesOnlyWhenShortcutsAreOn) {
  // With shortcuts on, typing the digit that starts an option selects it and closes with mrOk.
  // With shortcuts off, the same digit moves the selection but leaves the menu open. A letter
  // matching an option moves the selection without closing, and a digit that no option starts with
  // leaves the first option selected.
  struct Caso {
    bool atalhos;
    std::vector<std::string> opcoes;
    const char* digitado;
    TModalResult resultado;  // after the typing, then ESC if still open
    int selecionado;
  } casos[] = {
      {true, {"1 - Crédito", "2 - Débito", "3 - Voucher"}, "2", mrOk, 1},
      {false, {"1 - Crédito", "2 - Débito", "3 - Voucher"}, "2", mrCancel, 1},
      {true, {"A - Crédito", "B - Débito"}, "b", mrCancel, 1},
      // A digit no option starts with changes nothing.
      {true, {"1 - Crédito", "2 - Débito"}, "7", mrCancel, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.digitado) + (c.atalhos ? " com atalhos" : " sem atalhos"));
    TFormMenuTEF menu(nullptr);
    menu.SetTitulo("Forma de pagamento");
    menu.SetOpcoes(c.opcoes);
    menu.SetUsaTeclasDeAtalho(c.atalhos);
    const TModalResult resultado = Mostrar(menu, [&] {
      EXPECT_EQ(menu.ItemSelecionado(), 0);
      ui->Type("lbOpcoes", c.digitado);
      // ESC is pressed only if the typing left the menu open, so an mrCancel result proves the
      // typing did not close it.
      if (menu.ModalResult() == mrNone) ui->PressKey(vkEscape);
    });
    EXPECT_EQ(resultado, c.resultado);
    EXPECT_EQ(menu.ItemSelecionado(), c.selecionado);
  }
}

// Each close follows a Down arrow onto the second option, and ItemSelecionado must keep that index
// whichever way the menu closed, Cancel included.
TEST_F(OperatorDialogsTest, MenuButtonsGiveTheirResults) {
  const Fechamento fechamentos[] = {
      {"OK", [](HeadlessRenderer& r) { r.Click("btOK"); }, mrOk},
      {"Enter", [](HeadlessRenderer& r) { r.PressKey(vkReturn); }, mrOk},
      {"Voltar", [](HeadlessRenderer& r) { r.Click("btVoltar"); }, mrRetry},
      {"Cancelar", [](HeadlessRenderer& r) { r.Click("btCancelar"); }, mrCancel},
      {"janela", [](HeadlessRenderer& r) { r.ActiveForm().Close(); }, mrCancel},
  };
  for (const Fechamento& f : fechamentos) {
    SCOPED_TRACE(f.nome);
    TFormMenuTEF menu(nullptr);
    menu.SetOpcoes({"Sim", "Não"});
    EXPECT_EQ(Mostrar(menu, [&] {
                ui->PressKey(vkDown);
                f.fechar(*ui);
              }),
              f.resultado);
    EXPECT_EQ(menu.ItemSelecionado(), 1);
  }
}

TEST_F(OperatorDialogsTest, MenuShowsTheExtraTextOnlyWhenItHasLines) {
  // The same form is shown twice so that the visibility of the extra text and its splitter is
  // checked again after lines are added. The lines are added between the two showings.
  TFormMenuTEF menu(nullptr);
  menu.SetOpcoes({"1 - Sim"});
  Mostrar(menu, [&] {
    EXPECT_FALSE(menu.mOpcao->Visible());
    EXPECT_FALSE(ui->Control("spOpcao").Visible());
    ui->Click("btCancelar");
  });
  menu.mOpcao->Lines().Assign({"Comprovante", "Valor: 10,00"});
  Mostrar(menu, [&] {
    EXPECT_TRUE(menu.mOpcao->Showing());
    EXPECT_TRUE(ui->Control("spOpcao").Showing());
    // With a 624-pixel width, the extra text takes 624 / 2 - 10 = 302 pixels, and the options list
    // gets whatever remains after the splitter.
    EXPECT_EQ(menu.mOpcao->Width(), 624 / 2 - 10);
    EXPECT_EQ(ui->Control("lbOpcoes").Width(), 624 - menu.mOpcao->Width() - ui->Control("spOpcao").Width());
    ui->Click("btCancelar");
  });
}

// ---- TFormExibeMensagem -----------------------------------------------------

TEST_F(OperatorDialogsTest, MessageCountsDownAndClosesByItself) {
  // With a 3000 ms wait, the OK caption counts down the whole seconds left, and the form closes
  // itself with mrOk when the virtual clock reaches the end of the wait.
  TFormExibeMensagem mensagem(nullptr);
  mensagem.SetMensagem("Retire o cartão");
  mensagem.SetTempoEspera(3000);
  std::vector<std::string> botao;
  const std::uint64_t inicio = Application().NowMs();
  // The captions are sampled at 1000 and 2000 ms of virtual time, when 2 and 1 seconds remain.
  ui->At(inicio + 1000, [&] { botao.push_back(ui->Text("btOK")); });
  ui->At(inicio + 2000, [&] { botao.push_back(ui->Text("btOK")); });
  EXPECT_EQ(mensagem.ShowModal(), mrOk);
  EXPECT_EQ(botao, (std::vector<std::string>{"OK (2)", "OK (1)"}));
  // The clock stops exactly at the end of the wait, so the countdown closed the form with no time
  // left over.
  EXPECT_EQ(Application().NowMs(), inicio + 3000);
}

TEST_F(OperatorDialogsTest, OperatorStopsTheCountdownAndTheMessageWaitsForOk) {
  // Clicking the text, clicking the dialog, or pressing a key each stops the countdown at once.
  // The caption drops its seconds and the form then waits, here for 60 virtual seconds, until OK
  // is clicked.
  const Fechamento paradas[] = {
      {"clique na mensagem", [](HeadlessRenderer& r) { r.Click("lMensagem"); }, mrOk},
      {"clique no diálogo", [](HeadlessRenderer& r) { r.Click("FormExibeMensagem"); }, mrOk},
      {"tecla no OK", [](HeadlessRenderer& r) { r.PressKey(vkRight); }, mrOk},
  };
  for (const Fechamento& p : paradas) {
    SCOPED_TRACE(p.nome);
    TFormExibeMensagem mensagem(nullptr);
    mensagem.SetTempoEspera(3000);
    const std::uint64_t inicio = Application().NowMs();
    ui->At(inicio + 1000, [&] {
      EXPECT_EQ(ui->Text("btOK"), "OK (2)");
      p.fechar(*ui);
      EXPECT_EQ(ui->Text("btOK"), "OK");
    });
    ui->At(inicio + 60000, [&] {
      EXPECT_EQ(ui->Text("btOK"), "OK");
      ui->Click("btOK");
    });
    EXPECT_EQ(mensagem.ShowModal(), p.resultado);
    EXPECT_EQ(Application().NowMs(), inicio + 60000);
  }
}

TEST_F(OperatorDialogsTest, MessageWithoutWaitingTimeStaysUntilOk) {
  TFormExibeMensagem mensagem(nullptr);
  // The default message text is shown when none is set. With no waiting time there is no
  // countdown, so only the Enter at 60 s closes the form.
  EXPECT_EQ(mensagem.Mensagem(), "Mensagem ao Operador");
  const std::uint64_t inicio = Application().NowMs();
  ui->At(inicio + 60000, [&] { ui->PressKey(vkReturn); });
  EXPECT_EQ(mensagem.ShowModal(), mrOk);
  EXPECT_EQ(Application().NowMs(), inicio + 60000);
}

// Each carriage return adds one fixed line height. "a\r\nb\r\nc" has two, giving base + 2 × line,
// while "a\nb" has none and keeps the base height. The field prompt's title grows in the same way.
TEST_F(OperatorDialogsTest, DialogsGrowOneLinePerCarriageReturn) {
  TFormExibeMensagem mensagem(nullptr);
  const int base = mensagem.ClientHeight();
  mensagem.SetMensagem("Transação aprovada\r\nRetire o cartão");
  const int linha = mensagem.ClientHeight() - base;
  EXPECT_GT(linha, 0);
  mensagem.SetMensagem("a\r\nb\r\nc");
  EXPECT_EQ(mensagem.ClientHeight(), base + 2 * linha);
  mensagem.SetMensagem("a\nb");  // only CR counts
  EXPECT_EQ(mensagem.ClientHeight(), base);

  TFormObtemCampo campo(nullptr);
  const int baseCampo = campo.ClientHeight();
  campo.SetTitulo("CPF do\r\ncliente");
  EXPECT_GT(campo.ClientHeight(), baseCampo);
}

// ---- TFormIncluirPagamento --------------------------------------------------

TEST_F(OperatorDialogsTest, PaymentDialogListsTheKindsWithTheFirstSelected) {
  // The seven payment kinds carry two-digit codes, and the first kind is selected as soon as the
  // form is built.
  TFormIncluirPagamento pagamento(nullptr);
  const TStrings& itens = pagamento.cbFormaPagamento->Items();
  ASSERT_EQ(itens.Count(), 7);
  EXPECT_EQ(itens[0], "01 - Dinheiro");
  EXPECT_EQ(itens[2], "03 - Cartão de Crédito");
  EXPECT_EQ(itens[6], "99 - Outros");
  EXPECT_EQ(pagamento.cbFormaPagamento->ItemIndex(), 0);
}

// Gravar is enabled only when the amount, read as hundredths, is above zero and a kind is selected
// (index -1 means none). For example, a caller's "5000" shows as 50,00, and "1a,2" keeps only the
// digits 12, that is 0,12.
TEST_F(OperatorDialogsTest, GravarNeedsAnAmountAboveZeroAndAKind) {
  struct Caso {
    const char* nome;
    int indice;
    const char* valorInicial;
    const char* digitado;
    const char* texto;
    bool gravar;
  } casos[] = {
      {"sem valor", 0, "", "", "0,00", false},
      {"zeros", 0, "", "000", "0,00", false},
      {"valor digitado", 0, "", "123456", "1.234,56", true},
      {"só dígitos", 0, "", "1a,2", "0,12", true},
      {"apagado até zero", 0, "", "5\b", "0,00", false},
      {"valor do chamador", 2, "5000", "", "50,00", true},
      {"sem forma de pagamento", -1, "5000", "", "50,00", false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TFormIncluirPagamento pagamento(nullptr);
    pagamento.cbFormaPagamento->SetItemIndex(c.indice);
    pagamento.seValorPago->SetText(c.valorInicial);
    const TModalResult resultado = Mostrar(pagamento, [&] {
      ui->Type("seValorPago", c.digitado);
      EXPECT_EQ(ui->Text("seValorPago"), c.texto);
      EXPECT_EQ(ui->Control("btGravar").Enabled(), c.gravar);
      ui->PressKey(vkReturn);  // "Gravar" is the default button
      // When Gravar is disabled, Enter does not close the form, so ESC closes it and mrCancel is
      // expected.
      if (pagamento.ModalResult() == mrNone) ui->PressKey(vkEscape);
    });
    EXPECT_EQ(resultado, c.gravar ? mrOk : mrCancel);
    EXPECT_EQ(pagamento.cbFormaPagamento->ItemIndex(), c.indice);
  }
}

// With no kind selected, typing 2550 leaves Gravar disabled. Choosing a kind then enables Gravar
// without clearing the amount, which stays formatted as 25,50.
TEST_F(OperatorDialogsTest, ChoosingAKindKeepsTheAmountAndEnablesGravar) {
  TFormIncluirPagamento pagamento(nullptr);
  pagamento.cbFormaPagamento->SetItemIndex(-1);
  const TModalResult resultado = Mostrar(pagamento, [&] {
    ui->Type("seValorPago", "2550");
    EXPECT_FALSE(ui->Control("btGravar").Enabled());
    ui->Select("cbFormaPagamento", 3);
    EXPECT_TRUE(ui->Control("btGravar").Enabled());
    ui->Click("btGravar");
  });
  EXPECT_EQ(resultado, mrOk);
  EXPECT_EQ(pagamento.cbFormaPagamento->ItemIndex(), 3);
  EXPECT_EQ(pagamento.seValorPago->Text(), "25,50");
}

}  // namespace
}  // namespace norvex::tef
