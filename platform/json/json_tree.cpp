/*
 * Builds and prints the arena-backed JSON tree. A recursive-descent Parser reads the tree's own
 * copy of the text, decoding strings in that buffer and linking nodes through Tree's FindOrAdd and
 * Append, which keep document order with first/last pointers. All nodes and texts come from one
 * monotonic arena that starts in the tree's inline buffer, so nothing is freed before the tree
 * goes. AppendJson walks the same links to write compact text.
 */
#include "platform/json/json_tree.h"

#include <cstring>
#include <new>

#include "platform/text/utf8.h"

namespace norvex::json::detail {

// Follows the JSON number grammar: optional '-', then a single 0 or digits without a leading zero,
// an optional fraction with digits, and an optional exponent with digits. "12," gives 2, while
// "012", "-", "1." and "1e" give 0.
std::size_t NumberLength(std::string_view text) {
  const auto digit = [&](std::size_t at) { return at < text.size() && text[at] >= '0' && text[at] <= '9'; };
  const auto digits = [&](std::size_t& at) {
    if (!digit(at)) return false;
    while (digit(at)) ++at;
    return true;
  };
  std::size_t at = 0;
  if (at < text.size() && text[at] == '-') ++at;
  if (at < text.size() && text[at] == '0') {
    // The pre-increment moves past the 0 before checking, so "0" and "0.5" are fine but "01" is
    // rejected.
    if (digit(++at)) return 0;  // no leading zeros
  } else if (!digits(at)) {
    return 0;
  }
  if (at < text.size() && text[at] == '.' && !digits(++at)) return 0;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    if (!digits(at)) return 0;
  }
  return at;
}

// Recursive descent over the document's own copy of the text. Strings are
// decoded where they lie (an escape is never shorter than what it stands for),
// so a string's value is a view into that copy.
class Parser {
 public:
  Parser(Tree& tree, char* begin, char* end) : tree_(tree), p_(begin), end_(end) {}

  // Only a top-level '{' parses into the root. Any other value goes into a scratch node, so the
  // root stays untouched while a valid non-object is told apart from bad text. AtEnd turns
  // trailing text after the value into Invalid.
  ParseResult Document(Node& root) {
    SkipBlanks();
    if (Take('{')) return ObjectBody(root, 1) && AtEnd() ? ParseResult::Object : ParseResult::Invalid;
    Node other;
    return Value(other, 1) && AtEnd() ? ParseResult::NotAnObject : ParseResult::Invalid;
  }

 private:
  void SkipBlanks() {
    while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
  }

  bool AtEnd() {
    SkipBlanks();
    return p_ == end_;
  }

  bool Take(char c) {
    if (p_ == end_ || *p_ != c) return false;
    ++p_;
    return true;
  }

  bool Value(Node& node, int depth) {
    // Depth grows by one per nested container, so more than kMaxDepth levels fail instead of
    // deepening the recursion.
    if (depth > Tree::kMaxDepth || p_ == end_) return false;
    Tree::Reset(node, Kind::Null);  // a repeated member may hold an earlier value
    switch (*p_) {
      case '{':
        ++p_;
        return ObjectBody(node, depth + 1);
      case '[':
        ++p_;
        return ArrayBody(node, depth + 1);
      case '"':
        node.kind = Kind::String;
        return String(node.text);
      case 't':
        node.kind = Kind::True;
        return Word("true");
      case 'f':
        node.kind = Kind::False;
        return Word("false");
      case 'n':
        node.kind = Kind::Null;
        return Word("null");
      // Any other first character is tried as a number, which fails when NumberLength returns 0.
      default:
        node.kind = Kind::Number;
        return Number(node.text);
    }
  }

  // After the opening brace.
  bool ObjectBody(Node& object, int depth) {
    // An object member reached again through FindOrAdd is reset here, so a repeated name holding
    // an object takes only the last object's members.
    Tree::Reset(object, Kind::Object);
    SkipBlanks();
    if (Take('}')) return true;
    for (;;) {
      std::string_view key;
      SkipBlanks();
      if (!String(key)) return false;
      SkipBlanks();
      if (!Take(':')) return false;
      SkipBlanks();
      // A repeated name keeps its first place and takes the last value.
      if (!Value(tree_.FindOrAdd(object, key, /*copyKey=*/false), depth)) return false;
      SkipBlanks();
      if (Take('}')) return true;
      if (!Take(',')) return false;
    }
  }

