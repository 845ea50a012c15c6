#pragma once
// Idempotency keys for requests that must not take effect twice (a payment,
// a refund). A request is known by its fingerprint: what the caller asked
// for, not the wire form, which may carry a fresh timestamp. The same
// fingerprint gets the same key until an answer confirms that the request
// took effect, so a request repeated after a lost or failed answer reaches
// the provider as the same operation; once confirmed, an identical request
// is a new operation with a new key.
#include <cstddef>
#include <deque>
#include <string>
#include <utility>

namespace norvex {

class ChavesDeIdempotencia {
 public:
  // The key of that request: the one it already had, or a new UUID.
  std::string ChavePara(const std::string& impressao);
  // The request took effect: its key is not given again.
  void Confirmar(const std::string& impressao);

 private:
  static constexpr std::size_t kMaximoPendentes = 32;  // the oldest unconfirmed give way
  std::deque<std::pair<std::string, std::string>> fPendentes;
};

}  // namespace norvex
