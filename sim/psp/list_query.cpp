/*
 * Turns the query of a Pix list request into validated filters and a page, then applies them to
 * the sandbox's records. The constructor reads only the parameters the given list kind uses. It
 * echoes each accepted one into parametros_ and throws std::invalid_argument on the first bad
 * value. Accepts tests one record against every filter that was set, and Answer walks the records
 * in order, counting matches and keeping those that fall on the requested page. ParseDateTime
 * reads both the inicio/fim parameters and each record's timestamp.
 */
#include "sim/psp/list_query.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace norvex::sim {
namespace {

using Params = std::multimap<std::string, std::string>;

bool Digit(char c) { return c >= '0' && c <= '9'; }
bool UpperAlnum(char c) { return Digit(c) || (c >= 'A' && c <= 'Z'); }
bool Alnum(char c) { return UpperAlnum(c) || (c >= 'a' && c <= 'z'); }

// Length and characters are tested together, so an empty text passes only when min is 0.
bool Matches(std::string_view text, std::size_t min, std::size_t max, bool (*ok)(char)) {
  return text.size() >= min && text.size() <= max && std::all_of(text.begin(), text.end(), ok);
}

// `count` digits at `at`, when they are there.
bool Digits(std::string_view text, std::size_t at, std::size_t count, int& out) {
  // Bounds are checked first so the substr and the indexing stay inside the text; on failure out
  // is left untouched.
  if (at + count > text.size() || !Matches(text.substr(at, count), count, count, Digit)) return false;
  out = 0;
  for (std::size_t i = 0; i < count; ++i) out = out * 10 + (text[at + i] - '0');
  return true;
}

// Null means the parameter is absent; an empty value still counts as present.
const std::string* Find(const Params& params, const char* name) {
  const auto it = params.find(name);
  return it == params.end() ? nullptr : &it->second;
}

[[noreturn]] void Invalid(const char* name, const std::string& value) {
  throw std::invalid_argument(std::string("Parâmetro ") + name + " inválido: \"" + value + "\"");
}

// The value must be the whole text as a decimal int within [min, max]. "12x", "" or an
// out-of-range number throws through Invalid, while an absent parameter yields fallback.
int Integer(const Params& params, const char* name, int min, int max, int fallback) {
  const std::string* text = Find(params, name);
  if (!text) return fallback;
  int value = 0;
  const char* end = text->data() + text->size();
  const auto [stop, error] = std::from_chars(text->data(), end, value);
  if (error != std::errc() || stop != end || value < min || value > max) Invalid(name, *text);
  return value;
}

}  // namespace

std::optional<Instant> ParseDateTime(std::string_view t) {
  using namespace std::chrono;
  int y, mo, d, h, mi, s;
  // The fixed layout YYYY-MM-DDTHH:MM:SS fills indices 0 to 18. At least one more character (Z, a
  // fraction or an offset) must follow, hence the minimum size of 20.
  if (t.size() < 20 || !Digits(t, 0, 4, y) || t[4] != '-' || !Digits(t, 5, 2, mo) || t[7] != '-' ||
      !Digits(t, 8, 2, d) || (t[10] != 'T' && t[10] != 't') || !Digits(t, 11, 2, h) || t[13] != ':' ||
      !Digits(t, 14, 2, mi) || t[16] != ':' || !Digits(t, 17, 2, s))
    return std::nullopt;
  std::size_t at = 19;
  long long micro = 0;
  if (t[at] == '.') {
    std::size_t count = 0;
    // Digits past the sixth are consumed but dropped, so ".1234567" gives 123456 microseconds.
    for (++at; at < t.size() && Digit(t[at]); ++at, ++count)
      if (count < 6) micro = micro * 10 + (t[at] - '0');
    if (count == 0) return std::nullopt;
    // Right-pads to microseconds: ".5" becomes 500000.
    for (; count < 6; ++count) micro *= 10;
  }
  int offset = 0;  // minutes east of UTC
  // Anything other than a final Z must be exactly a ±HH:MM offset that ends the text.
  if (at + 1 != t.size() || (t[at] != 'Z' && t[at] != 'z')) {
    int oh, om;
    if (at + 6 != t.size() || (t[at] != '+' && t[at] != '-') || !Digits(t, at + 1, 2, oh) || t[at + 3] != ':' ||
        !Digits(t, at + 4, 2, om) || oh > 23 || om > 59)
      return std::nullopt;
    // For example, "-03:00" gives -180.
    offset = (t[at] == '-' ? -1 : 1) * (oh * 60 + om);
  }
  const year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
  if (!date.ok() || h > 23 || mi > 59 || s > 60) return std::nullopt;  // 60: a leap second
  // Subtracting the offset converts to UTC, so 12:00-03:00 becomes 15:00Z. A second of 60 simply
  // rolls into the next minute.
  return sys_days(date) + hours(h) + minutes(mi - offset) + seconds(s) + microseconds(micro);
}

