#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "platform/file/atomic_file.h"
#include "platform/log/log_file.h"
#include "tests/platform/file/temp_folder.h"

namespace norvex {
namespace {

class LogFileTest : public ::testing::Test {
 protected:
  std::filesystem::path File() const { return folder_.Path() / "norvex.log"; }
  std::string Bytes() const { return ReadFileBytes(File()).value_or("<missing>"); }

  test::TempFolder folder_;
};

TEST_F(LogFileTest, AppendsCp1252LinesWithCrLf) {
  LogFile log(File());
  log.Append("primeira linha");
  log.Append("Transação aprovada €");
  log.Append("");
  EXPECT_EQ(Bytes(), "primeira linha\r\nTransa\xE7\xE3o aprovada \x80\r\n\r\n");
}

TEST_F(LogFileTest, RecreatesADeletedFile) {
  LogFile log(File());
  log.Append("a");
  std::filesystem::remove(File());
  log.Append("b");
  EXPECT_EQ(Bytes(), "b\r\n");
}

TEST_F(LogFileTest, WriteErrorsAreSwallowed) {
  LogFile intoFolder(folder_.Path());
  EXPECT_NO_THROW(intoFolder.Append("lost"));
  LogFile missing(folder_.Path() / "none" / "x.log");
  EXPECT_NO_THROW(missing.Append("lost"));
  LogFile off;
  EXPECT_NO_THROW(off.Append("lost"));
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{});
}

TEST_F(LogFileTest, SetPathSwitchesFiles) {
  LogFile log;
  log.SetPath(File());
  log.Append("x");
  EXPECT_EQ(log.Path(), File());
  EXPECT_EQ(Bytes(), "x\r\n");
}

TEST_F(LogFileTest, LinesFromManyThreadsStayWhole) {
  LogFile log(File());
  constexpr int kThreads = 4, kLines = 200;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&log, t] {
      for (int i = 0; i < kLines; ++i) log.Append("thread " + std::to_string(t) + " line " + std::to_string(i));
    });
  }
  for (auto& thread : threads) thread.join();
  const std::string bytes = Bytes();
  const std::regex line("thread [0-9] line [0-9]+\r\n");
  const auto count = std::distance(std::sregex_iterator(bytes.begin(), bytes.end(), line),
                                   std::sregex_iterator());
  EXPECT_EQ(count, kThreads * kLines);
  EXPECT_EQ(std::regex_replace(bytes, line, ""), "");
}

TEST(TimestampedLine, HasTheLogPrefix) {
  const std::string line = TimestampedLine("Pix criado");
  EXPECT_TRUE(std::regex_match(line, std::regex(R"(\d{2}/\d{2}/\d{2} \d{2}:\d{2}:\d{2}:\d{3} - Pix criado)")))
      << line;
}

}  // namespace
}  // namespace norvex
