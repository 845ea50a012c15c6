// The sandbox program as a user runs it: it prints its address and CA file,
// answers over TLS, and ends cleanly on SIGTERM, removing its temporary files.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "platform/http/http_client.h"

namespace {

// Reads one line of at most 1023 bytes. An empty string means end of file or an error, and that
// ends the drain loop after SIGTERM.
std::string ReadLine(FILE* in) {
  char buffer[1024];
  return fgets(buffer, sizeof buffer, in) ? std::string(buffer) : std::string();
}

std::string After(const std::string& line, const std::string& prefix) {
  // rfind from position 0 matches only at the start, so a line without the prefix yields an empty
  // string, which the assertions below reject.
  if (line.rfind(prefix, 0) != 0) return {};
  std::string rest = line.substr(prefix.size());
  while (!rest.empty() && (rest.back() == '\n' || rest.back() == '\r')) rest.pop_back();
  return rest;
}

TEST(SandboxProgram, PrintsAddressServesAndStopsCleanly) {
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    // Port 0 makes the program print an address with a port of its own. If exec fails, the child
    // exits with 127.
    execl(NORVEX_PSP_SANDBOX_PROGRAM, NORVEX_PSP_SANDBOX_PROGRAM, "--porta", "0", static_cast<char*>(nullptr));
    _exit(127);
  }
  // The parent closes its copy of the write end, so reading reaches end of file once the child has
  // exited.
  close(out[1]);
  FILE* in = fdopen(out[0], "r");
  const std::string base = After(ReadLine(in), "Sandbox PSP em ");
  const std::string ca = After(ReadLine(in), "CA: ");
  ASSERT_THAT(base, ::testing::StartsWith("https://127.0.0.1:"));
  ASSERT_TRUE(std::filesystem::exists(ca)) << ca;

  {
    norvex::http::HttpClient client;  // closes its connection when it goes
    client.Settings().caFile = ca;
    const auto health = client.Send({norvex::http::Method::Get, base + "/_sandbox/saude", {}, {}, {}});
    EXPECT_EQ(health.statusCode, 200) << health.error;
  }

  ASSERT_EQ(kill(pid, SIGTERM), 0);
  std::string rest;
  // Draining until end of file collects everything the program printed while shutting down,
  // including its closing line.
  for (std::string line = ReadLine(in); !line.empty(); line = ReadLine(in)) rest += line;
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  fclose(in);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_THAT(rest, ::testing::HasSubstr("Sandbox encerrado."));
  // The CA file lives in the program's temporary folder, so its absence shows that the folder was
  // removed.
  EXPECT_FALSE(std::filesystem::exists(ca)) << "temporary folder left behind";
}

}  // namespace
