#pragma once
// The base of every PSP adapter: credentials, key and scopes, the token
// life-cycle, the request pipeline (URL, headers, hooks and events,
// transmission, decompression, logging) and the error records.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pix/client/core/http_send.h"
#include "pix/client/core/pix_cd.h"
#include "pix/client/core/pix_exceptions.h"
#include "pix/client/core/psp_scopes.h"
#include "pix/client/core/query_params.h"
#include "pix/client/core/scrambled_text.h"
#include "pix/client/schemas/pix_enums.h"
#include "platform/time/datetime.h"

namespace norvex {

class TZOZuPIXProblema;
class TZOZuPixEndPointPix;
class TZOZuPixEndPointCob;
class TZOZuPixEndPointCobV;

using TZOZuQuandoAcessarEndPoint =
    std::function<void(const std::string& AEndPoint, std::string& AURL, std::string& AMethod)>;
using TZOZuQuandoReceberRespostaEndPoint =
    std::function<void(const std::string& AEndPoint, const std::string& URL, const std::string& AMethod,
                       int& AResultCode, std::string& RespostaHttp)>;
using TZOZuQuandoTransmitirHttp = std::function<void(std::string& AURL, std::string& AMethod,
                                                     std::vector<std::string>& ReqHeaders, std::string ReqBody)>;
using TZOZuQuandoReceberRespostaHttp =
    std::function<void(const std::string& AURL, const std::string& AMethod, const std::vector<std::string>& RespHeaders,
                       int& AResultCode, std::string& RespostaHttp)>;
using TZOZuOnAntesAutenticar = std::function<void(std::string& aToken, TDateTime& aValidadeToken)>;
using TZOZuOnDepoisAutenticar = std::function<void(const std::string& aToken, TDateTime aValidadeToken)>;

class TZOZuPSP {
 public:
  explicit TZOZuPSP(std::string name = {});
  virtual ~TZOZuPSP();
  TZOZuPSP(const TZOZuPSP&) = delete;
  TZOZuPSP& operator=(const TZOZuPSP&) = delete;

  std::string Name;
  virtual std::string ClassName() const { return "TZOZuPSP"; }

  // Properties.
  TZOZuPixCD* ZOZuPixCD() const { return fPixCD; }
  void SetZOZuPixCD(TZOZuPixCD* value);
  TZOZuPIXAPIVersion APIVersion() const { return fAPIVersion; }
  void SetAPIVersion(TZOZuPIXAPIVersion value) { fAPIVersion = value; }
  const std::string& ChavePIX() const { return fChavePIX; }
  void SetChavePIX(std::string_view value);
  TZOZuPIXTipoChave TipoChave() const { return fTipoChave; }
  const TZOZuPSPScopes& Scopes() const { return fScopes; }
  void SetScopes(const TZOZuPSPScopes& value) { fScopes = value; }
  std::string ClientID() const { return fClientID.Get(); }
  void SetClientID(std::string_view value);
  std::string ClientSecret() const { return fClientSecret.Get(); }
  void SetClientSecret(std::string_view value);
  bool Autenticado() const { return fpAutenticado; }
  TDateTime ValidadeToken() const { return fpValidadeToken; }
  bool IsBacen() const { return fpIsBacen; }
  TZOZuPixEndPointPix& epPix() { return *fepPix; }
  TZOZuPixEndPointCob& epCob() { return *fepCob; }
  TZOZuPixEndPointCobV& epCobV() { return *fepCobV; }
  TZOZuHttpSend& Http() { return fHttpSend; }

  TZOZuQuandoTransmitirHttp QuandoTransmitirHttp;
  TZOZuQuandoReceberRespostaHttp QuandoReceberRespostaHttp;
  TZOZuOnAntesAutenticar OnAntesAutenticar;
  TZOZuOnDepoisAutenticar OnDepoisAutenticar;

  // Pipeline slots.
  virtual std::string ObterURLAmbiente(TZOZuPixCDAmbiente Ambiente);
  virtual void ConfigurarHTTP();
  virtual void ConfigurarProxy();
  virtual void ConfigurarTimeOut();
  virtual void ConfigurarHeaders(const std::string& Method, const std::string& AURL);
  virtual void ConfigurarAutenticacao(const std::string& Method, const std::string& EndPoint);
  virtual void AjustarParametrosCaminho(const std::string& Method, const std::string& EndPoint);
  virtual void AjustarParametrosConsulta(const std::string& Method, const std::string& EndPoint);
  virtual void AjustarCorpo(const std::string& Method, const std::string& EndPoint, std::string& ABody);
  virtual void LimparHTTP();
  virtual void PrepararHTTP();
  virtual bool AcessarEndPoint(const std::string& Method, const std::string& EndPoint, int& ResultCode,
                               std::string& RespostaHttp);
  // AcessarEndPoint, and when the PSP refuses the token (401) while a new
  // one can be had: authenticate again and send the same request once more.
  bool AcessarEndPointRenovandoToken(const std::string& Method, const std::string& EndPoint, int& ResultCode,
                                     std::string& RespostaHttp);
  virtual std::string CalcularURLEndPoint(const std::string& Method, const std::string& EndPoint);
  virtual std::string ObterCaminhoEndPoint(const std::string& Method, const std::string& EndPoint);
  virtual std::string TextoDoEscopo(TZOZuPSPScope scope) const { return TextoDoEscopoPadrao(scope); }
  virtual bool TransmitirHttp(const std::string& AMethod, const std::string& AURL, int& ResultCode,
                              std::string& RespostaHttp);
  virtual void TratarRetornoComErro(int ResultCode, const std::string& RespostaHttp, TZOZuPIXProblema& Problema);
  virtual void PreencherProblemaHTTP(TZOZuPIXProblema& Problema);
  virtual void Clear();
  virtual void Autenticar();
  virtual void VerificarValidadeToken();
  virtual void RenovarToken();
  virtual void VerificarAutenticacao();

