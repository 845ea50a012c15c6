/*
 * Implements the JSON facade over the arena tree. Read-only views walk Node chains and convert
 * values when asked; writable refs reset nodes in place and store text copied into the tree;
 * Document owns the tree and decides whether parsed text is accepted. Views and refs hold raw
 * pointers into a Tree, so they live only as long as its Document. Views of missing or mistyped
 * values point at static empty nodes shared by all documents. Numbers stay as their written text
 * until a getter converts them.
 */
#include "platform/json/json.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/text/codepage.h"
#include "platform/text/utf8.h"

namespace norvex::json {
namespace {

using detail::Kind;
using detail::Node;

Node MakeEmpty(Kind kind) {
  Node node;
  node.kind = kind;
  return node;
}

// A function-local static, so every view of a missing object shares one node built on first use.
const Node& EmptyObject() {
  static const Node empty = MakeEmpty(Kind::Object);
  return empty;
}

const Node& EmptyArray() {
  static const Node empty = MakeEmpty(Kind::Array);
  return empty;
}

// NaN gives 0 and magnitudes at or past 2^63 (9.2233720368547758e18) clamp to the int64 limits,
// because the cast is undefined for them; 1e30 gives INT64_MAX.
std::int64_t ClampToInt64(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 9.2233720368547758e18) return std::numeric_limits<std::int64_t>::max();
  if (value <= -9.2233720368547758e18) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(value);
}

// Reads integer strings leniently: " +42\t" gives 42. Blanks and a leading '+' are stripped first,
// since from_chars accepts neither. "4.5", "" or "12abc" give false because the whole text must be
// consumed.
bool ParseInt64(std::string_view text, std::int64_t& value) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

// A number node's text is valid JSON, so the double conversion cannot fail;
// out-of-range magnitudes come back as infinities.
double NumberAsDouble(std::string_view text) {
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Only the magnitude is out of range: an exponent starting with '-' means underflow, so "1e-400"
  // gives 0, while "-1e400" gives -HUGE_VAL. Valid JSON has digits after 'e', so the index after
  // it exists.
  if (ec == std::errc::result_out_of_range) {
    bool tiny = text.find_first_of("eE") != std::string_view::npos &&
                text[text.find_first_of("eE") + 1] == '-';
    if (tiny) return 0;
    return text.front() == '-' ? -HUGE_VAL : HUGE_VAL;
  }
  return value;
}

// An integer text converts exactly; "12.7" stops at the '.' and so goes through double, truncating
// to 12, and "1e400" clamps to INT64_MAX.
std::int64_t NumberAsInt64(std::string_view text) {
  std::int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec == std::errc() && end == text.data() + text.size()) return value;
  return ClampToInt64(NumberAsDouble(text));
}

}  // namespace

// Linear search with the first match returned. A member holding null counts as absent, so every
// getter treats null and missing alike.
const Node* ObjectView::Find(std::string_view key) const {
  if (!node_->IsObject()) return nullptr;
  for (const Node* member = node_->first; member; member = member->next)
    if (member->key == key) return member->kind == Kind::Null ? nullptr : member;
  return nullptr;
}

bool ObjectView::Contains(std::string_view key) const { return Find(key) != nullptr; }

bool ObjectView::IsObject(std::string_view key) const {
  const Node* value = Find(key);
  return value && value->IsObject();
}

std::string ObjectView::GetString(std::string_view key) const {
  const Node* value = Find(key);
  if (!value) return {};
  switch (value->kind) {
    case Kind::String:
    case Kind::Number: return std::string(value->text);
    case Kind::True: return "true";
    case Kind::False: return "false";
    default: return {};
  }
}

