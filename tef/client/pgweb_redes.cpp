/*
 * Loads the PayGo networks table and answers lookups on it by PayGo code or by Web name. Load
 * reads the text file named by FileName, converting it from the ANSI code page to UTF-8, or falls
 * back to the table text compiled in here. LoadFromText parses that text into rows, and Find and
 * FindPGWeb scan the rows in order. Compartilhada keeps one instance per process and loads it
 * exactly once, even when several threads ask for it at the same time.
 */
#include "tef/client/pgweb_redes.h"

#include <filesystem>
#include <sstream>

#include "platform/env/user_environment.h"
#include "platform/file/atomic_file.h"
#include "platform/text/codepage.h"
#include "platform/text/text_ops.h"
#include "platform/time/format_settings.h"
#include "tef/client/tef_texto.h"

namespace norvex::tef {
namespace {

// The networks table supplied with the library (86 rows).
// clang-format off
const char* const kRedesPayGo =
    "#Cod_PayGo|NomePayGo_IP|NomePayGo_Web|Cod_SATCFe|CNPJ\n"
    "000||||\n"
    "001||||\n"
    "004||||\n"
    "006||CSHOP||62.895.230/0001-13\n"
    "008||||\n"
    "009||||\n"
    "011||||\n"
    "012||||\n"
    "013||||\n"
    "014||||\n"
    "015||||\n"
    "016||||\n"
    "017||||\n"
    "018||||\n"
    "019||||\n"
    "020||MUXX||06.167.186/0001-54\n"
    "021||TKTCAR|032|47.866.934/0001-74\n"
    "022||||\n"
    "023||||\n"
    "025||||\n"
    "026||||\n"
    "027||||\n"
    "043||FILLIP||\n"
    "044||CIELO|012|01.027.058/0001-91\n"
    "045||ELAVON||12.592.831/0001-89\n"
    "046||LIBERCARD||09.370.323/0001-41\n"
    "047||RV||05.022.353/0001-06\n"
    "048||BIN||04.962.772/0001-65\n"
    "049||FDCORBAN||04.962.772/0001-65\n"
    "050||CONDUCTOR||03.645.772/0001-79\n"
    "052||REDE|025|01.425.787/0001-04\n"
    "053||CREDSYSTEM||04.670.195/0001-38\n"
    "054||INFOCARDS||01.583.361/0001-70\n"
    "056||NDDCARGO||06.255.692/0001-03\n"
    "057||VERO||92.702.067/0001-96\n"
    "058||GLOBAL||17.887.874/0001-05\n"
    "059||GAX||28.653.025/0001-03\n"
    "060||STONE||16.501.555/0001-57\n"
    "061||DMCARD||16.581.207/0001-37\n"
    "062||CTF||72.840.002/0001-08\n"
    "063||TICKETLOG||03.506.307/0001-57\n"
    "064||GETNET||10.440.482/0001-54\n"
    "065||VCMAIS||\n"
    "066||SAFRA|005|58.160.789/0001-28\n"
    "067||PAGSEG||08.561.701/0001-01\n"
    "068||BEBLUE||20.551.972/0001-81\n"
    "069||MERCPAG||10.573.521/0001-91\n"
    "070||FEPAS||\n"
    "071||||\n"
    "072||||\n"
    "073||||\n"
    "074||||\n"
    "075||||\n"
    "076||||\n"
    "077||||\n"
    "078||||\n"
    "079||||\n"
    "080||||\n"
    "081||||\n"
    "082||||\n"
    "083||GOODCARD||10.956.143/0001-25\n"
    "084||JGV||\n"
    "085||||\n"
    "086||||\n"
    "087||||\n"
    "088||||\n"
    "089||VELOE||04.740.876/0001-25\n"
    "090||IZPAY||24.734.420/0001-60 \n"
    "091||||\n"
    "092||||\n"
    "093||||\n"
    "094||||\n"
    "095||ALELO||04.740.876/0001-25\n"
    "096||VEE||26.401.688/0001-05\n"
    "097||PASSEPAY||\n"
    "098||ITI||60.701.190/0001-04\n"
    "099||TICKET||47.866.934/0001-74\n"
    "100||DEMO||\n"
    "101||C6BANK||31.872.495/0001-72\n"
    "102||AME||32.778.350/0001-70\n"
    "103||PAGBANK||08.561.701/0001-01\n"
    "104||RAPPI||26.900.161/0001-25\n"
    "105||SENFF||11.970.623/0001-03\n"
    "106||BANESECARD||03.847.413/0001-02\n"
    "107||ALELO||04.740.876/0001-25\n"
    "108||C6PIX||31.872.495/0001-72\n";
// clang-format on

std::vector<std::string> Campos(const std::string& linha) {
  // Splits on every '|' and keeps empty fields, so "7|a||5|" gives "7", "a", "", "5" and "". A
  // line with no '|' gives one field, so campos[0] always exists for the caller.
  std::vector<std::string> campos;
  std::size_t inicio = 0;
  while (true) {
    const auto barra = linha.find('|', inicio);
    // On the last field barra is npos, so the length overflows to a huge value and substr takes
    // the rest of the line.
    campos.push_back(linha.substr(inicio, barra - inicio));
    if (barra == std::string::npos) break;
    inicio = barra + 1;
  }
  return campos;
}

}  // namespace

// The file path is fixed when the table is built; changing FileName afterwards only affects a
// later Load.
TZOZuTEFPayGoTabelaRedes::TZOZuTEFPayGoTabelaRedes()
    : FileName(DiretorioPrograma() + "RedesPayGo.txt"), ResourceName("RedesPayGo") {}

void TZOZuTEFPayGoTabelaRedes::Load() {
  // The path is built from the UTF-8 bytes of FileName. When reading yields nothing, for example
  // because the file is absent, the built-in text is used instead.
  const auto arquivo = ReadFileBytes(std::filesystem::path(std::u8string(FileName.begin(), FileName.end())));
  if (arquivo) {
    LoadFromText(text::AnsiToUtf8(*arquivo));
  } else {
    LoadFromText(kRedesPayGo);
  }
}

void TZOZuTEFPayGoTabelaRedes::LoadFromText(std::string_view texto) {
  // Each load replaces every row, so loading twice does not duplicate them.
  redes_.clear();
  std::istringstream in{std::string(texto)};
  for (std::string linha; std::getline(in, linha);) {
    // Drops the '\r' of CRLF files, so the last field and the code compare without it.
    if (!linha.empty() && linha.back() == '\r') linha.pop_back();
    if (linha.empty() || linha.front() == '#') continue;
    const auto campos = Campos(linha);
    const std::string codigo = Trim(campos[0]);
    // Only codes made entirely of digits are kept: " 12a" trims to "12a", SoNumeros gives "12",
    // and the row is skipped. At most 9 digits (999999999) always fits the int that stoi returns.
    if (codigo.empty() || SoNumeros(codigo) != codigo || codigo.size() > 9) continue;
    TZOZuTEFPayGoRede rede;
    rede.Codigo = std::stoi(codigo);
    if (campos.size() > 1) rede.NomeTrad = Trim(campos[1]);
    if (campos.size() > 2) rede.NomePGWeb = Trim(campos[2]);
    // Rows with fewer fields keep the struct defaults. A blank or non-numeric SAT code also
    // becomes 999.
    if (campos.size() > 3) rede.CodSATCFe = StrToIntDef(Trim(campos[3]), 999);
    if (campos.size() > 4) rede.CNPJ = campos[4];
    redes_.push_back(std::move(rede));
  }
}

const TZOZuTEFPayGoRede* TZOZuTEFPayGoTabelaRedes::Find(std::int32_t ACodigo) const {
  for (const auto& rede : redes_) {
    if (rede.Codigo == ACodigo) return &rede;
  }
  return nullptr;
}

const TZOZuTEFPayGoRede* TZOZuTEFPayGoTabelaRedes::FindPGWeb(std::string_view ANomePGWeb) const {
  const std::string nome = Trim(ANomePGWeb);
  if (nome.empty()) return nullptr;
  for (const auto& rede : redes_) {
    if (!rede.NomePGWeb.empty() && text::SameTextIgnoringCase(rede.NomePGWeb, nome)) return &rede;
  }
  return nullptr;
}

// Both statics are set up once, and call_once makes concurrent first callers wait until Load ends.
// Later changes to the file are not seen unless Load is called again on the returned instance.
TZOZuTEFPayGoTabelaRedes& TZOZuTEFPayGoTabelaRedes::Compartilhada() {
  static TZOZuTEFPayGoTabelaRedes tabela;
  static std::once_flag carregada;
  std::call_once(carregada, [] { tabela.Load(); });
  return tabela;
}

}  // namespace norvex::tef
