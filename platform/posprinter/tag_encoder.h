#pragma once
// Translates the receipt tag language into a model's bytes.
//
//   </zera>                      reset the printer and every mode
//   </lf>                        line feed
//   </linha_simples> </linha_dupla>  a rule of '-' or '=' over the line
//   </corte_total> </corte_parcial> </corte>  feed the lines between receipts, cut
//   </abre_gaveta>               pulse the cash drawer
//   <n> <e> <c> <in> <s> <i>     bold, expanded, condensed, inverse, underline,
//                                italic until the matching closing tag
//   </ae> </ce> </ad>            left, centre, right for the following lines;
//   <ce>…</ce> <ad>…</ad>        the same for the enclosed lines only
//   <qrcode_tipo>1|2</qrcode_tipo> <qrcode_largura>1-16</qrcode_largura>
//   <qrcode_error>0-3</qrcode_error> <qrcode>data</qrcode>
// Tag names ignore case. Anything else between '<' and '>' is printed as it is.
// A line holding only a rule, a cut, a QR code, the drawer or the reset adds
// no empty line of its own.
// Control characters of the text are not sent (a tab becomes a space).
#include <string>
#include <string_view>

#include "platform/posprinter/perfil.h"

namespace norvex::posprinter {

struct ConfigCodificador {
  TZOZuPosPrinterModelo Modelo = TZOZuPosPrinterModelo::ppEscPosEpson;
  TZOZuPosPaginaCodigo Pagina = TZOZuPosPaginaCodigo::pc850;
  int ColunasNormal = 48;
  int ColunasExpandida = 24;
  int ColunasCondensada = 64;
  int EspacoLinhas = 0;        // 0: the printer's default spacing
  int LinhasEntreCupons = 0;
};

class CodificadorTags {
 public:
  explicit CodificadorTags(const ConfigCodificador& config);

  // The bytes that put the printer in a known state (as "</zera>").
  std::string Zera();
  // The bytes for a tagged UTF-8 text. Modes and alignment carry over to the
  // next call, as they do on the printer; a last line without LF is ended.
  std::string Codificar(std::string_view texto);

 private:
  enum Modo { kNegrito, kExpandido, kCondensado, kInvertido, kSublinhado, kItalico, kModos };
  enum Alinha { kEsquerda, kCentro, kDireita };

  void Tag(const std::string& nome, std::string_view texto, std::size_t& pos);
  void Texto(std::string_view utf8);
  void MudaModo(Modo modo, bool liga);
  void FimDeLinha();
  void FechaLinhaAberta();
  void Regua(char c);
  void Corte(bool parcial);
  void QrCode(std::string_view dados);
  void Alinhar(Alinha a);
  int ColunasAtuais() const;
  std::string Parametro(const std::string& nome, std::string_view texto, std::size_t& pos);

  ConfigCodificador config_;
  const PerfilImpressora& perfil_;
  TZOZuPosPaginaCodigo pagina_;
  std::string saida_;
  std::string linha_;          // bytes of the line being built
  double larguraLinha_ = 0;    // its width in normal-font columns
  int colunasInicioLinha_ = 0; // font columns when the line began
  bool modos_[kModos] = {};
  Alinha alinha_ = kEsquerda;
  Alinha alinhaLinha_ = kEsquerda;   // of the line being built
  Alinha alinhaEnviado_ = kEsquerda;
  bool blocoAlinhado_ = false; // inside <ce>…</ce> or <ad>…</ad>
  bool linhaPropria_ = false;  // the last thing was a tag that makes its own line
  int qrTipo_ = 2, qrLargura_ = 4, qrErro_ = 0;
};

}  // namespace norvex::posprinter
