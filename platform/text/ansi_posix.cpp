// The system ANSI code page on POSIX systems is taken to be Windows-1252, the
// code page of Brazilian Windows installations our files and hosts come from.
#include "platform/text/codepage.h"

namespace norvex::text {

std::string AnsiToUtf8(std::string_view ansi) { return Cp1252ToUtf8(ansi); }
std::string Utf8ToAnsi(std::string_view utf8) { return Utf8ToCp1252(utf8); }

}  // namespace norvex::text
