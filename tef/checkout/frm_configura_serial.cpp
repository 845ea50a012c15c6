/*
 * Builds the "Porta Serial" dialog in code: six labelled combos for port, speed, data bits,
 * parity, stop bits and handshaking, two flow checkboxes, and Cancel/OK buttons. Every control's
 * change handler writes its value straight into fDevice. OnShow runs MostrarDevice, which copies
 * fDevice back into the controls. While the code fills the controls, fMostrando is set so those
 * handlers ignore the changes. A change to handshaking or to either flow checkbox re-reads all
 * three from fDevice, so they show what the device holds after the change.
 */
#include "tef/checkout/frm_configura_serial.h"

#include "platform/time/format_settings.h"
#include "tef/checkout/operator_dialog_support.h"

namespace norvex::tef {

using namespace norvex::ui;
using posprinter::TSerialHandShake;
using posprinter::TSerialParidade;
using posprinter::TSerialStopBits;

namespace {

// Puts a 110-pixel label at (x, y) and the combo 17 pixels below it, so one call fills a
// 41-pixel-high cell. The label is named "l" plus `nome`, and both controls are owned by `form`.
TComboBox* Combo(TForm& form, const std::string& nome, const std::string& titulo, int x, int y,
                 std::vector<std::string> itens, TComboBox::TStyle estilo) {
  auto* rotulo = form.Create<TLabel>("l" + nome, &form);
  rotulo->SetCaption(titulo);
  rotulo->SetBounds(x, y, 110, 16);
  auto* combo = form.Create<TComboBox>(nome, &form);
  combo->Style = estilo;
  combo->SetBounds(x, y + 17, 110, 24);
  combo->Items().Assign(std::move(itens));
  return combo;
}

// Selects the item equal to `texto`, or shows the text as typed.
void MostrarTexto(TComboBox& combo, const std::string& texto) {
  // IndexOf gives -1 for text outside the list. An editable combo can then still show, for
  // example, a baud of 250000 or port "COM12".
  const int indice = combo.Items().IndexOf(texto);
  if (indice >= 0) combo.SetItemIndex(indice);
  else combo.SetText(texto);
}

}  // namespace

TfrConfiguraSerial::TfrConfiguraSerial(TComponent* owner) : TForm(owner) {
  Name = "frConfiguraSerial";
  SetCaption("Porta Serial");
  BorderStyle = TFormBorderStyle::bsDialog;
  Position = TPosition::poOwnerFormCenter;
  SetClientWidth(372);
  SetClientHeight(196);
  // Drop-down lists accept only their items, while the editable style also accepts typed values
  // for port and baud.
  constexpr auto kLista = TComboBox::TStyle::csDropDownList;
  constexpr auto kEditavel = TComboBox::TStyle::csDropDown;
  cmbPortaSerial = Combo(*this, "cmbPortaSerial", "Porta Serial", 8, 8,
                         {"COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7", "COM8", "COM9"}, kEditavel);
  cmbPortaSerial->SetText("COM1");
  cmbBaudRate = Combo(*this, "cmbBaudRate", "Baud rate", 130, 8,
                      {"110", "300", "600", "1200", "2400", "4800", "9600", "14400", "19200", "38400", "56000",
                       "57600", "115200"},
                      kEditavel);
  cmbBaudRate->SetText("9600");
  cmbDataBits = Combo(*this, "cmbDataBits", "Data Bits", 252, 8, {"5", "6", "7", "8"}, kLista);
  cmbParity = Combo(*this, "cmbParity", "Parity", 8, 56, {"None", "Odd", "Even", "Mark", "Space"}, kLista);
  cmbStopBits = Combo(*this, "cmbStopBits", "Stop Bits", 130, 56, {"1", "1,5", "2"}, kLista);
  cmbHandShaking = Combo(*this, "cmbHandShaking", "Handshaking", 252, 56,
                         {"Nenhum", "XON/XOFF", "RTS/CTS", "DTR/DSR"}, kLista);
  chHardFlow = Create<TCheckBox>("chHardFlow", this);
  chHardFlow->SetCaption("HardFlow");
  chHardFlow->SetBounds(8, 108, 110, 20);
  chSoftFlow = Create<TCheckBox>("chSoftFlow", this);
  chSoftFlow->SetCaption("SoftFlow");
  chSoftFlow->SetBounds(130, 108, 110, 20);
  CriarBotoes(*this, this, 156, {{"btCancelar", "Cancelar", mrCancel, 168}, {"btOK", "OK", mrOk, 268}});

  // Each handler returns at once while fMostrando is set, so filling the controls from fDevice
  // does not write the values back into it.
  cmbPortaSerial->OnChange = [this](TObject*) {
    if (!fMostrando) fDevice.SetPorta(cmbPortaSerial->Text());
  };
  cmbBaudRate->OnChange = [this](TObject*) {
    // A non-numeric entry, such as "96OO", falls back to the current baud, so the device keeps
    // 9600.
    if (!fMostrando) fDevice.SetBaud(StrToIntDef(cmbBaudRate->Text(), fDevice.Baud()));
  };
  cmbDataBits->OnChange = [this](TObject*) {
    if (!fMostrando) fDevice.SetDataBits(StrToIntDef(cmbDataBits->Text(), fDevice.DataBits()));
  };
  cmbParity->OnChange = [this](TObject*) {
    // The item position is cast straight to the enum, so the order of the list items must follow
    // the enumerator order.
    if (!fMostrando) fDevice.SetParidade(static_cast<TSerialParidade>(cmbParity->ItemIndex()));
  };
  cmbStopBits->OnChange = [this](TObject*) {
    if (!fMostrando) fDevice.SetStopBits(static_cast<TSerialStopBits>(cmbStopBits->ItemIndex()));
  };
  cmbHandShaking->OnChange = [this](TObject*) {
    // After the device takes the new handshake, the checkboxes are refilled from it.
    if (fMostrando) return;
    fDevice.SetHandShake(static_cast<TSerialHandShake>(cmbHandShaking->ItemIndex()));
    MostrarControleDeFluxo();
  };
  chHardFlow->OnClick = [this](TObject*) {
    if (fMostrando) return;
    fDevice.SetHardFlow(chHardFlow->Checked());
    MostrarControleDeFluxo();
  };
  chSoftFlow->OnClick = [this](TObject*) {
    if (fMostrando) return;
    fDevice.SetSoftFlow(chSoftFlow->Checked());
    MostrarControleDeFluxo();
  };
  // The controls are filled on every show, so settings the caller copied into Device() before
  // showing appear in them.
  OnShow = [this](TObject*) { MostrarDevice(); };
}

void TfrConfiguraSerial::MostrarDevice() {
  fMostrando = true;
  // An empty port leaves the combo's current text, which is "COM1" on first show.
  if (!fDevice.Porta().empty()) MostrarTexto(*cmbPortaSerial, fDevice.Porta());
  MostrarTexto(*cmbBaudRate, std::to_string(fDevice.Baud()));
  MostrarTexto(*cmbDataBits, std::to_string(fDevice.DataBits()));
  cmbParity->SetItemIndex(static_cast<int>(fDevice.Paridade()));
  cmbStopBits->SetItemIndex(static_cast<int>(fDevice.StopBits()));
  // The flag is cleared here because MostrarControleDeFluxo sets and clears it on its own.
  fMostrando = false;
  MostrarControleDeFluxo();
}

void TfrConfiguraSerial::MostrarControleDeFluxo() {
  fMostrando = true;
  cmbHandShaking->SetItemIndex(static_cast<int>(fDevice.HandShake()));
  chHardFlow->SetChecked(fDevice.HardFlow());
  chSoftFlow->SetChecked(fDevice.SoftFlow());
  fMostrando = false;
}

}  // namespace norvex::tef
