#pragma once
// The copy-out buffer protocol by which text results reach the host.
#include <cstdint>
#include <string>
#include <string_view>

namespace norvex::host {

// Copies `text` (UTF-8) to the host's buffer in the system ANSI code page.
// `*length` holds the capacity in characters (the buffer has one more byte for
// the NUL); at most that many bytes and a NUL are written, stopping early at a
// NUL in the text; 0 or less leaves the buffer untouched. `*length` then
// receives the whole text's length in UTF-16 code units. A null buffer or null
// length pointer is skipped, never dereferenced.
void CopiarTextoSaida(std::string_view text, char* buffer, std::int32_t* length);

// Text argument from the host: system ANSI code page to UTF-8; null reads as empty.
std::string TextoEntrada(const char* ansi);

}  // namespace norvex::host
