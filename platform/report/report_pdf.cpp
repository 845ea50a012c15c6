// The PDF renderer (libharu).
#include <cstdint>
#include <memory>
#include <type_traits>
#include <string>

#include <hpdf.h>

#include "platform/report/report_layout.h"
#include "platform/report/report_render.h"
#include "platform/text/codepage.h"

namespace norvex::report {
namespace {

// About 2.835 PDF points per millimetre.
constexpr double kPointsPerMm = 72 / 25.4;

// Keeps only the first error libharu reports for the document. The callback never throws; Check
// turns a recorded error into an exception at the next call.
struct PdfErrors {
  HPDF_STATUS First = HPDF_OK;
  HPDF_STATUS Detail = 0;
};

void OnPdfError(HPDF_STATUS error, HPDF_STATUS detail, void* data) {
  auto* errors = static_cast<PdfErrors*>(data);
  if (errors->First == HPDF_OK) *errors = {error, detail};
}

// The standard font of a family and style, in Windows-1252.
const char* StandardFontName(const ReportFont& font) {
  // Indexed like the bitmap renderer's font files, by FamilyOf's family and bold + 2 × italic, so
  // both renderers pick the same family and style.
  static const char* const kNames[3][4] = {
      {"Helvetica", "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique"},
      {"Times-Roman", "Times-Bold", "Times-Italic", "Times-BoldItalic"},
      {"Courier", "Courier-Bold", "Courier-Oblique", "Courier-BoldOblique"}};
  return kNames[static_cast<int>(FamilyOf(font))][(font.Bold ? 1 : 0) + (font.Italic ? 2 : 0)];
}

// libharu gives widths in thousandths of the font size. For example, 5000 at 10 pt is 50 pt, about
// 17.64 mm. The width is measured on the Windows-1252 bytes that TextOut draws.
double TextWidthMm(HPDF_Font font, double sizePt, std::string_view utf8) {
  const std::string bytes = text::Utf8ToCp1252(utf8);
  const HPDF_TextWidth width =
      HPDF_Font_TextWidth(font, reinterpret_cast<const HPDF_BYTE*>(bytes.data()), static_cast<HPDF_UINT>(bytes.size()));
  return width.width * sizePt / 1000 / kPointsPerMm;
}

// Builds one document with one page. The constructor creates the page, DrawPicture and DrawText
// add content, and Bytes saves the result. page_ is a reference, so the ReportPage must outlive
// the writer.
class PdfWriter {
 public:
  explicit PdfWriter(const ReportPage& page) : page_(page) {
    // errors_ is handed to libharu by address, so it must stay in place for the document's whole
    // life.
    doc_.reset(HPDF_New(OnPdfError, &errors_));
    if (!doc_) throw EReportRender("Sem memória para gerar o PDF");
    HPDF_SetCompressionMode(doc_.get(), HPDF_COMP_ALL);
    pdfPage_ = HPDF_AddPage(doc_.get());
    HPDF_Page_SetWidth(pdfPage_, static_cast<HPDF_REAL>(page.Width * kPointsPerMm));
    HPDF_Page_SetHeight(pdfPage_, static_cast<HPDF_REAL>(page.Height * kPointsPerMm));
    Check();
  }

  void SetTitle(const std::string& title) {
    HPDF_SetInfoAttr(doc_.get(), HPDF_INFO_TITLE, text::Utf8ToCp1252(title).c_str());
    HPDF_SetInfoAttr(doc_.get(), HPDF_INFO_CREATOR, "Norvex");
  }

