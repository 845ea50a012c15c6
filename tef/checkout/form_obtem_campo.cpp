/*
 * Implements the field prompt: a single edit box filtered by field kind and length, rewritten
 * after each change into a currency amount, a decimal amount or the capture mask, and checked
 * against the length limits before an OK close. Resposta undoes the display formatting. The key
 * filter, the limits and the close check all measure that result, not the visible text. AoMostrar
 * seeds value fields and derives default limits from the mask, so it must run before typing
 * starts.
 */
#include "tef/checkout/form_obtem_campo.h"

#include <algorithm>

#include "platform/text/utf8.h"
#include "platform/ui/dialogs.h"
#include "tef/checkout/operator_dialog_support.h"

namespace norvex::tef {

using namespace norvex::ui;

namespace {

constexpr int kAlturaBase = 170;
// Control characters the key filter always lets through or tests for: backspace, Enter and Esc.
constexpr char32_t kBackspace = 8, kEnter = 13, kEsc = 27;

std::int32_t Comprimento(std::string_view utf8) { return static_cast<std::int32_t>(text::DecodeUtf8(utf8).size()); }

// Without the blanks and control characters at both ends.
std::u32string Aparar(std::u32string texto) {
  // Anything at or below the space character, such as tab, CR and LF, counts as blank.
  const auto branco = [](char32_t c) { return c <= ' '; };
  texto.erase(texto.begin(), std::find_if_not(texto.begin(), texto.end(), branco));
  texto.erase(std::find_if_not(texto.rbegin(), texto.rend(), branco).base(), texto.end());
  return texto;
}

// The typed characters of a text laid into `mascara`: those under a '*' and
// those that differ from the literal at their position.
std::string RetirarMascara(std::string_view texto, std::string_view mascara) {
  const std::u32string t = Aparar(text::DecodeUtf8(texto)), m = text::DecodeUtf8(mascara);
  std::u32string digitado;
  for (size_t i = 0; i < std::min(t.size(), m.size()); ++i)
    if (m[i] == '*' || t[i] != m[i]) digitado.push_back(t[i]);
  return text::EncodeUtf8(digitado);
}

// The typed characters laid into `mascara`, up to the last one typed.
std::string AplicarMascara(std::string_view digitado, std::string_view mascara) {
  const std::u32string t = Aparar(text::DecodeUtf8(digitado)), m = text::DecodeUtf8(mascara);
  std::u32string texto;
  size_t proximo = 0;
  for (size_t i = 0; i < m.size() && proximo < t.size(); ++i) texto.push_back(m[i] == '*' ? t[proximo++] : m[i]);
  return text::EncodeUtf8(texto);
}

bool EhDigito(char32_t c) { return c >= '0' && c <= '9'; }
bool EhLetra(char32_t c) { return c >= 'A' && c <= 'Z'; }
// Only ASCII letters are converted or accepted; "ç" stays as it is and EhLetra then refuses it.
char32_t Maiuscula(char32_t c) { return c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c; }

}  // namespace

TFormObtemCampo::TFormObtemCampo(TComponent* owner) : TForm(owner) {
  Name = "FormObtemCampo";
  SetCaption("Entre com a Informação");
  BorderStyle = TFormBorderStyle::bsDialog;
  Position = TPosition::poOwnerFormCenter;
  SetClientWidth(422);
  SetClientHeight(kAlturaBase);

  auto* pTitulo = Create<TPanel>("pTitulo", this);
  pTitulo->SetAlign(TAlign::alClient);
  lTitulo = Create<TLabel>("lTitulo", pTitulo);
  lTitulo->SetAlign(TAlign::alClient);
  lTitulo->Alignment = TAlignment::taCenter;
  lTitulo->WordWrap = true;
  lTitulo->SetFont({.Name = "", .Size = 11, .Bold = true, .Color = clDefault});

  auto* pRodape = Create<TPanel>("pRodape", this);
  pRodape->SetAlign(TAlign::alBottom);
  pRodape->SetHeight(80);
  edResposta = Create<TEdit>("edResposta", pRodape);
  edResposta->SetBounds(10, 4, 402, 26);
  edResposta->SetFont({.Name = "", .Size = 11, .Bold = false, .Color = clDefault});
  edResposta->OnKeyPress = [this](TObject*, char32_t& key) { FiltrarTecla(key); };
  edResposta->OnChange = [this](TObject*) { Reformatar(); };

  CriarBotoes(*this, pRodape, 42,
              {{"btVoltar", "Voltar", mrRetry, 10},
               {"btCancelar", ButtonCaption(TMsgDlgBtn::mbCancel), mrCancel, 217},
               {"btOK", "&OK", mrOk, 317}});

  OnShow = [this](TObject*) { AoMostrar(); };
  OnCloseQuery = [this](TObject*, bool& podeFechar) { ValidarFechamento(podeFechar); };
}

std::string TFormObtemCampo::Titulo() const { return lTitulo->Caption(); }

void TFormObtemCampo::SetTitulo(std::string titulo) {
  lTitulo->SetCaption(std::move(titulo));
  AjustarAlturaAoTexto(*this, kAlturaBase, *lTitulo);
}

std::string TFormObtemCampo::Resposta() const {
  // Value fields return the amount with '.' as the decimal mark and no thousand separator, as in
  // "1234.50".
  if (EhValor()) return FormatarCentesimos(CentesimosDe(edResposta->Text()), '.', '\0');
  if (!fMascara.empty()) return RetirarMascara(edResposta->Text(), fMascara);
  return edResposta->Text();
}

void TFormObtemCampo::SetResposta(std::string resposta) { edResposta->SetText(std::move(resposta)); }

void TFormObtemCampo::SetMascara(std::string_view mascara) {
  std::string nova(mascara);
  std::replace(nova.begin(), nova.end(), '@', '*');
  // An equal mask changes nothing, so the edit's text is left untouched.
  if (nova == fMascara) return;
  // The answer typed so far is laid into the new mask.
  std::string resposta = Resposta();
  fMascara = std::move(nova);
  edResposta->SetText(std::move(resposta));
  Reformatar();
}

bool TFormObtemCampo::Ocultar() const { return edResposta->PasswordChar != 0; }
void TFormObtemCampo::SetOcultar(bool ocultar) { edResposta->PasswordChar = ocultar ? '*' : 0; }

void TFormObtemCampo::AoMostrar() {
  if (EhValor()) {
    edResposta->AutoSelect = false;
    // For value fields this replaces any SetResposta text, so they always start at zero.
    edResposta->SetText(fTipoCampo == TTipoCampo::tcoCurrency ? "R$ 0,00" : "0,00");
    // Resposta of a value field includes the '.', so a limit of 6 digits becomes 7 characters, as
    // in "1234.56".
    if (FTamanhoMaximo > 0) ++FTamanhoMaximo;  // room for the decimal point of Resposta
  } else if (!fMascara.empty()) {
    const auto posicoes = static_cast<std::int32_t>(std::count(fMascara.begin(), fMascara.end(), '*'));
    if (FTamanhoMaximo == 0) FTamanhoMaximo = posicoes;
    if (FTamanhoMinimo == 0) FTamanhoMinimo = posicoes;
  }
  edResposta->SetFocus();
}

void TFormObtemCampo::FiltrarTecla(char32_t& key) {
  // Backspace and Esc are never filtered, so the answer can always be shortened or the dialog
  // cancelled.
  if (key == kBackspace || key == kEsc) return;
  if (key == kEnter) {
    // Enter is swallowed while the answer is shorter than the minimum; ValidarFechamento checks
    // the limits again on close.
    if (FTamanhoMinimo > 0 && Comprimento(Resposta()) < FTamanhoMinimo) key = 0;
    return;
  }
  switch (fTipoCampo) {
    case TTipoCampo::tcoString:
      break;
    case TTipoCampo::tcoNumeric:
    case TTipoCampo::tcoCurrency:
    case TTipoCampo::tcoDecimal:
      if (!EhDigito(key)) key = 0;
      break;
    case TTipoCampo::tcoAlfa:
      key = Maiuscula(key);
      if (!EhLetra(key)) key = 0;
      break;
    case TTipoCampo::tcoAlfaNum:
      if (EhDigito(key)) break;
      key = Maiuscula(key);
      if (!EhLetra(key)) key = 0;
      break;
  }
  // Refuses a new character once Resposta has reached the maximum; the test uses the length before
  // the key is added.
  if (key != 0 && FTamanhoMaximo > 0 && Comprimento(Resposta()) >= FTamanhoMaximo) key = 0;
}

// Plain and numeric fields without a mask keep the text exactly as typed; the other kinds are
// rebuilt from the digits or typed characters on every change.
void TFormObtemCampo::Reformatar() {
  std::string texto;
  if (fTipoCampo == TTipoCampo::tcoCurrency)
    texto = "R$ " + FormatarCentesimos(CentesimosDe(edResposta->Text()), ',', '.');
  else if (fTipoCampo == TTipoCampo::tcoDecimal)
    texto = FormatarCentesimos(CentesimosDe(edResposta->Text()), ',', '\0');
  else if (!fMascara.empty())
    texto = AplicarMascara(RetirarMascara(edResposta->Text(), fMascara), fMascara);
  else
    return;
  // Puts the caret at the end; the change event it fires finds nothing more to do.
  edResposta->SetText(std::move(texto));
}

void TFormObtemCampo::ValidarFechamento(bool& podeFechar) {
  // Only an OK close is checked; Cancelar and Voltar close whatever the answer holds.
  if (ModalResult() != mrOk) return;
  const std::int32_t tamanho = Comprimento(Resposta());
  if (FTamanhoMinimo > 0 && tamanho < FTamanhoMinimo) {
    ShowMessage("O Tamanho Mínimo para este campo e: " + std::to_string(FTamanhoMinimo));
    podeFechar = false;
  } else if (FTamanhoMaximo > 0 && tamanho > FTamanhoMaximo) {
    ShowMessage("O Tamanho Maximo para este campo e: " + std::to_string(FTamanhoMaximo));
    podeFechar = false;
  }
  // Focus goes back to the answer when either limit has refused the close.
  if (!podeFechar) edResposta->SetFocus();
}

}  // namespace norvex::tef
