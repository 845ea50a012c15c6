// The template reader against our own fixture (every element it knows, some
// it ignores) and against files that are not templates.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/report/report_template.h"

namespace norvex::report {
namespace {

// One pixel at 96 dpi is 25.4 / 96, about 0.2646 mm.
constexpr double kMmPerPixel = 25.4 / 96;
const std::filesystem::path kFixture = std::filesystem::path(NORVEX_REPORT_FIXTURES) / "modelo_completo.fr3";
// The fixture's band starts 18.89765 px (5 mm) below the top margin.
constexpr double kBandTop = 15 + 18.89765 * kMmPerPixel;

// Linear search by name; gives nullptr when no text has it, which callers assert against.
const ReportText* FindText(const ReportPage& page, const std::string& name) {
  for (const ReportText& t : page.Texts)
    if (t.Name == name) return &t;
  return nullptr;
}

// The fixture's page is 148 x 210 mm with margins of 12, 15, 8 and 5 mm.
TEST(ReportTemplate, ReadsThePaperAndMargins) {
  const ReportPage page = LoadReportTemplate(kFixture);
  EXPECT_DOUBLE_EQ(page.Width, 148);
  EXPECT_DOUBLE_EQ(page.Height, 210);
  EXPECT_DOUBLE_EQ(page.MarginLeft, 12);
  EXPECT_DOUBLE_EQ(page.MarginTop, 15);
  EXPECT_DOUBLE_EQ(page.MarginRight, 8);
  EXPECT_DOUBLE_EQ(page.MarginBottom, 5);
  EXPECT_EQ(page.Texts.size(), 7u);  // the line is not a text
  EXPECT_EQ(page.Pictures.size(), 2u);
}

// One expected text box; topPx is its top in pixels from the band, converted to millimetres by the
// checks.
struct TextCase {
  const char* name;
  double topPx;
  const char* text;
  const char* font;
  double sizePt;
  bool bold, italic;
  HorizontalAlign hAlign;
  VerticalAlign vAlign;
  bool wordWrap;
};

TEST(ReportTemplate, ReadsEachTextBox) {
  const TextCase cases[] = {
      {"mmEmpresa", 0, "[EMPRESA]", "Arial", 18, true, false, HorizontalAlign::Center, VerticalAlign::Top, true},
      {"mmRazao", 32, "[RAZAO]", "Times New Roman", 12, true, true, HorizontalAlign::Right, VerticalAlign::Top, true},
      {"mmDocumentos", 54, "CNPJ: [CNPJ]\r\nIE: [IE]", "Arial", 9, false, false, HorizontalAlign::Left,
       VerticalAlign::Top, true},
      {"mmContato", 96, "[FONE] - [EMAIL]", "Arial", 9.75, false, false, HorizontalAlign::Left,
       VerticalAlign::Bottom, false},
      {"mmValor", 126, "Valor: [VALOR]", "Arial", 20.25, true, false, HorizontalAlign::Center,
       VerticalAlign::Center, true},
      {"mmCopiaECola", 424, "[CHAVECC]", "Courier New", 8.25, false, false, HorizontalAlign::Justify,
       VerticalAlign::Top, true},
      {"mmTxId", 490, "Identificação: [COD_PIX] [DESCONHECIDA]", "Arial", 8.25, false, false,
       HorizontalAlign::Center, VerticalAlign::Top, true},
  };
  // The file is loaded once and every case is looked up in it by name.
  const ReportPage page = LoadReportTemplate(kFixture);
  for (const TextCase& c : cases) {
    // Labels any failure inside the loop with the case's name.
    SCOPED_TRACE(c.name);
    const ReportText* text = FindText(page, c.name);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Text, c.text);
    EXPECT_EQ(text->Font.Name, c.font);
    EXPECT_DOUBLE_EQ(text->Font.SizePt, c.sizePt);
    EXPECT_EQ(text->Font.Bold, c.bold);
    EXPECT_EQ(text->Font.Italic, c.italic);
    EXPECT_EQ(text->HAlign, c.hAlign);
    EXPECT_EQ(text->VAlign, c.vAlign);
    EXPECT_EQ(text->WordWrap, c.wordWrap);
    // For mmValor: 15 + 18.89765 * 0.2646 + 126 * 0.2646, about 15 + 5 + 33.34 = 53.34 mm from the
    // page top.
    EXPECT_NEAR(text->Top, kBandTop + c.topPx * kMmPerPixel, 1e-9);
  }
  const ReportText* copiaECola = FindText(page, "mmCopiaECola");
  ASSERT_NE(copiaECola, nullptr);
  // Left margin 12 mm plus 20 px, about 5.29 mm, gives roughly 17.29 mm.
  EXPECT_NEAR(copiaECola->Left, 12 + 20 * kMmPerPixel, 1e-9);
  EXPECT_NEAR(copiaECola->Width, 444 * kMmPerPixel, 1e-9);
  EXPECT_NEAR(copiaECola->Height, 60 * kMmPerPixel, 1e-9);
}

TEST(ReportTemplate, ReadsThePictureBoxes) {
  const ReportPage page = LoadReportTemplate(kFixture);
  ASSERT_EQ(page.Pictures.size(), 2u);
  const ReportPicture& qr = page.Pictures[0];
  EXPECT_EQ(qr.Name, "pctQrCode");
  // 12 mm plus 117 px, about 30.96 mm, so about 42.96 mm from the page's left edge.
  EXPECT_NEAR(qr.Left, 12 + 117 * kMmPerPixel, 1e-9);
  EXPECT_NEAR(qr.Top, kBandTop + 166 * kMmPerPixel, 1e-9);
  EXPECT_NEAR(qr.Width, 250 * kMmPerPixel, 1e-9);
  EXPECT_TRUE(qr.Stretch);
  EXPECT_TRUE(qr.KeepAspectRatio);
  EXPECT_TRUE(qr.Center);
  EXPECT_EQ(page.Pictures[1].Name, "pctLogotipo");
  // Only the QR box stretches; the logo box does not.
  EXPECT_FALSE(page.Pictures[1].Stretch);
}

TEST(ReportTemplate, TextInWindows1252IsReadAsSuch) {
  // The attribute holds raw single bytes, which must be taken as Windows-1252 and come out as
  // UTF-8.
  const ReportPage page = ParseReportTemplate(
      "<r><TfrxReportPage><TfrxMemoView Name=\"m\" Text=\"Padaria S\xE3o Jo\xE3o\"/></TfrxReportPage></r>");
  ASSERT_EQ(page.Texts.size(), 1u);
  EXPECT_EQ(page.Texts[0].Text, "Padaria S\xC3\xA3o Jo\xC3\xA3o");
}

// A text that must be refused and the part of the message that must say why.
struct BadCase {
  const char* name;
  const char* xml;
  const char* message;  // part of the Portuguese message
};

TEST(ReportTemplate, WhatIsNotATemplateFailsWithAReason) {
  const BadCase cases[] = {
      {"cut short", "<TfrxReport><TfrxReportPage PaperWidth=\"210\">", "não é um XML válido"},
      {"not xml", "RelQrCodePix", "não é um XML válido"},
      {"empty", "", "não é um XML válido"},
      {"no page", "<TfrxReport><TfrxDataPage/></TfrxReport>", "não tem nenhuma página"},
      {"zero paper", "<TfrxReport><TfrxReportPage PaperWidth=\"0\"/></TfrxReport>", "tamanho de papel inválido"},
      {"huge paper", "<TfrxReport><TfrxReportPage PaperHeight=\"1e300\"/></TfrxReport>", "tamanho de papel inválido"},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      ParseReportTemplate(c.xml);
      // ADD_FAILURE is not fatal, so the remaining cases still run after one is wrongly accepted.
      ADD_FAILURE() << "accepted";
    } catch (const EReportTemplate& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

// Unparsable values keep the defaults: width 210 and margin 10 mm, since the comma in "7,5" is not
// read as a decimal point, and a size of "nan" keeps 10 pt.
TEST(ReportTemplate, NumbersThatAreNotNumbersKeepTheDefaults) {
  const ReportPage page = ParseReportTemplate(
      "<r><TfrxReportPage PaperWidth=\"abc\" LeftMargin=\"7,5\"><TfrxMemoView Left=\"x\" Width=\"-5\" "
      "Font.Height=\"nan\"/></TfrxReportPage></r>");
  EXPECT_DOUBLE_EQ(page.Width, 210);
  EXPECT_DOUBLE_EQ(page.MarginLeft, 10);
  ASSERT_EQ(page.Texts.size(), 1u);
  EXPECT_DOUBLE_EQ(page.Texts[0].Left, 10);
  // A negative width ends up as 0 rather than being kept.
  EXPECT_DOUBLE_EQ(page.Texts[0].Width, 0);
  EXPECT_DOUBLE_EQ(page.Texts[0].Font.SizePt, 10);
}

// Both the oversized Font.Size and the huge Font.Height are held at 300 pt.
TEST(ReportTemplate, FontSizesStayWithinWhatAPageTakes) {
  const ReportPage page = ParseReportTemplate(
      "<r><TfrxReportPage><TfrxMemoView Font.Size=\"5000\"/><TfrxMemoView Font.Height=\"-1e9\"/></TfrxReportPage></r>");
  ASSERT_EQ(page.Texts.size(), 2u);
  EXPECT_DOUBLE_EQ(page.Texts[0].Font.SizePt, 300);
  EXPECT_DOUBLE_EQ(page.Texts[1].Font.SizePt, 300);
}

TEST(ReportTemplate, AMissingFileIsNamedInTheError) {
  // A path inside a folder the test never creates, so there is no file to load.
  const auto missing = std::filesystem::temp_directory_path() / "norvex_report_missing" / "RelQrCodePix.fr3";
  try {
    LoadReportTemplate(missing);
    ADD_FAILURE() << "loaded";
  } catch (const EReportTemplate& e) {
    // The message must say the file was not found and must carry its full path.
    EXPECT_NE(std::string(e.what()).find("não encontrado"), std::string::npos);
    EXPECT_NE(std::string(e.what()).find(missing.string()), std::string::npos);
  }
}

}  // namespace
}  // namespace norvex::report
