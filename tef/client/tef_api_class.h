#pragma once
// The backend contract of the TEF API component. TZOZuTEFAPIComumClass has
// every operation unimplemented; TZOZuTEFAPIClass adds the PIN pad
// operations and interprets the result when an operation ends. A backend
// (PayGo Web, CliSiTef) derives from TZOZuTEFAPIClass.
#include <cstdint>
#include <string>

#include "platform/time/currency.h"
#include "platform/time/datetime.h"
#include "tef/client/tef_api_tipos.h"
#include "tef/client/tef_enums.h"
#include "tef/client/tef_resp.h"

namespace norvex::tef {

class TZOZuTEFAPIComum;

class TZOZuTEFAPIComumClass {
 public:
  // Throws EZOZuTEFAPIErro when there is no owning component.
  explicit TZOZuTEFAPIComumClass(TZOZuTEFAPIComum* AOwner);
  virtual ~TZOZuTEFAPIComumClass() = default;
  TZOZuTEFAPIComumClass(const TZOZuTEFAPIComumClass&) = delete;
  TZOZuTEFAPIComumClass& operator=(const TZOZuTEFAPIComumClass&) = delete;

  // Class name used in the not-implemented messages.
  virtual std::string NomeClasse() const { return "TZOZuTEFAPIComumClass"; }

  virtual void IniciarMetodoOperacao(TZOZuTEFAPIMetodo AMetodo);
  virtual void EncerrarMetodoOperacao();
  virtual void InterpretarDadosDaTransacao();
  virtual void ProcessarResultadoOperacao();
  virtual void Inicializar();
  virtual void DesInicializar();
  virtual void Autenticar() {}
  virtual bool EfetuarPagamento(Currency ValorPagto, TZOZuTEFModalidadePagamento Modalidade,
                                TZOZuTEFTiposCartao CartoesAceitos,
                                TZOZuTEFModalidadeFinanciamento Financiamento,
                                std::uint8_t Parcelas, TDateTime DataPreDatado);
  virtual bool EfetuarAdministrativa(TZOZuTEFOperacao OperacaoAdm);
  virtual bool EfetuarAdministrativa(const std::string& CodOperacaoAdm);
  virtual bool CancelarTransacao(const std::string& NSU, const std::string& CodigoAutorizacaoTransacao,
                                 TDateTime DataHoraTransacao, double Valor,
                                 const std::string& CodigoFinalizacao, const std::string& Rede);
  virtual void FinalizarTransacao(const std::string& Rede, const std::string& NSU,
                                  const std::string& CodigoFinalizacao,
                                  TZOZuTEFStatusTransacao AStatus);
  virtual void ResolverTransacaoPendente(TZOZuTEFStatusTransacao AStatus);
  virtual void AbortarTransacaoEmAndamento();

  bool Inicializado() const { return fpInicializado; }
  TZOZuTEFAPIMetodo OperacaoEmAndamento() const { return fpMetodoOperacao; }
  const TZOZuTEFRespClass& TEFRespClass() const { return fpTEFRespClass; }

 protected:
  // Raises "IdentificadorVenda não pode ser vazio" when the store has no sale
  // identifier.
  void VerificarIdentificadorVendaInformado();
  // Raises the not-implemented error for the named operation.
  [[noreturn]] void ErroNaoImplementado(const std::string& metodo);

  TZOZuTEFAPIComum& fpTEFAPI;
  bool fpInicializado = false;
  TZOZuTEFAPIMetodo fpMetodoOperacao = TZOZuTEFAPIMetodo::tefmtdNenhuma;
  TZOZuTEFRespClass fpTEFRespClass = ClasseDeResposta<TZOZuTEFResp>();
};

class TZOZuTEFAPIClass : public TZOZuTEFAPIComumClass {
 public:
  using TZOZuTEFAPIComumClass::TZOZuTEFAPIComumClass;
  std::string NomeClasse() const override { return "TZOZuTEFAPIClass"; }

  // Interprets the result first (ProcessarResultadoOperacao).
  void EncerrarMetodoOperacao() override;

  virtual void ExibirMensagemPinPad(const std::string& MsgPinPad);
  virtual std::string ObterDadoPinPad(TZOZuTEFAPIDadoPinPad TipoDado, std::int16_t TimeOut);
  virtual std::uint8_t VerificarPresencaPinPad();
};

}  // namespace norvex::tef
