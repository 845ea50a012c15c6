#pragma once
// The JSON tree behind the facade in json.h: nodes linked in document order
// and carved, with every text they hold, out of one arena per document, so a
// document costs a handful of allocations instead of one per value. Parsing
// works on the document's own copy of the text and decodes escapes in place.
#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <string>
#include <string_view>

namespace norvex::json::detail {

class Parser;

enum class Kind : std::uint8_t { Null, False, True, Number, String, Array, Object };
enum class ParseResult { Object, NotAnObject, Invalid };

struct Node {
  Kind kind = Kind::Null;
  std::uint32_t count = 0;  // children of an array or object
  std::string_view key;     // member name, when the node is an object member
  std::string_view text;    // decoded string, or the number as written
  Node* first = nullptr;    // children in document order
  Node* last = nullptr;
  Node* next = nullptr;     // next sibling

  bool IsObject() const { return kind == Kind::Object; }
  bool IsArray() const { return kind == Kind::Array; }
  bool IsStructured() const { return IsObject() || IsArray(); }
};

// Owns every node and text of one document. Not movable: nodes point into it.
class Tree {
 public:
  Tree();
  Tree(const Tree&) = delete;
  Tree& operator=(const Tree&) = delete;

  Node& Root() { return root_; }
  const Node& Root() const { return root_; }

  Node* NewNode();
  std::string_view Copy(std::string_view text);
  char* Allocate(std::size_t size);

  // Turns the node into an empty object or array (its old children stay in
  // the arena until the tree goes).
  static void Reset(Node& node, Kind kind);
  // The member with that name; when there is none, a new null member at the end.
  Node& Member(Node& object, std::string_view key);
  Node& Append(Node& array);

  // Reads the text (valid UTF-8) into the root. Text that nests deeper than
  // kMaxDepth is invalid.
  ParseResult Parse(std::string_view utf8);

  static constexpr int kMaxDepth = 512;

 private:
  friend class Parser;
  Node& FindOrAdd(Node& object, std::string_view key, bool copyKey);

  alignas(std::max_align_t) std::byte initial_[6144];
  std::pmr::monotonic_buffer_resource arena_;
  Node root_;
};

// Length of the JSON number at the start of `text`, or 0 when none starts there.
std::size_t NumberLength(std::string_view text);

// Compact text of the node: strings escape only the quote, the backslash and
// control characters; malformed UTF-8 in a string is written as U+FFFD.
void AppendJson(std::string& out, const Node& node);

}  // namespace norvex::json::detail
