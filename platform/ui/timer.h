#pragma once
// TTimer: a window timer on the UI thread. It runs while Enabled, Interval > 0
// and OnTimer is set; enabling or changing the interval restarts the count.
// A handler that switches its own timer off makes it one-shot.
#include <cstdint>

#include "platform/ui/component.h"

namespace norvex::ui {

class TTimer : public TComponent {
 public:
  explicit TTimer(TComponent* owner);
  ~TTimer() override;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  int Interval() const { return interval_; }  // milliseconds
  void SetInterval(int interval);
  TNotifyEvent OnTimer;

  // Called by the application when the timer is due.
  void Fire();
  bool Armed() const { return armed_; }
  std::uint64_t DueMs() const { return dueMs_; }

 private:
  void Rearm();
  bool enabled_ = true;
  int interval_ = 1000;
  bool armed_ = false;
  bool firing_ = false;
  std::uint64_t dueMs_ = 0;
};

}  // namespace norvex::ui
