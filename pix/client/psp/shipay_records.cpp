/*
 * Describes how each Shipay record maps to JSON members, and supplies the custom readers and
 * writers those descriptions need. Each DescribeMembers registers a name, a field and a write rule
 * with RecordMembers; every custom member pairs one writer with one reader. The helpers absorb the
 * provider's varied forms: amounts as numbers or text, expiry and query dates in general or ISO
 * form, list dates in ISO form only, and balances in cents. The discount record writes and reads
 * its JSON by hand, because its shape depends on its modality.
 */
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

// The "T" and "Z" are literal text in the format.
std::string IsoDateTimeText(TDateTime value) { return FormatDateTime("yyyy-mm-dd\"T\"hh:nn:ss.zzz\"Z\"", value); }

TDateTime ReadGeneralDateTime(std::string_view text) {
  text = pixtext::TrimView(text);
  TDateTime value = 0;
  // Four leading digits send the text to the ISO 8601 parser; anything else, such as a day-first
  // date, goes to the locale's parser. Both paths give 0 on failure, so a zero TDateTime means
  // unset or unreadable.
  if (text.size() >= 4 && pixtext::IsAsciiDigit(text[0]) && pixtext::IsAsciiDigit(text[1]) &&
      pixtext::IsAsciiDigit(text[2]) && pixtext::IsAsciiDigit(text[3])) {
    int bias = 0;
    // The time-zone bias the parser returns is not used.
    return Iso8601ToDateTime(text, value, bias) ? value : 0;
  }
  return TryStrToDateTime(text, value, DefaultFormatSettings()) ? value : 0;
}

}  // namespace shipay

namespace {

using pixformat::AddAmountNumber;
using pixformat::AddTextIfNotEmpty;

// Amounts arrive as numbers or as numeric texts; anything else reads as 0.
Currency ReadAmount(json::ObjectView source, std::string_view key) {
  return pixformat::ReadAmountText(source, key);
}

TDateTime ReadIsoDateTime(json::ObjectView source, std::string_view key) {
  TDateTime value = 0;
  int bias = 0;
  // Only ISO 8601 is accepted here: the text is trimmed, and anything that does not parse gives 0.
  return Iso8601ToDateTime(pixtext::TrimView(source.GetString(key)), value, bias) ? value : 0;
}

// Quantities are read as amounts (four decimals) and written as plain numbers.
void WriteQuantity(json::ObjectRef target, std::string_view key, const double& value) {
  target.AddNumber(key, value);
}

void ReadQuantity(json::ObjectView source, std::string_view key, double& value) {
  // E.g. 2.5 or "2.5" reads as 2.5, and "abc" as 0.
  value = ReadAmount(source, key).ToDouble();
}

// A created order's expiry: always written, empty while unset; read in any
// of the forms Shipay answers with.
void WriteExpiration(json::ObjectRef target, std::string_view key, const TDateTime& value) {
  // A zero date is written as an empty string, not as a formatted zero date.
  target.AddString(key, value == 0 ? std::string() : shipay::IsoDateTimeText(value));
}

void ReadExpiration(json::ObjectView source, std::string_view key, TDateTime& value) {
  std::string text = source.GetString(key);
  for (char& c : text)
    if (c == 'T') c = ' ';
  value = shipay::ReadGeneralDateTime(text);
}

// Date-times are written as yyyy-mm-ddThh:nn:ss.zzzZ; an order's query
// answers them in any general form, a list only in ISO 8601.
void WriteIsoDateTime(json::ObjectRef target, std::string_view key, const TDateTime& value) {
  target.AddString(key, shipay::IsoDateTimeText(value));
}

void ReadAnyDateTime(json::ObjectView source, std::string_view key, TDateTime& value) {
  // Trimmed, then read as ISO 8601 or the general form; 0 when neither parses.
  value = shipay::ReadGeneralDateTime(source.GetString(key));
}

void ReadIsoDateTimeMember(json::ObjectView source, std::string_view key, TDateTime& value) {
  value = ReadIsoDateTime(source, key);
}

// An order's balance travels in cents.
void WriteBalance(json::ObjectRef target, std::string_view key, const Currency& value) {
  // Reais to cents while keeping the four-decimal scale: 12.34 (123400 ten-thousandths) becomes
  // 12340000, written as 1234.
  AddAmountNumber(target, key, Currency::FromTenThousandths(value.TenThousandths() * 100));
}

void ReadBalance(json::ObjectView source, std::string_view key, Currency& value) {
  // Cents to reais, rounded to the nearest ten-thousandth.
  const std::int64_t cents = ReadAmount(source, key).TenThousandths();
  // E.g. 1234 cents reads as 12340000 ten-thousandths; divided by 100 this gives 123400, that is
  // 12.34 reais. A fractional 12.345 (123450) becomes 1234.5 and rounds to 1235.
  value = Currency::FromTenThousandths(static_cast<std::int64_t>(std::llround(static_cast<double>(cents) / 100.0)));
}

}  // namespace

