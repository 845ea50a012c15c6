#pragma once
// What the eleven standard-API adapters share: the OAuth2 client-credentials
// token request, described by each adapter as data, and small rules that turn
// a provider's result code into the standard one.
#include <string>
#include <utility>
#include <vector>

#include "pix/client/core/endpoints.h"
#include "pix/client/core/psp_certificate.h"
#include "pix/client/psp/provider_hosts.h"
#include "platform/json/json.h"

namespace norvex {

struct PedidoDeToken {
  enum class Corpo { Formulario, Json };
  // Header: "Authorization: Basic" line; Cliente: the HTTP client's user and
  // password (it sends Basic itself); NoCorpo: client_id/client_secret are
  // among the fields.
  enum class Credenciais { Header, Cliente, NoCorpo };

  std::string url;
  Corpo corpo = Corpo::Formulario;
  std::vector<std::pair<std::string, std::string>> campos;
  Credenciais credenciais = Credenciais::NoCorpo;
  int codigoEsperado = 200;
  bool guardarRefreshToken = false;
  bool protocolo11 = false;  // sets the client's HTTP version to "1.1" for good
};

// A result code a provider gives where the standard expects another.
struct RegraDeCodigo {
  const char* metodo;
  const char* endpoint;
  int de;
  int para;
};

class TZOZuPSPPadrao : public TZOZuPSPCertificate {
 public:
  explicit TZOZuPSPPadrao(std::string name, PixProvider provider);

  void Autenticar() override;

 protected:
  virtual PedidoDeToken DescreverPedidoDeToken() = 0;
  // After a successful token answer, before the token is kept (Santander
  // checks the client id here).
  virtual void ConferirRespostaToken(json::ObjectView) {}
  std::string Host(std::string_view role) const { return ProviderHost(fProvider, role); }
  bool EmProducao() const;
  TZOZuPixCDAmbiente AmbienteAtual() const;

  // Installs a response hook that applies the rules, then `extra` (may be empty).
  void InstalarRegrasDeCodigo(std::vector<RegraDeCodigo> regras, TZOZuQuandoReceberRespostaEndPoint extra = {});
  // POST "/cob" becomes PUT "/cob/" + a new txid (providers without POST /cob).
  static void PostCobViraPut(const std::string& endPoint, std::string& url, std::string& method);
  static std::string Upper(const std::string& text);

  PixProvider fProvider;

 private:
  std::vector<RegraDeCodigo> fRegras;
};

}  // namespace norvex
