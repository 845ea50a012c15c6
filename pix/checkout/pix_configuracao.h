#pragma once
// The Pix window's settings: the Pix client ZOZuPixCD1 with one adapter per
// PSP, the "Configuracao" page that holds the settings as controls (the
// working copy), the file lumeno_psp.ini behind them, and the operations that
// read the file into the controls, write them back and apply them to the
// client and the adapters.
//
// The window owns one object of this class and gives it the main sheet that
// receives the page. Everything runs on the window's thread.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "pix/client/core/pix_cd.h"
#include "platform/time/datetime.h"

namespace norvex {
class IniFile;
class TZOZuPSP;
class TZOZuPSPShipay;
class TZOZuPSPBancoDoBrasil;
class TZOZuPSPItau;
class TZOZuPSPSantander;
class TZOZuPSPSicredi;
class TZOZuPSPSicoob;
class TZOZuPSPPagSeguro;
class TZOZuPSPGerenciaNet;
class TZOZuPSPBradesco;
class TZOZuPSPPixPDV;
class TZOZuPSPInter;
class TZOZuPSPAilos;
class TZOZuPSPMatera;
class TZOZuPSPCielo;
class TZOZuPSPMercadoPago;
namespace ui {
class TForm;
class TTabSheet;
}  // namespace ui
}  // namespace norvex

namespace norvex::pix {

// PSP indices of the "PSP Atual" list (the index get_pix passes).
constexpr int kQuantidadePSPs = 15;
constexpr int kIndiceShipay = 0;
constexpr int kIndicePixPDV = 9;  // selects the Mercado Pago adapter
constexpr int kIndiceMercadoPago = 14;

// The receiver's data as the settings page holds it (receipt, QR page).
struct TDadosRecebedor {
  std::string Nome, Fantasia, CNPJ, IE, Email, Fone, CEP, Cidade, UF;
};

struct TPixConfiguracaoControles;  // the page's controls (pix_configuracao_pagina.h)

class TPixConfiguracao {
 public:
  // Creates ZOZuPixCD1 and every adapter, links the client's log to
  // QuandoRegistrarLog and attaches the Banco do Brasil response hook. The
  // page's controls are created on `form` (their owner) by CriarPagina.
  explicit TPixConfiguracao(ui::TForm& form);
  ~TPixConfiguracao();
  TPixConfiguracao(const TPixConfiguracao&) = delete;
  TPixConfiguracao& operator=(const TPixConfiguracao&) = delete;

  // The window's log memo: "- LerConfiguracao: ..." lines, the client's log
  // lines (also written to the client's own file) and settings notices.
  std::function<void(const std::string& linha)> QuandoRegistrarLog;

  // Builds the sub-pages "PIX" and "PSPs" into `pagina` (the "Configuracao"
  // sheet of the window's main page control) with the "Salvar Parâmetros"
  // and "Ler Parâmetros" buttons, and fills the fixed lists. Call once,
  // before LerConfiguracao.
  void CriarPagina(ui::TTabSheet& pagina);

  // The PSP index of the call (IndicePSPDll); ConfigurarZOZuPIXCD selects it
  // whatever the file holds. Set it before LerConfiguracao.
  void DefinirIndicePSP(int indice) { fIndicePSP = indice; }
  int IndicePSP() const { return fIndicePSP; }

  // "<current directory>/lumeno_psp.ini" at the moment of the call.
  std::string NomeArquivoConfiguracao() const;
  // Reading ends with AplicarConfiguracao, so it may throw what that throws.
  void LerConfiguracao();
  // Throws std::system_error (file not written, its old content kept) or
  // std::runtime_error (a secret could not be protected).
  void GravarConfiguracao();
  void AplicarConfiguracao();
  // Throws EZOZuPixException "PSP configurado é inválido" for an index
  // outside 0..14 (the client keeps its previous PSP).
  void ConfigurarZOZuPIXCD();
  void ConfigurarZOZuPSPs();
  // False when the operation must be abandoned: the warning was shown and the
  // page to fix was opened. Nothing else is to be shown or logged then.
  bool ValidarConfiguracao();
  // Every field check (error marks and messages), as at the end of reading.
  void VerificarCampos();

  // Main-page changes of the window: "Salvar Parâmetros" is enabled only
  // while the "Configuracao" page is active; leaving it with the button
  // enabled saves and applies first (call from the page control's OnChanging
  // before the change, then PaginaPrincipalMudou after it).
  void SaindoDaPaginaPrincipal();
  void PaginaPrincipalMudou(bool configuracaoAtiva);

  TZOZuPixCD& PixCD() { return *fPixCD; }
  // The adapter the client uses (the one of IndicePSP after applying).
  TZOZuPSP* PSPSelecionado() const;
  // The adapter an index selects; nullptr outside 0..14.
  TZOZuPSP* AdaptadorDoIndice(int indice) const;

  TZOZuPSPShipay& Shipay() const;
  TZOZuPSPBancoDoBrasil& BancoDoBrasil() const;
  TZOZuPSPItau& Itau() const;
  TZOZuPSPSantander& Santander() const;
  TZOZuPSPSicredi& Sicredi() const;
  TZOZuPSPSicoob& Sicoob() const;
  TZOZuPSPPagSeguro& PagSeguro() const;
  TZOZuPSPGerenciaNet& GerenciaNet() const;
  TZOZuPSPBradesco& Bradesco() const;
  TZOZuPSPPixPDV& PixPDV() const;
  TZOZuPSPInter& Inter() const;
  TZOZuPSPAilos& Ailos() const;
  TZOZuPSPMatera& Matera() const;
  TZOZuPSPCielo& Cielo() const;
  TZOZuPSPMercadoPago& MercadoPago() const;

  // Values the charge cycle reads, from the controls.
  TDadosRecebedor Recebedor() const;
  int ExpiracaoCobranca() const;  // seconds ("Cobranca"/"Expiracao")
  std::string MercadoPagoAccessToken() const;
  // Authorities trusted besides the system's store: [PIX] ArquivoCA, else
  // the environment's NORVEX_CA_FILE; empty when neither is set.
  std::string ArquivoCA() const;

  // The page's controls, for the window's tests and later tool pages.
  TPixConfiguracaoControles& Controles() const { return *fControles; }

 private:
  struct Adaptadores;
  void RegistrarLog(const std::string& linha) const;
  void InstalarCacheDeToken();
  void AntesAutenticar(std::string& token, TDateTime& validade) const;
  void DepoisAutenticar(const std::string& token, TDateTime validade) const;
  // A protected value that cannot be opened reads as empty, with a log line.
  std::string LerSegredo(const IniFile& ini, std::string_view secao, std::string_view chave,
                         std::string_view padrao) const;
  TZOZuHttpProxy ProxyDaPagina() const;
  void ConsultarCEP();
  void AbrirArquivoLog();
  void AbrirPaginaConfiguracao();

  ui::TForm& fForm;
  ui::TTabSheet* fPagina = nullptr;
  std::unique_ptr<TZOZuPixCD> fPixCD;
  std::unique_ptr<Adaptadores> fAdaptadores;
  std::unique_ptr<TPixConfiguracaoControles> fControles;
  int fIndicePSP = 0;
};

}  // namespace norvex::pix
