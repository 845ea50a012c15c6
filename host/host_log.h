#pragma once
#include <cstdint>
#include <string_view>

namespace norvex::host {

// The failure log stays under this size; older lines go to one ".1" copy.
inline constexpr std::uint64_t kTamanhoMaximoLogHost = 1024 * 1024;

// Records a failure that no window could show to the operator. The file is
// named by the environment variable NORVEX_LOG, else "Norvex.log" in the
// current directory; it is kept under kTamanhoMaximoLogHost by moving a full
// file to "<name>.1". Never throws.
void RegistrarFalhaHost(std::string_view exportName, std::string_view message);

}  // namespace norvex::host
