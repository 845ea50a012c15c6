// Windows: the form as a modal dialog of the host's window (see the header).
#include <windows.h>

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <algorithm>

#include "platform/ui/fltk_host_window.h"

namespace norvex::ui {
namespace {

HWND Owner(void* owner) { return static_cast<HWND>(owner); }

// The work area of the monitor the owner is on (or the primary one).
RECT WorkArea(HWND window) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  HMONITOR monitor = MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY);
  if (monitor && GetMonitorInfoW(monitor, &info)) return info.rcWork;
  RECT all{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &all, 0);
  return all;
}

// Top-left corner that centres a w x h rectangle over `over`, kept inside `area`.
POINT CentredIn(const RECT& over, const RECT& area, int w, int h) {
  POINT at{over.left + (over.right - over.left - w) / 2, over.top + (over.bottom - over.top - h) / 2};
  at.x = std::max(area.left, std::min(at.x, area.right - w));
  at.y = std::max(area.top, std::min(at.y, area.bottom - h));
  return at;
}

RECT CentreArea(HWND owner) {
  RECT over{};
  if (owner && IsWindowVisible(owner) && !IsIconic(owner) && GetWindowRect(owner, &over)) return over;
  return WorkArea(owner);
}

// Centres the whole window, frame included.
void CentreFrame(HWND self, HWND owner) {
  RECT frame{};
  GetWindowRect(self, &frame);
  const POINT at = CentredIn(CentreArea(owner), WorkArea(owner ? owner : self), frame.right - frame.left,
                             frame.bottom - frame.top);
  SetWindowPos(self, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

HostWindowLink::HostWindowLink() {
  HWND active = GetActiveWindow();
  owner_ = active && IsWindow(active) ? active : nullptr;
}

void HostWindowLink::Place(Fl_Window& window, bool keepPosition) {
  centre_ = !keepPosition;
  if (!centre_) return;
  if (window.shown()) return CentreFrame(fl_xid(&window), Owner(owner_));
  const POINT at = CentredIn(CentreArea(Owner(owner_)), WorkArea(Owner(owner_)), window.w(), window.h());
  window.position(at.x, at.y);
}

void HostWindowLink::Attach(Fl_Window& window) {
  HWND self = fl_xid(&window);
  if (!self) return;
  HWND owner = Owner(owner_);
  // The owner is set while the window is hidden, so that the shell gives it
  // no taskbar button of its own.
  ShowWindow(self, SW_HIDE);
  if (owner) SetWindowLongPtrW(self, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
  SetWindowLongPtrW(self, GWL_EXSTYLE, GetWindowLongPtrW(self, GWL_EXSTYLE) & ~static_cast<LONG_PTR>(WS_EX_APPWINDOW));
  if (centre_) CentreFrame(self, owner);
  if (owner) EnableWindow(owner, FALSE);
  attached_ = true;
  ShowWindow(self, SW_SHOWNORMAL);
  SetForegroundWindow(self);
  SetActiveWindow(self);
}

void HostWindowLink::Release() {
  if (!attached_) return;
  attached_ = false;
  HWND owner = Owner(owner_);
  if (!owner || !IsWindow(owner)) return;
  // Enabled before this window goes, so that Windows hands the activation
  // back to the owner and not to another program.
  EnableWindow(owner, TRUE);
  SetActiveWindow(owner);
  SetForegroundWindow(owner);
}

double DisplayScale() {
  HDC screen = GetDC(nullptr);
  const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
  if (screen) ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi / 96.0 : 1.0;
}

}  // namespace norvex::ui