// ---- order -------------------------------------------------------------------

void TShipayBuyer::DescribeMembers(RecordMembers& members) {
  members.Text("cpf_cnpj", fcpf_cnpj);
  members.Text("email", femail);
  // Only name is always written; document, email and phone use the default write rule.
  members.Text("name", name, MemberWrite::Always);
  members.Text("phone", phone);
}

void TShipayBuyer::SetCpf_cnpj(std::string_view value) {
  // Punctuation is dropped first, so a formatted document is validated on its digits alone. More
  // than 11 digits selects the CNPJ check, otherwise the CPF check.
  std::string digits = pixtext::OnlyDigits(value);
  if (!digits.empty()) {
    const std::string problem = digits.size() > 11 ? ValidarCNPJ(digits) : ValidarCPF(digits);
    // When validation throws, nothing is stored and the previous value stays; input with no digits
    // skips validation and clears the field.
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
  // Reached only with an empty or valid address, so an invalid address never replaces the stored
  // one.
  femail = std::move(email);
}

void TShipayItem::DescribeMembers(RecordMembers& members) {
  // Every item member except name is always written, so an item sends empty strings and zero
  // amounts rather than leaving them out.
  members.Text("ean", ean, MemberWrite::Always);
  members.Text("item_title", item_title, MemberWrite::Always);
  members.Custom<double, WriteQuantity, ReadQuantity>("quantity", quantity, MemberWrite::Always);
  members.Text("sku", sku, MemberWrite::Always);
  members.LenientAmount("unit_price", unit_price, MemberWrite::Always);
  members.Text("name", name);
}

void TShipayOrder::DescribeMembers(RecordMembers& members) {
  // The buyer and items register under their own object and array names, "buyer" and "items".
  members.Record(buyer);
  members.List(items);
  members.Text("callback_url", callback_url);
  members.Int("expiration", expiration);
  members.Text("order_ref", order_ref, MemberWrite::Always);
  members.Text("pix_dict_key", pix_dict_key);
  members.LenientAmount("total", total, MemberWrite::Always);
  // Written from the normalised private field, so SetWallet alone shapes what is sent.
  members.Text("wallet", fwallet, MemberWrite::Always);
}

// E.g. " PIX " becomes "pix", the form the conversions compare against.
void TShipayOrder::SetWallet(std::string_view value) { fwallet = text::LowerAscii(pixtext::TrimView(value)); }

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
  // The date list is cleared too, so a cleared discount has modality 0 and no dates.
  fixed_date.Clear();
}

void TShipayAmountDetailsDiscount::DoWriteToJSon(json::ObjectRef target) const {
  target.AddInteger("modality", modality);
  // Modalities above 2 write the single value; 0 to 2 write the fixed_date list instead, never
  // both.
  if (modality > 2)
    AddAmountNumber(target, "value", value);
  else
    fixed_date.WriteToJSon(target);
}

void TShipayAmountDetailsDiscount::DoReadFromJSon(json::ObjectView source) {
  modality = source.GetInteger("modality");
  // Reading follows the same split: for modality 2 or less a JSON value is ignored, and above 2
  // fixed_date is ignored; the unused member keeps what it held.
  if (modality > 2)
    value = ReadAmount(source, "value");
  else
    fixed_date.ReadFromJSon(source);
}

