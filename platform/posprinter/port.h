#pragma once
// Where the printer's bytes go. The port text of the settings chooses it:
//   "TCP:host:port"    raw TCP (port 9100 when omitted)
//   "RAW:queue"        a queue of the system's spooler, data sent untouched
//   "\\host\printer"   a shared printer
//   "COMn", "/dev/tty…" a serial port with the device's line settings
//   anything else      a file (or a device such as /dev/usb/lp0), appended to
// Every write is bounded in time; failures throw EPosPrinter in Portuguese.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/posprinter/serial_config.h"

namespace norvex::posprinter {

class PortWriter {
 public:
  virtual ~PortWriter() = default;
  virtual void Write(std::string_view bytes) = 0;
};

enum class TipoPorta { Arquivo, Serial, Tcp, Spooler, Compartilhada };

struct EnderecoPorta {
  TipoPorta Tipo = TipoPorta::Arquivo;
  std::string Caminho;  // file, serial device, queue or share name
  std::string Host;     // Tcp and Compartilhada
  int PortaTcp = 9100;
};

// Reads a port text (see above). Throws EPosPrinter for a malformed TCP or
// shared-printer address.
EnderecoPorta InterpretarPorta(std::string_view porta);

std::unique_ptr<PortWriter> AbrirPorta(const EnderecoPorta& endereco, const TZOZuSerialConfig& serial);

// The machine's serial ports (at most `maximo`), then USB printer devices,
// then the spooler's queues as "RAW:queue".
std::vector<std::string> ListarPortas(std::size_t maximo);

}  // namespace norvex::posprinter
