#pragma once
// The bounds every HTTP exchange runs within unless its caller sets others:
// no wait and no answer may grow without end.
#include <chrono>
#include <cstddef>

namespace norvex::http {

// Nothing received or sent for this long ends an exchange (the system HTTPS
// clients give up after 30 s without a byte, too).
inline constexpr std::chrono::milliseconds kDefaultIdleTimeout{30'000};

// A whole exchange, connection included, ends after this long even while
// bytes still trickle in. Five minutes let the largest answer accepted below
// arrive over a link of about 2 Mbit/s; a host's call blocked for longer is
// worse than a failure it can report.
inline constexpr std::chrono::milliseconds kDefaultTotalTimeout{5 * 60'000};

// The most bytes kept of one answer, before and after inflating its body
// (the 32-bit library has 2 GB of address space for everything).
inline constexpr std::size_t kMaxBodySize = 64u * 1024u * 1024u;

}  // namespace norvex::http
