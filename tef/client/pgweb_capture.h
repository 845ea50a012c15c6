#pragma once
// The PayGo Web library's data-request record (PW_GetData) and the function
// types of its exports, declared as the vendor's integration kit declares
// them: natural alignment (no packing), Word = unsigned 16 bits, Byte =
// unsigned 8 bits, Uint32 = C `unsigned long`. So the record takes 12500
// bytes on 32-bit Windows and 12520 on Linux x86-64, where `unsigned long`
// has 8 bytes; the compiler lays it out from the member types, and the
// asserts below pin every offset the kit publishes for both targets.
//
// Texts are 8-bit Windows text. A text may fill its whole array without a
// terminator (a prompt of 84 characters does), so it is always read within
// its array's size.
#include <cstddef>
#include <cstdint>

#include "tef/client/pgweb_codigos.h"

namespace norvex::tef::pgweb {

// Integer types of the kit.
using Word = std::uint16_t;
using Byte = std::uint8_t;
using Uint32 = unsigned long;
static_assert(sizeof(Uint32) == 4 || sizeof(Uint32) == 8);
#if defined(_WIN32)
static_assert(sizeof(Uint32) == 4, "unsigned long has 4 bytes on Windows");
#endif

// Sizes of the record's arrays.
inline constexpr std::size_t kTamPrompt = 84;
inline constexpr std::size_t kMaxOpcoesMenu = 40;
inline constexpr std::size_t kTamTextoMenu = 41;
inline constexpr std::size_t kTamValorMenu = 256;
inline constexpr std::size_t kTamMascara = 41;
inline constexpr std::size_t kTamValorInicial = 41;
inline constexpr std::size_t kTamMensagem = 84;

struct PW_GetData {
  Word wIdentificador;  // PWINFO item to answer
  Byte bTipoDeDado;     // PWDAT
  char szPrompt[kTamPrompt];
  Byte bNumOpcoesMenu;
  char vszTextoMenu[kMaxOpcoesMenu][kTamTextoMenu];
  char vszValorMenu[kMaxOpcoesMenu][kTamValorMenu];
  char szMascaraDeCaptura[kTamMascara];
  Byte bTiposEntradaPermitidos;  // PWTYP
  Byte bTamanhoMinimo;
  Byte bTamanhoMaximo;
  Uint32 ulValorMinimo;
  Uint32 ulValorMaximo;
  Byte bOcultarDadosDigitados;
  Byte bValidacaoDado;  // PWVAL
  Byte bAceitaNulo;
  char szValorInicial[kTamValorInicial];
  Byte bTeclasDeAtalho;
  char szMsgValidacao[kTamMensagem];
  char szMsgConfirmacao[kTamMensagem];
  char szMsgDadoMaior[kTamMensagem];
  char szMsgDadoMenor[kTamMensagem];
  Byte bCapturarDataVencCartao;
  Uint32 ulTipoEntradaCartao;
  Byte bItemInicial;
  Byte bNumeroCapturas;
  char szMsgPrevia[kTamMensagem];
  Byte bTipoEntradaCodigoBarras;
  Byte bOmiteMsgAlerta;
  Byte bIniciaPelaEsquerda;
  Byte bNotificarCancelamento;
  Byte bAlinhaPelaDireita;
};

// The kit's offsets from ulValorMinimo on, which move with the size of
// Uint32: 32-bit Windows (4 bytes) and Linux x86-64 (8 bytes).
struct LayoutPW_GetData {
  std::size_t ulValorMinimo, ulValorMaximo, bOcultarDadosDigitados, szValorInicial,
      bTeclasDeAtalho, szMsgValidacao, bCapturarDataVencCartao, ulTipoEntradaCartao, bItemInicial,
      szMsgPrevia, bTipoEntradaCodigoBarras, tamanho;
};
inline constexpr LayoutPW_GetData kLayoutWin32 = {12012, 12016, 12020, 12023, 12064, 12065,
                                                  12401, 12404, 12408, 12410, 12494, 12500};
inline constexpr LayoutPW_GetData kLayoutLinux64 = {12016, 12024, 12032, 12035, 12076, 12077,
                                                    12413, 12416, 12424, 12426, 12510, 12520};
inline constexpr LayoutPW_GetData kLayout = sizeof(Uint32) == 4 ? kLayoutWin32 : kLayoutLinux64;
inline constexpr std::size_t kTamRegistro = kLayout.tamanho;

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
static_assert(offsetof(PW_GetData, ulValorMinimo) == kLayout.ulValorMinimo);
static_assert(offsetof(PW_GetData, ulValorMaximo) == kLayout.ulValorMaximo);
static_assert(offsetof(PW_GetData, bOcultarDadosDigitados) == kLayout.bOcultarDadosDigitados);
static_assert(offsetof(PW_GetData, bValidacaoDado) == kLayout.bOcultarDadosDigitados + 1);
static_assert(offsetof(PW_GetData, bAceitaNulo) == kLayout.bOcultarDadosDigitados + 2);
static_assert(offsetof(PW_GetData, szValorInicial) == kLayout.szValorInicial);
static_assert(offsetof(PW_GetData, bTeclasDeAtalho) == kLayout.bTeclasDeAtalho);
static_assert(offsetof(PW_GetData, szMsgValidacao) == kLayout.szMsgValidacao);
static_assert(offsetof(PW_GetData, szMsgConfirmacao) == kLayout.szMsgValidacao + 84);
static_assert(offsetof(PW_GetData, szMsgDadoMaior) == kLayout.szMsgValidacao + 2 * 84);
static_assert(offsetof(PW_GetData, szMsgDadoMenor) == kLayout.szMsgValidacao + 3 * 84);
static_assert(offsetof(PW_GetData, bCapturarDataVencCartao) == kLayout.bCapturarDataVencCartao);
static_assert(offsetof(PW_GetData, ulTipoEntradaCartao) == kLayout.ulTipoEntradaCartao);
static_assert(offsetof(PW_GetData, bItemInicial) == kLayout.bItemInicial);
static_assert(offsetof(PW_GetData, bNumeroCapturas) == kLayout.bItemInicial + 1);
static_assert(offsetof(PW_GetData, szMsgPrevia) == kLayout.szMsgPrevia);
static_assert(offsetof(PW_GetData, bTipoEntradaCodigoBarras) == kLayout.bTipoEntradaCodigoBarras);
static_assert(offsetof(PW_GetData, bOmiteMsgAlerta) == kLayout.bTipoEntradaCodigoBarras + 1);
static_assert(offsetof(PW_GetData, bIniciaPelaEsquerda) == kLayout.bTipoEntradaCodigoBarras + 2);
static_assert(offsetof(PW_GetData, bNotificarCancelamento) == kLayout.bTipoEntradaCodigoBarras + 3);
static_assert(offsetof(PW_GetData, bAlinhaPelaDireita) == kLayout.bTipoEntradaCodigoBarras + 4);
static_assert(sizeof(PW_GetData) == kLayout.tamanho);

// Function types of the library's exports (return codes are PWRET values).
extern "C" {
using FnPW_iInit = std::int16_t NORVEX_PGWEB_CALL(const char* pszWorkingDir);
using FnPW_iGetResult = std::int16_t NORVEX_PGWEB_CALL(Word iInfo, char* pszData,
                                                        Uint32 ulDataSize);
using FnPW_iNewTransac = std::int16_t NORVEX_PGWEB_CALL(Byte bOper);
using FnPW_iAddParam = std::int16_t NORVEX_PGWEB_CALL(Word iParam, const char* pszValue);
using FnPW_iExecTransac = std::int16_t NORVEX_PGWEB_CALL(PW_GetData vstParam[],
                                                          std::int16_t* piNumParam);
using FnPW_iConfirmation = std::int16_t NORVEX_PGWEB_CALL(
    Uint32 ulResult, const char* pszReqNum, const char* pszLocRef, const char* pszExtRef,
    const char* pszVirtMerch, const char* pszAuthSyst);
using FnPW_iSemArgumentos = std::int16_t NORVEX_PGWEB_CALL();  // IdleProc, PPAbort, PPRemoveCard
using FnPW_iPPEventLoop = std::int16_t NORVEX_PGWEB_CALL(char* pszDisplay, Uint32 ulDisplaySize);
using FnPW_iPPIndice = std::int16_t NORVEX_PGWEB_CALL(Word uiIndex);  // PPGetCard...
using FnPW_iPPDisplay = std::int16_t NORVEX_PGWEB_CALL(const char* pszMsg);
using FnPW_iPPGetUserData = std::int16_t NORVEX_PGWEB_CALL(Word uiMessageId, Byte bMinLen,
                                                            Byte bMaxLen, std::int16_t iToutSec,
                                                            char* pszData);
using FnPW_iPPCommTest = std::int16_t NORVEX_PGWEB_CALL(char* pszDisplay, Uint32 ulDisplaySize,
                                                         Byte* pbResult);
using FnPW_End = void NORVEX_PGWEB_CALL();
}

}  // namespace norvex::tef::pgweb
