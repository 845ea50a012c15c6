/*
 * Builds every control of the Pix configuration page on a form and stores pointers to them in a
 * TPixConfiguracaoControles. CriarControlesConfiguracao creates the button bar and the "PIX" and
 * "PSPs" sub-pages, then calls CriarPaginaPIX and CriarPaginaPSPs in that order: the second fills
 * the "PSP Atual" list that the first creates. Linhas stacks caption/field rows top to bottom, and
 * a mark or message belongs to the row laid out just before it. Table-driven PSP fields are
 * registered in the campos, marcas and mensagens maps under "Secao/Chave", and Campo, Marca and
 * Mensagem read them back.
 */
#include "pix/checkout/pix_configuracao_pagina.h"

#include <algorithm>
#include <stdexcept>

#include "pix/checkout/pix_settings_campos.h"

namespace norvex::pix {

using namespace norvex::ui;

// Used by cbxRecebedorUF, which starts with index -1, so no state is preselected.
const std::vector<std::string> kUFs = {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA", "MT", "MS", "MG", "PA",
                                       "PB", "PR", "PE", "PI", "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO"};
// Index 0, "ambTeste", is the initial selection of cbxAmbiente.
const std::vector<std::string> kAmbientes = {"ambTeste", "ambProducao", "ambPreProducao"};
// cbxNivelLog starts at index 1, "Baixo".
const std::vector<std::string> kNiveisLog = {"Nenhum", "Baixo", "Normal", "Alto", "Muito Alto"};
// Every "Tipo Chave" list starts at index 0, "tchNenhuma".
const std::vector<std::string> kTiposChave = {"tchNenhuma", "tchEmail",   "tchCPF",
                                              "tchCNPJ",    "tchCelular", "tchAleatoria"};
// cbxBBVersaoAPI starts at index 0, "apiVersao1".
const std::vector<std::string> kVersoesAPIBB = {"apiVersao1", "apiVersao2"};

// ("Itau", "ClientID") gives "Itau/ClientID". This key indexes all four maps of the controls
// struct.
std::string ChaveCampo(std::string_view secao, std::string_view chave) {
  return std::string(secao) + "/" + std::string(chave);
}

// Throws rather than returning null, so callers may only ask for keys that CriarCampos registered.
// MarcarCredenciaisItau and the Sicredi page depend on this.
TEdit& TPixConfiguracaoControles::Campo(std::string_view secao, std::string_view chave) const {
  const auto it = campos.find(ChaveCampo(secao, chave));
  if (it == campos.end()) throw std::out_of_range("Campo de configuração desconhecido: " + ChaveCampo(secao, chave));
  return *it->second;
}

// Only ChavePix fields, file-checked fields and Itaú's credentials have a mark. Every other key
// gives nullptr.
TLabel* TPixConfiguracaoControles::Marca(std::string_view secao, std::string_view chave) const {
  const auto it = marcas.find(ChaveCampo(secao, chave));
  return it == marcas.end() ? nullptr : it->second;
}

TLabel* TPixConfiguracaoControles::Mensagem(std::string_view secao, std::string_view chave) const {
  const auto it = mensagens.find(ChaveCampo(secao, chave));
  return it == mensagens.end() ? nullptr : it->second;
}

namespace {

// Rows are 30 px apart, holding a 24 px field and a 20 px caption.
constexpr int kAlturaLinha = 30;
constexpr int kColunaRotulo = 8, kLarguraRotulo = 190;
constexpr int kColunaCampo = 200, kLarguraCampo = 380;
// Full-page layout gives marks at 200 + 380 + 4 = 584 and messages at 584 + 20 = 604.
constexpr int kColunaMarca = kColunaCampo + kLarguraCampo + 4;
constexpr int kColunaMensagem = kColunaMarca + 20, kLarguraMensagem = 320;

// "edtRecebedorNome" -> "lblRecebedorNome": the caption of a field.
std::string NomeRotulo(const std::string& nomeCampo) {
  // Drops everything before the first uppercase letter, so "cbxRecebedorUF" gives
  // "lblRecebedorUF". A name with no uppercase letter gives just "lbl".
  const auto inicio = std::find_if(nomeCampo.begin(), nomeCampo.end(), [](char ch) { return ch >= 'A' && ch <= 'Z'; });
  return "lbl" + std::string(inicio, nomeCampo.end());
}

// Where the parts of a row go: the PSP pages use the whole width, the
// groups of the "PIX" page half of it each.
struct Colunas {
  int rotulo, larguraRotulo, campo, larguraCampo;
};
constexpr Colunas kPaginaInteira{kColunaRotulo, kLarguraRotulo, kColunaCampo, kLarguraCampo};
// The caption ends at 8 + 120 = 128 and the field runs from 132 to 432, which fits a 500 px group
// box.
constexpr Colunas kMeiaPagina{8, 120, 132, 300};

// Lays out "caption: field" rows from top to bottom inside one parent.
class Linhas {
 public:
  // Group boxes pass a top of 24 so the first row clears the box's caption.
  Linhas(TForm& form, TControl* pai, int topo = 12, Colunas colunas = kPaginaInteira)
      : form_(form), pai_(pai), topo_(topo), colunas_(colunas) {}

