#pragma once
// Internals shared by the sandbox's life-cycle and its request handlers.
#include <httplib.h>

#include <mutex>
#include <optional>
#include <thread>

#include "sim/psp/mercadopago_service.h"
#include "sim/psp/pixpdv_service.h"
#include "sim/psp/provider_profiles.h"
#include "sim/psp/sandbox.h"
#include "sim/psp/sandbox_store.h"
#include "sim/psp/shipay_service.h"

namespace norvex::sim {

struct PspSandbox::Impl {
  explicit Impl(SandboxOptions o) : options(std::move(o)) {}

  SandboxOptions options;
  std::optional<crypto::CertificateAuthority> authority;
  crypto::Credentials serverCredentials;
  std::filesystem::path dir, caFile, clientCertFile, clientKeyFile;
  bool ownsDir = false;
  std::unique_ptr<httplib::SSLServer> server;
  std::thread thread;
  int port = -1;
  std::unique_ptr<SandboxStore> store;
  mutable std::mutex journalMutex;
  std::vector<JournalEntry> journal;
  std::vector<Fault> faults;  // guarded by journalMutex
  MercadoPagoService mercadoPago;
  ShipayService shipay;
  PixPdvService pixPdv;

  // Routes every request (sandbox_routes.cpp).
  void Dispatch(const httplib::Request& req, httplib::Response& res);
  void Record(const httplib::Request& req, const httplib::Response& res);
  Json JournalShown() const;
  std::optional<Fault> TakeFault(const httplib::Request& req);
  // The payload at a charge's location URL.
  void Payload(const httplib::Request& req, httplib::Response& res);
};

}  // namespace norvex::sim
