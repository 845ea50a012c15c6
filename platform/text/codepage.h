#pragma once
// Conversions between the library's UTF-8 text and single-byte code pages.
// Characters a code page cannot hold become '?'; nothing is ever dropped or cut.
#include <string>
#include <string_view>

namespace norvex::text {

// The system ANSI code page: Windows-1252 on Linux, the process's ANSI code
// page on Windows. Used at the host boundary and for INI, .tef and receipt files.
std::string AnsiToUtf8(std::string_view ansi);
std::string Utf8ToAnsi(std::string_view utf8);

std::string Cp1252ToUtf8(std::string_view bytes);
std::string Utf8ToCp1252(std::string_view utf8);
std::string Latin1ToUtf8(std::string_view bytes);
std::string Utf8ToLatin1(std::string_view utf8);

// Text received from a peer: UTF-8 when it is valid UTF-8, else Windows-1252.
std::string Utf8OrCp1252ToUtf8(std::string_view bytes);

// Decodes bytes in the named charset (IANA name, any case) to UTF-8. Unknown
// charsets and an empty name are read as UTF-8, falling back to Windows-1252
// when the bytes are not valid UTF-8.
std::string DecodeCharset(std::string_view bytes, std::string_view charset);

}  // namespace norvex::text
