// X11: no host window to tie the form to; centred on the screen, designed sizes.
#include <FL/Fl.H>
#include <FL/Fl_Window.H>

#include "platform/ui/fltk_host_window.h"

namespace norvex::ui {

HostWindowLink::HostWindowLink() = default;

void HostWindowLink::Place(Fl_Window& window, bool keepPosition) {
  if (!keepPosition) window.position((Fl::w() - window.w()) / 2, (Fl::h() - window.h()) / 2);
}

void HostWindowLink::Attach(Fl_Window&) { attached_ = true; }

void HostWindowLink::Release() { attached_ = false; }

double DisplayScale() { return 1.0; }

}  // namespace norvex::ui