  template <class C>
  C* Campo(const std::string& nome, std::string_view rotulo, int largura = 0) {
    auto* lb = form_.Create<TLabel>(NomeRotulo(nome), pai_);
    lb->SetCaption(std::string(rotulo));
    lb->SetBounds(colunas_.rotulo, topo_ + 3, colunas_.larguraRotulo, 20);
    auto* campo = form_.Create<C>(nome, pai_);
    campo->SetBounds(colunas_.campo, topo_, largura > 0 ? largura : colunas_.larguraCampo, 24);
    topo_ += kAlturaLinha;
    return campo;
  }
  // Right of the last row's field, at `largura` (0: the default width).
  int ColunaAposCampo(int largura = 0) const {
    // On a half page, ColunaAposCampo() is 132 + 300 + 4 = 436 and ColunaAposCampo(100) is 132 +
    // 100 + 4 = 236.
    return colunas_.campo + (largura > 0 ? largura : colunas_.larguraCampo) + 4;
  }
  // A red "!" right of the last row's field, hidden until a check marks it.
  TLabel* Marca(const std::string& nome, int coluna = kColunaMarca) {
    auto* marca = form_.Create<TLabel>(nome, pai_);
    marca->SetCaption("!");
    marca->SetFont({.Name = "", .Size = 0, .Bold = true, .Color = clRed});
    marca->SetBounds(coluna, topo_ - kAlturaLinha + 3, 16, 20);
    marca->SetVisible(false);
    return marca;
  }
  // Goes on the previous row at x 604, past the mark column, so it assumes the full-page layout.
  TLabel* Mensagem(const std::string& nome) {
    auto* msg = form_.Create<TLabel>(nome, pai_);
    msg->SetBounds(kColunaMensagem, topo_ - kAlturaLinha + 3, kLarguraMensagem, 20);
    return msg;
  }
  void Pular(int pixels) { topo_ += pixels; }
  int Topo() const { return topo_; }

