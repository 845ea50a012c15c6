/*
 * Turns tagged text into printer bytes through two buffers. The line buffer collects the bytes and
 * the width of the line being built. The output buffer receives finished lines, each preceded by
 * an alignment command or padding spaces. Codificar splits the text into plain runs and known
 * tags, Texto handles the runs and their line feeds, and Tag dispatches to modes, rules, cuts and
 * QR codes. Modes, alignment and QR settings persist across calls; Zera and Codificar return the
 * output buffer and leave it empty.
 */
#include "platform/posprinter/tag_encoder.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "platform/posprinter/code_pages.h"
#include "platform/text/text_ops.h"
#include "platform/text/utf8.h"

namespace norvex::posprinter {
namespace {

// Names are compared lowercased, with the slash of a closing tag included. The closing forms of
// the parameter tags are absent because Parametro consumes them.
bool TagConhecida(const std::string& nome) {
  static const char* const kTags[] = {
      "/zera", "/lf", "/linha_simples", "/linha_dupla", "/corte_total", "/corte_parcial", "/corte",
      "/abre_gaveta", "n", "/n", "e", "/e", "c", "/c", "in", "/in", "s", "/s", "i", "/i", "ae", "/ae", "ce",
      "/ce", "ad", "/ad", "qrcode", "qrcode_tipo", "qrcode_largura", "qrcode_error"};
  return std::find(std::begin(kTags), std::end(kTags), nome) != std::end(kTags);
}

// Builds a GS ( k function with a two-byte little-endian length. Example: for 10 data bytes len is
// 13, sent as 13 then 0.
std::string Qr(unsigned char fn, std::string_view dados) {
  const std::size_t len = dados.size() + 3;
  std::string out{'\x1D', '(', 'k', static_cast<char>(len & 0xFF), static_cast<char>(len >> 8), '1',
                  static_cast<char>(fn)};
  if (fn == 0x50) out += '0';
  return out.append(dados);
}

}  // namespace

CodificadorTags::CodificadorTags(const ConfigCodificador& config)
    : config_(config), perfil_(Perfil(config.Modelo)), pagina_(PaginaEfetiva(perfil_, config.Pagina)) {
  colunasInicioLinha_ = config_.ColunasNormal;
}

// Expanded wins when both expanded and condensed are on.
int CodificadorTags::ColunasAtuais() const {
  if (modos_[kExpandido]) return config_.ColunasExpandida;
  if (modos_[kCondensado]) return config_.ColunasCondensada;
  return config_.ColunasNormal;
}

// Pending text is closed first, so it prints with the modes it was written in, before the reset.
std::string CodificadorTags::Zera() {
  FechaLinhaAberta();
  if (!perfil_.Inicializa.empty()) {
    saida_ += perfil_.Inicializa;
  } else {
    // No reset command: switch every mode off one by one.
    for (const std::string* s : {&perfil_.NegritoDesliga, &perfil_.ExpandidoDesliga, &perfil_.CondensadoDesliga,
                                 &perfil_.InvertidoDesliga, &perfil_.SublinhadoDesliga, &perfil_.ItalicoDesliga,
                                 &perfil_.Alinhamento[kEsquerda]}) {
      saida_ += *s;
    }
  }
  std::fill(std::begin(modos_), std::end(modos_), false);
  alinha_ = alinhaEnviado_ = kEsquerda;
  blocoAlinhado_ = false;
  colunasInicioLinha_ = config_.ColunasNormal;
  // The code page is selected only when the profile has both a number for it and a selection
  // command.
  if (const auto n = perfil_.NumeroPagina[static_cast<std::size_t>(pagina_)]; n && !perfil_.SelecionaPagina.empty()) {
    saida_ += perfil_.SelecionaPagina;
    saida_ += static_cast<char>(*n);
  }
  if (config_.EspacoLinhas > 0 && !perfil_.EspacoLinhas.empty()) {
    saida_ += perfil_.EspacoLinhas;
    saida_ += static_cast<char>(config_.EspacoLinhas);
  }
  std::string out;
  out.swap(saida_);
  return out;
}

std::string CodificadorTags::Codificar(std::string_view texto) {
  std::size_t pos = 0;
  while (pos < texto.size()) {
    const std::size_t abre = texto.find('<', pos);
    const std::size_t fecha = abre == std::string_view::npos ? abre : texto.find('>', abre);
    // Without a closing '>' the name is empty, and no known tag matches an empty name.
    const std::string nome = fecha == std::string_view::npos ? "" : text::LowerAscii(texto.substr(abre + 1, fecha - abre - 1));
    if (!TagConhecida(nome)) {
      // An unknown tag is printed only up to and including its '<', and scanning resumes after it.
      // Example: "a<b>c" sends "a<", then "b>c".
      const std::size_t fim = abre == std::string_view::npos ? texto.size() : abre + 1;
      Texto(texto.substr(pos, fim - pos));
      pos = fim;
      continue;
    }
    Texto(texto.substr(pos, abre - pos));
    pos = fecha + 1;
    // Tag may move pos past a parameter and its closing tag.
    Tag(nome, texto, pos);
  }
  FechaLinhaAberta();
  std::string out;
  out.swap(saida_);
  return out;
}

// The text up to the closing tag of `nome`, which is consumed.
std::string CodificadorTags::Parametro(const std::string& nome, std::string_view texto, std::size_t& pos) {
  const std::string fecha = "</" + nome + ">";
  // The closing tag is searched for in a lowercased copy, and the offset found is used on the
  // original text.
  const std::string resto = text::LowerAscii(texto.substr(pos));
  const std::size_t fim = resto.find(fecha);
  std::string valor(texto.substr(pos, fim == std::string::npos ? std::string_view::npos : fim));
  // With no closing tag, the value is the rest of the text and pos moves to its end.
  pos = fim == std::string::npos ? texto.size() : pos + fim + fecha.size();
  return valor;
}

void CodificadorTags::Tag(const std::string& nome, std::string_view texto, std::size_t& pos) {
  static const std::pair<const char*, Modo> kModosTag[] = {{"n", kNegrito},     {"e", kExpandido},
                                                           {"c", kCondensado},  {"in", kInvertido},
                                                           {"s", kSublinhado},  {"i", kItalico}};
  for (const auto& [tag, modo] : kModosTag) {
    if (nome == tag) return MudaModo(modo, true);
    if (nome == std::string("/") + tag) return MudaModo(modo, false);
  }
  auto numero = [&](int minimo, int maximo, int atual) {
    const std::string v = Parametro(nome, texto, pos);
    int n = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    // A value that is not a whole number keeps the current setting. Other values are clamped, so
    // <qrcode_largura>20</qrcode_largura> gives 16.
    return ec == std::errc() && end == v.data() + v.size() ? std::clamp(n, minimo, maximo) : atual;
  };
  // Tags that make their own line, or none at all: the LF after them is theirs.
  // Mode and alignment tags between such a tag and the LF do not change that.
  if (nome == "/zera" || nome == "/linha_simples" || nome == "/linha_dupla" || nome.rfind("/corte", 0) == 0 ||
      nome == "/abre_gaveta" || nome == "qrcode") {
    linhaPropria_ = true;
  } else if (nome == "/lf") {
    linhaPropria_ = false;
  }
  // Zera empties saida_ and returns its old content with the reset bytes appended, so adding the
  // result back keeps the order.
  if (nome == "/zera") saida_ += Zera();
  else if (nome == "/lf") FimDeLinha();
  else if (nome == "/linha_simples") Regua('-');
  else if (nome == "/linha_dupla") Regua('=');
  else if (nome == "/corte_total" || nome == "/corte") Corte(false);
  else if (nome == "/corte_parcial") Corte(true);
  else if (nome == "/abre_gaveta") saida_ += perfil_.AbreGaveta;
  else if (nome == "ae" || nome == "/ae") Alinhar(kEsquerda);
  else if (nome == "ce" || nome == "ad") {
    Alinhar(nome == "ce" ? kCentro : kDireita);
    // Example: "<ce>Total</ce>" centres Total, and the closing tag then returns to the left.
    blocoAlinhado_ = true;
  } else if (nome == "/ce" || nome == "/ad") {
    // Closing a <ce>/<ad> block returns to the left; on its own it aligns what follows.
    Alinhar(blocoAlinhado_ ? kEsquerda : (nome == "/ce" ? kCentro : kDireita));
    blocoAlinhado_ = false;
  } else if (nome == "qrcode_tipo") qrTipo_ = numero(1, 2, qrTipo_);
  else if (nome == "qrcode_largura") qrLargura_ = numero(1, 16, qrLargura_);
  else if (nome == "qrcode_error") qrErro_ = numero(0, 3, qrErro_);
  else if (nome == "qrcode") QrCode(Parametro(nome, texto, pos));
}

void CodificadorTags::Texto(std::string_view utf8) {
  std::size_t pos = 0;
  std::size_t inicio = 0;
  auto envia = [&](std::size_t fim) {
    if (fim <= inicio) return;
    std::string limpo;
    // Bytes below 0x20 and DEL are dropped, so the CR of a CR LF pair disappears.
    for (char ch : utf8.substr(inicio, fim - inicio)) {
      if (ch == '\t') limpo += ' ';
      else if (static_cast<unsigned char>(ch) >= 0x20 && ch != 0x7F) limpo += ch;
    }
    if (limpo.empty()) return;
    linhaPropria_ = false;
    // The first visible text of a line fixes the line's font columns and alignment.
    if (larguraLinha_ == 0) {
      colunasInicioLinha_ = ColunasAtuais();
      alinhaLinha_ = alinha_;  // a line keeps the alignment it started with
    }
    // Width is kept in normal-font columns. Example: with 48 normal and 24 expanded columns, "AB"
    // in expanded counts as 4.
    larguraLinha_ += static_cast<double>(text::Utf16Length(limpo)) * config_.ColunasNormal / ColunasAtuais();
    linha_ += CodificarTexto(limpo, pagina_);
  };
  while (pos < utf8.size()) {
    if (utf8[pos] == '\n') {
      envia(pos);
      // "</linha_dupla>" on a line of its own is one rule, not a rule and an empty line.
      if (larguraLinha_ > 0 || !linhaPropria_) FimDeLinha();
      linhaPropria_ = false;
      inicio = pos + 1;
    }
    ++pos;
  }
  envia(utf8.size());
}

void CodificadorTags::MudaModo(Modo modo, bool liga) {
  static constexpr std::string PerfilImpressora::*kLiga[kModos] = {
      &PerfilImpressora::NegritoLiga,    &PerfilImpressora::ExpandidoLiga,   &PerfilImpressora::CondensadoLiga,
      &PerfilImpressora::InvertidoLiga,  &PerfilImpressora::SublinhadoLiga,  &PerfilImpressora::ItalicoLiga};
  static constexpr std::string PerfilImpressora::*kDesliga[kModos] = {
      &PerfilImpressora::NegritoDesliga,   &PerfilImpressora::ExpandidoDesliga,  &PerfilImpressora::CondensadoDesliga,
      &PerfilImpressora::InvertidoDesliga, &PerfilImpressora::SublinhadoDesliga, &PerfilImpressora::ItalicoDesliga};
  // A repeated opening or closing tag sends nothing.
  if (modos_[modo] == liga) return;
  modos_[modo] = liga;
  // Mode bytes go into the line buffer so they keep their place among the text bytes. The tables
  // follow the order of Modo.
  linha_ += perfil_.*(liga ? kLiga : kDesliga)[modo];
}

void CodificadorTags::Alinhar(Alinha a) { alinha_ = a; }

void CodificadorTags::FimDeLinha() {
  // An empty line uses the current alignment; a line with text uses the alignment it started with.
  const Alinha alinha = larguraLinha_ > 0 ? alinhaLinha_ : alinha_;
  const std::string& comando = perfil_.Alinhamento[alinha];
  if (!comando.empty()) {
    // The command is sent only when it differs from the last alignment sent.
    if (alinha != alinhaEnviado_) saida_ += comando;
    alinhaEnviado_ = alinha;
  } else if (alinha != kEsquerda && larguraLinha_ < config_.ColunasNormal) {
    // No alignment command: spaces in the font the line starts with.
    double folga = config_.ColunasNormal - larguraLinha_;
    if (alinha == kCentro) folga /= 2;
    // Padding is counted in the font the line started in. Example: 48 normal columns, width 20,
    // centred: the slack is 14, which gives 14 spaces in the normal font, or 7 if the line began
    // in a 24-column font.
    const int espacos = static_cast<int>(folga * colunasInicioLinha_ / config_.ColunasNormal);
    saida_.append(static_cast<std::size_t>(espacos), ' ');
  }
  saida_ += linha_;
  saida_ += '\n';
  linha_.clear();
  larguraLinha_ = 0;
}

void CodificadorTags::FechaLinhaAberta() {
  if (larguraLinha_ > 0) FimDeLinha();
  else {
    saida_ += linha_;  // mode changes with no text yet
    linha_.clear();
  }
}

void CodificadorTags::Regua(char c) {
  FechaLinhaAberta();
  // The rule has as many characters as the current font holds. Its width is set to the full line,
  // so no padding is added.
  linha_.append(static_cast<std::size_t>(ColunasAtuais()), c);
  alinhaLinha_ = kEsquerda;  // a full-width rule needs no alignment
  larguraLinha_ = config_.ColunasNormal;
  FimDeLinha();
}

void CodificadorTags::Corte(bool parcial) {
  FechaLinhaAberta();
  // LinhasEntreCupons line feeds go before the cut command; zero sends none.
  saida_.append(static_cast<std::size_t>(config_.LinhasEntreCupons), '\n');
  saida_ += parcial ? perfil_.CorteParcial : perfil_.CorteTotal;
}

void CodificadorTags::QrCode(std::string_view dados) {
  FechaLinhaAberta();
  if (dados.empty()) return;
  // Without ESC/POS QR support, or beyond 7089 bytes, the data goes out as a line of text.
  if (!perfil_.QrCodeEscPos || dados.size() > 7089) {
    Texto(dados);  // printed as text so the data is not lost
    FimDeLinha();
    return;
  }
  // The alignment is sent directly because the code is not a text line that FimDeLinha would
  // align.
  if (alinha_ != alinhaEnviado_) saida_ += perfil_.Alinhamento[alinha_];
  alinhaEnviado_ = alinha_;
  // Sends, in order: the model ('1' or '2'), the module size, the error level ('0' to '3'), the
  // stored data, and finally the command that prints the stored symbol.
  saida_ += std::string{'\x1D', '(', 'k', '\x04', '\x00', '1', 'A', static_cast<char>('0' + qrTipo_), '\x00'};
  saida_ += std::string{'\x1D', '(', 'k', '\x03', '\x00', '1', 'C', static_cast<char>(qrLargura_)};
  saida_ += std::string{'\x1D', '(', 'k', '\x03', '\x00', '1', 'E', static_cast<char>('0' + qrErro_)};
  saida_ += Qr(0x50, dados);
  saida_ += std::string{'\x1D', '(', 'k', '\x03', '\x00', '1', 'Q', '0'};
}

}  // namespace norvex::posprinter
