#pragma once
// TZOZuTEFCliSiTefAPI: loader and thin wrapper of the SiTef client library
// (CliSiTef32I.dll), loaded at run time from PathDLL, plus the texts of its
// return codes. Texts cross the boundary in the library's 8-bit code page;
// this class takes and gives UTF-8.
#include <cstdint>
#include <memory>
#include <string>

#include "tef/client/tef_exceptions.h"

namespace norvex::tef {

class TZOZuTEFCliSiTefAPI {
 public:
  TZOZuTEFCliSiTefAPI();
  ~TZOZuTEFCliSiTefAPI();
  TZOZuTEFCliSiTefAPI(const TZOZuTEFCliSiTefAPI&) = delete;
  TZOZuTEFCliSiTefAPI& operator=(const TZOZuTEFCliSiTefAPI&) = delete;

  // Folder of the library; empty = the system's search path.
  std::string PathDLL;

  // Setting it loads the library and looks every function up (EZOZuTEFErro
  // "Erro ao carregar a função:..." when one is missing), or unloads it.
  bool Inicializada() const;
  void SetInicializada(bool valor);
  // PathDLL, with a separator when missing, + "CliSiTef32I.dll".
  std::string ArquivoBiblioteca() const;

  // Each call loads the library first when needed.
  std::int32_t ConfiguraIntSiTefInterativoEx(const std::string& EnderecoIP,
                                             const std::string& CodigoLoja,
                                             const std::string& NumeroTerminal,
                                             const std::string& ParametrosAdicionais);
  std::int32_t IniciaFuncaoSiTefInterativo(std::int32_t Modalidade, const std::string& Valor,
                                           const std::string& CupomFiscal,
                                           const std::string& DataFiscal,
                                           const std::string& HoraFiscal,
                                           const std::string& Operador,
                                           const std::string& ParamAdic);
  // Buffer: in, the answer to the previous command; out, the text of the next.
  std::int32_t ContinuaFuncaoSiTefInterativo(std::int32_t& ProximoComando, std::int32_t& TipoCampo,
                                             std::int16_t& TamanhoMinimo,
                                             std::int16_t& TamanhoMaximo, std::string& Buffer,
                                             std::int32_t Continua);
  void FinalizaFuncaoSiTefInterativo(bool Confirma, const std::string& CupomFiscal,
                                     const std::string& DataFiscal,
                                     const std::string& HoraFiscal, const std::string& ParamAdic);
  std::int32_t EscreveMensagemPermanentePinPad(const std::string& Mensagem);
  // Entrada is a fixed 8-bit request and goes to the library unconverted.
  std::int32_t ObtemDadoPinPadDiretoEx(const std::string& ChaveAcesso,
                                       const std::string& Identificador,
                                       const std::string& Entrada, std::string& Saida);

  // Texts of the return codes of a function, and of the configuration
  // (empty for codes without a text).
  static std::string TraduzirErroTransacao(std::int32_t Codigo);
  static std::string TraduzirErroInicializacao(std::int32_t Codigo);

 private:
  struct Funcoes;
  const Funcoes& Biblioteca();
  void Carregar();

  std::unique_ptr<Funcoes> funcoes_;
};

}  // namespace norvex::tef
