#include "platform/ui/timer.h"

#include "platform/ui/application.h"

namespace norvex::ui {

TTimer::TTimer(TComponent* owner) : TComponent(owner) { Rearm(); }

TTimer::~TTimer() {
  if (armed_) Application().DisarmTimer(this);
}

void TTimer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Rearm();
}

void TTimer::SetInterval(int interval) {
  if (interval == interval_) return;
  interval_ = interval;
  Rearm();
}

void TTimer::Rearm() {
  if (armed_) {
    Application().DisarmTimer(this);
    armed_ = false;
  }
  if (enabled_ && interval_ > 0) {
    dueMs_ = Application().NowMs() + static_cast<std::uint64_t>(interval_);
    armed_ = true;
    Application().ArmTimer(this);
  }
}

void TTimer::Fire() {
  // The next tick counts from now. A tick that comes while the handler still
  // runs (it processes pending events) is skipped, not nested.
  dueMs_ = Application().NowMs() + static_cast<std::uint64_t>(interval_);
  if (firing_ || !OnTimer) return;
  firing_ = true;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{firing_};
  OnTimer(this);
}

}  // namespace norvex::ui
