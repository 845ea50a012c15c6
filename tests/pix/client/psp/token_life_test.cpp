// Token life against the PSP sandbox with short-lived tokens: polls keep
// working across renewals (the token is renewed a little before it ends),
// and a token the PSP stops accepting before its time is replaced and the
// request repeated once, so no poll of a sale fails on an old token.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "pix/client/core/endpoints.h"
#include "pix/client/psp/provider_hosts.h"
#include "pix/client/psp/standard_adapters.h"
#include "sim/psp/sandbox.h"

namespace norvex::testing {
namespace {

constexpr int kTokenSeconds = 2;

class TokenLife : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    sim::SandboxOptions o;
    o.tokenSeconds = kTokenSeconds;  // the sandbox program's --validade-token
    sandbox_ = new sim::PspSandbox(o);
    sandbox_->Start();
  }
  static void TearDownTestSuite() {
    ResetProviderHosts();
    delete sandbox_;
  }

  void SetUp() override {
    RedirectProvidersToSandbox(sandbox_->BaseUrl());
    sandbox_->ClearJournal();
    cd_.ArquivoCA = sandbox_->CaFile().string();
    psp_.SetZOZuPixCD(&cd_);
    psp_.SetClientID(sandbox_->Options().clientId);
    psp_.SetClientSecret(sandbox_->Options().clientSecret);
    auto& cob = psp_.epCob().CobSolicitada;
    cob.calendario.expiracao = 600;
    cob.valor.original = Currency::FromDouble(12.5);
    cob.SetChave("loja@exemplo.com.br");
    ASSERT_TRUE(psp_.epCob().CriarCobrancaImediata("")) << psp_.epCob().Problema().detail;
    txid_ = psp_.epCob().CobGerada.txId();
  }

  int Count(const std::string& pathPart, int status = 0) const {
    int n = 0;
    for (const auto& e : sandbox_->Journal())
      if (e.path.find(pathPart) != std::string::npos && (status == 0 || e.status == status)) ++n;
    return n;
  }

  static sim::PspSandbox* sandbox_;
  TZOZuPixCD cd_;
  TZOZuPSPSantander psp_;
  std::string txid_;
};
sim::PspSandbox* TokenLife::sandbox_ = nullptr;

TEST_F(TokenLife, PollsAcrossSeveralTokenLivesNeverMeetAnExpiredToken) {
  // Polls 0.7 s apart over about three token lives, some of them in the last
  // fifth of a token's life.
  for (int poll = 0; poll < 8; ++poll) {
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    ASSERT_TRUE(psp_.epCob().ConsultarCobrancaImediata(txid_))
        << "poll " << poll << ": " << psp_.epCob().Problema().status << " " << psp_.epCob().Problema().detail;
    EXPECT_EQ(psp_.epCob().CobCompleta.status, TZOZuPIXStatusCobranca::stcATIVA);
  }
  EXPECT_EQ(Count("/cob/", 401), 0) << "every token was renewed before the sandbox let it lapse";
  EXPECT_GE(Count("/oauth/token"), 3);
}

TEST_F(TokenLife, TokenRefusedBeforeItsTimeIsReplacedAndThePollRepeatedOnce) {
  sandbox_->ExpireTokens();  // the PSP drops its tokens (a restart, a revocation)
  ASSERT_TRUE(psp_.epCob().ConsultarCobrancaImediata(txid_)) << psp_.epCob().Problema().detail;
  EXPECT_EQ(psp_.epCob().CobCompleta.txId(), txid_);
  const auto journal = sandbox_->Journal();
  ASSERT_GE(journal.size(), 3u);
  const auto& refused = journal[journal.size() - 3];
  const auto& token = journal[journal.size() - 2];
  const auto& repeated = journal.back();
  EXPECT_EQ(refused.status, 401);
  EXPECT_NE(token.path.find("/oauth/token"), std::string::npos);
  EXPECT_EQ(repeated.status, 200);
  EXPECT_EQ(repeated.path, refused.path);
  EXPECT_NE(repeated.Header("Authorization"), refused.Header("Authorization"));
  EXPECT_TRUE(psp_.Autenticado());
}

TEST_F(TokenLife, CreationRefusedForItsTokenIsRepeatedWithTheSameBody) {
  sandbox_->ExpireTokens();
  psp_.epCob().CobSolicitada.valor.original = Currency::FromDouble(7.3);
  psp_.epCob().CobSolicitada.calendario.expiracao = 600;
  psp_.epCob().CobSolicitada.SetChave("loja@exemplo.com.br");
  ASSERT_TRUE(psp_.epCob().CriarCobrancaImediata("")) << psp_.epCob().Problema().detail;
  EXPECT_EQ(psp_.epCob().CobGerada.valor.original, Currency::FromDouble(7.3));
  const auto journal = sandbox_->Journal();
  ASSERT_GE(journal.size(), 3u);
  EXPECT_EQ(journal[journal.size() - 3].status, 401);
  EXPECT_EQ(journal.back().body, journal[journal.size() - 3].body);
  EXPECT_EQ(journal.back().method, journal[journal.size() - 3].method);
}

}  // namespace
}  // namespace norvex::testing
