// The built-in QR page (A4), written as a template of the same format the
// merchants' files use, so it goes through the same reader.
#include "pix/checkout/pagina_qrcode_pix.h"
#include "platform/report/report_template.h"

namespace norvex::pix {
namespace {

// Positions in pixels at 96 dpi inside the 10 mm margins (718 pixels wide).
constexpr const char* kPaginaPadrao = R"(<?xml version="1.0" encoding="utf-8"?>
<TfrxReport>
  <TfrxReportPage Name="Page1" PaperWidth="210" PaperHeight="297" LeftMargin="10" RightMargin="10" TopMargin="10" BottomMargin="10">
    <TfrxReportTitle Name="Titulo" Left="0" Top="0" Width="718" Height="760">
      <TfrxMemoView Name="mmEmpresa" Left="0" Top="0" Width="718" Height="32" Font.Name="Arial" Font.Height="-24" Font.Style="1" HAlign="haCenter" Text="[EMPRESA]"/>
      <TfrxMemoView Name="mmRazao" Left="0" Top="36" Width="718" Height="20" Font.Name="Arial" Font.Height="-15" HAlign="haCenter" Text="[RAZAO]"/>
      <TfrxMemoView Name="mmDocumentos" Left="0" Top="58" Width="718" Height="20" Font.Name="Arial" Font.Height="-13" HAlign="haCenter" Text="CNPJ: [CNPJ]    IE: [IE]"/>
      <TfrxMemoView Name="mmContato" Left="0" Top="78" Width="718" Height="20" Font.Name="Arial" Font.Height="-13" HAlign="haCenter" Text="[FONE]    [EMAIL]"/>
      <TfrxMemoView Name="mmTitulo" Left="0" Top="130" Width="718" Height="36" Font.Name="Arial" Font.Height="-29" Font.Style="1" HAlign="haCenter" Text="Pague com Pix"/>
      <TfrxMemoView Name="mmValor" Left="0" Top="172" Width="718" Height="36" Font.Name="Arial" Font.Height="-29" Font.Style="1" HAlign="haCenter" Text="[VALOR]"/>
      <TfrxPictureView Name="pctQrCode" Left="189" Top="220" Width="340" Height="340" Center="True" KeepAspectRatio="True" Stretched="True"/>
      <TfrxMemoView Name="mmInstrucao" Left="0" Top="572" Width="718" Height="20" Font.Name="Arial" Font.Height="-15" HAlign="haCenter" Text="Abra o app do seu banco, escolha Pix e leia o QR Code."/>
      <TfrxMemoView Name="mmTituloCopiaECola" Left="0" Top="610" Width="718" Height="20" Font.Name="Arial" Font.Height="-13" Font.Style="1" HAlign="haCenter" Text="Pix Copia e Cola"/>
      <TfrxMemoView Name="mmCopiaECola" Left="60" Top="632" Width="598" Height="70" Font.Name="Courier New" Font.Height="-13" HAlign="haCenter" Text="[CHAVECC]"/>
      <TfrxMemoView Name="mmIdentificador" Left="0" Top="720" Width="718" Height="20" Font.Name="Arial" Font.Height="-12" HAlign="haCenter" Text="Identificador: [COD_PIX]"/>
    </TfrxReportTitle>
  </TfrxReportPage>
</TfrxReport>
)";

}  // namespace

// Parses the fixed template on every call and returns the page by value, so the built-in page goes
// through the same reader as the merchants' files. The band fits A4 with 10 mm margins: 190 mm at
// 96 dpi is 190 / 25.4 × 96 ≈ 718 pixels. Centred items leave equal space on both sides. For
// example, the QR picture at 189 with width 340 ends at 529, which is 189 short of 718, and the
// copy-and-paste memo at 60 with width 598 ends 60 short. Bracketed names are the variables that
// VariaveisPaginaQrCodePix supplies.
report::ReportPage PaginaQrCodePixPadrao() { return report::ParseReportTemplate(kPaginaPadrao); }

}  // namespace norvex::pix
