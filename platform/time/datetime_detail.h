#pragma once
// Internal helpers shared by the portable and the operating-system parts of
// datetime; not part of the public interface.
#include <cstdint>

#include "platform/time/datetime.h"

namespace norvex::detail {

inline constexpr std::int64_t kMsPerDay = 86'400'000;
// Days from 1899-12-30 to 1970-01-01.
inline constexpr std::int64_t kUnixEpochDays = 25569;

// A TDateTime as a linear count of milliseconds since 1899-12-30 00:00, and
// back. Values before 1899-12-30 follow the Delphi convention: the whole part
// is the day (towards zero) and the fraction, whatever its sign, the time.
std::int64_t ToMillis(TDateTime value);
TDateTime FromMillis(std::int64_t millis);

}  // namespace norvex::detail
