#pragma once
// What each printer model understands: the bytes of every function the tag
// language uses, the model's numbers for the code pages and whether it prints
// QR codes. An empty sequence means the model has no documented command for
// that function: the encoder then leaves the effect out (italic), does it
// with text (alignment by spaces, QR code data as text) or with line feeds
// (a cut becomes the feed between receipts).
#include <array>
#include <optional>
#include <string>

#include "platform/posprinter/pos_printer.h"

namespace norvex::posprinter {

struct PerfilImpressora {
  std::string Inicializa;
  std::string NegritoLiga, NegritoDesliga;
  std::string ExpandidoLiga, ExpandidoDesliga;
  std::string CondensadoLiga, CondensadoDesliga;
  std::string InvertidoLiga, InvertidoDesliga;
  std::string SublinhadoLiga, SublinhadoDesliga;
  std::string ItalicoLiga, ItalicoDesliga;
  std::array<std::string, 3> Alinhamento;  // left, centre, right
  std::string CorteTotal, CorteParcial;
  std::string AbreGaveta;
  std::string EspacoLinhas;                 // followed by one byte n
  std::string SelecionaPagina;              // followed by the page number
  // The model's number for each TZOZuPosPaginaCodigo, when documented.
  std::array<std::optional<int>, 7> NumeroPagina;
  bool QrCodeEscPos = false;                // GS ( k, function 165-181
  bool SemComandos = false;                 // plain text (ppTexto)
};

const PerfilImpressora& Perfil(TZOZuPosPrinterModelo modelo);

// The page actually used: the chosen one when the model has a number for it
// (or it needs none: pcNone, pcUTF8), else pc850, then pc437, then pcNone.
TZOZuPosPaginaCodigo PaginaEfetiva(const PerfilImpressora& perfil, TZOZuPosPaginaCodigo escolhida);

}  // namespace norvex::posprinter
