/*
 * Implements the name=value lookups of the parameter list. IndexOfName finds the first line that
 * contains "=" and whose name matches case-insensitively, and Values, SetValues and the
 * numeric-key variants all go through it. A duplicate name later in the list is therefore never
 * read or changed.
 */
#include "tef/client/tef_parametros.h"

#include <cctype>

#include "platform/text/text_ops.h"

namespace norvex::tef {
namespace {

// Gives the text before the first "="; a line without "=" yields an empty name, but IndexOfName
// tests for "=" first so such a line never matches, not even an empty name.
std::string_view NameOf(std::string_view linha) {
  const auto equals = linha.find('=');
  return equals == std::string_view::npos ? std::string_view() : linha.substr(0, equals);
}

}  // namespace

void TZOZuTEFParametros::Delete(std::size_t index) {
  if (index < linhas_.size()) linhas_.erase(linhas_.begin() + static_cast<std::ptrdiff_t>(index));
}

int TZOZuTEFParametros::IndexOfName(std::string_view name) const {
  for (std::size_t i = 0; i < linhas_.size(); ++i) {
    if (linhas_[i].find('=') != std::string::npos &&
        text::SameTextIgnoringCase(NameOf(linhas_[i]), name)) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

std::string TZOZuTEFParametros::Values(std::string_view name) const {
  const int index = IndexOfName(name);
  if (index < 0) return {};
  const std::string& linha = linhas_[static_cast<std::size_t>(index)];
  // The find cannot miss because IndexOfName only returns lines containing "=": "TIMEOUT=30" gives
  // "30", and "A=" gives "".
  return linha.substr(linha.find('=') + 1);
}

void TZOZuTEFParametros::SetValues(std::string_view name, std::string_view value) {
  const int index = IndexOfName(name);
  if (value.empty()) {
    if (index >= 0) Delete(static_cast<std::size_t>(index));
    return;
  }
  // The stored line uses `name` exactly as passed, so SetValues("timeout", "5") over "TIMEOUT=3"
  // also rewrites the name to lower case.
  std::string linha = std::string(name) + "=" + std::string(value);
  if (index >= 0) {
    linhas_[static_cast<std::size_t>(index)] = std::move(linha);
  } else {
    linhas_.push_back(std::move(linha));
  }
}

std::string TZOZuTEFParametros::ValueInfo(std::uint16_t AInfo) const {
  // AInfo 27 looks up the line named "27"; there is no zero padding, so a line "027=..." is not
  // found.
  return Values(std::to_string(AInfo));
}

void TZOZuTEFParametros::SetValueInfo(std::uint16_t AInfo, std::string_view value) {
  SetValues(std::to_string(AInfo), value);
}

}  // namespace norvex::tef
