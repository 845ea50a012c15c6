/*
 * Fills a CEP client connection from the settings page's proxy and CA file and runs the lookup
 * against the ViaCEP "api" host that ProviderHost returns.
 */
#include "pix/checkout/pix_settings_cep.h"

#include <charconv>

#include "pix/client/psp/provider_hosts.h"

namespace norvex::pix {

std::optional<cep::Endereco> ConsultarEnderecoDoCEP(std::string_view cep, const TZOZuHttpProxy& proxy,
                                                    const std::string& arquivoCA) {
  cep::Conexao conexao;
  conexao.baseUrl = ProviderHost(PixProvider::ViaCEP, "api");
  conexao.caFile = arquivoCA;
  conexao.proxy.host = proxy.Host;
  // A port text that is empty or not numeric leaves conexao.proxy.port as cep::Conexao initialises
  // it, because from_chars writes only on success. Trailing non-digits are ignored, so "8080x"
  // gives 8080.
  std::from_chars(proxy.Port.data(), proxy.Port.data() + proxy.Port.size(), conexao.proxy.port);
  conexao.proxy.user = proxy.User;
  conexao.proxy.password = proxy.Pass;
  return cep::ConsultarCEP(cep, conexao);
}

}  // namespace norvex::pix
