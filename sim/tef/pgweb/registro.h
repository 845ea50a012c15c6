/*
 * Declares a C-layout record for a data request, with fixed-size text buffers, counts and limits,
 * and pins its layout with compile-time checks against a table of offsets for two platforms.
 * Uint32 is the only field type whose size differs between the two, so Offset picks a column by
 * its width. Each static_assert then fails the build if a field lands anywhere else. PGWEB_STDCALL
 * gives the calling convention for the exports declared with it.
 */
#pragma once
// The data-request record of the PayGo Web library as the vendor's
// integration kit publishes it, written here from that table on its own (the
// driver has its own declaration): natural alignment, Word = unsigned 16 bits,
// Byte = unsigned 8 bits, Uint32 = C `unsigned long`. The exports are
// __stdcall on 32-bit Windows.
#include <cstddef>
#include <cstdint>

#if defined(_WIN32) && !defined(_WIN64)
// Only 32-bit Windows gets __stdcall; on every other target the macro expands to nothing.
#define PGWEB_STDCALL __stdcall
#else
#define PGWEB_STDCALL
#endif

namespace norvex::sim::pgweb {

using Word = std::uint16_t;
using Byte = std::uint8_t;
using Uint32 = unsigned long;

// Rows of both menu arrays: vszValorMenu starts at 88 + 40 × 41 = 1728 and szMascaraDeCaptura at
// 1728 + 40 × 256 = 11968, as the asserts below check.
inline constexpr std::size_t kOpcoesMenu = 40;

// No padding is written by hand, so field order and array sizes alone must make natural alignment
// land every member on the offset asserted below.
struct PW_GetData {
  Word wIdentificador;
  Byte bTipoDeDado;
  char szPrompt[84];
  Byte bNumOpcoesMenu;
  char vszTextoMenu[kOpcoesMenu][41];
  char vszValorMenu[kOpcoesMenu][256];
  char szMascaraDeCaptura[41];
  Byte bTiposEntradaPermitidos;
  Byte bTamanhoMinimo;
  Byte bTamanhoMaximo;
  // This is the first member wider than a byte after bTamanhoMaximo at 12011, so it is padded to
  // 12012 when Uint32 is 4 bytes and to 12016 when it is 8.
  Uint32 ulValorMinimo;
  Uint32 ulValorMaximo;
  Byte bOcultarDadosDigitados;
  Byte bValidacaoDado;
  Byte bAceitaNulo;
  char szValorInicial[41];
  Byte bTeclasDeAtalho;
  char szMsgValidacao[84];
  char szMsgConfirmacao[84];
  char szMsgDadoMaior[84];
  char szMsgDadoMenor[84];
  Byte bCapturarDataVencCartao;
  // This follows bCapturarDataVencCartao at 12401 (or 12413), so it is aligned up to 12404 (or
  // 12416).
  Uint32 ulTipoEntradaCartao;
  Byte bItemInicial;
  Byte bNumeroCapturas;
  char szMsgPrevia[84];
  Byte bTipoEntradaCodigoBarras;
  Byte bOmiteMsgAlerta;
  Byte bIniciaPelaEsquerda;
  Byte bNotificarCancelamento;
  Byte bAlinhaPelaDireita;
};

// The kit's table: offsets on 32-bit Windows (4-byte Uint32) and on Linux
// x86-64 (8-byte Uint32).
constexpr std::size_t Offset(std::size_t win32, std::size_t linux64) {
  // Returns the first argument when Uint32 is 4 bytes and the second otherwise; the assert below
  // leaves 8 as the only other width.
  return sizeof(Uint32) == 4 ? win32 : linux64;
}
static_assert(sizeof(Uint32) == 4 || sizeof(Uint32) == 8);
static_assert(offsetof(PW_GetData, wIdentificador) == 0);
static_assert(offsetof(PW_GetData, bTipoDeDado) == 2);
static_assert(offsetof(PW_GetData, szPrompt) == 3);
static_assert(offsetof(PW_GetData, bNumOpcoesMenu) == 87);
static_assert(offsetof(PW_GetData, vszTextoMenu) == 88);
static_assert(offsetof(PW_GetData, vszValorMenu) == 1728);
static_assert(offsetof(PW_GetData, szMascaraDeCaptura) == 11968);
static_assert(offsetof(PW_GetData, bTiposEntradaPermitidos) == 12009);
static_assert(offsetof(PW_GetData, bTamanhoMinimo) == 12010);
static_assert(offsetof(PW_GetData, bTamanhoMaximo) == 12011);
static_assert(offsetof(PW_GetData, ulValorMinimo) == Offset(12012, 12016));
static_assert(offsetof(PW_GetData, ulValorMaximo) == Offset(12016, 12024));
static_assert(offsetof(PW_GetData, bOcultarDadosDigitados) == Offset(12020, 12032));
static_assert(offsetof(PW_GetData, bValidacaoDado) == Offset(12021, 12033));
static_assert(offsetof(PW_GetData, bAceitaNulo) == Offset(12022, 12034));
static_assert(offsetof(PW_GetData, szValorInicial) == Offset(12023, 12035));
static_assert(offsetof(PW_GetData, bTeclasDeAtalho) == Offset(12064, 12076));
static_assert(offsetof(PW_GetData, szMsgValidacao) == Offset(12065, 12077));
static_assert(offsetof(PW_GetData, szMsgConfirmacao) == Offset(12149, 12161));
static_assert(offsetof(PW_GetData, szMsgDadoMaior) == Offset(12233, 12245));
static_assert(offsetof(PW_GetData, szMsgDadoMenor) == Offset(12317, 12329));
static_assert(offsetof(PW_GetData, bCapturarDataVencCartao) == Offset(12401, 12413));
static_assert(offsetof(PW_GetData, ulTipoEntradaCartao) == Offset(12404, 12416));
static_assert(offsetof(PW_GetData, bItemInicial) == Offset(12408, 12424));
static_assert(offsetof(PW_GetData, bNumeroCapturas) == Offset(12409, 12425));
static_assert(offsetof(PW_GetData, szMsgPrevia) == Offset(12410, 12426));
static_assert(offsetof(PW_GetData, bTipoEntradaCodigoBarras) == Offset(12494, 12510));
static_assert(offsetof(PW_GetData, bOmiteMsgAlerta) == Offset(12495, 12511));
static_assert(offsetof(PW_GetData, bIniciaPelaEsquerda) == Offset(12496, 12512));
static_assert(offsetof(PW_GetData, bNotificarCancelamento) == Offset(12497, 12513));
static_assert(offsetof(PW_GetData, bAlinhaPelaDireita) == Offset(12498, 12514));
// The last member ends at 12499 (or 12515), and the total rounds up to a multiple of the Uint32
// alignment, 12500 (or 12520), so every element of an array of records stays aligned.
static_assert(sizeof(PW_GetData) == Offset(12500, 12520));

}  // namespace norvex::sim::pgweb
