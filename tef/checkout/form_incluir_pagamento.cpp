/*
 * Builds the payment-entry dialog (a list of payment kinds, an amount field and two buttons) and
 * keeps the amount's formatting and the Gravar button's state in step with both controls. Every
 * change of kind or amount, and every show, runs Atualizar. Atualizar rewrites the amount from its
 * digits and enables Gravar only for a nonzero amount with a kind selected.
 */
#include "tef/checkout/form_incluir_pagamento.h"

#include "tef/checkout/operator_dialog_support.h"
#include "tef/checkout/venda.h"

namespace norvex::tef {

using namespace norvex::ui;

TFormIncluirPagamento::TFormIncluirPagamento(TComponent* owner) : TForm(owner) {
  Name = "FormIncluirPagamento";
  SetCaption("Incluir Pagamento");
  BorderStyle = TFormBorderStyle::bsDialog;
  Position = TPosition::poOwnerFormCenter;
  SetClientWidth(330);
  SetClientHeight(94);

  auto* lFormaPagamento = Create<TLabel>("lFormaPagamento", this);
  lFormaPagamento->SetCaption("Forma de Pagamento");
  lFormaPagamento->SetBounds(8, 6, 180, 16);
  cbFormaPagamento = Create<TComboBox>("cbFormaPagamento", this);
  // A drop-down list takes no free text, so the kind can only be one of the codes added below.
  cbFormaPagamento->Style = TComboBox::TStyle::csDropDownList;
  cbFormaPagamento->SetBounds(8, 24, 190, 24);
  for (const std::string& codigo : CodigosTiposPagamento())
    cbFormaPagamento->Items().Add(codigo + " - " + DescricaoTipoPagamento(codigo));
  cbFormaPagamento->SetItemIndex(0);
  cbFormaPagamento->OnChange = [this](TObject*) { Atualizar(); };

  auto* lValorPago = Create<TLabel>("lValorPago", this);
  lValorPago->SetCaption("Valor Pago");
  lValorPago->SetBounds(206, 6, 116, 16);
  seValorPago = Create<TEdit>("seValorPago", this);
  seValorPago->SetBounds(206, 24, 116, 24);
  seValorPago->OnKeyPress = [](TObject*, char32_t& key) {
    // Setting key to 0 discards the keystroke; only digits, backspace (8), Enter (13) and Esc (27)
    // get through, so the field holds digits only.
    if (!(key >= '0' && key <= '9') && key != 8 && key != 13 && key != 27) key = 0;
  };
  seValorPago->OnChange = [this](TObject*) { Atualizar(); };

  auto* btCancelar = Create<TButton>("btCancelar", this);
  btCancelar->SetCaption("Cancelar");
  btCancelar->ModalResult = mrCancel;
  btCancelar->Cancel = true;
  btCancelar->SetBounds(142, 58, 87, 28);
  btGravar = Create<TButton>("btGravar", this);
  btGravar->SetCaption("Gravar");
  btGravar->ModalResult = mrOk;
  btGravar->Default = true;
  btGravar->SetEnabled(false);
  btGravar->SetBounds(235, 58, 87, 28);

  // The caller may have changed the controls without their change events
  // (a programmatic selection fires none): "Gravar" starts right.
  OnShow = [this](TObject*) { Atualizar(); };
}

void TFormIncluirPagamento::Atualizar() {
  const std::string centavos = CentesimosDe(seValorPago->Text());
  // Puts the caret at the end; the change event it fires finds nothing more to do.
  seValorPago->SetText(FormatarCentesimos(centavos, ',', '.'));
  // Gravar stays disabled when CentesimosDe returns "0" or when no kind is selected (index -1).
  btGravar->SetEnabled(centavos != "0" && cbFormaPagamento->ItemIndex() >= 0);
}

}  // namespace norvex::tef
