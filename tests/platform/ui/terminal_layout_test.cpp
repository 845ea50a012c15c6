// What the terminal shows of a form (without a terminal).
#include "platform/ui/terminal_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "demo_sale_form.h"
#include "platform/qrcode/qr_code.h"
#include "platform/text/utf8.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "terminal_screen_check.h"

namespace norvex::ui {
namespace {

using testing::CellsWithoutOwnColours;
using testing::FindBitmap;
using testing::ScreenToBitmap;

// For an all-blank string, find_last_not_of returns npos, and npos + 1 wraps to 0, so the whole
// string is erased.
std::string TrimRight(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// Only the showing form is laid out (the innermost modal one). Lines without
// their colours and trailing blanks.
std::string PlainScreen(TForm& form, int columns, int rows = 0) {
  // Show comes first because only the showing form is laid out.
  form.Show();
  std::string screen;
  for (const auto& line : LayoutFormForTerminal(form, columns, rows)) screen += TrimRight(StripAnsi(line)) + "\n";
  return screen;
}

// Here a label is joined to its field as "caption: [ ]", and the edit shows its password character
// once per typed character. The three buttons with the same bounds are placed on one line, and the
// accelerator '&' of "&OK" is not drawn. The last line is always the key help, with a blank line
// before it.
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
            " Entre com a Informação\n"
            "CPF do cliente: [***                                     ]\n"
            "[ Voltar ]  [ Cancelar ]  [ OK ]\n"
            "\n"
            "Tab/setas: mover  Enter: confirmar  ESC: sair/cancelar\n");
}

// Colours are written as 24-bit escapes, 48;2;r;g;b for the background and 38;2;r;g;b for the
// foreground, so clWhite appears as 255;255;255. Centring in 24 columns: "PIX CANCELADO - TEMPO"
// is 21 wide, leaving 1 blank before and 2 after, and "EXPIRADO" is 8 wide, with 8 on each side.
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

TEST(TerminalLayout, PictureUsesHalfBlocksWithFourWhiteModulesAround) {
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
  // 11 columns (4 + 3 + 4) centred in 40; 4 white rows above and below.
  const std::string indent(14, ' ');
  EXPECT_NE(screen.find("\n\n\n" + indent + "    \u2580\u2584\u2588\n" + indent + "    \u2580\n\n\n"),
            std::string::npos)
      << screen;
  const auto lines = LayoutFormForTerminal(form, 40);
  ASSERT_GE(lines.size(), 7u);
  for (size_t i = 1; i <= 6; ++i)
    EXPECT_NE(lines[i].find("\x1b[48;2;255;255;255m\x1b[38;2;0;0;0m" + std::string(4, ' ')), std::string::npos)
        << "line " << i << " is not on white";
}

std::vector<std::string> Plain(const std::vector<std::string>& lines) {
  std::vector<std::string> plain;
  for (const auto& line : lines) plain.push_back(StripAnsi(line));
  return plain;
}

// The symbol as the encoder makes it, with exactly four white modules around.
Bitmap ExpectedSymbol(const std::string& text) {
  return QrCodeBitmap(text, {.QuietZone = 4, .ModuleSize = 1});
}

// The demo sale window after the charge: amount, QR, key bar, copy and paste
// line, status.
struct SaleScreen {
  demo::DemoSaleForm form;
  // The picture scale varies with moduleSize. The status is set before Show so the first layout
  // already has it.
  explicit SaleScreen(int moduleSize) {
    form.imgQrCode->SetPicture(QrCodeBitmap(demo::DemoQrText(), {.QuietZone = 1, .ModuleSize = moduleSize}));
    form.edCopiaECola->SetText(demo::DemoQrText());
    Status("AGUARDANDO PAGAMENTO", RGB(227, 218, 26));
    form.Show();
  }
  void Status(const std::string& text, TColor colour) {
    form.pStatus->SetColor(colour);
    form.pStatus->SetCaption(text);
  }
};

// qrColumns is the width of the symbol with its border, one column per module. At exactly that
// width the QR is shown, and one column less hides it instead of scaling it. Every size must still
// give Rows lines, each exactly Columns wide, with every cell in its own colours and all the
// essentials present.
TEST(TerminalLayout, SaleWindowKeepsItsEssentialsAtEverySize) {
  const int qrColumns = ExpectedSymbol(demo::DemoQrText()).Width;
  struct Case {
    int Columns, Rows, ModuleSize;
    bool QrShown;
  } cases[] = {
      {80, 24, 1, false},  // the common terminal: no room for the QR
      {80, 25, 4, false},
      {100, 72, 1, true},
      {100, 72, 4, true},  // a picture of 4 pixels per module is drawn module by module
      {qrColumns, 60, 1, true},
      {qrColumns - 1, 72, 1, false},  // too narrow: never scaled
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Columns) + "x" + std::to_string(c.Rows) + " module " + std::to_string(c.ModuleSize));
    SaleScreen sale(c.ModuleSize);
    const auto lines = LayoutFormForTerminal(sale.form, c.Columns, c.Rows);
    const auto plain = Plain(lines);
    ASSERT_EQ(lines.size(), static_cast<size_t>(c.Rows));
    std::string joined, screen;
    for (size_t i = 0; i < lines.size(); ++i) {
      // Width is counted in code points, not bytes, because a half-block takes three UTF-8 bytes.
      EXPECT_EQ(text::DecodeUtf8(plain[i]).size(), static_cast<size_t>(c.Columns)) << "line " << i;
      EXPECT_EQ(CellsWithoutOwnColours(lines[i]), 0) << "line " << i << ": " << plain[i];
      joined += plain[i];
      screen += plain[i] + "\n";
    }
    EXPECT_NE(screen.find("R$ 10,50"), std::string::npos) << screen;
    EXPECT_NE(screen.find("AGUARDANDO PAGAMENTO"), std::string::npos) << screen;
    for (const char* key : {"[ F3 - Copiar Chave ]", "[ F4 - Imprimir QrCode ]", "[ F5 - Enviar PinPad ]"})
      EXPECT_NE(screen.find(key), std::string::npos) << screen;
    // The lines are joined without breaks, so the copy-and-paste text may wrap across lines but
    // must not be cut.
    EXPECT_NE(joined.find(demo::DemoQrText()), std::string::npos) << "copy and paste text cut:\n" << screen;
    EXPECT_NE(plain.back().find("ESC"), std::string::npos);
    // The suggested width is never below qrColumns. For the 80-column cases it is max(qrColumns,
    // 80), and for qrColumns - 1 it is qrColumns.
    const std::string fallback = "Aumente a janela para " + std::to_string(std::max(qrColumns, c.Columns)) + "x";
    EXPECT_EQ(screen.find(fallback) == std::string::npos, c.QrShown) << screen;
    const auto at = FindBitmap(ScreenToBitmap(plain), ExpectedSymbol(demo::DemoQrText()));
    EXPECT_EQ(at.first >= 0, c.QrShown) << screen;
  }
}

