#pragma once
// TDateTime: a double counting days since 1899-12-30 (the whole part is the
// date, the fraction the time of day), in local time. 0 means "no date".
// Calendar arithmetic is proleptic Gregorian and done here, independent of the
// C library; only the local-time bias asks the operating system.
#include <climits>
#include <cstdint>
#include <string>
#include <string_view>

namespace norvex {

using TDateTime = double;

// Reported by Iso8601ToDateTime when the text carries no zone designator.
inline constexpr int kNoZoneBias = INT_MIN;

// Dates: year 1..9999. EncodeDate throws std::invalid_argument on an invalid date.
TDateTime EncodeDate(int year, int month, int day);
bool TryEncodeDate(int year, int month, int day, TDateTime& out);
// Times: hour 0..23, minute 0..59, second 0..59, millisecond 0..999.
// EncodeTime throws std::invalid_argument on an invalid time.
TDateTime EncodeTime(int hour, int minute, int second, int millisecond);
bool TryEncodeTime(int hour, int minute, int second, int millisecond, TDateTime& out);
TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second,
                         int millisecond);

// Decoding rounds to the nearest millisecond.
void DecodeDate(TDateTime value, int& year, int& month, int& day);
void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& millisecond);
void DecodeDateTime(TDateTime value, int& year, int& month, int& day, int& hour, int& minute,
                    int& second, int& millisecond);

TDateTime DateOf(TDateTime value);
TDateTime TimeOf(TDateTime value);

TDateTime Now();
TDateTime Today();
int CurrentYear();

TDateTime IncSecond(TDateTime value, std::int64_t seconds);
TDateTime IncMilliSecond(TDateTime value, std::int64_t milliseconds);
// Whole units between the two values, never negative (order does not matter).
std::int64_t SecondsBetween(TDateTime a, TDateTime b);
std::int64_t MilliSecondsBetween(TDateTime a, TDateTime b);

// Minutes to add to the given local time to get UTC (Brazil, UTC-3, gives 180).
int LocalBiasMinutes(TDateTime localTime);
TDateTime LocalToUtc(TDateTime localTime);
TDateTime UtcToLocal(TDateTime utcTime);

// ISO 8601 / RFC 3339 text. `biasMinutes` uses the sign convention of
// LocalBiasMinutes: 180 is written "-03:00", 0 "+00:00", -60 "+01:00".
// Example: "2020-09-09T20:15:00-03:00", or "2020-09-09T20:15:00.123-03:00"
// with milliseconds.
std::string DateTimeToIso8601(TDateTime value, int biasMinutes, bool withMilliseconds);
// Accepts "2020-09-09", "2020-09-09T20:15:00" with an optional fraction of any
// length (a blank or lower-case 't' also separate date and time), followed by
// "Z", "+hh:mm", "-hh:mm", "+hhmm", "+hh" or nothing. `value` is the time as
// written (not converted); `biasMinutes` is the zone in the sign convention
// above, or kNoZoneBias when the text has no zone. Returns false (outputs
// untouched) on anything malformed.
bool Iso8601ToDateTime(std::string_view text, TDateTime& value, int& biasMinutes);

// Delphi-style formatting. Specifiers (case-insensitive):
//   d dd     day without / with leading zero
//   m mm     month (minutes when right after h/hh, as in Delphi)
//   yy yyyy  two / four digit year
//   h hh     hour (24 h)
//   n nn     minute
//   s ss     second
//   z zzz    millisecond without / with leading zeros
//   "..." or '...'  literal text
// Every other character, including '/', ':', '-', '.', ' ', is copied as is
// (so '/' and ':' are literal, not replaced by the locale's separators).
// Quote letters meant literally: "yyyy-mm-dd\"T\"hh:nn:ss.zzz\"Z\"".
std::string FormatDateTime(std::string_view pattern, TDateTime value);

}  // namespace norvex
