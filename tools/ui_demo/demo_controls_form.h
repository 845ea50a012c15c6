#pragma once
// A settings-like sample window with one control of every kind, on two
// pages, for looking at what a renderer makes of them.
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

namespace norvex::ui::demo {

class DemoControlsForm : public TForm {
 public:
  DemoControlsForm();
  TPageControl* pgPrincipal;
  TEdit* edNome;
  TEdit* edSenha;
  TEdit* edCEP;
  TComboBox* cbPSP;
  TRadioGroup* rgAmbiente;
  TCheckBox* cbManual;
  TSpinEdit* seNivel;
  TDateTimePicker* dtInicio;
  TListBox* lbOpcoes;
  TStringGrid* sgItens;
  TMemo* mLog;
  TButton* btSalvar;
  TButton* btFechar;
};

}  // namespace norvex::ui::demo
