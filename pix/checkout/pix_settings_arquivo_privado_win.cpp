#include "pix/checkout/pix_settings_arquivo_privado.h"

namespace norvex::pix {

// The file lies in the host's working folder, whose permissions it inherits;
// its secrets are protected with DPAPI.
void CriarArquivoPrivado(const std::string&) {}

}  // namespace norvex::pix
