#pragma once
// F4 of the Pix window: the QR page. The template "RelQrCodePix.fr3" lies
// beside the host program, under "rpt" or else "Relatorio"; without one (or
// with one that cannot be read) a built-in page is used. The page is saved as
// "tmp/QrCode_<venda>.pdf", shown in the print preview and printed from there.
#include <filesystem>
#include <string>

#include "pix/checkout/acoes_qrcode_pix.h"
#include "platform/report/report_page.h"
#include "platform/report/report_text.h"

namespace norvex::pix {

// "<pasta>/rpt/RelQrCodePix.fr3", else "<pasta>/Relatorio/RelQrCodePix.fr3";
// empty when neither exists.
std::filesystem::path ArquivoModeloQrCodePix(const std::filesystem::path& pasta);

struct ModeloQrCodePix {
  report::ReportPage Pagina;
  std::string Origem;  // which template, for the operator
};
// The template of `pasta`, or the built-in page (Origem says why).
ModeloQrCodePix CarregarModeloQrCodePix(const std::filesystem::path& pasta);
report::ReportPage PaginaQrCodePixPadrao();

// "EMPRESA", "RAZAO", "CNPJ", "IE", "EMAIL", "FONE", "COD_PIX", "CHAVECC", "VALOR".
report::ReportVariables VariaveisPaginaQrCodePix(const PaginaQrCodePix& pagina);

// "<pasta>/tmp/QrCode_<venda>.pdf".
std::filesystem::path CaminhoPdfQrCode(const std::filesystem::path& pasta, int numeroVenda);

// Renders, previews and prints the page; returns what to tell the operator
// afterwards ("" when the operator closed the preview having seen everything).
// Throws when the page cannot be drawn or saved.
std::string ImprimirPaginaQrCodePix(const PaginaQrCodePix& pagina);

}  // namespace norvex::pix
