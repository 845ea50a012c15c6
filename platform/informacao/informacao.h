#pragma once
// TZOZuInformacao: one value of a key/value record (such as a kept TEF
// response), held as text and read or written through typed encodings.
//
// Encodings (the text is what goes to the file):
//   AsString    the text itself (UTF-8)
//   AsInteger   decimal digits with an optional sign ("-12")
//   AsFloat     amount as digits with two implied decimals ("1234" = 12,34);
//   AsCurrency  commas and points are dropped before reading ("1.234,56" = 1234,56)
//   AsDate      "DDMMYYYY"; a six-character "DDMMYY" takes the century of the current year
//   AsTime      "HHNNSS"
//   AsTimeStamp "YYYYMMDDHHNNSS"
//   AsBoolean   "1" / "0"
//   AsBinary    any text, stored in the system ANSI code page with every byte
//               below 32 or above 127, and the backslash itself, written as
//               "\xHH" (upper-case hex), so the value stays on one line
//
// A value that cannot be read as the requested type reads as 0 (false, date 0).
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "platform/time/currency.h"
#include "platform/time/datetime.h"

namespace norvex {

class TZOZuInformacao {
 public:
  TZOZuInformacao() = default;
  explicit TZOZuInformacao(std::string text) : text_(std::move(text)) {}

  bool IsEmpty() const { return text_.empty(); }
  void Clear() { text_.clear(); }

  const std::string& AsString() const { return text_; }
  void SetAsString(std::string value) { text_ = std::move(value); }

  std::int64_t AsInt64() const;
  // 0 also when the value does not fit 32 bits.
  std::int32_t AsInteger() const;
  void SetAsInteger(std::int64_t value);

  double AsFloat() const;
  void SetAsFloat(double value);  // rounded to centavos
  Currency AsCurrency() const;
  void SetAsCurrency(Currency value);  // rounded to centavos, half to even

  TDateTime AsDate() const;
  void SetAsDate(TDateTime value);  // the time of day is not written
  TDateTime AsTime() const;
  void SetAsTime(TDateTime value);  // the date is not written
  TDateTime AsTimeStamp() const;
  void SetAsTimeStamp(TDateTime value);

  bool AsBoolean() const;
  void SetAsBoolean(bool value);

  std::string AsBinary() const;
  void SetAsBinary(std::string_view value);

 private:
  std::string text_;
};

// The escaping used by AsBinary, on raw bytes. Unescape reads "\x" followed by
// two hexadecimal digits (either case) as that byte; any other backslash is
// kept as it is, so texts written by older writers that left the backslash
// unescaped still read back.
std::string EscapeBinaryBytes(std::string_view bytes);
std::string UnescapeBinaryBytes(std::string_view escaped);

}  // namespace norvex
