// F4's page: which template is used, the variables on the page, the files
// left under "tmp" and the preview on a machine without a print service.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "brcode_check.h"
#include "headless_fixture.h"
#include "pix/checkout/pagina_qrcode_pix.h"
#include "platform/qrcode/qr_code.h"
#include "report_test_support.h"
#include "zbar_decode.h"

namespace norvex::pix {
namespace {

namespace fs = std::filesystem;

// A merchant's own template: other texts and positions, the same variables.
const char kModeloDoLojista[] = R"(<?xml version="1.0" encoding="utf-8"?>
<TfrxReport><TfrxReportPage PaperWidth="80" PaperHeight="160" LeftMargin="4" RightMargin="4" TopMargin="4" BottomMargin="4">
  <TfrxMasterData Left="0" Top="0" Width="272" Height="560">
    <TfrxMemoView Name="m1" Left="0" Top="0" Width="272" Height="20" Font.Name="Arial" Font.Height="-13" Font.Style="1" HAlign="haCenter" Text="[EMPRESA]&#13;&#10;Obrigado pela preferência"/>
    <TfrxMemoView Name="m2" Left="0" Top="24" Width="272" Height="20" Font.Name="Arial" Font.Height="-13" HAlign="haCenter" Text="Total [VALOR]"/>
    <TfrxPictureView Name="pctQrCode" Left="11" Top="50" Width="250" Height="250"/>
    <TfrxMemoView Name="m3" Left="0" Top="310" Width="272" Height="120" Font.Name="Courier New" Font.Height="-11" Text="[CHAVECC]"/>
  </TfrxMasterData>
</TfrxReportPage></TfrxReport>
)";

// Drops spaces and line breaks so that text wrapped over PDF lines can be compared with the
// one-line code.
std::string SemEspacos(std::string texto) {
  std::erase_if(texto, [](char c) { return c == ' ' || c == '\n' || c == '\r'; });
  return texto;
}

// Creates any missing parent folders first, so files under rpt/ or Relatorio/ can be written into
// an empty folder.
void Gravar(const fs::path& arquivo, const std::string& conteudo) {
  fs::create_directories(arquivo.parent_path());
  std::ofstream(arquivo, std::ios::binary) << conteudo;
}

class PaginaQrCode : public ui::testing::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    // Points CUPS at a socket inside a folder that nothing creates, so no print service is
    // reachable and printing takes the no-printer path.
    setenv("CUPS_SERVER", (fs::temp_directory_path() / "norvex_sem_cups" / "cups.sock").c_str(), 1);
    // Each test gets a folder named after itself, emptied first so that an earlier failed run
    // leaves nothing behind.
    pasta = fs::temp_directory_path() /
            ("norvex_pagina_qr_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(pasta);
    fs::create_directories(pasta);
    // The bitmap and the copy-and-paste text come from the same sample code, so whatever is
    // decoded from the PNG or the PDF can be compared with it.
    pagina.QrCode = QrCodeBitmap(testing::kSampleBrCode);
    pagina.CopiaECola = testing::kSampleBrCode;
    pagina.TxId = "9d36b84fc70b478fb95c12729b90ca25";
    pagina.ValorTexto = "R$ 1.234,50";
    pagina.NumeroVenda = 4321;
    pagina.Pasta = pasta;
    pagina.Empresa = "Padaria São João";
    pagina.Razao = "Panificação Irmãos Ltda";
    pagina.CNPJ = "12.345.678/0001-95";
    pagina.IE = "123.456.789.110";
    pagina.Email = "caixa@padaria.com.br";
    pagina.Fone = "(11) 3333-4444";
  }
  void TearDown() override {
    fs::remove_all(pasta);
    HeadlessTest::TearDown();
  }

  // Runs F4's page with the operator closing the preview; returns the text for the operator.
  std::string ImprimirEFechar() {
    // Scripted steps run in order once the preview is up. The first reads the note label and
    // clicks Imprimir, and the second closes the window so that ImprimirPaginaQrCodePix can
    // return.
    ui->Then([&] {
      nota = ui->Text("lbObservacao");
      ui->Click("btImprimir");  // no printer: the reason is shown, the preview stays
    });
    ui->Then([&] { ui->Click("btFechar"); });
    return ImprimirPaginaQrCodePix(pagina);
  }

  std::string TextoDoPdf() {
    // The PDF path is derived from the folder and the sale number 4321 set in SetUp.
    return testing::CommandOutput("pdftotext -enc UTF-8 '" + CaminhoPdfQrCode(pasta, 4321).string() + "' -");
  }

