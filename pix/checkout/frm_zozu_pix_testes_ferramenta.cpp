/*
 * Builds the tool pages row by row. The constructor makes the tab sheet and its top-aligned input
 * panel. Campo and Botao then advance the shared cursor topo_, and AreaResultado or Fechar closes
 * the button row and sizes the panel. The panel's height is set only by FecharBotoes and
 * ImagemQrCode, so each page must end with one of them. The free functions wrap the steps every
 * endpoint tool repeats: checking settings, showing JSON, and reading amounts and day bounds from
 * inputs.
 */
#include "pix/checkout/frm_zozu_pix_testes_ferramenta.h"

#include "pix/checkout/pix_configuracao.h"
#include "platform/time/format_settings.h"

namespace norvex::pix {

using namespace norvex::ui;

namespace {
constexpr int kAlturaBotao = 28;
}

PaginaFerramenta::PaginaFerramenta(TForm& form, TPageControl& paginas, const std::string& nome,
                                   const std::string& legenda)
    : form_(form) {
  folha_ = form.Create<TTabSheet>(nome, &paginas);
  folha_->SetCaption(legenda);
  // The panel name drops the sheet name's first two characters, so "tsCobVCancelar" gives
  // "pCobVCancelarEntradas". The name must have at least two characters, or substr throws.
  entradas_ = form.Create<TPanel>("p" + nome.substr(2) + "Entradas", folha_);
  entradas_->SetCaption("");
  entradas_->SetAlign(TAlign::alTop);
}

void PaginaFerramenta::Rotulo(const std::string& texto) {
  auto* rotulo = form_.Create<TLabel>("", entradas_);
  rotulo->SetCaption(texto);
  // The label sits 3 px below the row top and ends 12 px before the input column, which gives it a
  // width of 178.
  rotulo->SetBounds(8, topo_ + 3, kColunaCampo - 12, 20);
}

TButton* PaginaFerramenta::Botao(const std::string& nome, const std::string& texto, int largura) {
  // Only the first button of the row adds a 4 px gap under the last input. Later buttons share its
  // top and move right by their width plus 8.
  if (!linhaDeBotoes_) {
    linhaDeBotoes_ = true;
    topo_ += 4;
  }
  auto* botao = form_.Create<TButton>(nome, entradas_);
  botao->SetCaption(texto);
  botao->SetBounds(botoesEsquerda_, topo_, largura, kAlturaBotao);
  botoesEsquerda_ += largura + 8;
  return botao;
}

void PaginaFerramenta::FecharBotoes() {
  // Example: one Campo takes topo_ from 8 to 38, the first Botao makes it 42, and closing adds 28
  // to give 70, so the panel height is 78.
  if (linhaDeBotoes_) topo_ += kAlturaBotao;
  entradas_->SetHeight(topo_ + 8);
}

TMemo* PaginaFerramenta::AreaResultado(const std::string& nome, std::function<void()> aoLimpar) {
  // The clear button's name replaces the area name's first character, so "mCobVCancelar" gives
  // "btLimparCobVCancelar". It is added as the last button of the row before the row is closed.
  TButton* limpar = Botao("btLimpar" + nome.substr(1), "Limpar", 90);
  FecharBotoes();
  auto* area = form_.Create<TMemo>(nome, folha_);
  area->SetAlign(TAlign::alClient);
  area->ReadOnly = true;
  area->WordWrap = false;
  // The lambda holds the memo pointer and its own copy of aoLimpar. The lines are cleared first,
  // then the extra action runs.
  limpar->OnClick = [area, aoLimpar = std::move(aoLimpar)](TObject*) {
    area->Lines().Clear();
    if (aoLimpar) aoLimpar();
  };
  return area;
}

void PaginaFerramenta::Fechar() { FecharBotoes(); }

TImage* PaginaFerramenta::ImagemQrCode(const std::string& nome, int lado) {
  auto* imagem = form_.Create<TImage>(nome, entradas_);
  // The image goes 8 px under the current cursor, which is below the closed button row. The cursor
  // and panel height then grow by the image side plus 8.
  imagem->SetBounds(8, topo_ + 8, lado, lado);
  imagem->Stretch = true;
  imagem->Proportional = true;
  imagem->Center = true;
  topo_ += lado + 8;
  entradas_->SetHeight(topo_ + 8);
  return imagem;
}

TPageControl* SubPaginas(TForm& form, TControl& folha, const std::string& nome) {
  auto* paginas = form.Create<TPageControl>(nome, &folha);
  paginas->SetAlign(TAlign::alClient);
  return paginas;
}

TPageControl* FolhaComSubPaginas(TForm& form, TPageControl& paginas, const std::string& nomeFolha,
                                 const std::string& legenda, const std::string& nomeSubPaginas) {
  auto* folha = form.Create<TTabSheet>(nomeFolha, &paginas);
  folha->SetCaption(legenda);
  return SubPaginas(form, *folha, nomeSubPaginas);
}

bool PrepararFerramenta(TPixConfiguracao& configuracao, TMemo& area) {
  // When validation fails, the function returns before clearing, so the area keeps its earlier
  // output.
  if (!configuracao.ValidarConfiguracao()) return false;
  area.Lines().Clear();
  return true;
}

bool MostrarResultado(TMemo& area, bool sucesso, const TZOZuPIXSchema& resposta, const TZOZuPIXProblema& problema) {
  // SetText replaces the whole area with the JSON. The returned flag lets a caller append its own
  // lines only on success.
  area.Lines().SetText(sucesso ? resposta.AsJSON() : problema.AsJSON());
  return sucesso;
}

void AcrescentarLinhas(TMemo& area, const TStrings& linhas) {
  for (const std::string& linha : linhas.Items()) area.Lines().Add(linha);
}

Currency ValorDigitado(const TEdit& campo) {
  Currency valor;
  // Text that does not parse yields a default Currency, not an error.
  return TryStrToCurrency(campo.Text(), valor, DefaultFormatSettings()) ? valor : Currency();
}

TDateTime InicioDoDia(const TDateTimePicker& data) { return DateOf(data.DateTime()); }

// The picker's day at midnight, plus one day, minus 1 ms. Example: 14:30 on any day becomes
// 23:59:59.999 of that same day.
TDateTime FimDoDia(const TDateTimePicker& data) { return IncMilliSecond(DateOf(data.DateTime()) + 1, -1); }

}  // namespace norvex::pix
