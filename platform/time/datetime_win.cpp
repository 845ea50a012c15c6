// Local time from the Windows time-zone settings.
#include <windows.h>

#include "platform/time/datetime.h"

namespace norvex {
namespace {

// Fields come from DecodeDateTime, so the value is rounded to the millisecond before the operating
// system sees it.
SYSTEMTIME ToSystemTime(TDateTime value) {
  int y, m, d, h, n, s, z;
  DecodeDateTime(value, y, m, d, h, n, s, z);
  SYSTEMTIME st{};
  st.wYear = static_cast<WORD>(y);
  st.wMonth = static_cast<WORD>(m);
  st.wDay = static_cast<WORD>(d);
  st.wHour = static_cast<WORD>(h);
  st.wMinute = static_cast<WORD>(n);
  st.wSecond = static_cast<WORD>(s);
  st.wMilliseconds = static_cast<WORD>(z);
  return st;
}

TDateTime FromSystemTime(const SYSTEMTIME& st) {
  // EncodeDateTime throws std::invalid_argument if the fields are out of range.
  return EncodeDateTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond,
                        st.wMilliseconds);
}

}  // namespace

TDateTime Now() {
  SYSTEMTIME st{};
  GetLocalTime(&st);
  return FromSystemTime(st);
}

// A null zone means the current time-zone settings. MilliSecondsBetween drops the sign, so the
// sign is restored by comparing the two values: at UTC-3 the UTC time is later by 180 minutes,
// giving 180. Failure gives 0.
int LocalBiasMinutes(TDateTime localTime) {
  const SYSTEMTIME local = ToSystemTime(localTime);
  SYSTEMTIME utc{};
  if (!TzSpecificLocalTimeToSystemTime(nullptr, &local, &utc)) return 0;
  const TDateTime utcTime = FromSystemTime(utc);
  const TDateTime asLocal = FromSystemTime(local);
  const long long diffMs = static_cast<long long>(MilliSecondsBetween(utcTime, asLocal));
  return static_cast<int>((utcTime >= asLocal ? diffMs : -diffMs) / 60000);
}

TDateTime UtcToLocal(TDateTime utcTime) {
  const SYSTEMTIME utc = ToSystemTime(utcTime);
  SYSTEMTIME local{};
  // If the conversion fails, the input comes back unchanged.
  if (!SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local)) return utcTime;
  return FromSystemTime(local);
}

}  // namespace norvex
