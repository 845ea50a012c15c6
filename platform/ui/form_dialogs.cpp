/*
 * Builds each dialog as a temporary form on the stack: sets its size, caption and centred dialog
 * style, creates its label, edit and buttons, runs it modally and reads the answer before the form
 * is destroyed. Buttons carry modal results, so pressing one ends the loop with that result.
 * OpenFile reuses the input dialog as a path prompt, and OpenDocument passes the request to the
 * system shell.
 */
#include "platform/ui/form_dialogs.h"

#include <algorithm>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/system_shell.h"

namespace norvex::ui {

namespace {

constexpr int kButtonWidth = 90, kButtonHeight = 28, kMargin = 12;

// One more than the number of newlines: "a\nb" gives 2, and an empty text still gives 1.
int LineCount(const std::string& text) {
  return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

void Setup(TForm& form, const std::string& caption, int width, int height) {
  form.Name = "frmDialogo";
  form.SetCaption(caption);
  form.SetBounds(0, 0, width, height);
  form.Position = TPosition::poScreenCenter;
  form.BorderStyle = TFormBorderStyle::bsDialog;
}

// Buttons are centred with 8 px gaps: two buttons take 2*98-8 = 188 px, so on a 420 px form the
// first starts at (420-188)/2 = 116. The first button is the default and takes the focus; Cancel
// marks Cancel, No, or a lone OK.
void AddButtons(TForm& form, const TMsgDlgButtons& buttons, int top) {
  const int total = static_cast<int>(buttons.size()) * (kButtonWidth + 8) - 8;
  int left = (form.Width() - total) / 2;
  bool first = true;
  for (TMsgDlgBtn b : buttons) {
    auto* button = form.Create<TButton>("bt" + ButtonCaption(b));
    button->SetCaption(ButtonCaption(b));
    button->ModalResult = ModalResultOf(b);
    button->SetBounds(left, top, kButtonWidth, kButtonHeight);
    button->Default = first;
    button->Cancel = b == TMsgDlgBtn::mbCancel || b == TMsgDlgBtn::mbNo ||
                     (buttons.size() == 1 && b == TMsgDlgBtn::mbOK);
    if (first) form.SetActiveControl(button);
    first = false;
    left += kButtonWidth + 8;
  }
}

}  // namespace

TModalResult FormDialogs::Message(const MessageRequest& request) {
  TForm form;
  // 18 px per line: two lines give 36 px of text, a form 36+28+36 = 100 px high, and buttons at
  // top 36+24 = 60.
  const int textHeight = 18 * LineCount(request.Text);
  Setup(form, request.Caption.empty() ? DialogTitle(request.Type) : request.Caption, 420,
        textHeight + kButtonHeight + 3 * kMargin);
  auto* text = form.Create<TLabel>("lbMensagem");
  text->SetCaption(request.Text);
  text->WordWrap = true;
  text->SetBounds(kMargin, kMargin, form.Width() - 2 * kMargin, textHeight);
  AddButtons(form, request.Buttons, textHeight + 2 * kMargin);
  const TModalResult result = form.ShowModal();
  // A result of mrNone is reported as mrCancel, so callers always get a definite answer.
  return result == mrNone ? mrCancel : result;
}

std::optional<std::string> FormDialogs::Input(const InputRequest& request) {
  TForm form;
  Setup(form, request.Caption, 420, 130);
  auto* prompt = form.Create<TLabel>("lbPrompt");
  prompt->SetCaption(request.Prompt);
  prompt->SetBounds(kMargin, kMargin, 396, 18);
  auto* edit = form.Create<TEdit>("edValor");
  edit->SetBounds(kMargin, 36, 396, 24);
  edit->SetText(request.Value);
  if (request.Hidden) edit->PasswordChar = '*';
  AddButtons(form, mbOKCancel, 76);
  // Set after AddButtons so the edit, not the first button, starts with the focus.
  form.SetActiveControl(edit);
  // Only OK returns the text; the edit is read while the form is still alive.
  if (form.ShowModal() != mrOk) return std::nullopt;
  return edit->Text();
}

std::optional<std::string> FormDialogs::OpenFile(const FileOpenRequest& request) {
  auto path = Input({.Caption = request.Title.empty() ? "Abrir" : request.Title,
                     .Prompt = "Arquivo:", .Value = request.InitialPath, .Hidden = false});
  // An empty path counts as a cancelled choice.
  if (path && path->empty()) return std::nullopt;
  return path;
}

bool FormDialogs::OpenDocument(const std::string& fileOrUrl) { return OpenWithSystem(fileOrUrl); }

}  // namespace norvex::ui