// The suggestion is read back and the form laid out again at that size, to prove that size really
// shows the whole symbol.
TEST(TerminalLayout, FallbackNamesASizeThatShowsTheQr) {
  SaleScreen sale(1);
  const std::string screen = PlainScreen(sale.form, 80, 24);
  const size_t at = screen.find("Aumente a janela para ");
  ASSERT_NE(at, std::string::npos) << screen;
  int columns = 0, rows = 0;
  // sscanf returns how many fields it converted, so 2 means both the width and the height were
  // read.
  ASSERT_EQ(std::sscanf(screen.c_str() + at, "Aumente a janela para %dx%d", &columns, &rows), 2);
  const auto lines = LayoutFormForTerminal(sale.form, columns, rows);
  EXPECT_GE(FindBitmap(ScreenToBitmap(Plain(lines)), ExpectedSymbol(demo::DemoQrText())).first, 0);
}

// The foreground is chosen per background: the yellow status and clMenuHighlight get black text,
// and red and green keep white. ColorToRGB turns the system colour into RGB, and only the red
// component, at the start of the background escape, is checked.
TEST(TerminalLayout, TextOnEveryStatusColourReadsAndLabelsKeepTheirPanelColour) {
  SaleScreen sale(1);
  // The window asks for white text; it stays where it reads (contrast 4.5:1).
  struct Case {
    TColor Status;
    const char* Text;
  } cases[] = {{RGB(227, 218, 26), "\x1b[38;2;0;0;0m"},
               {RGB(234, 0, 6), "\x1b[38;2;255;255;255m"},
               {RGB(0, 128, 0), "\x1b[38;2;255;255;255m"},
               {clMenuHighlight, "\x1b[38;2;0;0;0m"}};
  for (const auto& [status, text] : cases) {
    sale.Status("STATUS", status);
    const auto lines = LayoutFormForTerminal(sale.form, 80, 24);
    const auto line = std::find_if(lines.begin(), lines.end(),
                                   [](const std::string& l) { return StripAnsi(l).find("STATUS") != std::string::npos; });
    ASSERT_NE(line, lines.end());
    EXPECT_NE(line->find("\x1b[48;2;" + std::to_string(GetRValue(ColorToRGB(status))) + ";"), std::string::npos);
    EXPECT_NE(line->find(text), std::string::npos) << *line;
  }
  // The white labels of the grey form are drawn on the form's grey, not on
  // the terminal's own background.
  const auto lines = LayoutFormForTerminal(sale.form, 80, 24);
  // lines[1] is the first line below the title.
  EXPECT_NE(lines[1].find("\x1b[48;2;87;87;87m"), std::string::npos) << lines[1];
}

// Forty edits 30 px apart cannot fit in 12 rows, so focusing the last one scrolls the view.
// rfind(text, 0) == 0 tests that the screen starts with the title. Field 39 is visible and 29 has
// scrolled away, and the key help stays on screen.
TEST(TerminalLayout, TallFormScrollsToTheFocusKeepingTitleAndKeys) {
  TForm form;
  form.SetCaption("Muitos campos");
  TEdit* last = nullptr;
  for (int i = 0; i < 40; ++i) {
    last = form.Create<TEdit>("ed" + std::to_string(i));
    last->SetBounds(8, 8 + 30 * i, 200, 24);
    last->SetText("campo " + std::to_string(i));
  }
  form.Show();
  form.SetActiveControl(last);
  const std::string screen = PlainScreen(form, 60, 12);
  EXPECT_EQ(screen.rfind(" Muitos campos", 0), 0u) << screen;
  EXPECT_NE(screen.find("campo 39"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("campo 29"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Tab/setas"), std::string::npos) << screen;
}

}  // namespace
}  // namespace norvex::ui
