/*
 * Builds the Pix window's settings object. The constructor creates the client and its fifteen
 * adapters and routes the client's log lines to QuandoRegistrarLog. CriarPagina creates the page's
 * controls and wires their handlers, and the getters read values straight from those controls,
 * which are the working copy. fPagina is set only by CriarPagina, so AbrirPaginaConfiguracao does
 * nothing before it. ValidarConfiguracao runs before an operation and, when a field is marked,
 * opens the sub-page to fix and returns false; leaving the Configuracao page with Salvar
 * Parâmetros enabled saves and applies, as the button does.
 */
#include "pix/checkout/pix_configuracao.h"

#include <cstdlib>
#include <filesystem>

#include "pix/checkout/pix_configuracao_adaptadores.h"
#include "pix/checkout/pix_configuracao_pagina.h"
#include "pix/checkout/pix_settings_cep.h"
#include "pix/checkout/pix_settings_ganchos.h"
#include "pix/checkout/pix_settings_verificacoes.h"
#include "pix/client/schemas/pix_text.h"
#include "platform/ui/dialogs.h"

namespace norvex::pix {

using namespace norvex::ui;

TPixConfiguracao::TPixConfiguracao(TForm& form)
    : fForm(form),
      fPixCD(std::make_unique<TZOZuPixCD>("ZOZuPixCD1")),
      fAdaptadores(std::make_unique<Adaptadores>()),
      fControles(std::make_unique<TPixConfiguracaoControles>()) {
  // Lines go to the window's memo and, not handled, to the client's own file.
  fPixCD->QuandoGravarLog = [this](const std::string& linha, bool& tratado) {
    // RegistrarLog drops the line while QuandoRegistrarLog is empty, so lines logged before the
    // window sets it, or after the destructor clears it, reach only the client's file.
    RegistrarLog(linha);
    tratado = false;
  };
  fAdaptadores->bancoDoBrasil.QuandoReceberRespostaHttp = RespostaHttpBancoDoBrasil;
}

TPixConfiguracao::~TPixConfiguracao() {
  // The window may be half gone: the unlinking's log lines go only to the
  // client's own file. The adapters go before the client they may be linked to.
  QuandoRegistrarLog = nullptr;
  // Members would otherwise be destroyed in reverse declaration order, fControles first; this
  // reset destroys the adapters while both fControles and fPixCD still exist.
  fAdaptadores.reset();
}

void TPixConfiguracao::RegistrarLog(const std::string& linha) const {
  if (QuandoRegistrarLog) QuandoRegistrarLog(linha);
}

std::string TPixConfiguracao::NomeArquivoConfiguracao() const {
  // On failure current_path yields an empty path, so the result is the bare relative name
  // "lumeno_psp.ini". The path is rebuilt on each call, so changing the working directory between
  // a read and a write moves the file.
  std::error_code erro;
  const std::filesystem::path dir = std::filesystem::current_path(erro);
  const std::u8string nome = (dir / "lumeno_psp.ini").u8string();
  return std::string(nome.begin(), nome.end());
}

TZOZuPSP* TPixConfiguracao::PSPSelecionado() const { return fPixCD->PSP(); }

TZOZuPSP* TPixConfiguracao::AdaptadorDoIndice(int indice) const {
  // An index outside 0..14 gives nullptr, which ConfigurarZOZuPIXCD turns into an exception.
  // Inside that range, PorIndice maps 9 to the Mercado Pago adapter, so indices 9 and 14 return
  // the same pointer.
  if (indice < 0 || indice >= kQuantidadePSPs) return nullptr;
  return fAdaptadores->PorIndice()[static_cast<std::size_t>(indice)];
}

// Each getter returns an adapter owned by fAdaptadores, and the reference stays valid until the
// destructor resets it. No index selects the PixPDV adapter, but PixPDV() still reaches it and
// ConfigurarZOZuPSPs still configures it.
TZOZuPSPShipay& TPixConfiguracao::Shipay() const { return fAdaptadores->shipay; }
TZOZuPSPBancoDoBrasil& TPixConfiguracao::BancoDoBrasil() const { return fAdaptadores->bancoDoBrasil; }
TZOZuPSPItau& TPixConfiguracao::Itau() const { return fAdaptadores->itau; }
TZOZuPSPSantander& TPixConfiguracao::Santander() const { return fAdaptadores->santander; }
TZOZuPSPSicredi& TPixConfiguracao::Sicredi() const { return fAdaptadores->sicredi; }
TZOZuPSPSicoob& TPixConfiguracao::Sicoob() const { return fAdaptadores->sicoob; }
TZOZuPSPPagSeguro& TPixConfiguracao::PagSeguro() const { return fAdaptadores->pagSeguro; }
TZOZuPSPGerenciaNet& TPixConfiguracao::GerenciaNet() const { return fAdaptadores->gerenciaNet; }
TZOZuPSPBradesco& TPixConfiguracao::Bradesco() const { return fAdaptadores->bradesco; }
TZOZuPSPPixPDV& TPixConfiguracao::PixPDV() const { return fAdaptadores->pixPDV; }
TZOZuPSPInter& TPixConfiguracao::Inter() const { return fAdaptadores->inter; }
TZOZuPSPAilos& TPixConfiguracao::Ailos() const { return fAdaptadores->ailos; }
TZOZuPSPMatera& TPixConfiguracao::Matera() const { return fAdaptadores->matera; }
TZOZuPSPCielo& TPixConfiguracao::Cielo() const { return fAdaptadores->cielo; }
TZOZuPSPMercadoPago& TPixConfiguracao::MercadoPago() const { return fAdaptadores->mercadoPago; }

TDadosRecebedor TPixConfiguracao::Recebedor() const {
  // Read at call time in the member order of TDadosRecebedor. Every member is a std::string, so
  // swapping two entries in this braced list would still compile.
  const TPixConfiguracaoControles& c = *fControles;
  return {c.edtRecebedorNome->Text(),  c.edtRecebedorFantasia->Text(), c.edtRecebedorCNPJ->Text(),
          c.edtRecebedorIE->Text(),    c.edtRecebedorEmail->Text(),    c.edtRecebedorFone->Text(),
          c.edtRecebedorCEP->Text(),   c.edtRecebedorCidade->Text(),   c.cbxRecebedorUF->Text()};
}

int TPixConfiguracao::ExpiracaoCobranca() const { return fControles->seCobrancaExpiracao->Value(); }

std::string TPixConfiguracao::MercadoPagoAccessToken() const {
  return fControles->Campo("MercadoPago", "AccessToken").Text();
}

std::string TPixConfiguracao::ArquivoCA() const {
  // The null check lets this run before CriarPagina has created the edit. An entry that Trim
  // leaves empty falls through to NORVEX_CA_FILE; for example, "  " with the variable unset
  // returns "".
  const std::string arquivo = fControles->edtArquivoCA ? pixtext::Trim(fControles->edtArquivoCA->Text()) : "";
  if (!arquivo.empty()) return arquivo;
  const char* ambiente = std::getenv("NORVEX_CA_FILE");
  return ambiente ? ambiente : "";
}

void TPixConfiguracao::CriarPagina(TTabSheet& pagina) {
  fPagina = &pagina;
  TPixConfiguracaoControles& c = *fControles;
  CriarControlesConfiguracao(fForm, pagina, c);

  // The handlers capture c, which lives in fControles for as long as this object, and rerun the
  // field's check on each change so its error mark follows the text.
  c.edtRecebedorNome->OnChange = [&c](TObject*) { VerificarNomeRecebedor(c); };
  c.edtRecebedorCEP->OnChange = [&c](TObject*) { VerificarCEP(c); };
  c.edtRecebedorCEP->OnExit = [this, &c](TObject*) {
    // On exit, the lookup runs only when the CEP has no error mark and the city is still empty, so
    // leaving the field does not overwrite a filled city; the search button runs it regardless.
    if (!c.imgErrCEP->Visible() && c.edtRecebedorCidade->Text().empty()) ConsultarCEP();
  };
  c.sbConsultaCEP->OnClick = [this](TObject*) { ConsultarCEP(); };
  c.cbxPSPAtual->OnChange = [&c](TObject*) { VerificarPSPAtual(c); };
  c.cbxAmbiente->OnChange = [&c](TObject*) { AmbienteAlterado(c); };
  c.cbxBBVersaoAPI->OnChange = [&c](TObject*) { AtualizarPaginaBancoDoBrasil(c); };
  c.sbArqLog->OnClick = [this](TObject*) { AbrirArquivoLog(); };
  c.btSalvarParametros->OnClick = [this](TObject*) {
    // Saving comes first: GravarConfiguracao throws when the file is not written, and the
    // exception leaves the handler before anything is applied.
    GravarConfiguracao();
    AplicarConfiguracao();
  };
  c.btLerParametros->OnClick = [this](TObject*) { LerConfiguracao(); };

  for (const SecaoPSP& secao : SecoesPSP()) {
    for (const CampoPSP& campo : secao.campos) {
      TEdit& edit = c.Campo(secao.secao, campo.chave);
      if (campo.tipo == TipoCampo::ChavePix)
        edit.OnChange = [&c, s = secao.secao](TObject*) { VerificarChavePix(c, s); };
      // Fields checked as files clear their message on each change and are checked only on leaving
      // the field, so the file system is not probed on every keystroke.
      if (campo.verificacao != VerificacaoArquivo::Nenhuma) {
        edit.OnChange = [&c, &secao, &campo](TObject*) { c.Mensagem(secao.secao, campo.chave)->SetCaption(""); };
        edit.OnExit = [&c, &secao, &campo](TObject*) { VerificarArquivo(c, secao, campo); };
      }
    }
  }
  // Assigned after the loop, so for Itau's ClientID and ClientSecret this handler replaces any
  // OnChange the loop set; the captured string_view refers to a string literal.
  for (std::string_view chave : {"ClientID", "ClientSecret"})
    c.Campo("Itau", chave).OnChange = [&c, chave](TObject*) { VerificarCredencialItau(c, chave); };
}

void TPixConfiguracao::VerificarCampos() { VerificarTodosCampos(*fControles); }

void TPixConfiguracao::ConsultarCEP() {
  TPixConfiguracaoControles& c = *fControles;
  // The lookup uses the page's current proxy and CA file, not the ones last applied to the client,
  // so unsaved proxy edits take effect here.
  try {
    const std::optional<cep::Endereco> endereco =
        ConsultarEnderecoDoCEP(c.edtRecebedorCEP->Text(), ProxyDaPagina(), ArquivoCA());
    if (!endereco) {
      MessageDlg("CEP " + c.edtRecebedorCEP->Text() + " não encontrado", TMsgDlgType::mtInformation, mbOKOnly);
      return;
    }
    c.edtRecebedorCidade->SetText(endereco->localidade);
    c.cbxRecebedorUF->SetItemIndex(c.cbxRecebedorUF->Items().IndexOf(endereco->uf));
  } catch (const std::exception& e) {
    RegistrarLog("Consulta do CEP: " + std::string(e.what()));
    MessageDlg("Erro ao executar Consulta do CEP", TMsgDlgType::mtError, mbOKOnly);
  }
}

void TPixConfiguracao::AbrirArquivoLog() {
  const std::string& nome = fControles->edtArqLog->Text();
  if (nome.find_first_not_of(' ') == std::string::npos) {
    MessageDlg("Arquivo de Log não informado", TMsgDlgType::mtWarning, mbOKOnly);
    return;
  }
  const std::string arquivo = ResolverNomeArquivo(nome);
  std::error_code erro;
  if (!std::filesystem::exists(std::filesystem::u8path(arquivo), erro)) {
    MessageDlg("Arquivo " + arquivo + " não encontrado", TMsgDlgType::mtWarning, mbOKOnly);
    return;
  }
  Dialogs().OpenDocument(arquivo);
}

bool TPixConfiguracao::ValidarConfiguracao() {
  TPixConfiguracaoControles& c = *fControles;
  // Every failed check ends the same way: the Configuracao page is opened, the sub-page to fix is
  // selected, a warning is shown and false is returned.
  const auto abandonar = [this, &c](TTabSheet* subPagina, const char* aviso) {
    AbrirPaginaConfiguracao();
    c.pgConfiguracao->SetActivePage(subPagina);
    MessageDlg(aviso, TMsgDlgType::mtWarning, mbOKOnly);
    return false;
  };
  // General marks are checked first, whatever the PSP; the Itau checks run only when the Itau
  // adapter is the client's current PSP.
  if (c.imgErrNome->Visible() || c.imgErrCEP->Visible() || c.imgErrPSP->Visible())
    return abandonar(c.tsPIX, "Favor configurar os campos sinalizados");
  if (PSPSelecionado() != &Itau()) return true;

  const auto marcado = [&c](std::string_view chave) {
    const TLabel* marca = c.Marca("Itau", chave);
    return marca && marca->Visible();
  };
  if (marcado("ChavePIX") || marcado("ClientID") || marcado("ClientSecret")) {
    c.pgPSPs->SetActivePage(c.paginasPSP[2]);
    c.pgItau->SetActivePage(c.tsItauCredenciais);
    return abandonar(c.tsPSPs, "Favor configurar as credenciais de acesso ao Itaú");
  }
  // Key and certificate files count only when Ambiente is not index 0; with index 0, a marked
  // ArqCertificado still lets validation pass.
  if (c.cbxAmbiente->ItemIndex() != 0 && (marcado("ArqChavePrivada") || marcado("ArqCertificado"))) {
    c.pgPSPs->SetActivePage(c.paginasPSP[2]);
    c.pgItau->SetActivePage(c.tsItauChaveCertificado);
    return abandonar(c.tsPSPs, "Favor configurar a Chave Privada e Certificado");
  }
  return true;
}

void TPixConfiguracao::AbrirPaginaConfiguracao() {
  // Does nothing before CriarPagina. The sheet is activated only when its parent is a
  // TPageControl, but the save button is enabled either way.
  if (!fPagina) return;
  if (auto* principal = dynamic_cast<TPageControl*>(fPagina->Parent())) principal->SetActivePage(fPagina);
  PaginaPrincipalMudou(true);
}

void TPixConfiguracao::SaindoDaPaginaPrincipal() {
  if (!fControles->btSalvarParametros->Enabled()) return;
  GravarConfiguracao();
  AplicarConfiguracao();
}

void TPixConfiguracao::PaginaPrincipalMudou(bool configuracaoAtiva) {
  fControles->btSalvarParametros->SetEnabled(configuracaoAtiva);
}

}  // namespace norvex::pix
