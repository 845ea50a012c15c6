#pragma once
// Entry of one payment of the sale: its kind and the amount paid. The caller
// works on the two controls directly: it preselects a kind and an amount,
// shows the dialog and, on mrOk, reads the kind's index (an index into
// CodigosTiposPagamento) and the amount (the digits of seValorPago as
// centavos).
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

namespace norvex::tef {

// Results: mrOk ("Gravar") or mrCancel.
class TFormIncluirPagamento : public ui::TForm {
 public:
  explicit TFormIncluirPagamento(ui::TComponent* owner);

  // "code - description" of every payment kind, the first selected.
  ui::TComboBox* cbFormaPagamento;
  // The amount, shown as "1.234,56"; only digits can be typed.
  ui::TEdit* seValorPago;

 private:
  // Reformats the amount and enables "Gravar" for an amount above zero with
  // a kind selected.
  void Atualizar();

  ui::TButton* btGravar;
};

}  // namespace norvex::tef
