#pragma once
#include <stdexcept>
#include <string>

namespace norvex::crypto {

// A key, certificate or request that could not be read or made. The message
// names the step and carries OpenSSL's own reason when there is one.
class CryptoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws CryptoError with `what` and the oldest OpenSSL error queued on this
// thread (the queue is emptied) when `ok` is false.
void Check(bool ok, const char* what);

}  // namespace norvex::crypto
