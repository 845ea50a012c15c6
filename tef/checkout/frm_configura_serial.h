#pragma once
// "Porta Serial": the settings of a serial line (port, speed, framing, flow
// control). The dialog owns its own serial device: the caller copies the
// port and the settings string in before showing it and reads them back
// after an OK. Every change goes into the device at once.
#include "platform/posprinter/serial_config.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

namespace norvex::tef {

// Results: mrOk or mrCancel.
class TfrConfiguraSerial : public ui::TForm {
 public:
  explicit TfrConfiguraSerial(ui::TComponent* owner);

  posprinter::TZOZuSerialConfig& Device() { return fDevice; }

  ui::TComboBox* cmbPortaSerial;
  ui::TComboBox* cmbBaudRate;
  ui::TComboBox* cmbDataBits;
  ui::TComboBox* cmbParity;
  ui::TComboBox* cmbStopBits;
  ui::TComboBox* cmbHandShaking;
  ui::TCheckBox* chHardFlow;
  ui::TCheckBox* chSoftFlow;

 private:
  void MostrarDevice();
  void MostrarControleDeFluxo();

  posprinter::TZOZuSerialConfig fDevice;
  bool fMostrando = false;  // the controls are being filled from the device
};

}  // namespace norvex::tef