  // Non-virtual helpers for the endpoints and adapters.
  template <class E>
  [[noreturn]] void RegistrarEDisparar(const E& e) {
    if (fPixCD) fPixCD->LogException(e);
    throw e;
  }
  std::uint8_t NivelLogAtual() const;
  void VerificarPixCDAtribuido() const;
  std::string EscoposComoTexto() const;
  bool AutenticacaoManual();
  // True when the token ends within its renewal margin: 10 % of its life,
  // at most 60 seconds, so that no request reaches the PSP with a token that
  // lapses on the way. A token without expiry (0) never ends.
  bool TokenNoFim() const;
  // Writes the line when the client's NivelLog is at least `nivel`.
  void RegistrarLog(std::string_view line, std::uint8_t nivel);

  std::vector<std::string>& URLPathParams() { return fURLPathParams; }
  TZOZuQueryParams& URLQueryParams() { return fURLQueryParams; }

 protected:
  void ChamarEventoQuandoAcessarEndPoint(const std::string& AEndPoint, std::string& AURL, std::string& AMethod);
  void ChamarEventoQuandoReceberRespostaEndPoint(const std::string& AEndPoint, const std::string& AURL,
                                                 const std::string& AMethod, int& AResultCode,
                                                 std::string& RespostaHttp);
  void ChamarEventoQuandoTransmitirHttp(std::string& AURL, std::string& AMethod);
  void ChamarEventoQuandoReceberRespostaHttp(const std::string& AURL, const std::string& AMethod, int& AResultCode,
                                             std::string& RespostaHttp);
  // Marks the exchange that follows as a token request: its body and answer
  // never reach the log in clear. Cleared by the next LimparHTTP.
  void MarcarRequisicaoDeToken() { fpRequisicaoDeToken = true; }

  TZOZuPIXAPIVersion fAPIVersion = TZOZuPIXAPIVersion::ver262;
  std::string fChavePIX;
  TZOZuPSPScopes fScopes{TZOZuPSPScope::scCobWrite, TZOZuPSPScope::scCobRead, TZOZuPSPScope::scPixWrite,
                         TZOZuPSPScope::scPixRead};
  std::vector<std::string> fURLPathParams;
  TZOZuQueryParams fURLQueryParams;
  ScrambledText fClientID;
  ScrambledText fClientSecret;
  TZOZuPIXTipoChave fTipoChave = TZOZuPIXTipoChave::tchNenhuma;
  std::unique_ptr<TZOZuPixEndPointPix> fepPix;
  std::unique_ptr<TZOZuPixEndPointCob> fepCob;
  std::unique_ptr<TZOZuPixEndPointCobV> fepCobV;
  TZOZuPixCD* fPixCD = nullptr;
  TZOZuHttpSend fHttpSend;
  std::string fHttpRespStream;
  std::string fRespostaDescompactada;  // fHttpRespStream with its compression undone
  bool fpIsBacen = true;
  bool fpAutenticado = false;
  std::string fpToken;
  std::string fpRefreshToken;
  TDateTime fpValidadeToken = 0;
  TDateTime fpTokenObtidoEm = 0;  // when the current token was asked for
  TZOZuQuandoAcessarEndPoint fpQuandoAcessarEndPoint;
  TZOZuQuandoReceberRespostaEndPoint fpQuandoReceberRespostaEndPoint;
  bool fpRequisicaoDeToken = false;

 protected:
  // Runs Autenticar or RenovarToken (`renovar`), then OnDepoisAutenticar,
  // noting when the token was asked for.
  void ObterToken(bool renovar);

 private:
  // What a request carries before it is sent, so that it can be sent again.
  struct PedidoHttp {
    std::vector<std::string> headers;
    std::string document, mimeType, userName, password;
    std::vector<std::string> pathParams;
    TZOZuQueryParams queryParams;
  };
  PedidoHttp GuardarPedido() const;
  void RestaurarPedido(const PedidoHttp& pedido);
  // After a 401: a new token, and whether it differs from the refused one.
  bool ReautenticarAposRecusa();
  friend class TZOZuPixCD;
  void LinkFromClient(TZOZuPixCD* client) { fPixCD = client; }
  // The response body, inflated when the answer says it is compressed.
  std::string DecodedResponse();
};

}  // namespace norvex
