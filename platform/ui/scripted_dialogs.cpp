/*
 * Answers dialog requests from FIFO queues and defaults instead of showing anything. Message,
 * Input and OpenFile each build a DialogRecord and take the front queued answer of their kind, or
 * else a default. If neither exists they throw EUiFatal. Record stores every answered dialog and
 * then passes it to OnDialog. Queued answers must therefore be added in the order the dialogs will
 * appear.
 */
#include "platform/ui/scripted_dialogs.h"

#include <algorithm>

#include "platform/ui/application.h"

namespace norvex::ui {

void ScriptedDialogs::AnswerMessage(TModalResult result) {
  // Wraps a fixed result in a MessageAnswer, so both overloads share one queue.
  messages_.push_back([result](const MessageRequest&) { return result; });
}

void ScriptedDialogs::AnswerMessage(MessageAnswer answer) { messages_.push_back(std::move(answer)); }
void ScriptedDialogs::AnswerInput(std::optional<std::string> value) { inputs_.push_back(std::move(value)); }
void ScriptedDialogs::AnswerFile(std::optional<std::string> path) { files_.push_back(std::move(path)); }

// The record is stored before OnDialog runs, so it is in Shown() even if the callback throws.
void ScriptedDialogs::Record(DialogRecord record) {
  shown_.push_back(std::move(record));
  if (OnDialog) OnDialog(shown_.back());
}

TModalResult ScriptedDialogs::Message(const MessageRequest& request) {
  // An empty caption is replaced by the title for the message type, so the record holds the
  // caption a user would see.
  DialogRecord record{DialogRecord::TKind::Message,
                      request.Caption.empty() ? DialogTitle(request.Type) : request.Caption,
                      request.Text, request.Type, request.Buttons, mrNone, std::nullopt};
  const auto offered = [&](TModalResult r) {
    return std::any_of(request.Buttons.begin(), request.Buttons.end(),
                       [r](TMsgDlgBtn b) { return ModalResultOf(b) == r; });
  };
  // The order of choice is: a queued answer, then the only button of a one-button dialog, then
  // DefaultMessageAnswer when the dialog offers it, and otherwise an error.
  if (!messages_.empty()) {
    MessageAnswer answer = std::move(messages_.front());
    messages_.pop_front();
    record.Result = answer(request);
    // A queued answer naming no offered button is fatal rather than skipped, and it has already
    // been removed from the queue.
    if (!offered(record.Result))
      throw EUiFatal("Scripted answer " + std::to_string(record.Result) +
                     " is not a button of the dialog \"" + request.Text + "\"");
  } else if (request.Buttons.size() == 1) {
    record.Result = ModalResultOf(request.Buttons.front());
  } else if (DefaultMessageAnswer && offered(*DefaultMessageAnswer)) {
    record.Result = *DefaultMessageAnswer;
  } else {
    throw EUiFatal("No scripted answer for the dialog \"" + request.Text + "\"");
  }
  Record(record);
  return record.Result;
}

std::optional<std::string> ScriptedDialogs::Input(const InputRequest& request) {
  DialogRecord record{DialogRecord::TKind::Input, request.Caption, request.Prompt,
                      TMsgDlgType::mtCustom, mbOKCancel, mrNone, std::nullopt};
  // A queued nullopt stands for Cancel and takes precedence over DefaultInput.
  if (!inputs_.empty()) {
    record.Answer = std::move(inputs_.front());
    inputs_.pop_front();
  } else if (DefaultInput) {
    record.Answer = DefaultInput;
  } else {
    throw EUiFatal("No scripted answer for the prompt \"" + request.Prompt + "\"");
  }
  // The result follows the answer: a string gives mrOk and nullopt gives mrCancel.
  record.Result = record.Answer ? mrOk : mrCancel;
  Record(record);
  return record.Answer;
}

std::optional<std::string> ScriptedDialogs::OpenFile(const FileOpenRequest& request) {
  DialogRecord record{DialogRecord::TKind::OpenFile, request.Title, request.InitialPath,
                      TMsgDlgType::mtCustom, mbOKCancel, mrNone, std::nullopt};
  if (!files_.empty()) {
    record.Answer = std::move(files_.front());
    files_.pop_front();
  } else if (DefaultFile) {
    record.Answer = DefaultFile;
  } else {
    throw EUiFatal("No scripted answer for the file picker \"" + request.Title + "\"");
  }
  record.Result = record.Answer ? mrOk : mrCancel;
  Record(record);
  return record.Answer;
}

// Opens nothing and always reports success; the target is only added to OpenedDocuments().
bool ScriptedDialogs::OpenDocument(const std::string& fileOrUrl) {
  opened_.push_back(fileOrUrl);
  return true;
}

}  // namespace norvex::ui