ListQuery::ListQuery(const std::string& kind, const Params& params) {
  const bool pix = kind == "pix";
  // Each helper records the parameter it accepts in parametros_, so the answer echoes exactly the
  // filters applied. moment requires its parameter, while text and flag leave their filter unset
  // when it is absent.
  const auto moment = [&](const char* name) {
    const std::string* text = Find(params, name);
    if (!text) throw std::invalid_argument(std::string("Parâmetro ") + name + " não informado");
    const auto at = ParseDateTime(*text);
    if (!at) Invalid(name, *text);
    parametros_[name] = *text;
    return *at;
  };
  const auto text = [&](const char* name, std::size_t min, std::size_t max, bool (*ok)(char)) {
    const std::string* value = Find(params, name);
    if (!value) return std::string();
    if (!Matches(*value, min, max, ok)) Invalid(name, *value);
    parametros_[name] = *value;
    return *value;
  };
  const auto flag = [&](const char* name) -> std::optional<bool> {
    const std::string* value = Find(params, name);
    if (!value) return std::nullopt;
    if (*value != "true" && *value != "false") Invalid(name, *value);
    parametros_[name] = *value == "true";
    return *value == "true";
  };

  const bool charges = kind == "cob" || kind == "cobv";
  // Only the webhook list may leave out both bounds; giving just one of them still makes the other
  // required.
  anyTime_ = kind == "webhook" && !Find(params, "inicio") && !Find(params, "fim");
  if (!anyTime_) {
    inicio_ = moment("inicio");
    fim_ = moment("fim");
    // Equal bounds are allowed, and Accepts treats the range as inclusive at both ends.
    if (fim_ < inicio_) throw std::invalid_argument("O parâmetro fim é anterior ao parâmetro inicio");
  }
  if (pix) txid_ = text("txid", 1, 35, Alnum);
  if (pix || kind == "loc") txIdPresente_ = flag("txIdPresente");
  if (pix) devolucaoPresente_ = flag("devolucaoPresente");
  if (kind == "loc") {
    // Three or four lowercase letters pass the first check, and then only cob or cobv are kept.
    tipoCob_ = text("tipoCob", 3, 4, [](char c) { return c >= 'a' && c <= 'z'; });
    if (!tipoCob_.empty() && tipoCob_ != "cob" && tipoCob_ != "cobv") Invalid("tipoCob", tipoCob_);
  }
  if (charges || pix) {
    cpf_ = text("cpf", 11, 11, Digit);
    cnpj_ = text("cnpj", 14, 14, UpperAlnum);
    if (!cpf_.empty() && !cnpj_.empty())
      throw std::invalid_argument("Os parâmetros cpf e cnpj não podem ser usados juntos");
  }
  if (charges) {
    locationPresente_ = flag("locationPresente");
    // An empty status is treated as absent and is not echoed.
    if (const std::string* status = Find(params, "status"); status && !status->empty())
      parametros_["status"] = status_ = *status;
  }
  if (kind == "cobv" && Find(params, "loteCobVId")) {
    // Checked as a nonnegative int, then stored widened to match ListedItem::batchId.
    batch_ = Integer(params, "loteCobVId", 0, std::numeric_limits<int>::max(), 0);
    parametros_["loteCobVId"] = *batch_;
  }
  // The defaults are page 0 with 100 items. itensPorPagina is held to 1..1000, so Answer never
  // divides by zero. These two are echoed by Answer under paginacao, not here.
  pagina_ = Integer(params, "paginacao.paginaAtual", 0, std::numeric_limits<int>::max(), 0);
  itens_ = Integer(params, "paginacao.itensPorPagina", 1, 1000, 100);
}

bool ListQuery::Accepts(const ListedItem& item) const {
  const auto when = ParseDateTime(item.when);
  // When a time range applies, a record whose time cannot be parsed is excluded.
  if (!anyTime_ && (!when || *when < inicio_ || *when > fim_)) return false;
  if ((!cpf_.empty() && item.cpf != cpf_) || (!cnpj_.empty() && item.cnpj != cnpj_)) return false;
  if (!status_.empty() && item.status != status_) return false;
  if (locationPresente_ && item.hasLocation != *locationPresente_) return false;
  if (!txid_.empty() && item.txid != txid_) return false;
  // txIdPresente=true rejects records with an empty txid; false rejects those that have one.
  if (txIdPresente_ && item.txid.empty() == *txIdPresente_) return false;
  if (devolucaoPresente_ && item.hasRefund != *devolucaoPresente_) return false;
  if (!tipoCob_.empty() && item.tipoCob != tipoCob_) return false;
  return !batch_ || item.batchId == *batch_;
}

Json ListQuery::Answer(const char* key, const std::vector<ListedItem>& items) const {
  // The 64-bit product cannot overflow: page 3 with 100 items starts at match index 300.
  const std::uint64_t first = static_cast<std::uint64_t>(pagina_) * static_cast<std::uint64_t>(itens_);
  std::uint64_t total = 0;
  Json page = Json::array();
  for (const auto& item : items) {
    if (!Accepts(item)) continue;
    // total counts every accepted item, including those off the page, so the totals below cover
    // the whole filtered list.
    if (total >= first && total - first < static_cast<std::uint64_t>(itens_)) page.push_back(*item.body);
    ++total;
  }
  Json out = Json::object();
  out["parametros"] = parametros_;
  out["parametros"]["paginacao"] = {
      {"paginaAtual", pagina_},
      {"itensPorPagina", itens_},
      {"quantidadeDePaginas", std::max<std::uint64_t>(1, (total + itens_ - 1) / itens_)},
      {"quantidadeTotalDeItens", total}};
  out[key] = std::move(page);
  return out;
}

}  // namespace norvex::sim
