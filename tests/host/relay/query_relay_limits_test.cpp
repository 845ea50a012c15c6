// The query relay against peers that go silent, drip, or never stop sending:
// every call ends with 0 and an empty text, holding bounded memory.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iostream>
#include <string>

#include "compress.h"
#include "host/query_relay.h"
#include "loopback_server.h"
#include "misbehaving_peer.h"

namespace norvex::host {
namespace {

using testing::LoopbackServer;
using testing::Misbehaviour;
using testing::MisbehavingPeer;

constexpr char kGuard = 0x5A;

// One call as the export makes it; the output must come back as the empty text.
void ExpectFailureWithEmptyText(const std::string& url, const LimitesConsulta& limites) {
  std::string buffer(64 + 1 + 8, kGuard);
  std::int32_t tamanho = 64;
  EXPECT_EQ(EnviarConsultaFuncional(url.c_str(), "Bearer x", "abc", buffer.data(), &tamanho, limites), 0);
  EXPECT_EQ(tamanho, 0);
  EXPECT_EQ(buffer[0], '\0');
  EXPECT_EQ(buffer.find_first_not_of(kGuard, 1), std::string::npos);
}

// Linux: the process's resident-set high-water mark, in KiB (0 when unknown).
long PeakResidentKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return 0;
}

// Starts a new high-water mark from the current resident set.
bool ResetPeakResident() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
  return static_cast<bool>(clear.flush());
}

struct PeerCase {
  const char* name;
  Misbehaviour how;
};

class QueryRelayLimitsTest : public ::testing::TestWithParam<PeerCase> {};

// Short waits keep the test quick; the 64 MiB cap is the real one.
TEST_P(QueryRelayLimitsTest, MisbehavingPeerGivesZeroAndEmptyText) {
  MisbehavingPeer peer(GetParam().how);
  LimitesConsulta limites;
  limites.ociosidade = std::chrono::milliseconds(1000);
  limites.total = std::chrono::milliseconds(3000);
  const auto start = std::chrono::steady_clock::now();
  ExpectFailureWithEmptyText(peer.Url("/consulta"), limites);
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  RecordProperty("ended_after_ms", std::to_string(took.count()));
  RecordProperty("peer_bytes_sent", std::to_string(peer.BytesSent()));
}

INSTANTIATE_TEST_SUITE_P(Peers, QueryRelayLimitsTest,
                         ::testing::Values(PeerCase{"Silent", Misbehaviour::Silent},
                                           PeerCase{"SlowDrip", Misbehaviour::SlowDrip},
                                           PeerCase{"EndlessBody", Misbehaviour::EndlessBody},
                                           PeerCase{"HugeDeclaredBody", Misbehaviour::HugeDeclaredBody},
                                           PeerCase{"EndlessHead", Misbehaviour::EndlessHead}),
                         [](const auto& info) { return std::string(info.param.name); });

// With every bound at its default, an endless body costs the 64 MiB it may
// keep and little more: the 32-bit library has 2 GB for everything.
TEST(QueryRelayMemoryTest, EndlessBodyKeepsMemoryBounded) {
  MisbehavingPeer peer(Misbehaviour::EndlessBody);
  if (!ResetPeakResident()) GTEST_SKIP() << "no /proc/self/clear_refs here";
  const long before = PeakResidentKiB();
  ExpectFailureWithEmptyText(peer.Url("/consulta"), LimitesConsulta{});
  const long growth = PeakResidentKiB() - before;
  RecordProperty("peak_growth_kib", std::to_string(growth));
  std::cout << "endless body: peak resident set grew by " << growth / 1024 << " MiB; the peer sent "
            << peer.BytesSent() / (1024 * 1024) << " MiB\n";
  EXPECT_LT(growth, 3 * 64 * 1024);  // the body, one reallocation and slack
}

// A small compressed body that inflates past the bound is refused too.
TEST(QueryRelayMemoryTest, BodyInflatingPastTheBoundIsAFailure) {
  LoopbackServer server;
  const std::string bomb = testing::Compress(std::string(2 * 1024 * 1024, '0'), 15 + 16);
  server.Routes().Post("/bomba", [&bomb](const httplib::Request&, httplib::Response& res) {
    res.set_header("Content-Encoding", "gzip");
    res.set_content(bomb, "application/json");
  });
  server.Start();
  LimitesConsulta limites;
  limites.corpo = 1024 * 1024;
  ASSERT_LT(bomb.size(), limites.corpo);
  ExpectFailureWithEmptyText(server.Url("/bomba"), limites);
}

}  // namespace
}  // namespace norvex::host
