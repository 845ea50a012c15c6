// Reads arbitrary text as a complete charge and a due-date charge, and writes them back.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "pix/client/schemas/cobv_records.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    norvex::TZOZuPIXCobCompleta cob;
    cob.SetAsJSON(text);
    std::string written = cob.AsJSON();
    norvex::TZOZuPIXCobCompleta again;
    again.SetAsJSON(written);
  } catch (const norvex::EZOZuPixException&) {
  }
  try {
    norvex::TZOZuPIXCobsVConsultadas cobs;
    cobs.SetAsJSON(text);
    (void)cobs.AsJSON();
  } catch (const norvex::EZOZuPixException&) {
  }
  return 0;
}
