#pragma once
// Matera: an account-and-payments API behind mutual TLS. The client's
// standard charge operations run on Matera's payments and transactions
// services (the adapter translates requests and answers); revisions and the
// /pix operations other than the refund request have no counterpart. Own
// operations cover accounts, Pix keys (aliases), QR codes, transactions,
// statement, balance, refunds and withdrawals. Most requests carry a
// "Transaction-Hash" header: HMAC-SHA256 of an operation text keyed with
// SecretKey, in lower-case hexadecimal.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "pix/client/psp/standard_psp.h"
#include "pix/client/schemas/matera_account_records.h"
#include "pix/client/schemas/matera_alias_records.h"
#include "pix/client/schemas/matera_records.h"
#include "pix/client/schemas/matera_statement_records.h"
#include "platform/time/currency.h"
#include "platform/time/datetime.h"

namespace norvex {

class TZOZuPSPMatera : public TZOZuPSPPadrao {
 public:
  explicit TZOZuPSPMatera(std::string name = "ZOZuPSPMatera");
  std::string ClassName() const override { return "TZOZuPSPMatera"; }

  // Settings. SecretKey keys the transaction hash; AccountId is the
  // merchant's account of the standard operations.
  std::string SecretKey() const { return fSecretKey.Get(); }
  void SetSecretKey(std::string_view value) { fSecretKey.Set(value); }
  const std::string& AccountId() const { return fAccountId; }
  void SetAccountId(std::string_view value) { fAccountId = value; }
  Currency MediatorFee() const { return fMediatorFee; }
  void SetMediatorFee(Currency value);

  // Request and answer records of the own operations; QRCodeSolicitacao and
  // DevolucaoSolicitacao also show what the last standard creation or refund sent.
  TMateraCreateAccountTransactionRequest& ContaSolicitacao() { return fContaSolicitacao; }
  TMateraAccountResponse& ContaResposta() { return fContaResposta; }
  TMateraAliasRequest& ChavePIXSolicitacao() { return fChavePIXSolicitacao; }
  TMateraRegisterAliasResponse& ChavePIXResposta() { return fChavePIXResposta; }
  TMateraAliasArray& ChavesPIXResposta() { return fChavesPIXResposta; }
  TMateraQRCodeRequest& QRCodeSolicitacao() { return fQRCodeSolicitacao; }
  TMateraQRCodeResponse& QRCodeResposta() { return fQRCodeResposta; }
  TMateraTransactionResponseArray& TransacoesResposta() { return fTransacoesResposta; }
  TMaterastatementResponse& ExtratoECResposta() { return fExtratoECResposta; }
  TMateraBalanceResponse& SaldoECResposta() { return fSaldoECResposta; }
  TMateraAliasResponseV2& AliasRetiradaResposta() { return fAliasRetiradaResposta; }
  TMateraReturnCodesQueryResponse& DevolucaoMotivos() { return fDevolucaoMotivos; }
  TMateraDevolucaoRequest& DevolucaoSolicitacao() { return fDevolucaoSolicitacao; }
  TMateraDevolucaoResponse& DevolucaoResposta() { return fDevolucaoResposta; }
  TMateraRetiradaRequest& RetiradaSolicitacao() { return fRetiradaSolicitacao; }
  TMateraRetiradaResponse& RetiradaResposta() { return fRetiradaResposta; }
  TMateraError& ErroResposta() { return fErroResposta; }

