#pragma once
#include <string_view>

namespace norvex::host {

// Records a failure that no window could show to the operator. The file is
// named by the environment variable NORVEX_LOG, else "Norvex.log" in the
// current directory. Never throws.
void RegistrarFalhaHost(std::string_view exportName, std::string_view message);

}  // namespace norvex::host
