#pragma once
// What the PayGo Web driver and our stand-in PayGo Web library share: the
// library's numeric identifiers used by either side, the data-request record
// (`PW_GetData`) with our own byte layout, and the function types of the
// library's exports. Both sides include this one header, so the layout cannot
// drift between them.
//
// Record layout (packed, little-endian, 12500 bytes per record, texts are
// zero-terminated Windows-1252 and may fill their whole array):
//
//   offset  size   field
//        0     2   wIdentificador          PWINFO item to answer
//        2     1   bTipoDeDado             PWDAT kind
//        3    85   szPrompt                up to 84 characters
//       88     1   bNumOpcoesMenu          at most kMaxOpcoesMenu
//       89  1640   vszTextoMenu[40][41]
//     1729  8000   vszValorMenu[40][200]
//     9729    41   szMascaraDeCaptura
//     9770     1   bTiposEntradaPermitidos PWTYP
//     9771     1   bTamanhoMinimo
//     9772     1   bTamanhoMaximo
//     9773     4   ulValorMinimo
//     9777     4   ulValorMaximo
//     9781     1   bOcultarDadosDigitados
//     9782     1   bValidacaoDado          PWVAL
//     9783     1   bAceitaNulo
//     9784    41   szValorInicial
//     9825     1   bTeclasDeAtalho
//     9826   101   szMsgValidacao
//     9927   101   szMsgConfirmacao
//    10028   101   szMsgDadoMaior
//    10129   101   szMsgDadoMenor
//    10230     1   bCapturarDataVencCartao
//    10231     4   ulTipoEntradaCartao
//    10235     1   bItemInicial
//    10236     1   bNumeroCapturas
//    10237   101   szMsgPrevia
//    10338     1   bTipoEntradaCodigoBarras
//    10339     1   bOmiteMsgAlerta
//    10340     1   bIniciaPelaEsquerda
//    10341     1   bNotificarCancelamento
//    10342     1   bAlinhaPelaDireita
//    10343  2157   reserved (zero)
//
// The library's exports use the platform's C convention, and __stdcall on
// 32-bit Windows.
#include <cstddef>
#include <cstdint>

#if defined(_WIN32) && !defined(_WIN64)
#define NORVEX_PGWEB_CALL __stdcall
#else
#define NORVEX_PGWEB_CALL
#endif

