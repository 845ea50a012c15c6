#pragma once
// Where the lines of a text box and the picture of a picture box go on the
// paper, in millimetres. The renderers draw what these place.
#include <string>
#include <string_view>
#include <vector>

#include "platform/report/report_page.h"
#include "platform/report/report_text.h"

namespace norvex::report {

enum class FontFamily { Sans, Serif, Mono };
// From one baseline to the next, in millimetres (the same for every renderer).
double LineHeightOf(const ReportFont& font);

// The family a template's font name asks for ("Courier New" is Mono, "Times
// New Roman" Serif, anything else Sans).
FontFamily FamilyOf(const ReportFont& font);

// What a renderer knows of a font at a size, in millimetres.
struct FontMetrics {
  MeasureText Measure;
  double Ascent = 0;      // baseline below the top of a line
  double LineHeight = 0;  // LineHeightOf the font
};

struct PlacedLine {
  std::string Text;
  double X = 0;            // left end
  double Baseline = 0;     // from the top of the paper
  double WordSpacing = 0;  // added to each space (justified lines)
};

// `filled` is the box's text with its variables filled in. Lines that do not
// fit the box's height still go on (below it): nothing is cut. Justified
// lines stretch their spaces to the box's width, except a paragraph's last.
std::vector<PlacedLine> PlaceText(const ReportText& box, std::string_view filled, const FontMetrics& metrics);

struct PlacedRect {
  double Left = 0, Top = 0, Width = 0, Height = 0;
};
// The rectangle a picture of imageWidth x imageHeight pixels fills in its box.
PlacedRect PlacePicture(const ReportPicture& box, int imageWidth, int imageHeight);

}  // namespace norvex::report