void TShipayAmountDetails::DescribeMembers(RecordMembers& members) {
  // Each part is its own record; the value parts and the discount report empty while their
  // modality is 0.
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
  // The plain order's members come first, then amount_details and calendar.
  TShipayOrder::DescribeMembers(members);
  members.Record(amount_details);
  members.Record(calendar);
}

// ---- answers -------------------------------------------------------------------

void TShipayOrderBase::DescribeMembers(RecordMembers& members) {
  members.Text("order_id", order_id, MemberWrite::Always);
  // Read through the status enum's text table.
  members.PixEnumeration("status", status, MemberWrite::Always);
}

void TShipayOrderCreated::DescribeMembers(RecordMembers& members) {
  TShipayOrderBase::DescribeMembers(members);
  members.Text("deep_link", deep_link);
  // The custom pair writes an unset date as an empty string and reads every form the provider
  // answers with.
  members.Custom<TDateTime, WriteExpiration, ReadExpiration>("expiration_date", expiration_date, MemberWrite::Always);
  members.Text("pix_dict_key", pix_dict_key);
  members.Text("pix_psp", pix_psp);
  members.Text("qr_code", qr_code, MemberWrite::Always);
  members.Text("qr_code_text", qr_code_text, MemberWrite::Always);
  members.Text("wallet", wallet, MemberWrite::Always);
}

void TShipayOrderInfo::DescribeMembers(RecordMembers& members) {
  TShipayOrderBase::DescribeMembers(members);
  members.List(items);
  // Converted between reais in the field and cents in the JSON.
  members.Custom<Currency, WriteBalance, ReadBalance>("balance", balance);
  members.Text("external_id", external_id);
  members.LenientAmount("paid_amount", paid_amount);
  members.Text("pix_psp", pix_psp);
  members.LenientAmount("total_order", total_order);
  members.Text("wallet", wallet, MemberWrite::Always);
  members.Text("wallet_payment_id", wallet_payment_id);
  members.Text("message", message);
  // Query answers may use either date form, so these read through ReadAnyDateTime.
  members.Custom<TDateTime, WriteIsoDateTime, ReadAnyDateTime>("created_at", created_at);
  members.Custom<TDateTime, WriteIsoDateTime, ReadAnyDateTime>("expiration_date", expiration_date);
  members.Custom<TDateTime, WriteIsoDateTime, ReadAnyDateTime>("payment_date", payment_date);
  members.Custom<TDateTime, WriteIsoDateTime, ReadAnyDateTime>("updated_at", updated_at);
}

void TShipayOrderData::DescribeMembers(RecordMembers& members) {
  TShipayOrderBase::DescribeMembers(members);
  members.Text("customer_id", customer_id, MemberWrite::Always);
  members.Text("customer_name", customer_name, MemberWrite::Always);
  // List entries carry ISO 8601 dates only; anything else reads as 0.
  members.Custom<TDateTime, WriteIsoDateTime, ReadIsoDateTimeMember>("order_created_at", order_created_at);
  members.Custom<TDateTime, WriteIsoDateTime, ReadIsoDateTimeMember>("order_expiration_date", order_expiration_date);
  members.Custom<TDateTime, WriteIsoDateTime, ReadIsoDateTimeMember>("order_payment_date", order_payment_date);
  members.Custom<TDateTime, WriteIsoDateTime, ReadIsoDateTimeMember>("order_updated_at", order_updated_at);
  members.Text("store_id", store_id, MemberWrite::Always);
  members.Text("store_name", store_name, MemberWrite::Always);
  members.Text("store_pos_id", store_pos_id, MemberWrite::Always);
  members.Text("store_pos_name", store_pos_name, MemberWrite::Always);
  members.LenientAmount("total_order", total_order, MemberWrite::Always);
  members.Text("wallet_payment_id", wallet_payment_id, MemberWrite::Always);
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