 private:
  TForm& form_;
  TControl* pai_;
  int topo_;
  Colunas colunas_;
};

TGroupBox* Grupo(TForm& form, TControl* pai, const std::string& nome, const std::string& legenda, int left, int top,
                 int width, int height) {
  auto* g = form.Create<TGroupBox>(nome, pai);
  g->SetCaption(legenda);
  g->SetBounds(left, top, width, height);
  return g;
}

TTabSheet* Folha(TForm& form, TPageControl* pc, const std::string& nome, const std::string& legenda) {
  auto* ts = form.Create<TTabSheet>(nome, pc);
  ts->SetCaption(legenda);
  return ts;
}

// Returns cb so the call can wrap Campo inline. An index of -1 leaves nothing selected.
TComboBox* Lista(TComboBox* cb, const std::vector<std::string>& itens, int indice) {
  cb->Items().Assign(itens);
  cb->SetItemIndex(indice);
  return cb;
}

// Needs c.tsPIX already created. Left groups start at x 8 and right groups at 516, which is 8 +
// 500 + 8.
void CriarPaginaPIX(TForm& form, TPixConfiguracaoControles& c) {
  TTabSheet* ts = c.tsPIX;
  constexpr int kEsquerda = 8, kDireita = 516, kLargura = 500, kEstreito = 180;

  // Nine rows need 24 + 9 × 30 = 294 px of the box's 310.
  auto* gbRecebedor = Grupo(form, ts, "gbRecebedor", "Recebedor", kEsquerda, 8, kLargura, 310);
  Linhas r(form, gbRecebedor, 24, kMeiaPagina);
  c.edtRecebedorNome = r.Campo<TEdit>("edtRecebedorNome", "Nome");
  c.imgErrNome = r.Marca("imgErrNome", r.ColunaAposCampo());
  c.edtRecebedorFantasia = r.Campo<TEdit>("edtRecebedorFantasia", "Fantasia");
  c.edtRecebedorCNPJ = r.Campo<TEdit>("edtRecebedorCNPJ", "CNPJ", kEstreito);
  c.edtRecebedorIE = r.Campo<TEdit>("edtRecebedorIE", "IE", kEstreito);
  c.edtRecebedorEmail = r.Campo<TEdit>("edtRecebedorEmail", "Email");
  c.edtRecebedorFone = r.Campo<TEdit>("edtRecebedorFone", "Fone", kEstreito);
  c.edtRecebedorCEP = r.Campo<TEdit>("edtRecebedorCEP", "CEP", 100);
  // The mark for the 100 px CEP field lands at 236. The button starts 20 px further on, at 256, so
  // the two never overlap.
  c.imgErrCEP = r.Marca("imgErrCEP", r.ColunaAposCampo(100));
  c.sbConsultaCEP = form.Create<TButton>("sbConsultaCEP", gbRecebedor);
  c.sbConsultaCEP->SetCaption("Consultar CEP");
  // r.Topo() has already moved past the CEP row, so subtracting kAlturaLinha puts the button on
  // that row.
  c.sbConsultaCEP->SetBounds(r.ColunaAposCampo(100) + 20, r.Topo() - kAlturaLinha, 130, 24);
  c.edtRecebedorCidade = r.Campo<TEdit>("edtRecebedorCidade", "Cidade", kEstreito);
  c.cbxRecebedorUF = Lista(r.Campo<TComboBox>("cbxRecebedorUF", "UF", 80), kUFs, -1);

  // Placed at y 326, which is 8 + 310 + 8, below "Recebedor". Its four rows take 24 + 120 = 144 of
  // 150 px.
  auto* gbProxy = Grupo(form, ts, "gbProxy", "Proxy", kEsquerda, 326, kLargura, 150);
  Linhas px(form, gbProxy, 24, kMeiaPagina);
  c.edtProxyHost = px.Campo<TEdit>("edtProxyHost", "Host");
  c.edtProxyPorta = px.Campo<TEdit>("edtProxyPorta", "Porta", 100);
  c.edtProxyUser = px.Campo<TEdit>("edtProxyUser", "Usuário", kEstreito);
  c.edtProxySenha = px.Campo<TEdit>("edtProxySenha", "Senha", kEstreito);
  c.edtProxySenha->PasswordChar = '*';

  auto* gbPSP = Grupo(form, ts, "gbPSP", "PSP", kDireita, 8, kLargura, 156);
  Linhas p(form, gbPSP, 24, kMeiaPagina);
  // Its items stay empty here and are filled with the PSP legends by CriarPaginaPSPs.
  c.cbxPSPAtual = p.Campo<TComboBox>("cbxPSPAtual", "PSP Atual", kEstreito);
  // The mark sits right of the 180 px list, at 132 + 180 + 4 = 316.
  c.imgErrPSP = p.Marca("imgErrPSP", p.ColunaAposCampo(kEstreito));
  c.cbxAmbiente = Lista(p.Campo<TComboBox>("cbxAmbiente", "Ambiente", kEstreito), kAmbientes, 0);
  c.seTimeout = p.Campo<TSpinEdit>("seTimeout", "TimeOut (ms)", 100);
  c.seTimeout->MinValue = 0;
  // Allowed range is 0 to 600000 ms (ten minutes), stepping by one second, with a default of 90 s.
  c.seTimeout->MaxValue = 600000;
  c.seTimeout->Increment = 1000;
  c.seTimeout->SetValue(90000);
  c.edtArquivoCA = p.Campo<TEdit>("edtArquivoCA", "Arquivo CA");
  c.edtArquivoCA->Hint = "Autoridades confiáveis além das do sistema (PEM)";

  // Placed at y 172, which is 8 + 156 + 8, below the PSP group.
  auto* gbCobranca = Grupo(form, ts, "gbCobranca", "Cobrança", kDireita, 172, kLargura, 60);
  Linhas cob(form, gbCobranca, 24, kMeiaPagina);
  c.seCobrancaExpiracao = cob.Campo<TSpinEdit>("seCobrancaExpiracao", "Expiração (s)", 100);
  c.seCobrancaExpiracao->MinValue = 1;
  // The maximum is 86400 × 30 = 2,592,000 s (30 days), and the default is one hour.
  c.seCobrancaExpiracao->MaxValue = 86400 * 30;
  c.seCobrancaExpiracao->Increment = 60;
  c.seCobrancaExpiracao->SetValue(3600);

  // Sits directly on the tab at y 242, in the gap between the "Cobrança" box (ending at 232) and
  // the "Log" box (starting at 274).
  c.cbxAutenticacaoManual = form.Create<TCheckBox>("cbxAutenticacaoManual", ts);
  c.cbxAutenticacaoManual->SetCaption("Controlar Autenticação Manual");
  c.cbxAutenticacaoManual->SetBounds(kDireita + 8, 242, 300, 24);

  auto* gbLog = Grupo(form, ts, "gbLog", "Log", kDireita, 274, kLargura, 96);
  Linhas lg(form, gbLog, 24, kMeiaPagina);
  constexpr int kArquivoLog = 190;
  c.edtArqLog = lg.Campo<TEdit>("edtArqLog", "Arquivo", kArquivoLog);
  c.sbArqLog = form.Create<TButton>("sbArqLog", gbLog);
  c.sbArqLog->SetCaption("Abrir Arquivo de Log");
  // Starts at 132 + 190 + 4 = 326 on the file row and is 166 wide, so it ends at 492 inside the
  // 500 px box.
  c.sbArqLog->SetBounds(lg.ColunaAposCampo(kArquivoLog), lg.Topo() - kAlturaLinha, 166, 24);
  c.cbxNivelLog = Lista(lg.Campo<TComboBox>("cbxNivelLog", "Nível", 140), kNiveisLog, 1);
}

// The fields of `secao` whose keys are listed (all when none is), as rows in
// the table's order.
void CriarCampos(TPixConfiguracaoControles& c, const SecaoPSP& secao, Linhas& linhas,
                 std::initializer_list<std::string_view> chaves) {
  // Rows follow the table's order, not the order of chaves. An empty list takes every field, and a
  // key missing from the table is silently skipped.
  for (const CampoPSP& campo : secao.campos) {
    if (chaves.size() && std::find(chaves.begin(), chaves.end(), campo.chave) == chaves.end()) continue;
    const std::string chave = ChaveCampo(secao.secao, campo.chave);
    // Gives names like "edtItauClientID", whose caption then becomes "lblItauClientID".
    const std::string nome = NomeCampo(secao.secao, campo.chave);
    auto* edit = linhas.Campo<TEdit>(nome, campo.rotulo);
    edit->SetText(std::string(campo.padrao));
    if (campo.tipo == TipoCampo::Segredo) edit->PasswordChar = '*';
    c.campos[chave] = edit;
    if (campo.tipo == TipoCampo::ChavePix) {
      // The mark is created before the "Tipo Chave" row so that it sits beside the key field
      // rather than the list. A ChavePix field therefore uses two rows.
      c.marcas[chave] = linhas.Marca("imgErr" + std::string(secao.secao) + std::string(campo.chave));
      // Named per section, so each section holds at most one "Tipo Chave" list, which tiposChave
      // stores under the section name.
      auto* tipo = linhas.Campo<TComboBox>("cbx" + std::string(secao.secao) + "TipoChave", "Tipo Chave", 160);
      Lista(tipo, kTiposChave, 0);
      tipo->SetEnabled(false);  // follows the key typed
      c.tiposChave[std::string(secao.secao)] = tipo;
    }
    // A file field whose check is VerificacaoArquivo::Nenhuma, such as Sicredi's CertificadoCSR,
    // gets neither a mark nor a message.
    if (campo.verificacao != VerificacaoArquivo::Nenhuma) {
      c.marcas[chave] = linhas.Marca("imgErr" + std::string(secao.secao) + std::string(campo.chave));
      c.mensagens[chave] = linhas.Mensagem("lbl" + std::string(secao.secao) + std::string(campo.chave) + "Msg");
    }
  }
}


// With the table's order, rows fall at y 12 (Chave PIX), 42 (Tipo Chave), 72, 102 and 132 (the
// credentials) and 162 (Versão API). The certificate panel then starts at l.Topo() = 192.
void CriarPaginaBancoDoBrasil(TForm& form, TPixConfiguracaoControles& c, const SecaoPSP& secao, TTabSheet* ts) {
  Linhas l(form, ts);
  CriarCampos(c, secao, l, {"ChavePIX", "ClientID", "ClientSecret", "DeveloperApplicationKey"});
  c.cbxBBVersaoAPI = Lista(l.Campo<TComboBox>("cbxBancoBrasilVersaoAPI", "Versão API", 160), kVersoesAPIBB, 0);
  c.pBBCertificados = form.Create<TPanel>("pBancoBrasilCertificados", ts);
  c.pBBCertificados->SetBounds(0, l.Topo(), 940, 190);
  // The panel and its file fields are created hidden.
  c.pBBCertificados->SetVisible(false);
  c.rgBBTipoCertificado = form.Create<TRadioGroup>("rgBancoBrasilTipoCertificado", c.pBBCertificados);
  c.rgBBTipoCertificado->SetCaption("Tipo Certificado");
  c.rgBBTipoCertificado->SetBounds(8, 4, 400, 44);
  c.rgBBTipoCertificado->Columns = 2;
  c.rgBBTipoCertificado->Items().Assign({"PFX", "Chave/Certificado"});
  c.rgBBTipoCertificado->SetItemIndex(0);
  // Rows start at 56 so they clear the radio group, which ends at 4 + 44 = 48.
  Linhas cert(form, c.pBBCertificados, 56);
  CriarCampos(c, secao, cert, {"ArqChavePrivada", "ArqCertificado", "ArqPFX", "SenhaPFX"});
}

void CriarPaginaItau(TForm& form, TPixConfiguracaoControles& c, const SecaoPSP& secao, TTabSheet* ts) {
  c.pgItau = form.Create<TPageControl>("pgItau", ts);
  c.pgItau->SetAlign(TAlign::alClient);
  c.tsItauCredenciais = Folha(form, c.pgItau, "tsItauCredenciais", "Credenciais");
  c.tsItauChaveCertificado = Folha(form, c.pgItau, "tsItauChaveCertificado", "Chave e Certificado");
  c.pgItau->SetActivePage(c.tsItauCredenciais);
  Linhas cred(form, c.tsItauCredenciais);
  CriarCampos(c, secao, cred, {"ChavePIX", "ClientID", "ClientSecret"});
  Linhas arq(form, c.tsItauChaveCertificado);
  CriarCampos(c, secao, arq, {"ArqChavePrivada", "ArqCertificado"});
  // Aligned to the bottom of the PSP tab, below the inner page control that fills the rest of it.
  c.lbItauAvisoHomologacao = form.Create<TLabel>("lbItauAvisoHomologacao", ts);
  c.lbItauAvisoHomologacao->SetCaption("Desabilitado em Homologação");
  c.lbItauAvisoHomologacao->SetFont({.Name = "", .Size = 0, .Bold = true, .Color = clRed});
  c.lbItauAvisoHomologacao->SetAlign(TAlign::alBottom);
  c.lbItauAvisoHomologacao->SetHeight(20);
}

// Itaú's client id and secret are checked as random keys: marks next to them.
void MarcarCredenciaisItau(TForm& form, TPixConfiguracaoControles& c) {
  for (std::string_view chave : {"ClientID", "ClientSecret"}) {
    TEdit& campo = c.Campo("Itau", chave);
    auto* marca = form.Create<TLabel>("imgErrItau" + std::string(chave), campo.Parent());
    marca->SetCaption("!");
    marca->SetFont({.Name = "", .Size = 0, .Bold = true, .Color = clRed});
    marca->SetBounds(kColunaMarca, campo.Top() + 3, 16, 20);
    marca->SetVisible(false);
    c.marcas[ChaveCampo("Itau", chave)] = marca;
  }
}

// Sections are told apart by their INI section name. Banco do Brasil and Itaú get custom layouts,
// and every other section gets one full-width column with all its fields.
void CriarPaginaPSP(TForm& form, TPixConfiguracaoControles& c, const SecaoPSP& secao, TTabSheet* ts) {
  if (secao.secao == "BancoBrasil") return CriarPaginaBancoDoBrasil(form, c, secao, ts);
  if (secao.secao == "Itau") {
    CriarPaginaItau(form, c, secao, ts);
    return MarcarCredenciaisItau(form, c);
  }
  Linhas l(form, ts);
  CriarCampos(c, secao, l, {});
  if (secao.secao == "Sicredi") {
    c.edtSicrediGerarChavePrivada = l.Campo<TEdit>("edtSicrediGerarChavePrivada", "Chave Privada a gerar");
    // Copies the ArqChavePrivada default text once, at creation. Nothing here keeps the two fields
    // in step afterwards.
    c.edtSicrediGerarChavePrivada->SetText(c.Campo("Sicredi", "ArqChavePrivada").Text());
  }
  if (secao.secao == "Matera") {
    c.edtMateraMediatorFee = l.Campo<TEdit>("edtMateraMediatorFee", "Mediator Fee", 120);
    c.edtMateraMediatorFee->SetText("0");
  }
}

// Needs c.tsPSPs and c.cbxPSPAtual, which are both created earlier in CriarControlesConfiguracao.
void CriarPaginaPSPs(TForm& form, TPixConfiguracaoControles& c) {
  c.pgPSPs = form.Create<TPageControl>("pgPSPs", c.tsPSPs);
  c.pgPSPs->SetAlign(TAlign::alClient);
  const auto& secoes = SecoesPSP();
  c.paginasPSP.assign(secoes.size(), nullptr);
  std::vector<std::string> legendas(secoes.size());
  // Pages are created in "PSP Atual" order; sections come in file order.
  for (std::size_t pagina = 0; pagina < secoes.size(); ++pagina) {
    for (const SecaoPSP& secao : secoes) {
      if (secao.pagina != static_cast<int>(pagina)) continue;
      c.paginasPSP[pagina] = Folha(form, c.pgPSPs, "ts" + std::string(secao.secao), std::string(secao.legenda));
      legendas[pagina] = std::string(secao.legenda);
      CriarPaginaPSP(form, c, secao, c.paginasPSP[pagina]);
    }
  }
  c.pgPSPs->SetActivePageIndex(0);
  // Legends are in page order, so an item index of cbxPSPAtual equals an index into paginasPSP.
  // The list starts with nothing selected.
  Lista(c.cbxPSPAtual, legendas, -1);
}

}  // namespace

// Creates the button bar and the two sub-pages before the page builders run, since those builders
// look up c.tsPIX and c.tsPSPs.
void CriarControlesConfiguracao(TForm& form, TTabSheet& pagina, TPixConfiguracaoControles& c) {
  auto* pBotoes = form.Create<TPanel>("pConfiguracaoBotoes", &pagina);
  pBotoes->SetAlign(TAlign::alBottom);
  pBotoes->SetHeight(44);
  c.btLerParametros = form.Create<TButton>("btLerParametros", pBotoes);
  c.btLerParametros->SetCaption("Ler Parâmetros");
  c.btLerParametros->SetBounds(8, 8, 160, 28);
  c.btSalvarParametros = form.Create<TButton>("btSalvarParametros", pBotoes);
  c.btSalvarParametros->SetCaption("Salvar Parâmetros");
  c.btSalvarParametros->SetBounds(176, 8, 160, 28);

  c.pgConfiguracao = form.Create<TPageControl>("pgConfiguracao", &pagina);
  c.pgConfiguracao->SetAlign(TAlign::alClient);
  c.tsPIX = Folha(form, c.pgConfiguracao, "tsPIX", "PIX");
  c.tsPSPs = Folha(form, c.pgConfiguracao, "tsPSPs", "PSPs");
  c.pgConfiguracao->SetActivePage(c.tsPIX);

  CriarPaginaPIX(form, c);
  CriarPaginaPSPs(form, c);
  // Runs once every child exists, so the bottom-aligned and client-aligned controls get their
  // final sizes together.
  pagina.Realign();
}

}  // namespace norvex::pix
