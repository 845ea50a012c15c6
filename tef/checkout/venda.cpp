/*
 * Keeps the sale in INI sections: Venda holds number, start and status, Valores holds the three
 * amounts, and each payment gets a PagtoNNN section numbered from 1. Gravar rewrites every section
 * in one batch; Ler clears the sale, then reads payment sections in order until the first missing
 * number. The payment list owns its entries, refuses null ones, and finds a payment by network,
 * NSU and amount to mark it confirmed or cancelled. Totals are summed only over payments not
 * cancelled.
 */
#include "tef/checkout/venda.h"

#include <array>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "platform/ini/ini_file.h"
#include "platform/time/format_settings.h"

namespace norvex::tef {
namespace {

struct TipoPagamentoDescrito {
  std::string_view codigo;
  std::string_view descricao;
};

// Codes are compared as text, so "3" finds no description; CodigosTiposPagamento returns them in
// this order.
constexpr std::array<TipoPagamentoDescrito, 7> kTiposPagamento{{
    {"01", "Dinheiro"},
    {"02", "Cheque"},
    {"03", "Cartão de Crédito"},
    {"04", "Cartão de Débito"},
    {"05", "Carteira Digital"},
    {"06", "Vale Refeição"},
    {"99", "Outros"},
}};

constexpr char kSecaoVenda[] = "Venda";
constexpr char kSecaoValores[] = "Valores";

// "Pagto001", "Pagto002", ...: the first payment is number 1; at least three digits.
std::string SecaoPagamento(std::size_t numero) {
  std::string digits = std::to_string(numero);
  // Numbers above 999 simply get more digits: 1000 gives "Pagto1000".
  if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
  return "Pagto" + digits;
}

void WriteCurrency(IniFile& ini, std::string_view section, std::string_view key, Currency value) {
  ini.WriteString(section, key, CurrencyToStr(value, DefaultFormatSettings()));
}

Currency ReadCurrency(const IniFile& ini, std::string_view section, std::string_view key) {
  Currency value;
  // A missing or unparsable amount reads as zero.
  if (!TryStrToCurrency(ini.ReadString(section, key, ""), value, DefaultFormatSettings())) return Currency();
  return value;
}

TStatusVenda ReadStatus(const IniFile& ini) {
  const int position = ini.ReadInteger(kSecaoVenda, "Status", 0);
  const int last = static_cast<int>(TStatusVenda::stsFinalizada);
  // A stored position outside the enum reads as a free register.
  return position >= 0 && position <= last ? static_cast<TStatusVenda>(position) : TStatusVenda::stsLivre;
}

}  // namespace

void TPagamento::Clear() {
  TipoPagamento = "01";
  ValorPago = Currency();
  Hora = 0;
  NSU.clear();
  Rede.clear();
  RedeCNPJ.clear();
  Acrescimo = 0;
  Desconto = 0;
  Saque = 0;
  Confirmada = false;
  Cancelada = false;
}

std::string DescricaoTipoPagamento(std::string_view codigo) {
  for (const auto& tipo : kTiposPagamento)
    if (tipo.codigo == codigo) return std::string(tipo.descricao);
  return {};
}

std::vector<std::string> CodigosTiposPagamento() {
  std::vector<std::string> codigos;
  codigos.reserve(std::size(kTiposPagamento));
  for (const auto& tipo : kTiposPagamento) codigos.emplace_back(tipo.codigo);
  return codigos;
}

// ---- TListaPagamentos ------------------------------------------------------

std::unique_ptr<TPagamento> TListaPagamentos::Checked(std::unique_ptr<TPagamento> pagamento) {
  // Add, Insert and SetObject pass through this check, and New builds its own payment, so the list
  // never holds a null pointer.
  if (!pagamento) throw std::invalid_argument("Pagamento nulo");
  return pagamento;
}

TPagamento& TListaPagamentos::New() {
  auto pagamento = std::make_unique<TPagamento>();
  pagamento->Hora = Now();
  items_.push_back(std::move(pagamento));
  return *items_.back();
}

void TListaPagamentos::Add(std::unique_ptr<TPagamento> pagamento) { items_.push_back(Checked(std::move(pagamento))); }

void TListaPagamentos::Insert(std::size_t index, std::unique_ptr<TPagamento> pagamento) {
  if (index > items_.size()) throw std::out_of_range("Índice de pagamento fora da lista");
  items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), Checked(std::move(pagamento)));
}

void TListaPagamentos::SetObject(std::size_t index, std::unique_ptr<TPagamento> pagamento) {
  items_.at(index) = Checked(std::move(pagamento));
}

void TListaPagamentos::Delete(std::size_t index) {
  if (index >= items_.size()) throw std::out_of_range("Índice de pagamento fora da lista");
  items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
}

double TListaPagamentos::TotalPago() const {
  Currency total;
  for (const auto& pagamento : items_)
    if (!pagamento->Cancelada) total += pagamento->ValorPago;
  // The sum stays in Currency and leaves through whole centavos, so the double returned carries at
  // most two decimals.
  return static_cast<double>(total.ToCentavos()) / 100.0;
}

