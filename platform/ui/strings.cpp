/*
 * Holds the list behind TStrings. Each mutator changes items_ first and then calls Changed, so the
 * owner's notification sees the updated list. Indexes are ints checked against Count(). Text and
 * SetText convert between the list and CR LF separated text.
 */
#include "platform/ui/strings.h"

#include <stdexcept>

namespace norvex::ui {

int TStrings::Add(std::string line) {
  items_.push_back(std::move(line));
  Changed();
  // Returns the index of the line just appended.
  return Count() - 1;
}

void TStrings::Insert(int index, std::string line) {
  // Index == Count() is allowed and appends.
  if (index < 0 || index > Count()) throw std::out_of_range("TStrings::Insert: índice inválido");
  items_.insert(items_.begin() + index, std::move(line));
  Changed();
}

void TStrings::Delete(int index) {
  if (index < 0 || index >= Count()) throw std::out_of_range("TStrings::Delete: índice inválido");
  items_.erase(items_.begin() + index);
  Changed();
}

void TStrings::Set(int index, std::string line) {
  // vector::at throws out_of_range for a bad index; a negative index cast to size_t is far out of
  // range and fails the same way.
  items_.at(static_cast<size_t>(index)) = std::move(line);
  Changed();
}

void TStrings::Clear() {
  // Clearing an already empty list sends no notification.
  if (items_.empty()) return;
  items_.clear();
  Changed();
}

void TStrings::Assign(std::vector<std::string> lines) {
  items_ = std::move(lines);
  Changed();
}

int TStrings::IndexOf(std::string_view line) const {
  for (int i = 0; i < Count(); ++i)
    if (items_[static_cast<size_t>(i)] == line) return i;
  return -1;
}

std::string TStrings::Text() const {
  std::string text;
  // Every line, including the last, gets its own CR LF: {"a"} gives "a\r\n" and an empty list
  // gives "".
  for (const auto& line : items_) text += line + "\r\n";
  return text;
}

void TStrings::SetText(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  // A trailing line break adds no empty line, and a CR LF pair counts as one break. So
  // "a\r\nb\r\n" gives {"a","b"}, while "a\n\nb" gives {"a","","b"}.
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    lines.emplace_back(text.substr(start, end - start));
    if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ++end;
    start = end + 1;
  }
  // Assign notifies even when the new lines equal the old ones.
  Assign(std::move(lines));
}

}  // namespace norvex::ui
