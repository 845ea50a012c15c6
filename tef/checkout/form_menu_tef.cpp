/*
 * Lays out the TEF option menu: a title panel, the option list, an optional read-only text panel
 * with a splitter, and the Voltar, Cancelar and OK buttons. With shortcut keys on, a digit typed
 * on the list sets FNumeroPressionado. The click fired by the resulting selection change then
 * closes the dialog with mrOk. On each show, AoMostrar reveals the text panel only if it has lines
 * and selects the first option.
 */
#include "tef/checkout/form_menu_tef.h"

#include <cmath>

#include "tef/checkout/operator_dialog_support.h"

namespace norvex::tef {

using namespace norvex::ui;

TFormMenuTEF::TFormMenuTEF(TComponent* owner) : TForm(owner) {
  Name = "FormMenuTEF";
  SetCaption("Selecione uma opção");
  SetBounds(0, 0, 624, 400);
  Position = TPosition::poOwnerFormCenter;

  pTitulo = Create<TPanel>("pTitulo", this);
  pTitulo->SetAlign(TAlign::alTop);
  pTitulo->SetHeight(40);
  pTitulo->SetFont({.Name = "", .Size = 12, .Bold = true, .Color = clDefault});

  lbOpcoes = Create<TListBox>("lbOpcoes", this);
  lbOpcoes->SetAlign(TAlign::alClient);
  lbOpcoes->SetFont({.Name = "", .Size = 12, .Bold = true, .Color = clDefault});
  lbOpcoes->ItemHeight = 24;
  // Every key press overwrites the flag, so only the most recent key counts.
  lbOpcoes->OnKeyPress = [this](TObject*, char32_t& key) { FNumeroPressionado = key >= '0' && key <= '9'; };
  // Fires on every change of selection by the operator, the first-character
  // search included.
  lbOpcoes->OnClick = [this](TObject*) {
    // Both conditions are required; with shortcuts off, or after a non-digit key, a selection
    // change only moves the highlight.
    if (FUsaTeclasDeAtalho && FNumeroPressionado) SetModalResult(mrOk);
  };

  // Created before the splitter so that it lies at the far right.
  mOpcao = Create<TMemo>("mOpcao", this);
  mOpcao->SetAlign(TAlign::alRight);
  mOpcao->ReadOnly = true;
  mOpcao->WordWrap = false;
  mOpcao->SetFont({.Name = "Courier New", .Size = 10, .Bold = false, .Color = clDefault});
  mOpcao->Hide();

  spOpcao = Create<TSplitter>("spOpcao", this);
  spOpcao->SetAlign(TAlign::alRight);
  spOpcao->SetWidth(5);
  spOpcao->Hide();

  auto* pBotoes = Create<TPanel>("pBotoes", this);
  pBotoes->SetAlign(TAlign::alBottom);
  pBotoes->SetHeight(45);
  CriarBotoes(*this, pBotoes, 8,
              {{"btVoltar", "Voltar", mrRetry, 10}, {"btCancelar", "Cancelar", mrCancel, 419}, {"btOK", "&OK", mrOk, 519}});

  OnShow = [this](TObject*) { AoMostrar(); };
}

std::string TFormMenuTEF::Titulo() const { return pTitulo->Caption(); }
void TFormMenuTEF::SetTitulo(std::string titulo) { pTitulo->SetCaption(std::move(titulo)); }

const TStrings& TFormMenuTEF::Opcoes() const { return lbOpcoes->Items(); }
void TFormMenuTEF::SetOpcoes(const std::vector<std::string>& opcoes) { lbOpcoes->Items().Assign(opcoes); }

int TFormMenuTEF::ItemSelecionado() const { return lbOpcoes->ItemIndex(); }
void TFormMenuTEF::SetItemSelecionado(int indice) { lbOpcoes->SetItemIndex(indice); }

void TFormMenuTEF::AoMostrar() {
  if (mOpcao->Lines().Count() > 0) {
    // Half the form width less 10, so a 624-pixel form gives a 302-pixel text panel; Realign then
    // lays out the right-aligned controls again.
    mOpcao->SetWidth(static_cast<int>(std::lround(Width() / 2.0)) - 10);
    mOpcao->Show();
    spOpcao->Show();
    Realign();
  }
  lbOpcoes->SetFocus();
  // Selecting the first option here overrides any SetItemSelecionado made before the show.
  if (lbOpcoes->Items().Count() > 0) lbOpcoes->SetItemIndex(0);
  // Cleared so that a digit typed before the show cannot turn the first selection change into an
  // immediate pick.
  FNumeroPressionado = false;
}

}  // namespace norvex::tef
