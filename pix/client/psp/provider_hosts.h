#pragma once
// The hosts of every Pix provider, per role (OAuth host, API host,
// sandbox host...). Each can be redirected by configuration, and one call
// sends all of them to a PSP sandbox: host "<sandbox>/<provider>/<role>", so a
// single sandbox tells the providers and roles apart. Paths after the host
// are never changed. Thread-safe.
//
// At first use the environment variable NORVEX_PSP_SANDBOX, when set to a
// base address ("https://127.0.0.1:8443"), redirects all providers to it.
#include <string>
#include <string_view>
#include <vector>

namespace norvex {

enum class PixProvider {
  BancoDoBrasil, Itau, Santander, Sicredi, Sicoob, PagSeguro, GerenciaNet, Bradesco, Inter, Ailos, Cielo,
  MercadoPago,  // its own payments API, not the standard Pix API
  PixPDV,       // its own QR API
  Shipay,       // an order hub, not the standard Pix API
  Matera,       // an account-and-payments API behind mutual TLS
  ViaCEP,       // not a PSP: the postal-code lookup of the settings page
};

struct ProviderRole {
  PixProvider provider;
  std::string_view slug;  // the provider's short name, e.g. "bb"
  std::string_view role;  // e.g. "oauth-producao"
  std::string_view host;  // the real address ("" where the provider publishes none)
};

// Every (provider, role) with its real host.
const std::vector<ProviderRole>& ProviderRoles();
std::string_view ProviderSlug(PixProvider provider);

// The address in use for the role (no trailing slash). Throws
// std::out_of_range for a role the provider does not have.
std::string ProviderHost(PixProvider provider, std::string_view role);
void SetProviderHost(PixProvider provider, std::string_view role, std::string url);
// Every role of every provider to "<sandboxBase>/<slug>/<role>".
void RedirectProvidersToSandbox(std::string_view sandboxBase);
// Back to the real hosts.
void ResetProviderHosts();

}  // namespace norvex
