#pragma once
// Readable type names for log lines and messages.
#include <string>
#include <typeinfo>

namespace norvex::text {

// The type's name without its namespaces ("EZOZuPixException", "TZOZuPixCob").
std::string ShortTypeName(const std::type_info& type);

}  // namespace norvex::text
