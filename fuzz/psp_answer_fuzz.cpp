// PSP answers read into the records through the error treatment of the base
// and of Banco do Brasil (its own error shapes), after the body decompression
// the pipeline applies. The first byte picks the result code and the reader.
#include <cstddef>
#include <cstdint>
#include <string>

#include "pix/client/core/endpoints.h"
#include "pix/client/core/response_body.h"
#include "pix/client/psp/psp_banco_do_brasil.h"

namespace {

void ReadAnswer(norvex::TZOZuPSP& psp, int code, const std::string& body, bool success) {
  try {
    if (success) {
      psp.epCob().CobCompleta.SetAsJSON(body);
      psp.epPix().PixConsultados.SetAsJSON(body);
      psp.epCobV().CobVCompleta.SetAsJSON(body);
    } else {
      psp.TratarRetornoComErro(code, body, psp.epCob().Problema());
    }
  } catch (const norvex::EZOZuPixException&) {
    // A malformed success answer is reported as such; nothing else may escape.
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const int kCodes[] = {200, 201, 400, 401, 403, 404, 422, 500};
  const int code = kCodes[data[0] % 8];
  const bool compressed = (data[0] & 0x10) != 0;
  std::string body(reinterpret_cast<const char*>(data + 1), size - 1);
  if (compressed) body = norvex::DescompactarCorpo(body);

  static norvex::TZOZuPixCD cd;
  static norvex::TZOZuPSP base;
  static norvex::TZOZuPSPBancoDoBrasil bb;
  if (!base.ZOZuPixCD()) {
    base.SetZOZuPixCD(&cd);
    cd.NivelLog = 4;  // every log line is built, none written (no file)
  }
  const bool success = code < 300;
  ReadAnswer((data[0] & 0x20) ? static_cast<norvex::TZOZuPSP&>(bb) : base, code, body, success);
  return 0;
}
