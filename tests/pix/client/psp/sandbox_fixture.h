#pragma once
// Two PSP sandboxes shared by the adapter tests (one that demands client
// certificates, one that does not), a client certificate signed by their
// authority, and helpers to read what the sandbox received.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "pix/client/psp/standard_adapters.h"
#include "platform/crypto/keys.h"
#include "sim/psp/sandbox.h"

namespace norvex::testing {

inline constexpr char kKeyPassword[] = "senha-da-chave-0123456789";

class AdapterTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void TearDown() override;

  // Links the adapter to the client, points the providers at the sandbox and
  // sets the sandbox's credentials (and, with `certificate`, the client
  // certificate with an encrypted key).
  void Attach(TZOZuPSPPadrao& psp, TZOZuPixCDAmbiente ambiente, bool mutualTls);
  sim::PspSandbox& Sandbox(bool mutualTls) { return mutualTls ? *mtls_ : *plain_; }
  std::vector<sim::JournalEntry> Requests(bool mutualTls) const;
  // Requests whose path contains `part`.
  std::vector<sim::JournalEntry> RequestsTo(bool mutualTls, const std::string& part) const;
  // Every secret the sandbox has seen in requests (bearer tokens and sandbox tokens).
  std::vector<std::string> TokensSeen(bool mutualTls) const;
  static void FillCharge(TZOZuPSP& psp, double amount = 15.75);

  std::string log_;  // outlives the client, whose unlinking still logs
  TZOZuPixCD cd_;

  static sim::PspSandbox* mtls_;
  static sim::PspSandbox* plain_;
  static crypto::Credentials* client_;
  static std::filesystem::path caDir_;
};

}  // namespace norvex::testing
