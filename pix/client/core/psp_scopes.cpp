/*
 * Turns scopes into OAuth texts. The text column of the scope list fills kTexts, so each text sits
 * at its enum value's index, and a set becomes the texts it contains.
 */
#include "pix/client/core/psp_scopes.h"

#include <iterator>
#include <string_view>

namespace norvex {
namespace {
#define NORVEX_SCOPE_TEXT(name, text) text,
constexpr std::string_view kTexts[] = {NORVEX_PSP_SCOPES(NORVEX_SCOPE_TEXT)};
#undef NORVEX_SCOPE_TEXT
}  // namespace

std::string TextoDoEscopoPadrao(TZOZuPSPScope scope) {
  const auto i = static_cast<std::size_t>(scope);
  // A value outside the 12 listed scopes gives an empty text.
  return i < std::size(kTexts) ? std::string(kTexts[i]) : std::string();
}

std::string EscoposComoTextoPadrao(const TZOZuPSPScopes& scopes) {
  std::string out;
  for (std::size_t i = 0; i < std::size(kTexts); ++i) {
    if (!scopes.Contains(static_cast<TZOZuPSPScope>(i))) continue;
    if (!out.empty()) out += ' ';
    out += kTexts[i];
  }
  return out;
}

}  // namespace norvex
