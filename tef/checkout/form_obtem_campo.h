#pragma once
// The TEF field prompt: asks the operator for one value of a given kind,
// optionally through a capture mask and within length limits.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"

namespace norvex::tef {

enum class TTipoCampo { tcoString, tcoNumeric, tcoCurrency, tcoAlfa, tcoAlfaNum, tcoDecimal };

// Results: mrOk (answered within the limits), mrCancel, mrRetry ("Voltar").
class TFormObtemCampo : public ui::TForm {
 public:
  explicit TFormObtemCampo(ui::TComponent* owner);

  std::string Titulo() const;
  // Each CR in the title makes the dialog one line taller.
  void SetTitulo(std::string titulo);
  // The answer without the mask's literals; for tcoCurrency and tcoDecimal
  // the amount with two decimals and '.' ("1234.50").
  std::string Resposta() const;
  // The initial answer.
  void SetResposta(std::string resposta);
  // '*' (or '@') is one typed character; anything else is a literal.
  const std::string& Mascara() const { return fMascara; }
  void SetMascara(std::string_view mascara);
  bool Ocultar() const;
  void SetOcultar(bool ocultar);
  // Lengths in characters of Resposta; 0 means no limit.
  std::int32_t TamanhoMinimo() const { return FTamanhoMinimo; }
  void SetTamanhoMinimo(std::int32_t tamanho) { FTamanhoMinimo = tamanho; }
  std::int32_t TamanhoMaximo() const { return FTamanhoMaximo; }
  void SetTamanhoMaximo(std::int32_t tamanho) { FTamanhoMaximo = tamanho; }
  TTipoCampo TipoCampo() const { return fTipoCampo; }
  void SetTipoCampo(TTipoCampo tipo) { fTipoCampo = tipo; }

 private:
  bool EhValor() const { return fTipoCampo == TTipoCampo::tcoCurrency || fTipoCampo == TTipoCampo::tcoDecimal; }
  void AoMostrar();
  void FiltrarTecla(char32_t& key);
  void Reformatar();
  void ValidarFechamento(bool& podeFechar);

  ui::TLabel* lTitulo;
  ui::TEdit* edResposta;
  std::string fMascara;
  std::int32_t FTamanhoMaximo = 0;
  std::int32_t FTamanhoMinimo = 0;
  TTipoCampo fTipoCampo = TTipoCampo::tcoString;
};

}  // namespace norvex::tef
