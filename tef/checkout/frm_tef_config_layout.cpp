// The controls of the TEF window, built in code with the names the handlers
// and the scripts use. The status area is at the right in mode "config" and
// alone in the host-driven modes; the configuration and test panel (pages
// "Configuração" and "Operação") is on screen only in mode "config".
#include <functional>

#include "platform/posprinter/pos_printer.h"
#include "tef/checkout/frm_tef_config.h"

namespace norvex::tef {

using namespace norvex::ui;

namespace {

// Width shared by the status area, the configuration panel, its page control and its pages. The
// message panel splits it into halves of 276, and the QR image is centred at (552 - 240) / 2 =
// 156.
constexpr int kLarguraArea = 552;
constexpr TColor kCorStatus = RGB(0, 64, 128);  // white text on it: contrast above 9:1
constexpr TColor kCorMensagem = RGB(255, 255, 204);
constexpr TColor kCorLink = RGB(0, 0, 192);  // on the window's grey: contrast above 7:1

TLabel* Rotulo(TComponent& dono, TControl* pai, const std::string& nome, const std::string& texto, int x, int y,
               int largura) {
  // Created owned by dono and placed in pai, 16 pixels high. The Criar helpers put one above each
  // field, named after the field with an 'l' prefix.
  auto* rotulo = dono.Create<TLabel>(nome, pai);
  rotulo->SetCaption(texto);
  rotulo->SetBounds(x, y, largura, 16);
  return rotulo;
}

TCheckBox* Caixa(TComponent& dono, TControl* pai, const std::string& nome, const std::string& texto, int x, int y,
                 int largura, bool marcada) {
  // A check box 20 pixels high, created already in its initial state.
  auto* caixa = dono.Create<TCheckBox>(nome, pai);
  caixa->SetCaption(texto);
  caixa->SetBounds(x, y, largura, 20);
  caixa->SetChecked(marcada);
  return caixa;
}

// Money fields take digits, backspace, Enter and ESC only.
void SomenteDigitos(TEdit& campo) {
  campo.OnKeyPress = [](TObject*, char32_t& key) {
    // Setting key to 0 drops the keystroke; 8, 13 and 27 are the codes of backspace, Enter and
    // ESC, and a comma is not among the allowed keys.
    if (!(key >= '0' && key <= '9') && key != 8 && key != 13 && key != 27) key = 0;
  };
}

}  // namespace

// The label sits at y and the control 17 pixels below it, 24 high. For cbxGP at y 8, the label is
// at 8 and the combo spans 25 to 49, which is why the next row starts at 52. The first item is
// selected, or none (-1) for an empty list such as cbxPorta's.
TComboBox* TfrmTefConfig::CriarCombo(TControl* pai, const std::string& nome, const std::string& titulo, int x, int y,
                                     int largura, const std::vector<std::string>& itens) {
  Rotulo(*this, pai, "l" + nome, titulo, x, y, largura);
  auto* combo = Create<TComboBox>(nome, pai);
  combo->SetBounds(x, y + 17, largura, 24);
  combo->Items().Assign(itens);
  combo->SetItemIndex(itens.empty() ? -1 : 0);
  return combo;
}

TEdit* TfrmTefConfig::CriarEdit(TControl* pai, const std::string& nome, const std::string& titulo, int x, int y,
                                int largura, const std::string& texto) {
  Rotulo(*this, pai, "l" + nome, titulo, x, y, largura);
  auto* edit = Create<TEdit>(nome, pai);
  edit->SetBounds(x, y + 17, largura, 24);
  edit->SetText(texto);
  return edit;
}

// The label is fixed at 90 wide over an 80-wide spin, and the limits are set before the starting
// value.
TSpinEdit* TfrmTefConfig::CriarSpin(TControl* pai, const std::string& nome, const std::string& titulo, int x, int y,
                                    int minimo, int maximo, int valor) {
  Rotulo(*this, pai, "l" + nome, titulo, x, y, 90);
  auto* spin = Create<TSpinEdit>(nome, pai);
  spin->SetBounds(x, y + 17, 80, 24);
  spin->MinValue = minimo;
  spin->MaxValue = maximo;
  spin->SetValue(valor);
  return spin;
}

TButton* TfrmTefConfig::CriarBotao(TControl* pai, const std::string& nome, const std::string& texto, int x, int y,
                                   int largura, std::function<void()> acao) {
  auto* botao = Create<TButton>(nome, pai);
  botao->SetCaption(texto);
  botao->SetBounds(x, y, largura, 28);
  // The action is moved into the OnClick closure, so the button holds its own copy; the sender
  // argument is ignored.
  botao->OnClick = [acao = std::move(acao)](TObject*) { acao(); };
  return botao;
}

// Builds the status area first. Then comes the hidden configuration panel with its two pages, and
// the page button at y 590, just below the 584-pixel page control.
void TfrmTefConfig::CriarControles() {
  CriarAreaStatus();

  pConfiguracaoTestes = Create<TPanel>("pConfiguracaoTestes", this);
  pConfiguracaoTestes->SetBounds(8, 8, kLarguraArea, 624);
  pConfiguracaoTestes->Hide();
  pgPrincipal = Create<TPageControl>("pgPrincipal", pConfiguracaoTestes);
  pgPrincipal->SetBounds(0, 0, kLarguraArea, 584);
  tsConfiguracao = Create<TTabSheet>("tsConfiguracao", pgPrincipal);
  tsConfiguracao->SetCaption("Configuração");
  tsOperacao = Create<TTabSheet>("tsOperacao", pgPrincipal);
  tsOperacao->SetCaption("Operação");
  // The pages change only through the page button (it activates or
  // deactivates TEF on the way).
  for (TTabSheet* pagina : {tsConfiguracao, tsOperacao}) {
    // Both pages fill the page control, whose tabs stay hidden; IrParaOperacaoTEF and
    // IrParaConfiguracao switch pages through SetActivePage.
    pagina->TabVisible = false;
    pagina->SetBounds(0, 0, kLarguraArea, 584);
  }
  pgPrincipal->SetActivePage(tsConfiguracao);
  pgPrincipal->OnChanging = [](TObject*, bool& permitir) { permitir = false; };
  CriarPaginaConfiguracao(tsConfiguracao);
  CriarPaginaOperacao(tsOperacao);
  btMudarPagina = CriarBotao(pConfiguracaoTestes, "btMudarPagina", "Operação TEF", 8, 590, 160,
                             [this] { btMudarPaginaClick(); });
}

// Stacks the elements down a 628-pixel panel: the status bar (0 to 36), the hidden message panel
// (40 to 104), and the print preview (126 to 376) with the QR panel on the same bounds. Below them
// come the print buttons at 380, the log (432 to 592), and the log button and site link near the
// bottom.
void TfrmTefConfig::CriarAreaStatus() {
  pPrincipal = Create<TPanel>("pPrincipal", this);
  pPrincipal->SetBounds(4, 4, kLarguraArea, 628);

  pStatus = Create<TPanel>("pStatus", pPrincipal);
  pStatus->SetBounds(0, 0, kLarguraArea, 36);
  pStatus->SetColor(kCorStatus);
  pStatus->SetFont({.Name = "", .Size = 12, .Bold = true, .Color = clWhite});

  pMensagem = Create<TPanel>("pMensagem", pPrincipal);
  pMensagem->SetBounds(0, 40, kLarguraArea, 64);
  pMensagem->SetColor(kCorMensagem);
  pMensagem->Hide();
  pMensagemOperador = Create<TPanel>("pMensagemOperador", pMensagem);
  // The operator message takes the left half and the customer message the right; each label is 8
  // pixels narrower than its half and wraps over 56 pixels.
  pMensagemOperador->SetBounds(0, 0, kLarguraArea / 2, 64);
  lMensagemOperador = Rotulo(*this, pMensagemOperador, "lMensagemOperador", "", 4, 4, kLarguraArea / 2 - 8);
  lMensagemOperador->SetHeight(56);
  lMensagemOperador->WordWrap = true;
  pMensagemCliente = Create<TPanel>("pMensagemCliente", pMensagem);
  pMensagemCliente->SetBounds(kLarguraArea / 2, 0, kLarguraArea / 2, 64);
  lMensagemCliente = Rotulo(*this, pMensagemCliente, "lMensagemCliente", "", 4, 4, kLarguraArea / 2 - 8);
  lMensagemCliente->SetHeight(56);
  lMensagemCliente->WordWrap = true;
  for (TLabel* l : {lMensagemOperador, lMensagemCliente})
    l->SetFont({.Name = "", .Size = 11, .Bold = true, .Color = clBlack});

  lSaidaImpressao = Rotulo(*this, pPrincipal, "lSaidaImpressao", "Saída de Impressão", 0, 108, 300);
  mImpressao = Create<TMemo>("mImpressao", pPrincipal);
  mImpressao->SetBounds(0, 126, kLarguraArea, 250);
  mImpressao->ReadOnly = true;
  mImpressao->WordWrap = false;
  // A fixed-width font keeps receipt lines and the test ruler in their columns, and with WordWrap
  // off long lines are not broken.
  mImpressao->SetFont({.Name = "Courier New", .Size = 9, .Bold = false, .Color = clDefault});
  // Shares the preview's bounds and starts hidden, so showing it covers the preview.
  pQRCode = Create<TPanel>("pQRCode", pPrincipal);
  pQRCode->SetBounds(0, 126, kLarguraArea, 250);
  pQRCode->SetColor(clWhite);
  pQRCode->Hide();
  imgQRCode = Create<TImage>("imgQRCode", pQRCode);
  imgQRCode->SetBounds((kLarguraArea - 240) / 2, 5, 240, 240);
  imgQRCode->Stretch = true;
  imgQRCode->Proportional = true;
  imgPinPad = Create<TImage>("imgPinPad", pPrincipal);
  imgPinPad->SetBounds(kLarguraArea - 64, 108, 64, 16);

  // The preview as it is, again on paper.
  btImprimir = CriarBotao(pPrincipal, "btImprimir", "Imprimir", 0, 380, 100, [this] {
    // Sends the whole preview text again, only while the printer is active; a failure goes through
    // TentarNaImpressora's retry dialog.
    if (fImpressora->Ativo())
      TentarNaImpressora("Falha ao imprimir", [this] { fImpressora->Imprimir(mImpressao->Lines().Text()); });
  });
  // Starts disabled, like cbEnviarImpressora, because the printer is not active yet;
  // AtualizarBotoesImpressao and IrParaOperacaoTEF set both later.
  btImprimir->SetEnabled(false);
  btLimparImpressao = CriarBotao(pPrincipal, "btLimparImpressao", "Limpar", 104, 380, 100,
                                 [this] { mImpressao->Lines().Clear(); });
  cbEnviarImpressora = Caixa(*this, pPrincipal, "cbEnviarImpressora", "Enviar Impressora", 212, 384, 180, false);
  cbEnviarImpressora->SetEnabled(false);
  cbEnviarImpressora->OnClick = [this](TObject*) {
    // Same rule as AtualizarBotoesImpressao: Imprimir can be used only with an active printer and
    // the check box clear.
    btImprimir->SetEnabled(fImpressora->Ativo() && !cbEnviarImpressora->Checked());
  };

  Rotulo(*this, pPrincipal, "lLog", "Log", 0, 414, 100);
  mLog = Create<TMemo>("mLog", pPrincipal);
  mLog->SetBounds(0, 432, kLarguraArea, 160);
  mLog->ReadOnly = true;
  mLog->WordWrap = false;
  mLog->SetFont({.Name = "Courier New", .Size = 8, .Bold = false, .Color = clDefault});
  btLimparLog = CriarBotao(pPrincipal, "btLimparLog", "Limpar Log", 0, 596, 100, [this] { mLog->Lines().Clear(); });
  // Right-aligned in the last 200 pixels; a click opens the site through AbrirSiteFabricante.
  lblSite = Rotulo(*this, pPrincipal, "lblSite", kSiteFabricante, kLarguraArea - 200, 602, 200);
  lblSite->Alignment = TAlignment::taRightJustify;
  lblSite->SetFontColor(kCorLink);
  lblSite->OnClick = [this](TObject*) { AbrirSiteFabricante(); };
}

void TfrmTefConfig::CriarPaginaConfiguracao(TControl* p) {
  // The backend names in their declared order. Ordinal in the configuration code turns the combo's
  // index back into TZOZuTEFAPITipo, so the two must stay aligned.
  const std::vector<std::string> backends(std::begin(kNomesTZOZuTEFAPITipo), std::end(kNomesTZOZuTEFAPITipo));
  cbxGP = CriarCombo(p, "cbxGP", "Gerenciador Padrão", 8, 8, 170, backends);
  cbxQRCode = CriarCombo(p, "cbxQRCode", "QRCode", 186, 8, 170,
                         {"Não Suportado", "Auto", "Exibir no PinPad", "Exibir na Tela", "Imprimir"});
  // Selects "Auto", the same default LerConfiguracao uses for QRCode. The other preset selections
  // and spin values on this page match its defaults too, so changing one means changing the other.
  cbxQRCode->SetItemIndex(1);
  cbxImpressaoViaCliente = CriarCombo(p, "cbxImpressaoViaCliente", "Via do Cliente", 364, 8, 176,
                                      {"Imprimir", "Perguntar", "Não Imprimir"});
  // Empty by default; btAbrirLogClick opens a bare file name under the program's directory.
  edLog = CriarEdit(p, "edLog", "Arquivo de Log", 8, 52, 440, "");
  CriarBotao(p, "btAbrirLog", "Abrir", 456, 69, 84, [this] { btAbrirLogClick(); });
  cbxTransacaoPendente = CriarCombo(p, "cbxTransacaoPendente", "Transação Pendente", 8, 96, 260,
                                    {"Confirmar", "Estornar", "Perguntar"});
  cbxTransacaoPendenteInicializacao =
      CriarCombo(p, "cbxTransacaoPendenteInicializacao", "Transação Pendente na Inicialização", 280, 96, 260,
                 {"Não Fazer nada", "Processar Pendentes", "Cancelar/Estornar"});
  cbxTransacaoPendenteInicializacao->SetItemIndex(1);

  cbAutoAtendimento = Caixa(*this, p, "cbAutoAtendimento", "Auto Atendimento", 8, 144, 260, false);
  cbImprimirViaReduzida = Caixa(*this, p, "cbImprimirViaReduzida", "Imprimir Via Reduzida", 8, 166, 260, false);
  // Saved and read back with the file, but ConfigurarTEF turns automatic confirmation on
  // regardless of it.
  cbConfirmarAutomaticamente = Caixa(*this, p, "cbConfirmarAutomaticamente",
                                     "Confirmar Transação Automaticamente", 8, 188, 260, true);
  cbSuportaDesconto = Caixa(*this, p, "cbSuportaDesconto", "Suporta Desconto", 280, 144, 260, true);
  cbSuportaSaque = Caixa(*this, p, "cbSuportaSaque", "Suporta Saque", 280, 166, 260, true);
  // Not among the keys the configuration code reads or writes, so it starts unchecked every time
  // the window is built.
  cbSimularErroNoDoctoFiscal = Caixa(*this, p, "cbSimularErroNoDoctoFiscal", "Simular Erro Docto Fiscal", 280, 188,
                                     260, false);

  edRazaoSocialSwHouse = CriarEdit(p, "edRazaoSocialSwHouse", "Software House", 8, 214, 260, "VEDADIR ODUD");
  edCNPJSwHouse = CriarEdit(p, "edCNPJSwHouse", "CNPJ Software House", 280, 214, 260, "");
  edNomeAplicacao = CriarEdit(p, "edNomeAplicacao", "Aplicação", 8, 258, 260, "RIDIDERoza");
  edVersaoAplicacao = CriarEdit(p, "edVersaoAplicacao", "Versão", 280, 258, 260, "1.0");
  edRazaoSocialEstabelecimento =
      CriarEdit(p, "edRazaoSocialEstabelecimento", "Estabelecimento", 8, 302, 260, "VEDADIR ODUD");
  edCNPJEstabelecimento = CriarEdit(p, "edCNPJEstabelecimento", "CNPJ Estabelecimento", 280, 302, 260, "");

  Rotulo(*this, p, "lPosPrinter", "Impressora de Cupons", 8, 352, 300)->SetFont(
      {.Name = "", .Size = 0, .Bold = true, .Color = clDefault});
  cbxModeloPosPrinter = CriarCombo(p, "cbxModeloPosPrinter", "Modelo", 8, 370, 170, posprinter::NomesModelos());
  cbxModeloPosPrinter->SetItemIndex(1);
  cbxPorta = CriarCombo(p, "cbxPorta", "Porta", 186, 370, 250, {});
  // csDropDown lets the operator type a port that is not in the list; the configuration code and
  // ConfigurarPosPrinter use the text, not the index.
  cbxPorta->Style = TComboBox::TStyle::csDropDown;
  CriarBotao(p, "btProcuraPortas", "Procurar", 440, 387, 50, [this] { btProcuraPortasClick(); });
  CriarBotao(p, "btSerial", "Serial", 492, 387, 48, [this] { btSerialClick(); });
  cbxPagCodigo = CriarCombo(p, "cbxPagCodigo", "Página de Código", 8, 414, 170, posprinter::NomesPaginasCodigo());
  cbxPagCodigo->SetItemIndex(2);
  // Columns range from 1 to 999, while line spacing and lines between receipts range from 0 to
  // 255; the last two start at the printer object's current values.
  seColunas = CriarSpin(p, "seColunas", "Colunas", 186, 414, 1, 999, 40);
  seEspLinhas = CriarSpin(p, "seEspLinhas", "Espaço Linhas", 272, 414, 0, 255, fImpressora->EspacoEntreLinhas());
  seLinhasPular = CriarSpin(p, "seLinhasPular", "Linhas Pular", 358, 414, 0, 255, fImpressora->LinhasEntreCupons());
  CriarBotao(p, "btTestarPosPrinter", "Testar", 444, 431, 96, [this] { btTestarPosPrinterClick(); });

  // Reading and saving touch only the controls and the file; TEF and the printer see nothing until
  // a test or the switch to the operation page.
  CriarBotao(p, "btLerParametros", "Ler Parâmetros", 8, 500, 140, [this] { LerConfiguracao(); });
  CriarBotao(p, "btSalvarParametros", "Salvar Parâmetros", 156, 500, 140, [this] { GravarConfiguracao(); });
  CriarBotao(p, "btTestarTEF", "Testar TEF", 400, 500, 140, [this] { btTestarTEFClick(); });
}

// Builds the sale amounts, the payments grid, the administrative and PIN pad buttons, and the
// operation button. That button starts hidden with no caption; btOperacaoClick acts on
// fTipoBotaoOperacao, and ESC triggers it only while it is visible and enabled.
void TfrmTefConfig::CriarPaginaOperacao(TControl* p) {
  gbValores = Create<TGroupBox>("gbValores", p);
  gbValores->SetCaption("Valores da Venda");
  gbValores->SetBounds(8, 4, 536, 110);
  lNumOperacao = Rotulo(*this, gbValores, "lNumOperacao", "", 8, 18, 200);
  lNumOperacao->SetFont({.Name = "", .Size = 0, .Bold = true, .Color = clDefault});
  edValorInicial = CriarEdit(gbValores, "edValorInicial", "Valor Inicial", 8, 38, 120, "0,00");
  edDesconto = CriarEdit(gbValores, "edDesconto", "Desconto", 136, 38, 120, "0,00");
  edAcrescimo = CriarEdit(gbValores, "edAcrescimo", "Acréscimo", 264, 38, 120, "0,00");
  // Each money field gets the digit filter and passes itself to CampoDinheiroAlterado on every
  // change.
  for (TEdit* campo : {edValorInicial, edDesconto, edAcrescimo}) {
    SomenteDigitos(*campo);
    campo->OnChange = [this, campo](TObject*) { CampoDinheiroAlterado(*campo); };
  }
  lTotalVenda = Rotulo(*this, gbValores, "lTotalVenda", "", 392, 40, 140);
  lTotalVenda->SetHeight(40);
  lTotalVenda->SetFont({.Name = "", .Size = 12, .Bold = true, .Color = clDefault});

  gbPagamentos = Create<TGroupBox>("gbPagamentos", p);
  gbPagamentos->SetCaption("Pagamentos");
  gbPagamentos->SetBounds(8, 118, 536, 250);
  sgPagamentos = Create<TStringGrid>("sgPagamentos", gbPagamentos);
  sgPagamentos->SetBounds(8, 18, 520, 186);
  sgPagamentos->SetColCount(7);
  sgPagamentos->SetRowCount(2);
  // Seven widths and seven titles, one per grid column; row 0 holds the titles.
  const int larguras[] = {35, 150, 100, 110, 110, 100, 140};
  const char* titulos[] = {"Item", "Forma de Pagamento", "Valor", "NSU", "Rede", "Status", "CNPJ Credenciadora"};
  for (int col = 0; col < 7; ++col) {
    sgPagamentos->SetColWidths(col, larguras[col]);
    sgPagamentos->SetCells(col, 0, titulos[col]);
  }
  CriarBotao(gbPagamentos, "btIncluirPagamento", "Incluir", 8, 212, 100, [this] { btIncluirPagamentoClick(); });
  CriarBotao(gbPagamentos, "btExcluirPagamento", "Excluir", 116, 212, 100, [this] { btExcluirPagamentoClick(); });
  lTotalPago = Rotulo(*this, gbPagamentos, "lTotalPago", "", 230, 208, 300);
  lTroco = Rotulo(*this, gbPagamentos, "lTroco", "", 230, 226, 300);

  pCentral = Create<TPanel>("pCentral", p);
  pCentral->SetBounds(8, 374, 536, 40);
  btAdministrativo = CriarBotao(pCentral, "btAdministrativo", "Administrativo", 0, 6, 130,
                                [this] { btAdministrativoClick(); });
  btSolicitaCPF = CriarBotao(pCentral, "btSolicitaCPF", "Solicita CPF", 136, 6, 130, [this] { btSolicitaCPFClick(); });
  btMsgPinPad = CriarBotao(pCentral, "btMsgPinPad", "Msg PinPad", 272, 6, 130, [this] { btMsgPinPadClick(); });

  btPagamentos = CriarBotao(p, "btPagamentos", "Pagamentos", 8, 424, 160, [this] { btPagamentosClick(); });
  btOperacao = CriarBotao(p, "btOperacao", "", 384, 424, 160, [this] { btOperacaoClick(); });
  btOperacao->Hide();
}

}  // namespace norvex::tef
