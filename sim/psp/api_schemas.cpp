/*
 * Finds schemas in the Pix API description, compiles them and turns validator errors into the
 * API's violacoes. RequestSchema and ResponseSchema always read the official description. They
 * walk it by JSON pointer, following a "$ref" at each level, and return the pointer of the schema
 * rather than the schema itself. Check hands that pointer to SchemaAt, which compiles the schema
 * once per ApiSchemas instance and caches it under a mutex. Check then validates the value and
 * rewrites each error as a Violacao with a dotted property path. Compiled is held by unique_ptr,
 * so references SchemaAt returns stay valid as the map grows.
 */
#include "sim/psp/api_schemas.h"

#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <valijson/adapters/nlohmann_json_adapter.hpp>
#include <valijson/schema.hpp>
#include <valijson/schema_parser.hpp>
#include <valijson/validator.hpp>

#include "sim/psp/api_description.h"

namespace norvex::sim {
namespace {

using Json = nlohmann::json;

std::string Escaped(const std::string& token) {
  std::string out;
  // JSON pointer escaping per character; for example, "/cob/{txid}" becomes "~1cob~1{txid}".
  for (char c : token) out += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);
  return out;
}

// The pointer a "$ref" names, or the node's own pointer.
std::string Followed(const Json& node, const std::string& pointer) {
  const auto ref = node.find("$ref");
  // substr(1) drops the "#" of a local reference; only one level of reference is followed.
  return ref != node.end() && ref->is_string() ? ref->get<std::string>().substr(1) : pointer;
}

const Json* Find(const Json& root, const std::string& pointer) {
  const Json::json_pointer at(pointer);
  // An absent path gives nullptr instead of an exception.
  return root.contains(at) ? &root[at] : nullptr;
}

// "<root>", "[valor]", "[original]" -> "cob.valor.original"; "[0]" -> "[0]".
std::string PropertyPath(const std::vector<std::string>& context, const std::string& prefix) {
  std::string path = prefix;
  for (const auto& part : context) {
    // Skips the root marker and any part not in brackets.
    if (part == "<root>" || part.size() < 2 || part.front() != '[') continue;
    const std::string name = part.substr(1, part.size() - 2);
    // An all-digit name is an array index and stays in brackets.
    const bool index = !name.empty() && name.find_first_not_of("0123456789") == std::string::npos;
    path += index ? "[" + name + "]" : (path.empty() ? "" : ".") + name;
  }
  return path;
}

// Errors that only say that a property or an item failed: the error of what
// failed inside them is reported instead.
bool Wrapping(const std::string& description) {
  // Errors that start with these texts are dropped; the nested error beneath them is kept.
  for (const char* start : {"Failed to validate against schema associated with property name",
                            "Failed to validate item #", "Cannot validate item #"})
    if (description.rfind(start, 0) == 0) return true;
  return false;
}

// "Missing required property 'chave'." -> "chave".
std::string MissingProperty(const std::string& description) {
  static const std::string kStart = "Missing required property '";
  // rfind(…, 0) == 0 tests whether the text starts with kStart.
  if (description.rfind(kStart, 0) != 0) return {};
  const auto end = description.find('\'', kStart.size());
  return end == std::string::npos ? std::string() : description.substr(kStart.size(), end - kStart.size());
}

}  // namespace

struct ApiSchemas::Compiled {
  valijson::Schema schema;
};

struct ApiSchemas::Cache {
  std::mutex mutex;
  std::map<std::string, std::unique_ptr<Compiled>> schemas;
};

// cache_ is owned here and freed in the destructor; copying is deleted, so it is never freed
// twice.
ApiSchemas::ApiSchemas(nlohmann::json description) : description_(std::move(description)), cache_(new Cache) {}
ApiSchemas::~ApiSchemas() { delete cache_; }

const ApiSchemas& ApiSchemas::Official() {
  static const ApiSchemas schemas(PixApiDescription());
  return schemas;
}

