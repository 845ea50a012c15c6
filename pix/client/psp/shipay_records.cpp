#include "pix/client/psp/shipay_records.h"

#include <cmath>
#include <cstdint>

#include "pix/client/schemas/pix_formats.h"
#include "pix/client/schemas/pix_text.h"
#include "platform/time/format_settings.h"
#include "platform/validators/validators.h"

namespace norvex {
namespace shipay {

std::string IsoDateTimeText(TDateTime value) { return FormatDateTime("yyyy-mm-dd\"T\"hh:nn:ss.zzz\"Z\"", value); }

TDateTime ReadGeneralDateTime(std::string_view text) {
  text = pixtext::TrimView(text);
  TDateTime value = 0;
  if (text.size() >= 4 && pixtext::IsAsciiDigit(text[0]) && pixtext::IsAsciiDigit(text[1]) &&
      pixtext::IsAsciiDigit(text[2]) && pixtext::IsAsciiDigit(text[3])) {
    int bias = 0;
    return Iso8601ToDateTime(text, value, bias) ? value : 0;
  }
  return TryStrToDateTime(text, value, DefaultFormatSettings()) ? value : 0;
}

}  // namespace shipay

namespace {

using pixformat::AddAmountNumber;
using pixformat::AddTextIfNotEmpty;

void AddAmountIfNotZero(json::ObjectRef target, std::string_view key, Currency value) {
  if (value != Currency()) AddAmountNumber(target, key, value);
}

// Amounts arrive as numbers or as numeric texts; anything else reads as 0.
Currency ReadAmount(json::ObjectView source, std::string_view key) {
  return pixformat::ReadAmountText(source, key);
}

void AddDateTimeIfNotZero(json::ObjectRef target, std::string_view key, TDateTime value) {
  if (value != 0) target.AddString(key, shipay::IsoDateTimeText(value));
}

TDateTime ReadIsoDateTime(json::ObjectView source, std::string_view key) {
  TDateTime value = 0;
  int bias = 0;
  return Iso8601ToDateTime(pixtext::TrimView(source.GetString(key)), value, bias) ? value : 0;
}

std::string LowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// Quantities are read as amounts (four decimals) and written as plain numbers.
void WriteQuantity(json::ObjectRef target, std::string_view key, const double& value) {
  target.AddNumber(key, value);
}

void ReadQuantity(json::ObjectView source, std::string_view key, double& value) {
  value = ReadAmount(source, key).ToDouble();
}

// A created order's expiry: always written, empty while unset; read in any
// of the forms Shipay answers with.
void WriteExpiration(json::ObjectRef target, std::string_view key, const TDateTime& value) {
  target.AddString(key, value == 0 ? std::string() : shipay::IsoDateTimeText(value));
}

void ReadExpiration(json::ObjectView source, std::string_view key, TDateTime& value) {
  std::string text = source.GetString(key);
  for (char& c : text)
    if (c == 'T') c = ' ';
  value = shipay::ReadGeneralDateTime(text);
}

}  // namespace

// ---- order -------------------------------------------------------------------

void TShipayBuyer::DescribeMembers(RecordMembers& members) {
  members.Text("cpf_cnpj", fcpf_cnpj);
  members.Text("email", femail);
  members.Text("name", name, MemberWrite::Always);
  members.Text("phone", phone);
}

void TShipayBuyer::SetCpf_cnpj(std::string_view value) {
  std::string digits = pixtext::OnlyDigits(value);
  if (!digits.empty()) {
    const std::string problem = digits.size() > 11 ? ValidarCNPJ(digits) : ValidarCPF(digits);
    if (!problem.empty()) throw EZOZuPixException(problem);
  }
  fcpf_cnpj = std::move(digits);
}

void TShipayBuyer::SetEmail(std::string_view value) {
  std::string email = pixtext::Trim(value);
  if (!email.empty()) {
    const std::string problem = ValidarEmail(email);
    if (!problem.empty()) throw EZOZuPixException(problem);
  }
  femail = std::move(email);
}

void TShipayItem::DescribeMembers(RecordMembers& members) {
  members.Text("ean", ean, MemberWrite::Always);
  members.Text("item_title", item_title, MemberWrite::Always);
  members.Custom<double, WriteQuantity, ReadQuantity>("quantity", quantity, MemberWrite::Always);
  members.Text("sku", sku, MemberWrite::Always);
  members.LenientAmount("unit_price", unit_price, MemberWrite::Always);
  members.Text("name", name);
}

void TShipayOrder::DescribeMembers(RecordMembers& members) {
  members.Record(buyer);
  members.List(items);
  members.Text("callback_url", callback_url);
  members.Int("expiration", expiration);
  members.Text("order_ref", order_ref, MemberWrite::Always);
  members.Text("pix_dict_key", pix_dict_key);
  members.LenientAmount("total", total, MemberWrite::Always);
  members.Text("wallet", fwallet, MemberWrite::Always);
}

void TShipayOrder::SetWallet(std::string_view value) { fwallet = LowerAscii(pixtext::TrimView(value)); }

// ---- due-date order ------------------------------------------------------------

void TShipayAmountDetailsValue::DescribeMembers(RecordMembers& members) {
  members.Int("modality", modality, MemberWrite::Always);
  members.LenientAmount("value", value, MemberWrite::Always);
}

void TShipayAmountDiscountDate::DescribeMembers(RecordMembers& members) {
  members.Date("date", date, MemberWrite::Always);
  members.LenientAmount("value", value);
}

void TShipayAmountDetailsDiscount::Clear() {
  modality = 0;
  value = Currency();
  fixed_date.Clear();
}

void TShipayAmountDetailsDiscount::DoWriteToJSon(json::ObjectRef target) const {
  target.AddInteger("modality", modality);
  if (modality > 2)
    AddAmountNumber(target, "value", value);
  else
    fixed_date.WriteToJSon(target);
}

void TShipayAmountDetailsDiscount::DoReadFromJSon(json::ObjectView source) {
  modality = source.GetInteger("modality");
  if (modality > 2)
    value = ReadAmount(source, "value");
  else
    fixed_date.ReadFromJSon(source);
}

void TShipayAmountDetails::DescribeMembers(RecordMembers& members) {
  members.Record(discount);
  members.Record(fine);
  members.Record(rebate);
  members.Record(interest);
}

void TShipayCalendar::DescribeMembers(RecordMembers& members) {
  members.Date("due_date", due_date, MemberWrite::Always);
  members.Int("days_valid_after_due", days_valid_after_due, MemberWrite::Always);
}

void TShipayOrderDueDate::DescribeMembers(RecordMembers& members) {
  TShipayOrder::DescribeMembers(members);
  members.Record(amount_details);
  members.Record(calendar);
}

// ---- answers -------------------------------------------------------------------

void TShipayOrderBase::DescribeMembers(RecordMembers& members) {
  members.Text("order_id", order_id, MemberWrite::Always);
  members.PixEnumeration("status", status, MemberWrite::Always);
}

void TShipayOrderCreated::DescribeMembers(RecordMembers& members) {
  TShipayOrderBase::DescribeMembers(members);
  members.Text("deep_link", deep_link);
  members.Custom<TDateTime, WriteExpiration, ReadExpiration>("expiration_date", expiration_date, MemberWrite::Always);
  members.Text("pix_dict_key", pix_dict_key);
  members.Text("pix_psp", pix_psp);
  members.Text("qr_code", qr_code, MemberWrite::Always);
  members.Text("qr_code_text", qr_code_text, MemberWrite::Always);
  members.Text("wallet", wallet, MemberWrite::Always);
}

void TShipayOrderInfo::Clear() {
  TShipayOrderBase::Clear();
  items.Clear();
  balance = Currency();
  external_id.clear();
  paid_amount = Currency();
  pix_psp.clear();
  total_order = Currency();
  wallet.clear();
  wallet_payment_id.clear();
  message.clear();
  created_at = expiration_date = payment_date = updated_at = 0;
}

bool TShipayOrderInfo::IsEmpty() const {
  return TShipayOrderBase::IsEmpty() && items.IsEmpty() && balance == Currency() && external_id.empty() &&
         paid_amount == Currency() && pix_psp.empty() && total_order == Currency() && wallet.empty() &&
         wallet_payment_id.empty() && message.empty() && created_at == 0 && expiration_date == 0 &&
         payment_date == 0 && updated_at == 0;
}

void TShipayOrderInfo::DoWriteToJSon(json::ObjectRef target) const {
  TShipayOrderBase::DoWriteToJSon(target);
  items.WriteToJSon(target);
  if (balance != Currency())
    AddAmountNumber(target, "balance", Currency::FromTenThousandths(balance.TenThousandths() * 100));
  AddTextIfNotEmpty(target, "external_id", external_id);
  AddAmountIfNotZero(target, "paid_amount", paid_amount);
  AddTextIfNotEmpty(target, "pix_psp", pix_psp);
  AddAmountIfNotZero(target, "total_order", total_order);
  target.AddString("wallet", wallet);
  AddTextIfNotEmpty(target, "wallet_payment_id", wallet_payment_id);
  AddTextIfNotEmpty(target, "message", message);
  AddDateTimeIfNotZero(target, "created_at", created_at);
  AddDateTimeIfNotZero(target, "expiration_date", expiration_date);
  AddDateTimeIfNotZero(target, "payment_date", payment_date);
  AddDateTimeIfNotZero(target, "updated_at", updated_at);
}

void TShipayOrderInfo::DoReadFromJSon(json::ObjectView source) {
  TShipayOrderBase::DoReadFromJSon(source);
  items.ReadFromJSon(source);
  // Cents to reais, rounded to the nearest ten-thousandth.
  const std::int64_t cents = ReadAmount(source, "balance").TenThousandths();
  balance = Currency::FromTenThousandths(static_cast<std::int64_t>(std::llround(static_cast<double>(cents) / 100.0)));
  external_id = source.GetString("external_id");
  paid_amount = ReadAmount(source, "paid_amount");
  pix_psp = source.GetString("pix_psp");
  total_order = ReadAmount(source, "total_order");
  wallet = source.GetString("wallet");
  wallet_payment_id = source.GetString("wallet_payment_id");
  message = source.GetString("message");
  created_at = shipay::ReadGeneralDateTime(source.GetString("created_at"));
  expiration_date = shipay::ReadGeneralDateTime(source.GetString("expiration_date"));
  payment_date = shipay::ReadGeneralDateTime(source.GetString("payment_date"));
  updated_at = shipay::ReadGeneralDateTime(source.GetString("updated_at"));
}

void TShipayOrderData::Clear() {
  TShipayOrderBase::Clear();
  customer_id.clear();
  customer_name.clear();
  order_created_at = order_expiration_date = order_payment_date = order_updated_at = 0;
  store_id.clear();
  store_name.clear();
  store_pos_id.clear();
  store_pos_name.clear();
  total_order = Currency();
  wallet_payment_id.clear();
}

bool TShipayOrderData::IsEmpty() const {
  return TShipayOrderBase::IsEmpty() && customer_id.empty() && customer_name.empty() && order_created_at == 0 &&
         order_expiration_date == 0 && order_payment_date == 0 && order_updated_at == 0 && store_id.empty() &&
         store_name.empty() && store_pos_id.empty() && store_pos_name.empty() && total_order == Currency() &&
         wallet_payment_id.empty();
}

void TShipayOrderData::DoWriteToJSon(json::ObjectRef target) const {
  TShipayOrderBase::DoWriteToJSon(target);
  target.AddString("customer_id", customer_id);
  target.AddString("customer_name", customer_name);
  AddDateTimeIfNotZero(target, "order_created_at", order_created_at);
  AddDateTimeIfNotZero(target, "order_expiration_date", order_expiration_date);
  AddDateTimeIfNotZero(target, "order_payment_date", order_payment_date);
  AddDateTimeIfNotZero(target, "order_updated_at", order_updated_at);
  target.AddString("store_id", store_id);
  target.AddString("store_name", store_name);
  target.AddString("store_pos_id", store_pos_id);
  target.AddString("store_pos_name", store_pos_name);
  AddAmountNumber(target, "total_order", total_order);
  target.AddString("wallet_payment_id", wallet_payment_id);
}

void TShipayOrderData::DoReadFromJSon(json::ObjectView source) {
  TShipayOrderBase::DoReadFromJSon(source);
  customer_id = source.GetString("customer_id");
  customer_name = source.GetString("customer_name");
  order_created_at = ReadIsoDateTime(source, "order_created_at");
  order_expiration_date = ReadIsoDateTime(source, "order_expiration_date");
  order_payment_date = ReadIsoDateTime(source, "order_payment_date");
  order_updated_at = ReadIsoDateTime(source, "order_updated_at");
  store_id = source.GetString("store_id");
  store_name = source.GetString("store_name");
  store_pos_id = source.GetString("store_pos_id");
  store_pos_name = source.GetString("store_pos_name");
  total_order = ReadAmount(source, "total_order");
  wallet_payment_id = source.GetString("wallet_payment_id");
}

void TShipayOrdersList::DescribeMembers(RecordMembers& members) {
  members.Int("count", count, MemberWrite::Always);
  members.Int("offset", offset, MemberWrite::Always);
  members.Int("total", total, MemberWrite::Always);
  members.List(data);
}

void TShipayOrderError::DescribeMembers(RecordMembers& members) {
  members.Int("code", code, MemberWrite::Always);
  members.Text("message", message, MemberWrite::Always);
}

void TShipayWallet::DescribeMembers(RecordMembers& members) {
  members.Boolean("Active", Active, MemberWrite::Always);
  members.Text("friendly_name", friendly_name, MemberWrite::Always);
  members.Text("logo", logo, MemberWrite::Always);
  members.LenientAmount("minimum_payment", minimum_payment, MemberWrite::Always);
  members.Text("pix_dict_key", pix_dict_key, MemberWrite::Always);
  members.Text("pix_psp", pix_psp, MemberWrite::Always);
  members.Text("wallet", wallet, MemberWrite::Always);
  members.Text("wallet_setting_id", wallet_setting_id, MemberWrite::Always);
  members.Text("wallet_setting_name", wallet_setting_name, MemberWrite::Always);
}

}  // namespace norvex
