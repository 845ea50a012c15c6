/*
 * Looks up a Brazilian postal code over HTTP. ConsultarCEP normalizes the input with DigitosCEP,
 * builds a GET to the service path from the connection settings, checks transport and status, and
 * hands the body to LerRespostaCEP. Every failure other than "CEP does not exist" surfaces as
 * ErroConsultaCep.
 */
#include "platform/cep/cep_client.h"

#include "platform/json/json.h"

namespace norvex::cep {

std::optional<std::string> DigitosCEP(std::string_view cep) {
  std::string digitos;
  // Hyphen, dot and blank are dropped as separators, and any other character rejects the whole
  // input: "01310-100" gives "01310100" while "01310-10a" gives nullopt.
  for (char ch : cep) {
    if (ch >= '0' && ch <= '9')
      digitos += ch;
    else if (ch != '-' && ch != '.' && ch != ' ')
      return std::nullopt;
  }
  // The length is checked after filtering, so "013 10" (five digits) passes the loop and fails
  // here.
  if (digitos.size() != 8) return std::nullopt;
  return digitos;
}

std::optional<Endereco> LerRespostaCEP(std::string_view texto) {
  try {
    const json::Document doc = json::Document::Parse(texto);
    const json::ObjectView o = doc.Root();
    if (o.GetBoolean("erro")) return std::nullopt;  // true, or "true" in newer answers
    Endereco e{o.GetString("cep"),  o.GetString("logradouro"), o.GetString("complemento"), o.GetString("bairro"),
               o.GetString("localidade"), o.GetString("uf"), o.GetString("ibge"), o.GetString("gia"),
               o.GetString("ddd"), o.GetString("siafi")};
    // An object without cep, localidade or uf is treated as not the service's answer, so an
    // unrelated JSON object raises instead of yielding an empty address.
    if (e.cep.empty() || e.localidade.empty() || e.uf.empty())
      throw ErroConsultaCep("Resposta do serviço de CEP sem endereço");
    return e;
  } catch (const json::JsonError& e) {
    throw ErroConsultaCep(std::string("Resposta do serviço de CEP inválida: ") + e.what());
  }
}

std::optional<Endereco> ConsultarCEP(std::string_view cep, const Conexao& conexao) {
  const std::optional<std::string> digitos = DigitosCEP(cep);
  if (!digitos) throw ErroConsultaCep("CEP inválido: " + std::string(cep));

  http::HttpClient cliente;
  http::ClientSettings& s = cliente.Settings();
  s.caFile = conexao.caFile;
  s.proxy = conexao.proxy;
  s.connectTimeout = conexao.tempoConexao;
  s.totalTimeout = conexao.tempoTotal;
  http::HttpRequest pedido;
  pedido.url = conexao.baseUrl + "/ws/" + *digitos + "/json/";
  pedido.headers.Add("Accept", "application/json");
  const http::HttpResponse resposta = cliente.Send(pedido);
  // A transport failure and a non-200 status give different messages; a 404 with reason "Not
  // Found" reads "Serviço de CEP respondeu 404 Not Found".
  if (!resposta.ok) throw ErroConsultaCep("Falha ao consultar o CEP: " + resposta.error);
  if (resposta.statusCode != 200)
    throw ErroConsultaCep("Serviço de CEP respondeu " + std::to_string(resposta.statusCode) +
                          (resposta.reasonPhrase.empty() ? "" : " " + resposta.reasonPhrase));
  return LerRespostaCEP(resposta.body);
}

}  // namespace norvex::cep
