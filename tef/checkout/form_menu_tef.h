#pragma once
// The TEF menu: a list of options the operator picks from, with an optional
// text beside it. With shortcut keys on, typing the digit that starts an
// option picks it at once.
#include <string>
#include <vector>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"

namespace norvex::tef {

// Results: mrOk (an option picked), mrCancel, mrRetry ("Voltar", go back).
class TFormMenuTEF : public ui::TForm {
 public:
  explicit TFormMenuTEF(ui::TComponent* owner);

  std::string Titulo() const;
  void SetTitulo(std::string titulo);
  const ui::TStrings& Opcoes() const;
  void SetOpcoes(const std::vector<std::string>& opcoes);
  // -1 when nothing is selected.
  int ItemSelecionado() const;
  void SetItemSelecionado(int indice);
  bool UsaTeclasDeAtalho() const { return FUsaTeclasDeAtalho; }
  void SetUsaTeclasDeAtalho(bool usa) { FUsaTeclasDeAtalho = usa; }

  // Extra text shown beside the options; shown only when it has lines.
  ui::TMemo* mOpcao;

 private:
  void AoMostrar();

  ui::TPanel* pTitulo;
  ui::TListBox* lbOpcoes;
  ui::TSplitter* spOpcao;
  bool FUsaTeclasDeAtalho = false;
  bool FNumeroPressionado = false;  // the last key typed on the list was a digit
};

}  // namespace norvex::tef
