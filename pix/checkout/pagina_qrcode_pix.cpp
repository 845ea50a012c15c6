/*
 * Produces the printable Pix QR Code page for a sale. A report template RelQrCodePix.fr3 is looked
 * up under the folder's "rpt", then "Relatorio", with a built-in page as the fallback. The page's
 * variables are filled from PaginaQrCodePix and the QR image goes into the picture named
 * pctQrCode. The result is rendered to a PDF under "tmp" and then shown in a preview from which
 * the operator may print. ModeloQrCodePix carries the page together with an Origem text saying
 * which page was used and why, and this text becomes the preview's note.
 */
#include "pix/checkout/pagina_qrcode_pix.h"

#include <algorithm>
#include <stdexcept>
#include <system_error>

#include "platform/file/atomic_file.h"
#include "platform/report/report_preview.h"
#include "platform/report/report_print.h"
#include "platform/report/report_render.h"
#include "platform/report/report_template.h"

namespace norvex::pix {
namespace {

constexpr char kNomeModelo[] = "RelQrCodePix.fr3";
constexpr const char* kPastasModelo[] = {"rpt", "Relatorio"};
constexpr char kFiguraQrCode[] = "pctQrCode";

bool TemFiguraQrCode(const report::ReportPage& pagina) {
  return std::any_of(pagina.Pictures.begin(), pagina.Pictures.end(),
                     [](const report::ReportPicture& p) { return p.Name == kFiguraQrCode; });
}

// The page's texts, filled in, top to bottom: what a renderer without
// pictures shows instead of the page.
std::vector<std::string> TextosDaPagina(const report::ReportPage& pagina, const report::ReportVariables& variaveis) {
  std::vector<const report::ReportText*> caixas;
  for (const report::ReportText& t : pagina.Texts) caixas.push_back(&t);
  // stable_sort keeps the template's order for boxes that share the same Top.
  std::stable_sort(caixas.begin(), caixas.end(), [](const auto* a, const auto* b) { return a->Top < b->Top; });
  std::vector<std::string> textos;
  for (const report::ReportText* caixa : caixas) {
    std::string texto = report::FillVariables(caixa->Text, variaveis);
    // Texts left with only spaces, CR or LF are dropped, such as a box holding just a variable
    // whose value is empty.
    if (texto.find_first_not_of(" \r\n") != std::string::npos) textos.push_back(std::move(texto));
  }
  return textos;
}

}  // namespace

std::filesystem::path ArquivoModeloQrCodePix(const std::filesystem::path& pasta) {
  for (const char* subpasta : kPastasModelo) {
    const std::filesystem::path arquivo = pasta / subpasta / kNomeModelo;
    std::error_code erro;
    // The error_code overload makes an unreadable path count as absent instead of throwing, so the
    // search moves on to the next folder.
    if (std::filesystem::is_regular_file(arquivo, erro)) return arquivo;
  }
  return {};
}

ModeloQrCodePix CarregarModeloQrCodePix(const std::filesystem::path& pasta) {
  const std::filesystem::path arquivo = ArquivoModeloQrCodePix(pasta);
  if (arquivo.empty())
    return {PaginaQrCodePixPadrao(), "Página padrão: não há modelo RelQrCodePix.fr3 em \"rpt\" nem em \"Relatorio\"."};
  try {
    ModeloQrCodePix modelo{report::LoadReportTemplate(arquivo), "Modelo: " + arquivo.string()};
    if (!TemFiguraQrCode(modelo.Pagina))
      modelo.Origem += "\r\nO modelo não tem a figura \"pctQrCode\": o QR Code não aparece na página.";
    return modelo;
  } catch (const report::EReportTemplate& erro) {
    return {PaginaQrCodePixPadrao(), std::string("Página padrão: o modelo não pôde ser lido.\r\n") + erro.what()};
  }
}

report::ReportVariables VariaveisPaginaQrCodePix(const PaginaQrCodePix& pagina) {
  // Keys are the variable names the template refers to; each maps to one field of the page data.
  return {{"EMPRESA", pagina.Empresa}, {"RAZAO", pagina.Razao},        {"CNPJ", pagina.CNPJ},
          {"IE", pagina.IE},           {"EMAIL", pagina.Email},        {"FONE", pagina.Fone},
          {"COD_PIX", pagina.TxId},    {"CHAVECC", pagina.CopiaECola}, {"VALOR", pagina.ValorTexto}};
}

std::filesystem::path CaminhoPdfQrCode(const std::filesystem::path& pasta, int numeroVenda) {
  // For sale 1234 this gives <pasta>/tmp/QrCode_1234.pdf, so printing the same sale again replaces
  // the earlier file.
  return pasta / "tmp" / ("QrCode_" + std::to_string(numeroVenda) + ".pdf");
}

std::string ImprimirPaginaQrCodePix(const PaginaQrCodePix& pagina) {
  // Without a QR image, nothing is saved, rendered or previewed.
  if (pagina.QrCode.IsEmpty()) return "Ainda não há QR Code para imprimir.";
  SalvarImagemQrCode(pagina);

  const ModeloQrCodePix modelo = CarregarModeloQrCodePix(pagina.Pasta);
  const report::ReportVariables variaveis = VariaveisPaginaQrCodePix(pagina);
  // The QR at one pixel per module: every module the same size at any scale.
  const report::ReportPictures figuras{{kFiguraQrCode, pagina.QrCode}};
  const report::ReportContent conteudo{modelo.Pagina, variaveis, figuras};
  const std::string titulo = "QR Code Pix - Venda " + std::to_string(pagina.NumeroVenda);
  const std::string pdf = report::RenderReportPdf(conteudo, titulo);
  const std::filesystem::path arquivoPdf = CaminhoPdfQrCode(pagina.Pasta, pagina.NumeroVenda);
  // The "tmp" folder is created on demand. A failure to create it or to write the file is rethrown
  // with the target path in the message.
  try {
    std::filesystem::create_directories(arquivoPdf.parent_path());
    WriteFileAtomically(arquivoPdf, pdf, false);
  } catch (const std::exception& erro) {
    throw std::runtime_error("Não foi possível salvar a página do QR Code em " + arquivoPdf.string() + ": " +
                             erro.what());
  }

  // The preview and the printer both draw through this same renderer, each at the dpi it asks for.
  const auto desenhar = [&](double dpi) { return report::RenderReportBitmap(conteudo, dpi); };
  report::PreviewRequest previa;
  previa.Caption = "Impressão do QR Code Pix";
  previa.Note = modelo.Origem + "\r\nPDF: " + arquivoPdf.string();
  if (!report::CanDrawTexts(modelo.Pagina))
    previa.Note += "\r\nFaltam fontes TrueType no sistema: a pré-visualização não mostra todos os textos (o PDF os tem).";
  previa.Draw = desenhar;
  previa.PaperWidthMm = modelo.Pagina.Width;
  previa.PaperHeightMm = modelo.Pagina.Height;
  previa.Texts = TextosDaPagina(modelo.Pagina, variaveis);
  previa.Pictures = {pagina.QrCode};
  previa.Printers = report::ListPrinters();
  // Captures by reference, which holds only because the preview runs and returns before these
  // locals go out of scope.
  previa.Print = [&](const std::string& impressora, int copias) {
    report::PrintReport(impressora, {titulo, pdf, desenhar, copias});
  };
  const std::optional<std::string> impressora = report::ShowReportPreview(previa);

  // There are three outcomes. Printing returns the printer's name. When no printers are listed,
  // the message gives the reason and the PDF's path. Closing the preview without printing returns
  // an empty string.
  if (impressora) return "Página do QR Code enviada para a impressora " + *impressora + ".";
  if (previa.Printers.Names.empty())
    return "A página do QR Code não foi impressa. " + previa.Printers.Problem + "\r\nEla foi salva em " +
           arquivoPdf.string();
  return "";
}

}  // namespace norvex::pix
