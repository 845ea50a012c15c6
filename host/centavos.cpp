#include "host/centavos.h"

#include <cfenv>
#include <cmath>

namespace norvex::host {

std::int32_t ReaisParaCentavos(double reais) {
  const long double centavos = static_cast<long double>(reais) * 100.0L;
  if (!std::isfinite(centavos) || std::fabs(centavos) >= 9.2e18L) return 0;
  // nearbyint follows the current rounding mode, which is round-half-even
  // unless someone changed it; make it explicit.
  const int previousMode = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const long double rounded = std::nearbyint(centavos);
  std::fesetround(previousMode);
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::int64_t>(rounded)));
}

}  // namespace norvex::host
