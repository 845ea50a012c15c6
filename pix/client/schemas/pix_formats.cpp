/*
 * Converts Pix record values between memory and their JSON text: date-times with a zone offset,
 * plain dates and Currency amounts. The text functions in the first half parse and format with no
 * JSON involved, and the Add and Read functions at the end apply them to one key of a JSON object.
 * Writers build their text through AppendFields, and readers check every digit through ReadDigits.
 * Amounts use one shared FormatSettings whose decimal separator is '.'.
 */
#include "pix/client/schemas/pix_formats.h"

#include <charconv>
#include <initializer_list>

#include "pix/client/schemas/pix_exception.h"
#include "pix/client/schemas/pix_helpers.h"
#include "pix/client/schemas/pix_text.h"
#include "platform/time/format_settings.h"

namespace norvex::pixformat {
namespace {

// Range of dates a TDateTime can hold (years 1 to 9999).
constexpr double kMinDateTime = -693593.0;
constexpr double kMaxDateTime = 2958466.0;

// Parses exactly count digits starting at pos. It returns false when the text is too short or any
// character is not a digit. Example: "0815" read at 0 with count 4 gives 815.
bool ReadDigits(std::string_view text, std::size_t pos, std::size_t count, int& value) {
  if (pos + count > text.size()) return false;
  value = 0;
  for (std::size_t i = pos; i < pos + count; ++i) {
    if (!pixtext::IsAsciiDigit(text[i])) return false;
    value = value * 10 + (text[i] - '0');
  }
  return true;
}

// Offset at the end of the text, or kPixZonaDesconhecida.
int ReadZone(std::string_view text) {
  if (!text.empty() && (text.back() == 'Z' || text.back() == 'z')) return 0;
  const std::size_t n = text.size();
  int hours = 0, minutes = 0;
  // The last six characters must be a sign, two digits, ':' and two digits. The sign is inverted
  // so the result is the minutes to add to reach UTC: "-03:00" gives 180 and "+05:30" gives -330.
  // A date-only "yyyy-mm-dd" has '-' where the ':' should be, so it gives kPixZonaDesconhecida.
  if (n >= 6 && (text[n - 6] == '+' || text[n - 6] == '-') && text[n - 3] == ':' &&
      ReadDigits(text, n - 5, 2, hours) && ReadDigits(text, n - 2, 2, minutes)) {
    int offset = hours * 60 + minutes;
    return text[n - 6] == '-' ? offset : -offset;
  }
  return kPixZonaDesconhecida;
}

// A number written with at least `width` digits, zero-padded, then the
// separator that follows it ('\0' for none).
struct Field {
  long long value;
  int width;
  char separator;
};

void AppendFields(std::string& out, std::initializer_list<Field> fields) {
  for (const Field& field : fields) {
    char digits[24];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, field.value);
    // Pads with zeros up to width but never cuts: 7 with width 2 gives "07", and 12345 with width
    // 4 stays "12345".
    for (auto length = end - digits; length < field.width; ++length) out += '0';
    out.append(digits, end);
    if (field.separator) out += field.separator;
  }
}

const FormatSettings& PointSettings() {
  // Built once, on first use, and shared by every amount reader and writer below.
  static const FormatSettings settings = [] {
    FormatSettings fs;
    fs.DecimalSeparator = '.';
    fs.ThousandSeparator = '\0';
    return fs;
  }();
  return settings;
}

}  // namespace

std::string DateTimeWithZoneToText(TDateTime value, int bias) {
  // Because the range test is negated, NaN also becomes 0, like any other value outside the range.
  if (!(value >= kMinDateTime && value < kMaxDateTime)) value = 0;
  int year, month, day, hour, minute, second, ms;
  DecodeDateTime(value, year, month, day, hour, minute, second, ms);
  std::string text;
  text.reserve(29);
  AppendFields(text, {{year, 4, '-'}, {month, 2, '-'}, {day, 2, 'T'}, {hour, 2, ':'}, {minute, 2, ':'},
                      {second, 2, '.'}, {ms, 3, '\0'}});
  if (bias == 0 || bias == kPixZonaDesconhecida) {
    text += 'Z';
  } else {
    // The bias is minutes to add to local time to get UTC, so a positive one is west.
    long long magnitude = bias < 0 ? -static_cast<long long>(bias) : bias;
    // Example: bias 180 gives "-03:00", and bias -330 gives magnitude 330 and "+05:30".
    text += bias > 0 ? '-' : '+';
    AppendFields(text, {{magnitude / 60, 2, ':'}, {magnitude % 60, 2, '\0'}});
  }
  return text;
}

