// sale_demo: a whole Pix sale and a whole card sale on one machine, against
// the PSP sandbox and the stand-in PayGo Web library. Exits 0 when every sale
// went through, 1 when one failed, 2 on bad options.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>

#include "card_sale.h"
#include "pix_sale.h"

namespace {

using norvex::demo::CardSaleSettings;
using norvex::demo::PixSaleSettings;

// Which sales to run and the settings each one gets; pix and card both false after parsing means
// both run, and workDir defaults to venda-demo under the folder that was current at start-up.
struct Options {
  bool help = false;
  bool pix = false;
  bool card = false;
  std::filesystem::path workDir = std::filesystem::current_path() / "venda-demo";
  PixSaleSettings pixSale;
  CardSaleSettings cardSale;
};

void Usage(std::ostream& out) {
  out << "Uso: sale_demo [opções]\n"
         "  --pix | --cartao              só a venda Pix / só a venda no cartão (padrão: as duas)\n"
         "  --pasta DIR                   pasta dos registros e das respostas TEF (./venda-demo)\n"
         "Pix:\n"
         "  --sandbox URL                 endereço do sandbox PSP (padrão: NORVEX_PSP_SANDBOX)\n"
         "  --ca ARQ                      autoridade que assina o certificado do sandbox (PEM)\n"
         "  --certificado ARQ --chave ARQ certificado e chave do cliente (TLS mútuo)\n"
         "  --client-id ID --client-secret SEGREDO\n"
         "  --intervalo MS                entre as consultas da cobrança (5000)\n"
         "  --consultas N                 consultas antes de desistir (361)\n"
         "Cartão (cenário do stand-in em NORVEX_PGWEB_CENARIO):\n"
         "  --pgweb DIR                   pasta da biblioteca PayGo Web\n";
}

// Parses a whole decimal number no smaller than minimum: "50ms" stops stoi after 2 of 4 characters
// and is rejected, and so is -1 when minimum is 0; text with no digits, or a number too large,
// makes stoi throw invalid_argument or out_of_range, which main catches.
int NumberAtLeast(const std::string& option, const std::string& text, int minimum) {
  std::size_t used = 0;
  const int value = std::stoi(text, &used);
  if (used != text.size() || value < minimum) throw std::invalid_argument("valor inválido para " + option + ": " + text);
  return value;
}

// Reads the options in order, and a repeated option overrides the earlier one; next() moves i past
// the value it returns, so a value such as a path is never read as an option.
Options ParseOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const auto next = [&]() -> std::string {
      if (i + 1 >= argc) throw std::invalid_argument("falta o valor de " + a);
      return argv[++i];
    };
    if (a == "--ajuda" || a == "--help") o.help = true;
    else if (a == "--pix") o.pix = true;
    else if (a == "--cartao") o.card = true;
    else if (a == "--pasta") o.workDir = next();
    else if (a == "--sandbox") o.pixSale.sandboxUrl = next();
    else if (a == "--ca") o.pixSale.caFile = next();
    else if (a == "--certificado") o.pixSale.certificateFile = next();
    else if (a == "--chave") o.pixSale.keyFile = next();
    else if (a == "--client-id") o.pixSale.clientId = next();
    else if (a == "--client-secret") o.pixSale.clientSecret = next();
    else if (a == "--intervalo") o.pixSale.pollInterval = std::chrono::milliseconds(NumberAtLeast(a, next(), 0));
    else if (a == "--consultas") o.pixSale.maxPolls = NumberAtLeast(a, next(), 1);
    else if (a == "--pgweb") o.cardSale.libraryPath = next();
    else throw std::invalid_argument("opção desconhecida: " + a);
  }
  // When neither --pix nor --cartao is given, both sales run.
  if (!o.pix && !o.card) o.pix = o.card = true;
  // A --sandbox on the command line wins over the environment variable.
  if (o.pixSale.sandboxUrl.empty()) {
    const char* fromEnvironment = std::getenv("NORVEX_PSP_SANDBOX");
    o.pixSale.sandboxUrl = fromEnvironment ? fromEnvironment : "";
  }
  // --help skips this check so the usage still shows without a sandbox.
  if (o.pix && !o.help && o.pixSale.sandboxUrl.empty())
    throw std::invalid_argument("informe --sandbox URL (ou NORVEX_PSP_SANDBOX): a demonstração só cobra no sandbox");
  // The library path names a folder; the driver takes a path without a
  // trailing separator as a file and keeps only its folder.
  if (!o.cardSale.libraryPath.empty() && std::filesystem::is_directory(o.cardSale.libraryPath))
    o.cardSale.libraryPath = (std::filesystem::path(o.cardSale.libraryPath) / "").string();
  // Made absolute once here so the log files, the TEF folder and the folder named in the failure
  // message are all full paths.
  o.workDir = std::filesystem::absolute(o.workDir);
  o.pixSale.logFile = o.workDir / "pix.log";
  o.cardSale.workDir = o.workDir / "tef";
  o.cardSale.logFile = o.workDir / "tef.log";
  return o;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  try {
    o = ParseOptions(argc, argv);
  } catch (const std::logic_error& e) {  // invalid_argument, and out_of_range from the numbers
    std::cerr << "sale_demo: " << e.what() << "\n";
    Usage(std::cerr);
    return 2;
  }
  if (o.help) {
    Usage(std::cout);
    return 0;
  }
  try {
    // The work folder must exist before either sale writes its log into it; a folder that already
    // exists is no error.
    std::filesystem::create_directories(o.workDir);
    if (o.pix) norvex::demo::RunPixSale(o.pixSale, std::cout);
    // Pix runs first; any exception from it stops here, and the card sale is not attempted.
    if (o.card) norvex::demo::RunCardSale(o.cardSale, std::cout);
  } catch (const std::exception& e) {
    // Flushed so the sale's progress on stdout comes out before the failure written to stderr.
    std::cout << std::flush;
    std::cerr << "\nsale_demo: falha: " << e.what() << "\n"
              << "sale_demo: registros em " << o.workDir.string() << "\n";
    return 1;
  }
  std::cout << "\nsale_demo: vendas concluídas\n";
  return 0;
}
