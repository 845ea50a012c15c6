#pragma once
// A credential kept scrambled in memory: XOR-ed with a key made from the
// clock time of the assignment ("hhnnsszzz"), repeated along the value. A
// byte equal to its key byte is left as it is, so no zero byte appears.
#include <string>
#include <string_view>

namespace norvex {

class ScrambledText {
 public:
  std::string Get() const;
  // False (and nothing changed) when the value is the one already held.
  bool Set(std::string_view value);
  bool Empty() const { return scrambled_.empty(); }
  const std::string& Key() const { return key_; }

  static std::string Scramble(std::string_view value, std::string_view key);

 private:
  std::string scrambled_;
  std::string key_;
};

}  // namespace norvex
