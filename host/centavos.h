#pragma once
#include <cstdint>

namespace norvex::host {

// Reais to whole centavos as the host receives them: x 100 in extended
// precision, rounded to nearest with ties to even, truncated to 32 bits.
// Values that are not finite or do not fit 64 bits give 0.
std::int32_t ReaisParaCentavos(double reais);

}  // namespace norvex::host
