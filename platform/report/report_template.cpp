/*
 * Turns the XML of a report file into a ReportPage. ParseReportTemplate finds the first
 * TfrxReportPage element anywhere in the document and reads its paper size and margins in
 * millimetres. ReadChildren then walks its elements recursively: memo and picture views become
 * boxes, and any other element with children is treated as a container whose Left/Top shift
 * everything inside it. Box positions and sizes are in pixels at 96 dpi and are converted to
 * millimetres with the margins as origin. LoadReportTemplate checks the file's size, reads it and
 * adds the file name to any parse error.
 */
#include "platform/report/report_template.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

#include <pugixml.hpp>

#include "platform/text/codepage.h"

namespace norvex::report {
namespace {

// 96 pixels make an inch of 25.4 mm, so 96 px becomes 25.4 mm and 1 px about 0.2646 mm.
constexpr double kMmPerPixel = 25.4 / 96;
// 32 MiB. The size is checked before the file is read, so an oversized file is never loaded into
// memory.
constexpr std::uintmax_t kMaxTemplateBytes = 32u << 20;  // embedded pictures make them large
constexpr double kMaxFontPt = 300;  // what a PDF page takes

std::string Text(const pugi::xml_node& node, const char* attribute) {
  // The bytes are kept as they are when they are valid UTF-8 and otherwise read as Windows-1252. A
  // missing attribute gives an empty string, as pugixml returns "" for absent attributes.
  return text::Utf8OrCp1252ToUtf8(node.attribute(attribute).value());
}

// A number as the files write it ("12.5"); `fallback` when absent or not a number.
double Number(const pugi::xml_node& node, const char* attribute, double fallback) {
  // A missing attribute yields an empty view, which from_chars rejects, so the fallback is
  // returned.
  const std::string_view value = node.attribute(attribute).value();
  double result = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), result);
  // The whole attribute must be the number: "12.5mm" and " 12" fall back. "inf" and "nan" parse
  // but are refused by the isfinite check.
  if (error != std::errc() || end != value.data() + value.size() || !std::isfinite(result)) return fallback;
  return result;
}

bool Flag(const pugi::xml_node& node, const char* attribute, bool fallback) {
  const pugi::xml_attribute a = node.attribute(attribute);
  // pugixml's as_bool looks only at the first character, so "True" and "1" read as true. An empty
  // value gives the fallback.
  return a ? a.as_bool(fallback) : fallback;
}

void ReadBox(const pugi::xml_node& node, double offsetX, double offsetY, ReportBox& box) {
  box.Name = Text(node, "Name");
  box.Left = offsetX + Number(node, "Left", 0) * kMmPerPixel;
  box.Top = offsetY + Number(node, "Top", 0) * kMmPerPixel;
  // Negative sizes become 0, so a box never has a negative width or height.
  box.Width = std::max(0.0, Number(node, "Width", 0) * kMmPerPixel);
  box.Height = std::max(0.0, Number(node, "Height", 0) * kMmPerPixel);
}

ReportFont ReadFont(const pugi::xml_node& node) {
  ReportFont font;
  if (const std::string name = Text(node, "Font.Name"); !name.empty()) font.Name = name;
  // The height is in pixels at 96 dpi, negative for the character height.
  if (const double height = Number(node, "Font.Height", 0); height != 0) font.SizePt = std::abs(height) * 72 / 96;
  // A positive Font.Size is applied after the height, so it wins when both are present.
  if (const double size = Number(node, "Font.Size", 0); size > 0) font.SizePt = size;
  const std::string style = node.attribute("Font.Style").value();
  // The style may be written either as names ("fsBold,fsItalic") or as a bit mask ("3"). For names
  // this gives 0, and for a mask the string search finds nothing, so the two tests below cover
  // both forms.
  const double bits = Number(node, "Font.Style", 0);
  // The cap is applied after both size sources, so neither can exceed 300 pt.
  font.SizePt = std::min(font.SizePt, kMaxFontPt);
  font.Bold = style.find("fsBold") != std::string::npos || (static_cast<int>(bits) & 1);
  font.Italic = style.find("fsItalic") != std::string::npos || (static_cast<int>(bits) & 2);
  return font;
}

