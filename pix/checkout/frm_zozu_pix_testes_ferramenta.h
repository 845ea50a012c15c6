#pragma once
// The common shape of the "Testes" tool pages: inputs in rows from the top,
// a row of buttons ending with "Limpar", and the result area filling the
// rest; the steps every endpoint tool runs; and how the tools read amounts
// and periods from their inputs.
#include <functional>
#include <string>

#include "pix/client/schemas/pix_records.h"
#include "platform/time/currency.h"
#include "platform/time/datetime.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

namespace norvex::pix {

class TPixConfiguracao;

class PaginaFerramenta {
 public:
  // A new page `nome` with the caption `legenda` in `paginas`.
  PaginaFerramenta(ui::TForm& form, ui::TPageControl& paginas, const std::string& nome, const std::string& legenda);

  // "caption: input" on the next row; `largura` 0 takes the default width.
  template <class C>
  C* Campo(const std::string& nome, const std::string& rotulo, int largura = 0) {
    Rotulo(rotulo);
    auto* campo = form_.Create<C>(nome, entradas_);
    campo->SetBounds(kColunaCampo, topo_, largura > 0 ? largura : kLarguraCampo, kAlturaCampo);
    topo_ += kAlturaLinha;
    return campo;
  }
  // A control right of the last row's input (a button beside a field).
  template <class C>
  C* AoLado(const std::string& nome, int esquerda, int largura) {
    auto* c = form_.Create<C>(nome, entradas_);
    c->SetBounds(esquerda, topo_ - kAlturaLinha, largura, kAlturaCampo);
    return c;
  }
  // The next button of the buttons row, under the inputs.
  ui::TButton* Botao(const std::string& nome, const std::string& texto, int largura = 110);
  // "Limpar" closing the buttons row and the result area under it; "Limpar"
  // empties the area, then runs `aoLimpar` when given.
  ui::TMemo* AreaResultado(const std::string& nome, std::function<void()> aoLimpar = {});
  // Ends a page without a result area (its buttons row is its last row).
  void Fechar();
  // A square QR image under the buttons row (after AreaResultado or Fechar).
  ui::TImage* ImagemQrCode(const std::string& nome, int lado);

  ui::TTabSheet* Folha() const { return folha_; }
  ui::TPanel* Entradas() const { return entradas_; }
  int Topo() const { return topo_; }

  static constexpr int kColunaCampo = 190;
  static constexpr int kLarguraCampo = 300;
  static constexpr int kAlturaCampo = 24;
  static constexpr int kAlturaLinha = 30;

 private:
  void Rotulo(const std::string& texto);
  void FecharBotoes();

  ui::TForm& form_;
  ui::TTabSheet* folha_;
  ui::TPanel* entradas_;
  int topo_ = 8;
  int botoesEsquerda_ = 8;
  bool linhaDeBotoes_ = false;
};

// A sub-page control filling `folha`.
ui::TPageControl* SubPaginas(ui::TForm& form, ui::TControl& folha, const std::string& nome);
// A sheet of `paginas` holding only sub-pages.
ui::TPageControl* FolhaComSubPaginas(ui::TForm& form, ui::TPageControl& paginas, const std::string& nomeFolha,
                                     const std::string& legenda, const std::string& nomeSubPaginas);

// First steps of an endpoint tool: the settings checked (false: abandon,
// the area keeps its text) and the result area emptied.
bool PrepararFerramenta(TPixConfiguracao& configuracao, ui::TMemo& area);
// Last steps: the answer's JSON when the operation succeeded (true: the
// caller appends its further lines), else the endpoint's problem JSON.
bool MostrarResultado(ui::TMemo& area, bool sucesso, const TZOZuPIXSchema& resposta,
                      const TZOZuPIXProblema& problema);
void AcrescentarLinhas(ui::TMemo& area, const ui::TStrings& linhas);

// An amount input in the machine locale's separators; a text that is not a
// number counts as 0.
Currency ValorDigitado(const ui::TEdit& campo);
// The first and the last millisecond of the picker's day.
TDateTime InicioDoDia(const ui::TDateTimePicker& data);
TDateTime FimDoDia(const ui::TDateTimePicker& data);

}  // namespace norvex::pix
