/*
 * Gathers, as compile-time constants, the numbers the driver exchanges with the PayGo Web library,
 * grouped by the library's prefixes, together with the calling-convention macro and the library's
 * file name. Each group has one integer type: 16-bit unsigned for information items, 8-bit
 * unsigned for operations, data kinds, validations and entry types, 32-bit unsigned for
 * confirmation statuses, and signed 16-bit for return codes. The data-request code switches on
 * PWDAT kinds, answers requests by PWINFO item, compares PWRET codes after each call, and writes
 * PWVAL and PWTYP values into the field definitions it hands to the application.
 */
#pragma once
// The PayGo Web library's numeric identifiers (PWINFO, PWOPER, PWCNF, PWRET,
// PWDAT, PWVAL, PWTYP) used by the driver, the file name of the library and
// its calling convention: __stdcall on 32-bit Windows, the platform's C
// convention elsewhere.
#include <cstddef>
#include <cstdint>

#if defined(_WIN32) && !defined(_WIN64)
// On 32-bit Windows __stdcall makes the callee pop its own arguments, so declarations using it
// must match how the library was built or the stack is left unbalanced. x64 Windows and other
// platforms have a single convention, so the macro expands to nothing there.
#define NORVEX_PGWEB_CALL __stdcall
#else
#define NORVEX_PGWEB_CALL
#endif

