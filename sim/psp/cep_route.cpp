// The CEP service's published contract: GET /ws/<cep>/json/ answers 200 with
// the address object (cep with its hyphen, logradouro, complemento, unidade,
// bairro, localidade, uf, estado, regiao, ibge, gia, ddd, siafi); a CEP of
// eight digits that does not exist answers 200 {"erro": true}; a CEP that is
// not eight digits answers 400 with an HTML page.
#include "sim/psp/cep_route.h"

#include <nlohmann/json.hpp>

#include <map>
#include <regex>
#include <string>

namespace norvex::sim {
namespace {

using Json = nlohmann::ordered_json;

struct Endereco {
  const char* logradouro;
  const char* complemento;
  const char* bairro;
  const char* localidade;
  const char* uf;
  const char* estado;
  const char* regiao;
  const char* ibge;
  const char* gia;
  const char* ddd;
  const char* siafi;
};

// A few well-known public addresses.
const std::map<std::string, Endereco> kEnderecos = {
    {"01001000", {"Praça da Sé", "lado ímpar", "Sé", "São Paulo", "SP", "São Paulo", "Sudeste", "3550308", "1004",
                  "11", "7107"}},
    {"01310100", {"Avenida Paulista", "de 612 a 1510 - lado par", "Bela Vista", "São Paulo", "SP", "São Paulo",
                  "Sudeste", "3550308", "1004", "11", "7107"}},
    {"20040020", {"Avenida Rio Branco", "de 1 a 77 - lado ímpar", "Centro", "Rio de Janeiro", "RJ", "Rio de Janeiro",
                  "Sudeste", "3304557", "", "21", "6001"}},
    {"70040010", {"SBS Quadra 1", "", "Asa Sul", "Brasília", "DF", "Distrito Federal", "Centro-Oeste", "5300108", "",
                  "61", "9701"}},
};

void Json200(httplib::Response& res, const Json& corpo) {
  res.status = 200;
  res.set_content(corpo.dump(2), "application/json; charset=utf-8");
}

}  // namespace

bool AtenderCep(const httplib::Request& req, httplib::Response& res) {
  static const std::regex kCaminho(R"(^/viacep/[^/]+/ws/([^/]*)/json/?$)");
  if (req.path.rfind("/viacep/", 0) != 0) return false;
  std::smatch m;
  if (req.method != "GET" || !std::regex_match(req.path, m, kCaminho)) {
    res.status = 404;
    res.set_content("<h1>Página não encontrada</h1>", "text/html; charset=utf-8");
    return true;
  }
  const std::string cep = m[1].str();
  static const std::regex kOitoDigitos(R"(^\d{5}-?\d{3}$)");
  if (!std::regex_match(cep, kOitoDigitos)) {
    res.status = 400;
    res.set_content("<h3>Http 400</h3><p>Verifique a sua URL (Bad Request)</p>", "text/html; charset=utf-8");
    return true;
  }
  std::string digitos;
  for (char ch : cep)
    if (ch != '-') digitos += ch;
  const auto it = kEnderecos.find(digitos);
  if (it == kEnderecos.end()) {
    Json200(res, {{"erro", true}});
    return true;
  }
  const Endereco& e = it->second;
  Json200(res, {{"cep", digitos.substr(0, 5) + "-" + digitos.substr(5)},
                {"logradouro", e.logradouro},
                {"complemento", e.complemento},
                {"unidade", ""},
                {"bairro", e.bairro},
                {"localidade", e.localidade},
                {"uf", e.uf},
                {"estado", e.estado},
                {"regiao", e.regiao},
                {"ibge", e.ibge},
                {"gia", e.gia},
                {"ddd", e.ddd},
                {"siafi", e.siafi}});
  return true;
}

}  // namespace norvex::sim
