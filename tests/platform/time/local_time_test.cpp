// Local-time bias under fixed zones. The zone is chosen with POSIX TZ rules,
// which need no time-zone database; the Windows build reads the machine's zone
// and skips these.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/time/datetime.h"

namespace norvex {
namespace {

#ifndef _WIN32
// The fixture saves TZ in SetUp and restores or unsets it in TearDown, calling tzset each time so
// a zone set by one test does not leak into later tests.
class LocalTime : public ::testing::Test {
 protected:
  // Changing TZ alone does not update the C library's zone; tzset makes the next local-time
  // conversion use it.
  void SetZone(const char* tz) {
    ::setenv("TZ", tz, 1);
    ::tzset();
  }
  void SetUp() override {
    const char* old = std::getenv("TZ");
    hadZone_ = old != nullptr;
    if (hadZone_) oldZone_ = old;
  }
  void TearDown() override {
    if (hadZone_) {
      ::setenv("TZ", oldZone_.c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
  }

 private:
  // hadZone_ tells an absent TZ apart from one that is set, so TearDown unsets TZ rather than
  // leaving it with the wrong value.
  bool hadZone_ = false;
  std::string oldZone_;
};

TEST_F(LocalTime, BrazilIsThreeHoursBehind) {
  // In POSIX TZ the offset 3 means three hours west of UTC, which gives a bias of +180. The angle
  // brackets only quote the zone name.
  SetZone("<-03>3");
  const TDateTime local = EncodeDateTime(2020, 9, 9, 20, 15, 0, 123);
  EXPECT_EQ(LocalBiasMinutes(local), 180);
  const TDateTime utc = LocalToUtc(local);
  EXPECT_EQ(MilliSecondsBetween(utc, EncodeDateTime(2020, 9, 9, 23, 15, 0, 123)), 0);
  EXPECT_EQ(MilliSecondsBetween(UtcToLocal(utc), local), 0);
  // Crossing midnight backwards.
  EXPECT_EQ(MilliSecondsBetween(UtcToLocal(EncodeDateTime(2021, 1, 1, 1, 0, 0, 0)),
                                EncodeDateTime(2020, 12, 31, 22, 0, 0, 0)),
            0);
}

TEST_F(LocalTime, SummerTimeChangesTheBias) {
  // CET is one hour east of UTC. CEST applies from the last Sunday of March to the last Sunday of
  // October at 03:00, so the bias is -60 in January and -120 in July.
  SetZone("CET-1CEST,M3.5.0,M10.5.0/3");
  EXPECT_EQ(LocalBiasMinutes(EncodeDateTime(2021, 1, 15, 12, 0, 0, 0)), -60);
  EXPECT_EQ(LocalBiasMinutes(EncodeDateTime(2021, 7, 15, 12, 0, 0, 0)), -120);
  EXPECT_EQ(MilliSecondsBetween(UtcToLocal(EncodeDateTime(2021, 7, 15, 10, 0, 0, 0)),
                                EncodeDateTime(2021, 7, 15, 12, 0, 0, 0)),
            0);
  EXPECT_EQ(MilliSecondsBetween(LocalToUtc(EncodeDateTime(2021, 1, 15, 12, 0, 0, 0)),
                                EncodeDateTime(2021, 1, 15, 11, 0, 0, 0)),
            0);
}

TEST_F(LocalTime, IndiaHasAHalfHourOffset) {
  // The offset -5:30 means five and a half hours east of UTC, which gives a bias of -330.
  SetZone("<+0530>-5:30");
  EXPECT_EQ(LocalBiasMinutes(EncodeDateTime(2021, 3, 1, 9, 0, 0, 0)), -330);
}
#endif

}  // namespace
}  // namespace norvex
