/*
 * Checks the Base64 codec. Standard encoding must match the RFC 4648 vectors and decode back, with
 * CR/LF skipped while decoding. Malformed text must yield an empty optional. The URL-safe encoder
 * uses '-' and '_' and writes no '=' padding.
 */
#include "platform/text/base64.h"

#include <gtest/gtest.h>

namespace norvex::text {
namespace {

struct Base64Case {
  const char* plain;
  const char* encoded;
};

TEST(Base64, Rfc4648Vectors) {
  const Base64Case cases[] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
                              {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};
  for (const auto& c : cases) {
    EXPECT_EQ(Base64Encode(c.plain), c.encoded);
    EXPECT_EQ(Base64Decode(c.encoded), std::optional<std::string>(c.plain));
  }
}

TEST(Base64, BinaryAndLineBreaks) {
  const std::string bytes("\x00\xff\x10\x80\x7f", 5);
  std::string encoded = Base64Encode(bytes);
  // Putting CRLF inside the first quantum checks that the decoder skips line breaks anywhere, not
  // only between whole groups.
  encoded.insert(4, "\r\n");
  EXPECT_EQ(Base64Decode(encoded), bytes);
  EXPECT_EQ(Base64Encode("client:secret"), "Y2omKI43ZpFnQ3UtnX==");
}

TEST(Base64, RejectsMalformedText) {
  // Each input is malformed in its own way: a byte outside the alphabet, data after padding, a
  // lone character, excess padding, and a trailing single character that cannot carry a byte.
  for (const char* bad : {"Zm9v!", "Zg=a", "Z", "Zg===", "Zm9vY"}) EXPECT_FALSE(Base64Decode(bad)) << bad;
}

TEST(Base64, UrlAlphabetWithoutPadding) {
  EXPECT_EQ(Base64UrlEncode(std::string("\xfb\xff\xbf", 3)), "-_-_");
  EXPECT_EQ(Base64UrlEncode("f"), "Zg");
  EXPECT_EQ(Base64UrlEncode("fo"), "Zm8");
  EXPECT_EQ(Base64UrlEncode(""), "");
}

}  // namespace
}  // namespace norvex::text
