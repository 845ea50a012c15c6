// Local time from the C library's time zone (TZ and /etc/localtime).
#include <time.h>

#include "platform/time/datetime.h"
#include "platform/time/datetime_detail.h"

namespace norvex {
namespace {

// Builds a TDateTime from the C library's broken-down time. A leap second 60 is clamped to 59, and
// a set of fields that fails to encode contributes 0 instead.
TDateTime FromTm(const tm& t, int millisecond) {
  TDateTime value = 0;
  TDateTime time = 0;
  TryEncodeDate(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, value);
  TryEncodeTime(t.tm_hour, t.tm_min, t.tm_sec > 59 ? 59 : t.tm_sec, millisecond, time);
  return value + time;
}

}  // namespace

TDateTime Now() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  tm local{};
  localtime_r(&ts.tv_sec, &local);
  return FromTm(local, static_cast<int>(ts.tv_nsec / 1'000'000));
}

// mktime reads the fields as local time and yields UTC seconds; tm_isdst -1 lets it pick daylight
// saving. The same fields read as UTC are then subtracted. Example: local 12:00 at UTC-3 gives
// 15:00 minus 12:00, which is 10800 s, so 180. Milliseconds are left out.
int LocalBiasMinutes(TDateTime localTime) {
  int y, m, d, h, n, s, z;
  DecodeDateTime(localTime, y, m, d, h, n, s, z);
  tm local{};
  local.tm_year = y - 1900;
  local.tm_mon = m - 1;
  local.tm_mday = d;
  local.tm_hour = h;
  local.tm_min = n;
  local.tm_sec = s;
  local.tm_isdst = -1;
  const time_t utcSeconds = mktime(&local);
  if (utcSeconds == static_cast<time_t>(-1)) return 0;
  // The same wall-clock fields read as if they were UTC.
  const std::int64_t asUtcSeconds =
      detail::ToMillis(localTime) / 1000 - detail::kUnixEpochDays * 86400;
  return static_cast<int>((static_cast<std::int64_t>(utcSeconds) - asUtcSeconds) / 60);
}

TDateTime UtcToLocal(TDateTime utcTime) {
  const std::int64_t ms = detail::ToMillis(utcTime) - detail::kUnixEpochDays * detail::kMsPerDay;
  std::int64_t seconds = ms / 1000;
  int millisecond = static_cast<int>(ms % 1000);
  // Truncating division leaves a negative remainder before 1970; borrowing a second keeps the
  // millisecond in 0..999.
  if (millisecond < 0) {
    millisecond += 1000;
    --seconds;
  }
  const auto t = static_cast<time_t>(seconds);
  tm local{};
  if (localtime_r(&t, &local) == nullptr) return utcTime;
  return FromTm(local, millisecond);
}

}  // namespace norvex
