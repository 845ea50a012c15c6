#pragma once
// TZOZuTEFAPIClassCliSiTef: the CliSiTef backend of the TEF component. It
// configures the library from the component's data, starts a library
// function (payment, administrative function, cancellation), runs the
// library's command loop answering each command through the component's
// callbacks, stores every data item the library returns in the response, and
// finishes (confirms or undoes) the function.
#include <cstdint>
#include <string>

#include "tef/client/clisitef_api.h"
#include "tef/client/tef_api_class.h"
#include "tef/client/tef_parametros.h"

namespace norvex::tef {

class TZOZuTEFAPI;

class TZOZuTEFAPIClassCliSiTef : public TZOZuTEFAPIClass {
 public:
  explicit TZOZuTEFAPIClassCliSiTef(TZOZuTEFAPI* AOwner);
  std::string NomeClasse() const override { return "TZOZuTEFAPIClassCliSiTef"; }

  TZOZuTEFCliSiTefAPI& TEFCliSiTefAPI() { return cliSiTef_; }
  const std::string& PathDLL() const { return cliSiTef_.PathDLL; }
  void SetPathDLL(const std::string& valor) { cliSiTef_.PathDLL = valor; }

  std::int32_t OperacaoVenda = 0;  // kept; payments choose their own function code
  std::int32_t OperacaoAdministrativa = 110;
  std::int32_t OperacaoCancelamento = 200;
  std::string Autorizador;
  std::string PinPadChaveAcesso;
  std::string PinPadIdentificador;
  TZOZuTEFParametros ParamAdicConfig;      // sent at initialisation
  TZOZuTEFParametros ParamAdicFuncao;      // of the next function start only
  TZOZuTEFParametros ParamAdicFinalizacao;
  // Preset answers by field type ("type=answer"), emptied when a function
  // finishes.
  TZOZuTEFParametros RespostasPorTipo;
  bool IniciouRequisicao() const { return iniciouRequisicao_; }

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

  // Function code of a payment by the cards it accepts.
  static std::int32_t FuncaoPagamento(TZOZuTEFModalidadePagamento Modalidade,
                                      TZOZuTEFTiposCartao CartoesAceitos);
  // The restrictions of a payment ("[10;16;...]"), sorted as texts, each once.
  static std::string Restricoes(std::int32_t Funcao, TZOZuTEFModalidadeFinanciamento Financiamento);
  // The fixed request of ObtemDadoPinPadDiretoEx for a document kind (1 CPF,
  // 2 CNPJ, 3 phone).
  static std::string RequisicaoDadoPinPad(int TipoDocumento);

 private:
  bool ExecutarFuncao(std::int32_t Funcao, std::int64_t centavos);
  void LoopComandos();
  // Answers one command of the loop (clisitef_loop.cpp).
  void TratarComando(std::int32_t comando, std::int32_t tipoCampo, std::int16_t minimo,
                     std::int16_t maximo, const std::string& texto, std::string& resposta);
  void PerguntarCampo(std::int32_t comando, std::int32_t tipoCampo, std::int16_t minimo,
                      std::int16_t maximo, const std::string& texto, std::string& resposta);
  void GravaInformacao(std::int32_t tipoCampo, const std::string& valor);
  void ExibirMensagem(const std::string& texto, TZOZuTEFAPITela tela, std::int32_t ms);
  std::string ParametrosConfiguracao() const;

  TZOZuTEFAPI& api_;
  TZOZuTEFCliSiTefAPI cliSiTef_;
  bool iniciouRequisicao_ = false;
  std::int32_t ultimoRetorno_ = 0;
  bool reimpressao_ = false;
  bool cancelamento_ = false;
  std::string documentosFinalizados_;

  // State of the command loop of the running function.
  struct Loop {
    TZOZuTEFAPIDefinicaoCampo campo;
    std::string titulo;
    bool cancelar = false;   // the cancel mark
    bool voltar = false;     // a "back" in this pass
    bool interromper = false;  // a stop in this pass
    bool esperaQRCode = false;
    bool secreta = false;      // the answer is a secret (asked by command 41)
  } loop_;
};

}  // namespace norvex::tef
