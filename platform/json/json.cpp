#include "platform/json/json.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/text/codepage.h"
#include "platform/text/utf8.h"

namespace norvex::json {
namespace {

const Json& EmptyObject() {
  static const Json empty = Json::object();
  return empty;
}

const Json& EmptyArray() {
  static const Json empty = Json::array();
  return empty;
}

std::int64_t ClampToInt64(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 9.2233720368547758e18) return std::numeric_limits<std::int64_t>::max();
  if (value <= -9.2233720368547758e18) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(value);
}

bool ParseInt64(std::string_view text, std::int64_t& value) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

const Json* ObjectView::Find(std::string_view key) const {
  if (!node_->is_object()) return nullptr;
  for (const auto& [name, value] : node_->get_ref<const Json::object_t&>()) {
    if (name == key) return value.is_null() ? nullptr : &value;
  }
  return nullptr;
}

bool ObjectView::Contains(std::string_view key) const { return Find(key) != nullptr; }

bool ObjectView::IsObject(std::string_view key) const {
  const Json* value = Find(key);
  return value && value->is_object();
}

std::string ObjectView::GetString(std::string_view key) const {
  const Json* value = Find(key);
  if (!value || value->is_structured()) return {};
  if (value->is_string()) return value->get_ref<const std::string&>();
  return value->dump();
}

std::int64_t ObjectView::GetInt64(std::string_view key) const {
  const Json* value = Find(key);
  if (!value) return 0;
  switch (value->type()) {
    case Json::value_t::number_integer:
      return value->get<std::int64_t>();
    case Json::value_t::number_unsigned: {
      auto u = value->get<std::uint64_t>();
      return u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                 ? std::numeric_limits<std::int64_t>::max()
                 : static_cast<std::int64_t>(u);
    }
    case Json::value_t::number_float:
      return ClampToInt64(value->get<double>());
    case Json::value_t::boolean:
      return value->get<bool>() ? 1 : 0;
    case Json::value_t::string: {
      std::int64_t parsed = 0;
      if (ParseInt64(value->get_ref<const std::string&>(), parsed)) return parsed;
      break;
    }
    default:
      break;
  }
  throw JsonError("Valor de \"" + std::string(key) + "\" não é um número inteiro");
}

int ObjectView::GetInteger(std::string_view key) const {
  std::int64_t value = GetInt64(key);
  if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

bool ObjectView::GetBoolean(std::string_view key) const {
  const Json* value = Find(key);
  if (!value) return false;
  if (value->is_boolean()) return value->get<bool>();
  if (value->is_number()) return value->get<double>() != 0;
  if (value->is_string()) return value->get_ref<const std::string&>() == "true";
  return false;
}

bool ObjectView::GetNumberText(std::string_view key, std::string& text) const {
  const Json* value = Find(key);
  if (!value) return false;
  if (value->is_string()) {
    text = value->get_ref<const std::string&>();
    return true;
  }
  if (value->is_number()) {
    text = value->dump();
    return true;
  }
  throw JsonError("Valor de \"" + std::string(key) + "\" não é numérico");
}

ObjectView ObjectView::GetObject(std::string_view key) const {
  const Json* value = Find(key);
  return ObjectView(value && value->is_object() ? *value : EmptyObject());
}

ArrayView ObjectView::GetArray(std::string_view key) const {
  const Json* value = Find(key);
  return ArrayView(value && value->is_array() ? *value : EmptyArray());
}

std::string ObjectView::Dump() const {
  return node_->dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::size_t ArrayView::Size() const { return node_->size(); }

ObjectView ArrayView::At(std::size_t index) const {
  const Json& element = (*node_)[index];
  return ObjectView(element.is_object() ? element : EmptyObject());
}

Json& ObjectRef::Slot(std::string_view key) {
  if (!node_->is_object()) *node_ = Json::object();
  return (*node_)[std::string(key)];
}

void ObjectRef::AddString(std::string_view key, std::string_view value) {
  Slot(key) = std::string(value);
}

void ObjectRef::AddInteger(std::string_view key, std::int64_t value) { Slot(key) = value; }

void ObjectRef::AddBoolean(std::string_view key, bool value) { Slot(key) = value; }

ObjectRef ObjectRef::ObjectAt(std::string_view key) {
  Json& slot = Slot(key);
  if (!slot.is_object()) slot = Json::object();
  return ObjectRef(slot);
}

ArrayRef ObjectRef::AddArray(std::string_view key) {
  Json& slot = Slot(key);
  slot = Json::array();
  return ArrayRef(slot);
}

ObjectRef ArrayRef::AddObject() {
  node_->push_back(Json::object());
  return ObjectRef(node_->back());
}

Document::Document() : root_(Json::object()) {}

Document Document::Parse(std::string_view text) {
  Document doc;
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return doc;
  Json parsed = text::IsValidUtf8(text)
                    ? Json::parse(text, nullptr, false)
                    : Json::parse(text::Cp1252ToUtf8(text), nullptr, false);
  if (parsed.is_discarded()) throw JsonError("Texto JSON inválido");
  if (!parsed.is_object()) throw JsonError("O texto JSON não é um objeto");
  doc.root_ = std::move(parsed);
  return doc;
}

}  // namespace norvex::json
