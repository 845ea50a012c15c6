/*
 * Builds a sample form entirely in its constructor, on two tab pages. The first page holds edits,
 * a combo box, a check box, a spin edit, a date picker, a radio group, a list box and a read-only
 * memo; the second holds a string grid, and two buttons sit below the pages. Each control comes
 * from the form's Create with a name and an optional parent, and its pointer is kept in a public
 * field.
 */
#include "demo_controls_form.h"

namespace norvex::ui::demo {

namespace {
// Names the label "lb" plus its text, so "Nome" becomes lbNome, and gives every label the same 200
// by 18 box.
TLabel* AddLabel(TForm& form, TControl* parent, const char* text, int left, int top) {
  auto* label = form.Create<TLabel>(std::string("lb") + text, parent);
  label->SetCaption(text);
  label->SetBounds(left, top, 200, 18);
  return label;
}
}  // namespace

DemoControlsForm::DemoControlsForm() {
  Name = "frmControles";
  SetCaption("Configuração de exemplo");
  SetBounds(0, 0, 640, 480);
  Position = TPosition::poScreenCenter;

  pgPrincipal = Create<TPageControl>("pgPrincipal");
  pgPrincipal->SetBounds(8, 8, 624, 420);
  auto* tsRecebedor = Create<TTabSheet>("tsRecebedor", pgPrincipal);
  tsRecebedor->SetCaption("Recebedor");
  auto* tsItens = Create<TTabSheet>("tsItens", pgPrincipal);
  tsItens->SetCaption("Itens");
  // The Recebedor page shows first.
  pgPrincipal->SetActivePage(tsRecebedor);

  AddLabel(*this, tsRecebedor, "Nome", 8, 8);
  edNome = Create<TEdit>("edNome", tsRecebedor);
  edNome->SetBounds(8, 28, 280, 24);
  edNome->SetText("Loja de Exemplo Ltda");
  AddLabel(*this, tsRecebedor, "Senha do Proxy", 300, 8);
  edSenha = Create<TEdit>("edSenha", tsRecebedor);
  edSenha->SetBounds(300, 28, 150, 24);
  edSenha->PasswordChar = '*';
  edSenha->SetText("segredo");
  AddLabel(*this, tsRecebedor, "CEP", 460, 8);
  edCEP = Create<TEdit>("edCEP", tsRecebedor);
  edCEP->SetBounds(460, 28, 100, 24);
  // The preset text already fits the mask of five digits, a dash and three digits.
  edCEP->EditMask = "00000-000";
  edCEP->SetText("01310-100");

  auto* gbPSP = Create<TGroupBox>("gbPSP", tsRecebedor);
  gbPSP->SetCaption("PSP");
  gbPSP->SetBounds(8, 64, 280, 140);
  cbPSP = Create<TComboBox>("cbPSP", gbPSP);
  cbPSP->SetBounds(12, 24, 250, 24);
  cbPSP->Items().Assign({"Shipay", "Banco do Brasil", "Itaú", "Santander"});
  // Starts on the third of the four entries.
  cbPSP->SetItemIndex(2);
  cbManual = Create<TCheckBox>("cbManual", gbPSP);
  cbManual->SetCaption("Controlar Autenticação Manual");
  cbManual->SetBounds(12, 54, 250, 22);
  cbManual->SetChecked(true);
  AddLabel(*this, gbPSP, "Nível de log", 12, 84);
  seNivel = Create<TSpinEdit>("seNivel", gbPSP);
  seNivel->SetBounds(12, 104, 60, 24);
  seNivel->MaxValue = 4;
  seNivel->SetValue(2);
  dtInicio = Create<TDateTimePicker>("dtInicio", gbPSP);
  dtInicio->SetBounds(92, 104, 110, 24);
  dtInicio->SetDateTime(46003);

  rgAmbiente = Create<TRadioGroup>("rgAmbiente", tsRecebedor);
  rgAmbiente->SetCaption("Ambiente");
  rgAmbiente->SetBounds(300, 64, 260, 100);
  rgAmbiente->Items().Assign({"ambTeste", "ambProducao", "ambPreProducao"});
  rgAmbiente->SetItemIndex(0);

  lbOpcoes = Create<TListBox>("lbOpcoes", tsRecebedor);
  lbOpcoes->SetBounds(300, 176, 260, 80);
  lbOpcoes->Items().Assign({"1 - Confirmação Manual", "2 - Estorno Manual", "3 - Estorno, Falta de Energia"});
  // The second line starts selected.
  lbOpcoes->SetItemIndex(1);

  mLog = Create<TMemo>("mLog", tsRecebedor);
  mLog->SetBounds(8, 270, 552, 100);
  mLog->ReadOnly = true;
  mLog->Lines().Assign({"- LerConfiguracao: lumeno_psp.ini", "- AplicarConfiguracao", "  - ConfigurarZOZuPIXCD"});

  sgItens = Create<TStringGrid>("sgItens", tsItens);
  sgItens->SetBounds(8, 8, 600, 200);
  sgItens->SetColCount(3);
  sgItens->SetRowCount(3);
  // Row 0 holds the headers, row 1 one sample item, and row 2 stays empty; the widths add up to
  // 595, inside the grid's 600.
  const int widths[] = {175, 300, 120};
  const char* header[] = {"EAN", "Descrição", "Valor"};
  for (int c = 0; c < 3; ++c) {
    sgItens->SetColWidths(c, widths[c]);
    sgItens->SetCells(c, 0, header[c]);
  }
  sgItens->SetCells(0, 1, "0123456789012");
  sgItens->SetCells(1, 1, "Produto teste");
  sgItens->SetCells(2, 1, "0,01");

  // Created without a parent, at top 440, below the page control that ends at 428 (8 + 420).
  btSalvar = Create<TButton>("btSalvar");
  btSalvar->SetCaption("Salvar Parâmetros");
  btSalvar->SetBounds(392, 440, 130, 30);
  btFechar = Create<TButton>("btFechar");
  btFechar->SetCaption("Fechar");
  btFechar->SetBounds(530, 440, 100, 30);
  // Clicking Fechar ends a modal show with mrOk.
  btFechar->ModalResult = mrOk;
  btFechar->Cancel = true;
}

}  // namespace norvex::ui::demo
