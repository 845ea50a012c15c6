/*
 * Maps message-dialog buttons and types to modal results, Portuguese captions and default titles,
 * and provides VCL-style helpers that pack their arguments into a request for the active
 * renderer's TDialogs. Every helper goes through Dialogs(), which asks Application() for its
 * dialogs on each call, so whichever renderer is active at call time answers.
 */
#include "platform/ui/dialogs.h"

#include "platform/ui/application.h"

namespace norvex::ui {

TModalResult ModalResultOf(TMsgDlgBtn button) {
  switch (button) {
    case TMsgDlgBtn::mbYes: return mrYes;
    case TMsgDlgBtn::mbNo: return mrNo;
    case TMsgDlgBtn::mbOK: return mrOk;
    case TMsgDlgBtn::mbCancel: return mrCancel;
    case TMsgDlgBtn::mbAbort: return mrAbort;
    case TMsgDlgBtn::mbRetry: return mrRetry;
    case TMsgDlgBtn::mbIgnore: return mrIgnore;
    case TMsgDlgBtn::mbAll: return mrAll;
    case TMsgDlgBtn::mbNoToAll: return mrNoToAll;
    case TMsgDlgBtn::mbYesToAll: return mrYesToAll;
    case TMsgDlgBtn::mbClose: return mrClose;
  }
  // Reached only for a value that matches no enumerator, such as a cast integer; such a button
  // yields mrNone.
  return mrNone;
}

std::string ButtonCaption(TMsgDlgBtn button) {
  switch (button) {
    case TMsgDlgBtn::mbYes: return "Sim";
    case TMsgDlgBtn::mbNo: return "Não";
    case TMsgDlgBtn::mbOK: return "OK";
    case TMsgDlgBtn::mbCancel: return "Cancelar";
    case TMsgDlgBtn::mbAbort: return "Abortar";
    case TMsgDlgBtn::mbRetry: return "Repetir";
    case TMsgDlgBtn::mbIgnore: return "Ignorar";
    case TMsgDlgBtn::mbAll: return "Todos";
    case TMsgDlgBtn::mbNoToAll: return "Não para todos";
    case TMsgDlgBtn::mbYesToAll: return "Sim para todos";
    case TMsgDlgBtn::mbClose: return "Fechar";
  }
  // Like ModalResultOf, an out-of-range button gets an empty caption rather than an error.
  return {};
}

std::string DialogTitle(TMsgDlgType type) {
  switch (type) {
    case TMsgDlgType::mtWarning: return "Aviso";
    case TMsgDlgType::mtError: return "Erro";
    case TMsgDlgType::mtInformation: return "Informação";
    case TMsgDlgType::mtConfirmation: return "Confirmação";
    // mtCustom has no default title, so an empty Caption with this type leaves nothing to fall
    // back on.
    case TMsgDlgType::mtCustom: return {};
  }
  return {};
}

TDialogs& Dialogs() { return Application().Dialogs(); }

void ShowMessage(std::string_view text) {
  // An empty Caption and mtCustom with only an OK button; the modal result is discarded.
  Dialogs().Message({.Caption = {}, .Text = std::string(text), .Type = TMsgDlgType::mtCustom,
                     .Buttons = mbOKOnly});
}

TModalResult MessageDlg(std::string_view text, TMsgDlgType type, const TMsgDlgButtons& buttons,
                        std::string_view caption) {
  // The default caption is empty, which the request reads as the default title of type.
  return Dialogs().Message({.Caption = std::string(caption), .Text = std::string(text), .Type = type,
                            .Buttons = buttons});
}

std::optional<std::string> InputBox(std::string_view caption, std::string_view prompt,
                                    std::string_view initial) {
  // Never a hidden entry; nullopt on cancel, otherwise the typed text.
  return Dialogs().Input({.Caption = std::string(caption), .Prompt = std::string(prompt),
                          .Value = std::string(initial), .Hidden = false});
}

}  // namespace norvex::ui
