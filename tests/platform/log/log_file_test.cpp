/*
 * Tests LogFile, which appends lines to a text file, and TimestampedLine, which prefixes a line
 * with the time. Each Append writes the UTF-8 text as CP1252 followed by CR LF, recreates a
 * deleted file and swallows write errors. An optional byte cap rotates a full file to a ".1" name,
 * keeping one old file, and the POSIX-only tests check the file mode and that a FIFO is refused
 * without blocking.
 */
#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <future>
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

// Appending to a folder path, into a missing folder or with no path set must not throw and must
// leave nothing behind.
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

// Four threads append 800 lines at once; the regex count plus the empty remainder after removing
// every matched line show that no line was split or interleaved.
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

// Numbered lines of 10 bytes with their CR LF.
std::string Numbered(int i) {
  char text[16];
  // For 0 to 99 the text has 8 characters, 10 bytes with CR LF, which the cap arithmetic below
  // depends on.
  std::snprintf(text, sizeof text, "linha %02d", i);
  return text;
}

TEST_F(LogFileTest, FullLogMovesToDotOneAndANewOneStarts) {
  LogFile log(File(), 35);  // room for three lines
  for (int i = 0; i < 8; ++i) log.Append(Numbered(i));
  // 0-2 filled the first file, 3-5 the second (which replaced it as ".1"), 6-7 the current one.
  EXPECT_EQ(Bytes(), "linha 06\r\nlinha 07\r\n");
  EXPECT_EQ(ReadFileBytes(File().string() + ".1"), "linha 03\r\nlinha 04\r\nlinha 05\r\n");
  EXPECT_EQ(folder_.Names(), (std::vector<std::string>{"norvex.log", "norvex.log.1"}));
}

// A line longer than the cap is still written whole into an empty file, and the next Append
// rotates it away.
TEST_F(LogFileTest, ALineLongerThanTheCapStillGoesIn) {
  LogFile log(File(), 5);
  log.Append("uma linha longa");
  EXPECT_EQ(Bytes(), "uma linha longa\r\n");
  log.Append("outra");
  EXPECT_EQ(Bytes(), "outra\r\n");
  EXPECT_EQ(ReadFileBytes(File().string() + ".1"), "uma linha longa\r\n");
}

TEST_F(LogFileTest, WithoutACapTheFileOnlyGrows) {
  LogFile log(File());
  for (int i = 0; i < 100; ++i) log.Append(Numbered(i));
  EXPECT_EQ(Bytes().size(), 100u * 10u);
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"norvex.log"});
}

#ifndef _WIN32
// With the umask cleared, the mode shows what LogFile itself asks for; with a cap of 15 the second
// line (9 bytes after 10) rotates, so both the first file and the one created after rotation are
// checked.
TEST_F(LogFileTest, NewFileIsReadableByTheOwnerOnly) {
  const mode_t previous = ::umask(0);  // whatever the process's mask, the log stays private
  LogFile log(File(), 15);
  log.Append("primeira");
  log.Append("segunda");  // rotates: the new file is private too
  ::umask(previous);
  for (const auto& name : {File(), std::filesystem::path(File().string() + ".1")}) {
    struct stat st {};
    ASSERT_EQ(::stat(name.c_str(), &st), 0) << name;
    EXPECT_EQ(st.st_mode & 0777, 0600u) << name;
  }
}

// A FIFO with nobody reading it would block an open for writing for ever.
TEST_F(LogFileTest, FifoIsRefusedWithoutWaiting) {
  const std::filesystem::path fifo = folder_.Path() / "fila.log";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  LogFile log(fifo, 1024);
  // Append runs on another thread so that a blocking open shows up as a timeout instead of hanging
  // the test.
  auto done = std::async(std::launch::async, [&log] { log.Append("nao deve esperar"); });
  if (done.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
    // Free the blocked writer so the test can end, then fail.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    done.wait();
    ::close(reader);
    FAIL() << "Append waited on a FIFO";
  }
  // With a reader present the FIFO is still refused: nothing goes into it.
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  log.Append("nem com leitor");
  char c;
  EXPECT_EQ(::read(reader, &c, 1), 0);  // no writer ever: end of file, no data
  ::close(reader);
  struct stat st {};
  ASSERT_EQ(::stat(fifo.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));  // not replaced by a regular file
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"fila.log"});
}
#endif

// The regex checks only the digit layout of the prefix, a date, a time with milliseconds after a
// colon, then " - " and the text.
TEST(TimestampedLine, HasTheLogPrefix) {
  const std::string line = TimestampedLine("Pix criado");
  EXPECT_TRUE(std::regex_match(line, std::regex(R"(\d{2}/\d{2}/\d{2} \d{2}:\d{2}:\d{2}:\d{3} - Pix criado)")))
      << line;
}

}  // namespace
}  // namespace norvex
