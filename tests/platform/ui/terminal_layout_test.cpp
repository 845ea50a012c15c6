// What the terminal shows of a form (without a terminal).
#include "platform/ui/terminal_layout.h"

#include <gtest/gtest.h>

#include "platform/qrcode/qr_code.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

namespace norvex::ui {
namespace {

// Only the showing form is laid out (the innermost modal one).
std::string PlainScreen(TForm& form, int columns) {
  form.Show();
  std::string screen;
  for (const auto& line : LayoutFormForTerminal(form, columns)) screen += StripAnsi(line) + "\n";
  return screen;
}

TEST(TerminalLayout, FieldsTakeTheirLabelsButtonsShareALine) {
  TForm form;
  form.SetCaption("Entre com a Informação");
  auto* title = form.Create<TLabel>("lbTitulo");
  title->SetCaption("CPF do cliente");
  title->SetBounds(8, 8, 200, 18);
  auto* edit = form.Create<TEdit>("edResposta");
  edit->SetBounds(8, 30, 200, 24);
  edit->PasswordChar = '*';
  edit->SetText("123");
  for (const char* caption : {"Voltar", "Cancelar", "&OK"}) {
    auto* b = form.Create<TButton>(caption);
    b->SetCaption(caption);
    b->SetBounds(8, 80, 80, 28);
  }
  EXPECT_EQ(PlainScreen(form, 60),
            " Entre com a Informação                                     \n"
            "CPF do cliente: [***                                     ]\n"
            "[ Voltar ]  [ Cancelar ]  [ OK ]\n"
            "\n"
            "Tab/setas: mover  Enter: confirmar  ESC: sair/cancelar\n");
}

TEST(TerminalLayout, StatusPanelInItsColourAndLongTextWrapped) {
  TForm form;
  auto* status = form.Create<TPanel>("pStatus");
  status->SetColor(RGB(234, 0, 6));
  status->SetFontColor(clWhite);
  status->SetCaption("PIX CANCELADO - TEMPO EXPIRADO");
  form.Show();
  const auto lines = LayoutFormForTerminal(form, 24);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_NE(lines[1].find("\x1b[48;2;234;0;6m"), std::string::npos);
  EXPECT_NE(lines[1].find("\x1b[38;2;255;255;255m"), std::string::npos);
  // Wrapped at a blank to the width, each line centred.
  EXPECT_EQ(StripAnsi(lines[1]), " PIX CANCELADO - TEMPO  ");
  EXPECT_EQ(StripAnsi(lines[2]), "        EXPIRADO        ");
}

TEST(TerminalLayout, PictureUsesHalfBlocksWithAWhiteMargin) {
  TForm form;
  auto* image = form.Create<TImage>("img");
  Bitmap picture(3, 3);
  picture.Set(0, 0, 0);   // top only
  picture.Set(1, 1, 0);   // bottom only
  picture.Set(2, 0, 0);   // both
  picture.Set(2, 1, 0);
  picture.Set(0, 2, 0);   // last row, alone
  image->SetPicture(picture);
  const std::string screen = PlainScreen(form, 40);
  EXPECT_NE(screen.find("       \n  \u2580\u2584\u2588  \n  \u2580    \n       \n"), std::string::npos) << screen;
}

}  // namespace
}  // namespace norvex::ui
