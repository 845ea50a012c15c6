#pragma once
// The JSON operations the Pix records need: keys keep their insertion order,
// output is compact, and strings escape only the quote, the backslash and
// control characters (as \b \t \n \f \r or \u00xx with lower-case hex).
// Text in and out is UTF-8; input that is not valid UTF-8 is read as
// Windows-1252. Numbers keep the text they were written with.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/json/json_tree.h"

namespace norvex::json {

// Malformed text, or a value of a kind that cannot be converted to what was asked.
class JsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ArrayRef;
class ArrayView;

// Read-only view of a JSON object. A missing key, a null value, or a view of
// something that is not an object reads as empty.
class ObjectView {
 public:
  explicit ObjectView(const detail::Node& node) : node_(&node) {}

  bool Contains(std::string_view key) const;
  bool IsObject(std::string_view key) const;

  // Strings as they are; numbers and flags as their JSON text; missing, null,
  // objects and arrays give "".
  std::string GetString(std::string_view key) const;
  // Integers; a real is truncated, a flag is 0/1, a numeric string is converted.
  // Missing or null gives 0. Anything else throws JsonError. Out-of-range
  // values are clamped.
  std::int64_t GetInt64(std::string_view key) const;
  int GetInteger(std::string_view key) const;
  // Flags; a number is true when not 0, the strings "true"/"false" are accepted.
  // Anything else, missing included, is false.
  bool GetBoolean(std::string_view key) const;
  // The text of a number or of a string value, for exact decimal conversion.
  // False when missing or null; throws JsonError for objects, arrays and flags.
  bool GetNumberText(std::string_view key, std::string& text) const;

  // The object under the key, or an empty object when there is none.
  ObjectView GetObject(std::string_view key) const;
  // The array under the key, or an empty array when there is none.
  ArrayView GetArray(std::string_view key) const;

  std::string Dump() const;

 private:
  const detail::Node* Find(std::string_view key) const;
  const detail::Node* node_;
};

class ArrayView {
 public:
  explicit ArrayView(const detail::Node& node) : node_(&node) {}
  std::size_t Size() const;
  // Elements that are not objects read as empty objects. Walking the indexes
  // in order costs one step each.
  ObjectView At(std::size_t index) const;
  // A string element as it is, a number as its text; anything else gives "".
  std::string StringAt(std::size_t index) const;

 private:
  const detail::Node* node_;
  mutable const detail::Node* cursor_ = nullptr;
  mutable std::size_t cursorIndex_ = 0;
};

// Writable view of a JSON object. Add* replace an existing key in place.
class ObjectRef {
 public:
  ObjectRef(detail::Tree& tree, detail::Node& node) : tree_(&tree), node_(&node) {}

  void AddString(std::string_view key, std::string_view value);
  void AddInteger(std::string_view key, std::int64_t value);
  // The shortest text that reads back as the same double, without an exponent
  // from 1e-7 up to 1e21 ("10.5", "1000000", "0.0001", "1e+21").
  // Throws JsonError for NaN and infinities, which JSON cannot hold.
  void AddNumber(std::string_view key, double value);
  // A number written as the given decimal text, kept exactly ("10.5", "-0.0001").
  // Throws JsonError when the text is not a JSON number.
  void AddNumberText(std::string_view key, std::string_view text);
  void AddBoolean(std::string_view key, bool value);
  // The object under the key; a missing key, or one holding anything but an
  // object, gets a new empty object.
  ObjectRef ObjectAt(std::string_view key);
  // A new empty array under the key.
  ArrayRef AddArray(std::string_view key);
  // The array under the key, to change its elements; a missing key, or one
  // holding anything but an array, gets a new empty array.
  ArrayRef ArrayAt(std::string_view key);

  ObjectView View() const { return ObjectView(*node_); }
  std::string Dump() const { return View().Dump(); }

 private:
  detail::Node& Slot(std::string_view key);
  void SetNumberText(std::string_view key, std::string_view text);
  detail::Tree* tree_;
  detail::Node* node_;
};

class ArrayRef {
 public:
  ArrayRef(detail::Tree& tree, detail::Node& node) : tree_(&tree), node_(&node) {}
  // Appends a new empty object and returns it.
  ObjectRef AddObject();
  std::size_t Size() const;
  // The element at `index` when it is an object; nullopt for any other
  // element and past the end.
  std::optional<ObjectRef> ObjectAt(std::size_t index);
  void AddString(std::string_view value);

 private:
  detail::Tree* tree_;
  detail::Node* node_;
};

// Owns a JSON object.
class Document {
 public:
  Document();
  // An empty or blank text gives an empty object; anything that is not a JSON
  // object throws JsonError.
  static Document Parse(std::string_view text);

  ObjectRef Root() { return ObjectRef(*tree_, tree_->Root()); }
  ObjectView Root() const { return ObjectView(tree_->Root()); }
  std::string Dump() const { return Root().Dump(); }

 private:
  std::unique_ptr<detail::Tree> tree_;
};

}  // namespace norvex::json
