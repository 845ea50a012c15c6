// norvex-pinpad-sim: a stand-in ABECS PIN pad on a pseudo-terminal.
//   norvex-pinpad-sim [--rows N] [--cols N] [--text-only] [--transcript DIR] [--seconds N]
// Prints the terminal's name (the port to configure) and answers until
// interrupted, or for N seconds.
#include <csignal>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <thread>

#include "sim/pinpad/pinpad_device.h"

namespace {
volatile std::sig_atomic_t stopRequested = 0;
void OnSignal(int) { stopRequested = 1; }
}  // namespace

int main(int argc, char** argv) {
  norvex::sim::PinPadDeviceOptions options;
  long seconds = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--rows" && hasValue) options.GraphicRows = std::atoi(argv[++i]);
    else if (arg == "--cols" && hasValue) options.GraphicColumns = std::atoi(argv[++i]);
    else if (arg == "--text-only") options.GraphicRows = options.GraphicColumns = 0;
    else if (arg == "--transcript" && hasValue) options.TranscriptDir = argv[++i];
    else if (arg == "--seconds" && hasValue) seconds = std::atol(argv[++i]);
    else {
      std::cerr << "uso: " << argv[0] << " [--rows N] [--cols N] [--text-only] [--transcript DIR] [--seconds N]\n";
      return 2;
    }
  }
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  try {
    norvex::sim::PinPadDevice device(options);
    std::cout << device.PortName() << std::endl;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!stopRequested && (seconds <= 0 || std::chrono::steady_clock::now() < end))
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
  } catch (const std::exception& e) {
    std::cerr << e.what() << '\n';
    return 1;
  }
  return 0;
}
