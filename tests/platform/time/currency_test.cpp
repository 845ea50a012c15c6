#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "platform/time/currency.h"

namespace norvex {
namespace {

struct FromDoubleCase {
  double reais;
  std::int64_t raw;
};

class CurrencyFromDouble : public ::testing::TestWithParam<FromDoubleCase> {};

// Worked example: 0.00015 is stored just below the tie, yet the expected count is 2. Read as
// decimal it is 1.5 ten-thousandths, a tie, which goes to the even 2. 0.00025, stored just above,
// is 2.5 and also goes to 2.
TEST_P(CurrencyFromDouble, RoundsDecimalTextHalfToEven) {
  EXPECT_EQ(Currency::FromDouble(GetParam().reais).TenThousandths(), GetParam().raw)
      << GetParam().reais;
}

INSTANTIATE_TEST_SUITE_P(
    Table, CurrencyFromDouble,
    ::testing::Values(FromDoubleCase{0.0, 0}, FromDoubleCase{0.125, 1250},
                      FromDoubleCase{10.005, 100050},     // binary value just above
                      FromDoubleCase{19.99, 199900},      // binary value just below
                      FromDoubleCase{0.57, 5700}, FromDoubleCase{1.015, 10150},
                      FromDoubleCase{0.00005, 0},         // tie, to even
                      FromDoubleCase{0.00015, 2},         // tie (binary just below), to even
                      FromDoubleCase{0.00025, 2},         // tie (binary just above), to even
                      FromDoubleCase{1.00005, 10000}, FromDoubleCase{2.00015, 20002},
                      FromDoubleCase{0.000051, 1},        // above the tie
                      FromDoubleCase{1.23456, 12346}, FromDoubleCase{0.00004, 0},
                      FromDoubleCase{1e-10, 0}, FromDoubleCase{-0.00015, -2},
                      FromDoubleCase{-10.005, -100050}, FromDoubleCase{-1.23456, -12346},
                      FromDoubleCase{0.1 + 0.2, 3000}, FromDoubleCase{123456789.12, 1234567891200},
                      FromDoubleCase{900000000000000.0, 9000000000000000000}));

TEST(CurrencyFromDouble, RejectsWhatDoesNotFit) {
  EXPECT_THROW(Currency::FromDouble(1e15), std::out_of_range);
  EXPECT_THROW(Currency::FromDouble(-1e15), std::out_of_range);
  EXPECT_THROW(Currency::FromDouble(std::nan("")), std::out_of_range);
  EXPECT_THROW(Currency::FromDouble(std::numeric_limits<double>::infinity()), std::out_of_range);
}

struct CentavosCase {
  std::int64_t raw;
  std::int64_t centavos;
};

class CurrencyToCentavos : public ::testing::TestWithParam<CentavosCase> {};

// Worked examples: 1250 is 12.5 centavos, a tie, giving the even 12; 3750 is 37.5, giving 38; 150
// is 1.5, giving 2. Negative values mirror this, so -1250 gives -12.
TEST_P(CurrencyToCentavos, RoundsDroppedDigitsHalfToEven) {
  EXPECT_EQ(Currency::FromTenThousandths(GetParam().raw).ToCentavos(), GetParam().centavos)
      << GetParam().raw;
}

INSTANTIATE_TEST_SUITE_P(Table, CurrencyToCentavos,
                         ::testing::Values(CentavosCase{0, 0}, CentavosCase{1200, 12},
                                           CentavosCase{1249, 12}, CentavosCase{1250, 12},
                                           CentavosCase{1251, 13}, CentavosCase{3750, 38},
                                           CentavosCase{50, 0}, CentavosCase{150, 2},
                                           CentavosCase{-1250, -12}, CentavosCase{-3750, -38},
                                           CentavosCase{-1251, -13}, CentavosCase{-49, 0},
                                           CentavosCase{INT64_MAX, INT64_MAX / 100},
                                           CentavosCase{INT64_MIN, INT64_MIN / 100}));

TEST(Currency, ToDoubleGivesTheAmountBack) {
  EXPECT_DOUBLE_EQ(Currency::FromTenThousandths(100050).ToDouble(), 10.005);
  // A negative amount taken through a double must come back to the same count, -12345.
  EXPECT_EQ(Currency::FromDouble(Currency::FromTenThousandths(-12345).ToDouble()).TenThousandths(),
            -12345);
}

}  // namespace
}  // namespace norvex
