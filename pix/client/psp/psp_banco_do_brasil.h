#pragma once
// Banco do Brasil: API versions 1 and 2, the homologation service's
// deviations, its own error bodies and the test portal's payment simulation.
#include "pix/client/psp/standard_psp.h"

namespace norvex {

enum class TZOZuBBAPIVersao { apiVersao1, apiVersao2 };

class TZOZuPSPBancoDoBrasil : public TZOZuPSPPadrao {
 public:
  explicit TZOZuPSPBancoDoBrasil(std::string name = "ZOZuPSPBancoDoBrasil");
  std::string ClassName() const override { return "TZOZuPSPBancoDoBrasil"; }

  TZOZuBBAPIVersao BBAPIVersao = TZOZuBBAPIVersao::apiVersao1;
  std::string DeveloperApplicationKey;
  // The test portal's application key for payment simulations (not the
  // developer key); a setting with the portal's published default.
  std::string ChaveAplicacaoPortalTestes = "9c4b5f2e0d7a41e8b3c6a1f05e2d7b94";

  std::string ObterURLAmbiente(TZOZuPixCDAmbiente Ambiente) override;
  std::string ObterCaminhoEndPoint(const std::string& Method, const std::string& EndPoint) override;
  void AjustarParametrosConsulta(const std::string& Method, const std::string& EndPoint) override;
  void TratarRetornoComErro(int ResultCode, const std::string& RespostaHttp, TZOZuPIXProblema& Problema) override;

  // Asks the test portal to pay the copy-and-paste code.
  void SimularPagamentoPIX(const std::string& pixCopiaECola, int& Code, std::string& Texto);

 protected:
  PedidoDeToken DescreverPedidoDeToken() override;

 private:
  void QuandoAcessarEndPoint(const std::string& EndPoint, std::string& URL, std::string& Method);
  void QuandoReceberRespostaEndPoint(const std::string& EndPoint, const std::string& URL, const std::string& Method,
                                     int& ResultCode, std::string& RespostaHttp);
  std::string URLSimulacao() const;
};

}  // namespace norvex
