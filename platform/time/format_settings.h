#pragma once
// Locale-dependent number and date texts. Brazilian defaults on Linux; the
// user's locale on Windows.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/time/currency.h"
#include "platform/time/datetime.h"

namespace norvex {

struct FormatSettings {
  char DecimalSeparator = ',';
  char ThousandSeparator = '.';
  std::string ShortDateFormat = "dd/mm/yyyy";
  char DateSeparator = '/';
  std::string LongTimeFormat = "hh:nn:ss";
  char TimeSeparator = ':';
  std::string CurrencyString = "R$";
};

// Read once, on first use.
const FormatSettings& DefaultFormatSettings();

// Number patterns: '0' a digit always written, '#' a digit written only when
// significant, '.' the decimal point (written as DecimalSeparator), ',' anywhere
// in the integer part turns on thousands grouping (ThousandSeparator).
// Examples: "0.00" -> "1234,50", "#,##0.00" -> "1.234,50", "0" -> "1235".
// Literal text before and after the placeholders is copied ("R$ #,##0.00").
// Rounding is half away from zero on the shortest decimal text that reads back
// as the same double, so 1.005 with "0.00" gives "1,01" as a person expects.
// Only one section: no ";"-separated negative or zero patterns.
std::string FormatFloat(std::string_view pattern, double value, const FormatSettings& fs);
// Shortest text that reads back to the same double; DecimalSeparator, no
// grouping, no exponent for ordinary magnitudes ("1234,5", "0,1", "-3").
std::string FloatToStr(double value, const FormatSettings& fs);
// Accepts optional blanks around, an optional sign, digits with at most one
// DecimalSeparator (only that one, as Delphi does) and an optional exponent
// ("1,5E3"). Thousands separators, "inf" and "nan" are not accepted.
bool TryStrToFloat(std::string_view text, double& value, const FormatSettings& fs);
double StrToFloatDef(std::string_view text, double def, const FormatSettings& fs);

// Four decimals at most, trailing zeros dropped, like FloatToStr: "12,5", "-0,0001".
std::string CurrencyToStr(Currency value, const FormatSettings& fs);
// Same grammar as TryStrToFloat (no exponent); more than four decimals are
// rounded half to even. False on malformed text or overflow.
bool TryStrToCurrency(std::string_view text, Currency& value, const FormatSettings& fs);

// Dates in the locale's short form (fs.ShortDateFormat, e.g. "09/09/2020").
// DateTimeToStr adds a blank and fs.LongTimeFormat unless the time is exactly
// midnight, as Delphi's DateTimeToStr does.
std::string DateToStr(TDateTime value, const FormatSettings& fs);
std::string DateTimeToStr(TDateTime value, const FormatSettings& fs);
// Day, month and year (2 or 4 digits; 2 digits mean 1950..2049) in the order
// of fs.ShortDateFormat, separated by fs.DateSeparator; then optionally blanks
// and "h:n[:s[.zzz]]" with fs.TimeSeparator. TryStrToDate accepts the same
// text and keeps only the date. Blanks around are trimmed.
bool TryStrToDate(std::string_view text, TDateTime& value, const FormatSettings& fs);
bool TryStrToDateTime(std::string_view text, TDateTime& value, const FormatSettings& fs);

// Optional blanks around, optional sign, then decimal digits or hex after "$",
// "0x" or "0X". Anything else, or a value out of range, gives `def`.
std::int64_t StrToInt64Def(std::string_view text, std::int64_t def);
int StrToIntDef(std::string_view text, int def);

}  // namespace norvex
