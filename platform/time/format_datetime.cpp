// Delphi-style date-time patterns (see FormatDateTime in datetime.h).
#include <cctype>
#include <cstdio>

#include "platform/time/datetime.h"

namespace norvex {
namespace {

// `width` is a minimum: wider values are written in full, so a month of 12 with width 1 gives
// "12".
void AppendNumber(std::string& out, int value, int width) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%0*d", width, value);
  out += buffer;
}

}  // namespace

std::string FormatDateTime(std::string_view pattern, TDateTime value) {
  int year, month, day, hour, minute, second, ms;
  DecodeDateTime(value, year, month, day, hour, minute, second, ms);

  std::string out;
  char lastToken = '\0';
  std::size_t i = 0;
  while (i < pattern.size()) {
    const char c = pattern[i];
    if (c == '"' || c == '\'') {
      const std::size_t close = pattern.find(c, i + 1);
      const std::size_t end = close == std::string_view::npos ? pattern.size() : close;
      out.append(pattern.substr(i + 1, end - i - 1));
      // An unclosed quote copies the rest of the pattern; a closed one also skips its closing
      // quote.
      i = end == pattern.size() ? end : end + 1;
      continue;
    }
    // Letters match case-insensitively, and a run is every repeat of the same letter, so "YYYY"
    // and "yyyy" are alike.
    char token = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::size_t run = 1;
    while (i + run < pattern.size() &&
           std::tolower(static_cast<unsigned char>(pattern[i + run])) == token) {
      ++run;
    }
    // "m" right after an hour means minutes, as in "hh:mm".
    if (token == 'm' && lastToken == 'h') token = 'n';
    switch (token) {
      case 'y':
        // One or two 'y' give the last two digits of the year; three or more give four digits and
        // use up the whole run.
        if (run <= 2) {
          AppendNumber(out, year % 100, 2);
        } else {
          AppendNumber(out, year, 4);
        }
        break;
      case 'm':
      case 'd':
      case 'h':
      case 'n':
      case 's': {
        // Two letters at a time; a longer run repeats the field.
        run = run >= 2 ? 2 : 1;
        const int field = token == 'm'   ? month
                          : token == 'd' ? day
                          : token == 'h' ? hour
                          : token == 'n' ? minute
                                         : second;
        AppendNumber(out, field, static_cast<int>(run));
        break;
      }
      case 'z':
        // Three or more 'z' give three digits and consume three letters; one or two give the plain
        // millisecond count ("45") and consume one.
        if (run >= 3) {
          run = 3;
          AppendNumber(out, ms, 3);
        } else {
          run = 1;
          AppendNumber(out, ms, 1);
        }
        break;
      default:
        // Anything that is not a pattern letter, such as separators or digits, is copied as the
        // whole run.
        out.append(pattern.substr(i, run));
        break;
    }
    // Only letters update lastToken, so in "hh:mm" the ':' leaves it at 'h' and "mm" becomes
    // minutes.
    if (std::isalpha(static_cast<unsigned char>(c))) lastToken = token;
    i += run;
  }
  return out;
}

}  // namespace norvex
