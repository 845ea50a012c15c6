/*
 * Tests MaskSecret against a table: an empty secret stays empty, secrets under 16 characters
 * become "****" with no hint, and longer ones keep the first four and last two characters around
 * "****".
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/log/secret_mask.h"

namespace norvex {
namespace {

struct MaskCase {
  std::string secret;
  std::string masked;
};

class MaskSecretTable : public ::testing::TestWithParam<MaskCase> {};

// Each row compares the masked form exactly, so any change in the kept characters fails.
TEST_P(MaskSecretTable, NeverRevealsShortSecrets) {
  EXPECT_EQ(MaskSecret(GetParam().secret), GetParam().masked);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MaskSecretTable,
    ::testing::Values(MaskCase{"", ""}, MaskCase{"a", "****"}, MaskCase{"senha123", "****"},
                      MaskCase{"123456789012345", "****"},  // 15: still no hint
                      MaskCase{"1234567890123456", "1234****56"},
                      MaskCase{"eyJhbGciOiJIUzI1NiJ9.payload.signature", "eyJh****re"},
                      MaskCase{"ççççççççççççççççç", "çççç****çç"},  // whole characters
                      MaskCase{"áéíóúáéíóúáéíó", "****"}));       // 14 characters, 28 bytes

}  // namespace
}  // namespace norvex
