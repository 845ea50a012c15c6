// The user's locale, read once through GetLocaleInfoEx. Windows date/time
// pictures ("dd/MM/yyyy", "HH:mm:ss") are turned into our pattern letters.
#include <windows.h>

#include <cctype>
#include <string>

#include "platform/text/utf8.h"
#include "platform/time/format_settings.h"

namespace norvex {
namespace {

std::string LocaleText(LCTYPE type) {
  wchar_t buffer[128];
  const int len = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type, buffer, 128);
  if (len <= 1) return {};
  std::string utf8;
  for (int i = 0; i < len - 1; ++i) {
    const wchar_t c = buffer[i];
    if (c >= 0xD800 && c <= 0xDFFF) continue;  // no separator is outside the BMP
    text::AppendUtf8(utf8, static_cast<char32_t>(c));
  }
  return utf8;
}

// A one-character ASCII setting, or the fallback.
char LocaleChar(LCTYPE type, char fallback) {
  const std::string text = LocaleText(type);
  return text.size() == 1 ? text[0] : fallback;
}

// Windows picture -> our pattern: M month, m minute (n), H/h hour, tt dropped.
std::string ConvertPicture(const std::string& picture, const std::string& fallback) {
  if (picture.empty()) return fallback;
  std::string out;
  bool quoted = false;
  for (char c : picture) {
    if (c == '\'') quoted = !quoted;
    if (quoted || c == '\'') {
      out += c;
      continue;
    }
    switch (c) {
      case 'M': out += 'm'; break;
      case 'm': out += 'n'; break;
      case 'H': out += 'h'; break;
      case 't': break;
      default: out += c; break;
    }
  }
  // Dropping "tt" may leave a trailing blank ("h:mm:ss tt").
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

FormatSettings ReadUserLocale() {
  FormatSettings fs;
  fs.DecimalSeparator = LocaleChar(LOCALE_SDECIMAL, fs.DecimalSeparator);
  fs.ThousandSeparator = LocaleChar(LOCALE_STHOUSAND, fs.ThousandSeparator);
  fs.DateSeparator = LocaleChar(LOCALE_SDATE, fs.DateSeparator);
  fs.TimeSeparator = LocaleChar(LOCALE_STIME, fs.TimeSeparator);
  fs.ShortDateFormat = ConvertPicture(LocaleText(LOCALE_SSHORTDATE), fs.ShortDateFormat);
  fs.LongTimeFormat = ConvertPicture(LocaleText(LOCALE_STIMEFORMAT), fs.LongTimeFormat);
  const std::string currency = LocaleText(LOCALE_SCURRENCY);
  if (!currency.empty()) fs.CurrencyString = currency;
  return fs;
}

}  // namespace

const FormatSettings& DefaultFormatSettings() {
  static const FormatSettings settings = ReadUserLocale();
  return settings;
}

}  // namespace norvex
