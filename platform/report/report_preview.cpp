/*
 * Builds and runs the modal print preview. It shows the page as an image, or, under the "terminal"
 * renderer, one label per text and one image per picture. A column holds the note, printer combo,
 * copies spin edit and the Imprimir and Fechar buttons. AddPage places the page part and returns
 * where the column starts, and every later control is positioned from that point. Imprimir calls
 * request.Print and closes the form only when it returns without throwing.
 */
#include "platform/report/report_preview.h"

#include <algorithm>

#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"

namespace norvex::report {
namespace {

using namespace norvex::ui;

constexpr int kMargin = 12;
constexpr int kPageArea = 600;   // the page is drawn to fit a square of this side
constexpr int kSideWidth = 230;  // the column of printer, copies and buttons
constexpr int kTextWidth = 380;  // texts and pictures where the page is not drawn

// With no renderer set, pictures count as drawable.
bool DrawsPictures() {
  return !Application().HasRenderer() || Application().GetRenderer().Name() != "terminal";
}

// The page as the preview shows it: the biggest that fits the page area.
Bitmap PagePicture(const PreviewRequest& request) {
  // Scales the paper to fit a 600-pixel square. For A4, min(600 / 210, 600 / 297) ≈ 2.02 px/mm,
  // which is about 51.3 dpi and an image of about 425 × 600 px.
  const double pxPerMm = std::min(kPageArea / request.PaperWidthMm, kPageArea / request.PaperHeightMm);
  return request.Draw(pxPerMm * 25.4);
}

// Where the printer, copies and buttons go: right of the page, or below the
// texts and pictures (the terminal lays controls out top to bottom).
struct SidePlace {
  int Left = 0, Top = 0;
};

SidePlace AddPage(TForm& form, const PreviewRequest& request) {
  if (DrawsPictures()) {
    auto* image = form.Create<TImage>("imgPagina");
    image->SetPicture(PagePicture(request));
    image->SetBounds(kMargin, kMargin, image->Picture().Width, image->Picture().Height);
    // The column starts one margin right of the image; its controls add their own offsets from top
    // 0.
    return {kMargin + image->Picture().Width + kMargin, 0};
  }
  // One label per text: labels wrap, so a long copy-and-paste code shows whole.
  int top = kMargin;
  // Labels are placed 24 px apart, each at its initial 20 px height.
  for (size_t i = 0; i < request.Texts.size(); ++i) {
    auto* text = form.Create<TLabel>("lbTexto" + std::to_string(i + 1));
    text->WordWrap = true;
    text->SetCaption(request.Texts[i]);
    text->SetBounds(kMargin, top, kTextWidth, 20);
    top += 24;
  }
  for (size_t i = 0; i < request.Pictures.size(); ++i) {
    auto* image = form.Create<TImage>("imgFigura" + std::to_string(i + 1));
    image->SetPicture(request.Pictures[i]);
    image->SetBounds(kMargin, top, kTextWidth, kTextWidth);
    top += kTextWidth + 8;
  }
  // Without the page image, the column goes below the texts and pictures at the left margin.
  return {kMargin, top};
}

}  // namespace

std::optional<std::string> ShowReportPreview(const PreviewRequest& request) {
  TForm form;
  form.Name = "frmPreVisualizacao";
  form.SetCaption(request.Caption);
  form.Position = TPosition::poScreenCenter;
  form.BorderStyle = TFormBorderStyle::bsDialog;
  const SidePlace side = AddPage(form, request);
  const int left = side.Left, top = side.Top;
  // The width fits the column or the text area, whichever reaches farther right. The height is at
  // least the page area plus margins, or top + 370, which clears the buttons ending at top + 350.
  form.SetBounds(0, 0, std::max(left + kSideWidth, kMargin + kTextWidth) + kMargin,
                std::max(kPageArea + 2 * kMargin, top + 370));

  auto* note = form.Create<TLabel>("lbObservacao");
  note->WordWrap = true;
  note->SetCaption(request.Note);
  note->SetBounds(left, top + kMargin, kSideWidth, 120);

  auto* printerLabel = form.Create<TLabel>("lbImpressora");
  printerLabel->SetCaption("Impressora");
  printerLabel->SetBounds(left, top + 144, kSideWidth, 18);
  auto* printers = form.Create<TComboBox>("cbImpressora");
  printers->Items().Assign(request.Printers.Names);
  const auto chosen = std::find(request.Printers.Names.begin(), request.Printers.Names.end(), request.Printers.Default);
  // Selects the default printer when it is listed, otherwise the first one, and −1 when the list
  // is empty.
  printers->SetItemIndex(request.Printers.Names.empty() ? -1
                         : chosen != request.Printers.Names.end()
                             ? static_cast<int>(chosen - request.Printers.Names.begin())
                             : 0);
  printers->SetBounds(left, top + 164, kSideWidth, 26);
  // The reason for the empty list fills the gap between the printer combo and the copies label.
  if (request.Printers.Names.empty()) {
    auto* problem = form.Create<TLabel>("lbSemImpressora");
    problem->WordWrap = true;
    problem->SetCaption(request.Printers.Problem);
    problem->SetBounds(left, top + 194, kSideWidth, 54);
  }

  auto* copiesLabel = form.Create<TLabel>("lbCopias");
  copiesLabel->SetCaption("Cópias");
  copiesLabel->SetBounds(left, top + 254, kSideWidth, 18);
  auto* copies = form.Create<TSpinEdit>("seCopias");
  copies->MinValue = 1;
  copies->MaxValue = 99;
  copies->SetValue(1);
  copies->SetBounds(left, top + 274, 80, 26);

  auto* print = form.Create<TButton>("btImprimir");
  print->SetCaption("Imprimir");
  print->Default = true;
  print->SetBounds(left, top + 320, 110, 30);
  auto* close = form.Create<TButton>("btFechar");
  close->SetCaption("Fechar");
  close->Cancel = true;
  close->ModalResult = mrCancel;
  close->SetBounds(left + 120, top + 320, 110, 30);

  std::optional<std::string> printedOn;
  // Captures by reference; the form and its controls live until ShowModal returns.
  print->OnClick = [&](TObject*) {
    if (printers->ItemIndex() < 0) {
      MessageDlg(request.Printers.Problem.empty() ? "Escolha a impressora." : request.Printers.Problem,
                 TMsgDlgType::mtWarning, mbOKOnly, "Impressão");
      return;
    }
    const std::string printer = printers->Text();
    try {
      // A failed print shows its message and leaves the form open, so the operator can pick
      // another printer or close.
      request.Print(printer, copies->Value());
    } catch (const std::exception& e) {
      MessageDlg(e.what(), TMsgDlgType::mtError, mbOKOnly, "Impressão");
      return;
    }
    // Recorded before the modal result is set, so the value returned after ShowModal reflects only
    // a print that completed.
    printedOn = printer;
    form.SetModalResult(mrOk);
  };
  form.SetActiveControl(print);
  form.ShowModal();
  return printedOn;
}

}  // namespace norvex::report
