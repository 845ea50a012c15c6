#pragma once
// The filters and the page of a list request of the Pix API (GET /cob,
// /cobv and /pix), and the one place where they are applied to the
// sandbox's records.
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace norvex::sim {

using Json = nlohmann::ordered_json;
using Instant = std::chrono::sys_time<std::chrono::microseconds>;

// An RFC 3339 date-time ("2024-01-02T03:04:05.678-03:00") as an instant;
// nullopt when the text is not one. Fractions finer than a microsecond are cut.
std::optional<Instant> ParseDateTime(std::string_view text);

// What the filters look at in one record.
struct ListedItem {
  const Json* body = nullptr;
  std::string when;       // calendario.criacao of a charge, horario of a Pix
  std::string cpf, cnpj;  // the charge's debtor, the Pix's payer
  std::string status;
  std::string txid;
  bool hasLocation = false;
  bool hasRefund = false;
  std::string tipoCob;        // of a location
  std::int64_t batchId = 0;   // of a due-date charge made by a batch
};

class ListQuery {
 public:
  // Reads the query of the list of `kind` ("cob", "cobv", "pix", "loc",
  // "lotecobv" or "webhook"), taking
  // only the parameters that list has. Throws std::invalid_argument naming
  // the parameter that breaks the API's rules.
  ListQuery(const std::string& kind, const std::multimap<std::string, std::string>& params);

  // The list answer: "parametros" and, under `key`, the requested page of
  // the items (kept in the order given) that pass every filter.
  Json Answer(const char* key, const std::vector<ListedItem>& items) const;

 private:
  bool Accepts(const ListedItem& item) const;

  Json parametros_ = Json::object();  // the filters as read, echoed in the answer
  Instant inicio_{}, fim_{};
  std::string cpf_, cnpj_, status_, txid_;
  std::string tipoCob_;
  std::optional<bool> locationPresente_, txIdPresente_, devolucaoPresente_;
  std::optional<std::int64_t> batch_;
  bool anyTime_ = false;  // the webhook list may leave out inicio and fim
  int pagina_ = 0;
  int itens_ = 100;
};

}  // namespace norvex::sim