namespace norvex::tef::pgweb {


// File name of the library inside PathLib.
#if defined(_WIN32)
inline constexpr const char* kNomeBiblioteca = "PGWebLib.dll";
#else
// Every platform other than Windows takes the .so name, not only Linux.
inline constexpr const char* kNomeBiblioteca = "PGWebLib.so";
#endif

// PWINFO items.
inline constexpr std::uint16_t PWINFO_RET = 0;
// Answered from pontoCaptura_ without asking the user, unless ParametrosAdicionais has a line for
// this item.
inline constexpr std::uint16_t PWINFO_POSID = 17;
inline constexpr std::uint16_t PWINFO_AUTNAME = 21;
inline constexpr std::uint16_t PWINFO_AUTVER = 22;
inline constexpr std::uint16_t PWINFO_AUTDEV = 23;
// Answered automatically as address:port when enderecoIP_ is set, with a default port filled in
// when portaTCP_ is empty.
inline constexpr std::uint16_t PWINFO_DESTTCPIP = 27;
// Both the configured value and a typed value are reduced to digits before they are sent.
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
// CARDFULLPAN and CARDEXPDATE are set by the driver itself when the card number is typed instead
// of read by the PIN pad.
inline constexpr std::uint16_t PWINFO_CARDFULLPAN = 193;
inline constexpr std::uint16_t PWINFO_CARDEXPDATE = 194;
inline constexpr std::uint16_t PWINFO_CARDNAMESTD = 196;
inline constexpr std::uint16_t PWINFO_CARDPARCPAN = 200;
// A barcode answer is always stored under these two items, whatever item the request record names.
inline constexpr std::uint16_t PWINFO_BARCODENTMODE = 233;
inline constexpr std::uint16_t PWINFO_BARCODE = 234;
inline constexpr std::uint16_t PWINFO_MERCHADDDATA4 = 243;
inline constexpr std::uint16_t PWINFO_RCPTPRN = 244;
// Requests for these two items become hidden password fields that carry the driver's validation
// codes 100 and 101.
inline constexpr std::uint16_t PWINFO_AUTHMNGTUSER = 245;
inline constexpr std::uint16_t PWINFO_AUTHTECHUSER = 246;
inline constexpr std::uint16_t PWINFO_TRNORIGAUTHCODE = 254;
inline constexpr std::uint16_t PWINFO_PAYMNTTYPE = 7969;
inline constexpr std::uint16_t PWINFO_CHOLDERNAME = 7992;
inline constexpr std::uint16_t PWINFO_MERCHNAMEPDC = 7993;
inline constexpr std::uint16_t PWINFO_DEFAULTCARDPARCPAN = 8002;
// Read when a QR code display is requested; the code is drawn again only when this value changes.
inline constexpr std::uint16_t PWINFO_AUTHPOSQRCODE = 8055;
// USINGPINPAD and PPCOMMPORT are derived from PortaPinPad; a negative port answers USINGPINPAD
// with 0.
inline constexpr std::uint16_t PWINFO_USINGPINPAD = 32513;
inline constexpr std::uint16_t PWINFO_PPCOMMPORT = 32514;
// Holds the moment for the next idle call as twelve digits, YYMMDDhhmmss; text in any other form
// is logged and ignored.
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
// Several statuses exceed 65535 (the largest is 536881), so this group needs 32 bits.
inline constexpr std::uint32_t PWCNF_CNF_MANU_AUT = 12833;
inline constexpr std::uint32_t PWCNF_REV_MANU_AUT = 12849;
inline constexpr std::uint32_t PWCNF_REV_PRN_AUT = 78129;
inline constexpr std::uint32_t PWCNF_REV_DISP_AUT = 143665;
inline constexpr std::uint32_t PWCNF_REV_ABORT = 274737;
inline constexpr std::uint32_t PWCNF_REV_PWR_AUT = 536881;

// PWRET return codes.
inline constexpr std::int16_t PWRET_OK = 0;
// All codes are negative and fit in int16. The data-request code returns PWRET_OK only when a
// whole batch was answered, and returns PWRET_CANCEL when the user cancels or the PIN pad is
// aborted.
inline constexpr std::int16_t PWRET_FROMHOSTPENDTRN = -2599;
inline constexpr std::int16_t PWRET_FROMHOST = -2596;
inline constexpr std::int16_t PWRET_HOSTCONNERR = -2583;
inline constexpr std::int16_t PWRET_INVPARAM = -2499;
inline constexpr std::int16_t PWRET_NOTINST = -2498;
inline constexpr std::int16_t PWRET_MOREDATA = -2497;
inline constexpr std::int16_t PWRET_NODATA = -2496;
// DISPLAY carries a message in the event-loop buffer. NOTHING means there is no event yet, and the
// loop waits 300 ms before it polls again.
inline constexpr std::int16_t PWRET_DISPLAY = -2495;
inline constexpr std::int16_t PWRET_INVCALL = -2494;
inline constexpr std::int16_t PWRET_NOTHING = -2493;
inline constexpr std::int16_t PWRET_BUFOVFLW = -2492;
inline constexpr std::int16_t PWRET_CANCEL = -2491;
inline constexpr std::int16_t PWRET_TIMEOUT = -2490;
inline constexpr std::int16_t PWRET_TRNNOTINIT = -2488;
inline constexpr std::int16_t PWRET_DLLNOTINIT = -2487;
// A FALLBACK from a PIN pad card read switches to typing the card number.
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
// TratarRegistro switches on these kinds; a nonzero kind without a constant here reaches its
// default and is reported through Erro. MENU, TYPED and USERAUTH are the only kinds that
// RespostaAutomatica may answer from configuration.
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
// DefinicaoDoRegistro turns any library validation above PWVAL_DuplaDigitacao into PWVAL_Nenhuma,
// so the values 100 and 101 can only be set by the driver.
inline constexpr std::uint8_t PWVAL_NaoVazio = 1;
inline constexpr std::uint8_t PWVAL_Modulo10 = 2;
inline constexpr std::uint8_t PWVAL_CPF_CNPJ = 3;
inline constexpr std::uint8_t PWVAL_MMAA = 4;
inline constexpr std::uint8_t PWVAL_DDMMAA = 5;
// Double typing is handled inside ObterCampo: the answer is typed twice and the two must match,
// instead of going through ValidarRespostaCampo.
inline constexpr std::uint8_t PWVAL_DuplaDigitacao = 6;
// Set only for the manager and technical user items; Sigiloso treats both as secret, so the typed
// password is masked in the log.
inline constexpr std::uint8_t kValidacaoSenhaGerente = 100;
inline constexpr std::uint8_t kValidacaoSenhaTecnica = 101;

// PWTYP entry types.
inline constexpr std::uint8_t PWTYP_ReadOnly = 0;
// DefinicaoDoRegistro caps entry types at 7, and typed card capture turns ReadOnly into Numerico.
inline constexpr std::uint8_t PWTYP_Numerico = 1;
inline constexpr std::uint8_t PWTYP_Alfabetico = 2;
inline constexpr std::uint8_t PWTYP_AlfaNume = 3;
inline constexpr std::uint8_t PWTYP_AlfaNumEsp = 7;

// Records per PW_iExecTransac call, and the buffers the driver hands over.
inline constexpr std::int16_t kMaxRegistros = 10;
inline constexpr std::uint32_t kTamBufferResultado = 10240;
// LoopEventosPinPad allocates one byte more than this and passes this size, so the last byte
// always stays zero.
inline constexpr std::uint32_t kTamBufferPinPad = 512;

}  // namespace norvex::tef::pgweb
