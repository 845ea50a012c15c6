#pragma once
// TZOZuTEFAPI: the card-payment (TEF) component. It routes every operation to
// the backend chosen by Modelo, keeps the responses that still need a
// confirmation in files of its working directory (TZOZuTEFAPIRespostas), and
// resolves them at the next start when the program died before confirming.
//
// Everything runs on the caller's thread; the backend calls the callbacks from
// inside the operations, and the owner may call back into the component from
// inside a callback (ResolverTransacaoPendente from QuandoDetectarTransacaoPendente,
// FinalizarTransacao from QuandoFinalizarOperacao).
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/log/log_file.h"
#include "platform/time/currency.h"
#include "platform/time/datetime.h"
#include "tef/client/tef_api_class.h"
#include "tef/client/tef_api_respostas.h"
#include "tef/client/tef_api_tipos.h"
#include "tef/client/tef_resp.h"

namespace norvex::tef {

class TZOZuTEFAPIComum {
 public:
  TZOZuTEFAPIComum();
  virtual ~TZOZuTEFAPIComum();
  TZOZuTEFAPIComum(const TZOZuTEFAPIComum&) = delete;
  TZOZuTEFAPIComum& operator=(const TZOZuTEFAPIComum&) = delete;

  virtual std::string NomeClasse() const { return "TZOZuTEFAPIComum"; }

  // --- properties ---
  // Log file; empty = no file log. A name without a folder goes to the host
  // program's folder (applied by Inicializar).
  std::string ArqLOG;
  bool ConfirmarTransacaoAutomaticamente = true;
  TZOZuTEFAPIExibicaoQRCode ExibicaoQRCode = TZOZuTEFAPIExibicaoQRCode::qrapiAuto;
  TZOZuTEFAPIDadosAutomacao DadosAutomacao;
  TZOZuTEFAPIDadosEstabelecimento DadosEstabelecimento;
  TZOZuTEFAPIDadosTerminal DadosTerminal;

  // The settings below refuse a change while Inicializado ("%s não pode ser
  // modificado após TEF Inicializado"); the same value is accepted silently.
  // Default: host program's folder + "tef" + separator; always ends with the
  // separator.
  std::string DiretorioTrabalho() const;
  void SetDiretorioTrabalho(const std::string& valor);
  bool GravarRespostas() const { return gravarRespostas_; }
  void SetGravarRespostas(bool valor);
  bool LimparRespostasQuandoNovoIdentificador() const { return limparPorIdentificador_; }
  void SetLimparRespostasQuandoNovoIdentificador(bool valor);
  TZOZuTEFTratamentoTransacaoPendente TratamentoTransacaoPendente() const { return pendente_; }
  void SetTratamentoTransacaoPendente(TZOZuTEFTratamentoTransacaoPendente valor);
  TZOZuTEFTratamentoTransacaoInicializacao TratamentoTransacaoInicializacao() const {
    return inicializacao_;
  }
  void SetTratamentoTransacaoInicializacao(TZOZuTEFTratamentoTransacaoInicializacao valor);

  bool Inicializado() const { return tef_->Inicializado(); }
  void SetInicializado(bool valor);
  bool Inicializando() const { return inicializando_; }
  bool EmTransacao() const {
    return tef_->OperacaoEmAndamento() != TZOZuTEFAPIMetodo::tefmtdNenhuma;
  }
  TZOZuTEFAPIRespostas& RespostasTEF() { return *respostas_; }
  TZOZuTEFResp& UltimaRespostaTEF() { return *ultimaResposta_; }
  TZOZuTEFAPIComumClass& TEFComum() { return *tef_; }

  // --- callbacks ---
  std::function<void(const std::string& ALogLine, bool& Tratado)> QuandoGravarLog;
  std::function<void(TZOZuTEFResp& RespostaTEF)> QuandoFinalizarOperacao;
  std::function<void(TZOZuTEFResp& RespostaTEF, TZOZuTEFStatusTransacao AStatus)>
      QuandoFinalizarTransacao;
  std::function<void(TZOZuTEFResp& RespostaTEF, const std::string& MsgErro)>
      QuandoDetectarTransacaoPendente;

