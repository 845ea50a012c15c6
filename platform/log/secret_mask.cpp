/*
 * Masks a secret by first finding where each UTF-8 character starts, then keeping a short head and
 * tail only when there are enough characters.
 */
#include "platform/log/secret_mask.h"

#include <vector>

#include "platform/text/utf8.h"

namespace norvex {

std::string MaskSecret(std::string_view secret) {
  constexpr std::size_t kMinLengthForHint = 16;
  constexpr std::size_t kHead = 4;
  constexpr std::size_t kTail = 2;
  if (secret.empty()) return {};

  // Byte offsets where each character starts.
  std::vector<std::size_t> starts;
  for (std::size_t pos = 0; pos < secret.size();) {
    starts.push_back(pos);
    text::NextCodePoint(secret, pos);
  }
  if (starts.size() < kMinLengthForHint) return "****";
  // For a 20-character ASCII secret, starts[4] is 4 and starts[18] is 18, giving the first four
  // bytes, "****" and the last two.
  std::string out(secret.substr(0, starts[kHead]));
  out += "****";
  out += secret.substr(starts[starts.size() - kTail]);
  return out;
}

}  // namespace norvex
