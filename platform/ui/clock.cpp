/*
 * Reads the monotonic steady clock and returns whole milliseconds since its epoch, with any
 * fraction dropped.
 */
#include "platform/ui/clock.h"

#include <chrono>

namespace norvex::ui {

std::uint64_t RealClock::NowMs() const {
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::steady_clock::now().time_since_epoch())
                                        .count());
}

}  // namespace norvex::ui