  fs::path pasta;
  PaginaQrCodePix pagina;
  std::string nota;
};

TEST_F(PaginaQrCode, TheTemplateIsLookedForUnderRptThenRelatorio) {
  // When both exist, rpt wins over Relatorio, and only the exact file name RelQrCodePix.fr3
  // counts.
  struct Caso {
    const char* nome;
    std::vector<const char*> arquivos;
    const char* esperado;
  } casos[] = {
      {"nenhum", {}, ""},
      {"rpt", {"rpt/RelQrCodePix.fr3"}, "rpt/RelQrCodePix.fr3"},
      {"Relatorio", {"Relatorio/RelQrCodePix.fr3"}, "Relatorio/RelQrCodePix.fr3"},
      {"os dois", {"Relatorio/RelQrCodePix.fr3", "rpt/RelQrCodePix.fr3"}, "rpt/RelQrCodePix.fr3"},
      {"outro nome", {"rpt/RelQrCode.fr3"}, ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Emptied for each case so that files from earlier cases cannot be found.
    fs::remove_all(pasta);
    for (const char* arquivo : c.arquivos) Gravar(pasta / arquivo, kModeloDoLojista);
    // An empty expected name stands for "no template found", which comes back as an empty path.
    const fs::path esperado = *c.esperado ? pasta / c.esperado : fs::path();
    EXPECT_EQ(ArquivoModeloQrCodePix(pasta), esperado);
  }
}

TEST_F(PaginaQrCode, TheDefaultPageUsesEveryVariableAndThePicture) {
  const report::ReportPage padrao = PaginaQrCodePixPadrao();
  std::string textos;
  for (const auto& t : padrao.Texts) textos += t.Text;
  // Each variable must appear in brackets in some text of the default page, so a variable added
  // without being placed on the page fails here.
  for (const auto& [nome, valor] : VariaveisPaginaQrCodePix(pagina))
    EXPECT_NE(textos.find("[" + nome + "]"), std::string::npos) << nome;
  ASSERT_EQ(padrao.Pictures.size(), 1u);
  EXPECT_EQ(padrao.Pictures[0].Name, "pctQrCode");
}

TEST_F(PaginaQrCode, WithoutATemplateTheDefaultPageIsSavedAndShown) {
  const std::string aviso = ImprimirEFechar();
  EXPECT_NE(nota.find("Página padrão: não há modelo RelQrCodePix.fr3"), std::string::npos) << nota;
  EXPECT_NE(aviso.find("A página do QR Code não foi impressa. O serviço de impressão (CUPS) não está disponível"),
            std::string::npos)
      << aviso;
  EXPECT_NE(aviso.find(CaminhoPdfQrCode(pasta, 4321).string()), std::string::npos);
  // Exactly one dialog, the no-print reason shown on the Imprimir click; closing the preview adds
  // none.
  ASSERT_EQ(ui->Scripted().Shown().size(), 1u);  // the reason, when "Imprimir" was clicked
  EXPECT_NE(ui->Scripted().Shown()[0].Text.find("CUPS"), std::string::npos);

  const std::string texto = TextoDoPdf();
  for (const char* esperado : {"Padaria São João", "Panificação Irmãos Ltda", "CNPJ: 12.345.678/0001-95",
                               "IE: 123.456.789.110", "(11) 3333-4444", "caixa@padaria.com.br", "Pague com Pix",
                               "R$ 1.234,50", "Identificador: 9d36b84fc70b478fb95c12729b90ca25"})
    EXPECT_NE(texto.find(esperado), std::string::npos) << esperado << "\n--- pdftotext:\n" << texto;
  // The copy-and-paste code goes over lines; a space where a line breaks is not printed.
  EXPECT_NE(SemEspacos(texto).find(SemEspacos(testing::kSampleBrCode)), std::string::npos) << texto;

  // The QR image the window saves for the page, 250 x 250, and the page's QR, both readable.
  const fs::path png = CaminhoImagemQrCode(pasta, 4321);
  // The saved PNG must decode to exactly one code, equal to the sample.
  const auto lidosDoPng = testing::ZbarDecode(png.string());
  ASSERT_EQ(lidosDoPng.size(), 1u);
  EXPECT_EQ(lidosDoPng[0], testing::kSampleBrCode);
  const fs::path pagina150 = pasta / "pagina";
  // Renders the PDF at 150 dpi in gray to a single pagina.png, so zbar can check the QR as it
  // appears on the page itself.
  testing::CommandOutput("pdftoppm -r 150 -gray -png -singlefile '" + CaminhoPdfQrCode(pasta, 4321).string() + "' '" +
        pagina150.string() + "'");
  const auto lidosDaPagina = testing::ZbarDecode(pagina150.string() + ".png");
  ASSERT_EQ(lidosDaPagina.size(), 1u);
  EXPECT_EQ(lidosDaPagina[0], testing::kSampleBrCode);
  // Beyond matching the sample, the code read from the page must pass the BR Code check.
  EXPECT_TRUE(testing::IsValidBRCode(lidosDaPagina[0]));
}

TEST_F(PaginaQrCode, TheMerchantsTemplateIsUsed) {
  Gravar(pasta / "Relatorio" / "RelQrCodePix.fr3", kModeloDoLojista);
  ImprimirEFechar();
  // Position 0: the note begins with "Modelo: " and the template's full path.
  EXPECT_EQ(nota.find("Modelo: " + (pasta / "Relatorio" / "RelQrCodePix.fr3").string()), 0u) << nota;
  const std::string texto = TextoDoPdf();
  // The &#13;&#10; in the template's text becomes a line break between the company name and the
  // thanks.
  EXPECT_NE(texto.find("Padaria São João\nObrigado pela preferência"), std::string::npos) << texto;
  EXPECT_NE(texto.find("Total R$ 1.234,50"), std::string::npos) << texto;
  EXPECT_EQ(texto.find("Pague com Pix"), std::string::npos);  // nothing of the default page
  // The template's PaperWidth and PaperHeight are 80 and 160 mm: 80 / 25.4 × 72 = 226.772 points,
  // and 160 gives 453.543.
  EXPECT_NE(testing::CommandOutput("pdfinfo '" + CaminhoPdfQrCode(pasta, 4321).string() + "'").find("226.772 x 453.543 pts"),
            std::string::npos);
}

TEST_F(PaginaQrCode, ATemplateThatCannotBeReadFallsBackToTheDefaultPage) {
  struct Caso {
    const char* nome;
    const char* conteudo;
    const char* motivo;
  } casos[] = {
      {"XML cortado", "<TfrxReport><TfrxReportPage PaperWidth=\"80\"><TfrxMemoView", "não é um XML válido"},
      {"sem página", "<TfrxReport/>", "não tem nenhuma página"},
  };
  // Each case overwrites the same rpt file, and for each one the note must give both the general
  // fallback line and that case's reason.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Gravar(pasta / "rpt" / "RelQrCodePix.fr3", c.conteudo);
    ImprimirEFechar();
    EXPECT_NE(nota.find("Página padrão: o modelo não pôde ser lido."), std::string::npos) << nota;
    EXPECT_NE(nota.find(c.motivo), std::string::npos) << nota;
    // The fallback prints the default page, whose own text is on the PDF.
    EXPECT_NE(TextoDoPdf().find("Pague com Pix"), std::string::npos);
  }
}

