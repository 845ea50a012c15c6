// When a token counts as ending: within 10 % of its life, at most the last
// minute, so it is renewed before the PSP lets it lapse.
#include <gtest/gtest.h>

#include "pix/client/core/psp.h"

namespace norvex {
namespace {

class PSPComRelogio : public TZOZuPSP {
 public:
  // A token asked for `life - left` seconds ago that ends in `left` seconds.
  void Token(double life, double left, bool knownStart = true) {
    const TDateTime now = Now();
    fpTokenObtidoEm = knownStart ? now - (life - left) / 86400 : 0;
    fpValidadeToken = now + left / 86400;
  }
  void SemValidade() { fpValidadeToken = 0; }
};

TEST(TokenMargin, LastTenthOfTheLifeAtMostTheLastMinute) {
  const struct {
    const char* name;
    double life, left;
    bool knownStart, ending;
  } rows[] = {
      {"10 min, 2 min left", 600, 120, true, false},   {"10 min, 50 s left", 600, 50, true, true},
      {"1 h, 61 s left", 3600, 61, true, false},       {"1 h, 59 s left", 3600, 59, true, true},
      {"5 s, 1 s left", 5, 1, true, false},            {"5 s, 0.4 s left", 5, 0.4, true, true},
      {"ended", 300, -1, true, true},                  {"start unknown, 59 s left", 300, 59, false, true},
      {"start unknown, 90 s left", 300, 90, false, false},
  };
  for (const auto& row : rows) {
    PSPComRelogio psp;
    psp.Token(row.life, row.left, row.knownStart);
    EXPECT_EQ(psp.TokenNoFim(), row.ending) << row.name;
  }
  PSPComRelogio psp;
  psp.SemValidade();
  EXPECT_FALSE(psp.TokenNoFim()) << "a token without expiry never ends";
}

}  // namespace
}  // namespace norvex
