// Dialogs drawn as forms (terminal and GUI renderers), driven like an operator.
#include "headless_fixture.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/form_dialogs.h"

namespace norvex::ui::testing {
namespace {

// Each test gets a fresh FormDialogs; every call shows its dialog as a modal form, answered by the
// ui step queued just before it.
class FormDialogsTest : public HeadlessTest {
 protected:
  FormDialogs dialogs;
};

TEST_F(FormDialogsTest, MessageButtonsReturnTheirResults) {
  ui->Then([&] {
    // An empty title on an mtConfirmation message gives the caption "Confirmação".
    EXPECT_EQ(ui->ActiveForm().Caption(), "Confirmação");
    EXPECT_EQ(ui->Text("lbMensagem"), "Falha no Documento Fiscal\r\nTentar Novamente ?");
    ui->Click("btIgnorar");
  });
  // Clicking btIgnorar returns mrIgnore even though Yes is the first button.
  EXPECT_EQ(dialogs.Message({"", "Falha no Documento Fiscal\r\nTentar Novamente ?", TMsgDlgType::mtConfirmation,
                             {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbIgnore}}),
            mrIgnore);
  ui->Then([&] { ui->PressKey(vkReturn); });  // the first button is the default
  EXPECT_EQ(dialogs.Message({"Falha PIX", "x", TMsgDlgType::mtError, mbOKCancel}), mrOk);
  ui->Then([&] { ui->PressKey(vkEscape); });  // ESC picks Cancel (or No)
  EXPECT_EQ(dialogs.Message({"", "x", TMsgDlgType::mtConfirmation, mbYesNo}), mrNo);
  ui->Then([&] { ui->PressKey(vkEscape); });  // a lone OK also closes with ESC
  EXPECT_EQ(dialogs.Message({"", "x", TMsgDlgType::mtInformation, mbOKOnly}), mrOk);
}

TEST_F(FormDialogsTest, InputAndFilePromptReturnTheTextOrNothing) {
  ui->Then([&] {
    ui->Type("edValor", "23");
    ui->PressKey(vkReturn);
  });
  // The edit starts with the default "1" and typed text is appended, so Enter returns "123".
  EXPECT_EQ(dialogs.Input({"Valor", "Informe o valor", "1", false}), "123");
  ui->Then([&] {
    // The true last field makes the edit show '*'; ESC then returns nullopt.
    EXPECT_EQ(ui->Control<TEdit>("edValor").PasswordChar, '*');
    ui->PressKey(vkEscape);
  });
  EXPECT_EQ(dialogs.Input({"Senha", "Senha", "", true}), std::nullopt);
  ui->Then([&] { ui->PressKey(vkReturn); });
  EXPECT_EQ(dialogs.OpenFile({"Certificado", "", ""}), std::nullopt);  // empty path
  ui->Then([&] {
    ui->Type("edValor", "/tmp/a.pfx");
    ui->Click("btOK");
  });
  // A typed path confirmed with btOK is returned as typed.
  EXPECT_EQ(dialogs.OpenFile({"Certificado", "", ""}), "/tmp/a.pfx");
  dialogs.SetClipboardText("chave");
  EXPECT_EQ(dialogs.ClipboardText(), "chave");
}

}  // namespace
}  // namespace norvex::ui::testing
