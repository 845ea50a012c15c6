// 200 consultations of one charge against the PSP sandbox over HTTPS: the Pix
// client (one PSP, one reused connection) against the curl command-line tool
// making the same requests over one connection (`curl --next`), measured in
// the same run. Prints both per-request times and their ratio.
//   norvex_psp_consult_bench [requests]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "pix/client/core/endpoints.h"
#include "pix/client/core/psp.h"
#include "platform/http/http_client.h"
#include "sim/psp/sandbox.h"

namespace {

using Clock = std::chrono::steady_clock;

class SandboxPSP : public norvex::TZOZuPSP {
 public:
  std::string base;
  std::string ObterURLAmbiente(norvex::TZOZuPixCDAmbiente) override { return base; }
};

std::string Token(const norvex::sim::PspSandbox& s) {
  norvex::http::HttpClient client;
  client.Settings().caFile = s.CaFile().string();
  client.Settings().basicUser = s.Options().clientId;
  client.Settings().basicPassword = s.Options().clientSecret;
  const auto res = client.Send({norvex::http::Method::Post, s.BaseUrl() + "/gerencianet/homologacao/oauth/token", {},
                                R"({"grant_type":"client_credentials"})", "application/json"});
  const auto at = res.body.find("\"access_token\":\"") + 16;
  return res.body.substr(at, res.body.find('"', at) - at);
}

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

}  // namespace

int main(int argc, char** argv) {
  const int requests = argc > 1 ? std::atoi(argv[1]) : 200;
  norvex::sim::PspSandbox sandbox;
  sandbox.Start();
  const std::string token = Token(sandbox);
  const std::string base = sandbox.BaseUrl() + "/gerencianet/homologacao/v2";

  norvex::TZOZuPixCD cd;
  cd.ArquivoCA = sandbox.CaFile().string();
  SandboxPSP psp;
  psp.base = base;
  psp.SetZOZuPixCD(&cd);
  psp.OnAntesAutenticar = [&](std::string& t, norvex::TDateTime& v) {
    t = token;
    v = norvex::IncSecond(norvex::Now(), 3600);
  };
  psp.epCob().CobSolicitada.valor.original = norvex::Currency::FromDouble(10);
  if (!psp.epCob().CriarCobrancaImediata("")) {
    std::cerr << "falha ao criar a cobrança: " << psp.epCob().Problema().detail << "\n";
    return 1;
  }
  const std::string txid = psp.epCob().CobGerada.txId();

  // Our client: a new PSP, so its first request opens the connection as curl's does.
  SandboxPSP fresh;
  fresh.base = base;
  fresh.SetZOZuPixCD(&cd);
  fresh.OnAntesAutenticar = psp.OnAntesAutenticar;
  const auto ours0 = Clock::now();
  for (int i = 0; i < requests; ++i) {
    if (!fresh.epCob().ConsultarCobrancaImediata(txid)) {
      std::cerr << "consulta falhou: " << fresh.epCob().Problema().title << "\n";
      return 1;
    }
  }
  const double ours = Milliseconds(Clock::now() - ours0) / requests;

  // curl: the same GETs in one process over one connection; the token stays
  // out of the command line in a config file.
  const auto config = sandbox.CaFile().parent_path() / "curl-bench.cfg";
  {
    std::ofstream cfg(config);
    for (int i = 0; i < requests; ++i) {
      if (i > 0) cfg << "next\n";
      cfg << "url = \"" << base << "/cob/" << txid << "\"\n"
          << "cacert = \"" << sandbox.CaFile().string() << "\"\n"
          << "header = \"Authorization: Bearer " << token << "\"\n"
          << "header = \"Accept-Encoding: gzip, compress, deflate\"\n"
          << "output = \"/dev/null\"\nsilent\nfail\n";
    }
  }
  const std::string command = "curl -K \"" + config.string() + "\"";
  const auto curl0 = Clock::now();
  const int rc = std::system(command.c_str());
  const double curl = Milliseconds(Clock::now() - curl0) / requests;
  std::filesystem::remove(config);
  if (rc != 0) {
    std::cerr << "curl terminou com " << rc << "\n";
    return 1;
  }
  std::printf("%d consultas por HTTPS (uma conexão)\n", requests);
  std::printf("  Norvex: %.3f ms/consulta\n", ours);
  std::printf("  curl --next: %.3f ms/consulta\n", curl);
  std::printf("  razão Norvex/curl: %.2f (meta <= 1.20)\n", ours / curl);
  return 0;
}
