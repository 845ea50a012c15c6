/*
 * Keeps at most 32 pending fingerprint-to-key pairs in arrival order. ChavePara reuses or creates
 * a key, and Confirmar drops the fingerprint.
 */
#include "pix/client/psp/idempotency_keys.h"

#include <algorithm>

#include "pix/client/schemas/pix_helpers.h"

namespace norvex {

std::string ChavesDeIdempotencia::ChavePara(const std::string& impressao) {
  const auto it = std::find_if(fPendentes.begin(), fPendentes.end(),
                               [&](const auto& pendente) { return pendente.first == impressao; });
  if (it != fPendentes.end()) return it->second;
  // When 32 are pending, the oldest pair is dropped, and its fingerprint gets a new key if it is
  // asked for again.
  if (fPendentes.size() == kMaximoPendentes) fPendentes.pop_front();
  fPendentes.emplace_back(impressao, FormatarComoGUID(NovoTxIdAleatorio()));
  return fPendentes.back().second;
}

void ChavesDeIdempotencia::Confirmar(const std::string& impressao) {
  std::erase_if(fPendentes, [&](const auto& pendente) { return pendente.first == impressao; });
}

}  // namespace norvex
