/*
 * Shows a message dialog that, when a waiting time is set, counts down the remaining seconds on
 * its OK button and then closes itself with mrOk. AoMostrar fixes the deadline on the
 * application's millisecond clock when the dialog appears, and the one-second timer drives
 * AoTique. A click on the form or label, or a key on the button, calls PararContagem, so the
 * operator must then confirm. Closing the dialog in any way turns the timer off.
 */
#include "tef/checkout/form_exibe_mensagem.h"

#include <cstdio>

#include "platform/ui/application.h"
#include "tef/checkout/operator_dialog_support.h"

namespace norvex::tef {

using namespace norvex::ui;

namespace {
// Client height with no extra lines; AjustarAlturaAoTexto grows the dialog from this height.
constexpr int kAlturaBase = 163;
}  // namespace

TFormExibeMensagem::TFormExibeMensagem(TComponent* owner) : TForm(owner) {
  Name = "FormExibeMensagem";
  BorderStyle = TFormBorderStyle::bsDialog;
  Position = TPosition::poOwnerFormCenter;
  SetClientWidth(515);
  SetClientHeight(kAlturaBase);
  OnClick = [this](TObject*) { PararContagem(); };

  auto* pBotao = Create<TPanel>("pBotao", this);
  pBotao->SetAlign(TAlign::alBottom);
  pBotao->SetHeight(45);
  btOK = Create<TButton>("btOK", pBotao);
  btOK->SetCaption("OK");
  btOK->ModalResult = mrOk;
  btOK->Default = true;
  btOK->SetBounds(200, 8, 115, 30);
  btOK->OnKeyDown = [this](TObject*, Word&, TShiftState) { PararContagem(); };

  lMensagem = Create<TLabel>("lMensagem", this);
  lMensagem->SetAlign(TAlign::alClient);
  lMensagem->Alignment = TAlignment::taCenter;
  lMensagem->WordWrap = true;
  lMensagem->SetFont({.Name = "", .Size = 12, .Bold = true, .Color = clDefault});
  lMensagem->SetCaption("Mensagem ao Operador");
  lMensagem->OnClick = [this](TObject*) { PararContagem(); };

  tmEspera = Create<TTimer>("tmEspera");
  tmEspera->SetEnabled(false);
  tmEspera->SetInterval(1000);
  tmEspera->OnTimer = [this](TObject*) { AoTique(); };

  OnShow = [this](TObject*) { AoMostrar(); };
  OnClose = [this](TObject*, TCloseAction&) { tmEspera->SetEnabled(false); };
}

std::string TFormExibeMensagem::Mensagem() const { return lMensagem->Caption(); }

void TFormExibeMensagem::SetMensagem(std::string mensagem) {
  lMensagem->SetCaption(std::move(mensagem));
  AjustarAlturaAoTexto(*this, kAlturaBase, *lMensagem);
}

void TFormExibeMensagem::AoMostrar() {
  if (fTempoEspera <= 0) {
    fFinalEspera.reset();
    tmEspera->SetEnabled(false);
    return;
  }
  // The deadline is fixed at show time, so a waiting time set while the dialog is visible takes
  // effect only the next time it is shown.
  fFinalEspera = Application().NowMs() + static_cast<std::uint64_t>(fTempoEspera);
  tmEspera->SetEnabled(true);
}

void TFormExibeMensagem::AoTique() {
  const std::uint64_t agora = Application().NowMs();
  // Whole seconds left, rounded down: with 4400 ms left the caption reads "OK (4)", and with under
  // 1000 ms left the dialog closes at once.
  const std::uint64_t segundos = fFinalEspera && *fFinalEspera > agora ? (*fFinalEspera - agora) / 1000 : 0;
  if (segundos == 0) {
    SetModalResult(mrOk);
    return;
  }
  char texto[32];
  std::snprintf(texto, sizeof texto, "OK (%d)", static_cast<int>(segundos));
  btOK->SetCaption(texto);
}

void TFormExibeMensagem::PararContagem() {
  tmEspera->SetEnabled(false);
  fFinalEspera.reset();
  btOK->SetCaption("OK");
}

}  // namespace norvex::tef
