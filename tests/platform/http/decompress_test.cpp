/*
 * Tests Inflate and ParseContentEncoding with bodies packed by the test helper Compress. Each
 * encoding is round-tripped on a few thousand JSON lines and on empty input, then given a
 * truncated stream and an output limit, both of which must give nullopt rather than partial data.
 * Gzip bodies made of several members must be read to the end. ParseContentEncoding accepts
 * trimmed, case-insensitive names and x-gzip, and rejects unknown or listed encodings.
 */
#include "platform/http/decompress.h"

#include <gtest/gtest.h>

#include "compress.h"

namespace norvex::http {
namespace {

using testing::Compress;

// Window settings handed to Compress; kZlib and kRaw both map to ContentEncoding::Deflate below,
// so Inflate must accept Deflate bodies with and without the zlib wrapper.
constexpr int kGzip = 15 + 16;
constexpr int kZlib = 15;
constexpr int kRaw = -15;

std::string SampleText() {
  std::string text;
  for (int i = 0; i < 2000; ++i) text += "{\"txid\": \"" + std::to_string(i) + "\", \"valor\": \"10.00\"}\n";
  return text;
}

struct RoundTrip {
  const char* name;
  int windowBits;
  ContentEncoding encoding;
};

class InflateRoundTripTest : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(InflateRoundTripTest, RestoresTheOriginalBytes) {
  const std::string text = SampleText();
  const auto inflated = Inflate(Compress(text, GetParam().windowBits), GetParam().encoding);
  ASSERT_TRUE(inflated.has_value());
  EXPECT_EQ(*inflated, text);
}

TEST_P(InflateRoundTripTest, EmptyBodyCompressedStaysEmpty) {
  const auto inflated = Inflate(Compress("", GetParam().windowBits), GetParam().encoding);
  ASSERT_TRUE(inflated.has_value());
  EXPECT_EQ(*inflated, "");
}

TEST_P(InflateRoundTripTest, TruncatedDataFails) {
  const std::string packed = Compress(SampleText(), GetParam().windowBits);
  EXPECT_FALSE(Inflate(packed.substr(0, packed.size() / 2), GetParam().encoding).has_value());
}

TEST_P(InflateRoundTripTest, OutputBeyondTheLimitFails) {
  const std::string text = SampleText();
  const std::string packed = Compress(text, GetParam().windowBits);
  // The third argument is the largest output allowed: decoding to exactly text.size() bytes
  // succeeds, and one byte less fails.
  EXPECT_FALSE(Inflate(packed, GetParam().encoding, text.size() - 1).has_value());
  EXPECT_TRUE(Inflate(packed, GetParam().encoding, text.size()).has_value());
}

INSTANTIATE_TEST_SUITE_P(Encodings, InflateRoundTripTest,
                         ::testing::Values(RoundTrip{"gzip", kGzip, ContentEncoding::Gzip},
                                           RoundTrip{"zlib", kZlib, ContentEncoding::Deflate},
                                           RoundTrip{"raw", kRaw, ContentEncoding::Deflate}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(InflateTest, GzipWithSeveralMembersIsReadWhole) {
  const auto inflated = Inflate(Compress("primeiro ", kGzip) + Compress("segundo", kGzip), ContentEncoding::Gzip);
  ASSERT_TRUE(inflated.has_value());
  EXPECT_EQ(*inflated, "primeiro segundo");
}

TEST(InflateTest, GarbageFailsForEveryEncoding) {
  const std::string garbage = "isto nao esta comprimido";
  EXPECT_FALSE(Inflate(garbage, ContentEncoding::Gzip).has_value());
  EXPECT_FALSE(Inflate(garbage, ContentEncoding::Deflate).has_value());
  // Empty input is not a valid gzip stream, unlike an empty body that was compressed.
  EXPECT_FALSE(Inflate("", ContentEncoding::Gzip).has_value());
}

TEST(InflateTest, IdentityReturnsTheInputUnlessOverTheLimit) {
  EXPECT_EQ(Inflate("abc", ContentEncoding::Identity), "abc");
  // Identity passes bytes through unchanged but still obeys the limit.
  EXPECT_FALSE(Inflate("abc", ContentEncoding::Identity, 2).has_value());
}

TEST(ParseContentEncodingTest, KnownAndUnknownValues) {
  EXPECT_EQ(ParseContentEncoding(""), ContentEncoding::Identity);
  EXPECT_EQ(ParseContentEncoding("identity"), ContentEncoding::Identity);
  EXPECT_EQ(ParseContentEncoding(" GZIP "), ContentEncoding::Gzip);
  EXPECT_EQ(ParseContentEncoding("x-gzip"), ContentEncoding::Gzip);
  EXPECT_EQ(ParseContentEncoding("Deflate"), ContentEncoding::Deflate);
  EXPECT_FALSE(ParseContentEncoding("br").has_value());
  EXPECT_FALSE(ParseContentEncoding("gzip, deflate").has_value());
}

}  // namespace
}  // namespace norvex::http
