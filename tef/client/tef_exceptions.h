#pragma once
// Exceptions of the TEF client. Every TEF failure derives from EZOZuTEFErro
// and carries a Portuguese message meant for the operator.
#include <stdexcept>
#include <string>

namespace norvex::tef {

class EZOZuTEFErro : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Failures reading or writing a response file.
class EZOZuTEFArquivo : public EZOZuTEFErro {
 public:
  using EZOZuTEFErro::EZOZuTEFErro;
};

}  // namespace norvex::tef
