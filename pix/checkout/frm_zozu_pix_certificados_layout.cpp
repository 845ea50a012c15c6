// The tools' controls: folder buttons and eye toggles beside the settings
// fields, and the tool sub-pages of the Santander, Sicoob, Sicredi and Itaú
// pages.
#include <stdexcept>
#include <vector>

#include "pix/checkout/frm_zozu_pix_certificados.h"
#include "pix/checkout/pix_configuracao.h"
#include "pix/checkout/pix_configuracao_pagina.h"
#include "pix/checkout/pix_settings_campos.h"

namespace norvex::pix {

using namespace norvex::ui;

namespace {

// Each Linhas row moves the top down by this much, and AoLado subtracts it to get back to the row
// just placed.
constexpr int kAlturaLinha = 30;
// Labels start at x=8 and are 190 wide, so they end at x=198, 2 pixels left of the field column.
constexpr int kColunaRotulo = 8, kLarguraRotulo = 190;
// Fields start at x=200 and are 380 wide. AoLado buttons go just past the field's right edge, at
// 200+380+4 = 584.
constexpr int kColunaCampo = 200, kLarguraCampo = 380;
// BotaoNoFimDoCampo shrinks the field by this width plus 2, so a 380-wide field becomes 352 wide.
constexpr int kLarguraBotaoLado = 26;
constexpr int kLarguraBotaoSenha = 64;  // fits "Ocultar"
// Text areas start in the field column but are wider than a field. Linhas::Texto uses 150 as the
// height when the caller gives none.
constexpr int kLarguraTexto = 700, kAlturaTexto = 150;

// The settings' file fields and the names of their folder buttons.
struct BotaoArquivo {
  // secao and chave find both the settings entry (through Secao and CampoDa) and its edit (through
  // fControles.Campo). botao becomes the name of the created button.
  std::string_view secao, chave, botao;
  bool comecarVazio;  // the picker starts with no name
};
// CriarFerramentasDosCampos gives each entry one "..." button. Every secao/chave pair must exist
// in SecoesPSP(), or the constructor throws std::out_of_range.
constexpr BotaoArquivo kBotoesArquivo[] = {
    {"BancoBrasil", "ArqCertificado", "sbBBAcharArqCertificado", false},
    {"BancoBrasil", "ArqChavePrivada", "sbBBAcharChavePrivada", false},
    {"BancoBrasil", "ArqPFX", "sbBBAcharPFX", false},
    {"Bradesco", "ArqPFX", "sbBradescoAcharPFX", true},
    {"GerenciaNet", "ArqPFX", "sbGerenciaNetAcharPFX", true},
    {"Itau", "ArqCertificado", "sbItauAcharArqCertificado", false},
    {"Itau", "ArqChavePrivada", "sbItauAcharArqChavePrivada", false},
    {"PagSeguro", "ArqCertificado", "sbPagSeguroAcharArqCertificado", false},
    {"PagSeguro", "ArqChavePrivada", "sbPagSeguroAcharChavePrivada", false},
    {"Santander", "ArqCertificadoPFX", "sbSantanderAcharCertificadoPFX", true},
    {"Sicoob", "ArqCertificado", "sbSicoobAcharArqCertificado", false},
    {"Sicoob", "ArqChavePrivada", "sbSicoobAcharChavePrivada", false},
    {"Sicredi", "ArqCertificado", "sbSicrediAcharArqCertificado", false},
    {"Sicredi", "ArqChavePrivada", "sbSicrediAcharChavePrivada", false},
    {"Ailos", "ArqCertificado", "btAilosAcharCertificado", false},
    {"Ailos", "ArqCertificadoRoot", "btAilosAcharCertificadoRoot", false},
    {"Ailos", "ArqChavePrivada", "btAilosAcharchavePrivada", false},
    {"Inter", "ArqCertificado", "btInterAcharCertificado", false},
    {"Inter", "ArqChavePrivada", "btInterAcharChavePrivada", false},
    {"Matera", "ArqCertificado", "btMateraAcharArqCertificado", false},
    {"Matera", "ArqChavePrivada", "btMateraAcharChavePrivada", false},
};

// The settings' password fields with an eye toggle.
struct CampoComOlho {
  // Same shape as BotaoArquivo without the flag. botao names the eye button that BotaoSenha
  // creates.
  std::string_view secao, chave, botao;
};
// CriarFerramentasDosCampos gives each of these settings fields a "Ver" toggle.
constexpr CampoComOlho kCamposComOlho[] = {
    {"BancoBrasil", "SenhaPFX", "btBBVerSenhaPFX"},
    {"Bradesco", "SenhaPFX", "sbBradescoVerSenhaPFX"},
    {"Santander", "SenhaCertificadoPFX", "sbSantanderVerSenhaPFX"},
};

// Linear search in which the first section whose name matches wins. An unknown name throws, so a
// wrong table entry stops construction instead of leaving a button with no handler.
const SecaoPSP& Secao(std::string_view nome) {
  for (const SecaoPSP& s : SecoesPSP())
    if (s.secao == nome) return s;
  throw std::out_of_range("Seção de PSP desconhecida: " + std::string(nome));
}

// Same search over one section's fields by key. An unknown key throws std::out_of_range.
const CampoPSP& CampoDa(const SecaoPSP& secao, std::string_view chave) {
  for (const CampoPSP& campo : secao.campos)
    if (campo.chave == chave) return campo;
  throw std::out_of_range("Campo de PSP desconhecido: " + std::string(chave));
}

// Creates a named tab sheet under pc and sets its caption. Every sub-page builder below uses it.
TTabSheet* Folha(TForm& form, TPageControl* pc, const std::string& nome, const std::string& legenda) {
  auto* ts = form.Create<TTabSheet>(nome, pc);
  ts->SetCaption(legenda);
  return ts;
}

// Rows "caption: field" from top to bottom of one sub-page.
class Linhas {
 public:
  // topo is the y of the first row. Callers pass a larger value to start below controls already on
  // the parent.
  Linhas(TForm& form, TControl* pai, int topo = 12) : form_(form), pai_(pai), topo_(topo) {}
  // Puts the label 3 pixels below the row top and a 24-high edit at the row top, then moves down
  // one row, so rows fall at 12, 42, 72 and so on. inicial fills in the text, such as a default
  // output file name.
  TEdit* Campo(const std::string& nome, const std::string& rotulo, const std::string& inicial = {}) {
    Rotulo(nome, rotulo);
    auto* edit = form_.Create<TEdit>(nome, pai_);
    edit->SetBounds(kColunaCampo, topo_, kLarguraCampo, 24);
    edit->SetText(inicial);
    topo_ += kAlturaLinha;
    return edit;
  }
  // Moves down by the memo's height plus 8. For example, a 150-high memo at y=42 puts the next row
  // at 200. Turning WordWrap off keeps PEM lines whole. Callers set ReadOnly for result areas.
  TMemo* Texto(const std::string& nome, const std::string& rotulo, bool somenteLeitura, int altura = kAlturaTexto) {
    Rotulo(nome, rotulo);
    auto* memo = form_.Create<TMemo>(nome, pai_);
    memo->SetBounds(kColunaCampo, topo_, kLarguraTexto, altura);
    memo->ReadOnly = somenteLeitura;
    memo->WordWrap = false;
    topo_ += altura + 8;
    return memo;
  }
  // Has no label and sits in the field column. It moves down by 36 (30+6), which leaves 8 pixels
  // below a 28-high button.
  TButton* Botao(const std::string& nome, const std::string& legenda, int largura = 200) {
    auto* bt = form_.Create<TButton>(nome, pai_);
    bt->SetCaption(legenda);
    bt->SetBounds(kColunaCampo, topo_, largura, 28);
    topo_ += kAlturaLinha + 6;
    return bt;
  }
  // A small button right of the last row.
  TButton* AoLado(const std::string& nome, const std::string& legenda, int largura = kLarguraBotaoLado) {
    auto* bt = form_.Create<TButton>(nome, pai_);
    bt->SetCaption(legenda);
    bt->SetBounds(kColunaCampo + kLarguraCampo + 4, topo_ - kAlturaLinha, largura, 24);
    return bt;
  }

