#include "host/host_log.h"

#include <cstdlib>
#include <string>

#include "platform/log/log_file.h"

namespace norvex::host {

void RegistrarFalhaHost(std::string_view exportName, std::string_view message) {
  try {
    const char* configured = std::getenv("NORVEX_LOG");
    LogFile log(configured && *configured ? configured : "Norvex.log", kTamanhoMaximoLogHost);
    log.Append(TimestampedLine(std::string(exportName) + ": " + std::string(message)));
  } catch (...) {
    // Logging must never turn a handled failure into one that reaches the host.
  }
}

}  // namespace norvex::host
