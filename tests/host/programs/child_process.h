#pragma once
// Running the host programs and the echo server as separate processes.
#include <string>
#include <vector>

namespace norvex::testing {

struct ProgramRun {
  int exitCode = -1;   // -1 when it did not exit normally
  std::string output;  // standard output and error, interleaved
};

// Runs `args[0]` with the rest as arguments and waits for it.
ProgramRun RunProgram(const std::vector<std::string>& args);

// A program left running; its standard output can be read line by line.
// Stopped (terminated and reaped) when the object goes away.
class BackgroundProgram {
 public:
  explicit BackgroundProgram(const std::vector<std::string>& args);
  ~BackgroundProgram();
  BackgroundProgram(const BackgroundProgram&) = delete;
  BackgroundProgram& operator=(const BackgroundProgram&) = delete;

  // The next line without its end; empty at end of output.
  std::string ReadLine();

 private:
  int pid_ = -1;
  int out_ = -1;
};

}  // namespace norvex::testing