  // --- operations ---
  virtual void Inicializar();
  virtual void DesInicializar();
  // Logs "EZOZuTEFAPIErro: " + message and throws EZOZuTEFAPIErro; a blank
  // message does nothing.
  virtual void DoException(const std::string& AErrorMsg);
  virtual bool EfetuarAdministrativa(TZOZuTEFOperacao Operacao,
                                     const std::string& IdentificadorTransacao);
  virtual bool EfetuarAdministrativa(const std::string& Operacao,
                                     const std::string& IdentificadorTransacao);
  virtual bool EfetuarPagamento(const std::string& IdentificadorTransacao, Currency ValorPagto,
                                TZOZuTEFModalidadePagamento Modalidade,
                                TZOZuTEFTiposCartao CartoesAceitos,
                                TZOZuTEFModalidadeFinanciamento Financiamento,
                                std::uint8_t Parcelas, TDateTime DataPreDatado);
  virtual bool CancelarTransacao(const std::string& NSU, const std::string& CodigoAutorizacaoTransacao,
                                 TDateTime DataHoraTransacao, double Valor,
                                 const std::string& CodigoFinalizacao, const std::string& Rede);
  virtual void FinalizarTransacao(const std::string& Rede, const std::string& NSU,
                                  const std::string& CodigoFinalizacao,
                                  TZOZuTEFStatusTransacao AStatus);
  virtual void FinalizarTransacao(TZOZuTEFStatusTransacao AStatus);
  virtual void ProcessarTransacaoPendente(const std::string& MsgErro);
  virtual void ResolverTransacaoPendente(TZOZuTEFStatusTransacao Status);
  virtual void GravarLog(const std::string& AString);

  void AbortarTransacaoEmAndamento();
  void LimparRespostasTEF();
  void CarregarRespostasDoDiretorioTrabalho();
  void VerificarTransacoesPendentes();
  void ConfirmarTransacoesPendentes();
  void EstornarTransacoesPendentes();
  void CancelarOuEstornarTransacoesDiretorioTrabalho();
  void FinalizarTransacoesPendentes(TZOZuTEFStatusTransacao Status);

 protected:
  // Replaces the backend; a fresh UltimaRespostaTEF of its response class.
  void TrocarBackend(std::unique_ptr<TZOZuTEFAPIComumClass> backend);
  void RecusarSeInicializado(const std::string& propriedade);
  std::unique_ptr<TZOZuTEFAPIRespostas> NovaListaRespostas();
  // Wrapper of payment, administrative operation and cancellation.
  template <typename Operacao>
  bool ExecutarMetodo(TZOZuTEFAPIMetodo metodo, Operacao&& operacao);

  std::unique_ptr<TZOZuTEFAPIComumClass> tef_;
  std::unique_ptr<TZOZuTEFAPIRespostas> respostas_;
  std::unique_ptr<TZOZuTEFResp> ultimaResposta_;

 private:
  std::string diretorioTrabalho_;
  bool gravarRespostas_ = true;
  bool limparPorIdentificador_ = true;
  TZOZuTEFTratamentoTransacaoPendente pendente_ = TZOZuTEFTratamentoTransacaoPendente::tefpenConfirmar;
  TZOZuTEFTratamentoTransacaoInicializacao inicializacao_ =
      TZOZuTEFTratamentoTransacaoInicializacao::tefopiProcessarPendentes;
  bool inicializando_ = false;
  LogFile log_;
  std::recursive_mutex travaLog_;
};

class TZOZuTEFAPI : public TZOZuTEFAPIComum {
 public:
  TZOZuTEFAPI();
  ~TZOZuTEFAPI() override;

  std::string NomeClasse() const override { return "TZOZuTEFAPI"; }

  TZOZuTEFAPITipo Modelo() const { return modelo_; }
  void SetModelo(TZOZuTEFAPITipo valor);
  TZOZuTEFAPIClass& TEF() { return static_cast<TZOZuTEFAPIClass&>(*tef_); }

  std::function<void(const std::string& Mensagem, TZOZuTEFAPITela Terminal,
                     std::int32_t MilissegundosExibicao)>
      QuandoExibirMensagem;
  std::function<void(const std::string& Titulo, const std::vector<std::string>& Opcoes,
                     std::int32_t& ItemSelecionado)>
      QuandoPerguntarMenu;
  std::function<void(const TZOZuTEFAPIDefinicaoCampo& DefinicaoCampo, std::string& Resposta,
                     bool& Validado, bool& Cancelado)>
      QuandoPerguntarCampo;
  std::function<void(TZOZuTEFAPIOperacaoAPI OperacaoAPI, bool& Cancelar)> QuandoEsperarOperacao;
  std::function<void(const std::string& DadosQRCode)> QuandoExibirQRCode;

  void Inicializar() override;

  void ExibirMensagemPinPad(const std::string& MsgPinPad);
  std::string ObterDadoPinPad(TZOZuTEFAPIDadoPinPad TipoDado, std::int16_t TimeOut);
  std::uint8_t VerificarPresencaPinPad();

 private:
  TZOZuTEFAPITipo modelo_ = TZOZuTEFAPITipo::tefApiNenhum;
};

}  // namespace norvex::tef
