#pragma once
// How a form's GUI window stands among the host program's own windows.
//
// Windows: a modal form is a Windows dialog. It is owned by the window that
// was active in the calling thread when it opened (the host's, or the form
// below it), centred over that window, on top of it with the keyboard focus;
// the owner takes no input until the form closes and is then active again.
// Owned, the form has no taskbar entry of its own. Sizes follow the display's
// dots per inch. Elsewhere the window is centred on the screen and sizes are
// as designed.
class Fl_Window;

namespace norvex::ui {

class HostWindowLink {
 public:
  // Takes the window that is active now as the owner of the next form.
  HostWindowLink();

  // Its place (centred unless `keepPosition`): before it is shown, and again
  // whenever the form changes its size or placement.
  void Place(Fl_Window& window, bool keepPosition);
  // After it is shown: owned, its owner disabled, itself active.
  void Attach(Fl_Window& window);
  // Before the window goes: the owner takes input again and is activated.
  // Safe to call more than once.
  void Release();

 private:
  void* owner_ = nullptr;
  bool centre_ = true;
  bool attached_ = false;
};

// Pixels per designed pixel (forms are designed at 96 dots per inch).
double DisplayScale();

}  // namespace norvex::ui
