/*
 * Keeps one process-wide table that maps each (provider, role) pair to the base address in use.
 * The table is seeded from kRoles either with the real hosts or, when a sandbox base is given,
 * with "<base>/<slug>/<role>" for every entry. It is built on first use from NORVEX_PSP_SANDBOX
 * and lives in a function-local static, and every public accessor takes its mutex before reading
 * or rewriting it. Refilling it, by redirect or by reset, rebuilds all entries, so any earlier
 * SetProviderHost override is lost.
 */
#include "pix/client/psp/provider_hosts.h"

#include <cstdlib>
#include <map>
#include <mutex>
#include <stdexcept>

namespace norvex {
namespace {

using P = PixProvider;

// Each (provider, role) pair appears once. Fill keys the table by that pair, so a repeated pair
// would keep only its last host. An empty host stays empty unless a sandbox base is in force.
const std::vector<ProviderRole> kRoles = {
    {P::BancoDoBrasil, "bb", "oauth-producao", "https://oauth.bb.com.br"},
    {P::BancoDoBrasil, "bb", "oauth-homologacao", "https://oauth.hm.bb.com.br"},
    {P::BancoDoBrasil, "bb", "api-producao", "https://api.bb.com.br"},
    {P::BancoDoBrasil, "bb", "api-homologacao", "https://api.hm.bb.com.br"},
    {P::BancoDoBrasil, "bb", "pix-api-producao", "https://api-pix.bb.com.br"},
    {P::Itau, "itau", "api-producao", "https://secure.api.itau"},
    {P::Itau, "itau", "devportal", "https://devportal.itau.com.br"},
    {P::Itau, "itau", "sts", "https://sts.itau.com.br"},
    {P::Santander, "santander", "producao", "https://trust-pix.santander.com.br"},
    {P::Santander, "santander", "pre-producao", "https://trust-pix-h.santander.com.br"},
    {P::Santander, "santander", "sandbox", "https://trust-sandbox.api.santander.com.br"},
    {P::Sicredi, "sicredi", "producao", "https://api-pix.sicredi.com.br"},
    {P::Sicredi, "sicredi", "homologacao", "https://api-pix-h.sicredi.com.br"},
    {P::Sicoob, "sicoob", "api-producao", "https://api.sicoob.com.br"},
    {P::Sicoob, "sicoob", "sandbox", "https://sandbox.sicoob.com.br"},
    {P::Sicoob, "sicoob", "auth", "https://auth.sicoob.com.br"},
    {P::PagSeguro, "pagseguro", "secure-producao", "https://secure.api.pagseguro.com"},
    {P::PagSeguro, "pagseguro", "secure-sandbox", "https://secure.sandbox.api.pagseguro.com"},
    {P::PagSeguro, "pagseguro", "sandbox-pagamento", "https://sandbox.api.pagseguro.com"},
    {P::GerenciaNet, "gerencianet", "producao", "https://api-pix.gerencianet.com.br"},
    {P::GerenciaNet, "gerencianet", "homologacao", "https://api-pix-h.gerencianet.com.br"},
    {P::Bradesco, "bradesco", "producao", "https://qrpix.bradesco.com.br"},
    {P::Bradesco, "bradesco", "homologacao", "https://qrpix-h.bradesco.com.br"},
    {P::Inter, "inter", "producao", "https://cdpj.partners.bancointer.com.br"},
    {P::Inter, "inter", "homologacao", ""},  // no public test host: bare paths
    {P::Ailos, "ailos", "producao", "https://apiendpoint.ailos.coop.br"},
    {P::Ailos, "ailos", "homologacao", "https://apiendpointhml.ailos.coop.br"},
    {P::Cielo, "cielo", "mtls-producao", "https://api-mtls.cieloecommerce.cielo.com.br"},
    {P::Cielo, "cielo", "api", "https://api.cieloecommerce.cielo.com.br"},
    {P::MercadoPago, "mercadopago", "api", "https://api.mercadopago.com"},
    {P::PixPDV, "pixpdv", "api", "https://pixpdv.com.br"},  // same host for both environments
    {P::Shipay, "shipay", "producao", "https://api.shipay.com.br"},
    {P::Shipay, "shipay", "staging", "https://api-staging.shipay.com.br"},
    {P::Matera, "matera", "mtls-producao", "https://mtls-mp.prd.flagship.maas.link"},
    {P::Matera, "matera", "mtls-homologacao", "https://mtls-mp.hml.flagship.maas.link"},
    {P::Matera, "matera", "simulacao-pagamento", ""},  // the test portal's payment page: no published address
    {P::ViaCEP, "viacep", "api", "https://viacep.com.br"},
};

std::string WithoutTrailingSlashes(std::string text) {
  while (!text.empty() && text.back() == '/') text.pop_back();
  return text;
}

struct Table {
  std::mutex mutex;
  std::map<std::pair<P, std::string>, std::string> hosts;

  Table() {
    // Read once, when the static table is first constructed. Changing the variable later has no
    // effect until RedirectProvidersToSandbox or ResetProviderHosts is called.
    const char* sandbox = std::getenv("NORVEX_PSP_SANDBOX");
    Fill(sandbox ? sandbox : "");
  }
  void Fill(std::string_view sandbox) {
    const std::string base = WithoutTrailingSlashes(std::string(sandbox));
    // Cleared first so the table holds only what this fill produces.
    hosts.clear();
    for (const auto& r : kRoles) {
      std::string host = base.empty() ? std::string(r.host)
                                      : base + "/" + std::string(r.slug) + "/" + std::string(r.role);
      hosts[{r.provider, std::string(r.role)}] = WithoutTrailingSlashes(std::move(host));
    }
  }
  std::string& At(P provider, std::string_view role) {
    const auto it = hosts.find({provider, std::string(role)});
    // Lookup only: an unknown role is never inserted, so the set of keys stays exactly that of
    // kRoles.
    if (it == hosts.end()) throw std::out_of_range("Papel de provedor desconhecido: " + std::string(role));
    // Returned by reference so SetProviderHost can overwrite the entry in place while the caller
    // holds the mutex.
    return it->second;
  }
};

Table& Hosts() {
  // Function-local static: constructed on the first call, with initialisation guarded by the
  // language, before any lock is taken.
  static Table table;
  return table;
}

}  // namespace

const std::vector<ProviderRole>& ProviderRoles() { return kRoles; }

std::string_view ProviderSlug(PixProvider provider) {
  // Returns the slug of the first matching entry, or an empty view when no entry has this
  // provider.
  for (const auto& r : kRoles)
    if (r.provider == provider) return r.slug;
  return {};
}

std::string ProviderHost(PixProvider provider, std::string_view role) {
  Table& t = Hosts();
  std::lock_guard lock(t.mutex);
  // The string is copied while the lock is held, so a concurrent redirect cannot change it under
  // the caller.
  return t.At(provider, role);
}

void SetProviderHost(PixProvider provider, std::string_view role, std::string url) {
  Table& t = Hosts();
  std::lock_guard lock(t.mutex);
  // Replaces this one entry only; the next redirect or reset overwrites it.
  t.At(provider, role) = WithoutTrailingSlashes(std::move(url));
}

void RedirectProvidersToSandbox(std::string_view sandboxBase) {
  Table& t = Hosts();
  std::lock_guard lock(t.mutex);
  t.Fill(sandboxBase);
}

void ResetProviderHosts() {
  Table& t = Hosts();
  std::lock_guard lock(t.mutex);
  // An empty base makes Fill copy the kRoles hosts back.
  t.Fill({});
}

}  // namespace norvex