void TextToDateTimeWithZone(std::string_view text, TDateTime& value, int& bias) {
  // Both are reset first, so every early return leaves 0 and 0. The zone is read only after the
  // date and time have encoded.
  value = 0;
  bias = 0;
  int year, month, day, hour = 0, minute = 0, second = 0, ms = 0;
  if (!ReadDigits(text, 0, 4, year) || !ReadDigits(text, 5, 2, month) ||
      !ReadDigits(text, 8, 2, day))
    return;
  // Each time part that is present must be numeric; a missing one is 0.
  if ((text.size() >= 13 && !ReadDigits(text, 11, 2, hour)) ||
      (text.size() >= 16 && !ReadDigits(text, 14, 2, minute)) ||
      (text.size() >= 19 && !ReadDigits(text, 17, 2, second)))
    return;
  // Fraction digits are weighted 100, 10 and 1, so ".5" gives 500 ms and ".123456" gives 123.
  // Digits past the third are ignored.
  if (text.size() > 19 && text[19] == '.') {
    int scale = 100;
    for (std::size_t i = 20; i < text.size() && pixtext::IsAsciiDigit(text[i]) && scale > 0; ++i) {
      ms += (text[i] - '0') * scale;
      scale /= 10;
    }
  }
  if (second == 60) second = 59;  // leap second
  TDateTime date, time;
  if (!TryEncodeDate(year, month, day, date) || !TryEncodeTime(hour, minute, second, ms, time)) return;
  value = date + time;
  bias = ReadZone(text);
}

std::string DateToText(TDateTime value) {
  if (!(value >= kMinDateTime && value < kMaxDateTime)) value = 0;
  int year, month, day;
  DecodeDate(value, year, month, day);
  std::string text;
  AppendFields(text, {{year, 4, '-'}, {month, 2, '-'}, {day, 2, '\0'}});
  return text;
}

TDateTime TextToDate(std::string_view text) {
  int year, month, day;
  TDateTime date = 0;
  text = pixtext::TrimView(text);
  // The first ReadDigits proves there are four characters, and the size test guards the reads of
  // text[4] and text[7]. Unlike TextToDateTimeWithZone, this reader requires the hyphens.
  if (ReadDigits(text, 0, 4, year) && text.size() >= 10 && text[4] == '-' && text[7] == '-' &&
      ReadDigits(text, 5, 2, month) && ReadDigits(text, 8, 2, day) &&
      TryEncodeDate(year, month, day, date))
    return date;
  return 0;
}

Currency LenientAmount(std::string_view text) {
  text = pixtext::TrimView(text);
  // Only the last ',' or '.' becomes the decimal point, and earlier ones are dropped, so
  // "1.234,56" gives "1234.56". A text that still fails to parse gives zero.
  std::size_t last = text.find_last_of(",.");
  std::string normalized;
  normalized.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ',' || text[i] == '.') {
      if (i == last) normalized += '.';
    } else {
      normalized += text[i];
    }
  }
  Currency value;
  return TryStrToCurrency(normalized, value, PointSettings()) ? value : Currency();
}

void AddDateTimeWithZone(json::ObjectRef target, std::string_view key, TDateTime value, int bias) {
  target.AddString(key, DateTimeWithZoneToText(value, bias));
}

void ReadDateTimeWithZone(json::ObjectView source, std::string_view key, TDateTime& value, int& bias) {
  std::string text = source.GetString(key);
  if (!text.empty()) TextToDateTimeWithZone(text, value, bias);
}

void AddAmount(json::ObjectRef target, std::string_view key, Currency value) {
  target.AddString(key, ValorPixComoTexto(value));
}

Currency ReadCurrency(json::ObjectView source, std::string_view key) {
  std::string text;
  if (!source.GetNumberText(key, text)) return Currency();
  Currency value;
  if (TryStrToCurrency(text, value, PointSettings())) return value;
  // Numbers the plain grammar does not take (exponents) go through a double.
  double number = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
  // The bounds keep the value times 10000 below the signed 64-bit limit of about 9.22e18. "1e3"
  // gives 1000, while trailing text or a larger value ends in the exception.
  if (ec == std::errc() && end == text.data() + text.size() && number > -9.2e14 && number < 9.2e14)
    return Currency::FromDouble(number);
  throw EZOZuPixException("Valor inválido em \"" + std::string(key) + "\": " + text);
}

Currency ReadAmountText(json::ObjectView source, std::string_view key) {
  return LenientAmount(source.GetString(key));
}

void AddTextIfNotEmpty(json::ObjectRef target, std::string_view key, std::string_view value) {
  if (!value.empty()) target.AddString(key, value);
}

void AddAmountNumber(json::ObjectRef target, std::string_view key, Currency value) {
  target.AddNumberText(key, CurrencyToStr(value, PointSettings()));
}

}  // namespace norvex::pixformat
