#pragma once
#include <stdexcept>

namespace norvex {

// The exception of the whole Pix client; its message is Portuguese text for the operator.
class EZOZuPixException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace norvex
