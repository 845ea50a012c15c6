#pragma once
// Dialogs answered by script (headless renderer). Every dialog is recorded.
// Answers queued for a kind of dialog are used first, in order; then the
// defaults; a dialog with only an OK button is answered OK. A dialog left
// without an answer is an error (EUiFatal), so a test never hangs on it.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/dialogs.h"

namespace norvex::ui {

struct DialogRecord {
  enum class TKind { Message, Input, OpenFile };
  TKind Kind = TKind::Message;
  std::string Caption;
  std::string Text;  // message text, input prompt or picker's initial path
  TMsgDlgType Type = TMsgDlgType::mtInformation;
  TMsgDlgButtons Buttons;
  TModalResult Result = mrNone;
  std::optional<std::string> Answer;  // input and file pickers
};

class ScriptedDialogs : public TDialogs {
 public:
  // A queued answer may also be a function of the request.
  using MessageAnswer = std::function<TModalResult(const MessageRequest&)>;
  void AnswerMessage(TModalResult result);
  void AnswerMessage(MessageAnswer answer);
  void AnswerInput(std::optional<std::string> value);
  void AnswerFile(std::optional<std::string> path);

  // Used when nothing is queued (for example from the unattended script).
  std::optional<TModalResult> DefaultMessageAnswer;
  std::optional<std::string> DefaultInput;
  std::optional<std::string> DefaultFile;
  // Called after each dialog with its record (transcripts).
  std::function<void(const DialogRecord&)> OnDialog;

  const std::vector<DialogRecord>& Shown() const { return shown_; }
  const std::vector<std::string>& OpenedDocuments() const { return opened_; }
  size_t PendingAnswers() const { return messages_.size() + inputs_.size() + files_.size(); }

  TModalResult Message(const MessageRequest& request) override;
  std::optional<std::string> Input(const InputRequest& request) override;
  std::optional<std::string> OpenFile(const FileOpenRequest& request) override;
  void SetClipboardText(const std::string& text) override { clipboard_ = text; }
  std::string ClipboardText() override { return clipboard_; }
  // Recorded, not opened.
  bool OpenDocument(const std::string& fileOrUrl) override;

 private:
  void Record(DialogRecord record);
  std::deque<MessageAnswer> messages_;
  std::deque<std::optional<std::string>> inputs_;
  std::deque<std::optional<std::string>> files_;
  std::vector<DialogRecord> shown_;
  std::vector<std::string> opened_;
  std::string clipboard_;
};

}  // namespace norvex::ui
