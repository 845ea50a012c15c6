// Pins the JSON of every record class: each fixture holds a record of its
// class filled with representative values, as the records write it. Reading
// the fixture into a new record and writing it back must give the same text,
// byte for byte, so a change to how any record reads or writes shows here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/pix/client/schemas/golden/record_catalog.h"

namespace norvex::testgolden {
namespace {

std::string Fixture(const std::string& name) {
  std::ifstream in(std::filesystem::path(NORVEX_GOLDEN_RECORDS) / (name + ".json"), std::ios::binary);
  if (!in) return {};
  std::stringstream text;
  text << in.rdbuf();
  std::string json = text.str();
  while (!json.empty() && json.back() == '\n') json.pop_back();
  return json;
}

class GoldenRecords : public testing::TestWithParam<RecordCase> {};

TEST_P(GoldenRecords, WritesWhatItReads) {
  const RecordCase& record = GetParam();
  const std::string fixture = Fixture(record.name);
  ASSERT_FALSE(fixture.empty()) << "no fixture for " << record.name;
  EXPECT_EQ(record.roundTrip(fixture), fixture);
}

INSTANTIATE_TEST_SUITE_P(EveryClass, GoldenRecords, testing::ValuesIn(RecordCatalog()),
                         [](const testing::TestParamInfo<RecordCase>& info) { return info.param.name; });

}  // namespace
}  // namespace norvex::testgolden
