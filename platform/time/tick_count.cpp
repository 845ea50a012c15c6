/*
 * Reads the monotonic steady clock and returns its time since epoch as whole milliseconds.
 */
#include "platform/time/tick_count.h"

#include <chrono>

namespace norvex {

std::uint64_t TickCountMs() {
  const auto since = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

}  // namespace norvex
