// Parses arbitrary text as a BR Code and, when it parses, rebuilds it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "pix/client/brcode/pix_qrcode.h"
#include "pix/client/schemas/pix_exception.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  norvex::TZOZuPIXQRCodeDinamico code;
  code.IgnoreErrors = true;
  try {
    code.SetAsString(text);
    (void)code.TransactionAmount();
    (void)code.URL();
    (void)code.TxId();
    std::string rebuilt = code.AsString();
    norvex::TZOZuBRCode again;
    again.SetAsString(rebuilt);
  } catch (const norvex::EZOZuPixException&) {
  }
  return 0;
}
