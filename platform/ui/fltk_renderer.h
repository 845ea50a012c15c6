#pragma once
// GUI renderer on FLTK (X11 on Linux, Win32 in Norvex.dll): each modal form
// becomes a real window with its controls at their positions, scaled to the
// display (see fltk_host_window.h for how it stands among the host's windows). Keys go to the form model exactly as in the
// other renderers (key preview, filters, masks), so the widgets only show the
// model; clicks and selections come back through the application.
#include <map>
#include <memory>
#include <string>

#include "platform/qrcode/bitmap.h"
#include "platform/ui/fltk_host_window.h"
#include "platform/ui/form_dialogs.h"
#include "platform/ui/renderer.h"
#include "platform/ui/types.h"

class Fl_Widget;
class Fl_Window;

namespace norvex::ui {

class FltkRenderer : public Renderer {
 public:
  FltkRenderer();
  ~FltkRenderer() override;
  std::string_view Name() const override { return "gui"; }

  void FormShown(TForm& form) override;
  void FormHidden(TForm& form) override;
  void ControlChanged(TControl&) override { dirty_ = true; }
  void ControlDestroyed(TControl& control) override;
  bool Poll() override;
  void WaitForInput(std::optional<std::uint64_t> timeoutMs) override;
  void Wake() override;
  TDialogs& Dialogs() override { return dialogs_; }
  bool SaveScreenshot(TForm& form, const std::string& pngPath) override;

  // The widget showing a control (nullptr when not shown), for tests.
  Fl_Widget* WidgetOf(TControl& control);
  Fl_Window* WindowOf(TForm& form);

  // Used by the widgets' callbacks.
  void Delivered() { ++delivered_; }
  TForm* FormOfWindow(Fl_Window* window) const;

 private:
  class GuiDialogs : public FormDialogs {
   public:
    std::optional<std::string> OpenFile(const FileOpenRequest& request) override;
    void SetClipboardText(const std::string& text) override;
  };
  struct Shown {
    Fl_Window* window = nullptr;
    std::map<TControl*, Fl_Widget*> widgets;
    std::map<TControl*, Bitmap> pictures;  // pixels the image widgets point to
    bool rebuild = false;
    TPosition position = TPosition::poDesigned;  // the placement the window has
    HostWindowLink host;
  };
  // Designed pixels to display pixels.
  int Px(int designed) const;
  void Build(TForm& form, Shown& shown);
  void BuildChildren(TControl& parent, Shown& shown, int originX, int originY);
  void Sync();
  void SyncForm(TForm& form, Shown& shown);
  void FitWindow(TForm& form, Shown& shown);

  GuiDialogs dialogs_;
  std::map<TForm*, Shown> forms_;
  bool dirty_ = true;
  unsigned long delivered_ = 0;
  double scale_ = 1.0;
};

}  // namespace norvex::ui