std::string ApiSchemas::RequestSchema(const std::string& pathTemplate, const std::string& method) {
  const Json& d = PixApiDescription();
  // For example, "/cob/{txid}" with "put" gives "/paths/~1cob~1{txid}/put".
  const std::string op = "/paths/" + Escaped(pathTemplate) + "/" + method;
  const Json* body = Find(d, op + "/requestBody");
  if (!body) return {};
  // The requestBody may itself be a "$ref" to a shared body, which is followed before descending
  // to the JSON content.
  const std::string at = Followed(*body, op + "/requestBody") + "/content/application~1json/schema";
  const Json* schema = Find(d, at);
  return schema ? Followed(*schema, at) : std::string();
}

std::string ApiSchemas::ResponseSchema(const std::string& pathTemplate, const std::string& method, int status) {
  const Json& d = PixApiDescription();
  const std::string response =
      "/paths/" + Escaped(pathTemplate) + "/" + method + "/responses/" + std::to_string(status);
  const Json* node = Find(d, response);
  if (!node) return {};
  const std::string content = Followed(*node, response) + "/content";
  const Json* types = Find(d, content);
  // Takes the first content type listed; a response with no content has no schema.
  if (!types || types->empty()) return {};
  const std::string at = content + "/" + Escaped(types->begin().key()) + "/schema";
  const Json* schema = Find(d, at);
  return schema ? Followed(*schema, at) : std::string();
}

const ApiSchemas::Compiled& ApiSchemas::SchemaAt(const std::string& pointer) const {
  std::lock_guard lock(cache_->mutex);
  // operator[] inserts an empty slot on the first lookup; a lookup that throws leaves it empty, so
  // later calls check again.
  auto& slot = cache_->schemas[pointer];
  if (!slot) {
    const Json& d = description_;
    if (!Find(d, pointer)) throw std::logic_error("Esquema inexistente na descrição da API: " + pointer);
    // The whole description as the root, so its "$ref"s resolve, entering at `pointer`.
    Json root = Json::object();
    // The root only points at `pointer`; components and paths are copied beside it so every "#/…"
    // reference resolves within root.
    root["$ref"] = "#" + pointer;
    root["components"] = d["components"];
    root["paths"] = d["paths"];
    auto compiled = std::make_unique<Compiled>();
    valijson::SchemaParser parser(valijson::SchemaParser::kDraft7);
    parser.populateSchema(valijson::adapters::NlohmannJsonAdapter(root), compiled->schema);
    slot = std::move(compiled);
  }
  return *slot;
}

std::vector<Violacao> ApiSchemas::Check(const std::string& pointer, const Json& value,
                                        const std::string& prefix) const {
  const Compiled& compiled = SchemaAt(pointer);
  // Strong types: the string "10" does not pass as a number.
  valijson::Validator validator(valijson::Validator::kStrongTypes);
  valijson::ValidationResults results;
  if (validator.validate(compiled.schema, valijson::adapters::NlohmannJsonAdapter(value), &results)) return {};
  std::vector<valijson::ValidationResults::Error> errors;
  valijson::ValidationResults::Error error;
  while (results.popError(error))
    if (!Wrapping(error.description)) errors.push_back(error);
  std::vector<Violacao> out;
  for (const auto& e : errors) {
    // razao is left empty here and filled in below.
    Violacao v{{}, PropertyPath(e.context, prefix)};
    if (const std::string missing = MissingProperty(e.description); !missing.empty()) {
      // A missing-property error is reported at the enclosing object, so the name is appended; for
      // example, a missing 'chave' at the root with prefix "cob" gives "cob.chave".
      v.propriedade += (v.propriedade.empty() ? "" : ".") + missing;
      v.razao = "O campo " + v.propriedade + " é obrigatório.";
    } else {
      // The API's wording, with the validator's reason after it.
      v.razao = "O campo " + v.propriedade + " não respeita o schema (" + e.description + ")";
    }
    bool seen = false;
    // A pair with the same property and reason is kept only once.
    for (const auto& o : out) seen = seen || (o.propriedade == v.propriedade && o.razao == v.razao);
    if (!seen) out.push_back(std::move(v));
  }
  // Validation failed but every error was a wrapper, so one general violation is reported at the
  // prefix.
  if (out.empty()) out.push_back({"O corpo não respeita o schema.", prefix});
  return out;
}

}  // namespace norvex::sim
