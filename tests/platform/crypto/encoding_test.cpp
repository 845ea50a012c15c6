/*
 * Checks HMAC-SHA256 against fixed expected digests, including an empty key and message, and
 * checks that the raw digest is 32 bytes. It also checks that NewGuidText gives distinct, braced,
 * uppercase GUIDs of the version-4 form.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "platform/crypto/guid.h"
#include "platform/crypto/hmac.h"

namespace norvex::crypto {
namespace {

TEST(Hmac, Rfc4231Vectors) {
  EXPECT_EQ(HmacSha256Hex("Jefe", "what do ya want for nothing?"),
            "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
  EXPECT_EQ(HmacSha256Hex(std::string(20, '\x0b'), "Hi There"),
            "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7");
  EXPECT_EQ(HmacSha256("k", "").size(), 32u);
  EXPECT_EQ(HmacSha256Hex("", ""), "b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad");
}

TEST(Guid, TextFormAndUniqueness) {
  // Needs braces, uppercase hex, the version digit 4 and a variant digit of 8, 9, A or B.
  const std::regex form("\\{[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}\\}");
  std::set<std::string> seen;
  for (int i = 0; i < 50; ++i) {
    const std::string guid = NewGuidText();
    EXPECT_TRUE(std::regex_match(guid, form)) << guid;
    seen.insert(guid);
  }
  EXPECT_EQ(seen.size(), 50u);
}

}  // namespace
}  // namespace norvex::crypto
