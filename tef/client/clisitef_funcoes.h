#pragma once
// What the CliSiTef driver and our stand-in CliSiTef library share: the
// library's file name, its control return codes and the function types of
// its exports. Texts are 8-bit, zero-terminated.
//
// The exports use the platform's C convention, and __stdcall on 32-bit
// Windows.
#include <cstdint>

#if defined(_WIN32) && !defined(_WIN64)
#define NORVEX_CLISITEF_CALL __stdcall
#else
#define NORVEX_CLISITEF_CALL
#endif

namespace norvex::tef::clisitef {

inline constexpr const char* kNomeBiblioteca = "CliSiTef32I.dll";

// Return codes with a control meaning.
inline constexpr std::int32_t kContinuar = 10000;  // the command loop must go on
inline constexpr std::int32_t kSucesso = 0;
inline constexpr std::int32_t kAbortadoPelaAutomacao = -10000;

// Size of the buffer of ContinuaFuncaoSiTefInterativo, and of the answer of
// ObtemDadoPinPadDiretoEx.
inline constexpr std::int32_t kTamanhoBuffer = 20001;
inline constexpr std::int32_t kTamanhoDadoPinPad = 23;

using FnConfiguraIntSiTefInterativoEx = std::int32_t NORVEX_CLISITEF_CALL(
    const char* EnderecoIP, const char* CodigoLoja, const char* NumeroTerminal,
    std::int16_t Reservado, const char* ParametrosAdicionais);
using FnIniciaFuncaoSiTefInterativo = std::int32_t NORVEX_CLISITEF_CALL(
    std::int32_t Modalidade, const char* Valor, const char* CupomFiscal,
    const char* DataFiscal, const char* HoraFiscal, const char* Operador,
    const char* ParamAdic);
// Continua: 0 go on, 1 back, -1 stop.
using FnContinuaFuncaoSiTefInterativo = std::int32_t NORVEX_CLISITEF_CALL(
    std::int32_t* ProximoComando, std::int32_t* TipoCampo, std::int16_t* TamanhoMinimo,
    std::int16_t* TamanhoMaximo, char* Buffer, std::int32_t TamanhoBuffer,
    std::int32_t Continua);
using FnFinalizaFuncaoSiTefInterativo = void NORVEX_CLISITEF_CALL(
    std::int16_t Confirma, const char* CupomFiscal, const char* DataFiscal,
    const char* HoraFiscal, const char* ParamAdic);
using FnEscreveMensagemPermanentePinPad = std::int32_t NORVEX_CLISITEF_CALL(const char* Mensagem);
using FnObtemDadoPinPadDiretoEx = std::int32_t NORVEX_CLISITEF_CALL(
    const char* ChaveAcesso, const char* Identificador, const char* Entrada, char* Saida);

}  // namespace norvex::tef::clisitef
