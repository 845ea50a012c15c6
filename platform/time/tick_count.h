#pragma once
// Monotonic milliseconds since an arbitrary start (steady clock): only
// differences between two readings mean anything.
#include <cstdint>

namespace norvex {

std::uint64_t TickCountMs();

}  // namespace norvex
