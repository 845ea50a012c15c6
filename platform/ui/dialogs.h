#pragma once
// The dialogs service: messages, confirmations, input of a value, file-open
// picker, clipboard and opening a file or address with the system's program.
// Every call goes through TDialogs so that tests answer by script and each
// renderer draws them its own way.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/types.h"

namespace norvex::ui {

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

enum class TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll,
                        mbNoToAll, mbYesToAll, mbClose };
using TMsgDlgButtons = std::vector<TMsgDlgBtn>;
inline const TMsgDlgButtons mbOKCancel{TMsgDlgBtn::mbOK, TMsgDlgBtn::mbCancel};
inline const TMsgDlgButtons mbYesNo{TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo};
inline const TMsgDlgButtons mbYesNoCancel{TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbCancel};
inline const TMsgDlgButtons mbAbortRetryIgnore{TMsgDlgBtn::mbAbort, TMsgDlgBtn::mbRetry,
                                               TMsgDlgBtn::mbIgnore};
inline const TMsgDlgButtons mbOKOnly{TMsgDlgBtn::mbOK};

TModalResult ModalResultOf(TMsgDlgBtn button);
// Portuguese captions ("OK", "Cancelar", "Sim", "Não", ...).
std::string ButtonCaption(TMsgDlgBtn button);
// Default title for a dialog type ("Aviso", "Erro", "Informação", "Confirmação").
std::string DialogTitle(TMsgDlgType type);

struct MessageRequest {
  std::string Caption;  // empty: the default title of Type
  std::string Text;
  TMsgDlgType Type = TMsgDlgType::mtInformation;
  TMsgDlgButtons Buttons = mbOKOnly;
};

struct InputRequest {
  std::string Caption;
  std::string Prompt;
  std::string Value;      // initial value
  bool Hidden = false;    // password entry
};

struct FileOpenRequest {
  std::string Title;
  std::string InitialPath;  // file or folder to start from
  std::string Filter;       // "Certificados|*.pfx;*.p12|Todos|*.*"
};

class TDialogs {
 public:
  virtual ~TDialogs() = default;
  // Returns the modal result of the button chosen (mrCancel when closed).
  virtual TModalResult Message(const MessageRequest& request) = 0;
  // The value typed, or nullopt when cancelled.
  virtual std::optional<std::string> Input(const InputRequest& request) = 0;
  // The chosen path (UTF-8), or nullopt when cancelled.
  virtual std::optional<std::string> OpenFile(const FileOpenRequest& request) = 0;
  virtual void SetClipboardText(const std::string& text) = 0;
  virtual std::string ClipboardText() = 0;
  // Opens a file or a web address with the system's program. False on failure.
  virtual bool OpenDocument(const std::string& fileOrUrl) = 0;
};

// The active renderer's dialogs.
TDialogs& Dialogs();

// VCL-style helpers.
void ShowMessage(std::string_view text);
TModalResult MessageDlg(std::string_view text, TMsgDlgType type, const TMsgDlgButtons& buttons,
                        std::string_view caption = {});
std::optional<std::string> InputBox(std::string_view caption, std::string_view prompt,
                                    std::string_view initial);

}  // namespace norvex::ui
