/*
 * Keeps a credential XOR-scrambled. Set scrambles it with a key made from the current clock time,
 * and Get runs Scramble again with that key to read it back.
 */
#include "pix/client/core/scrambled_text.h"

#include "platform/time/datetime.h"

namespace norvex {

std::string ScrambledText::Scramble(std::string_view value, std::string_view key) {
  std::string out(value);
  if (key.empty()) return out;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const char k = key[i % key.size()];
    if (out[i] != k) out[i] = static_cast<char>(out[i] ^ k);
  }
  return out;
}

std::string ScrambledText::Get() const { return Scramble(scrambled_, key_); }

bool ScrambledText::Set(std::string_view value) {
  // A repeated value returns early, so neither the key nor the scrambled text changes.
  if (Get() == value) return false;
  key_ = FormatDateTime("hhnnsszzz", Now());
  scrambled_ = Scramble(value, key_);
  return true;
}

}  // namespace norvex
