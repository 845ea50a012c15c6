#include "platform/posprinter/pos_printer.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/text/codepage.h"

namespace norvex::posprinter {

// The minimal port: a file the text is appended to.
class PortWriter {
 public:
  explicit PortWriter(const std::string& path) : out_(path, std::ios::binary | std::ios::app) {
    if (!out_) throw EPosPrinter("Falha ao abrir a porta da impressora: " + path);
  }
  void Write(std::string_view bytes) {
    out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out_.flush();
    if (!out_) throw EPosPrinter("Falha ao enviar dados para a impressora");
  }

 private:
  std::ofstream out_;
};

namespace {

// The text of a tagged receipt without its tags: rules become dashes or
// equals signs over the normal columns, QR codes their data.
std::string PlainText(std::string_view texto, int colunas) {
  std::string out;
  std::size_t pos = 0;
  while (pos < texto.size()) {
    const std::size_t open = texto.find('<', pos);
    const std::size_t close = open == std::string_view::npos ? open : texto.find('>', open);
    if (close == std::string_view::npos) {
      out.append(texto.substr(pos));
      break;
    }
    out.append(texto.substr(pos, open - pos));
    std::string tag(texto.substr(open + 1, close - open - 1));
    std::transform(tag.begin(), tag.end(), tag.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (tag == "/lf") out += '\n';
    else if (tag == "/linha_simples") out += std::string(static_cast<std::size_t>(colunas), '-') + '\n';
    else if (tag == "/linha_dupla") out += std::string(static_cast<std::size_t>(colunas), '=') + '\n';
    else if (tag == "qrcode_largura" || tag == "qrcode_erro" || tag == "qrcode_tipo") {
      const std::size_t end = texto.find("</" + tag + ">", close);  // the parameter is not text
      pos = end == std::string_view::npos ? close + 1 : end + tag.size() + 3;
      continue;
    }
    pos = close + 1;
  }
  return out;
}

}  // namespace

const std::vector<std::string>& NomesModelos() {
  static const std::vector<std::string> nomes{
      "ppTexto", "ppEscPosEpson", "ppEscBematech", "ppEscDaruma", "ppEscVox", "ppEscDiebold", "ppEscEpsonP2",
      "ppCustomPos", "ppEscPosStar", "ppEscZJiang", "ppEscGPrinter", "ppEscDatecs", "ppEscSunmi", "ppExterno"};
  return nomes;
}

const std::vector<std::string>& NomesPaginasCodigo() {
  static const std::vector<std::string> nomes{"pcNone", "pc437", "pc850", "pc852", "pc860", "pcUTF8", "pc1252"};
  return nomes;
}

std::string NomeModelo(TZOZuPosPrinterModelo modelo) { return NomesModelos().at(static_cast<std::size_t>(modelo)); }
std::string NomePaginaCodigo(TZOZuPosPaginaCodigo pagina) {
  return NomesPaginasCodigo().at(static_cast<std::size_t>(pagina));
}

TZOZuPosPrinter::TZOZuPosPrinter() = default;
TZOZuPosPrinter::~TZOZuPosPrinter() = default;

void TZOZuPosPrinter::SetColunasFonteNormal(int colunas) { colunas_ = std::clamp(colunas, 1, 999); }
int TZOZuPosPrinter::ColunasFonteExpandida() const { return std::max(1, colunas_ / 2); }
int TZOZuPosPrinter::ColunasFonteCondensada() const { return std::max(1, colunas_ * 64 / 48); }
void TZOZuPosPrinter::SetEspacoEntreLinhas(int espaco) { espaco_linhas_ = std::clamp(espaco, 0, 255); }
void TZOZuPosPrinter::SetLinhasEntreCupons(int linhas) { linhas_cupons_ = std::clamp(linhas, 0, 255); }

void TZOZuPosPrinter::Ativar() {
  if (Ativo()) return;
  const auto first = porta_.find_first_not_of(" \t");
  if (first == std::string::npos) throw EPosPrinter("Porta não definida");
  port_ = std::make_unique<PortWriter>(porta_.substr(first));
}

void TZOZuPosPrinter::Desativar() { port_.reset(); }

void TZOZuPosPrinter::Imprimir(std::string_view texto) {
  if (!Ativo()) throw EPosPrinter("Impressora não está ativa");
  std::string plain = PlainText(texto, colunas_);
  plain.erase(std::remove(plain.begin(), plain.end(), '\r'), plain.end());
  if (!plain.empty() && plain.back() != '\n') plain += '\n';
  port_->Write(pagina_ == TZOZuPosPaginaCodigo::pcUTF8 ? plain : text::Utf8ToAnsi(plain));
}

void TZOZuPosPrinter::CortarPapel(bool) {
  if (!Ativo()) throw EPosPrinter("Impressora não está ativa");
  port_->Write(std::string(static_cast<std::size_t>(linhas_cupons_), '\n'));
}

void TZOZuPosPrinter::AbrirGaveta() {
  if (!Ativo()) throw EPosPrinter("Impressora não está ativa");
}

std::vector<std::string> TZOZuPosPrinter::PortasDisponiveis() {
  std::vector<std::string> portas;
  std::error_code ec;
  for (const char* prefix : {"ttyS", "ttyUSB", "ttyACM"}) {
    std::vector<std::string> achadas;
    for (const auto& e : std::filesystem::directory_iterator("/dev", ec)) {
      const std::string nome = e.path().filename().string();
      if (nome.rfind(prefix, 0) == 0) achadas.push_back(e.path().string());
    }
    std::sort(achadas.begin(), achadas.end());
    for (auto& p : achadas) {
      if (portas.size() < 64) portas.push_back(std::move(p));
    }
  }
  for (const auto& e : std::filesystem::directory_iterator("/dev/usb", ec)) {
    if (e.path().filename().string().rfind("lp", 0) == 0) portas.push_back(e.path().string());
  }
  return portas;
}

}  // namespace norvex::posprinter
