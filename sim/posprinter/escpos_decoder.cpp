/*
 * Turns an ESC/POS byte stream into a readable transcript and a list of Linha records. Receber
 * appends bytes to pendente_ and passes them to Comando one command at a time. Comando returns how
 * many bytes it consumed, or 0 while the command is incomplete, so the tail waits for the next
 * call. Printable bytes go through Texto into linha_, grouped into runs of equal print mode, and
 * FimDeLinha flushes the line on LF or before any event. Print mode, alignment, code page and QR
 * settings persist between calls until changed; ESC @ resets all but the QR settings.
 */
#include "sim/posprinter/escpos_decoder.h"

#include <iconv.h>

#include <cstdio>

namespace norvex::sim {
namespace {

// ESC t n as Epson numbers the pages (16 and 18 as commonly used).
const char* NomePagina(int n) {
  switch (n) {
    case 0: return "CP437";
    case 2: return "CP850";
    case 3: return "CP860";
    case 16: return "CP1252";
    case 18: return "CP852";
    default: return nullptr;
  }
}

// One byte of the page as UTF-8, by the system's converter.
std::string Caractere(unsigned char c, int pagina) {
  // ASCII passes through unchanged. A converter is opened and closed for each high byte, and an
  // unknown page or a failed conversion gives "?".
  if (c < 0x80) return std::string(1, static_cast<char>(c));
  const char* nome = NomePagina(pagina);
  if (!nome) return "?";
  iconv_t cd = iconv_open("UTF-8", nome);
  if (cd == reinterpret_cast<iconv_t>(-1)) return "?";  // NOLINT(performance-no-int-to-ptr): iconv's failure value
  char in[1] = {static_cast<char>(c)};
  char out[8];
  char* pin = in;
  char* pout = out;
  std::size_t nin = 1, nout = sizeof out;
  const std::size_t r = iconv(cd, &pin, &nin, &pout, &nout);
  iconv_close(cd);
  return r == static_cast<std::size_t>(-1) ? "?" : std::string(out, static_cast<std::size_t>(pout - out));
}

std::string Hex(unsigned char c) {
  char b[4];
  std::snprintf(b, sizeof b, "%02X", c);
  return b;
}

}  // namespace

void DecodificadorEscPos::Reset() {
  // The line is flushed first, so text already buffered keeps the print mode it was sent in.
  FimDeLinha();
  modo_ = Trecho{};
  alinhamento_ = 0;
  pagina_ = 0;
}

void DecodificadorEscPos::Evento(std::string texto) {
  FimDeLinha();
  transcricao_.push_back("== " + texto + " ==");
}

void DecodificadorEscPos::Texto(unsigned char c) {
  // Alignment is taken when the line's first character arrives, so ESC a in mid-line applies from
  // the next line on.
  if (linha_.Trechos.empty()) linha_.Alinhamento = alinhamento_;
  Trecho& ultimo = linha_.Trechos.empty() ? linha_.Trechos.emplace_back(modo_) : linha_.Trechos.back();
  const bool mesmoModo = ultimo.Negrito == modo_.Negrito && ultimo.Sublinhado == modo_.Sublinhado &&
                         ultimo.Invertido == modo_.Invertido && ultimo.FonteB == modo_.FonteB &&
                         ultimo.Largura == modo_.Largura && ultimo.Altura == modo_.Altura;
  // On the first character the run just created already matches modo_ and is reused; after that, a
  // new run starts whenever any attribute differs.
  Trecho& t = mesmoModo ? ultimo : linha_.Trechos.emplace_back(modo_);
  t.Texto += Caractere(c, pagina_);
}

// Prints the line buffer (LF, or a command that prints it first).
void DecodificadorEscPos::FimDeLinha() {
  if (linha_.Trechos.empty()) return;
  static const char* const kPrefixo[] = {"", "[centro] ", "[direita] "};
  std::string s = kPrefixo[linha_.Alinhamento];
  for (const Trecho& t : linha_.Trechos) {
    std::vector<const char*> marcas;
    if (t.Negrito) marcas.push_back("negrito");
    if (t.Largura > 1) marcas.push_back("expandido");
    if (t.Altura > 1) marcas.push_back("alto");
    if (t.FonteB) marcas.push_back("condensado");
    if (t.Invertido) marcas.push_back("invertido");
    if (t.Sublinhado) marcas.push_back("sublinhado");
    for (const char* m : marcas) s += std::string("{") + m + "}";
    s += t.Texto;
    // Marks close in reverse order, so bold underlined "Oi" reads
    // {negrito}{sublinhado}Oi{/sublinhado}{/negrito}.
    for (auto m = marcas.rbegin(); m != marcas.rend(); ++m) s += std::string("{/") + *m + "}";
  }
  transcricao_.push_back(s);
  linhas_.push_back(linha_);
  linha_ = Linha{};
}

void DecodificadorEscPos::Receber(std::string_view bytes) {
  pendente_.append(bytes);
  std::size_t i = 0;
  while (i < pendente_.size()) {
    const std::size_t usados = Comando(pendente_, i);
    if (usados == 0) break;  // wait for the rest of the command
    i += usados;
  }
  // Only consumed bytes are dropped; an incomplete command stays at the front of pendente_.
  pendente_.erase(0, i);
}

std::size_t DecodificadorEscPos::Comando(std::string_view b, std::size_t i) {
  const auto at = [&](std::size_t k) { return static_cast<unsigned char>(b[i + k]); };
  const std::size_t resta = b.size() - i;
  const unsigned char c = at(0);
  if (c == 0x0A) {
    // An LF with nothing buffered records a blank line in both lists, and FimDeLinha below then
    // has nothing to do.
    if (linha_.Trechos.empty()) {  // an empty line is paper fed
      transcricao_.emplace_back();
      linhas_.emplace_back();
    }
    FimDeLinha();
    return 1;
  }
  if (c == 0x1B || c == 0x1D || c == 0x10) {
    if (resta < 2) return 0;
    const unsigned char f = at(1);
    auto precisa = [&](std::size_t n) { return resta >= n; };
    if (c == 0x1B) {
      // ESC @ and ESC 2 take no parameter, so they are handled before a third byte is required.
      switch (f) {
        case 0x40: Reset(); Evento("inicializa"); return 2;
        case 0x32: Evento("espaco entre linhas padrao"); return 2;
        default: break;
      }
      if (!precisa(3)) return 0;
      const unsigned char n = at(2);
      switch (f) {
        case 0x45: modo_.Negrito = n & 1; return 3;
        // ESC ! bits: 0x01 font B, 0x08 bold, 0x10 double height, 0x20 double width, 0x80
        // underline; 0x38 gives bold at double height and width.
        case 0x21:
          modo_.FonteB = n & 0x01;
          modo_.Negrito = n & 0x08;
          modo_.Altura = n & 0x10 ? 2 : 1;
          modo_.Largura = n & 0x20 ? 2 : 1;
          modo_.Sublinhado = n & 0x80;
          return 3;
        case 0x4D: modo_.FonteB = (n & 0x0F) == 1; return 3;
        case 0x2D: modo_.Sublinhado = (n & 0x0F) != 0; return 3;
        // Values above 2 fall back to left.
        case 0x61: alinhamento_ = (n & 0x0F) > 2 ? 0 : (n & 0x0F); return 3;
        case 0x64: FimDeLinha(); for (int k = 0; k < n; ++k) { transcricao_.emplace_back(); linhas_.emplace_back(); } return 3;
        case 0x4A: FimDeLinha(); return 3;
        case 0x33: Evento("espaco entre linhas " + std::to_string(n)); return 3;
        case 0x74: {
          pagina_ = n;
          const char* nome = NomePagina(n);
          Evento("pagina de codigo " + std::to_string(n) + " (" + (nome ? nome : "desconhecida") + ")");
          return 3;
        }
        case 0x70:
          if (!precisa(5)) return 0;
          Evento(std::string("gaveta pino ") + ((n & 1) ? "5" : "2"));
          return 5;
        // Only ESC and the function byte are consumed, and the byte after them is decoded afresh.
        default: Evento("comando desconhecido 1B " + Hex(f)); return 2;
      }
    }
    if (c == 0x10) {
      // DLE DC4 takes five bytes, but only function 1 is reported, naming pin 5 when the low bit
      // of the next byte is set.
      if (f == 0x14) {
        if (!precisa(5)) return 0;
        if (at(2) == 0x01) Evento(std::string("gaveta pino ") + ((at(3) & 1) ? "5" : "2"));
        return 5;
      }
      Evento("comando desconhecido 10 " + Hex(f));
      return 2;
    }
    // GS
    if (f == 0x28) {
      if (!precisa(5)) return 0;
      // pL and pH are little-endian, so 03 00 gives 3 and 00 01 gives 256.
      const std::size_t len = at(3) + 256u * at(4);
      if (!precisa(5 + len)) return 0;
      // QR functions carry cn 0x31 and then fn; the data for fn 0x50 starts after cn, fn and m,
      // hence offset 8 and len - 3.
      if (at(2) == 0x6B && len >= 3 && at(5) == 0x31) {
        const unsigned char fn = at(6);
        const unsigned char p = len >= 3 ? at(7) : 0;
        if (fn == 0x41) qrModelo_ = p - 0x30;
        else if (fn == 0x43) qrModulo_ = p;
        else if (fn == 0x45) qrErro_ = p - 0x30;
        else if (fn == 0x50) qrDados_ = std::string(b.substr(i + 8, len - 3));
        else if (fn == 0x51) {
          FimDeLinha();
          // Levels arrive as digits 0x30 to 0x33 and print as L, M, Q and H, so 0x31 gives M.
          static const char kErros[] = "LMQH";
          transcricao_.push_back("== qrcode modelo " + std::to_string(qrModelo_) + " modulo " +
                                 std::to_string(qrModulo_) + " erro " + kErros[qrErro_ & 3] + ": " + qrDados_ + " ==");
          Linha l;
          l.Tipo = Linha::kQrCode;
          l.Alinhamento = alinhamento_;
          l.QrDados = qrDados_;
          l.QrModulo = qrModulo_;
          linhas_.push_back(l);
        }
      } else {
        Evento("comando desconhecido 1D 28 " + Hex(at(2)));
      }
      // The whole block is consumed even when unknown, since its length is known.
      return 5 + len;
    }
    if (!precisa(3)) return 0;
    const unsigned char n = at(2);
    switch (f) {
      // The high nibble is width minus one and the low nibble height minus one, so 0x11 gives
      // double width and height.
      case 0x21: modo_.Largura = (n >> 4) + 1; modo_.Altura = (n & 0x0F) + 1; return 3;
      case 0x42: modo_.Invertido = n & 1; return 3;
      case 0x56: {
        // Modes 0x41/0x42, 0x61/0x62 and 0x67/0x68 carry a feed byte, which makes the command four
        // bytes long.
        const bool comAvanco = n == 0x41 || n == 0x42 || n == 0x61 || n == 0x62 || n == 0x67 || n == 0x68;
        if (comAvanco && !precisa(4)) return 0;
        const bool parcial = n == 0x01 || n == 0x31 || n == 0x42 || n == 0x62 || n == 0x68;
        Evento(parcial ? "corte parcial" : "corte total");
        Linha l;
        l.Tipo = Linha::kCorte;
        linhas_.push_back(l);
        return comAvanco ? 4 : 3;
      }
      default: Evento("comando desconhecido 1D " + Hex(f)); return 2;
    }
  }
  // 0x0D and any other control byte under 0x20 not handled above is skipped.
  if (c == 0x0D || c < 0x20) return 1;  // CR and other controls print nothing
  Texto(c);
  return 1;
}

std::string DecodificadorEscPos::Transcricao() const {
  std::string s;
  for (const auto& l : transcricao_) s += l + "\n";
  return s;
}

}  // namespace norvex::sim