  // After the opening bracket.
  bool ArrayBody(Node& array, int depth) {
    Tree::Reset(array, Kind::Array);
    SkipBlanks();
    if (Take(']')) return true;
    for (;;) {
      SkipBlanks();
      // Append links the element at the end before it is parsed, so a failed element still leaves
      // it in the chain; the whole parse then reports Invalid.
      if (!Value(tree_.Append(array), depth)) return false;
      SkipBlanks();
      if (Take(']')) return true;
      if (!Take(',')) return false;
    }
  }

  // Checks the remaining length before memcmp so the compare never reads past end_.
  bool Word(std::string_view word) {
    if (static_cast<std::size_t>(end_ - p_) < word.size() || std::memcmp(p_, word.data(), word.size()) != 0)
      return false;
    p_ += word.size();
    return true;
  }

  bool Number(std::string_view& text) {
    const std::size_t length = NumberLength(std::string_view(p_, static_cast<std::size_t>(end_ - p_)));
    if (length == 0) return false;
    text = std::string_view(p_, length);
    p_ += length;
    return true;
  }

  // Advances p_ over each digit it accepts; any non-hex character fails the whole parse.
  bool Hex4(unsigned& value) {
    if (end_ - p_ < 4) return false;
    value = 0;
    for (int i = 0; i < 4; ++i, ++p_) {
      char c = *p_;
      unsigned digit;
      if (c >= '0' && c <= '9')
        digit = static_cast<unsigned>(c - '0');
      else if (c >= 'a' && c <= 'f')
        digit = static_cast<unsigned>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F')
        digit = static_cast<unsigned>(c - 'A' + 10);
      else
        return false;
      value = value * 16 + digit;
    }
    return true;
  }

  // After the backslash and the 'u': one code point, a surrogate pair taken whole.
  bool UnicodeEscape(char32_t& codePoint) {
    unsigned unit = 0;
    if (!Hex4(unit)) return false;
    if (unit >= 0xDC00 && unit <= 0xDFFF) return false;
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      unsigned low = 0;
      if (!Word("\\u") || !Hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
      codePoint = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
      return true;
    }
    codePoint = unit;
    return true;
  }

