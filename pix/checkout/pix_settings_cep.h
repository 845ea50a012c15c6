#pragma once
// The settings page's CEP lookup: the public CEP service at the address the
// provider-host table holds for it (so NORVEX_PSP_SANDBOX redirects it too),
// through the page's proxy.
#include <optional>
#include <string>
#include <string_view>

#include "pix/client/core/pix_cd.h"
#include "platform/cep/cep_client.h"

namespace norvex::pix {

// Throws cep::ErroConsultaCep; nullopt for a CEP the service does not know.
std::optional<cep::Endereco> ConsultarEnderecoDoCEP(std::string_view cep, const TZOZuHttpProxy& proxy,
                                                    const std::string& arquivoCA);

}  // namespace norvex::pix
