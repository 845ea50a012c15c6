#pragma once
// Wire formats of the Pix records: date-times with zone, dates and amounts.
#include <string>
#include <string_view>

#include "platform/json/json.h"
#include "platform/time/currency.h"
#include "platform/time/datetime.h"

namespace norvex {

// Zone offset of a date-time read from a text without zone designator.
inline constexpr int kPixZonaDesconhecida = -1;

namespace pixformat {

// "yyyy-mm-ddThh:nn:ss.zzz" and the zone: "Z" for offset 0, else the sign
// ("-" for a positive offset, minutes to add to reach UTC) and hh:mm.
// An unknown zone (-1) is written as "Z": the text must carry a designator to
// be a valid RFC 3339 date-time, and UTC is the neutral one.
std::string DateTimeWithZoneToText(TDateTime value, int bias);
// Reads the text written above, also without milliseconds, without a time
// part or without zone (bias -1). The date-time is kept as written, not
// shifted. A text whose date or time is not valid gives 0 and bias 0.
void TextToDateTimeWithZone(std::string_view text, TDateTime& value, int& bias);
// "yyyy-mm-dd"; reading gives 0 for an empty or malformed text.
std::string DateToText(TDateTime value);
TDateTime TextToDate(std::string_view text);

// Amount text read leniently: blanks dropped, "," or "." as decimal separator
// (only the last separator counts), 0 when empty or not a number.
Currency LenientAmount(std::string_view text);

// Field readers and writers of the records.
void AddDateTimeWithZone(json::ObjectRef target, std::string_view key, TDateTime value, int bias);
// Only when the text is not empty; the fields keep their values otherwise.
void ReadDateTimeWithZone(json::ObjectView source, std::string_view key, TDateTime& value, int& bias);
void AddAmount(json::ObjectRef target, std::string_view key, Currency value);
// The amount as a JSON number with its exact decimals ("15.75", "1000000", "0.0001").
void AddAmountNumber(json::ObjectRef target, std::string_view key, Currency value);
// A number or a numeric text with a point; missing or null gives 0; any
// other text raises EZOZuPixException.
Currency ReadCurrency(json::ObjectView source, std::string_view key);
// The value's text through LenientAmount.
Currency ReadAmountText(json::ObjectView source, std::string_view key);
void AddTextIfNotEmpty(json::ObjectRef target, std::string_view key, std::string_view value);

}  // namespace pixformat
}  // namespace norvex
