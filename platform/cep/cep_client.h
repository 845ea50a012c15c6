#pragma once
// Postal-code (CEP) lookup at a public CEP web service that answers
// GET <base>/ws/<eight digits>/json/ with the address as a JSON object
// (cep, logradouro, complemento, bairro, localidade, uf, ibge, gia, ddd,
// siafi) or, for a well-formed CEP that does not exist, {"erro": true}.
#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/http/http_client.h"

namespace norvex::cep {

struct Endereco {
  std::string cep;  // "01310-100"
  std::string logradouro, complemento, bairro, localidade, uf, ibge, gia, ddd, siafi;
};

struct Conexao {
  std::string baseUrl = "https://viacep.com.br";
  std::string caFile;  // extra authorities to trust (PEM); the system's store always counts
  http::ProxySettings proxy;
  std::chrono::milliseconds tempoConexao{5000};
  std::chrono::milliseconds tempoTotal{15000};
};

// A lookup that could not be made: a CEP that is not eight digits, a failed
// exchange, an unexpected status or an answer that is not the service's.
// The message is Portuguese and names the cause.
class ErroConsultaCep : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The eight digits of a CEP typed with or without the hyphen and blanks;
// nullopt when it is not eight digits.
std::optional<std::string> DigitosCEP(std::string_view cep);

// The address, or nullopt when the service says the CEP does not exist.
// Throws ErroConsultaCep.
std::optional<Endereco> ConsultarCEP(std::string_view cep, const Conexao& conexao);

// The service's answer read into an address (exposed for the sandbox and
// tests). nullopt for {"erro": true}; throws ErroConsultaCep when the text is
// not the service's object.
std::optional<Endereco> LerRespostaCEP(std::string_view json);

}  // namespace norvex::cep
