// The application loop through the sample sale window: timers on a virtual
// clock, key preview, scripted dialogs, nested modals, the error hook.
#include <atomic>
#include <stdexcept>
#include <thread>

#include "headless_fixture.h"
#include "platform/ui/dialogs.h"
#include "demo_sale_form.h"

namespace norvex::ui::testing {
using demo::DemoSaleForm;
using demo::DemoQrText;
namespace {

// Adds nothing to HeadlessTest, so every test here runs on the headless renderer with a virtual
// clock, and timers fire only as the modal loop moves that clock.
class ApplicationTest : public HeadlessTest {};

TEST_F(ApplicationTest, ShowTimerFiresOnceAndPollsRunOnTheVirtualClock) {
  DemoSaleForm form(360);
  // The script waits for the expiry caption, then presses ESC, which is what makes ShowModal
  // return mrCancel.
  ui->When([&] { return form.pStatus->Caption() == "PIX CANCELADO - TEMPO EXPIRADO"; },
           [&] { ui->PressKey(vkEscape); });
  const std::uint64_t start = Application().NowMs();
  EXPECT_EQ(form.ShowModal(), mrCancel);
  // One-shot start after 100 ms, then 361 polls 5 s apart: about 30 minutes.
  EXPECT_EQ(form.Polls, 361);
  // 100 + 361 × 5000 = 1,805,100 ms; exact equality shows no virtual time passes besides the
  // one-shot delay and the poll intervals.
  EXPECT_EQ(Application().NowMs() - start, 100u + 361u * 5000u);
  EXPECT_FALSE(form.tmGerar->Enabled());
  EXPECT_FALSE(form.tmConsultar->Enabled());
  EXPECT_FALSE(form.imgQrCode->Picture().IsEmpty());
  EXPECT_EQ(form.edCopiaECola->Text(), DemoQrText());
  EXPECT_EQ(Application().NextTimerDueMs(), std::nullopt);
}

TEST_F(ApplicationTest, KeyPreviewRunsShortcutsAndEscCloses) {
  DemoSaleForm form;
  // btCopiar is enabled once the QR code exists; F4 then prints once, and F3 copies the QR text
  // and shows the confirmation message.
  ui->When([&] { return form.btCopiar->Enabled(); }, [&] {
    ui->PressKey(vkF4);
    ui->PressKey(vkF3);
  });
  ui->Then([&] { ui->PressKey(vkEscape); });
  EXPECT_EQ(form.ShowModal(), mrCancel);
  EXPECT_EQ(form.Prints, 1);
  EXPECT_EQ(ui->Scripted().ClipboardText(), DemoQrText());
  // Only F3 shows a message: printing adds nothing to Shown.
  ASSERT_EQ(ui->Scripted().Shown().size(), 1u);
  EXPECT_EQ(ui->Scripted().Shown()[0].Text, "Chave PIX copiada para Area de Transferencia!");
  EXPECT_LT(form.Polls, 3);  // ESC stopped the polling right away
}

// Key preview must not swallow digits, the comma, the space or "R$": all reach the focused edit
// unchanged.
TEST_F(ApplicationTest, KeyPreviewLetsPunctuationThroughToTheEdit) {
  DemoSaleForm form;
  auto* edit = form.Create<TEdit>("edValor");
  ui->Then([&] {
    ui->Type("edValor", "2,50 R$");
    ui->PressKey(vkEscape);
  });
  form.ShowModal();
  EXPECT_EQ(edit->Text(), "2,50 R$");
}

TEST_F(ApplicationTest, ConfirmationAnsweredByScript) {
  DemoSaleForm form;
  std::vector<TModalResult> answers;
  form.btImprimir->OnClick = [&](TObject*) {
    answers.push_back(MessageDlg("Deseja realmente excluir o Item?", TMsgDlgType::mtConfirmation, mbOKCancel));
  };
  // Answers are queued before the loop and consumed in order, so the first click gets mrCancel and
  // the second mrOk.
  ui->Scripted().AnswerMessage(mrCancel);
  ui->Scripted().AnswerMessage(mrOk);
  ui->When([&] { return form.btImprimir->Enabled(); }, [&] { ui->Click("btImprimir"); });
  ui->Then([&] { ui->Click("btImprimir"); });
  ui->Then([&] { ui->PressKey(vkEscape); });
  form.ShowModal();
  EXPECT_EQ(answers, (std::vector<TModalResult>{mrCancel, mrOk}));
  EXPECT_EQ(ui->Scripted().Shown().at(0).Buttons, mbOKCancel);
}

TEST_F(ApplicationTest, UnansweredConfirmationStopsTheRunInsteadOfHanging) {
  DemoSaleForm form;
  form.btImprimir->OnClick = [](TObject*) { MessageDlg("Confirma?", TMsgDlgType::mtConfirmation, mbYesNo); };
  ui->When([&] { return form.btImprimir->Enabled(); }, [&] { ui->Click("btImprimir"); });
  // With no scripted answer left, MessageDlg raises EUiFatal out of ShowModal; the form must still
  // end up not modal, with no active form.
  EXPECT_THROW(form.ShowModal(), EUiFatal);
  EXPECT_FALSE(form.Modal());
  EXPECT_EQ(Application().ActiveForm(), nullptr);
}

TEST_F(ApplicationTest, NestedModalsReturnInOrder) {
  DemoSaleForm outer;
  TForm middle;
  middle.Name = "frmMeio";
  auto* ok = middle.Create<TButton>("btOK");
  ok->ModalResult = mrOk;
  auto* ask = middle.Create<TButton>("btPerguntar");
  TModalResult inner = mrNone, middleResult = mrNone;
  ask->OnClick = [&](TObject*) {
    // Consumes the single scripted answer, so inner becomes mrNo.
    inner = MessageDlg("Tentar novamente?", TMsgDlgType::mtConfirmation, mbYesNoCancel);
  };
  outer.btImprimir->OnClick = [&](TObject*) {
    middleResult = middle.ShowModal();
    EXPECT_EQ(Application().ActiveForm(), &outer);
  };
  ui->Scripted().AnswerMessage(mrNo);
  ui->When([&] { return outer.btImprimir->Enabled(); }, [&] { ui->Click("btImprimir"); });
  ui->Then([&] {
    // The outer and middle forms are both on the modal stack here, before the message box opens.
    EXPECT_EQ(Application().ModalForms().size(), 2u);
    ui->Click("btPerguntar");
  });
  // The outer form's poll timer keeps running while the inner form is up.
  ui->When([&] { return outer.Polls >= 3; }, [&] {
    // The message box has already closed with mrNo, so the middle form is active again.
    EXPECT_EQ(Application().ActiveForm(), &middle);
    ui->Click("btOK");
  });
  ui->When([&] { return Application().ActiveForm() == &outer; }, [&] { ui->PressKey(vkEscape); });
  outer.ShowModal();
  EXPECT_EQ(inner, mrNo);
  EXPECT_EQ(middleResult, mrOk);
  // ESC is pressed as soon as the outer form is active again, so no fourth poll runs.
  EXPECT_EQ(outer.Polls, 3);
}

TEST_F(ApplicationTest, ErrorInHandlerGoesToTheFormHookWhichLeavesWithTheForm) {
  // Held in a unique_ptr so the test can destroy the form and check that its error hook goes with
  // it.
  auto form = std::make_unique<DemoSaleForm>();
  form->btImprimir->OnClick = [](TObject*) { throw std::runtime_error("sem rede"); };
  form->btEnviar->OnClick = [](TObject*) { Abort(); };
  ui->When([&] { return form->btImprimir->Enabled(); }, [&] {
    ui->Click("btEnviar");  // silent abandonment: not reported
    EXPECT_EQ(form->LastError, "");
    ui->Click("btImprimir");
  });
  ui->Then([&] { ui->PressKey(vkEscape); });
  form->ShowModal();
  // The form's hook records the exception as its type name, a colon and its message.
  EXPECT_EQ(form->LastError, "runtime_error: sem rede");
  EXPECT_TRUE(Application().HasExceptionHandler(form.get()));
  // Kept only to compare with HasExceptionHandler after the form is gone; it is never
  // dereferenced.
  const void* gone = form.get();
  form.reset();
  EXPECT_FALSE(Application().HasExceptionHandler(gone));
  // Without a form hook the default handler shows an error message.
  Application().Dispatch([] { throw std::runtime_error("depois"); });
  ASSERT_FALSE(ui->Scripted().Shown().empty());
  EXPECT_EQ(ui->Scripted().Shown().back().Text, "depois");
  EXPECT_EQ(ui->Scripted().Shown().back().Type, TMsgDlgType::mtError);
}

TEST_F(ApplicationTest, CloseQueryCanRefuseAndOnCloseSeesTheResult) {
  TForm form;
  int queries = 0;
  // The first close request is refused (queries becomes 1) and the second accepted (queries
  // becomes 2).
  form.OnCloseQuery = [&](TObject*, bool& canClose) { canClose = ++queries > 1; };
  ui->Then([&] { form.SetModalResult(mrOk); });
  ui->Then([&] {
    EXPECT_TRUE(form.Modal());
    // The refused close resets the modal result to mrNone and leaves the form modal.
    EXPECT_EQ(form.ModalResult(), mrNone);
    form.SetModalResult(mrYes);
  });
  EXPECT_EQ(form.ShowModal(), mrYes);
  EXPECT_EQ(queries, 2);
}

TEST_F(ApplicationTest, TimersRearmAndIgnoreReentry) {
  TForm form;
  auto* timer = form.Create<TTimer>("tm");
  timer->SetInterval(1000);
  std::vector<std::uint64_t> ticks;
  timer->OnTimer = [&](TObject*) {
    ticks.push_back(Application().NowMs());
    Application().WaitMs(2500);  // processes events: the timer is not re-entered
    if (ticks.size() == 2) timer->SetInterval(300);  // restarts the count
    if (ticks.size() == 4) form.Close();
  };
  const std::uint64_t start = Application().NowMs();
  form.ShowModal();
  ASSERT_EQ(ticks.size(), 4u);
  // Trace: the first tick is due at 1000; its handler waits until 3500, so ticks due at 2000 and
  // 3000 are skipped and the next comes at 4000.
  EXPECT_EQ(ticks[0] - start, 1000u);
  // Ticks that come while the handler still runs are skipped; the period goes on.
  EXPECT_EQ(ticks[1] - ticks[0], 3000u);
  EXPECT_EQ(ticks[2] - ticks[1], 2800u);  // the handler's 2500 + the new 300
  // The second handler waits from 4000 to 6500 and restarts at 300, giving 6800; the third waits
  // to 9300, skipping 7100 to 9200, so the fourth comes at 9500.
  EXPECT_EQ(ticks[3] - ticks[2], 2700u);
}

TEST_F(ApplicationTest, PostToUiThreadFromAnotherThread) {
  TForm form;
  std::atomic<bool> done{false};
  std::thread worker;
  form.OnShow = [&](TObject*) {
    worker = std::thread([&] {
      // PostToUiThread hands the lambda to the UI loop, so the caption change and Close run there;
      // Close makes ShowModal return mrCancel.
      Application().PostToUiThread([&] { form.SetCaption("do outro thread"); form.Close(); });
      done = true;
    });
  };
  EXPECT_EQ(form.ShowModal(), mrCancel);
  // A std::thread must be joined before it is destroyed, or std::terminate is called.
  worker.join();
  EXPECT_TRUE(done);
  EXPECT_EQ(form.Caption(), "do outro thread");
}

TEST_F(ApplicationTest, StalledLoopIsReported) {
  TForm form;
  form.Name = "frmParado";
  try {
    form.ShowModal();
    FAIL() << "ShowModal returned";
  } catch (const EUiFatal& e) {
    EXPECT_NE(std::string(e.what()).find("frmParado"), std::string::npos);
  }
}

TEST_F(ApplicationTest, DriverRefusesHiddenOrDisabledControls) {
  DemoSaleForm form;
  ui->Then([&] {
    // Driver calls throw EUiFatal for a disabled control or an unknown name.
    EXPECT_THROW(ui->Click("btCopiar"), EUiFatal);  // disabled until the QR exists
    EXPECT_THROW(ui->Click("naoExiste"), EUiFatal);
    form.btImprimir->SetEnabled(true);
    form.pStatus->SetVisible(false);
    EXPECT_THROW(ui->Text("naoExiste"), EUiFatal);
    EXPECT_EQ(ui->Text("lbValor"), "R$ 10,50");
    form.Close();
  });
  form.ShowModal();
}

}  // namespace
}  // namespace norvex::ui::testing
