#include "pix/client/psp/shipay_records.h"

#include <cmath>
#include <cstdint>

#include "pix/client/schemas/pix_formats.h"
#include "pix/client/schemas/pix_text.h"
#include "platform/text/text_ops.h"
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

}  // namespace

// ---- order -------------------------------------------------------------------

void TShipayBuyer::Clear() {
  fcpf_cnpj.clear();
  femail.clear();
  name.clear();
  phone.clear();
}

bool TShipayBuyer::IsEmpty() const { return fcpf_cnpj.empty() && femail.empty() && name.empty() && phone.empty(); }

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

void TShipayBuyer::DoWriteToJSon(json::ObjectRef target) const {
  AddTextIfNotEmpty(target, "cpf_cnpj", fcpf_cnpj);
  AddTextIfNotEmpty(target, "email", femail);
  target.AddString("name", name);
  AddTextIfNotEmpty(target, "phone", phone);
}

void TShipayBuyer::DoReadFromJSon(json::ObjectView source) {
  fcpf_cnpj = source.GetString("cpf_cnpj");
  femail = source.GetString("email");
  name = source.GetString("name");
  phone = source.GetString("phone");
}

void TShipayItem::Clear() {
  ean.clear();
  item_title.clear();
  quantity = 0;
  sku.clear();
  unit_price = Currency();
  name.clear();
}

bool TShipayItem::IsEmpty() const {
  return ean.empty() && item_title.empty() && quantity == 0 && sku.empty() && unit_price == Currency() &&
         name.empty();
}

void TShipayItem::DoWriteToJSon(json::ObjectRef target) const {
  target.AddString("ean", ean);
  target.AddString("item_title", item_title);
  target.AddNumber("quantity", quantity);
  target.AddString("sku", sku);
  AddAmountNumber(target, "unit_price", unit_price);
  AddTextIfNotEmpty(target, "name", name);
}

void TShipayItem::DoReadFromJSon(json::ObjectView source) {
  ean = source.GetString("ean");
  item_title = source.GetString("item_title");
  quantity = ReadAmount(source, "quantity").ToDouble();
  sku = source.GetString("sku");
  unit_price = ReadAmount(source, "unit_price");
  name = source.GetString("name");
}

void TShipayOrder::Clear() {
  buyer.Clear();
  items.Clear();
  callback_url.clear();
  expiration = 0;
  order_ref.clear();
  pix_dict_key.clear();
  total = Currency();
  fwallet.clear();
}

bool TShipayOrder::IsEmpty() const {
  return buyer.IsEmpty() && items.IsEmpty() && callback_url.empty() && expiration == 0 && order_ref.empty() &&
         pix_dict_key.empty() && total == Currency() && fwallet.empty();
}

void TShipayOrder::SetWallet(std::string_view value) { fwallet = text::LowerAscii(pixtext::TrimView(value)); }

void TShipayOrder::DoWriteToJSon(json::ObjectRef target) const {
  buyer.WriteToJSon(target);
  items.WriteToJSon(target);
  AddTextIfNotEmpty(target, "callback_url", callback_url);
  if (expiration != 0) target.AddInteger("expiration", expiration);
  target.AddString("order_ref", order_ref);
  AddTextIfNotEmpty(target, "pix_dict_key", pix_dict_key);
  AddAmountNumber(target, "total", total);
  target.AddString("wallet", fwallet);
}

void TShipayOrder::DoReadFromJSon(json::ObjectView source) {
  buyer.ReadFromJSon(source);
  items.ReadFromJSon(source);
  callback_url = source.GetString("callback_url");
  expiration = source.GetInteger("expiration");
  order_ref = source.GetString("order_ref");
  pix_dict_key = source.GetString("pix_dict_key");
  total = ReadAmount(source, "total");
  fwallet = source.GetString("wallet");
}

// ---- due-date order ------------------------------------------------------------

void TShipayAmountDetailsValue::Clear() {
  modality = 0;
  value = Currency();
}

void TShipayAmountDetailsValue::DoWriteToJSon(json::ObjectRef target) const {
  target.AddInteger("modality", modality);
  AddAmountNumber(target, "value", value);
}