std::int64_t ObjectView::GetInt64(std::string_view key) const {
  const Node* value = Find(key);
  if (!value) return 0;
  switch (value->kind) {
    case Kind::Number: return NumberAsInt64(value->text);
    case Kind::True: return 1;
    case Kind::False: return 0;
    case Kind::String: {
      std::int64_t parsed = 0;
      if (ParseInt64(value->text, parsed)) return parsed;
      break;
    }
    default: break;
  }
  // Reached for arrays, objects and strings that are not whole integers.
  throw JsonError("Valor de \"" + std::string(key) + "\" não é um número inteiro");
}

// Narrows with clamping: 3000000000 gives 2147483647 rather than wrapping.
int ObjectView::GetInteger(std::string_view key) const {
  std::int64_t value = GetInt64(key);
  if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

bool ObjectView::GetBoolean(std::string_view key) const {
  const Node* value = Find(key);
  if (!value) return false;
  switch (value->kind) {
    case Kind::True: return true;
    // Compares as a double, so "0", "-0" and "0.0" are all false.
    case Kind::Number: return NumberAsDouble(value->text) != 0;
    // Only the exact string "true" is true; "false", "TRUE" and "1" fall to false.
    case Kind::String: return value->text == "true";
    default: return false;
  }
}

bool ObjectView::GetNumberText(std::string_view key, std::string& text) const {
  const Node* value = Find(key);
  if (!value) return false;
  if (value->kind == Kind::String || value->kind == Kind::Number) {
    text.assign(value->text);
    return true;
  }
  throw JsonError("Valor de \"" + std::string(key) + "\" não é numérico");
}

ObjectView ObjectView::GetObject(std::string_view key) const {
  const Node* value = Find(key);
  // The reference to the static empty node lets the returned view outlive this call.
  return ObjectView(value && value->IsObject() ? *value : EmptyObject());
}

ArrayView ObjectView::GetArray(std::string_view key) const {
  const Node* value = Find(key);
  return ArrayView(value && value->IsArray() ? *value : EmptyArray());
}

std::string ObjectView::Dump() const {
  std::string out;
  out.reserve(256);
  detail::AppendJson(out, *node_);
  return out;
}

std::size_t ArrayView::Size() const { return node_->count; }

// The mutable cursor remembers the last element reached, so an ascending loop advances one link
// per call; a smaller index than the cursor restarts from the first element. From index 2, At(3)
// takes one step and At(1) restarts.
ObjectView ArrayView::At(std::size_t index) const {
  if (index >= node_->count) throw JsonError("Índice fora da lista: " + std::to_string(index));
  if (!cursor_ || index < cursorIndex_) {
    cursor_ = node_->first;
    cursorIndex_ = 0;
  }
  for (; cursorIndex_ < index; ++cursorIndex_) cursor_ = cursor_->next;
  return ObjectView(cursor_->IsObject() ? *cursor_ : EmptyObject());
}

std::string ArrayView::StringAt(std::size_t index) const {
  // StringAt leans on At leaving cursor_ on the element; the object view it returns is not needed.
  At(index);  // checks the index and moves the cursor there
  const Node& element = *cursor_;
  return element.kind == Kind::String || element.kind == Kind::Number ? std::string(element.text)
                                                                      : std::string();
}

// Writing a key into a node that is not an object first turns it into an empty object, dropping
// what it held. Member copies the key into the arena, so the caller's text need not outlive the
// call.
Node& ObjectRef::Slot(std::string_view key) {
  if (!node_->IsObject()) detail::Tree::Reset(*node_, Kind::Object);
  return tree_->Member(*node_, key);
}

void ObjectRef::AddString(std::string_view key, std::string_view value) {
  Node& slot = Slot(key);
  // Reset keeps the member's key and sibling link, so a replaced key stays in its original place.
  detail::Tree::Reset(slot, Kind::String);
  slot.text = tree_->Copy(value);
}

void ObjectRef::SetNumberText(std::string_view key, std::string_view text) {
  Node& slot = Slot(key);
  detail::Tree::Reset(slot, Kind::Number);
  slot.text = tree_->Copy(text);
}

void ObjectRef::AddInteger(std::string_view key, std::int64_t value) {
  char digits[24];
  // 24 chars hold any int64; the longest, INT64_MIN, needs 20.
  auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
  SetNumberText(key, std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

void ObjectRef::AddNumber(std::string_view key, double value) {
  if (!std::isfinite(value)) throw JsonError("Número sem representação em JSON");
  // Plain decimals in the range people write amounts in (as JavaScript does);
  // an exponent only beyond it.
  const double magnitude = std::fabs(value);
  // Fixed notation for zero and for 1e-7 <= |x| < 1e21: 0.0001 gives "0.0001", while 1e21 falls to
  // general and gives "1e+21". Both formats without a precision give the shortest round-trip text.
  const bool plain = magnitude == 0 || (magnitude >= 1e-7 && magnitude < 1e21);
  char digits[48];
  auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value,
                                 plain ? std::chars_format::fixed : std::chars_format::general);
  SetNumberText(key, std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

void ObjectRef::AddNumberText(std::string_view key, std::string_view text) {
  // The text must be one whole JSON number: "1.5x" has NumberLength 3 against size 4 and throws,
  // as does "".
  if (text.empty() || detail::NumberLength(text) != text.size())
    throw JsonError("Texto não é um número JSON: " + std::string(text));
  SetNumberText(key, text);
}

void ObjectRef::AddBoolean(std::string_view key, bool value) {
  detail::Tree::Reset(Slot(key), value ? Kind::True : Kind::False);
}

ObjectRef ObjectRef::ObjectAt(std::string_view key) {
  Node& slot = Slot(key);
  // An existing object is kept with its members; AddArray below, unlike ArrayAt, always replaces
  // the value with an empty array.
  if (!slot.IsObject()) detail::Tree::Reset(slot, Kind::Object);
  return ObjectRef(*tree_, slot);
}

ArrayRef ObjectRef::AddArray(std::string_view key) {
  Node& slot = Slot(key);
  detail::Tree::Reset(slot, Kind::Array);
  return ArrayRef(*tree_, slot);
}

ArrayRef ObjectRef::ArrayAt(std::string_view key) {
  Node& slot = Slot(key);
  if (!slot.IsArray()) detail::Tree::Reset(slot, Kind::Array);
  return ArrayRef(*tree_, slot);
}

std::size_t ArrayRef::Size() const { return node_->count; }

// Walks from the first element each call, so indexed loops here cost a walk per index.
std::optional<ObjectRef> ArrayRef::ObjectAt(std::size_t index) {
  Node* element = node_->first;
  for (std::size_t i = 0; element && i < index; ++i) element = element->next;
  if (!element || !element->IsObject()) return std::nullopt;
  return ObjectRef(*tree_, *element);
}

ObjectRef ArrayRef::AddObject() {
  Node& element = tree_->Append(*node_);
  detail::Tree::Reset(element, Kind::Object);
  return ObjectRef(*tree_, element);
}

void ArrayRef::AddString(std::string_view value) {
  Node& element = tree_->Append(*node_);
  detail::Tree::Reset(element, Kind::String);
  element.text = tree_->Copy(value);
}

Document::Document() : tree_(std::make_unique<detail::Tree>()) {}

Document Document::Parse(std::string_view text) {
  Document doc;
  // Blank text leaves the tree at its initial empty object root.
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return doc;
  // Tree::Parse copies the text into the arena, so the temporary from Cp1252ToUtf8 may go when the
  // call returns.
  switch (text::IsValidUtf8(text) ? doc.tree_->Parse(text) : doc.tree_->Parse(text::Cp1252ToUtf8(text))) {
    case detail::ParseResult::Object: return doc;
    case detail::ParseResult::NotAnObject: throw JsonError("O texto JSON não é um objeto");
    case detail::ParseResult::Invalid: break;
  }
  throw JsonError("Texto JSON inválido");
}

}  // namespace norvex::json