  // Own operations. A missing argument or empty request record raises
  // EZOZuPixException; an answer other than the success code raises
  // EZOZuPixHttpException with ErroResposta filled. They return true otherwise.
  bool ContaIncluir();
  void ContaConsultar(const std::string& aAccountId);
  bool ContaInativar(const std::string& aAccountId);
  bool ChavePIXIncluir(const std::string& aAccountId);
  bool ChavePIXExcluir(const std::string& aAccountId, const std::string& aChavePIX);
  void ChavesPIXConsultar(const std::string& aAccountId);
  bool GerarQRCode();
  // Makes aAccountId (or AccountId when empty) the current AccountId.
  void ConsultarTransacao(std::string aAccountId, const std::string& aTransactionID);
  void ConsultarTransacoes(std::string aAccountId, TDateTime aInicio = 0, TDateTime aFim = 0,
                           TMateraTransactionStatus aStatus = TMateraTransactionStatus::mtsNone,
                           const std::string& aEndToEndId = {}, const std::string& aHashNextPage = {},
                           int aPageLimit = 0);
  void ConsultarExtratoEC(std::string aAccountId, TDateTime aStart = 0, TDateTime aEnding = 0);
  void ConsultarSaldoEC(std::string aAccountId);
  void ConsultarAliasRetirada(const std::string& aAccountId, const std::string& aAlias);
  bool DevolucaoSolicitar(const std::string& aAccountId, const std::string& aTransactionID);
  void DevolucaoConsultarMotivos();
  bool RetiradaSolicitar(const std::string& aAccountId);

  // Production or homologation mutual-TLS host, without a path.
  std::string ObterURLAmbiente(TZOZuPixCDAmbiente Ambiente) override;
  void ConfigurarHeaders(const std::string& Method, const std::string& AURL) override;
  void AjustarParametrosConsulta(const std::string& Method, const std::string& EndPoint) override;
  void AjustarCorpo(const std::string& Method, const std::string& EndPoint, std::string& ABody) override;
  std::string ObterCaminhoEndPoint(const std::string& Method, const std::string& EndPoint) override;
  void TratarRetornoComErro(int ResultCode, const std::string& RespostaHttp, TZOZuPIXProblema& Problema) override;
  void Clear() override;
  // A failed token request leaves the client unauthenticated.
  void Autenticar() override;

 protected:
  PedidoDeToken DescreverPedidoDeToken() override;

 private:
  using LeitorDeResposta = std::function<void(const std::string& resposta)>;

  void QuandoAcessarEndPoint(const std::string& AEndPoint, std::string& AURL, std::string& AMethod);
  void QuandoReceberRespostaEndPoint(const std::string& AEndPoint, const std::string& AURL,
                                     const std::string& AMethod, int& AResultCode, std::string& RespostaHttp);
  // "Transaction-Hash" over the text, unless the request already has one.
  void AdicionarHash(const std::string& texto);

  [[noreturn]] void ParametroInvalido(const std::string& nome);
  [[noreturn]] void ObjetoNaoPreenchido(const std::string& nome);
  // PrepararHTTP, then the record's JSON as the request body.
  void PrepararCorpo(const TZOZuPIXSchema& corpo);
  // Sends; on a success code hands the answer to `ler` (when given),
  // otherwise reads it into ErroResposta and raises.
  void Enviar(const std::string& method, const std::string& caminho, std::initializer_list<int> sucesso,
              const LeitorDeResposta& ler);

  ScrambledText fSecretKey;
  std::string fAccountId;
  Currency fMediatorFee;

  TMateraCreateAccountTransactionRequest fContaSolicitacao;
  TMateraAccountResponse fContaResposta{"data"};
  TMateraAliasRequest fChavePIXSolicitacao;
  TMateraRegisterAliasResponse fChavePIXResposta{"data"};
  TMateraAliasArray fChavesPIXResposta{"aliases"};
  TMateraQRCodeRequest fQRCodeSolicitacao;
  TMateraQRCodeResponse fQRCodeResposta{"data"};
  TMateraTransactionResponseArray fTransacoesResposta{"transactions"};
  TMaterastatementResponse fExtratoECResposta{"data"};
  TMateraBalanceResponse fSaldoECResposta{"data"};
  TMateraAliasResponseV2 fAliasRetiradaResposta{"data"};
  TMateraReturnCodesQueryResponse fDevolucaoMotivos{"data"};
  TMateraDevolucaoRequest fDevolucaoSolicitacao;
  TMateraDevolucaoResponse fDevolucaoResposta{"data"};
  TMateraRetiradaRequest fRetiradaSolicitacao;
  TMateraRetiradaResponse fRetiradaResposta{"data"};
  TMateraError fErroResposta{"error"};
};

}  // namespace norvex
