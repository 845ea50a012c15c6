#include <gtest/gtest.h>

#include "pix/client/core/query_params.h"
#include "pix/client/core/scrambled_text.h"
#include "pix/client/core/psp_scopes.h"

namespace norvex {
namespace {

TEST(PercentEncoding, ReservedControlAndHighBytes) {
  const std::pair<std::string, std::string> cases[] = {
      {"abc XYZ 019", "abc%20XYZ%20019"},
      {"!$'()*,-._~", "!$'()*,-._~"},
      {"\"%<>[]\\^`{}|#&+/:;=?@", "%22%25%3C%3E%5B%5D%5C%5E%60%7B%7D%7C%23%26%2B%2F%3A%3B%3D%3F%40"},
      {std::string("\x01\x1f\x7f", 3), "%01%1F%7F"},
      {"ç", "%C3%A7"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(EncodeURLElement(in), out) << in;
}

TEST(QueryParams, AsURLEncodesNamesAndValuesAndSkipsNamelessLines) {
  TZOZuQueryParams q;
  q.Add("txid=a&b=c");
  q.Add("sem nome");
  q.SetValues("inicio", "2024-01-02T03:04:05.000Z");
  EXPECT_EQ(q.AsURL(), "txid=a%26b%3Dc&inicio=2024-01-02T03%3A04%3A05.000Z");
  q.SetValues("txid", "novo");
  EXPECT_EQ(q.Values("txid"), "novo");
  EXPECT_EQ(q.Count(), 3u);
}

TEST(QueryParams, SetAsURLDecodesAndSplits) {
  TZOZuQueryParams q;
  q.SetAsURL("  ?a=1%20x&b=%3D&c  ");
  ASSERT_EQ(q.Count(), 3u);
  EXPECT_EQ(q.Values("a"), "1 x");
  EXPECT_EQ(q.Values("b"), "=");
  EXPECT_EQ(q.Lines()[2], "c");
  q.SetAsURL("");
  EXPECT_TRUE(q.Empty());
}

TEST(Scopes, TextsInDeclarationOrder) {
  const TZOZuPSPScopes window{TZOZuPSPScope::scPixRead, TZOZuPSPScope::scCobWrite, TZOZuPSPScope::scPixWrite,
                              TZOZuPSPScope::scCobRead};
  EXPECT_EQ(EscoposComoTextoPadrao(window), "cob.write cob.read pix.write pix.read");
  EXPECT_EQ(EscoposComoTextoPadrao({}), "");
  EXPECT_EQ(TextoDoEscopoPadrao(TZOZuPSPScope::scPayloadLocationRead), "payloadlocation.read");
}

TEST(ScrambledText, KeepsValueOutOfMemoryInClearAndRoundTrips) {
  ScrambledText s;
  EXPECT_TRUE(s.Set("segredo-do-cliente"));
  EXPECT_EQ(s.Get(), "segredo-do-cliente");
  EXPECT_EQ(s.Key().size(), 9u);
  EXPECT_NE(ScrambledText::Scramble("segredo-do-cliente", s.Key()), "segredo-do-cliente");
  EXPECT_FALSE(s.Set("segredo-do-cliente"));
  EXPECT_EQ(ScrambledText::Scramble("1", "1"), "1");  // equal bytes stay, no zero byte
}

}  // namespace
}  // namespace norvex
