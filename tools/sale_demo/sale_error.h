#pragma once
// A sale that did not go through: the text says why, for the operator.
#include <stdexcept>

namespace norvex::demo {

class SaleError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace norvex::demo
