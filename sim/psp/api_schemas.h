#pragma once
// Checks JSON bodies against the schemas of the Pix API description (mended,
// see api_description_mends.cpp) with a JSON Schema validator. The schema of
// an operation's request body and of its answers are looked up in the
// description by path template, method and status.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace norvex::sim {

// One broken rule, as the API's problem answers list them in "violacoes".
struct Violacao {
  std::string razao;
  std::string propriedade;  // e.g. "cob.valor.original"
};

class ApiSchemas {
 public:
  // The schemas of the built-in description, mended, compiled on first use.
  static const ApiSchemas& Official();
  // The schemas of another description (the tests show the published slips).
  explicit ApiSchemas(nlohmann::json description);

  // JSON pointer of the schema of the request body or of the answer with
  // `status` of an operation ("/cob/{txid}", "put"); "" when it has none.
  static std::string RequestSchema(const std::string& pathTemplate, const std::string& method);
  static std::string ResponseSchema(const std::string& pathTemplate, const std::string& method, int status);

  // What `value` breaks of the schema at `pointer`; property paths start
  // with `prefix` ("cob", "cobv", ...). Empty when it conforms.
  std::vector<Violacao> Check(const std::string& pointer, const nlohmann::json& value,
                              const std::string& prefix) const;

  ApiSchemas(const ApiSchemas&) = delete;
  ApiSchemas& operator=(const ApiSchemas&) = delete;
  ~ApiSchemas();

 private:
  struct Compiled;
  const Compiled& SchemaAt(const std::string& pointer) const;

  nlohmann::json description_;
  struct Cache;
  Cache* cache_;
};

}  // namespace norvex::sim