 private:
  // The label is named from the control's name, starting at its first capital letter, or the whole
  // name when there is none. For example, "mSicrediGerarCSR" gives "lblSicrediGerarCSRTexto". The
  // label sits 3 pixels below the row top so it lines up with the edit's text.
  void Rotulo(const std::string& nome, const std::string& rotulo) {
    // "edtX" -> "lblX"; a text area's caption "mX" -> "lblXTexto".
    const std::size_t inicio = nome.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    const std::string base = inicio == std::string::npos ? nome : nome.substr(inicio);
    auto* lb = form_.Create<TLabel>("lbl" + base + (nome[0] == 'm' ? "Texto" : ""), pai_);
    lb->SetCaption(rotulo);
    lb->SetBounds(kColunaRotulo, topo_ + 3, kLarguraRotulo, 20);
  }
  // form_ creates every control, pai_ is their parent, and topo_ is the y of the next row.
  TForm& form_;
  TControl* pai_;
  int topo_;
};

}  // namespace

// fControles must already hold the settings page's controls, because every step below reaches into
// them. The field buttons come first, then each Criar* call splits one settings page into
// sub-pages. A table entry that names an unknown field throws from here.
TPixCertificados::TPixCertificados(TForm& form, TPixConfiguracao& configuracao)
    : fForm(form), fConfiguracao(configuracao), fControles(configuracao.Controles()) {
  // Itaú's certificate request names the application that asks for it.
  TZOZuPixDadosAutomacao& automacao = configuracao.PixCD().DadosAutomacao();
  // Fills in a default only when the name is empty, so a name set earlier is kept.
  if (automacao.NomeAplicacao.empty()) automacao.NomeAplicacao = "Lumeno PIX";
  CriarFerramentasDosCampos();
  CriarSantander();
  CriarSicoob();
  CriarSicredi();
  CriarItau();
}

namespace {

// Frees room at the field's right end by narrowing it by largura+2. A speed button with the same
// parent, top and height goes in that space. For example, a field at x=200 that is 380 wide
// becomes 352 wide (26-wide button), and the button sits at x=554.
TButton* BotaoNoFimDoCampo(TForm& form, TEdit& campo, const std::string& nome, const char* legenda, int largura) {
  campo.SetWidth(campo.Width() - largura - 2);
  auto* bt = form.Create<TSpeedButton>(nome, campo.Parent());
  bt->SetCaption(legenda);
  bt->SetBounds(campo.Left() + campo.Width() + 2, campo.Top(), largura, campo.Height());
  return bt;
}

}  // namespace

// The 26-wide "..." button that the file pickers use.
TButton* TPixCertificados::BotaoAoLado(TEdit& campo, const std::string& nome, const char* legenda) {
  return BotaoNoFimDoCampo(fForm, campo, nome, legenda, kLarguraBotaoLado);
}

// A 64-wide "Ver" button whose click passes both the button and the field to AlternarSenha. senha
// is captured by reference, so the field must live as long as the button.
TButton* TPixCertificados::BotaoSenha(TEdit& senha, const std::string& nome) {
  TButton* bt = BotaoNoFimDoCampo(fForm, senha, nome, "Ver", kLarguraBotaoSenha);
  bt->OnClick = [bt, &senha](TObject*) { AlternarSenha(*bt, senha); };
  return bt;
}

// Takes the page's controls before creating the page control, so the new control is not moved into
// its own tab. The moved controls become the "Credenciais" tab, which is made active. Callers then
// add their tool tabs after it.
TPageControl* TPixCertificados::DividirPagina(TTabSheet& pagina, const std::string& nome) {
  const std::vector<TControl*> controles = pagina.Controls();
  auto* pc = fForm.Create<TPageControl>("pg" + nome, &pagina);
  pc->SetAlign(TAlign::alClient);
  TTabSheet* credenciais = Folha(fForm, pc, "ts" + nome + "Credenciais", "Credenciais");
  for (TControl* controle : controles) controle->SetParent(credenciais);
  pc->SetActivePage(credenciais);
  return pc;
}

// Each row's section and field are found before its button is made. The click lambda keeps
// references to those SecoesPSP entries and a copy of the comecarVazio flag.
void TPixCertificados::CriarFerramentasDosCampos() {
  for (const BotaoArquivo& b : kBotoesArquivo) {
    const SecaoPSP& secao = Secao(b.secao);
    const CampoPSP& campo = CampoDa(secao, b.chave);
    TEdit& edit = fControles.Campo(b.secao, b.chave);
    BotaoAoLado(edit, std::string(b.botao), "...")->OnClick = [this, &secao, &campo, vazio = b.comecarVazio](
                                                                  TObject*) {
      AcharArquivoConfiguracao(secao, campo, vazio);
    };
  }
  // Adds eye toggles to the settings' own password fields.
  for (const CampoComOlho& b : kCamposComOlho) {
    BotaoSenha(fControles.Campo(b.secao, b.chave), std::string(b.botao));
  }
}

void TPixCertificados::CriarSantander() {
  // The settings page at paginasPSP[3] is split into pgSantander, with a "tsSantanderCredenciais"
  // tab holding its existing controls.
  pgSantander = DividirPagina(*fControles.paginasPSP[3], "Santander");
  tsSantanderExtrairCertificado = Folha(fForm, pgSantander, "tsSantanderExtrairCertificado", "Extrair Certificado");
  Linhas l(fForm, tsSantanderExtrairCertificado);
  edtSantanderExtrairCertificadoPFX = l.Campo("edtSantanderExtrairCertificadoPFX", "Arquivo Certificado PFX");
  // The source PFX field gets its own picker. It calls AcharArquivo on the edit rather than on a
  // settings field.
  TButton* pfx = BotaoAoLado(*edtSantanderExtrairCertificadoPFX, "sbSantanderExtrairCertificadoPFX", "...");
  pfx->OnClick = [this](TObject*) { AcharArquivo(*edtSantanderExtrairCertificadoPFX, true); };
  // A relative default name. The click handler turns it into a full path with ResolverNomeArquivo.
  edtSantanderExtrairCertificadoPEM =
      l.Campo("edtSantanderExtrairCertificadoPEM", "Arquivo Certificado PEM", "SantanderCertificado.pem");
  edtSantanderExtrairCertificadoSenhaPFX = l.Campo("edtSantanderExtrairCertificadoSenhaPFX", "Senha Certificado");
  // Masked by default. The BotaoSenha toggle beside it shows or hides the text.
  edtSantanderExtrairCertificadoSenhaPFX->PasswordChar = '*';
  BotaoSenha(*edtSantanderExtrairCertificadoSenhaPFX, "sbSantanderExtrairCertificadoVerSenhaPFX");
  btSantanderExtrairPEM = l.Botao("btSantanderExtrairPEM", "Extrair Certificado PEM");
  btSantanderExtrairPEM->OnClick = [this](TObject*) { btSantanderExtrairPEMClick(); };
  TButton* info = l.AoLado("sbSantanderExtrairCertificadoInfo", "?", 28);
  // Moves the "?" button to x=410, 10 pixels right of the 200-wide button, on the button's top, as
  // a 28-pixel square.
  info->SetBounds(kColunaCampo + 210, btSantanderExtrairPEM->Top(), 28, 28);
  info->OnClick = [](TObject*) {
    Informar("PSP Santander solicita um arquivo em formato PEM para disponibilizar as credenciais Consumer Key e "
             "Consumer Secret.\r\nApós a geração do certificado PEM a liberação das credenciais deve ser feita no "
             "Internet Banking Santander!");
  };
}

void TPixCertificados::CriarSicoob() {
  // The page at paginasPSP[5] is split the same way as in CriarSantander.
  pgSicoob = DividirPagina(*fControles.paginasPSP[5], "Sicoob");
  tsSicoobExtrairChaveCertificado =
      Folha(fForm, pgSicoob, "tsSicoobExtrairChaveCertificado", "Extrair Chave/Certificado");
  Linhas l(fForm, tsSicoobExtrairChaveCertificado);
  edtSicoobExtrairChaveCertificadoArqPFX =
      l.Campo("edtSicoobExtrairChaveCertificadoArqPFX", "Arquivo Certificado PFX");
  TButton* pfx =
      BotaoAoLado(*edtSicoobExtrairChaveCertificadoArqPFX, "btSicoobExtrairChaveCertificadoArqPFX", "...");
  pfx->OnClick = [this](TObject*) { AcharArquivo(*edtSicoobExtrairChaveCertificadoArqPFX, true); };
  edtSicoobExtrairChaveCertificadoSenhaPFX = l.Campo("edtSicoobExtrairChaveCertificadoSenhaPFX", "Senha Certificado");
  edtSicoobExtrairChaveCertificadoSenhaPFX->PasswordChar = '*';
  BotaoSenha(*edtSicoobExtrairChaveCertificadoSenhaPFX, "btSicoobExtrairChaveCertificadoVerSenhaPFX");
  edtSicoobExtrairChavePrivada =
      l.Campo("edtSicoobExtrairChavePrivada", "Arquivo Chave Privada", "SicoobChavePrivada.key");
  edtSicoobExtrairCertificado =
      l.Campo("edtSicoobExtrairCertificado", "Arquivo Certificado PEM", "SicoobCertificado.pem");
  btSicoobExtrairChaveCertificado = l.Botao("btSicoobExtrairChaveCertificado", "Extrair Chave/Certificado");
  btSicoobExtrairChaveCertificado->OnClick = [this](TObject*) { btSicoobExtrairChaveCertificadoClick(); };
  TButton* info = l.AoLado("btSicoobExtrairChaveCertificadoInfo", "?", 28);
  // Same placement as the Santander "?" button: x=410, on the extraction button's top.
  info->SetBounds(kColunaCampo + 210, btSicoobExtrairChaveCertificado->Top(), 28, 28);
  info->OnClick = [](TObject*) {
    Informar("Para utilizar o PSP Sicoob em ambiente de Produção é necessário extrair a Chave Privada e o "
             "Certificado PEM do Certificado PFX \r\nApós esse procedimento envie o arquivo PEM para o Sicoob pelo "
             "Internet Banking e receba seu Client ID para utilizar nas requisições");
  };
}

void TPixCertificados::CriarSicredi() {
  // The page at paginasPSP[4] is split the same way. Its tool tab then takes over two of the
  // settings' own fields.
  pgSicredi = DividirPagina(*fControles.paginasPSP[4], "Sicredi");
  tsSicrediGerarChaveCSR = Folha(fForm, pgSicredi, "tsSicrediGerarChaveCSR", "Gerar Chave/CSR");
  // One handler shared by both "?" buttons of this tab.
  const auto informar = [](TObject*) {
    Informar("Para utilizar o PSP Sicredi em ambiente de Produção é necessário gerar uma Chave Privada e um CSR. "
             "\r\nApós esse procedimento envie esses arquivos para o Sicredi pelo Internet Banking e receba um novo "
             "arquivo certificado .CER para utilizar nas requisições");
  };
  // The key and request file fields of the settings move to this sub-page.
  const auto mover = [this](TControl* controle, int topo) {
    // A control that was not found is skipped. Only the top changes, and x and size stay as they
    // were.
    if (!controle) return;
    controle->SetParent(tsSicrediGerarChaveCSR);
    controle->SetBounds(controle->Left(), topo, controle->Width(), controle->Height());
  };
  TEdit* chave = fControles.edtSicrediGerarChavePrivada;
  TEdit& csr = fControles.Campo("Sicredi", "CertificadoCSR");
  int topo = 12;
  // The settings' label moves 3 pixels below the field's top, the same offset Linhas uses.
  mover(fForm.Find<TLabel>("lblSicrediGerarChavePrivada"), topo + 3);
  mover(chave, topo);
  // The label is looked up again after the move, and its caption is shortened to fit the new tab.
  if (auto* rotulo = fForm.Find<TLabel>("lblSicrediGerarChavePrivada")) rotulo->SetCaption("Chave Privada");
  // The rows start one row below the moved key field, at y=42.
  Linhas l(fForm, tsSicrediGerarChaveCSR, topo + kAlturaLinha);
  // The empty caption still creates a label, named "lblSicrediGerarChavePrivadaTexto".
  mSicrediGerarChavePrivada = l.Texto("mSicrediGerarChavePrivada", "", true);
  btSicrediGerarChavePrivada = l.Botao("btSicrediGerarChavePrivada", "Gerar Chave Privada");
  btSicrediGerarChavePrivada->OnClick = [this](TObject*) { btSicrediGerarChavePrivadaClick(); };
  TButton* infoChave = l.AoLado("btSicrediGerarChavePrivadaInfo", "?", 28);
  infoChave->SetBounds(kColunaCampo + 210, btSicrediGerarChavePrivada->Top(), 28, 28);
  infoChave->OnClick = informar;

  // The second block starts 44 pixels below the key button's top, which is its 28-pixel height
  // plus 16.
  Linhas l2(fForm, tsSicrediGerarChaveCSR, btSicrediGerarChavePrivada->Top() + 44);
  edtSicrediGerarCSREmail = l2.Campo("edtSicrediGerarCSREmail", "E-mail");
  // The CSR field and its label go one row below the e-mail field.
  const int topoCSR = edtSicrediGerarCSREmail->Top() + kAlturaLinha;
  mover(fForm.Find<TLabel>("lblSicrediCertificadoCSR"), topoCSR + 3);
  mover(&csr, topoCSR);
  if (auto* rotulo = fForm.Find<TLabel>("lblSicrediCertificadoCSR")) rotulo->SetCaption("CSR");
  // The CSR memo and button start one row below the moved CSR field.
  Linhas l3(fForm, tsSicrediGerarChaveCSR, topoCSR + kAlturaLinha);
  mSicrediGerarCSR = l3.Texto("mSicrediGerarCSR", "", true);
  btSicrediGerarCSR = l3.Botao("btSicrediGerarCSR", "Gerar CSR");
  btSicrediGerarCSR->OnClick = [this](TObject*) { btSicrediGerarCSRClick(); };
  TButton* infoCSR = l3.AoLado("btSicrediGerarChaveCertificadoInfo", "?", 28);
  infoCSR->SetBounds(kColunaCampo + 210, btSicrediGerarCSR->Top(), 28, 28);
  infoCSR->OnClick = informar;

  // Reloads both memos from the files named in the settings each time this tab becomes the active
  // one.
  pgSicredi->OnChange = [this](TObject*) {
    if (pgSicredi->ActivePage() == tsSicrediGerarChaveCSR) tsSicrediGerarChaveCSRShow();
  };
}

// Unlike DividirPagina, this splits a tab of the settings into three tabs. The existing controls
// go to "Arquivos", taken before the page control is created.
void TPixCertificados::CriarItau() {
  TTabSheet& pagina = *fControles.tsItauChaveCertificado;
  const std::vector<TControl*> arquivos = pagina.Controls();
  pgPSPItauChaveCertificado = fForm.Create<TPageControl>("pgPSPItauChaveCertificado", &pagina);
  pgPSPItauChaveCertificado->SetAlign(TAlign::alClient);
  tsItauArquivos = Folha(fForm, pgPSPItauChaveCertificado, "tsItauArquivos", "Arquivos");
  tsItauGerarChaveCertificado =
      Folha(fForm, pgPSPItauChaveCertificado, "tsItauGerarChaveCertificado", "Gerar Chave e Certificado");
  tsItauRenovarCertificado = Folha(fForm, pgPSPItauChaveCertificado, "tsItauRenovarCertificado", "Renovar Certificado");
  for (TControl* controle : arquivos) controle->SetParent(tsItauArquivos);
  pgPSPItauChaveCertificado->SetActivePage(tsItauArquivos);
  pgPSPItauChaveCertificado->OnChange = [this](TObject*) { pgPSPItauChaveCertificadoChange(); };

  // The validate button starts at 12+2*30+8 = 80, below two rows of the moved controls.
  Linhas a(fForm, tsItauArquivos, 12 + 2 * kAlturaLinha + 8);
  btItauValidarChaveCertificado = a.Botao("btItauValidarChaveCertificado", "Validar Chave e Certificado");
  btItauValidarChaveCertificado->OnClick = [this](TObject*) { btItauValidarChaveCertificadoClick(); };

  // A nested page control splits the generation tab into its two steps. Step 1 is shown first.
  pgItauPassos = fForm.Create<TPageControl>("pgItauPassos", tsItauGerarChaveCertificado);
  pgItauPassos->SetAlign(TAlign::alClient);
  tsItauPasso1 = Folha(fForm, pgItauPassos, "tsItauPasso1", "Passo 1 - Definir Chave Privada");
  tsItauPasso2 = Folha(fForm, pgItauPassos, "tsItauPasso2", "Passo 2 - Solicitar Certificado");
  pgItauPassos->SetActivePage(tsItauPasso1);

  Linhas p1(fForm, tsItauPasso1);
  edtItauPasso1ChavePrivada = p1.Campo("edtItauPasso1ChavePrivada", "Arquivo Chave Privada", "ItauChavePrivada.pem");
  // Read-only, so the output name stays at its default.
  edtItauPasso1ChavePrivada->ReadOnly = true;
  mItauPasso1ChavePrivada = p1.Texto("mItauPasso1ChavePrivada", "Chave Privada", true, 220);
  btItauGerarChavePrivada = p1.Botao("btItauGerarChavePrivada", "Gerar Chave Privada");
  btItauGerarChavePrivada->OnClick = [this](TObject*) { btItauGerarChavePrivadaClick(); };

  Linhas p2(fForm, tsItauPasso2);
  edtItauPasso2Certificado = p2.Campo("edtItauPasso2Certificado", "Arquivo Certificado", "ItauCertificado.pem");
  edtItauPasso2Certificado->ReadOnly = true;
  mItauTokenTemporario = p2.Texto("mItauTokenTemporario", "Token Temporário", false, 80);
  // The only memo here with wrapping turned on.
  mItauTokenTemporario->WordWrap = true;
  btItauSolicitarCertificado = p2.Botao("btItauSolicitarCertificado", "Solicitar Certificado");
  btItauSolicitarCertificado->OnClick = [this](TObject*) { btItauSolicitarCertificadoClick(); };
  mItauCertificadoRecebido = p2.Texto("mItauCertificadoRecebido", "Certificado Recebido", true, 220);

  Linhas r(fForm, tsItauRenovarCertificado);
  btItauRenovarCertificado = r.Botao("btItauRenovarCertificado", "Renovar Certificado");
  btItauRenovarCertificado->OnClick = [this](TObject*) { btItauRenovarCertificadoClick(); };
  mItauRenovarCertificado = r.Texto("mItauRenovarCertificado", "Novo Certificado Recebido", true, 260);
  edtItauRenovarCertificadoArq = r.Campo("edtItauRenovarCertificadoArq", "Arquivo", "ItauCertificadoNovo.pem");
  edtItauRenovarCertificadoArq->ReadOnly = true;

  // Any change of a key or certificate name: the check results are stale.
  for (TEdit* campo : {&fControles.Campo("Itau", "ArqChavePrivada"), &fControles.Campo("Itau", "ArqCertificado"),
                       edtItauPasso1ChavePrivada, edtItauPasso2Certificado, edtItauRenovarCertificadoArq}) {
    // The earlier OnChange is copied into the lambda and still runs first.
    // AtualizarBotaoValidarItau then runs for every edit in the list.
    campo->OnChange = [this, anterior = campo->OnChange](TObject* sender) {
      if (anterior) anterior(sender);
      AtualizarBotaoValidarItau();
    };
  }
}

}  // namespace norvex::pix
