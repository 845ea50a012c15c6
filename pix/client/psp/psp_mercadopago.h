#pragma once
// Mercado Pago: a payments API instead of the standard Pix API. A Pix charge
// is a payment with method "pix" whose id serves as txid and as end-to-end
// id. The client's standard charge, Pix and refund operations are kept: the
// adapter translates each request (method, path, query, body) into the
// payments API and turns the provider's answer into the standard record
// before the base reads it. The merchant's access token is the Bearer token;
// there is no token request.
#include <string>
#include <string_view>

#include "pix/client/core/psp.h"
#include "pix/client/psp/idempotency_keys.h"
#include "pix/client/psp/mercadopago_records.h"

namespace norvex {

class TZOZuPSPMercadoPago : public TZOZuPSP {
 public:
  explicit TZOZuPSPMercadoPago(std::string name = "ZOZuPSPMercadoPago");
  std::string ClassName() const override { return "TZOZuPSPMercadoPago"; }

  const std::string& AccessToken() const { return fpToken; }
  void SetAccessToken(std::string_view value) { fpToken = value; }

  // The last request and answer of each kind, until the next one or Clear.
  const TMercadoPagoPaymentRequest& PagamentoSolicitado() const { return fPagamentoSolicitado; }
  const TMercadoPagoPayment& PagamentoGerado() const { return fPagamentoGerado; }
  const TMercadoPagoConsultedPayments& PagamentosConsultados() const { return fPagamentosConsultados; }
  const TMercadoPagoPaymentUpdate& PagamentoAtualizado() const { return fPagamentoAtualizado; }
  const TMercadoPagoRefundRequest& ReembolsoSolicitado() const { return fReembolsoSolicitado; }
  const TMercadoPagoRefund& ReembolsoGerado() const { return fReembolsoGerado; }
  const TMercadoPagoError& ResponseError() const { return fResponseError; }

  // The payments API host, the same in every environment.
  std::string ObterURLAmbiente(TZOZuPixCDAmbiente Ambiente) override;
  std::string ObterCaminhoEndPoint(const std::string& Method, const std::string& EndPoint) override;
  void AjustarParametrosCaminho(const std::string& Method, const std::string& EndPoint) override;
  void AjustarParametrosConsulta(const std::string& Method, const std::string& EndPoint) override;
  void AjustarCorpo(const std::string& Method, const std::string& EndPoint, std::string& ABody) override;
  void ConfigurarHeaders(const std::string& Method, const std::string& AURL) override;
  void TratarRetornoComErro(int ResultCode, const std::string& RespostaHttp, TZOZuPIXProblema& Problema) override;
  void Clear() override;

 private:
  void QuandoAcessarEndPoint(const std::string& AEndPoint, std::string& AURL, std::string& AMethod);
  void QuandoReceberRespostaEndPoint(const std::string& AEndPoint, const std::string& AURL,
                                     const std::string& AMethod, int& AResultCode, std::string& RespostaHttp);
  // The provider's successful answer as the standard record the base expects.
  std::string RespostaPadrao(const std::string& AEndPoint, const std::string& AURL, const std::string& AMethod,
                             int& AResultCode, const std::string& RespostaHttp);
  void LimparRegistrosDePagamento();
  void PreencherPagamentoSolicitado();

  TMercadoPagoPaymentRequest fPagamentoSolicitado;
  TMercadoPagoPayment fPagamentoGerado;
  TMercadoPagoConsultedPayments fPagamentosConsultados;
  TMercadoPagoPaymentUpdate fPagamentoAtualizado;
  TMercadoPagoRefundRequest fReembolsoSolicitado;
  TMercadoPagoRefund fReembolsoGerado;
  TMercadoPagoError fResponseError;
  // The payment or refund being sent: method, endpoint, path parameters and
  // the standard body the caller filled. Kept until its answer arrives.
  std::string fOperacaoAtual;
  ChavesDeIdempotencia fChaves;
};

}  // namespace norvex
