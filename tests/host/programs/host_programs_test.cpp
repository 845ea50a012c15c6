// The real shared library called from separate host programs (C and Free
// Pascal) against the relay echo server, as a point-of-sale host uses it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>

#include "child_process.h"
#include "loopback_server.h"

namespace {

using norvex::testing::BackgroundProgram;
using norvex::testing::ProgramRun;
using norvex::testing::RunProgram;

const std::string kLibrary = NORVEX_LIBRARY_PATH;
const std::string kHostC = HOST_C_PATH;
const std::string kHostPascal = HOST_PASCAL_PATH;

class HostProgramsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    server_ = std::make_unique<BackgroundProgram>(std::vector<std::string>{ECHO_SERVER_PATH});
    port_ = server_->ReadLine();
    ASSERT_FALSE(port_.empty()) << "echo server printed no port";
  }
  static void TearDownTestSuite() { server_.reset(); }

  static std::string Url(const std::string& path = "/consulta") { return "http://127.0.0.1:" + port_ + path; }
  static std::string ClosedUrl() {
    return "http://127.0.0.1:" + std::to_string(norvex::testing::ClosedLoopbackPort()) + "/";
  }
  static ProgramRun HostC(std::vector<std::string> args) {
    args.insert(args.begin(), {kHostC, "--lib", kLibrary});
    return RunProgram(args);
  }

  static inline std::unique_ptr<BackgroundProgram> server_;
  static inline std::string port_;
};

TEST_F(HostProgramsTest, CHostResolvesTheSevenExports) {
  const ProgramRun run = HostC({"exports"});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  for (const char* name :
       {"get_pix", "config_pix", "api_funcional_send", "tef_ccr_cdb", "tef_ativar", "tef_admin", "tef_config"}) {
    EXPECT_NE(run.output.find(std::string(name) + " "), std::string::npos) << name;
  }
}

TEST_F(HostProgramsTest, CHostRelayShowsTheEchoOfWhatWasSent) {
  const ProgramRun run = HostC({"relay", Url(), "Bearer token-de-teste-0123456789", "abc"});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("resultado: 1\n"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find(R"("method":"POST")"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find(R"("body":"{\"query\": \"abc\" }","body_bytes":17)"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find(R"("Authorization":"Bearer token-de-teste-0123456789")"), std::string::npos);
  EXPECT_NE(run.output.find(R"("Content-Type":"application/json")"), std::string::npos);
  EXPECT_NE(run.output.find("autorizacao=Bear****89"), std::string::npos) << "the call line shows the token masked";
}

TEST_F(HostProgramsTest, CHostRelayCarriesAnsiTextBothWays) {
  // "ação" in Windows-1252, as a host passes it; shown back as UTF-8 on the terminal.
  const ProgramRun run = HostC({"relay", Url(), "", "a\xE7\xE3o"});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("\"body\":\"{\\\"query\\\": \\\"a\xC3\xA7\xC3\xA3o\\\" }\",\"body_bytes\":18"),
            std::string::npos)
      << run.output;
  EXPECT_EQ(run.output.find("Authorization"), std::string::npos) << "empty authorization sends no header";
}

TEST_F(HostProgramsTest, CHostRelayGetsTheBodyOfAnErrorStatus) {
  const ProgramRun run = HostC({"relay", Url("/consulta?status=500"), "", "abc"});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("resultado: 1\n"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find(R"("path":"/consulta")"), std::string::npos) << run.output;
}

TEST_F(HostProgramsTest, CHostRelayWithASmallBufferIsToldTheTextWasCut) {
  const ProgramRun run = HostC({"relay", Url(), "", "abc", "10"});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("(texto cortado)"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("resposta: {\"method\":\n"), std::string::npos) << run.output;
}

TEST_F(HostProgramsTest, CHostCopyOutChecksAtSeveralCapacities) {
  const ProgramRun run = HostC({"check-relay", Url()});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("check-relay: 0 falha(s)"), std::string::npos) << run.output;
}

TEST_F(HostProgramsTest, CHostUnreachableUrlGivesZeroAndEmptyText) {
  const ProgramRun check = HostC({"check-failure", ClosedUrl()});
  EXPECT_EQ(check.exitCode, 0) << check.output;
  const ProgramRun relay = HostC({"relay", ClosedUrl(), "", "abc"});
  EXPECT_EQ(relay.exitCode, 1) << relay.output;
  EXPECT_NE(relay.output.find("resultado: 0\ntamanhoResposta: 0\nresposta: \n"), std::string::npos) << relay.output;
}

TEST_F(HostProgramsTest, CHostFindsTheLibraryNextToItself) {
  const auto dir = std::filesystem::temp_directory_path() / ("norvex-host-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(dir);
  std::filesystem::copy_file(kHostC, dir / "host_c");
  std::filesystem::copy_file(kLibrary, dir / "libnorvex.so");
  const ProgramRun run = RunProgram({(dir / "host_c").string(), "exports"});
  std::filesystem::remove_all(dir);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("libnorvex.so"), std::string::npos) << run.output;
}

TEST_F(HostProgramsTest, CHostReportsAMissingLibrary) {
  const ProgramRun run = RunProgram({kHostC, "--lib", "/nao/existe/libnorvex.so", "exports"});
  EXPECT_EQ(run.exitCode, 3) << run.output;
}

TEST_F(HostProgramsTest, PascalHostChecksPass) {
  const ProgramRun run = RunProgram({kHostPascal, kLibrary, Url(), ClosedUrl()});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("host_pascal: 0 falha(s)"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("FALHA"), std::string::npos) << run.output;
}

}  // namespace
