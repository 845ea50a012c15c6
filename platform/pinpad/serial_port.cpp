/*
 * Drains unwanted input through ReadByte until a quiet gap or the overall deadline.
 */
#include <chrono>

#include "platform/pinpad/serial_port.h"

namespace norvex {

void SerialPort::DiscardInput(int silenceMs, int limitMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
  while (std::chrono::steady_clock::now() < deadline && ReadByte(silenceMs)) {
  }
}

}  // namespace norvex