TPagamento* TListaPagamentos::AcharPagamento(std::string_view rede, std::string_view nsu, double valor) {
  // NaN and infinity match no payment.
  if (!std::isfinite(valor)) return nullptr;
  Currency amount;
  try {
    amount = Currency::FromDouble(valor);
  } catch (const std::out_of_range&) {
    return nullptr;  // beyond any amount a payment can hold
  }
  for (const auto& pagamento : items_)
    if (pagamento->Rede == rede && pagamento->NSU == nsu && pagamento->ValorPago == amount) return pagamento.get();
  return nullptr;
}

bool TListaPagamentos::ConfirmarPagamento(std::string_view rede, std::string_view nsu, double valor) {
  TPagamento* pagamento = AcharPagamento(rede, nsu, valor);
  if (pagamento) pagamento->Confirmada = true;
  return pagamento != nullptr;
}

bool TListaPagamentos::CancelarPagamento(std::string_view rede, std::string_view nsu, double valor) {
  TPagamento* pagamento = AcharPagamento(rede, nsu, valor);
  if (pagamento) pagamento->Cancelada = true;
  return pagamento != nullptr;
}

// ---- TVenda ----------------------------------------------------------------

TVenda::TVenda(std::filesystem::path arquivo) : arquivo_(std::move(arquivo)) { Clear(); }

void TVenda::Clear() {
  NumOperacao = 0;
  DHInicio = 0;
  Status = TStatusVenda::stsLivre;
  ValorInicial = TotalDesconto = TotalAcrescimo = Currency();
  Pagamentos.Clear();
}

Currency TVenda::TotalPago() const { return Currency::FromDouble(Pagamentos.TotalPago()); }

void TVenda::Gravar() const {
  IniFile ini(arquivo_);
  // One batch: the file is replaced once, whole, or not at all.
  ini.BeginUpdate();
  // Erasing every section first keeps payments no longer in the list out of the file; keys written
  // by anything else are dropped too.
  for (const std::string& section : ini.ReadSections()) ini.EraseSection(section);
  ini.WriteInteger(kSecaoVenda, "NumOperacao", NumOperacao);
  ini.WriteDateTime(kSecaoVenda, "DHInicio", DHInicio);
  ini.WriteInteger(kSecaoVenda, "Status", static_cast<int>(Status));
  WriteCurrency(ini, kSecaoValores, "ValorInicial", ValorInicial);
  WriteCurrency(ini, kSecaoValores, "TotalAcrescimo", TotalAcrescimo);
  WriteCurrency(ini, kSecaoValores, "TotalDesconto", TotalDesconto);
  for (std::size_t i = 0; i < Pagamentos.Count(); ++i) {
    const TPagamento& p = Pagamentos.GetObject(i);
    // Sections are numbered from 1 in list order, which is what Ler expects.
    const std::string section = SecaoPagamento(i + 1);
    ini.WriteString(section, "TipoPagamento", p.TipoPagamento);
    WriteCurrency(ini, section, "Valor", p.ValorPago);
    ini.WriteDateTime(section, "Hora", p.Hora);
    ini.WriteString(section, "NSU", p.NSU);
    ini.WriteString(section, "Rede", p.Rede);
    ini.WriteString(section, "RedeCNPJ", p.RedeCNPJ);
    ini.WriteFloat(section, "Acrescimo", p.Acrescimo);
    ini.WriteFloat(section, "Desconto", p.Desconto);
    ini.WriteFloat(section, "Saque", p.Saque);
    ini.WriteBool(section, "Confirmada", p.Confirmada);
    ini.WriteBool(section, "Cancelada", p.Cancelada);
  }
  // Nothing reaches the file until UpdateFile.
  ini.UpdateFile();
}

void TVenda::Ler() {
  Clear();
  const IniFile ini(arquivo_);
  NumOperacao = ini.ReadInteger(kSecaoVenda, "NumOperacao", 0);
  // A missing start time reads as the current time.
  DHInicio = ini.ReadDateTime(kSecaoVenda, "DHInicio", Now());
  Status = ReadStatus(ini);
  ValorInicial = ReadCurrency(ini, kSecaoValores, "ValorInicial");
  TotalAcrescimo = ReadCurrency(ini, kSecaoValores, "TotalAcrescimo");
  TotalDesconto = ReadCurrency(ini, kSecaoValores, "TotalDesconto");
  // Payments are read from Pagto001 upward until the first missing section; any payment after a
  // gap is not read.
  for (std::size_t numero = 1;; ++numero) {
    const std::string section = SecaoPagamento(numero);
    if (!ini.SectionExists(section)) break;
    auto p = std::make_unique<TPagamento>();
    // A payment without a kind code reads as "99".
    p->TipoPagamento = ini.ReadString(section, "TipoPagamento", "99");
    p->ValorPago = ReadCurrency(ini, section, "Valor");
    p->Hora = ini.ReadDateTime(section, "Hora", 0);
    p->NSU = ini.ReadString(section, "NSU", "");
    p->Rede = ini.ReadString(section, "Rede", "");
    p->RedeCNPJ = ini.ReadString(section, "RedeCNPJ", "");
    p->Acrescimo = ini.ReadFloat(section, "Acrescimo", 0);
    p->Desconto = ini.ReadFloat(section, "Desconto", 0);
    p->Saque = ini.ReadFloat(section, "Saque", 0);
    p->Confirmada = ini.ReadBool(section, "Confirmada", false);
    p->Cancelada = ini.ReadBool(section, "Cancelada", false);
    Pagamentos.Add(std::move(p));
  }
}

}  // namespace norvex::tef
