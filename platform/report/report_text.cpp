/*
 * Fills "[NAME]" variables into a box's text and breaks the result into lines for a given width.
 * BreakParagraphs splits at CR LF, LF or CR and, when wrapping, hands each paragraph to
 * WrapParagraph. That function packs space-separated words greedily using the caller's measure
 * function. BreakLines flattens the paragraphs into one list.
 */
#include "platform/report/report_text.h"

#include <iterator>

#include "platform/text/utf8.h"

namespace norvex::report {
namespace {

// The UTF-8 characters of a word, each kept whole.
std::vector<std::string> Characters(std::string_view word) {
  std::vector<std::string> characters;
  std::size_t pos = 0;
  while (pos < word.size()) {
    const std::size_t start = pos;
    // NextCodePoint advances pos past one code point, so a multi-byte character is kept whole
    // rather than split between lines.
    text::NextCodePoint(word, pos);
    characters.emplace_back(word.substr(start, pos - start));
  }
  return characters;
}

void WrapParagraph(std::string_view paragraph, double width, const MeasureText& measure,
                   std::vector<std::string>& lines) {
  std::string line;
  const auto fits = [&](const std::string& candidate) { return measure(candidate) <= width; };
  std::size_t pos = 0;
  while (pos < paragraph.size()) {
    // Only single spaces separate words. Two spaces in a row yield an empty word, which joins as
    // an extra space.
    const std::size_t space = paragraph.find(' ', pos);
    const std::string_view word =
        paragraph.substr(pos, space == std::string_view::npos ? std::string_view::npos : space - pos);
    pos = space == std::string_view::npos ? paragraph.size() : space + 1;
    const std::string joined = line.empty() ? std::string(word) : line + " " + std::string(word);
    // Greedy fitting: each word is added to the current line while the joined text still measures
    // within width.
    if (fits(joined)) {
      line = joined;
      continue;
    }
    if (!line.empty()) lines.push_back(line);
    line.clear();
    // A word wider than the box (a copy-and-paste code) goes character by character.
    for (const std::string& character : Characters(word)) {
      // The first character of a line is always kept, so a character wider than the box still
      // takes a line of its own and nothing is lost.
      if (!line.empty() && !fits(line + character)) {
        lines.push_back(line);
        line.clear();
      }
      line += character;
    }
  }
  // The final line is pushed even when empty, so an empty paragraph gives one empty line and blank
  // lines in the text survive.
  lines.push_back(line);
}

}  // namespace

std::string FillVariables(std::string_view text, const ReportVariables& variables) {
  std::string out;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t open = text.find('[', pos);
    const std::size_t close = open == std::string_view::npos ? open : text.find(']', open + 1);
    // A "[" with no later "]" ends the search, and the rest is copied as it is.
    if (close == std::string_view::npos) break;
    out.append(text.substr(pos, open - pos));
    // Example: with A = "1", "[[A]" first tries the name "[A" and fails, keeps "[", then matches
    // "A" at the next "[", giving "[1".
    const auto found = variables.find(std::string(text.substr(open + 1, close - open - 1)));
    if (found != variables.end()) {
      out += found->second;
      pos = close + 1;
    } else {
      out += '[';  // not a variable: keep it and look for one after it
      pos = open + 1;
    }
  }
  out.append(text.substr(pos));
  return out;
}

std::vector<std::vector<std::string>> BreakParagraphs(std::string_view text, double width, bool wordWrap,
                                                      const MeasureText& measure) {
  std::vector<std::vector<std::string>> paragraphs;
  std::size_t pos = 0;
  while (true) {
    const std::size_t end = text.find_first_of("\r\n", pos);
    // When no line break remains, npos as the length takes the rest of the text.
    const std::string_view paragraph = text.substr(pos, end == std::string_view::npos ? end : end - pos);
    std::vector<std::string>& lines = paragraphs.emplace_back();
    if (wordWrap) {
      WrapParagraph(paragraph, width, measure, lines);
    } else {
      lines.emplace_back(paragraph);
    }
    if (end == std::string_view::npos) break;
    pos = end + 1;
    // CR followed by LF counts as one break. A lone CR or LF is also a break, so "a\r\rb" has an
    // empty middle paragraph.
    if (text[end] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
  }
  return paragraphs;
}

std::vector<std::string> BreakLines(std::string_view text, double width, bool wordWrap, const MeasureText& measure) {
  std::vector<std::string> lines;
  for (auto& paragraph : BreakParagraphs(text, width, wordWrap, measure))
    lines.insert(lines.end(), std::make_move_iterator(paragraph.begin()), std::make_move_iterator(paragraph.end()));
  return lines;
}

}  // namespace norvex::report
