#pragma once
#include <string>
#include <string_view>

namespace norvex {

// A body whose headers announce a compression: unpacked when it starts with a
// gzip, zlib or zip (first entry) signature and unpacks cleanly, else the
// bytes as they came.
std::string DescompactarCorpo(std::string_view body);

}  // namespace norvex
