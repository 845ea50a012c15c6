// The status panel stays readable on every colour the window paints it, and
// the amount texts the window shows and sends.
#include <gtest/gtest.h>

#include <string>

#include "pix/checkout/pix_status_cores.h"
#include "pix/checkout/texto_valor_pix.h"

namespace norvex::pix {
namespace {

TEST(PixStatusCores, TextOnEveryStatusColourHasContrastOfAtLeast4_5) {
  const struct {
    const char* name;
    ui::TColor cor;
  } cores[] = {{"inicial", kCorInicial},         {"gerado", kCorGerado},
               {"aguardando", kCorAguardando},   {"pago", kCorPago},
               {"cancelado", kCorCancelado},     {"devolucao pendente", kCorDevolucaoPendente},
               {"devolvido", kCorDevolvido},     {"erro", kCorErro}};
  for (const auto& c : cores) {
    SCOPED_TRACE(c.name);
    // Each status colour must pair with a text colour whose contrast ratio against it is at least
    // 4.5.
    EXPECT_GE(RazaoDeContraste(c.cor, CorDoTextoSobre(c.cor)), 4.5);
  }
  // White text on the waiting yellow would not be readable.
  EXPECT_LT(RazaoDeContraste(kCorAguardando, ui::clWhite), 2.0);
  // So CorDoTextoSobre picks black on the waiting yellow and white on the pending-refund colour.
  EXPECT_EQ(CorDoTextoSobre(kCorAguardando), ui::clBlack);
  EXPECT_EQ(CorDoTextoSobre(kCorDevolucaoPendente), ui::clWhite);
}

TEST(PixStatusCores, ContrastRatioOfKnownPairs) {
  // The bounds of the ratio: black on white gives the maximum, 21, and identical colours give 1.
  // The yellow RGB(227, 218, 26) against white comes to about 1.5.
  EXPECT_NEAR(RazaoDeContraste(ui::clBlack, ui::clWhite), 21.0, 1e-9);
  EXPECT_NEAR(RazaoDeContraste(ui::clWhite, ui::clWhite), 1.0, 1e-9);
  EXPECT_NEAR(RazaoDeContraste(ui::RGB(227, 218, 26), ui::clWhite), 1.5, 0.05);
}

TEST(TextoValorPix, AmountTexts) {
  const struct {
    double valor;
    const char* tela;
    const char* item;
    const char* ponto;
  } casos[] = {{10.5, "R$ 10,50", "10,50", "10.5"},
               {10, "R$ 10,00", "10,00", "10"},
               {1234.56, "R$ 1.234,56", "1.234,56", "1234.56"},
               {0.01, "R$ 0,01", "0,01", "0.01"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tela);
    EXPECT_EQ(TextoValorPix(c.valor), c.tela);
    EXPECT_EQ(TextoValorItem(c.valor), c.item);
    EXPECT_EQ(TextoDecimalComPonto(c.valor), c.ponto);
  }
}

TEST(TextoValorPix, ItemValuesReadBack) {
  // Thousands dots are removed and the comma is read as the decimal point, so "1.234,56" gives
  // 1234.56. Unparseable or empty text gives 1.
  EXPECT_DOUBLE_EQ(ValorDoTextoDoItem("1.234,56"), 1234.56);
  EXPECT_DOUBLE_EQ(ValorDoTextoDoItem("10,5"), 10.5);
  EXPECT_DOUBLE_EQ(ValorDoTextoDoItem("3"), 3);
  EXPECT_DOUBLE_EQ(ValorDoTextoDoItem("abc"), 1) << "a value that does not parse counts as 1";
  EXPECT_DOUBLE_EQ(ValorDoTextoDoItem(""), 1);
}

}  // namespace
}  // namespace norvex::pix