namespace norvex::tef::pgweb {

// File name of the library inside PathLib.
#if defined(_WIN32)
inline constexpr const char* kNomeBiblioteca = "PGWebLib.dll";
#else
inline constexpr const char* kNomeBiblioteca = "PGWebLib.so";
#endif

// PWINFO items.
inline constexpr std::uint16_t PWINFO_RET = 0;
inline constexpr std::uint16_t PWINFO_POSID = 17;
inline constexpr std::uint16_t PWINFO_AUTNAME = 21;
inline constexpr std::uint16_t PWINFO_AUTVER = 22;
inline constexpr std::uint16_t PWINFO_AUTDEV = 23;
inline constexpr std::uint16_t PWINFO_DESTTCPIP = 27;
inline constexpr std::uint16_t PWINFO_MERCHCNPJCPF = 28;
inline constexpr std::uint16_t PWINFO_AUTCAP = 36;
inline constexpr std::uint16_t PWINFO_TOTAMNT = 37;
inline constexpr std::uint16_t PWINFO_CURRENCY = 38;
inline constexpr std::uint16_t PWINFO_CURREXP = 39;
inline constexpr std::uint16_t PWINFO_FISCALREF = 40;
inline constexpr std::uint16_t PWINFO_CARDTYPE = 41;
inline constexpr std::uint16_t PWINFO_DATETIME = 49;
inline constexpr std::uint16_t PWINFO_REQNUM = 50;
inline constexpr std::uint16_t PWINFO_AUTHSYST = 53;
inline constexpr std::uint16_t PWINFO_VIRTMERCH = 54;
inline constexpr std::uint16_t PWINFO_AUTMERCHID = 56;
inline constexpr std::uint16_t PWINFO_FINTYPE = 59;
inline constexpr std::uint16_t PWINFO_INSTALLMENTS = 60;
inline constexpr std::uint16_t PWINFO_INSTALLMDATE = 61;
inline constexpr std::uint16_t PWINFO_RESULTMSG = 66;
inline constexpr std::uint16_t PWINFO_CNFREQ = 67;
inline constexpr std::uint16_t PWINFO_AUTLOCREF = 68;
inline constexpr std::uint16_t PWINFO_AUTEXTREF = 69;
inline constexpr std::uint16_t PWINFO_AUTHCODE = 70;
inline constexpr std::uint16_t PWINFO_AUTDATETIME = 72;
inline constexpr std::uint16_t PWINFO_DISCOUNTAMT = 73;
inline constexpr std::uint16_t PWINFO_CASHBACKAMT = 74;
inline constexpr std::uint16_t PWINFO_CARDNAME = 75;
inline constexpr std::uint16_t PWINFO_BOARDINGTAX = 77;
inline constexpr std::uint16_t PWINFO_TIPAMOUNT = 78;
inline constexpr std::uint16_t PWINFO_INSTALLM1AMT = 79;
inline constexpr std::uint16_t PWINFO_INSTALLMAMNT = 80;
inline constexpr std::uint16_t PWINFO_RCPTFULL = 82;
inline constexpr std::uint16_t PWINFO_RCPTMERCH = 83;
inline constexpr std::uint16_t PWINFO_RCPTCHOLDER = 84;
inline constexpr std::uint16_t PWINFO_RCPTCHSHORT = 85;
inline constexpr std::uint16_t PWINFO_TRNORIGDATE = 87;
inline constexpr std::uint16_t PWINFO_TRNORIGNSU = 88;
inline constexpr std::uint16_t PWINFO_TRNORIGAMNT = 96;
inline constexpr std::uint16_t PWINFO_TRNORIGAUTH = 98;
inline constexpr std::uint16_t PWINFO_PROCESSMSG = 111;
inline constexpr std::uint16_t PWINFO_TRNORIGREQNUM = 114;
inline constexpr std::uint16_t PWINFO_TRNORIGTIME = 115;
inline constexpr std::uint16_t PWINFO_CNCDSPMSG = 116;
inline constexpr std::uint16_t PWINFO_CNCPPMSG = 117;
inline constexpr std::uint16_t PWINFO_TRNORIGLOCREF = 120;
inline constexpr std::uint16_t PWINFO_CARDENTMODE = 192;
inline constexpr std::uint16_t PWINFO_CARDFULLPAN = 193;
inline constexpr std::uint16_t PWINFO_CARDEXPDATE = 194;
inline constexpr std::uint16_t PWINFO_CARDNAMESTD = 196;
inline constexpr std::uint16_t PWINFO_CARDPARCPAN = 200;
inline constexpr std::uint16_t PWINFO_BARCODENTMODE = 233;
inline constexpr std::uint16_t PWINFO_BARCODE = 234;
inline constexpr std::uint16_t PWINFO_MERCHADDDATA4 = 243;
inline constexpr std::uint16_t PWINFO_RCPTPRN = 244;
inline constexpr std::uint16_t PWINFO_AUTHMNGTUSER = 245;
inline constexpr std::uint16_t PWINFO_AUTHTECHUSER = 246;
inline constexpr std::uint16_t PWINFO_TRNORIGAUTHCODE = 254;
inline constexpr std::uint16_t PWINFO_PAYMNTTYPE = 7969;
inline constexpr std::uint16_t PWINFO_CHOLDERNAME = 7992;
inline constexpr std::uint16_t PWINFO_MERCHNAMEPDC = 7993;
inline constexpr std::uint16_t PWINFO_DEFAULTCARDPARCPAN = 8002;
inline constexpr std::uint16_t PWINFO_AUTHPOSQRCODE = 8055;
inline constexpr std::uint16_t PWINFO_USINGPINPAD = 32513;
inline constexpr std::uint16_t PWINFO_PPCOMMPORT = 32514;
inline constexpr std::uint16_t PWINFO_IDLEPROCTIME = 32516;
inline constexpr std::uint16_t PWINFO_PNDAUTHSYST = 32517;
inline constexpr std::uint16_t PWINFO_PNDVIRTMERCH = 32518;
inline constexpr std::uint16_t PWINFO_PNDREQNUM = 32519;
inline constexpr std::uint16_t PWINFO_PNDAUTLOCREF = 32520;
inline constexpr std::uint16_t PWINFO_PNDAUTEXTREF = 32521;
inline constexpr std::uint16_t PWINFO_PPINFO = 32533;
inline constexpr std::uint16_t PWINFO_DSPQRPREF = 32592;
inline constexpr std::uint16_t PWINFO_DATETIMERCPT = 48910;
// Highest item number ever collected from a finished transaction.
inline constexpr std::uint16_t kUltimoPWINFOColetado = 49040;

// PWOPER operations.
inline constexpr std::uint8_t PWOPER_NULL = 0;
inline constexpr std::uint8_t PWOPER_REPRINT = 16;
inline constexpr std::uint8_t PWOPER_RPTTRUNC = 17;
inline constexpr std::uint8_t PWOPER_RPTDETAIL = 18;
inline constexpr std::uint8_t PWOPER_RPTSUMMARY = 21;
inline constexpr std::uint8_t PWOPER_ADMIN = 32;
inline constexpr std::uint8_t PWOPER_SALE = 33;
inline constexpr std::uint8_t PWOPER_SALEVOID = 34;
inline constexpr std::uint8_t PWOPER_PREPAID = 35;
inline constexpr std::uint8_t PWOPER_CHECKINQ = 36;
inline constexpr std::uint8_t PWOPER_CRDBALINQ = 38;
inline constexpr std::uint8_t PWOPER_SETTLEMNT = 40;
inline constexpr std::uint8_t PWOPER_PREAUTH = 41;
inline constexpr std::uint8_t PWOPER_BILLPAYMENT = 52;
inline constexpr std::uint8_t PWOPER_VERSION = 252;

// PWCNF confirmation statuses.
inline constexpr std::uint32_t PWCNF_CNF_AUTO = 289;
inline constexpr std::uint32_t PWCNF_CNF_MANU_AUT = 12833;
inline constexpr std::uint32_t PWCNF_REV_MANU_AUT = 12849;
inline constexpr std::uint32_t PWCNF_REV_PRN_AUT = 78129;
inline constexpr std::uint32_t PWCNF_REV_DISP_AUT = 143665;
inline constexpr std::uint32_t PWCNF_REV_ABORT = 274737;
inline constexpr std::uint32_t PWCNF_REV_PWR_AUT = 536881;

// PWRET return codes.
inline constexpr std::int16_t PWRET_OK = 0;
inline constexpr std::int16_t PWRET_FROMHOSTPENDTRN = -2599;
inline constexpr std::int16_t PWRET_FROMHOST = -2596;
inline constexpr std::int16_t PWRET_HOSTCONNERR = -2583;
inline constexpr std::int16_t PWRET_INVPARAM = -2499;
inline constexpr std::int16_t PWRET_NOTINST = -2498;
inline constexpr std::int16_t PWRET_MOREDATA = -2497;
inline constexpr std::int16_t PWRET_NODATA = -2496;
inline constexpr std::int16_t PWRET_DISPLAY = -2495;
inline constexpr std::int16_t PWRET_INVCALL = -2494;
inline constexpr std::int16_t PWRET_NOTHING = -2493;
inline constexpr std::int16_t PWRET_BUFOVFLW = -2492;
inline constexpr std::int16_t PWRET_CANCEL = -2491;
inline constexpr std::int16_t PWRET_TIMEOUT = -2490;
inline constexpr std::int16_t PWRET_TRNNOTINIT = -2488;
inline constexpr std::int16_t PWRET_DLLNOTINIT = -2487;
inline constexpr std::int16_t PWRET_FALLBACK = -2486;
inline constexpr std::int16_t PWRET_WRITERR = -2485;
inline constexpr std::int16_t PWRET_PPCOMERR = -2484;
inline constexpr std::int16_t PWRET_NOMANDATORY = -2483;
inline constexpr std::int16_t PWRET_INVALIDTRN = -2482;
inline constexpr std::int16_t PWRET_PPS_CANCEL = -2113;
inline constexpr std::int16_t PWRET_PPS_TIMEOUT = -2112;
inline constexpr std::int16_t PWRET_PPS_CANCEL2 = -402;
inline constexpr std::int16_t PWRET_PPS_TIMEOUT2 = -400;

// PWDAT data-request kinds.
inline constexpr std::uint8_t PWDAT_MENU = 1;
inline constexpr std::uint8_t PWDAT_TYPED = 2;
inline constexpr std::uint8_t PWDAT_CARDINF = 3;
inline constexpr std::uint8_t PWDAT_PPENTRY = 5;
inline constexpr std::uint8_t PWDAT_PPENCPIN = 6;
inline constexpr std::uint8_t PWDAT_CARDOFF = 9;
inline constexpr std::uint8_t PWDAT_CARDONL = 10;
inline constexpr std::uint8_t PWDAT_PPCONF = 11;
inline constexpr std::uint8_t PWDAT_BARCODE = 12;
inline constexpr std::uint8_t PWDAT_PPREMCRD = 13;
inline constexpr std::uint8_t PWDAT_PPGENCMD = 14;
inline constexpr std::uint8_t PWDAT_PPDATAPOSCNF = 16;
inline constexpr std::uint8_t PWDAT_USERAUTH = 17;
inline constexpr std::uint8_t PWDAT_DSPCHECKOUT = 18;
inline constexpr std::uint8_t PWDAT_TSTKEY = 19;
inline constexpr std::uint8_t PWDAT_DSPQRCODE = 20;

// PWVAL validations (100 and 101 are the driver's own password checks).
inline constexpr std::uint8_t PWVAL_Nenhuma = 0;
inline constexpr std::uint8_t PWVAL_NaoVazio = 1;
inline constexpr std::uint8_t PWVAL_Modulo10 = 2;
inline constexpr std::uint8_t PWVAL_CPF_CNPJ = 3;
inline constexpr std::uint8_t PWVAL_MMAA = 4;
inline constexpr std::uint8_t PWVAL_DDMMAA = 5;
inline constexpr std::uint8_t PWVAL_DuplaDigitacao = 6;
inline constexpr std::uint8_t kValidacaoSenhaGerente = 100;
inline constexpr std::uint8_t kValidacaoSenhaTecnica = 101;

// PWTYP entry types.
inline constexpr std::uint8_t PWTYP_ReadOnly = 0;
inline constexpr std::uint8_t PWTYP_Numerico = 1;
inline constexpr std::uint8_t PWTYP_Alfabetico = 2;
inline constexpr std::uint8_t PWTYP_AlfaNume = 3;
inline constexpr std::uint8_t PWTYP_AlfaNumEsp = 7;

// Sizes of the record's arrays.
inline constexpr std::size_t kMaxOpcoesMenu = 40;
inline constexpr std::size_t kTamTextoMenu = 41;
inline constexpr std::size_t kTamValorMenu = 200;
inline constexpr std::size_t kTamPrompt = 85;
inline constexpr std::size_t kTamMascara = 41;
inline constexpr std::size_t kTamValorInicial = 41;
inline constexpr std::size_t kTamMensagem = 101;
inline constexpr std::size_t kTamRegistro = 12500;
// Records per PW_iExecTransac call, and the buffers the driver hands over.
inline constexpr std::int16_t kMaxRegistros = 10;
inline constexpr std::uint32_t kTamBufferResultado = 10240;
inline constexpr std::uint32_t kTamBufferPinPad = 512;

#pragma pack(push, 1)
struct PW_GetData {
  std::uint16_t wIdentificador;
  std::uint8_t bTipoDeDado;
  char szPrompt[kTamPrompt];
  std::uint8_t bNumOpcoesMenu;
  char vszTextoMenu[kMaxOpcoesMenu][kTamTextoMenu];
  char vszValorMenu[kMaxOpcoesMenu][kTamValorMenu];
  char szMascaraDeCaptura[kTamMascara];
  std::uint8_t bTiposEntradaPermitidos;
  std::uint8_t bTamanhoMinimo;
  std::uint8_t bTamanhoMaximo;
  std::uint32_t ulValorMinimo;
  std::uint32_t ulValorMaximo;
  std::uint8_t bOcultarDadosDigitados;
  std::uint8_t bValidacaoDado;
  std::uint8_t bAceitaNulo;
  char szValorInicial[kTamValorInicial];
  std::uint8_t bTeclasDeAtalho;
  char szMsgValidacao[kTamMensagem];
  char szMsgConfirmacao[kTamMensagem];
  char szMsgDadoMaior[kTamMensagem];
  char szMsgDadoMenor[kTamMensagem];
  std::uint8_t bCapturarDataVencCartao;
  std::uint32_t ulTipoEntradaCartao;
  std::uint8_t bItemInicial;
  std::uint8_t bNumeroCapturas;
  char szMsgPrevia[kTamMensagem];
  std::uint8_t bTipoEntradaCodigoBarras;
  std::uint8_t bOmiteMsgAlerta;
  std::uint8_t bIniciaPelaEsquerda;
  std::uint8_t bNotificarCancelamento;
  std::uint8_t bAlinhaPelaDireita;
  std::uint8_t reservado[2157];
};
#pragma pack(pop)
static_assert(sizeof(PW_GetData) == kTamRegistro, "PW_GetData must take 12500 bytes");
static_assert(offsetof(PW_GetData, szMascaraDeCaptura) == 9729);
static_assert(offsetof(PW_GetData, szMsgPrevia) == 10237);

// Function types of the library's exports (return codes are PWRET values).
extern "C" {
using FnPW_iInit = std::int16_t NORVEX_PGWEB_CALL(const char* pszWorkingDir);
using FnPW_iGetResult = std::int16_t NORVEX_PGWEB_CALL(std::uint16_t iInfo, char* pszData,
                                                        std::uint32_t ulDataSize);
using FnPW_iNewTransac = std::int16_t NORVEX_PGWEB_CALL(std::uint8_t bOper);
using FnPW_iAddParam = std::int16_t NORVEX_PGWEB_CALL(std::uint16_t iParam, const char* pszValue);
using FnPW_iExecTransac = std::int16_t NORVEX_PGWEB_CALL(PW_GetData vstParam[],
                                                          std::int16_t* piNumParam);
using FnPW_iConfirmation = std::int16_t NORVEX_PGWEB_CALL(
    std::uint32_t ulResult, const char* pszReqNum, const char* pszLocRef, const char* pszExtRef,
    const char* pszVirtMerch, const char* pszAuthSyst);
using FnPW_iSemArgumentos = std::int16_t NORVEX_PGWEB_CALL();  // IdleProc, PPAbort, PPRemoveCard
using FnPW_iPPEventLoop = std::int16_t NORVEX_PGWEB_CALL(char* pszDisplay,
                                                          std::uint32_t ulDisplaySize);
using FnPW_iPPIndice = std::int16_t NORVEX_PGWEB_CALL(std::uint16_t uiIndex);  // PPGetCard...
using FnPW_iPPDisplay = std::int16_t NORVEX_PGWEB_CALL(const char* pszMsg);
using FnPW_iPPGetUserData = std::int16_t NORVEX_PGWEB_CALL(std::uint16_t uiMessageId,
                                                            std::uint8_t bMinLen,
                                                            std::uint8_t bMaxLen,
                                                            std::int16_t iToutSec, char* pszData);
using FnPW_iPPCommTest = std::int16_t NORVEX_PGWEB_CALL(char* pszDisplay,
                                                         std::uint32_t ulDisplaySize,
                                                         std::uint8_t* pbResult);
using FnPW_End = void NORVEX_PGWEB_CALL();
}

}  // namespace norvex::tef::pgweb
