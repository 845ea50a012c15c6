#pragma once
// The stand-in receipt printer's brain: an 80 mm Epson ESC/POS printer (576
// dots, font A 48 columns, font B 64) reading the bytes it was sent as the
// ESC/POS references describe them, and showing what it would print.
//
// Transcript: one line per printed line, in UTF-8, the alignment first
// ("[centro] ", "[direita] ") and the modes around the text they apply to
// ("{negrito}…{/negrito}", {expandido}, {alto}, {condensado}, {invertido},
// {sublinhado}); printer events on lines of their own between "== " and " ==":
// "== inicializa ==", "== pagina de codigo 2 (CP850) ==", "== corte total ==",
// "== corte parcial ==", "== gaveta pino 2 ==", "== qrcode modelo 2 modulo 4
// erro L: <data> ==", "== espaco entre linhas 50 ==", and
// "== comando desconhecido 1B xx ==" for what this printer does not know.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/qrcode/bitmap.h"

namespace norvex::sim {

class DecodificadorEscPos {
 public:
  // Decodes everything the printer received so far (a command cut between
  // two calls is completed by the next bytes).
  void Receber(std::string_view bytes);

  std::string Transcricao() const;
  // The paper roll: 576 dots wide, text in a built-in bitmap font (accents
  // drawn without their marks), QR codes from their data, cuts as dashes.
  Bitmap Rolo() const;

  struct Trecho {
    std::string Texto;  // UTF-8
    bool Negrito = false, Sublinhado = false, Invertido = false, FonteB = false;
    int Largura = 1, Altura = 1;
  };
  struct Linha {
    enum Tipo { kTexto, kQrCode, kCorte } Tipo = kTexto;
    int Alinhamento = 0;  // 0 left, 1 centre, 2 right
    std::vector<Trecho> Trechos;
    std::string QrDados;
    int QrModulo = 3;
  };
  const std::vector<Linha>& Linhas() const { return linhas_; }

 private:
  std::size_t Comando(std::string_view b, std::size_t i);  // bytes used; 0: incomplete
  void Texto(unsigned char c);
  void FimDeLinha();
  void Evento(std::string texto);
  void Reset();

  std::string pendente_;
  std::vector<std::string> transcricao_;
  std::vector<Linha> linhas_;
  Linha linha_;
  Trecho modo_;
  int alinhamento_ = 0;
  int pagina_ = 0;
  int qrModelo_ = 2, qrModulo_ = 3, qrErro_ = 0;
  std::string qrDados_;
};

}  // namespace norvex::sim
