#pragma once
// Real processes for the tests of what survives a crash or is shared between
// two programs: a child killed at a chosen point, and children started at the
// same moment.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <vector>

namespace norvex::tef::testing {

// Runs `corpo` in a child process, which calls `morrer()` at the point where
// it must die: the parent then kills it with SIGKILL, so nothing after that
// point (no destructor, no flush) runs.
inline void MorrerNoPonto(const std::function<void(const std::function<void()>& morrer)>& corpo) {
  int canal[2];
  ASSERT_EQ(::pipe(canal), 0);
  const pid_t filho = ::fork();
  ASSERT_GE(filho, 0);
  if (filho == 0) {
    ::close(canal[0]);
    const auto morrer = [&] {
      const char aviso = 'k';
      (void)!::write(canal[1], &aviso, 1);
      while (true) ::pause();
    };
    corpo(morrer);
    ::_exit(3);  // never reached when the point is
  }
  ::close(canal[1]);
  char aviso = 0;
  const ssize_t lido = ::read(canal[0], &aviso, 1);
  ::close(canal[0]);
  if (lido == 1) ::kill(filho, SIGKILL);
  int status = 0;
  ASSERT_EQ(::waitpid(filho, &status, 0), filho);
  ASSERT_EQ(lido, 1) << "the child ended before the point, status " << status;
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_EQ(WTERMSIG(status), SIGKILL);
}

// Runs `corpo`(i) for i = 0..n-1, each in a child process; all of them start
// together once every one exists. Returns when all have ended; a child that
// throws or returns false fails the test.
inline void EmProcessosSimultaneos(int n, const std::function<bool(int)>& corpo) {
  int largada[2];
  ASSERT_EQ(::pipe(largada), 0);
  std::vector<pid_t> filhos;
  for (int i = 0; i < n; ++i) {
    const pid_t filho = ::fork();
    ASSERT_GE(filho, 0);
    if (filho == 0) {
      ::close(largada[1]);
      char c;
      (void)!::read(largada[0], &c, 1);  // end of file: the start
      bool ok = false;
      try {
        ok = corpo(i);
      } catch (...) {
      }
      ::_exit(ok ? 0 : 1);
    }
    filhos.push_back(filho);
  }
  ::close(largada[0]);
  ::close(largada[1]);
  for (const pid_t filho : filhos) {
    int status = 0;
    ASSERT_EQ(::waitpid(filho, &status, 0), filho);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
  }
}

}  // namespace norvex::tef::testing
