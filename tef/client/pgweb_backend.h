#pragma once
// TZOZuTEFAPIClassPayGoWeb: the PayGo Web backend of the TEF component. It
// copies the component's settings into its driver (TEFPayGoAPI), maps the
// component's operations onto PayGo operation codes and parameters, and
// bridges the driver's events to the component's callbacks.
#include <cstdint>
#include <string>

#include "tef/client/pgweb_api.h"
#include "tef/client/tef_api_class.h"

namespace norvex::tef {

class TZOZuTEFAPI;

class TZOZuTEFAPIClassPayGoWeb : public TZOZuTEFAPIClass {
 public:
  explicit TZOZuTEFAPIClassPayGoWeb(TZOZuTEFAPI* AOwner);
  std::string NomeClasse() const override { return "TZOZuTEFAPIClassPayGoWeb"; }

  TZOZuTEFPGWebAPI& TEFPayGoAPI() { return driver_; }
  // Library working folder; empty = the component's folder + "PGWeb".
  // Refused after initialisation.
  const std::string& DiretorioTrabalho() const { return diretorioTrabalho_; }
  void SetDiretorioTrabalho(const std::string& valor);
  std::uint8_t OperacaoVenda = 33;
  std::uint8_t OperacaoAdministrativa = 32;
  std::uint8_t OperacaoCancelamento = 34;
  std::string Autorizador;

  void IniciarMetodoOperacao(TZOZuTEFAPIMetodo AMetodo) override;
  void InterpretarDadosDaTransacao() override;
  void Inicializar() override;
  void DesInicializar() override;
  bool EfetuarPagamento(Currency ValorPagto, TZOZuTEFModalidadePagamento Modalidade,
                        TZOZuTEFTiposCartao CartoesAceitos,
                        TZOZuTEFModalidadeFinanciamento Financiamento, std::uint8_t Parcelas,
                        TDateTime DataPreDatado) override;
  bool EfetuarAdministrativa(TZOZuTEFOperacao OperacaoAdm) override;
  bool EfetuarAdministrativa(const std::string& CodOperacaoAdm) override;
  bool CancelarTransacao(const std::string& NSU, const std::string& CodigoAutorizacaoTransacao,
                         TDateTime DataHoraTransacao, double Valor,
                         const std::string& CodigoFinalizacao, const std::string& Rede) override;
  void FinalizarTransacao(const std::string& Rede, const std::string& NSU,
                          const std::string& CodigoFinalizacao,
                          TZOZuTEFStatusTransacao AStatus) override;
  void ResolverTransacaoPendente(TZOZuTEFStatusTransacao AStatus) override;
  void AbortarTransacaoEmAndamento() override;
  void ExibirMensagemPinPad(const std::string& MsgPinPad) override;
  std::string ObterDadoPinPad(TZOZuTEFAPIDadoPinPad TipoDado, std::int16_t TimeOut) override;
  std::uint8_t VerificarPresencaPinPad() override;

  // PWCNF status of a way of closing a transaction.
  static std::uint32_t StatusPayGo(TZOZuTEFStatusTransacao AStatus);

 private:
  struct Referencias {  // what identifies a transaction to the library
    std::string reqNum, locRef, extRef, virtMerch, authSyst;
  };
  void LigarEventos();
  // Confirms or undoes a response we hold; when the library no longer knows
  // the transaction (PWRET_INVALIDTRN) it was resolved before, and the
  // response counts as finalised.
  void ConfirmarRespostaGuardada(std::uint32_t status, const Referencias& referencias);
  bool Executar(std::uint8_t operacao, const TZOZuTEFParametros& parametros);

  TZOZuTEFAPI& api_;
  TZOZuTEFPGWebAPI driver_;
  std::string diretorioTrabalho_;
  Referencias pendente_;  // a pending transaction the host reported
};

}  // namespace norvex::tef
