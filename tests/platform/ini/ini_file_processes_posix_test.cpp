// Several processes writing and reading one settings file at once: no key
// written by one may be lost by another's rewrite, and a reader never sees a
// file that lacks something it has already seen.
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ini/ini_file.h"
#include "tests/platform/file/temp_folder.h"

namespace norvex {
namespace {

constexpr int kKeysPerWriter = 200;
constexpr int kTrials = 3;

std::string Key(int writer, int i) { return "W" + std::to_string(writer) + "K" + std::to_string(i); }
std::string Value(int writer, int i) { return std::to_string(writer * 100000 + i); }

// How a writer process writes its keys.
enum class Style { OneByOne, BatchesOfTen };

// Writes keys 0..kKeysPerWriter-1 in order; returns the process exit code.
int WriteKeys(const std::filesystem::path& file, int writer, Style style) {
  IniFile ini(file);
  for (int i = 0; i < kKeysPerWriter; ++i) {
    if (style == Style::BatchesOfTen && i % 10 == 0) ini.BeginUpdate();
    ini.WriteString("Chaves", Key(writer, i), Value(writer, i));
    if (style == Style::BatchesOfTen && i % 10 == 9) ini.UpdateFile();
  }
  return 0;
}

// Reads the file over and over until `stop` is closed. Each writer writes its
// keys in order, so every read must show a prefix of them, never shorter
// than the read before; returns 1 on the first read that breaks this.
int WatchKeys(const std::filesystem::path& file, int writers, int stop) {
  IniFile ini(file);
  std::vector<int> seen(static_cast<std::size_t>(writers), 0);
  for (;;) {
    pollfd p{stop, POLLIN, 0};
    const bool stopping = ::poll(&p, 1, 0) > 0;
    const std::vector<std::string> names = ini.ReadSection("Chaves");  // one read of the file
    for (int w = 0; w < writers; ++w) {
      std::vector<bool> present(kKeysPerWriter, false);
      int count = 0;
      for (int i = 0; i < kKeysPerWriter; ++i) {
        present[static_cast<std::size_t>(i)] =
            std::find(names.begin(), names.end(), Key(w, i)) != names.end();
        if (present[static_cast<std::size_t>(i)]) ++count;
      }
      for (int i = 0; i < count; ++i) {
        if (!present[static_cast<std::size_t>(i)]) return 1;  // a gap: not a prefix
      }
      if (count < seen[static_cast<std::size_t>(w)]) return 1;
      seen[static_cast<std::size_t>(w)] = count;
    }
    if (stopping) return 0;
  }
}

// Pipes whose writing ends the parent closes as signals.
struct Signals {
  int go[2];    // closed: start
  int stop[2];  // closed: the writers are done
};

// Forks a child running `body`; the child waits for the start signal first.
template <class Body>
pid_t Start(const Signals& signals, Body body) {
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  int code = 3;
  try {
    // Only the parent may hold the writing ends, or the signals never come.
    ::close(signals.go[1]);
    ::close(signals.stop[1]);
    char c;
    while (::read(signals.go[0], &c, 1) > 0) {
    }
    code = body();
  } catch (...) {
    code = 2;
  }
  ::_exit(code);
}

int ExitCode(pid_t pid) {
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct SharingCase {
  const char* name;
  std::vector<Style> writers;
};

class IniFileProcessesTest : public ::testing::TestWithParam<SharingCase> {};

TEST_P(IniFileProcessesTest, EveryKeyOfEveryWriterSurvives) {
  const std::vector<Style>& styles = GetParam().writers;
  const int writers = static_cast<int>(styles.size());
  for (int trial = 0; trial < kTrials; ++trial) {
    test::TempFolder folder;
    const std::filesystem::path file = folder.Path() / "compartilhado.ini";
    Signals signals{};
    ASSERT_EQ(::pipe(signals.go), 0);
    ASSERT_EQ(::pipe(signals.stop), 0);
    std::vector<pid_t> children;
    for (int w = 0; w < writers; ++w) {
      children.push_back(Start(signals, [&, w] { return WriteKeys(file, w, styles[static_cast<std::size_t>(w)]); }));
    }
    const pid_t watcher = Start(signals, [&] { return WatchKeys(file, writers, signals.stop[0]); });
    ::close(signals.go[0]);
    ::close(signals.go[1]);  // every child starts now
    for (int w = 0; w < writers; ++w) {
      EXPECT_EQ(ExitCode(children[static_cast<std::size_t>(w)]), 0) << "writer " << w << ", trial " << trial;
    }
    ::close(signals.stop[1]);
    EXPECT_EQ(ExitCode(watcher), 0) << "a reader saw keys disappear or arrive out of order, trial " << trial;
    ::close(signals.stop[0]);

    IniFile ini(file);
    int missing = 0;
    for (int w = 0; w < writers; ++w) {
      for (int i = 0; i < kKeysPerWriter; ++i) {
        if (ini.ReadString("Chaves", Key(w, i), "") != Value(w, i)) ++missing;
      }
    }
    EXPECT_EQ(missing, 0) << "trial " << trial;
    EXPECT_EQ(ini.ReadSection("Chaves").size(), static_cast<std::size_t>(writers * kKeysPerWriter));
  }
}

INSTANTIATE_TEST_SUITE_P(Writers, IniFileProcessesTest,
                         ::testing::Values(SharingCase{"TwoOneByOne", {Style::OneByOne, Style::OneByOne}},
                                           SharingCase{"OneByOneAndBatched", {Style::OneByOne, Style::BatchesOfTen}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace norvex
