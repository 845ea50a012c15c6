#pragma once
// The receipt printer: a text with inline tags ("<n>bold</n>", "</corte_total>",
// "<qrcode>...</qrcode>" ...) goes to a port in the language of the chosen
// model. Settings (model, code page, port, columns, spacing) take effect at
// the next Ativar(); the window that owns the printer deactivates it, sets
// them and activates it again.
//
// Ports: see port.h (serial, TCP:host:port, RAW:queue, \\host\printer, file).
// Tags: see tag_encoder.h; models and their differences: perfil.h.
//
// Failures throw EPosPrinter with a Portuguese message for the operator.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/posprinter/serial_config.h"

namespace norvex::posprinter {

class EPosPrinter : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Printer languages; the position is what settings files store.
enum class TZOZuPosPrinterModelo {
  ppTexto, ppEscPosEpson, ppEscBematech, ppEscDaruma, ppEscVox, ppEscDiebold, ppEscEpsonP2,
  ppCustomPos, ppEscPosStar, ppEscZJiang, ppEscGPrinter, ppEscDatecs, ppEscSunmi, ppExterno
};
// Code pages the printer is switched to; the position is what settings files store.
enum class TZOZuPosPaginaCodigo { pcNone, pc437, pc850, pc852, pc860, pcUTF8, pc1252 };

// Names in enumeration order ("ppTexto", ...; "pcNone", ...), for lists and logs.
const std::vector<std::string>& NomesModelos();
const std::vector<std::string>& NomesPaginasCodigo();
std::string NomeModelo(TZOZuPosPrinterModelo modelo);
std::string NomePaginaCodigo(TZOZuPosPaginaCodigo pagina);

class PortWriter;       // the open port (port.h)
class CodificadorTags;  // tags to the model's bytes (tag_encoder.h)

class TZOZuPosPrinter {
 public:
  TZOZuPosPrinter();
  ~TZOZuPosPrinter();
  TZOZuPosPrinter(const TZOZuPosPrinter&) = delete;
  TZOZuPosPrinter& operator=(const TZOZuPosPrinter&) = delete;

  TZOZuPosPrinterModelo Modelo() const { return modelo_; }
  void SetModelo(TZOZuPosPrinterModelo modelo) { modelo_ = modelo; }
  TZOZuPosPaginaCodigo PaginaDeCodigo() const { return pagina_; }
  void SetPaginaDeCodigo(TZOZuPosPaginaCodigo pagina) { pagina_ = pagina; }
  const std::string& Porta() const { return porta_; }
  void SetPorta(std::string porta) { porta_ = std::move(porta); }

  // Columns of the normal font (1-999); the expanded font has half of them
  // and the condensed font the model's ratio (Epson-like: 64 per 48 normal).
  int ColunasFonteNormal() const { return colunas_; }
  void SetColunasFonteNormal(int colunas);
  int ColunasFonteExpandida() const;
  int ColunasFonteCondensada() const;

  int EspacoEntreLinhas() const { return espaco_linhas_; }   // 0-255, printer dots
  void SetEspacoEntreLinhas(int espaco);
  int LinhasEntreCupons() const { return linhas_cupons_; }   // 0-255, fed before a cut
  void SetLinhasEntreCupons(int linhas);

  // The serial line settings used when the port is a serial port.
  TZOZuSerialConfig& Device() { return device_; }
  const TZOZuSerialConfig& Device() const { return device_; }

  bool Ativo() const { return port_ != nullptr; }
  // Opens the port and resets the printer. Throws EPosPrinter("Porta não
  // definida") when the port is blank, or the port's own failure.
  void Ativar();
  void Desativar();  // closes the port; does nothing when inactive

  // Prints a tagged UTF-8 text (lines separated by LF or CR LF). Throws when
  // the printer is not active or the port fails.
  void Imprimir(std::string_view texto);
  void CortarPapel(bool parcial = false);  // feeds LinhasEntreCupons, then cuts
  void AbrirGaveta();

  // Ports found on this machine: serial ports (at most 64), USB printers and
  // raw printer queues, in that order.
  static std::vector<std::string> PortasDisponiveis();

 private:
  TZOZuPosPrinterModelo modelo_ = TZOZuPosPrinterModelo::ppEscPosEpson;
  TZOZuPosPaginaCodigo pagina_ = TZOZuPosPaginaCodigo::pc850;
  std::string porta_;
  int colunas_ = 48;
  int espaco_linhas_ = 50;
  int linhas_cupons_ = 0;
  TZOZuSerialConfig device_;
  std::unique_ptr<CodificadorTags> codificador_;
  std::unique_ptr<PortWriter> port_;

  void Enviar(std::string_view texto);
};

}  // namespace norvex::posprinter
