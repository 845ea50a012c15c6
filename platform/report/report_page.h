#pragma once
// A one-page report as the renderers draw it: the paper, text boxes and
// picture boxes. Every position and size is in millimetres from the paper's
// top-left corner (margins already applied).
#include <string>
#include <vector>

namespace norvex::report {

enum class HorizontalAlign { Left, Center, Right, Justify };
enum class VerticalAlign { Top, Center, Bottom };

struct ReportFont {
  std::string Name = "Arial";
  double SizePt = 10;
  bool Bold = false;
  bool Italic = false;
};

struct ReportBox {
  std::string Name;
  double Left = 0, Top = 0, Width = 0, Height = 0;
};

// Text may hold variables in square brackets ("[VALOR]"), filled when drawn.
struct ReportText : ReportBox {
  std::string Text;
  ReportFont Font;
  HorizontalAlign HAlign = HorizontalAlign::Left;
  VerticalAlign VAlign = VerticalAlign::Top;
  bool WordWrap = true;
};

struct ReportPicture : ReportBox {
  bool Stretch = true;          // scaled to the box (else drawn at 96 dpi)
  bool KeepAspectRatio = true;  // when stretched
  bool Center = true;
};

struct ReportPage {
  double Width = 210, Height = 297;  // A4
  double MarginLeft = 10, MarginTop = 10, MarginRight = 10, MarginBottom = 10;
  std::vector<ReportText> Texts;
  std::vector<ReportPicture> Pictures;
};

}  // namespace norvex::report
