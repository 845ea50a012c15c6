// The slips of the published Pix API description (2.9.0), mended in one
// place so that its schemas check what the API's text says:
//
//  1. CPF and municipality patterns are written as JavaScript literals
//     ("/^\d{11}$/"): taken literally they match no CPF at all. The slashes
//     are dropped.
//  2. Most patterns are not anchored ("\d{1,10}\.\d{2}", "[a-zA-Z0-9]{26,35}"),
//     and JSON Schema patterns match anywhere in the text, so "x1.000" passed
//     as an amount and a 40-character txid with "-_.~" passed as a txid.
//     Every pattern is anchored at both ends.
//  3. "oneOf" branches that name one property without requiring it
//     (valor.retirada: saque | troco; valor.desconto: descontoDataFixa |
//     valorPerc; the recurrence closures): an object with one of them matches
//     both branches, so every valid value failed. Such a branch requires
//     its property.
//  4. An array limited with "maximum" (infoAdicionais: 50 items), which only
//     applies to numbers: it becomes "maxItems" ("minimum" likewise).
//  5. "required" names the schema never defines:
//     - DadosRecebedor requires logradouro, cidade, uf and cep of the charge
//       itself; they belong to (and are required again inside) recebedor;
//     - the items of CobsConsultadas and CobsVConsultadas require "idCob";
//     - PixConsultados requires "cobs" for its list "pix";
//     - PayloadLocationCob (a request's loc: {"id": ...}) requires "tipoCob";
//     - the loc of CobGerada and CobVGerada requires "txid";
//     - RecNotification requires 'atualizacao"' (a stray quote).
#include <stdexcept>

#include "sim/psp/api_description.h"

namespace norvex::sim {
namespace {

using Json = nlohmann::json;

bool IsAnchored(const std::string& pattern) {
  return !pattern.empty() && pattern.front() == '^' && pattern.back() == '$' &&
         (pattern.size() < 2 || pattern[pattern.size() - 2] != '\\');
}

std::string MendPattern(std::string pattern) {
  if (pattern.size() >= 2 && pattern.front() == '/' && pattern.back() == '/')
    pattern = pattern.substr(1, pattern.size() - 2);
  if (!IsAnchored(pattern)) pattern = "^(?:" + pattern + ")$";
  return pattern;
}

void MendOneOfBranch(Json& branch) {
  if (!branch.is_object() || branch.contains("required")) return;
  const auto properties = branch.find("properties");
  if (properties == branch.end() || !properties->is_object() || properties->size() != 1) return;
  branch["required"] = Json::array({properties->begin().key()});
}

// Walks every schema; inside "properties" the keys are names, not keywords.
void MendSchemas(Json& node, bool propertyNames = false) {
  if (node.is_array()) {
    for (auto& item : node) MendSchemas(item);
    return;
  }
  if (!node.is_object()) return;
  if (!propertyNames) {
    if (const auto p = node.find("pattern"); p != node.end() && p->is_string()) *p = MendPattern(*p);
    if (const auto branches = node.find("oneOf"); branches != node.end() && branches->is_array())
      for (auto& branch : *branches) MendOneOfBranch(branch);
    if (node.value("type", std::string()) == "array")
      for (const auto& [from, to] : {std::pair{"maximum", "maxItems"}, std::pair{"minimum", "minItems"}})
        if (const auto limit = node.find(from); limit != node.end()) {
          node[to] = *limit;
          node.erase(from);
        }
  }
  for (auto& [key, value] : node.items()) MendSchemas(value, !propertyNames && key == "properties");
}

Json& At(Json& description, const std::string& pointer) {
  const Json::json_pointer at(pointer);
  if (!description.contains(at)) throw std::logic_error("Descrição da API sem " + pointer);
  return description[at];
}

void Unrequire(Json& description, const std::string& schema, const std::string& name) {
  Json& required = At(description, schema + "/required");
  for (auto it = required.begin(); it != required.end(); ++it)
    if (*it == name) {
      required.erase(it);
      return;
    }
  throw std::logic_error("Descrição da API: " + schema + " não exige " + name);
}

}  // namespace

void MendPixApiDescription(Json& description) {
  MendSchemas(description);
  const std::string s = "/components/schemas/";
  At(description, s + "DadosRecebedor").erase("required");
  Unrequire(description, s + "CobsConsultadas/properties/cobs/items/allOf/1", "idCob");
  Unrequire(description, s + "CobsVConsultadas/properties/cobs/items/allOf/1", "idCob");
  Unrequire(description, s + "PixConsultados", "cobs");
  At(description, s + "PixConsultados/required").push_back("pix");
  Unrequire(description, s + "PayloadLocationCob", "tipoCob");
  Unrequire(description, s + "CobGerada/allOf/2/properties/loc", "txid");
  Unrequire(description, s + "CobVGerada/allOf/3/properties/loc", "txid");
  Unrequire(description, s + "RecNotification", "atualizacao\"");
  At(description, s + "RecNotification/required").push_back("atualizacao");
}

const Json& PixApiDescription() {
  static const Json description = [] {
    Json d = Json::parse(PixApiDescriptionText());
    MendPixApiDescription(d);
    return d;
  }();
  return description;
}

}  // namespace norvex::sim
