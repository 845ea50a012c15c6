#pragma once
// Shipay: a payment hub built on orders instead of the standard Pix API. A
// charge is an order with buyer, items, total and wallet ("pix" among them);
// its order id without hyphens serves as txid. The adapter offers the hub's
// own order operations and carries the client's standard charge, Pix and
// refund operations over them, rewriting each request on the way out and
// turning the answer into the standard record on the way back. The token
// comes from "/pdvauth" and is renewed with the refresh token.
#include <functional>
#include <string>
#include <string_view>

#include "pix/client/core/psp.h"
#include "pix/client/psp/shipay_records.h"

namespace norvex {

using TShipayQuandoEnviarOrder = std::function<void(TShipayOrder& ShipayOrder)>;

class TZOZuPSPShipay : public TZOZuPSP {
 public:
  explicit TZOZuPSPShipay(std::string name = "ZOZuPSPShipay");
  std::string ClassName() const override { return "TZOZuPSPShipay"; }

  std::string SecretKey() const { return ClientSecret(); }
  void SetSecretKey(std::string_view value) { SetClientSecret(value); }
  std::string AccessKey() const { return fAccessKey.Get(); }
  void SetAccessKey(std::string_view value) { fAccessKey.Set(value); }
  // Read as the provider's own address while empty.
  std::string URLProducao() const;
  void SetURLProducao(std::string_view value) { fURLProducao = value; }
  std::string URLSandBox() const;
  void SetURLSandBox(std::string_view value) { fURLSandBox = value; }

  // Raised with the order built for a charge creation, before it is checked and completed.
  TShipayQuandoEnviarOrder QuandoEnviarOrder;

  TShipayWalletArray Wallets;
  TShipayOrder Order;
  TShipayOrderDueDate OrderDueDate;
  TShipayOrderCreated OrderCreated;
  TShipayOrderInfo OrderInfo;
  TShipayOrdersList OrderList;
  TShipayOrderError OrderError;

  // The hub's own operations; failures raise.
  void PostOrder(bool IsEOrder = false);
  void PostOrderV(bool IsEOrder = false);
  void GetWallets();
  void GetOrderInfo(const std::string& order_id);
  void GetOrderVInfo(const std::string& order_id);
  bool DeleteOrder(const std::string& order_id);
  bool RefundOrder(const std::string& order_id, Currency ValorReembolso);
  void GetOrdersList(TDateTime start_date, TDateTime end_date = 0, int offset = 0, int limit = 0);
  void PostOrderDueDate();
  bool PatchOrderDueDate(const std::string& order_id);
  bool DeleteOrderDueDate(const std::string& order_id);

  std::string ObterURLAmbiente(TZOZuPixCDAmbiente Ambiente) override;
  std::string ObterCaminhoEndPoint(const std::string& Method, const std::string& EndPoint) override;
  void AjustarParametrosCaminho(const std::string& Method, const std::string& EndPoint) override;
  void AjustarParametrosConsulta(const std::string& Method, const std::string& EndPoint) override;
  void AjustarCorpo(const std::string& Method, const std::string& EndPoint, std::string& ABody) override;
  void TratarRetornoComErro(int ResultCode, const std::string& RespostaHttp, TZOZuPIXProblema& Problema) override;
  void Clear() override;
  void Autenticar() override;
  void VerificarValidadeToken() override;
  void RenovarToken() override;

 private:
  void QuandoAcessarEndPoint(const std::string& AEndPoint, std::string& AURL, std::string& AMethod);
  void QuandoReceberRespostaEndPoint(const std::string& AEndPoint, const std::string& AURL,
                                     const std::string& AMethod, int& AResultCode, std::string& RespostaHttp);
  // The answer to a charge query on "/order" repeated once on "/orderv".
  void RepetirComoOrderV(const std::string& AEndPoint, const std::string& AURL, const std::string& AMethod,
                         int& AResultCode, std::string& RespostaHttp);
  std::string MontarOrder(const std::string& body);
  void EscolherCarteira();
  // Token request and renewal share the answer handling.
  void TratarRespostaToken(bool ok, int ResultCode, const std::string& RespostaHttp, const std::string& URL);
  std::string URLBase();

  // The own operations' request, success check and error raising.
  bool Enviar(const std::string& Method, const std::string& EndPoint, int& ResultCode, std::string& RespostaHttp);
  [[noreturn]] void DispararErroHttp(int ResultCode, const std::string& Method, const std::string& RespostaHttp);
  void PostOrderEm(const std::string& EndPoint, bool IsEOrder);
  void LerOrderInfo(const std::string& RespostaHttp, const std::string& order_id);
  // Query, cancellation or refund of one order: `Clear`, send, read the answer into OrderInfo.
  void OperarOrder(const std::string& Method, const std::string& EndPoint, const std::string& order_id,
                   bool refund = false, const std::string& body = {});

  ScrambledText fAccessKey;
  std::string fURLProducao;
  std::string fURLSandBox;
  std::string fUltimaURL;  // the URL of the last request, as sent
};

}  // namespace norvex
