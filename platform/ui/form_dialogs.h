#pragma once
// Dialogs drawn as ordinary forms of the model, so every renderer that can
// show a form can show them. Renderers may override pieces with native ones.
#include <string>

#include "platform/ui/dialogs.h"

namespace norvex::ui {

class FormDialogs : public TDialogs {
 public:
  TModalResult Message(const MessageRequest& request) override;
  std::optional<std::string> Input(const InputRequest& request) override;
  // A prompt for the path (renderers with a native picker override it).
  std::optional<std::string> OpenFile(const FileOpenRequest& request) override;
  // Kept in the process; renderers with a system clipboard override these.
  void SetClipboardText(const std::string& text) override { clipboard_ = text; }
  std::string ClipboardText() override { return clipboard_; }
  bool OpenDocument(const std::string& fileOrUrl) override;

 private:
  std::string clipboard_;
};

}  // namespace norvex::ui
