#pragma once
#include <cstdint>

namespace norvex::host {

// Keeps handling pending user-interface events until `milissegundos` have
// passed on the windows' clock. The TEF window uses it to keep a failure
// visible before it closes.
void Aguardar(std::uint32_t milissegundos);

}  // namespace norvex::host