ReportText ReadText(const pugi::xml_node& node, double offsetX, double offsetY) {
  ReportText text;
  ReadBox(node, offsetX, offsetY, text);
  // A Text attribute is preferred, even when empty; Memo.UTF8W is read only when Text is absent.
  text.Text = node.attribute("Text") ? Text(node, "Text") : Text(node, "Memo.UTF8W");
  text.Font = ReadFont(node);
  const std::string_view h = node.attribute("HAlign").value();
  // Any other or missing value, including "haLeft", falls to Left. Likewise, vertical alignment
  // falls to Top.
  text.HAlign = h == "haCenter" ? HorizontalAlign::Center
              : h == "haRight"  ? HorizontalAlign::Right
              : h == "haBlock"  ? HorizontalAlign::Justify
                                : HorizontalAlign::Left;
  const std::string_view v = node.attribute("VAlign").value();
  text.VAlign = v == "vaCenter" ? VerticalAlign::Center : v == "vaBottom" ? VerticalAlign::Bottom : VerticalAlign::Top;
  text.WordWrap = Flag(node, "WordWrap", true);
  return text;
}

ReportPicture ReadPicture(const pugi::xml_node& node, double offsetX, double offsetY) {
  ReportPicture picture;
  ReadBox(node, offsetX, offsetY, picture);
  picture.Stretch = Flag(node, "Stretched", true);
  picture.KeepAspectRatio = Flag(node, "KeepAspectRatio", true);
  picture.Center = Flag(node, "Center", true);
  return picture;
}

// Boxes lie in bands (or other containers) whose own Left/Top move them.
void ReadChildren(const pugi::xml_node& parent, double offsetX, double offsetY, ReportPage& page) {
  for (const pugi::xml_node& node : parent.children()) {
    // Text, comment and other non-element nodes are skipped.
    if (node.type() != pugi::node_element) continue;
    const std::string_view kind = node.name();
    if (kind == "TfrxMemoView") {
      page.Texts.push_back(ReadText(node, offsetX, offsetY));
    } else if (kind == "TfrxPictureView") {
      page.Pictures.push_back(ReadPicture(node, offsetX, offsetY));
    } else if (node.first_child()) {
      // Offsets accumulate through nesting. Example: a band with Top=100 holding a memo with
      // Top=20 gives memo Top = MarginTop + 120 * 25.4/96 = MarginTop + 31.75 mm.
      ReadChildren(node, offsetX + Number(node, "Left", 0) * kMmPerPixel,
                   offsetY + Number(node, "Top", 0) * kMmPerPixel, page);
    }
  }
}

}  // namespace

ReportPage ParseReportTemplate(std::string_view xml) {
  pugi::xml_document document;
  const pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size());
  if (!parsed)
    throw EReportTemplate("O modelo de relatório não é um XML válido (" + std::string(parsed.description()) +
                          ", posição " + std::to_string(parsed.offset) + ")");
  // find_node searches the whole tree depth first, so only the first report page is read and any
  // later pages are ignored.
  const pugi::xml_node pageNode = document.find_node(
      [](const pugi::xml_node& n) { return std::string_view(n.name()) == "TfrxReportPage"; });
  if (!pageNode) throw EReportTemplate("O modelo de relatório não tem nenhuma página");

  ReportPage page;
  // Each fallback is the ReportPage default, which stays in place when the attribute is missing or
  // not a number.
  page.Width = Number(pageNode, "PaperWidth", page.Width);
  page.Height = Number(pageNode, "PaperHeight", page.Height);
  page.MarginLeft = Number(pageNode, "LeftMargin", page.MarginLeft);
  page.MarginTop = Number(pageNode, "TopMargin", page.MarginTop);
  page.MarginRight = Number(pageNode, "RightMargin", page.MarginRight);
  page.MarginBottom = Number(pageNode, "BottomMargin", page.MarginBottom);
  // The condition is written in positive form and negated, so any value outside 0 < size <= 2000
  // mm is rejected.
  if (!(page.Width > 0 && page.Height > 0 && page.Width <= 2000 && page.Height <= 2000))
    throw EReportTemplate("O modelo de relatório tem um tamanho de papel inválido");
  // Page margins are already in millimetres and become the origin for every box.
  ReadChildren(pageNode, page.MarginLeft, page.MarginTop, page);
  return page;
}

ReportPage LoadReportTemplate(const std::filesystem::path& file) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error) throw EReportTemplate("Modelo de relatório não encontrado: " + file.string());
  if (size > kMaxTemplateBytes) throw EReportTemplate("Modelo de relatório grande demais: " + file.string());
  std::ifstream in(file, std::ios::binary);
  const std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Reaching end of file sets failbit alongside eofbit, so only a failure that is not at eof
  // counts as a read error.
  if (!in && !in.eof()) throw EReportTemplate("Não foi possível ler o modelo de relatório " + file.string());
  try {
    return ParseReportTemplate(xml);
  } catch (const EReportTemplate& e) {
    // The file name is appended to the parser's message so the operator knows which template
    // failed.
    throw EReportTemplate(std::string(e.what()) + ": " + file.string());
  }
}

}  // namespace norvex::report