void TShipayAmountDetailsValue::DoReadFromJSon(json::ObjectView source) {
  modality = source.GetInteger("modality");
  value = ReadAmount(source, "value");
}

void TShipayAmountDiscountDate::Clear() {
  date = 0;
  value = Currency();
}

void TShipayAmountDiscountDate::DoWriteToJSon(json::ObjectRef target) const {
  target.AddString("date", pixformat::DateToText(date));
  AddAmountIfNotZero(target, "value", value);
}

void TShipayAmountDiscountDate::DoReadFromJSon(json::ObjectView source) {
  date = pixformat::TextToDate(source.GetString("date"));
  value = ReadAmount(source, "value");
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

void TShipayAmountDetails::Clear() {
  discount.Clear();
  fine.Clear();
  interest.Clear();
  rebate.Clear();
}

bool TShipayAmountDetails::IsEmpty() const {
  return discount.IsEmpty() && fine.IsEmpty() && interest.IsEmpty() && rebate.IsEmpty();
}

void TShipayAmountDetails::DoWriteToJSon(json::ObjectRef target) const {
  discount.WriteToJSon(target);
  fine.WriteToJSon(target);
  rebate.WriteToJSon(target);
  interest.WriteToJSon(target);
}

void TShipayAmountDetails::DoReadFromJSon(json::ObjectView source) {
  discount.ReadFromJSon(source);
  fine.ReadFromJSon(source);
  rebate.ReadFromJSon(source);
  interest.ReadFromJSon(source);
}

void TShipayCalendar::Clear() {
  due_date = 0;
  days_valid_after_due = 0;
}

void TShipayCalendar::DoWriteToJSon(json::ObjectRef target) const {
  target.AddString("due_date", pixformat::DateToText(due_date));
  target.AddInteger("days_valid_after_due", days_valid_after_due);
}

void TShipayCalendar::DoReadFromJSon(json::ObjectView source) {
  due_date = pixformat::TextToDate(source.GetString("due_date"));
  days_valid_after_due = source.GetInteger("days_valid_after_due");
}

void TShipayOrderDueDate::Clear() {
  TShipayOrder::Clear();
  amount_details.Clear();
  calendar.Clear();
}

bool TShipayOrderDueDate::IsEmpty() const {
  return TShipayOrder::IsEmpty() && amount_details.IsEmpty() && calendar.IsEmpty();
}

void TShipayOrderDueDate::DoWriteToJSon(json::ObjectRef target) const {
  TShipayOrder::DoWriteToJSon(target);
  amount_details.WriteToJSon(target);
  calendar.WriteToJSon(target);
}

void TShipayOrderDueDate::DoReadFromJSon(json::ObjectView source) {
  TShipayOrder::DoReadFromJSon(source);
  amount_details.ReadFromJSon(source);
  calendar.ReadFromJSon(source);
}

// ---- answers -------------------------------------------------------------------

void TShipayOrderBase::Clear() {
  order_id.clear();
  status = TShipayOrderStatus::spsNone;
}

bool TShipayOrderBase::IsEmpty() const { return order_id.empty() && status == TShipayOrderStatus::spsNone; }

void TShipayOrderBase::DoWriteToJSon(json::ObjectRef target) const {
  target.AddString("order_id", order_id);
  target.AddString("status", EnumToText(status));
}

void TShipayOrderBase::DoReadFromJSon(json::ObjectView source) {
  order_id = source.GetString("order_id");
  status = TextToEnum<TShipayOrderStatus>(source.GetString("status"));
}

void TShipayOrderCreated::Clear() {
  TShipayOrderBase::Clear();
  deep_link.clear();
  expiration_date = 0;
  pix_dict_key.clear();
  pix_psp.clear();
  qr_code.clear();
  qr_code_text.clear();
  wallet.clear();
}

bool TShipayOrderCreated::IsEmpty() const {
  return TShipayOrderBase::IsEmpty() && deep_link.empty() && expiration_date == 0 && pix_dict_key.empty() &&
         pix_psp.empty() && qr_code.empty() && qr_code_text.empty() && wallet.empty();
}

void TShipayOrderCreated::DoWriteToJSon(json::ObjectRef target) const {
  TShipayOrderBase::DoWriteToJSon(target);
  AddTextIfNotEmpty(target, "deep_link", deep_link);
  target.AddString("expiration_date", expiration_date == 0 ? std::string() : shipay::IsoDateTimeText(expiration_date));
  AddTextIfNotEmpty(target, "pix_dict_key", pix_dict_key);
  AddTextIfNotEmpty(target, "pix_psp", pix_psp);
  target.AddString("qr_code", qr_code);
  target.AddString("qr_code_text", qr_code_text);
  target.AddString("wallet", wallet);
}

void TShipayOrderCreated::DoReadFromJSon(json::ObjectView source) {
  TShipayOrderBase::DoReadFromJSon(source);
  deep_link = source.GetString("deep_link");
  std::string expiration = source.GetString("expiration_date");
  for (char& c : expiration)
    if (c == 'T') c = ' ';
  expiration_date = shipay::ReadGeneralDateTime(expiration);
  pix_dict_key = source.GetString("pix_dict_key");
  pix_psp = source.GetString("pix_psp");
  qr_code = source.GetString("qr_code");
  qr_code_text = source.GetString("qr_code_text");
  wallet = source.GetString("wallet");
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

void TShipayOrdersList::Clear() {
  count = offset = total = 0;
  data.Clear();
}

bool TShipayOrdersList::IsEmpty() const { return count == 0 && offset == 0 && total == 0 && data.IsEmpty(); }

void TShipayOrdersList::DoWriteToJSon(json::ObjectRef target) const {
  target.AddInteger("count", count);
  target.AddInteger("offset", offset);
  target.AddInteger("total", total);
  data.WriteToJSon(target);
}

void TShipayOrdersList::DoReadFromJSon(json::ObjectView source) {
  count = source.GetInteger("count");
  offset = source.GetInteger("offset");
  total = source.GetInteger("total");
  data.ReadFromJSon(source);
}

void TShipayOrderError::Clear() {
  code = 0;
  message.clear();
}

void TShipayOrderError::DoWriteToJSon(json::ObjectRef target) const {
  target.AddInteger("code", code);
  target.AddString("message", message);
}

void TShipayOrderError::DoReadFromJSon(json::ObjectView source) {
  code = source.GetInteger("code");
  message = source.GetString("message");
}

void TShipayWallet::Clear() {
  Active = false;
  friendly_name.clear();
  logo.clear();
  minimum_payment = Currency();
  pix_dict_key.clear();
  pix_psp.clear();
  wallet.clear();
  wallet_setting_id.clear();
  wallet_setting_name.clear();
}

bool TShipayWallet::IsEmpty() const {
  return !Active && friendly_name.empty() && logo.empty() && minimum_payment == Currency() && pix_dict_key.empty() &&
         pix_psp.empty() && wallet.empty() && wallet_setting_id.empty() && wallet_setting_name.empty();
}

void TShipayWallet::DoWriteToJSon(json::ObjectRef target) const {
  target.AddBoolean("Active", Active);
  target.AddString("friendly_name", friendly_name);
  target.AddString("logo", logo);
  AddAmountNumber(target, "minimum_payment", minimum_payment);
  target.AddString("pix_dict_key", pix_dict_key);
  target.AddString("pix_psp", pix_psp);
  target.AddString("wallet", wallet);
  target.AddString("wallet_setting_id", wallet_setting_id);
  target.AddString("wallet_setting_name", wallet_setting_name);
}

void TShipayWallet::DoReadFromJSon(json::ObjectView source) {
  Active = source.GetBoolean("Active");
  friendly_name = source.GetString("friendly_name");
  logo = source.GetString("logo");
  minimum_payment = ReadAmount(source, "minimum_payment");
  pix_dict_key = source.GetString("pix_dict_key");
  pix_psp = source.GetString("pix_psp");
  wallet = source.GetString("wallet");
  wallet_setting_id = source.GetString("wallet_setting_id");
  wallet_setting_name = source.GetString("wallet_setting_name");
}

}  // namespace norvex
