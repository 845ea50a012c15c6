// Applying the page to the Pix client and to every adapter.
#include <algorithm>

#include "pix/checkout/pix_configuracao.h"
#include "pix/checkout/pix_configuracao_adaptadores.h"
#include "pix/checkout/pix_configuracao_pagina.h"
#include "pix/checkout/pix_settings_verificacoes.h"
#include "pix/client/core/pix_exceptions.h"
#include "platform/time/format_settings.h"

namespace norvex::pix {

using namespace norvex::ui;

namespace {

// The page's values of one PSP section.
class Pagina {
 public:
  // Holds secao as a string_view, so the caller's string must outlive the object; every use here
  // passes a literal. operator[] returns a reference to the edit's live text.
  Pagina(const TPixConfiguracaoControles& c, std::string_view secao) : c_(c), secao_(secao) {}
  const std::string& operator[](std::string_view chave) const { return c_.Campo(secao_, chave).Text(); }

 private:
  const TPixConfiguracaoControles& c_;
  std::string_view secao_;
};

// "0,25" or "0.25", rounded to four places.
Currency TaxaMediador(std::string texto) {
  // Both separators become the locale's separator before parsing. For example, with ',' as the
  // separator "0.25" becomes "0,25" and parses to 0.25, while "1.234,5" becomes "1,234,5", fails
  // and yields zero, as any unparsable text does.
  for (char& ch : texto)
    if (ch == '.' || ch == ',') ch = DefaultFormatSettings().DecimalSeparator;
  Currency valor{};
  if (!TryStrToCurrency(texto, valor, DefaultFormatSettings())) return Currency{};
  return valor;
}

}  // namespace

void TPixConfiguracao::AplicarConfiguracao() {
  // The client is configured before the adapters, so when ConfigurarZOZuPIXCD throws on a bad
  // index, the adapters keep their previous settings.
  RegistrarLog("- AplicarConfiguracao");
  ConfigurarZOZuPIXCD();
  ConfigurarZOZuPSPs();
}

TZOZuHttpProxy TPixConfiguracao::ProxyDaPagina() const {
  const TPixConfiguracaoControles& c = *fControles;
  TZOZuHttpProxy proxy;
  proxy.Host = c.edtProxyHost->Text();
  proxy.Port = c.edtProxyPorta->Text();
  proxy.User = c.edtProxyUser->Text();
  proxy.Pass = c.edtProxySenha->Text();
  return proxy;
}

void TPixConfiguracao::ConfigurarZOZuPIXCD() {
  RegistrarLog("  - ConfigurarZOZuPIXCD");
  TPixConfiguracaoControles& c = *fControles;
  TZOZuPixRecebedor& recebedor = fPixCD->Recebedor();
  recebedor.SetNome(c.edtRecebedorNome->Text());
  recebedor.SetCEP(c.edtRecebedorCEP->Text());
  recebedor.SetCidade(c.edtRecebedorCidade->Text());
  recebedor.SetUF(c.cbxRecebedorUF->Text());
  // max(0, …) turns a negative index into the first environment; the log level below is handled
  // the same way.
  fPixCD->Ambiente = static_cast<TZOZuPixCDAmbiente>(std::max(0, c.cbxAmbiente->ItemIndex()));
  fPixCD->TimeOut = c.seTimeout->Value();
  fPixCD->SetProxy(ProxyDaPagina());
  fPixCD->SetArqLOG(c.edtArqLog->Text());
  fPixCD->NivelLog = static_cast<std::uint8_t>(std::max(0, c.cbxNivelLog->ItemIndex()));
  // The CA file follows ArquivoCA's fallback to NORVEX_CA_FILE.
  fPixCD->ArquivoCA = ArquivoCA();

  // The call's index wins over the file's.
  c.cbxPSPAtual->SetItemIndex(fIndicePSP);
  // Re-checks the PSP mark for the forced index, which may differ from the one the file held.
  VerificarPSPAtual(c);
  TZOZuPSP* psp = AdaptadorDoIndice(fIndicePSP);
  // Throwing before SetPSP leaves the client on its previous PSP and skips the token cache setup.
  if (!psp) throw EZOZuPixException("PSP configurado é inválido");
  fPixCD->SetPSP(psp);
  InstalarCacheDeToken();
}

void TPixConfiguracao::InstalarCacheDeToken() {
  // The hooks are removed from all fifteen adapters, PixPDV included, so an adapter selected
  // earlier stops using the file's token. Only the selected adapter gets them back, and only when
  // manual authentication is checked.
  for (TZOZuPSP* psp : fAdaptadores->Todos()) {
    psp->OnAntesAutenticar = nullptr;
    psp->OnDepoisAutenticar = nullptr;
  }
  TZOZuPSP* psp = PSPSelecionado();
  if (!psp || !fControles->cbxAutenticacaoManual->Checked()) return;
  psp->OnAntesAutenticar = [this](std::string& token, TDateTime& validade) { AntesAutenticar(token, validade); };
  psp->OnDepoisAutenticar = [this](const std::string& token, TDateTime validade) { DepoisAutenticar(token, validade); };
}

void TPixConfiguracao::ConfigurarZOZuPSPs() {
  RegistrarLog("  - ConfigurarZOZuPSPs");
  const TPixConfiguracaoControles& c = *fControles;
  Adaptadores& a = *fAdaptadores;

  // A key of no known type stays out of its adapter (the page marks it);
  // the other settings of every adapter still apply.
  const auto chavePix = [this](TZOZuPSP& psp, const std::string& chave) {
    // Only EZOZuPixException is caught; any other exception from SetChavePIX still ends the whole
    // apply.
    try {
      psp.SetChavePIX(chave);
    } catch (const EZOZuPixException& e) {
      RegistrarLog("  - " + psp.Name + ": " + e.what());
    }
  };
  // The five settings shared by Itau, Sicredi, PagSeguro, Inter and Ailos.
  const auto padrao = [&](TZOZuPSPCertificate& psp, std::string_view secao) {
    const Pagina p(c, secao);
    chavePix(psp, p["ChavePIX"]);
    psp.SetClientID(p["ClientID"]);
    psp.SetClientSecret(p["ClientSecret"]);
    psp.SetArquivoChavePrivada(p["ArqChavePrivada"]);
    psp.SetArquivoCertificado(p["ArqCertificado"]);
  };

  {
    const Pagina p(c, "Shipay");
    a.shipay.SetClientID(p["ClientID"]);
    a.shipay.SetSecretKey(p["SecretKey"]);
    a.shipay.SetAccessKey(p["AccessKey"]);
  }
  {
    const Pagina p(c, "BancoBrasil");
    chavePix(a.bancoDoBrasil, p["ChavePIX"]);
    a.bancoDoBrasil.SetClientID(p["ClientID"]);
    a.bancoDoBrasil.SetClientSecret(p["ClientSecret"]);
    a.bancoDoBrasil.DeveloperApplicationKey = p["DeveloperApplicationKey"];
    // With version 2 (index 1), certificate type 1 takes key and certificate files and type 0
    // takes a PFX. Version 1 sets neither, so the adapter keeps whatever files it already had.
    const bool versao2 = c.cbxBBVersaoAPI->ItemIndex() == 1;
    a.bancoDoBrasil.BBAPIVersao = versao2 ? TZOZuBBAPIVersao::apiVersao2 : TZOZuBBAPIVersao::apiVersao1;
    if (versao2 && c.rgBBTipoCertificado->ItemIndex() == 1) {
      a.bancoDoBrasil.SetArquivoChavePrivada(p["ArqChavePrivada"]);
      a.bancoDoBrasil.SetArquivoCertificado(p["ArqCertificado"]);
    } else if (versao2 && c.rgBBTipoCertificado->ItemIndex() == 0) {
      a.bancoDoBrasil.SetArquivoPFX(p["ArqPFX"]);
      a.bancoDoBrasil.SetSenhaPFX(p["SenhaPFX"]);
    }
  }
  padrao(a.itau, "Itau");
  {
    const Pagina p(c, "Santander");
    chavePix(a.santander, p["ChavePIX"]);
    a.santander.SetConsumerKey(p["ConsumerKey"]);
    a.santander.SetConsumerSecret(p["ConsumerSecret"]);
    a.santander.SetSenhaPFX(p["SenhaCertificadoPFX"]);
    a.santander.SetArquivoPFX(p["ArqCertificadoPFX"]);
  }
  padrao(a.sicredi, "Sicredi");
  {
    const Pagina p(c, "Sicoob");
    chavePix(a.sicoob, p["ChavePIX"]);
    a.sicoob.SetClientID(p["ClientID"]);
    a.sicoob.TokenSandbox = p["TokenSandbox"];
    a.sicoob.SetArquivoChavePrivada(p["ArqChavePrivada"]);
    a.sicoob.SetArquivoCertificado(p["ArqCertificado"]);
  }
  padrao(a.pagSeguro, "PagSeguro");
  {
    const Pagina p(c, "GerenciaNet");
    chavePix(a.gerenciaNet, p["ChavePIX"]);
    a.gerenciaNet.SetClientID(p["ClientID"]);
    a.gerenciaNet.SetClientSecret(p["ClientSecret"]);
    a.gerenciaNet.SetArquivoPFX(p["ArqPFX"]);
  }
  {
    const Pagina p(c, "Bradesco");
    chavePix(a.bradesco, p["ChavePIX"]);
    a.bradesco.SetClientID(p["ClientID"]);
    a.bradesco.SetClientSecret(p["ClientSecret"]);
    a.bradesco.SetArquivoPFX(p["ArqPFX"]);
    a.bradesco.SetSenhaPFX(p["SenhaPFX"]);
  }
  padrao(a.inter, "Inter");
  {
    const Pagina p(c, "PixPDV");
    // Configured even though no index selects this adapter; its SecretKey field feeds
    // SetClientSecret.
    a.pixPDV.SetCNPJ(p["CNPJ"]);
    a.pixPDV.SetToken(p["Token"]);
    a.pixPDV.SetClientSecret(p["SecretKey"]);
  }
  {
    padrao(a.ailos, "Ailos");
    a.ailos.RootCrt = Pagina(c, "Ailos")["ArqCertificadoRoot"];
  }
  {
    const Pagina p(c, "Matera");
    chavePix(a.matera, p["ChavePIX"]);
    a.matera.SetClientID(p["ClientID"]);
    a.matera.SetAccountId(p["AccountID"]);
    a.matera.SetSecretKey(p["SecretKey"]);
    // The fee comes from its own edit, not from the section's fields, and is parsed by
    // TaxaMediador.
    a.matera.SetMediatorFee(TaxaMediador(c.edtMateraMediatorFee->Text()));
    a.matera.SetClientSecret(p["ClientSecret"]);
    a.matera.SetArquivoCertificado(p["ArqCertificado"]);
    a.matera.SetArquivoChavePrivada(p["ArqChavePrivada"]);
  }
  {
    const Pagina p(c, "Cielo");
    chavePix(a.cielo, p["ChavePIX"]);
    a.cielo.SetClientID(p["ClientID"]);
    a.cielo.SetClientSecret(p["ClientSecret"]);
  }
  // Only the access token is set; this adapter serves both index 9 and index 14.
  a.mercadoPago.SetAccessToken(Pagina(c, "MercadoPago")["AccessToken"]);
}

}  // namespace norvex::pix
