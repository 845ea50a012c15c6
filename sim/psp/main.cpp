// The PSP sandbox program: starts the server, prints its address and CA
// file, and runs until interrupted (Ctrl+C or SIGTERM).
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <thread>

#include "sim/psp/sandbox.h"

namespace {

// The signal handler sets this flag and main's wait loop polls it; being atomic lets the handler
// write it while the main thread reads.
std::atomic<bool> stopRequested{false};
// Only sets the flag; all shutdown work happens on the main thread once the loop sees it.
extern "C" void OnSignal(int) { stopRequested = true; }

void Usage() {
  std::cout << "Uso: norvex-psp-sandbox [opções]\n"
               "  --host ENDERECO              endereço de escuta (127.0.0.1)\n"
               "  --porta N                    porta (0: qualquer livre)\n"
               "  --pasta DIR                  onde gravar ca.pem e as credenciais do cliente\n"
               "  --ca-cert ARQ --ca-chave ARQ autoridade certificadora dada (PEM)\n"
               "  --exigir-certificado-cliente TLS mútuo\n"
               "  --client-id ID --client-secret SEGREDO\n"
               "  --token-sicoob T --token-pagseguro T\n"
               "  --token-mercadopago T        access token do lojista no Mercado Pago\n"
               "  --access-key-shipay K        access key da conta Shipay\n"
               "  --cnpj-pixpdv C --token-pixpdv T  credenciais do lojista no PixPDV\n"
               "  --validade-token SEGUNDOS\n"
               "  --pagar-apos-consultas N --pagar-apos-segundos N\n"
               "  --devolver-apos-consultas N  devoluções EM_PROCESSAMENTO até N consultas\n";
}

}  // namespace

int main(int argc, char** argv) {
  norvex::sim::SandboxOptions o;
  // Options are applied in order, so a repeated option keeps its last value.
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Takes the following argument as the option's value and advances i past it. A missing value
    // throws into the handler below.
    const auto next = [&]() -> std::string {
      if (i + 1 >= argc) throw std::invalid_argument("falta o valor de " + a);
      return argv[++i];
    };
    try {
      // std::stoi throws on text that does not start with a number, and the catch reports that
      // like an unknown option. Trailing junk is ignored, so "80x" reads as 80.
      if (a == "--host") o.host = next();
      else if (a == "--porta") o.port = std::stoi(next());
      else if (a == "--pasta") o.dir = next();
      else if (a == "--ca-cert") o.caCertFile = next();
      else if (a == "--ca-chave") o.caKeyFile = next();
      else if (a == "--exigir-certificado-cliente") o.requireClientCertificate = true;
      else if (a == "--client-id") o.clientId = next();
      else if (a == "--client-secret") o.clientSecret = next();
      else if (a == "--token-sicoob") o.sicoobSandboxToken = next();
      else if (a == "--token-pagseguro") o.pagSeguroTokenPay = next();
      else if (a == "--token-mercadopago") o.mercadoPagoAccessToken = next();
      else if (a == "--access-key-shipay") o.shipayAccessKey = next();
      else if (a == "--cnpj-pixpdv") o.pixPdvCnpj = next();
      else if (a == "--token-pixpdv") o.pixPdvToken = next();
      else if (a == "--validade-token") o.tokenSeconds = std::stoi(next());
      else if (a == "--pagar-apos-consultas") o.payAfterConsultations = std::stoi(next());
      else if (a == "--pagar-apos-segundos") o.payAfterSeconds = std::stoi(next());
      else if (a == "--devolver-apos-consultas") o.refundAfterConsultations = std::stoi(next());
      else if (a == "--ajuda" || a == "--help") return Usage(), 0;
      else throw std::invalid_argument("opção desconhecida: " + a);
    } catch (const std::exception& e) {
      // Any argument error prints the message and the usage and exits with status 2 before
      // anything starts.
      std::cerr << "norvex-psp-sandbox: " << e.what() << "\n";
      Usage();
      return 2;
    }
  }
  // The handlers are installed before the sandbox starts. A signal that arrives during startup
  // leaves the flag set, so the wait loop ends at once.
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  // A failure while constructing, starting or stopping the sandbox is printed, and the program
  // exits with status 1.
  try {
    norvex::sim::PspSandbox sandbox(o);
    sandbox.Start();
    // The flush makes these lines visible at once even when output is piped, while the process
    // keeps running.
    std::cout << "Sandbox PSP em " << sandbox.BaseUrl() << "\n"
              << "CA: " << sandbox.CaFile().string() << "\n"
              << "Certificado do cliente: " << sandbox.ClientCertificateFile().string() << "\n"
              << "Chave do cliente: " << sandbox.ClientKeyFile().string() << "\n"
              << "Para usar: NORVEX_PSP_SANDBOX=" << sandbox.BaseUrl() << "\n"
              << std::flush;
    while (!stopRequested) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // Reached only after a signal sets the flag. The loop checks every 100 ms, so stopping can lag
    // by that much.
    sandbox.Stop();
    std::cout << "Sandbox encerrado.\n" << std::flush;
  } catch (const std::exception& e) {
    std::cerr << "norvex-psp-sandbox: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
