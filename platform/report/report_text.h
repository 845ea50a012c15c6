#pragma once
// Text of the boxes: variables filled in and lines broken to a box's width.
// Shared by every renderer, each measuring with its own fonts.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace norvex::report {

using ReportVariables = std::map<std::string, std::string>;

// Replaces each "[NAME]" whose NAME is in `variables` with its value. Other
// brackets stay as written, so a template's mistake shows on the page.
std::string FillVariables(std::string_view text, const ReportVariables& variables);

// Width of a UTF-8 text in the unit of the box.
using MeasureText = std::function<double(std::string_view utf8)>;

// The lines of a text: broken at line breaks (CR LF, LF or CR) and, when
// `wordWrap`, between words to fit `width`; a word wider than the box is
// broken between characters. Nothing is dropped.
std::vector<std::string> BreakLines(std::string_view text, double width, bool wordWrap, const MeasureText& measure);
// The same lines grouped by paragraph (what the line breaks of the text separate).
std::vector<std::vector<std::string>> BreakParagraphs(std::string_view text, double width, bool wordWrap,
                                                      const MeasureText& measure);

}  // namespace norvex::report
