#include "platform/posprinter/perfil.h"

namespace norvex::posprinter {
namespace {

using P = TZOZuPosPaginaCodigo;

std::string B(std::initializer_list<unsigned char> bytes) { return std::string(bytes.begin(), bytes.end()); }

std::size_t Idx(P p) { return static_cast<std::size_t>(p); }

// Epson ESC/POS as its references document it.
PerfilImpressora EscPosEpson() {
  PerfilImpressora p;
  p.Inicializa = B({0x1B, 0x40});
  p.NegritoLiga = B({0x1B, 0x45, 0x01});
  p.NegritoDesliga = B({0x1B, 0x45, 0x00});
  p.ExpandidoLiga = B({0x1D, 0x21, 0x10});
  p.ExpandidoDesliga = B({0x1D, 0x21, 0x00});
  p.CondensadoLiga = B({0x1B, 0x4D, 0x01});
  p.CondensadoDesliga = B({0x1B, 0x4D, 0x00});
  p.InvertidoLiga = B({0x1D, 0x42, 0x01});
  p.InvertidoDesliga = B({0x1D, 0x42, 0x00});
  p.SublinhadoLiga = B({0x1B, 0x2D, 0x01});
  p.SublinhadoDesliga = B({0x1B, 0x2D, 0x00});
  p.Alinhamento = {B({0x1B, 0x61, 0x00}), B({0x1B, 0x61, 0x01}), B({0x1B, 0x61, 0x02})};
  p.CorteTotal = B({0x1D, 0x56, 0x00});
  p.CorteParcial = B({0x1D, 0x56, 0x01});
  p.AbreGaveta = B({0x1B, 0x70, 0x00, 0x32, 0xFA});  // pin 2, 100 ms on, 500 ms off
  p.EspacoLinhas = B({0x1B, 0x33});
  p.SelecionaPagina = B({0x1B, 0x74});
  p.NumeroPagina[Idx(P::pc437)] = 0;
  p.NumeroPagina[Idx(P::pc850)] = 2;
  p.NumeroPagina[Idx(P::pc860)] = 3;
  p.NumeroPagina[Idx(P::pc1252)] = 16;  // the value in common use
  p.NumeroPagina[Idx(P::pc852)] = 18;   // the value in common use
  p.QrCodeEscPos = true;
  return p;
}

// Bematech in its own ESC/Bema language.
PerfilImpressora EscBema() {
  PerfilImpressora p;
  p.NegritoLiga = B({0x1B, 0x45});
  p.NegritoDesliga = B({0x1B, 0x46});
  p.ExpandidoLiga = B({0x1B, 0x57, 0x01});
  p.ExpandidoDesliga = B({0x1B, 0x57, 0x00});
  p.CondensadoLiga = B({0x0F});
  p.CondensadoDesliga = B({0x1B, 0x0F});
  p.SublinhadoLiga = B({0x1B, 0x2D, 0x01});
  p.SublinhadoDesliga = B({0x1B, 0x2D, 0x00});
  p.ItalicoLiga = B({0x1B, 0x34});
  p.ItalicoDesliga = B({0x1B, 0x35});
  p.CorteTotal = B({0x1B, 0x77});
  p.CorteParcial = B({0x1B, 0x6D});
  p.EspacoLinhas = B({0x1B, 0x33});
  p.SelecionaPagina = B({0x1B, 0x74});
  p.NumeroPagina[Idx(P::pc850)] = 2;
  p.NumeroPagina[Idx(P::pc437)] = 3;
  p.NumeroPagina[Idx(P::pc860)] = 4;
  return p;
}

// Daruma's single-byte controls.
PerfilImpressora EscDaruma() {
  PerfilImpressora p;
  p.NegritoLiga = B({0x11});
  p.NegritoDesliga = B({0x13});
  p.ExpandidoLiga = B({0x0E});
  p.ExpandidoDesliga = B({0x14});
  p.CondensadoLiga = B({0x0F});
  p.CondensadoDesliga = B({0x12});
  return p;
}

// Star Line mode. ESC d n cuts here (it feeds on ESC/POS printers).
PerfilImpressora EscPosStar() {
  PerfilImpressora p;
  p.NegritoLiga = B({0x1B, 0x45});
  p.NegritoDesliga = B({0x1B, 0x46});
  p.ExpandidoLiga = B({0x1B, 0x57, 0x01});
  p.ExpandidoDesliga = B({0x1B, 0x57, 0x00});
  p.InvertidoLiga = B({0x1B, 0x34});
  p.InvertidoDesliga = B({0x1B, 0x35});
  p.SublinhadoLiga = B({0x1B, 0x2D, 0x01});
  p.SublinhadoDesliga = B({0x1B, 0x2D, 0x00});
  p.CorteTotal = B({0x1B, 0x64, 0x02});
  p.CorteParcial = B({0x1B, 0x64, 0x03});
  return p;
}

// Zjiang: Epson commands, but every GS V cut is partial; there is no full cut.
PerfilImpressora EscZJiang() {
  PerfilImpressora p = EscPosEpson();
  p.CorteTotal = p.CorteParcial;
  return p;
}

// Datecs: Epson commands with its own page numbers; only PC437 (0) is known.
PerfilImpressora EscDatecs() {
  PerfilImpressora p = EscPosEpson();
  p.NumeroPagina = {};
  p.NumeroPagina[Idx(P::pc437)] = 0;
  return p;
}

PerfilImpressora Texto() {
  PerfilImpressora p;
  p.SemComandos = true;
  return p;
}

}  // namespace

const PerfilImpressora& Perfil(TZOZuPosPrinterModelo modelo) {
  using M = TZOZuPosPrinterModelo;
  static const PerfilImpressora texto = Texto(), epson = EscPosEpson(), bema = EscBema(), daruma = EscDaruma(),
                                star = EscPosStar(), zjiang = EscZJiang(), datecs = EscDatecs();
  switch (modelo) {
    case M::ppTexto:
    case M::ppExterno: return texto;
    case M::ppEscBematech: return bema;
    case M::ppEscDaruma: return daruma;
    case M::ppEscPosStar: return star;
    case M::ppEscZJiang: return zjiang;
    case M::ppEscDatecs: return datecs;
    // Vox, Diebold, Epson P2, Custom, GPrinter and Sunmi: Epson-compatible.
    default: return epson;
  }
}

TZOZuPosPaginaCodigo PaginaEfetiva(const PerfilImpressora& perfil, TZOZuPosPaginaCodigo escolhida) {
  if (escolhida == P::pcNone || escolhida == P::pcUTF8) return escolhida;
  if (perfil.SemComandos) return escolhida;  // a text file is read in the chosen page
  for (P p : {escolhida, P::pc850, P::pc437}) {
    if (perfil.NumeroPagina[Idx(p)]) return p;
  }
  return P::pcNone;
}

}  // namespace norvex::posprinter
