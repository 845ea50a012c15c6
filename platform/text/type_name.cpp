/*
 * Gives a type's readable name, demangled under the GNU ABI when that succeeds and otherwise the
 * raw name() text.
 */
#include "platform/text/type_name.h"

#include <cstdlib>
#if defined(__GNUG__)
#include <cxxabi.h>
#endif

namespace norvex::text {

std::string ShortTypeName(const std::type_info& type) {
  std::string name = type.name();
#if defined(__GNUG__)
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  if (status == 0 && demangled) name = demangled;
  std::free(demangled);
#endif
  // Cutting after the last "::" keeps only the final part of the name.
  const std::size_t colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace norvex::text
