#include "host/centavos.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace norvex::host {
namespace {

TEST(ReaisParaCentavos, RoundsHalfToEvenAndKeepsDecimalAmounts) {
  struct Case {
    double reais;
    std::int32_t centavos;
  } cases[] = {
      // 1234.565 is stored a hair above the tie, which extended precision keeps.
      {0.0, 0},         {0.125, 12},     {0.375, 38},     {-0.125, -12},
      {10.05, 1005},    {19.99, 1999},   {0.29, 29},      {1234.565, 123457},
      {1.005, 100},     {99999.99, 9999999},
      // 2^32 + 5 centavos keeps only its low 32 bits.
      {42949673.01, 5},
  };
  for (const Case& c : cases) EXPECT_EQ(ReaisParaCentavos(c.reais), c.centavos) << c.reais;
}

TEST(ReaisParaCentavos, NonFiniteOrHugeGivesZero) {
  EXPECT_EQ(ReaisParaCentavos(std::numeric_limits<double>::quiet_NaN()), 0);
  EXPECT_EQ(ReaisParaCentavos(std::numeric_limits<double>::infinity()), 0);
  EXPECT_EQ(ReaisParaCentavos(1e300), 0);
}

}  // namespace
}  // namespace norvex::host
