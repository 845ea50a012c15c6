// The failure log named by NORVEX_LOG: kept under its cap with one older
// copy, and never a reason for an export to hang.
#include "host/host_log.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/file/atomic_file.h"
#include "tests/platform/file/temp_folder.h"

namespace norvex::host {
namespace {

class HostLogTest : public ::testing::Test {
 protected:
  void SetUp() override { setenv("NORVEX_LOG", Log().c_str(), 1); }
  void TearDown() override { unsetenv("NORVEX_LOG"); }
  std::filesystem::path Log() const { return folder_.Path() / "Norvex.log"; }

  test::TempFolder folder_;
};

TEST_F(HostLogTest, StaysUnderItsCapWithOneOlderCopy) {
  const std::string detalhe(1000, 'd');
  constexpr int kFalhas = 3000;  // about 3 MiB of lines
  for (int i = 0; i < kFalhas; ++i) RegistrarFalhaHost("get_pix", "falha " + std::to_string(i) + " " + detalhe);

  const std::string atual = ReadFileBytes(Log()).value_or("");
  const std::string anterior = ReadFileBytes(Log().string() + ".1").value_or("");
  EXPECT_LE(atual.size(), kTamanhoMaximoLogHost);
  EXPECT_LE(anterior.size(), kTamanhoMaximoLogHost);
  EXPECT_GT(anterior.size(), kTamanhoMaximoLogHost - 2 * detalhe.size());  // filled before it moved
  EXPECT_NE(atual.find("get_pix: falha " + std::to_string(kFalhas - 1) + " "), std::string::npos);
  EXPECT_EQ(atual.find("get_pix: falha 0 "), std::string::npos);
  EXPECT_EQ(folder_.Names(), (std::vector<std::string>{"Norvex.log", "Norvex.log.1"}));
}

// In a child process with an alarm: if the write waited on the FIFO, the
// alarm ends the child and the test fails instead of hanging.
TEST_F(HostLogTest, FifoAsTheLogDoesNotHoldTheCall) {
  ASSERT_EQ(::mkfifo(Log().c_str(), 0600), 0);
  const pid_t filho = ::fork();
  ASSERT_GE(filho, 0);
  if (filho == 0) {
    ::alarm(30);
    RegistrarFalhaHost("api_funcional_send", "falha");
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(filho, &status, 0), filho);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the failure log waited on a FIFO";
  struct stat st {};
  ASSERT_EQ(::stat(Log().c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

}  // namespace
}  // namespace norvex::host
