/*
 * Small ASCII helpers for trimming, case changes, case-blind comparison and replacement. They work
 * on bytes, so bytes of 0x80 and above, including every byte of a multi-byte UTF-8 character, are
 * left unchanged and never treated as blanks or letters.
 */
#include "platform/text/text_ops.h"

#include <algorithm>

namespace norvex::text {

std::string_view TrimView(std::string_view text) {
  // Every byte up to 0x20 counts as blank, so tabs, CR, LF and other control characters are
  // trimmed along with spaces.
  const auto blank = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

std::string_view TrimBlanks(std::string_view text) {
  // Only space and tab are trimmed, so line breaks at the ends are kept.
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string LowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = LowerAscii(c);
  return lower;
}

std::string UpperAscii(std::string_view text) {
  std::string upper(text);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return upper;
}

bool SameTextIgnoringCase(std::string_view a, std::string_view b) {
  // Sizes are compared first, since std::equal with three iterators reads only a's length from b.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return LowerAscii(x) == LowerAscii(y);
         });
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  // An empty pattern would match at every position, so it is ignored.
  if (from.empty()) return;
  // The search resumes after the inserted text, so replacing "a" with "aa" ends rather than
  // matching its own output again.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

}  // namespace norvex::text
