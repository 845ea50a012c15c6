/*
 * Reads, writes, compares and copies the Mercado Pago payment records declared in the header. Each
 * record follows one contract: Clear restores the defaults, IsEmpty tests that those defaults are
 * still in place, and Assign copies the data members one by one. DoWriteToJSon and DoReadFromJSon
 * map the members to JSON keys, which are named after the members. Nested records and lists are
 * not handled inline; they get the same target or source through their own WriteToJSon or
 * ReadFromJSon. The helpers in the anonymous namespace make most writes conditional, so a zero
 * number, a zero date, an unset enum or an empty text is left out, while every read fetches its
 * keys unconditionally.
 */
#include "pix/client/psp/mercadopago_records.h"

#include <cstdint>

#include "pix/client/schemas/pix_formats.h"

namespace norvex {
namespace {

using pixformat::AddTextIfNotEmpty;
using pixformat::ReadCurrency;
using pixformat::ReadDateTimeWithZone;

using pixformat::AddAmountNumber;

// Currency() is the zero amount, so a default-constructed amount is left out;
// TMercadoPagoPayment's transaction_amount_refunded calls AddAmountNumber directly so that a zero
// still appears.
void AddAmountIfNotZero(json::ObjectRef target, std::string_view key, Currency value) {
  if (value != Currency()) AddAmountNumber(target, key, value);
}

// A TDateTime of 0 is the unset mark that Clear sets and IsEmpty tests. Such a date is skipped
// together with its bias, so a bias set without a date is never written.
void AddDateTimeIfNotEmpty(json::ObjectRef target, std::string_view key, TDateTime value, int bias) {
  if (value != 0) pixformat::AddDateTimeWithZone(target, key, value, bias);
}

// Serves both the int64 refund ids and the int codes and statuses of the error records; 0 counts
// as absent, so a value of 0 can never be sent.
void AddIntegerIfNotZero(json::ObjectRef target, std::string_view key, std::int64_t value) {
  if (value != 0) target.AddInteger(key, value);
}

// The member's text; the first member of the enumeration writes nothing.
template <typename E>
void AddEnum(json::ObjectRef target, std::string_view key, E value) {
  // Example: a payment status of mpsNone adds no key, while mpsApproved adds "status": "approved"
  // from the header's table.
  AddTextIfNotEmpty(target, key, EnumToText(value));
}

template <typename E>
E ReadEnum(json::ObjectView source, std::string_view key) {
  // The inverse of AddEnum, mapping the text back through TextToEnum; E must be given explicitly
  // at each call because it cannot be deduced from the arguments.
  return TextToEnum<E>(source.GetString(key));
}

}  // namespace

// ---- payer -----------------------------------------------------------------

void TMercadoPagoPaymentPayerIdentification::Clear() {
  // Leaves exactly the state that IsEmpty tests for, so a cleared identification always reports
  // empty.
  type = TMercadoPagoPayerIdentificationType::mitNone;
  number.clear();
}

bool TMercadoPagoPaymentPayerIdentification::IsEmpty() const {
  // Both parts must be unset; a number without a type still counts as content.
  return type == TMercadoPagoPayerIdentificationType::mitNone && number.empty();
}

void TMercadoPagoPaymentPayerIdentification::Assign(const TMercadoPagoPaymentPayerIdentification& source) {
  // Copies only the data members; the name passed to the constructor stays as it was.
  type = source.type;
  number = source.number;
}

void TMercadoPagoPaymentPayerIdentification::DoWriteToJSon(json::ObjectRef target) const {
  // type is skipped while mitNone, but number goes out through AddString even when empty, so a
  // written identification always carries a number key.
  AddEnum(target, "type", type);
  target.AddString("number", number);
}

void TMercadoPagoPaymentPayerIdentification::DoReadFromJSon(json::ObjectView source) {
  type = ReadEnum<TMercadoPagoPayerIdentificationType>(source, "type");
  number = source.GetString("number");
}

void TMercadoPagoPaymentPayer::Clear() {
  email.clear();
  entity_type = TMercadoPagoPayerEntityType::metNone;
  type = TMercadoPagoPayerType::mptNone;
  id.clear();
  first_name.clear();
  last_name.clear();
  // Clears the nested identification in place instead of replacing the object, so its constructor
  // name is kept.
  identification.Clear();
}

bool TMercadoPagoPaymentPayer::IsEmpty() const {
  // A payer counts as empty only when its nested identification is empty too.
  return email.empty() && entity_type == TMercadoPagoPayerEntityType::metNone &&
         type == TMercadoPagoPayerType::mptNone && id.empty() && first_name.empty() && last_name.empty() &&
         identification.IsEmpty();
}

void TMercadoPagoPaymentPayer::Assign(const TMercadoPagoPaymentPayer& source) {
  email = source.email;
  entity_type = source.entity_type;
  type = source.type;
  id = source.id;
  first_name = source.first_name;
  last_name = source.last_name;
  identification.Assign(source.identification);
}

void TMercadoPagoPaymentPayer::DoWriteToJSon(json::ObjectRef target) const {
  // email is the only payer text written unconditionally; id and the names are dropped when empty,
  // and both enums are dropped when unset.
  target.AddString("email", email);
  AddEnum(target, "entity_type", entity_type);
  AddEnum(target, "type", type);
  AddTextIfNotEmpty(target, "id", id);
  AddTextIfNotEmpty(target, "first_name", first_name);
  AddTextIfNotEmpty(target, "last_name", last_name);
  // The identification writes itself into the same target through its own WriteToJSon, after all
  // of the payer's own members.
  identification.WriteToJSon(target);
}

void TMercadoPagoPaymentPayer::DoReadFromJSon(json::ObjectView source) {
  // Every key is read whether or not it is present, so a member the source lacks takes whatever
  // GetString gives for that key instead of keeping its old value.
  email = source.GetString("email");
  entity_type = ReadEnum<TMercadoPagoPayerEntityType>(source, "entity_type");
  type = ReadEnum<TMercadoPagoPayerType>(source, "type");
  id = source.GetString("id");
  first_name = source.GetString("first_name");
  last_name = source.GetString("last_name");
  identification.ReadFromJSon(source);
}

// ---- point of interaction ----------------------------------------------------

void TMercadoPagoPaymentTransactionData::Clear() {
  qr_code.clear();
  qr_code_base64.clear();
  ticket_url.clear();
}

bool TMercadoPagoPaymentTransactionData::IsEmpty() const {
  return qr_code.empty() && qr_code_base64.empty() && ticket_url.empty();
}

void TMercadoPagoPaymentTransactionData::Assign(const TMercadoPagoPaymentTransactionData& source) {
  qr_code = source.qr_code;
  qr_code_base64 = source.qr_code_base64;
  ticket_url = source.ticket_url;
}

void TMercadoPagoPaymentTransactionData::DoWriteToJSon(json::ObjectRef target) const {
  // All three texts are optional, so transaction data with nothing set adds no member of its own.
  AddTextIfNotEmpty(target, "qr_code", qr_code);
  AddTextIfNotEmpty(target, "qr_code_base64", qr_code_base64);
  AddTextIfNotEmpty(target, "ticket_url", ticket_url);
}

void TMercadoPagoPaymentTransactionData::DoReadFromJSon(json::ObjectView source) {
  qr_code = source.GetString("qr_code");
  qr_code_base64 = source.GetString("qr_code_base64");
  ticket_url = source.GetString("ticket_url");
}

void TMercadoPagoPointOfInteraction::Clear() {
  type.clear();
  transaction_data.Clear();
}

bool TMercadoPagoPointOfInteraction::IsEmpty() const { return type.empty() && transaction_data.IsEmpty(); }

void TMercadoPagoPointOfInteraction::Assign(const TMercadoPagoPointOfInteraction& source) {
  type = source.type;
  transaction_data.Assign(source.transaction_data);
}

void TMercadoPagoPointOfInteraction::DoWriteToJSon(json::ObjectRef target) const {
  // Unlike the transaction data texts, type goes out through AddString even when empty. The
  // transaction data then writes itself into the same target.
  target.AddString("type", type);
  transaction_data.WriteToJSon(target);
}

void TMercadoPagoPointOfInteraction::DoReadFromJSon(json::ObjectView source) {
  type = source.GetString("type");
  transaction_data.ReadFromJSon(source);
}

// ---- refund ----------------------------------------------------------------

void TMercadoPagoRefundSource::Clear() {
  id.clear();
  name.clear();
  type = TMercadoPagoRefundSourceType::mrtNone;
}

bool TMercadoPagoRefundSource::IsEmpty() const {
  return id.empty() && name.empty() && type == TMercadoPagoRefundSourceType::mrtNone;
}

void TMercadoPagoRefundSource::Assign(const TMercadoPagoRefundSource& source) {
  id = source.id;
  name = source.name;
  type = source.type;
}

void TMercadoPagoRefundSource::DoWriteToJSon(json::ObjectRef target) const {
  AddTextIfNotEmpty(target, "id", id);
  AddTextIfNotEmpty(target, "name", name);
  AddEnum(target, "type", type);
}

void TMercadoPagoRefundSource::DoReadFromJSon(json::ObjectView source) {
  id = source.GetString("id");
  name = source.GetString("name");
  type = ReadEnum<TMercadoPagoRefundSourceType>(source, "type");
}

void TMercadoPagoRefund::Clear() {
  id = 0;
  payment_id = 0;
  amount = Currency();
  date_created = 0;
  // The bias is zeroed as well, although IsEmpty never looks at it, because the bias has meaning
  // only next to a non-zero date_created.
  date_created_Bias = 0;
  unique_sequence_number.clear();
  refund_mode.clear();
  adjustment_amount = Currency();
  status = TMercadoPagoRefundStatus::mrsNone;
  reason.clear();
  source.Clear();
}

bool TMercadoPagoRefund::IsEmpty() const {
  // date_created_Bias is not tested, so a refund whose only set member is a bias still reports
  // empty.
  return id == 0 && payment_id == 0 && amount == Currency() && date_created == 0 &&
         unique_sequence_number.empty() && refund_mode.empty() && adjustment_amount == Currency() &&
         status == TMercadoPagoRefundStatus::mrsNone && reason.empty() && source.IsEmpty();
}

void TMercadoPagoRefund::Assign(const TMercadoPagoRefund& other) {
  id = other.id;
  payment_id = other.payment_id;
  amount = other.amount;
  // The date and its bias are copied as a pair, so the zone written later still belongs to the
  // same moment.
  date_created = other.date_created;
  date_created_Bias = other.date_created_Bias;
  unique_sequence_number = other.unique_sequence_number;
  refund_mode = other.refund_mode;
  adjustment_amount = other.adjustment_amount;
  status = other.status;
  reason = other.reason;
  source.Assign(other.source);
}

void TMercadoPagoRefund::AssignSchema(const TZOZuPIXSchema& other) {
  // A dynamic_cast to a reference throws std::bad_cast when source is not a TMercadoPagoRefund or
  // a class derived from it, so this generic entry accepts only refunds.
  Assign(dynamic_cast<const TMercadoPagoRefund&>(other));
}

void TMercadoPagoRefund::DoWriteToJSon(json::ObjectRef target) const {
  // Every scalar member passes through a conditional helper, so a default-constructed refund adds
  // no scalar key and leaves the rest to the nested source.
  AddIntegerIfNotZero(target, "id", id);
  AddIntegerIfNotZero(target, "payment_id", payment_id);
  AddAmountIfNotZero(target, "amount", amount);
  AddDateTimeIfNotEmpty(target, "date_created", date_created, date_created_Bias);
  AddTextIfNotEmpty(target, "unique_sequence_number", unique_sequence_number);
  AddTextIfNotEmpty(target, "refund_mode", refund_mode);
  AddAmountIfNotZero(target, "adjustment_amount", adjustment_amount);
  AddEnum(target, "status", status);
  AddTextIfNotEmpty(target, "reason", reason);
  source.WriteToJSon(target);
}

// The parameter is called from because the member named source is read at the end and would
// otherwise be hidden.
void TMercadoPagoRefund::DoReadFromJSon(json::ObjectView from) {
  id = from.GetInt64("id");
  payment_id = from.GetInt64("payment_id");
  amount = ReadCurrency(from, "amount");
  // One ISO text fills both the date and its bias through output parameters.
  ReadDateTimeWithZone(from, "date_created", date_created, date_created_Bias);
  unique_sequence_number = from.GetString("unique_sequence_number");
  refund_mode = from.GetString("refund_mode");
  adjustment_amount = ReadCurrency(from, "adjustment_amount");
  status = ReadEnum<TMercadoPagoRefundStatus>(from, "status");
  reason = from.GetString("reason");
  source.ReadFromJSon(from);
}

// ---- payment ---------------------------------------------------------------

void TMercadoPagoPayment::Clear() {
  id.clear();
  // The four dates and then the four biases go back to 0, the unset mark that
  // AddDateTimeIfNotEmpty skips.
  date_created = date_approved = date_last_update = date_of_expiration = 0;
  date_created_Bias = date_approved_Bias = date_last_update_Bias = date_of_expiration_Bias = 0;
  status = TMercadoPagoPaymentStatus::mpsNone;
  status_detail.clear();
  currency_id.clear();
  payment_method_id.clear();
  transaction_amount = Currency();
  transaction_amount_refunded = Currency();
  payer.Clear();
  point_of_interaction.Clear();
  refunds.Clear();
}

bool TMercadoPagoPayment::IsEmpty() const {
  // As in TMercadoPagoRefund, biases are not tested; the payer, the point of interaction and the
  // refund list must all be empty as well.
  return id.empty() && date_created == 0 && date_approved == 0 && date_last_update == 0 &&
         date_of_expiration == 0 && status == TMercadoPagoPaymentStatus::mpsNone && status_detail.empty() &&
         currency_id.empty() && payment_method_id.empty() && transaction_amount == Currency() &&
         transaction_amount_refunded == Currency() && payer.IsEmpty() && point_of_interaction.IsEmpty() &&
         refunds.IsEmpty();
}

void TMercadoPagoPayment::Assign(const TMercadoPagoPayment& source) {
  id = source.id;
  date_created = source.date_created;
  date_created_Bias = source.date_created_Bias;
  date_approved = source.date_approved;
  date_approved_Bias = source.date_approved_Bias;
  date_last_update = source.date_last_update;
  date_last_update_Bias = source.date_last_update_Bias;
  date_of_expiration = source.date_of_expiration;
  date_of_expiration_Bias = source.date_of_expiration_Bias;
  status = source.status;
  status_detail = source.status_detail;
  currency_id = source.currency_id;
  payment_method_id = source.payment_method_id;
  transaction_amount = source.transaction_amount;
  transaction_amount_refunded = source.transaction_amount_refunded;
  payer.Assign(source.payer);
  point_of_interaction.Assign(source.point_of_interaction);
  // The refund list is copied through its own Assign rather than element by element here.
  refunds.Assign(source.refunds);
}

void TMercadoPagoPayment::AssignSchema(const TZOZuPIXSchema& source) {
  // The same checked downcast as TMercadoPagoRefund::AssignSchema: anything other than a payment
  // throws std::bad_cast.
  Assign(dynamic_cast<const TMercadoPagoPayment&>(source));
}

void TMercadoPagoPayment::DoWriteToJSon(json::ObjectRef target) const {
  // A payment id is text, so its absence is tested with AddTextIfNotEmpty rather than against 0 as
  // for refund ids.
  AddTextIfNotEmpty(target, "id", id);
  AddDateTimeIfNotEmpty(target, "date_created", date_created, date_created_Bias);
  AddDateTimeIfNotEmpty(target, "date_approved", date_approved, date_approved_Bias);
  AddDateTimeIfNotEmpty(target, "date_last_update", date_last_update, date_last_update_Bias);
  AddDateTimeIfNotEmpty(target, "date_of_expiration", date_of_expiration, date_of_expiration_Bias);
  AddEnum(target, "status", status);
  AddTextIfNotEmpty(target, "status_detail", status_detail);
  AddTextIfNotEmpty(target, "currency_id", currency_id);
  AddTextIfNotEmpty(target, "payment_method_id", payment_method_id);
  AddAmountIfNotZero(target, "transaction_amount", transaction_amount);
  // transaction_amount_refunded is written unconditionally, so a payment with nothing refunded
  // still carries 0, whereas transaction_amount above is left out when it is 0.
  AddAmountNumber(target, "transaction_amount_refunded", transaction_amount_refunded);
  payer.WriteToJSon(target);
  point_of_interaction.WriteToJSon(target);
  refunds.WriteToJSon(target);
}

void TMercadoPagoPayment::DoReadFromJSon(json::ObjectView source) {
  id = source.GetString("id");
  // Each of the four dates fills its own date and bias pair from a single key.
  ReadDateTimeWithZone(source, "date_created", date_created, date_created_Bias);
  ReadDateTimeWithZone(source, "date_approved", date_approved, date_approved_Bias);
  ReadDateTimeWithZone(source, "date_last_update", date_last_update, date_last_update_Bias);
  ReadDateTimeWithZone(source, "date_of_expiration", date_of_expiration, date_of_expiration_Bias);
  status = ReadEnum<TMercadoPagoPaymentStatus>(source, "status");
  status_detail = source.GetString("status_detail");
  currency_id = source.GetString("currency_id");
  payment_method_id = source.GetString("payment_method_id");
  transaction_amount = ReadCurrency(source, "transaction_amount");
  transaction_amount_refunded = ReadCurrency(source, "transaction_amount_refunded");
  payer.ReadFromJSon(source);
  point_of_interaction.ReadFromJSon(source);
  refunds.ReadFromJSon(source);
}

// ---- payment request and update ----------------------------------------------

void TMercadoPagoPaymentRequest::Clear() {
  transaction_amount = Currency();
  description.clear();
  // Clears the backing field, so payment_method_id() falls back to "pix" afterwards.
  fpayment_method_id.clear();
  date_of_expiration.clear();
  authorization_code.clear();
  payer.Clear();
}

bool TMercadoPagoPaymentRequest::IsEmpty() const {
  // Tests the stored fpayment_method_id, not payment_method_id(). A cleared request is therefore
  // empty even though writing it would still emit "payment_method_id": "pix".
  return transaction_amount == Currency() && description.empty() && fpayment_method_id.empty() &&
         date_of_expiration.empty() && authorization_code.empty() && payer.IsEmpty();
}

void TMercadoPagoPaymentRequest::Assign(const TMercadoPagoPaymentRequest& source) {
  transaction_amount = source.transaction_amount;
  description = source.description;
  fpayment_method_id = source.fpayment_method_id;
  date_of_expiration = source.date_of_expiration;
  authorization_code = source.authorization_code;
  payer.Assign(source.payer);
}

std::string TMercadoPagoPaymentRequest::payment_method_id() const {
  // Returns a copy. Example: after SetPaymentMethodId("") the result is "pix"; after
  // SetPaymentMethodId("x") it is "x".
  return fpayment_method_id.empty() ? std::string("pix") : fpayment_method_id;
}

void TMercadoPagoPaymentRequest::DoWriteToJSon(json::ObjectRef target) const {
  AddAmountIfNotZero(target, "transaction_amount", transaction_amount);
  AddTextIfNotEmpty(target, "description", description);
  // This goes through the getter, so the non-empty check never skips the key: an unset method is
  // written as "pix".
  AddTextIfNotEmpty(target, "payment_method_id", payment_method_id());
  // date_of_expiration is sent exactly as stored, with none of the TDateTime formatting the
  // payment and update records use.
  AddTextIfNotEmpty(target, "date_of_expiration", date_of_expiration);
  AddTextIfNotEmpty(target, "authorization_code", authorization_code);
  payer.WriteToJSon(target);
}

void TMercadoPagoPaymentRequest::DoReadFromJSon(json::ObjectView source) {
  transaction_amount = ReadCurrency(source, "transaction_amount");
  description = source.GetString("description");
  // The raw text is stored, so an empty payment_method_id in the source leaves the field empty and
  // the getter again supplies "pix".
  fpayment_method_id = source.GetString("payment_method_id");
  date_of_expiration = source.GetString("date_of_expiration");
  authorization_code = source.GetString("authorization_code");
  payer.ReadFromJSon(source);
}

void TMercadoPagoPaymentUpdate::Clear() {
  date_of_expiration = 0;
  date_of_expiration_Bias = 0;
  status = TMercadoPagoPaymentStatus::mpsNone;
  transaction_amount = Currency();
}

bool TMercadoPagoPaymentUpdate::IsEmpty() const {
  // As elsewhere, the bias is not tested; a date_of_expiration of 0 means no new expiration was
  // set.
  return date_of_expiration == 0 && status == TMercadoPagoPaymentStatus::mpsNone &&
         transaction_amount == Currency();
}

void TMercadoPagoPaymentUpdate::Assign(const TMercadoPagoPaymentUpdate& source) {
  date_of_expiration = source.date_of_expiration;
  date_of_expiration_Bias = source.date_of_expiration_Bias;
  status = source.status;
  transaction_amount = source.transaction_amount;
}

void TMercadoPagoPaymentUpdate::DoWriteToJSon(json::ObjectRef target) const {
  // Every member is optional, so only what was set is written. Example: setting only status to
  // mpsCancelled writes just "status": "cancelled".
  AddDateTimeIfNotEmpty(target, "date_of_expiration", date_of_expiration, date_of_expiration_Bias);
  AddEnum(target, "status", status);
  AddAmountIfNotZero(target, "transaction_amount", transaction_amount);
}

void TMercadoPagoPaymentUpdate::DoReadFromJSon(json::ObjectView source) {
  ReadDateTimeWithZone(source, "date_of_expiration", date_of_expiration, date_of_expiration_Bias);
  status = ReadEnum<TMercadoPagoPaymentStatus>(source, "status");
  transaction_amount = ReadCurrency(source, "transaction_amount");
}

// ---- search answer -------------------------------------------------------------

void TMercadoPagoConsultedPaymentsPaging::Clear() { total = limit = offset = 0; }

bool TMercadoPagoConsultedPaymentsPaging::IsEmpty() const { return total == 0 && limit == 0 && offset == 0; }

void TMercadoPagoConsultedPaymentsPaging::Assign(const TMercadoPagoConsultedPaymentsPaging& source) {
  total = source.total;
  limit = source.limit;
  offset = source.offset;
}

void TMercadoPagoConsultedPaymentsPaging::DoWriteToJSon(json::ObjectRef target) const {
  // Unlike most records here, paging writes all three counters even when they are 0, so a cleared
  // paging still adds total, limit and offset.
  target.AddInteger("total", total);
  target.AddInteger("limit", limit);
  target.AddInteger("offset", offset);
}

void TMercadoPagoConsultedPaymentsPaging::DoReadFromJSon(json::ObjectView source) {
  // The counters are int and are read with GetInteger, not with GetInt64 as the refund ids are.
  total = source.GetInteger("total");
  limit = source.GetInteger("limit");
  offset = source.GetInteger("offset");
}

void TMercadoPagoConsultedPayments::Clear() {
  paging.Clear();
  results.Clear();
}

bool TMercadoPagoConsultedPayments::IsEmpty() const { return paging.IsEmpty() && results.IsEmpty(); }

void TMercadoPagoConsultedPayments::Assign(const TMercadoPagoConsultedPayments& source) {
  paging.Assign(source.paging);
  results.Assign(source.results);
}

void TMercadoPagoConsultedPayments::DoWriteToJSon(json::ObjectRef target) const {
  paging.WriteToJSon(target);
  results.WriteToJSon(target);
}

void TMercadoPagoConsultedPayments::DoReadFromJSon(json::ObjectView source) {
  paging.ReadFromJSon(source);
  results.ReadFromJSon(source);
}

// ---- refund request --------------------------------------------------------------

void TMercadoPagoRefundRequest::DoWriteToJSon(json::ObjectRef target) const {
  // amount is the only member, so a zero amount makes this record add nothing of its own.
  AddAmountIfNotZero(target, "amount", amount);
}

void TMercadoPagoRefundRequest::DoReadFromJSon(json::ObjectView source) { amount = ReadCurrency(source, "amount"); }

// ---- error answer ------------------------------------------------------------------

void TMercadoPagoErrorCause::Clear() {
  code = 0;
  description.clear();
  data.clear();
}

bool TMercadoPagoErrorCause::IsEmpty() const { return code == 0 && description.empty() && data.empty(); }

void TMercadoPagoErrorCause::Assign(const TMercadoPagoErrorCause& source) {
  code = source.code;
  description = source.description;
  data = source.data;
}

// Like the payment and the refund, the cause is held in a TZOZuPIXSchemaList and overrides
// AssignSchema with a checked downcast that throws std::bad_cast on any other type.
void TMercadoPagoErrorCause::AssignSchema(const TZOZuPIXSchema& source) {
  Assign(dynamic_cast<const TMercadoPagoErrorCause&>(source));
}

void TMercadoPagoErrorCause::DoWriteToJSon(json::ObjectRef target) const {
  // A code of 0 counts as absent, so a cause with code 0 and empty texts adds no member.
  AddIntegerIfNotZero(target, "code", code);
  AddTextIfNotEmpty(target, "description", description);
  AddTextIfNotEmpty(target, "data", data);
}

void TMercadoPagoErrorCause::DoReadFromJSon(json::ObjectView source) {
  code = source.GetInteger("code");
  description = source.GetString("description");
  data = source.GetString("data");
}

void TMercadoPagoError::Clear() {
  message.clear();
  error.clear();
  status = 0;
  cause.Clear();
}

bool TMercadoPagoError::IsEmpty() const {
  // An error with no message, no error text and no status still counts as non-empty while
  // cause.IsEmpty() is false.
  return message.empty() && error.empty() && status == 0 && cause.IsEmpty();
}

void TMercadoPagoError::Assign(const TMercadoPagoError& source) {
  message = source.message;
  error = source.error;
  status = source.status;
  cause.Assign(source.cause);
}

void TMercadoPagoError::DoWriteToJSon(json::ObjectRef target) const {
  AddTextIfNotEmpty(target, "message", message);
  AddTextIfNotEmpty(target, "error", error);
  // status is an int, and a status of 0 is omitted just as a zero code is in each cause.
  AddIntegerIfNotZero(target, "status", status);
  cause.WriteToJSon(target);
}

void TMercadoPagoError::DoReadFromJSon(json::ObjectView source) {
  message = source.GetString("message");
  error = source.GetString("error");
  status = source.GetInteger("status");
  cause.ReadFromJSon(source);
}

}  // namespace norvex
