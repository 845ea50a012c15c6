/*
 * Holds the printer's settings and, once it is activated, an open port and a tag encoder built
 * from a copy of those settings. Every print, cut or drawer command is tag text that goes through
 * the encoder and then to the port. Settings changed while the printer is active do not reach the
 * encoder until Desativar and Ativar are called again.
 */
#include "platform/posprinter/pos_printer.h"

#include <algorithm>

#include "platform/posprinter/port.h"
#include "platform/posprinter/tag_encoder.h"

namespace norvex::posprinter {

const std::vector<std::string>& NomesModelos() {
  static const std::vector<std::string> nomes{
      "ppTexto", "ppEscPosEpson", "ppEscBematech", "ppEscDaruma", "ppEscVox", "ppEscDiebold", "ppEscEpsonP2",
      "ppCustomPos", "ppEscPosStar", "ppEscZJiang", "ppEscGPrinter", "ppEscDatecs", "ppEscSunmi", "ppExterno"};
  return nomes;
}

const std::vector<std::string>& NomesPaginasCodigo() {
  static const std::vector<std::string> nomes{"pcNone", "pc437", "pc850", "pc852", "pc860", "pcUTF8", "pc1252"};
  return nomes;
}

// at throws std::out_of_range for a value outside the name list, so the list must follow the order
// of the enumeration.
std::string NomeModelo(TZOZuPosPrinterModelo modelo) { return NomesModelos().at(static_cast<std::size_t>(modelo)); }
std::string NomePaginaCodigo(TZOZuPosPaginaCodigo pagina) {
  return NomesPaginasCodigo().at(static_cast<std::size_t>(pagina));
}

TZOZuPosPrinter::TZOZuPosPrinter() = default;
TZOZuPosPrinter::~TZOZuPosPrinter() = default;

void TZOZuPosPrinter::SetColunasFonteNormal(int colunas) { colunas_ = std::clamp(colunas, 1, 999); }
// Integer division: 1 normal column gives 0, which is raised to 1.
int TZOZuPosPrinter::ColunasFonteExpandida() const { return std::max(1, colunas_ / 2); }
// Example: 48 normal columns give 64 condensed and 40 give 53, since the division is integer.
int TZOZuPosPrinter::ColunasFonteCondensada() const { return std::max(1, colunas_ * 64 / 48); }
void TZOZuPosPrinter::SetEspacoEntreLinhas(int espaco) { espaco_linhas_ = std::clamp(espaco, 0, 255); }
void TZOZuPosPrinter::SetLinhasEntreCupons(int linhas) { linhas_cupons_ = std::clamp(linhas, 0, 255); }

void TZOZuPosPrinter::Ativar() {
  if (Ativo()) return;
  const auto first = porta_.find_first_not_of(" \t");
  if (first == std::string::npos) throw EPosPrinter("Porta não definida");
  const auto last = porta_.find_last_not_of(" \t");
  // Only the port text trimmed of spaces and tabs is parsed, so "  COM1 " and "COM1" name the same
  // port.
  auto port = AbrirPorta(InterpretarPorta(std::string_view(porta_).substr(first, last - first + 1)), device_);
  auto codificador = std::make_unique<CodificadorTags>(ConfigCodificador{
      modelo_, pagina_, colunas_, ColunasFonteExpandida(), ColunasFonteCondensada(), espaco_linhas_, linhas_cupons_});
  // The reset is written before the members are set. If opening or writing throws, the local
  // objects are destroyed and the printer stays inactive.
  port->Write(codificador->Zera());
  codificador_ = std::move(codificador);
  port_ = std::move(port);
}

void TZOZuPosPrinter::Desativar() {
  port_.reset();
  codificador_.reset();
}

void TZOZuPosPrinter::Enviar(std::string_view texto) {
  if (!Ativo()) throw EPosPrinter("Impressora não está ativa");
  const std::string bytes = codificador_->Codificar(texto);
  // An empty encoding, such as a text made only of mode tags, writes nothing.
  if (!bytes.empty()) port_->Write(bytes);
}

void TZOZuPosPrinter::Imprimir(std::string_view texto) { Enviar(texto); }
void TZOZuPosPrinter::CortarPapel(bool parcial) { Enviar(parcial ? "</corte_parcial>" : "</corte_total>"); }
void TZOZuPosPrinter::AbrirGaveta() { Enviar("</abre_gaveta>"); }

std::vector<std::string> TZOZuPosPrinter::PortasDisponiveis() { return ListarPortas(64); }

}  // namespace norvex::posprinter