  void DrawText(const ReportText& box, const std::string& filled) {
    // WinAnsiEncoding is the Windows-1252 encoding the standard fonts use, which is why every text
    // below goes through Utf8ToCp1252.
    HPDF_Font font = HPDF_GetFont(doc_.get(), StandardFontName(box.Font), "WinAnsiEncoding");
    Check();
    const double size = box.Font.SizePt;
    FontMetrics metrics;
    metrics.Measure = [&](std::string_view s) { return TextWidthMm(font, size, s); };
    // The ascent comes in thousandths of the size and is converted to millimetres like the widths.
    metrics.Ascent = HPDF_Font_GetAscent(font) * size / 1000 / kPointsPerMm;
    metrics.LineHeight = LineHeightOf(box.Font);
    HPDF_Page_BeginText(pdfPage_);
    HPDF_Page_SetFontAndSize(pdfPage_, font, static_cast<HPDF_REAL>(size));
    for (const PlacedLine& line : PlaceText(box, filled, metrics)) {
      // Word spacing is set for every line, so a justified line's spacing resets to 0 on the next
      // ordinary line.
      HPDF_Page_SetWordSpace(pdfPage_, static_cast<HPDF_REAL>(line.WordSpacing * kPointsPerMm));
      // PDF coordinates start at the bottom-left, so Y measures from the paper's top. For example,
      // a baseline 20 mm down on A4 is (297 − 20) × 2.835 ≈ 785 pt.
      HPDF_Page_TextOut(pdfPage_, X(line.X), Y(line.Baseline), text::Utf8ToCp1252(line.Text).c_str());
    }
    HPDF_Page_EndText(pdfPage_);
    Check();
  }

  void DrawPicture(const ReportPicture& box, const Bitmap& picture) {
    const PlacedRect rect = PlacePicture(box, picture.Width, picture.Height);
    HPDF_Image image = HPDF_LoadRawImageFromMem(doc_.get(), picture.Pixels.data(), picture.Width, picture.Height,
                                                HPDF_CS_DEVICE_GRAY, 8);
    Check();
    // libharu places an image by its lower-left corner, hence Y of the rectangle's bottom edge,
    // Top + Height.
    HPDF_Page_DrawImage(pdfPage_, image, X(rect.Left), Y(rect.Top + rect.Height),
                        static_cast<HPDF_REAL>(rect.Width * kPointsPerMm),
                        static_cast<HPDF_REAL>(rect.Height * kPointsPerMm));
    Check();
  }

  std::string Bytes() {
    // The document is saved to libharu's memory stream and read back into a string. out is trimmed
    // to the bytes actually read.
    HPDF_SaveToStream(doc_.get());
    Check();
    std::string out(HPDF_GetStreamSize(doc_.get()), '\0');
    HPDF_UINT32 size = static_cast<HPDF_UINT32>(out.size());
    HPDF_ReadFromStream(doc_.get(), reinterpret_cast<HPDF_BYTE*>(out.data()), &size);
    out.resize(size);
    Check();
    return out;
  }

 private:
  HPDF_REAL X(double mm) const { return static_cast<HPDF_REAL>(mm * kPointsPerMm); }
  HPDF_REAL Y(double mmFromTop) const { return static_cast<HPDF_REAL>((page_.Height - mmFromTop) * kPointsPerMm); }
  void Check() const {
    // HPDF_STREAM_EOF is tolerated because reading the stream to its end reports it.
    if (errors_.First != HPDF_OK && errors_.First != HPDF_STREAM_EOF)
      throw EReportRender("Falha ao gerar o PDF (erro " + std::to_string(errors_.First) + "/" +
                          std::to_string(errors_.Detail) + ")");
  }

  struct Free {
    void operator()(HPDF_Doc doc) const { HPDF_Free(doc); }
  };
  const ReportPage& page_;
  PdfErrors errors_;
  std::unique_ptr<std::remove_pointer_t<HPDF_Doc>, Free> doc_;
  HPDF_Page pdfPage_ = nullptr;
};

}  // namespace

// Pictures go first so texts lie over them, in the same order as the bitmap renderer. A picture
// box whose name has no bitmap, or an empty one, is skipped.
std::string RenderReportPdf(const ReportContent& content, const std::string& title) {
  PdfWriter writer(content.Page);
  writer.SetTitle(title);
  for (const ReportPicture& box : content.Page.Pictures) {
    const auto picture = content.Pictures.find(box.Name);
    if (picture != content.Pictures.end() && !picture->second.IsEmpty()) writer.DrawPicture(box, picture->second);
  }
  for (const ReportText& box : content.Page.Texts) writer.DrawText(box, FillVariables(box.Text, content.Variables));
  return writer.Bytes();
}

}  // namespace norvex::report