TEST_F(PaginaQrCode, ATemplateWithoutTheQrPictureIsPointedOut) {
  Gravar(pasta / "rpt" / "RelQrCodePix.fr3",
         "<TfrxReport><TfrxReportPage><TfrxMemoView Name=\"m\" Width=\"300\" Height=\"20\" Text=\"[VALOR]\"/>"
         "</TfrxReportPage></TfrxReport>");
  ImprimirEFechar();
  // A template without the picture is still used, so the value placed by its text reaches the PDF.
  EXPECT_NE(nota.find("O modelo não tem a figura \"pctQrCode\""), std::string::npos) << nota;
  EXPECT_NE(TextoDoPdf().find("R$ 1.234,50"), std::string::npos);
}

TEST_F(PaginaQrCode, AFolderThatCannotTakeTheFilesFailsWithoutAPreview) {
  // A file named tmp prevents the folder for the generated files from being made, so printing
  // throws before any preview and nothing is left pending on the renderer.
  Gravar(pasta / "tmp", "um arquivo onde deveria haver uma pasta");
  EXPECT_THROW(ImprimirPaginaQrCodePix(pagina), std::exception);
  EXPECT_EQ(ui->PendingSteps(), 0u);
}

TEST_F(PaginaQrCode, WithoutAQrCodeThereIsNothingToPrint) {
  // An empty bitmap returns the message at once and writes no PDF.
  pagina.QrCode = Bitmap();
  EXPECT_EQ(ImprimirPaginaQrCodePix(pagina), "Ainda não há QR Code para imprimir.");
  EXPECT_FALSE(fs::exists(CaminhoPdfQrCode(pasta, 4321)));
}

}  // namespace
}  // namespace norvex::pix
