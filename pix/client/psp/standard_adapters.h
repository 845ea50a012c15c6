/*
 * Declares the adapters over `TZOZuPSPPadrao`. Each one overrides `ObterURLAmbiente` and the
 * protected `DescreverPedidoDeToken`, and some add fields the .cpp reads during requests: a
 * sandbox status code, a sandbox or payment token, a root certificate. Every default object name
 * matches its class name minus the leading "T".
 */
#pragma once
// The standard-API adapters that differ from the common token request and
// from the base only in a few choices.
#include <functional>

#include "pix/client/psp/psp_itau.h"
#include "pix/client/psp/standard_psp.h"

namespace norvex {

class TZOZuPSPSantander : public TZOZuPSPPadrao {
 public:
  explicit TZOZuPSPSantander(std::string name = "ZOZuPSPSantander");
  std::string ClassName() const override { return "TZOZuPSPSantander"; }
  // Consumer key and secret are other names for the base client id and secret; reading or setting
  // one also reads or sets the other.
  std::string ConsumerKey() const { return ClientID(); }
  void SetConsumerKey(std::string_view value) { SetClientID(value); }
  std::string ConsumerSecret() const { return ClientSecret(); }
  void SetConsumerSecret(std::string_view value) { SetClientSecret(value); }

  std::string ObterURLAmbiente(TZOZuPixCDAmbiente Ambiente) override;
  void AjustarParametrosConsulta(const std::string& Method, const std::string& EndPoint) override;
  // Narrows the base decision to production only.
  bool DeveUsarPFX(const std::string& Method, const std::string& AURL) override;

 protected:
  PedidoDeToken DescreverPedidoDeToken() override;
  void ConferirRespostaToken(json::ObjectView resposta) override;
};

class TZOZuPSPSicredi : public TZOZuPSPPadrao {
 public:
  explicit TZOZuPSPSicredi(std::string name = "ZOZuPSPSicredi");
  std::string ClassName() const override { return "TZOZuPSPSicredi"; }
  // When non-empty, sent as the "status_code" query parameter on every consulted request; `Clear`
  // empties it.
  std::string SandboxStatusCode;
  TZOZuQuandoNecessitarCredencial QuandoNecessitarCredenciais;  // kept for the settings; never raised

  std::string ObterURLAmbiente(TZOZuPixCDAmbiente Ambiente) override;
  void AjustarParametrosConsulta(const std::string& Method, const std::string& EndPoint) override;
  void Clear() override;

 protected:
  PedidoDeToken DescreverPedidoDeToken() override;
};

class TZOZuPSPSicoob : public TZOZuPSPPadrao {
 public:
  explicit TZOZuPSPSicoob(std::string name = "ZOZuPSPSicoob");
  std::string ClassName() const override { return "TZOZuPSPSicoob"; }
  // Outside production this stands in for the token request: `Autenticar` takes it as the bearer
  // token and fails when it is blank.
  std::string TokenSandbox;
  std::string SandboxStatusCode;
  TZOZuQuandoNecessitarCredencial QuandoNecessitarCredenciais;  // kept for the settings; never raised

  std::string ObterURLAmbiente(TZOZuPixCDAmbiente Ambiente) override;
  void ConfigurarHeaders(const std::string& Method, const std::string& AURL) override;
  void AjustarParametrosConsulta(const std::string& Method, const std::string& EndPoint) override;
  void Autenticar() override;
  void Clear() override;

 protected:
  PedidoDeToken DescreverPedidoDeToken() override;
};

class TZOZuPSPPagSeguro : public TZOZuPSPPadrao {
 public:
  explicit TZOZuPSPPagSeguro(std::string name = "ZOZuPSPPagSeguro");
  std::string ClassName() const override { return "TZOZuPSPPagSeguro"; }
  // Bearer token used only for the "/pay" endpoint, which `SimularPagamentoPIX` requires to be
  // set.
  std::string TokenPay;

  std::string ObterURLAmbiente(TZOZuPixCDAmbiente Ambiente) override;
  void ConfigurarAutenticacao(const std::string& Method, const std::string& EndPoint) override;
  void ConfigurarHeaders(const std::string& Method, const std::string& AURL) override;
  // Asks the sandbox to mark the charge with this txid as paid.
  bool SimularPagamentoPIX(const std::string& aTxID);

 protected:
  PedidoDeToken DescreverPedidoDeToken() override;
};

class TZOZuPSPGerenciaNet : public TZOZuPSPPadrao {
 public:
  explicit TZOZuPSPGerenciaNet(std::string name = "ZOZuPSPGerenciaNet");
  std::string ClassName() const override { return "TZOZuPSPGerenciaNet"; }
  std::string ObterURLAmbiente(TZOZuPixCDAmbiente Ambiente) override;

 protected:
  PedidoDeToken DescreverPedidoDeToken() override;
};

class TZOZuPSPBradesco : public TZOZuPSPPadrao {
 public:
  explicit TZOZuPSPBradesco(std::string name = "ZOZuPSPBradesco");
  std::string ClassName() const override { return "TZOZuPSPBradesco"; }
  std::string ObterURLAmbiente(TZOZuPixCDAmbiente Ambiente) override;

 protected:
  PedidoDeToken DescreverPedidoDeToken() override;
};

class TZOZuPSPInter : public TZOZuPSPPadrao {
 public:
  explicit TZOZuPSPInter(std::string name = "ZOZuPSPInter");
  std::string ClassName() const override { return "TZOZuPSPInter"; }
  std::string ObterURLAmbiente(TZOZuPixCDAmbiente Ambiente) override;

 protected:
  PedidoDeToken DescreverPedidoDeToken() override;
};

class TZOZuPSPAilos : public TZOZuPSPPadrao {
 public:
  explicit TZOZuPSPAilos(std::string name = "ZOZuPSPAilos");
  std::string ClassName() const override { return "TZOZuPSPAilos"; }
  // Sent as the "cacert" field of the token request; `Clear` empties it.
  std::string RootCrt;

  std::string ObterURLAmbiente(TZOZuPixCDAmbiente Ambiente) override;
  void Clear() override;

 protected:
  PedidoDeToken DescreverPedidoDeToken() override;
};

class TZOZuPSPCielo : public TZOZuPSPPadrao {
 public:
  explicit TZOZuPSPCielo(std::string name = "ZOZuPSPCielo");
  std::string ClassName() const override { return "TZOZuPSPCielo"; }
  std::string ObterURLAmbiente(TZOZuPixCDAmbiente Ambiente) override;

 protected:
  PedidoDeToken DescreverPedidoDeToken() override;
};

}  // namespace norvex
