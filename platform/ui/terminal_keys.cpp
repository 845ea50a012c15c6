/*
 * Decodes raw terminal bytes into TerminalKey values. DecodeTerminalKeys walks the buffer and
 * passes ESC sequences to ParseEscape, which handles both the "ESC [" and "ESC O" forms. It maps
 * Enter, Backspace and Tab controls and decodes UTF-8 characters. Only the consumed bytes are
 * erased, so an incomplete sequence or character stays at the front of the buffer. The caller must
 * pass the same buffer again with more bytes appended so the remainder can be completed.
 */
#include "platform/ui/terminal_keys.h"

#include <cctype>
#include <string_view>

#include "platform/text/utf8.h"

namespace norvex::ui {

namespace {

// Maps the number before '~'. Both 1 and 7 mean Home and both 4 and 8 mean End. Unlisted numbers
// such as 16 or 22 give 0, and such sequences are consumed without a key.
Word TildeKey(int code) {
  switch (code) {
    case 1: case 7: return vkHome;
    case 2: return vkInsert;
    case 3: return vkDelete;
    case 4: case 8: return vkEnd;
    case 5: return vkPrior;
    case 6: return vkNext;
    case 11: return vkF1;
    case 12: return vkF2;
    case 13: return vkF3;
    case 14: return vkF4;
    case 15: return vkF5;
    case 17: return vkF6;
    case 18: return vkF7;
    case 19: return vkF8;
    case 20: return vkF9;
    case 21: return vkF10;
    case 23: return vkF11;
    case 24: return vkF12;
    default: return 0;
  }
}

// Maps the final letter of both sequence forms; 'P' to 'S' stand for F1 to F4.
Word FinalKey(char c) {
  switch (c) {
    case 'A': return vkUp;
    case 'B': return vkDown;
    case 'C': return vkRight;
    case 'D': return vkLeft;
    case 'H': return vkHome;
    case 'F': return vkEnd;
    case 'P': return vkF1;
    case 'Q': return vkF2;
    case 'R': return vkF3;
    case 'S': return vkF4;
    default: return 0;
  }
}

// Parses an escape sequence at the start of `s`; returns its length (0 when
// incomplete) and the key (0 when unknown).
size_t ParseEscape(std::string_view s, TerminalKey& key) {
  // A single byte cannot be classified yet, so 0 asks the caller to wait for more input.
  if (s.size() < 2) return 0;
  if (s[1] == 'O') {
    if (s.size() < 3) return 0;
    key.Key = FinalKey(s[2]);
    return 3;
  }
  if (s[1] != '[') {
    // Only the ESC byte is consumed, and the next byte is decoded separately. Alt+x therefore
    // arrives as Escape followed by x.
    key.Key = vkEscape;  // ESC followed by something else: ESC then that
    key.Char = 27;
    return 1;
  }
  size_t i = 2;
  // Digits before the first ';' build the first parameter, and digits after it build the modifier.
  int first = 0, modifier = 0, *current = &first;
  while (i < s.size() && (std::isdigit(static_cast<unsigned char>(s[i])) || s[i] == ';')) {
    if (s[i] == ';') current = &modifier;
    else *current = *current * 10 + (s[i] - '0');
    ++i;
  }
  // The final byte has not arrived yet.
  if (i >= s.size()) return 0;
  const char final = s[i];
  if (final == '~') key.Key = TildeKey(first);
  else if (final == 'Z') { key.Key = vkTab; key.Shift = ssShift; }
  else key.Key = FinalKey(final);
  // The modifier minus one is a bit mask: 1 Shift, 2 Alt, 4 Ctrl. "\x1b[1;5A" gives first 1,
  // modifier 5, bits 4, so Ctrl+Up, and the sequence is 6 bytes long.
  if (modifier > 1) {
    const int bits = modifier - 1;
    if (bits & 1) key.Shift |= ssShift;
    if (bits & 2) key.Shift |= ssAlt;
    if (bits & 4) key.Shift |= ssCtrl;
  }
  return i + 1;
}

}  // namespace

std::vector<TerminalKey> DecodeTerminalKeys(std::string& bytes) {
  std::vector<TerminalKey> keys;
  size_t pos = 0;
  while (pos < bytes.size()) {
    const unsigned char c = static_cast<unsigned char>(bytes[pos]);
    TerminalKey key;
    if (c == 0x1B) {
      // An ESC that is the last byte in the buffer is reported as the Escape key at once rather
      // than kept back.
      if (pos + 1 == bytes.size()) {
        keys.push_back({vkEscape, 0, 27});
        ++pos;
        continue;
      }
      const size_t used = ParseEscape(std::string_view(bytes).substr(pos), key);
      // Leaves the partial sequence at pos, so the erase below keeps it for the next call.
      if (used == 0) break;  // wait for the rest
      pos += used;
      // Unknown sequences are consumed without producing a key.
      if (key.Key) keys.push_back(key);
      continue;
    }
    // Both CR and LF mean Enter; a CR LF pair is merged further down.
    if (c == '\r' || c == '\n') key = {vkReturn, 0, 13};
    else if (c == 0x7F || c == 0x08) key = {vkBack, 0, 8};
    else if (c == '\t') key = {vkTab, 0, 0};
    else if (c < 0x20) { ++pos; continue; }  // other control characters
    else {
      // A UTF-8 character; an incomplete one waits for the rest.
      const size_t need = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
      if (pos + need > bytes.size()) break;
      size_t next = pos;
      const char32_t ch = text::NextCodePoint(bytes, next);
      pos = next;
      // Invalid code points are dropped; pos has already moved past them.
      if (ch == text::kInvalidCodePoint) continue;
      Word vk = 0;
      // Lowercase letters get the uppercase key code, so 'a' and 'A' share a key and only Char
      // keeps the case. Other characters get key 0 and carry only Char.
      if (ch >= 'a' && ch <= 'z') vk = static_cast<Word>(ch - 32);
      else if ((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9')) vk = static_cast<Word>(ch);
      else if (ch == ' ') vk = vkSpace;
      keys.push_back({vk, 0, ch});
      continue;
    }
    // Skips the LF of a CR LF pair held in the same buffer, so the pair yields one Enter.
    if (c == '\r' && pos + 1 < bytes.size() && bytes[pos + 1] == '\n') ++pos;
    ++pos;
    keys.push_back(key);
  }
  // Keeps any incomplete tail at the front for the next call.
  bytes.erase(0, pos);
  return keys;
}

}  // namespace norvex::ui