  static char* PutUtf8(char* out, char32_t cp) {
    if (cp < 0x80) {
      *out++ = static_cast<char>(cp);
    } else if (cp < 0x800) {
      *out++ = static_cast<char>(0xC0 | (cp >> 6));
      *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      *out++ = static_cast<char>(0xE0 | (cp >> 12));
      *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      *out++ = static_cast<char>(0xF0 | (cp >> 18));
      *out++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
  }

  // Bytes of 0x80 and above count as plain, so UTF-8 sequences pass through untouched; raw control
  // characters are not plain and fail the string.
  static bool Plain(char c) { return c != '"' && c != '\\' && static_cast<unsigned char>(c) >= 0x20; }

  bool String(std::string_view& value) {
    if (!Take('"')) return false;
    // The leading run without escapes is only scanned, not copied; copying starts at the first
    // escape.
    char* start = p_;
    while (p_ != end_ && Plain(*p_)) ++p_;
    char* out = p_;
    while (p_ != end_ && *p_ != '"') {
      if (Plain(*p_)) {
        *out++ = *p_++;
        continue;
      }
      if (*p_ != '\\' || ++p_ == end_) return false;
      char escape = *p_++;
      switch (escape) {
        case '"': *out++ = '"'; break;
        case '\\': *out++ = '\\'; break;
        case '/': *out++ = '/'; break;
        case 'b': *out++ = '\b'; break;
        case 'f': *out++ = '\f'; break;
        case 'n': *out++ = '\n'; break;
        case 'r': *out++ = '\r'; break;
        case 't': *out++ = '\t'; break;
        case 'u': {
          char32_t codePoint = 0;
          if (!UnicodeEscape(codePoint)) return false;
          out = PutUtf8(out, codePoint);
          break;
        }
        default:
          return false;
      }
    }
    if (!Take('"')) return false;
    // The value is a view into the document's buffer, valid as long as the tree.
    value = std::string_view(start, static_cast<std::size_t>(out - start));
    return true;
  }

  Tree& tree_;
  char* p_;
  char* end_;
};

// initial_ is declared before arena_, so the buffer exists when the arena takes it; requests
// beyond its 6144 bytes go to the arena's upstream resource.
Tree::Tree() : arena_(initial_, sizeof initial_) { root_.kind = Kind::Object; }

// Nodes hold only views and pointers, so skipping destructors loses nothing when the arena is
// released with the tree.
Node* Tree::NewNode() { return new (arena_.allocate(sizeof(Node), alignof(Node))) Node(); }

// A zero-size request is rounded up to one byte.
char* Tree::Allocate(std::size_t size) { return static_cast<char*>(arena_.allocate(size ? size : 1, 1)); }

// Empty text gives an empty view and takes no arena space.
std::string_view Tree::Copy(std::string_view text) {
  if (text.empty()) return {};
  char* copy = Allocate(text.size());
  std::memcpy(copy, text.data(), text.size());
  return {copy, text.size()};
}

// Leaves key and next alone, so a reset member keeps its name and its place among its siblings.
void Tree::Reset(Node& node, Kind kind) {
  node.kind = kind;
  node.text = {};
  node.first = node.last = nullptr;
  node.count = 0;
}

// Linear search; a parsed object therefore never holds a name twice. The parser passes keys
// already in the document buffer, while Member copies them.
Node& Tree::FindOrAdd(Node& object, std::string_view key, bool copyKey) {
  for (Node* member = object.first; member; member = member->next)
    if (member->key == key) return *member;
  Node& added = Append(object);
  added.key = copyKey ? Copy(key) : key;
  return added;
}

Node& Tree::Member(Node& object, std::string_view key) { return FindOrAdd(object, key, true); }

// The last pointer makes each append one step and keeps children in insertion order.
Node& Tree::Append(Node& parent) {
  Node* child = NewNode();
  if (parent.last)
    parent.last->next = child;
  else
    parent.first = child;
  parent.last = child;
  ++parent.count;
  return *child;
}

ParseResult Tree::Parse(std::string_view utf8) {
  // Each call copies its text into the arena, since parsing decodes strings in place and node
  // texts point into that copy.
  char* copy = Allocate(utf8.size());
  std::memcpy(copy, utf8.data(), utf8.size());
  return Parser(*this, copy, copy + utf8.size()).Document(root_);
}

namespace {

// Copies runs of printable ASCII in one append each and handles only bytes that need attention:
// the quote, the backslash, control characters and non-ASCII.
void AppendEscaped(std::string& out, std::string_view s) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  std::size_t run = 0, i = 0;
  while (i < s.size()) {
    auto c = static_cast<unsigned char>(s[i]);
    if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\') {
      ++i;
      continue;
    }
    out.append(s.data() + run, i - run);
    // A well-formed UTF-8 sequence is written as is and a malformed one as U+FFFD; scanning
    // continues after the bytes NextCodePoint consumed.
    if (c >= 0x80) {
      std::size_t pos = i;
      if (text::NextCodePoint(s, pos) == text::kInvalidCodePoint)
        out += "\xEF\xBF\xBD";
      else
        out.append(s.data() + i, pos - i);
      i = pos;
    } else {
      switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\f': out += "\\f"; break;
        case '\r': out += "\\r"; break;
        default: {
          const char escape[] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]};
          out.append(escape, sizeof escape);
        }
      }
      ++i;
    }
    run = i;
  }
  out.append(s.data() + run, i - run);
  out += '"';
}

}  // namespace

void AppendJson(std::string& out, const Node& node) {
  switch (node.kind) {
    case Kind::Null: out += "null"; return;
    case Kind::False: out += "false"; return;
    case Kind::True: out += "true"; return;
    // Numbers are written as their stored text, so a value read or set as "10.50" prints
    // unchanged.
    case Kind::Number: out += node.text; return;
    case Kind::String: AppendEscaped(out, node.text); return;
    case Kind::Array:
    case Kind::Object: break;
  }
  const bool object = node.IsObject();
  out += object ? '{' : '[';
  for (const Node* child = node.first; child; child = child->next) {
    // A comma before every child but the first; object children also write their escaped key and a
    // colon.
    if (child != node.first) out += ',';
    if (object) {
      AppendEscaped(out, child->key);
      out += ':';
    }
    AppendJson(out, *child);
  }
  out += object ? '}' : ']';
}

}  // namespace norvex::json::detail
