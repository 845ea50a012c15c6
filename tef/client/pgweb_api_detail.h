#pragma once
// Internals shared by the files of the PayGo Web driver.
#include <string>
#include <string_view>

#include "platform/dynlib/dynamic_library.h"
#include "tef/client/pgweb_api.h"
#include "tef/client/pgweb_capture.h"

namespace norvex::tef {

struct TZOZuTEFPGWebAPI::Funcoes {
  DynamicLibrary biblioteca;
  std::string arquivo;
  pgweb::FnPW_iInit* PW_iInit = nullptr;
  pgweb::FnPW_iGetResult* PW_iGetResult = nullptr;
  pgweb::FnPW_iNewTransac* PW_iNewTransac = nullptr;
  pgweb::FnPW_iAddParam* PW_iAddParam = nullptr;
  pgweb::FnPW_iExecTransac* PW_iExecTransac = nullptr;
  pgweb::FnPW_iConfirmation* PW_iConfirmation = nullptr;
  pgweb::FnPW_iSemArgumentos* PW_iIdleProc = nullptr;
  pgweb::FnPW_iPPEventLoop* PW_iPPEventLoop = nullptr;
  pgweb::FnPW_iSemArgumentos* PW_iPPAbort = nullptr;
  pgweb::FnPW_iPPIndice* PW_iPPGetCard = nullptr;
  pgweb::FnPW_iPPIndice* PW_iPPGetPIN = nullptr;
  pgweb::FnPW_iPPIndice* PW_iPPGetData = nullptr;
  pgweb::FnPW_iPPIndice* PW_iPPGoOnChip = nullptr;
  pgweb::FnPW_iPPIndice* PW_iPPFinishChip = nullptr;
  pgweb::FnPW_iPPIndice* PW_iPPConfirmData = nullptr;
  pgweb::FnPW_iPPIndice* PW_iPPGenericCMD = nullptr;
  pgweb::FnPW_iSemArgumentos* PW_iPPRemoveCard = nullptr;
  pgweb::FnPW_iPPDisplay* PW_iPPDisplay = nullptr;
  pgweb::FnPW_iPPGetUserData* PW_iPPGetUserData = nullptr;
  void* PW_iGetOperations = nullptr;
  void* PW_iPPWaitEvent = nullptr;
  void* PW_iTransactionInquiry = nullptr;
  pgweb::FnPW_iPPCommTest* PW_iPPCommTest = nullptr;
  pgweb::FnPW_iPPIndice* PW_iPPDataConfirmation = nullptr;
  pgweb::FnPW_iPPIndice* PW_iPPTestKey = nullptr;
  void* PW_iPPGetPINBlock = nullptr;
  void* PW_iWaitConfirmation = nullptr;
  void* PW_iGetOperationsEx = nullptr;
  pgweb::FnPW_End* PW_End = nullptr;
};

namespace pgweb {

inline constexpr const char* kMsgNotInst = "É necessário efetuar uma transação de Instalação";
inline constexpr const char* kMsgDllNotInit = "Biblioteca PGWebLib não foi inicializada";
inline constexpr const char* kMsgTrnNotInit = "Não foi iniciada uma Transação";
inline constexpr const char* kMsgPPComErr = "Falha na comunicação com o PIN-pad.";
inline constexpr const char* kMsgNoMandatory = "Parâmetros obrigatórios não informados";

// Text of the library (8-bit, zero-terminated within `tamanho` bytes) in UTF-8.
std::string DaBiblioteca(const char* texto, std::size_t tamanho);
// UTF-8 text in the library's 8-bit code page.
std::string ParaBiblioteca(std::string_view texto);
// Control characters made visible for the log ("[CR]", "[LF]", "[#07]").
std::string Traduzir(std::string_view texto);
// Items whose values never reach a log in the clear (passwords, card data).
bool ItemSecreto(std::uint16_t info);
std::string SimNao(bool valor);

}  // namespace pgweb
}  // namespace norvex::tef
