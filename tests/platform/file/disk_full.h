#pragma once
// POSIX test helper: while alive, no file of this process may grow beyond
// `bytes` (writes past it fail with EFBIG instead of raising SIGXFSZ), which
// behaves like a full disk. Works for root too, unlike read-only folders.
#ifndef _WIN32
#include <signal.h>
#include <sys/resource.h>

namespace norvex::test {

class DiskFullAfter {
 public:
  explicit DiskFullAfter(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &previous_);
    previousHandler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit limit = previous_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~DiskFullAfter() {
    setrlimit(RLIMIT_FSIZE, &previous_);
    signal(SIGXFSZ, previousHandler_);
  }
  DiskFullAfter(const DiskFullAfter&) = delete;
  DiskFullAfter& operator=(const DiskFullAfter&) = delete;

 private:
  rlimit previous_{};
  void (*previousHandler_)(int) = nullptr;
};

}  // namespace norvex::test
#endif
