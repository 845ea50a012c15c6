#include "platform/pinpad/message_layout.h"

#include "platform/text/utf8.h"

namespace norvex {

MsgAlign MsgAlignFromInt(int value) {
  switch (value) {
    case 0: return MsgAlign::Left;
    case 1: return MsgAlign::Right;
    case 2: return MsgAlign::Centre;
    default: return MsgAlign::Device;
  }
}

namespace {

std::u32string Trim(std::u32string s) {
  const auto first = s.find_first_not_of(U' ');
  if (first == std::u32string::npos) return {};
  return s.substr(first, s.find_last_not_of(U' ') - first + 1);
}

// The whole words of `line` that fit in a line, or its first 16 characters
// when even the first word does not fit.
std::u32string WholeWords(const std::u32string& line) {
  if (line.size() <= kPinPadColumns) return line;
  const std::size_t cut = line.rfind(U' ', kPinPadColumns);
  return Trim(line.substr(0, cut == std::u32string::npos || cut == 0 ? kPinPadColumns : cut));
}

std::u32string Align(std::u32string line, MsgAlign align) {
  line = Trim(line).substr(0, kPinPadColumns);
  const std::size_t room = kPinPadColumns - line.size();
  std::size_t left = 0;
  if (align == MsgAlign::Right) left = room;
  if (align == MsgAlign::Centre) left = room / 2;
  return std::u32string(left, U' ') + line + std::u32string(room - left, U' ');
}

// Splits `text` at the last blank that leaves a first part of at most 16 characters.
std::array<std::u32string, 2> Wrap(const std::u32string& text) {
  std::size_t cut = text.rfind(U' ', kPinPadColumns);
  if (cut == std::u32string::npos || cut == 0) cut = kPinPadColumns;
  return {Trim(text.substr(0, cut)), Trim(text.substr(cut))};
}

}  // namespace

std::array<std::string, 2> LayOutMessage(std::string_view line1, std::string_view line2,
                                         MsgAlign align, bool wordWrap) {
  std::array<std::u32string, 2> lines = {Trim(text::DecodeUtf8(line1)), Trim(text::DecodeUtf8(line2))};
  if (wordWrap) {
    if (lines[0].size() > kPinPadColumns && lines[1].empty()) lines = Wrap(lines[0]);
    else if (lines[1].size() > kPinPadColumns && lines[0].empty()) lines = Wrap(lines[1]);
    lines = {WholeWords(lines[0]), WholeWords(lines[1])};
  }
  return {text::EncodeUtf8(Align(lines[0], align)), text::EncodeUtf8(Align(lines[1], align))};
}

}  // namespace norvex
