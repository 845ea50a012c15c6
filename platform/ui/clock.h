#pragma once
// The application's clock, in milliseconds. Real in production (monotonic);
// virtual in tests, where an idle loop jumps straight to the next timer.
#include <cstdint>
#include <memory>

namespace norvex::ui {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::uint64_t NowMs() const = 0;
  virtual bool IsVirtual() const = 0;
  // Virtual clocks only: move forward to `ms` (never backwards).
  virtual void AdvanceTo(std::uint64_t ms) = 0;
};

class RealClock : public Clock {
 public:
  std::uint64_t NowMs() const override;
  bool IsVirtual() const override { return false; }
  void AdvanceTo(std::uint64_t) override {}
};

class VirtualClock : public Clock {
 public:
  explicit VirtualClock(std::uint64_t startMs = 0) : now_(startMs) {}
  std::uint64_t NowMs() const override { return now_; }
  bool IsVirtual() const override { return true; }
  void AdvanceTo(std::uint64_t ms) override { if (ms > now_) now_ = ms; }

 private:
  std::uint64_t now_;
};

}  // namespace norvex::ui
