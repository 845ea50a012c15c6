// A charge created through the merchant's HTTP proxy: the client's proxy
// settings reach every request of the adapter (token and charge), over a
// tunnelling proxy on loopback in front of the sandbox.
#include <gmock/gmock.h>

#include <cerrno>
#include <optional>

#include "connect_proxy.h"
#include "loopback_server.h"
#include "sandbox_fixture.h"

namespace norvex::testing {
namespace {

using ::testing::HasSubstr;

// One proxy scenario: the credentials the proxy demands (nullopt when it demands none), a builder
// that turns the proxy's port into client settings, and the text a failing row expects in the log.
struct ProxyRow {
  const char* name;
  std::optional<ProxyCredentials> demanded;
  TZOZuHttpProxy (*settings)(int proxyPort);
  std::string failureInLog;  // empty: the charge is created
};

// The user and password contain '@', ':' and '%', which have meaning inside a URL's user-info
// part. The Credentials row only passes if the client hands them to the proxy exactly as written.
const ProxyCredentials kMerchant{"loja@corp", "Pr0xy@senha:%25"};

// The fields are, in order, host, port, user and password, as WithCredentials shows; empty user
// and password send no proxy credentials.
TZOZuHttpProxy Plain(int port) { return {"127.0.0.1", std::to_string(port), "", ""}; }
TZOZuHttpProxy WithCredentials(int port) {
  return {"127.0.0.1", std::to_string(port), kMerchant.user, kMerchant.password};
}
TZOZuHttpProxy WrongPassword(int port) { return {"127.0.0.1", std::to_string(port), kMerchant.user, "errada"}; }
// An empty Port leaves the one written in Host.
TZOZuHttpProxy PortInHost(int port) { return {"127.0.0.1:" + std::to_string(port), "", "", ""}; }
// Nor in Host: the proxy's default port (1080), never a direct connection.
TZOZuHttpProxy NoPortAnywhere(int) { return {"127.0.0.1", "", "", ""}; }
// ClosedLoopbackPort has nothing listening, so the client's connect is refused and the log must
// show ECONNREFUSED, as the ProxyDown row expects.
TZOZuHttpProxy ProxyDown(int) { return {"127.0.0.1", std::to_string(ClosedLoopbackPort()), "", ""}; }

class PixThroughProxy : public AdapterTest, public ::testing::WithParamInterface<ProxyRow> {};

TEST_P(PixThroughProxy, CreatesTheChargeThroughTheTunnel) {
  const ProxyRow& row = GetParam();
  // The proxy is started first because its port is only known once it is listening, and the row
  // builds the client settings from that port.
  ConnectProxy proxy(row.demanded);
  TZOZuPSPGerenciaNet psp;
  // The rows use the sandbox that demands a client certificate; every check below reads
  // Sandbox(true) and its journal.
  Attach(psp, TZOZuPixCDAmbiente::ambTeste, true);
  cd_.TimeOut = 5000;
  // SetProxy comes after Attach, so the proxy settings are applied on top of the sandbox wiring
  // that Attach set up.
  cd_.SetProxy(row.settings(proxy.Port()));
  FillCharge(psp);

  if (row.failureInLog.empty()) {
    ASSERT_TRUE(psp.epCob().CriarCobrancaImediata("")) << psp.epCob().Problema().detail;
    // A txid of 32 characters shows that the sandbox's answer was read back through the tunnel.
    EXPECT_EQ(psp.epCob().CobGerada.txId().size(), 32u);
    // Exactly one token request and one charge request must reach the sandbox, so both of the
    // adapter's requests went through the proxy.
    EXPECT_EQ(RequestsTo(true, "/oauth/token").size(), 1u);
    EXPECT_EQ(RequestsTo(true, "/v2/cob").size(), 1u);
    const auto connects = proxy.Connects();
    // Without this check the loop below would pass with no CONNECT at all.
    ASSERT_FALSE(connects.empty());
    for (const SeenConnect& c : connects) {
      // Each tunnel must target the sandbox's own host and port, so the proxy forwarded the
      // traffic instead of serving it.
      EXPECT_EQ(c.target, "127.0.0.1:" + std::to_string(Sandbox(true).Port()));
      EXPECT_TRUE(c.authorized) << c.credentials;
    }
  } else {
    try {
      psp.epCob().CriarCobrancaImediata("");
      // Reaching this line means CriarCobrancaImediata returned instead of throwing, which a
      // failing row counts as an error.
      FAIL() << "a charge was reported without reaching the sandbox";
    } catch (const EZOZuPixHttpException& e) {
      // An HTTP status of 0 in the message means no HTTP answer ever came back.
      EXPECT_THAT(e.what(), ::testing::StartsWith("Erro HTTP: 0, Metodo: POST, URL: https://"));
    }
    EXPECT_THAT(log_, HasSubstr(row.failureInLog));
    // The sandbox's journal stays empty for the failing rows, so a broken proxy never leads to a
    // direct connection.
    EXPECT_TRUE(Requests(true).empty()) << "no fallback to a direct connection";
  }
  // Runs for every row, including WrongPassword, where a different password is sent.
  EXPECT_EQ(log_.find(kMerchant.password), std::string::npos) << "the proxy password is never logged";
}

// The lambda turns each row's name into the test name suffix, so names must stay valid identifier
// characters and be unique.
INSTANTIATE_TEST_SUITE_P(
    Settings, PixThroughProxy,
    ::testing::Values(ProxyRow{"HostAndPort", std::nullopt, Plain, ""},
                      ProxyRow{"Credentials", kMerchant, WithCredentials, ""},
                      ProxyRow{"PortInHost", std::nullopt, PortInHost, ""},
                      ProxyRow{"WrongPassword", kMerchant, WrongPassword, "CONNECT tunnel failed, response 407"},
                      ProxyRow{"MissingCredentials", kMerchant, Plain, "CONNECT tunnel failed, response 407"},
                      ProxyRow{"NoPortAnywhere", std::nullopt, NoPortAnywhere, "127.0.0.1 port 1080"},
                      ProxyRow{"ProxyDown", std::nullopt, ProxyDown,
                               "Sock.LastError: " + std::to_string(ECONNREFUSED)}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace norvex::testing
