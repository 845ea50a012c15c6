/*
 * Moves text across the host boundary: results go out as ANSI into a caller buffer, and arguments
 * come in as UTF-8.
 */
#include "host/copy_out.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/text/codepage.h"
#include "platform/text/utf8.h"

namespace norvex::host {

void CopiarTextoSaida(std::string_view text, char* buffer, std::int32_t* length) {
  if (length == nullptr) return;
  if (*length > 0 && buffer != nullptr) {
    const std::string ansi = text::Utf8ToAnsi(text);
    const std::size_t untilNul = std::min(ansi.size(), std::strlen(ansi.c_str()));
    const std::size_t count = std::min(untilNul, static_cast<std::size_t>(*length));
    std::memcpy(buffer, ansi.data(), count);
    buffer[count] = '\0';
  }
  // The length is reported even when the copy was cut short or skipped, so it can exceed the
  // capacity passed in; it is capped at the int32 maximum.
  const std::size_t units = text::Utf16Length(text);
  *length = static_cast<std::int32_t>(
      std::min<std::size_t>(units, std::numeric_limits<std::int32_t>::max()));
}

std::string TextoEntrada(const char* ansi) { return ansi ? text::AnsiToUtf8(ansi) : std::string(); }

}  // namespace norvex::host
