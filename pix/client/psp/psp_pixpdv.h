#pragma once
// PixPDV: a Pix service for points of sale with an API of its own. Every
// request carries HTTP Basic authentication (CNPJ and token), the
// "X-PoweredBy" header and, when it has a body, the body's HMAC-SHA256 keyed
// with the client secret ("Json-Hash"). The QR codes, the balance, the
// withdrawals and the statement are offered as operations that fill the
// adapter's records; there is no token request.
#include <string>
#include <string_view>

#include "pix/client/core/psp.h"
#include "pix/client/psp/pixpdv_records.h"
#include "platform/time/currency.h"
#include "platform/time/datetime.h"

namespace norvex {

class TZOZuPSPPixPDV : public TZOZuPSP {
 public:
  explicit TZOZuPSPPixPDV(std::string name = "ZOZuPSPPixPDV");
  std::string ClassName() const override { return "TZOZuPSPPixPDV"; }

  const std::string& CNPJ() const { return fCNPJ; }
  void SetCNPJ(std::string_view value) { fCNPJ = value; }
  std::string Token() const { return fToken.Get(); }
  void SetToken(std::string_view value) { fToken.Set(value); }

  TPixPDVError Error;
  TPixPDVStatusTokenDados StatusTokenDados;
  TPixPDVQrDinamico QrDinamico;
  TPixPDVQrCobranca QrCobranca;
  TPixPDVQrGerado QrGerado;
  TPixPDVQrStatus QrStatus;
  TPixPDVQrRefund QrRefund;
  TPixPDVQrResumo QrResumo;
  TPixPDVQrSimulaPagar QrSimulaPagar;
  TPixPDVSaldo Saldo;
  TPixPDVRetirada Retirada;
  TPixPDVExtrato Extrato;

  // Operations: each raises EZOZuPixException for a missing argument and
  // EZOZuPixHttpException (with `Error` filled) for an answer other than 200.
  void PostStatusToken();
  void PostQrDinamico();
  void PostQrCobranca();
  void PostQrRefund(const std::string& aQrCodeId);
  // Homologation only: pays the QR code. The answer goes to StatusTokenDados.
  void PostQrSimulaPagar(const std::string& aQrCodeId);
  void PostRetirada(Currency aValor);
  // By value: the id may live in a record that the query empties first.
  void GetQrStatus(std::string aQRCodeId);
  void GetQrResumo(TDateTime inicio, TDateTime fim, TZOZuPSPPIXPDVTipoData tipo);
  void GetSaldo();
  void GetExtrato(TDateTime inicio, TDateTime fim);

  std::string ObterURLAmbiente(TZOZuPixCDAmbiente Ambiente) override;
  void ConfigurarHeaders(const std::string& Method, const std::string& AURL) override;
  void ConfigurarAutenticacao(const std::string& Method, const std::string& EndPoint) override;
  void Clear() override;

 private:
  [[noreturn]] void ParametroInvalido(const std::string& nome);
  // PrepararHTTP, then the body as JSON.
  void PrepararCorpo(const std::string& corpo);
  // Sends the request; on 200 reads the answer into `resposta`, otherwise
  // reads it into Error and raises.
  void Enviar(const std::string& method, const std::string& endPoint, TZOZuPIXSchema& resposta);
  // `Clear`, PrepararHTTP and the "inicio"/"fim" query of a period.
  void PrepararPeriodo(TDateTime inicio, TDateTime fim);

  std::string fCNPJ;
  ScrambledText fToken;
};

}  // namespace norvex
