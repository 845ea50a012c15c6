// The unattended script and the scripted dialogs.
#include <stdexcept>

#include "headless_fixture.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "platform/ui/timer.h"

namespace norvex::ui::testing {
namespace {

TEST(HeadlessScript, ParsesEveryItem) {
  ScriptedDialogs dialogs;
  std::vector<ScriptRule> rules;
  ApplyHeadlessScript("confirm=ok;input=123;file=/tmp/a.pfx;esc=30;key=F3@2.5;click=btPagar@1", dialogs, rules);
  EXPECT_EQ(dialogs.DefaultMessageAnswer, mrOk);
  EXPECT_EQ(dialogs.DefaultInput, "123");
  EXPECT_EQ(dialogs.DefaultFile, "/tmp/a.pfx");
  ASSERT_EQ(rules.size(), 3u);
  EXPECT_EQ(rules[0].DelayMs, 30000u);
  EXPECT_EQ(rules[0].Key, vkEscape);
  EXPECT_EQ(rules[1].DelayMs, 2500u);
  EXPECT_EQ(rules[1].Key, vkF3);
  EXPECT_EQ(rules[2].Control, "btPagar");
  EXPECT_EQ(rules[2].DelayMs, 1000u);
}

// Select, text and show name a control, followed for select and text by ':' and a value, and then
// by '@' and a delay. An empty text value is kept as "".
TEST(HeadlessScript, ParsesTheControlActions) {
  ScriptedDialogs dialogs;
  std::vector<ScriptRule> rules;
  ApplyHeadlessScript("select=pgTestes:1@1;text=edtHora:12:30@2;text=edtVazio:@2.5;show=mLog@3", dialogs, rules);
  ASSERT_EQ(rules.size(), 4u);
  EXPECT_EQ(rules[0].Control, "pgTestes");
  EXPECT_EQ(rules[0].Action, ScriptRule::TAction::Select);
  EXPECT_EQ(rules[0].Value, "1");
  EXPECT_EQ(rules[1].Control, "edtHora");
  EXPECT_EQ(rules[1].Action, ScriptRule::TAction::SetText);
  EXPECT_EQ(rules[1].Value, "12:30");
  EXPECT_EQ(rules[2].Value, "");
  EXPECT_EQ(rules[3].Action, ScriptRule::TAction::Show);
  EXPECT_EQ(rules[3].DelayMs, 3000u);
  // Each of these throws std::invalid_argument: select without an index, a non-numeric index, an
  // empty control name, show without a control, and select without a delay.
  for (const char* bad : {"select=pgTestes@1", "select=pgTestes:x@1", "text=:abc@1", "show=@1", "select=a:1"}) {
    std::vector<ScriptRule> invalidas;
    EXPECT_THROW(ApplyHeadlessScript(bad, dialogs, invalidas), std::invalid_argument) << bad;
  }
}

TEST(HeadlessScript, ATypedTextKeepsItsAtSignsAndColons) {
  ScriptedDialogs dialogs;
  std::vector<ScriptRule> rules;
  ApplyHeadlessScript("text=edtSenha:s3nh@:x@1.5", dialogs, rules);
  ASSERT_EQ(rules.size(), 1u);
  EXPECT_EQ(rules[0].Control, "edtSenha");
  EXPECT_EQ(rules[0].Value, "s3nh@:x");  // the time follows the last '@'
  EXPECT_EQ(rules[0].DelayMs, 1500u);
}

// The rejected items cover an unknown answer, a negative or non-numeric delay, a key outside F1 to
// F12, a key without a delay, an unknown item, an item without '=', and a select or text that is
// missing its index, control name or ':'.
TEST(HeadlessScript, RejectsWhatItDoesNotKnow) {
  for (const char* bad : {"confirm=talvez", "esc=-1", "esc=abc", "key=F13@1", "key=F3", "pular=1", "esc",
                          "select=pg:x@1", "select=pg:1", "select=:1@1", "text=edt@1", "text=:abc@1"}) {
    ScriptedDialogs dialogs;
    std::vector<ScriptRule> rules;
    EXPECT_THROW(ApplyHeadlessScript(bad, dialogs, rules), std::invalid_argument) << bad;
  }
}

class ScriptedRunTest : public HeadlessTest {};

// Traced on the script's clock: at 2000 ms btPagar is clicked and its confirmation takes the
// default mrOk. At 30000 ms ESC arrives, reaches OnKeyDown through KeyPreview and closes the form.
// The test expects these exact elapsed times.
TEST_F(ScriptedRunTest, ConfirmationsAnsweredAndEscPressedAfterTheDelay) {
  ApplyHeadlessScript("confirm=ok;esc=30;click=btPagar@2", ui->Scripted(), ui->Rules);
  TForm form;
  form.KeyPreview = true;
  auto* pay = form.Create<TButton>("btPagar");
  auto* timer = form.Create<TTimer>("tmConsultar");
  timer->SetInterval(5000);
  int polls = 0;
  timer->OnTimer = [&](TObject*) { ++polls; };
  TModalResult answer = mrNone;
  std::uint64_t clickedAt = 0;
  pay->OnClick = [&](TObject*) {
    clickedAt = Application().NowMs();
    answer = MessageDlg("Deseja realmente Cancelar a Cobrança?", TMsgDlgType::mtConfirmation, mbOKCancel);
  };
  form.OnKeyDown = [&](TObject*, Word& key, TShiftState) {
    if (key == vkEscape) form.Close();
  };
  const std::uint64_t start = Application().NowMs();
  EXPECT_EQ(form.ShowModal(), mrCancel);
  EXPECT_EQ(answer, mrOk);
  EXPECT_EQ(clickedAt - start, 2000u);
  EXPECT_EQ(Application().NowMs() - start, 30000u);
  // A 5000 ms interval over 30000 ms ticks at 5, 10, 15, 20, 25 and 30 s. That makes six polls, so
  // the tick due at the same moment as ESC still runs.
  EXPECT_EQ(polls, 6);
}

// At 1 s the second page becomes active and OnChange fires once. At 2 s the three text rules run:
// the edit and the memo on the now-active page receive their text, while edtEscondido, on the page
// left behind, stays empty. ESC at 3 s ends the modal loop.
TEST_F(ScriptedRunTest, TypesIntoAFieldAndSelectsAPageAfterTheirDelays) {
  ApplyHeadlessScript("select=pgPaginas:1@1;text=edtSenha:Ab1-x@2;text=mToken:abc@2;text=edtEscondido:zz@2;esc=3", ui->Scripted(),
                      ui->Rules);
  TForm form;
  form.KeyPreview = true;
  auto* pages = form.Create<TPageControl>("pgPaginas");
  auto* first = form.Create<TTabSheet>("tsPrimeira", pages);
  auto* second = form.Create<TTabSheet>("tsSegunda", pages);
  pages->SetActivePage(first);
  auto* password = form.Create<TEdit>("edtSenha", second);
  auto* memo = form.Create<TMemo>("mToken", second);
  auto* hidden = form.Create<TEdit>("edtEscondido", first);  // on the page left behind: not typed into
  int changes = 0;
  pages->OnChange = [&](TObject*) { ++changes; };
  form.OnKeyDown = [&](TObject*, Word& key, TShiftState) {
    if (key == vkEscape) form.Close();
  };
  form.ShowModal();
  EXPECT_EQ(pages->ActivePage(), second);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(password->Text(), "Ab1-x");
  // Text set into a memo becomes a line, so reading it back ends in CR LF.
  EXPECT_EQ(memo->Lines().Text(), "abc\r\n");
  EXPECT_EQ(hidden->Text(), "");
}

// A queued answer is used before the default, and any answer must be a button of the dialog,
// otherwise EUiFatal is thrown. The trace runs: "a" gets mrNo from the queued function, and "b"
// gets mrYes. "c" throws because mrYes is not in OK/Cancel. The OK-only warning "d" still returns
// mrOk. The queued nullopt cancels the InputBox, and the queued path answers one file dialog only.
// A queued mrRetry is not offered by OK/Cancel, so it throws too. Opened documents and shown
// dialogs are recorded for checking.
TEST_F(ScriptedRunTest, QueuedAnswersComeFirstAndMustBeOffered) {
  auto& dialogs = ui->Scripted();
  dialogs.DefaultMessageAnswer = mrYes;
  dialogs.AnswerMessage([](const MessageRequest& r) { return r.Text == "a" ? mrNo : mrYes; });
  dialogs.AnswerInput(std::nullopt);
  dialogs.AnswerFile("/tmp/cert.pem");
  EXPECT_EQ(MessageDlg("a", TMsgDlgType::mtConfirmation, mbYesNo), mrNo);
  EXPECT_EQ(MessageDlg("b", TMsgDlgType::mtConfirmation, mbYesNo), mrYes);
  // The default answer is not a button of this dialog: nobody answers it.
  EXPECT_THROW(MessageDlg("c", TMsgDlgType::mtConfirmation, mbOKCancel), EUiFatal);
  EXPECT_EQ(MessageDlg("d", TMsgDlgType::mtWarning, mbOKOnly), mrOk);
  EXPECT_EQ(InputBox("Valor", "Informe", "1"), std::nullopt);
  EXPECT_EQ(Dialogs().OpenFile({"Certificado", "", ""}), "/tmp/cert.pem");
  EXPECT_THROW(Dialogs().OpenFile({"Outro", "", ""}), EUiFatal);
  dialogs.AnswerMessage(mrRetry);
  EXPECT_THROW(MessageDlg("e", TMsgDlgType::mtConfirmation, mbOKCancel), EUiFatal);
  EXPECT_TRUE(Dialogs().OpenDocument("https://example.com/"));
  EXPECT_EQ(dialogs.OpenedDocuments(), std::vector<std::string>{"https://example.com/"});
  ASSERT_GE(dialogs.Shown().size(), 4u);
  EXPECT_EQ(dialogs.Shown()[0].Caption, "Confirmação");
}

}  // namespace
}  // namespace norvex::ui::testing
