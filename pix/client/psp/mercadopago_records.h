/*
 * Declares the Mercado Pago record types. Each is a TZOZuPIXSchema subclass with Clear, IsEmpty,
 * Assign and a protected DoWriteToJSon and DoReadFromJSon pair. The enumerations are built by
 * NORVEX_PIX_ENUM from tables that pair each enumerator with its text, and the first pair of every
 * table has empty text and serves as the unset value. Records nest by ownership: a payment owns a
 * payer with an identification, a point of interaction with transaction data, and a refund list;
 * the search answer owns paging and a payment list; an error owns a cause list. Each date-time is
 * a TDateTime plus an int bias that are cleared, copied and serialized together.
 */
#pragma once
// Records of Mercado Pago's payments API: the payment and its parts, the
// payment request and update, the search answer, refunds and the error
// answer. Amounts are JSON numbers with up to four decimals; date-times are
// ISO 8601 texts, kept as written with their zone (as the Pix records do).
#include <cstdint>
#include <string>
#include <string_view>

#include "pix/client/schemas/pix_enums.h"
#include "pix/client/schemas/pix_schema.h"
#include "platform/time/currency.h"
#include "platform/time/datetime.h"

namespace norvex {

// Texts are read trimmed and without regard to case; an unknown text reads
// as the first member, which is written as nothing.
#define NORVEX_MP_PAYMENT_STATUS(X)                                                           \
  X(mpsNone, "") X(mpsPending, "pending") X(mpsApproved, "approved") X(mpsAuthorized, "authorized") \
  X(mpsInProcess, "in_process") X(mpsInMediation, "in_mediation") X(mpsRejected, "rejected")        \
  X(mpsCancelled, "cancelled") X(mpsRefunded, "refunded") X(mpsChargedBack, "charged_back")
// Each X(member, text) pair ties an enumerator to the text written for it; mpsNone with its empty
// text is the value that Clear restores and IsEmpty checks, and every table below follows the same
// layout with its own prefix.
NORVEX_PIX_ENUM(TMercadoPagoPaymentStatus, NORVEX_MP_PAYMENT_STATUS)

#define NORVEX_MP_REFUND_STATUS(X)                                                         \
  X(mrsNone, "") X(mrsApproved, "approved") X(mrsInProcess, "in_process") X(mrsRejected, "rejected") \
  X(mrsCancelled, "cancelled") X(mrsAuthorized, "authorized")
NORVEX_PIX_ENUM(TMercadoPagoRefundStatus, NORVEX_MP_REFUND_STATUS)

#define NORVEX_MP_PAYER_ENTITY_TYPE(X) X(metNone, "") X(metIndividual, "individual") X(metAssociation, "association")
NORVEX_PIX_ENUM(TMercadoPagoPayerEntityType, NORVEX_MP_PAYER_ENTITY_TYPE)

#define NORVEX_MP_PAYER_TYPE(X) X(mptNone, "") X(mptCustomer, "customer") X(mptGuest, "guest")
NORVEX_PIX_ENUM(TMercadoPagoPayerType, NORVEX_MP_PAYER_TYPE)

#define NORVEX_MP_PAYER_IDENTIFICATION_TYPE(X)                                               \
  X(mitNone, "") X(mitCPF, "CPF") X(mitCNPJ, "CNPJ") X(mitCUIT, "CUIT") X(mitCUIL, "CUIL")  \
  X(mitDNI, "DNI") X(mitCURP, "CURP") X(mitRFC, "RFC") X(mitCC, "CC") X(mitRUT, "RUT") X(mitCI, "CI")
NORVEX_PIX_ENUM(TMercadoPagoPayerIdentificationType, NORVEX_MP_PAYER_IDENTIFICATION_TYPE)

#define NORVEX_MP_REFUND_SOURCE_TYPE(X) \
  X(mrtNone, "") X(mrtAdmin, "admin") X(mrtCollector, "collector") X(mrtBPP, "bpp") X(mrtMarketplace, "marketplace")
NORVEX_PIX_ENUM(TMercadoPagoRefundSourceType, NORVEX_MP_REFUND_SOURCE_TYPE)

class TMercadoPagoPaymentPayerIdentification : public TZOZuPIXSchema {
 public:
  // Nested records default to the name of the member that holds them; this one is the payer's
  // identification.
  explicit TMercadoPagoPaymentPayerIdentification(std::string objectName = "identification")
      : TZOZuPIXSchema(std::move(objectName)) {}
  void Clear() override;
  bool IsEmpty() const override;
  void Assign(const TMercadoPagoPaymentPayerIdentification& source);

  TMercadoPagoPayerIdentificationType type = TMercadoPagoPayerIdentificationType::mitNone;
  std::string number;  // always written

 protected:
  void DoWriteToJSon(json::ObjectRef target) const override;
  void DoReadFromJSon(json::ObjectView source) override;
};

// Owned by both TMercadoPagoPayment and TMercadoPagoPaymentRequest as their payer member.
class TMercadoPagoPaymentPayer : public TZOZuPIXSchema {
 public:
  explicit TMercadoPagoPaymentPayer(std::string objectName = "payer") : TZOZuPIXSchema(std::move(objectName)) {}
  void Clear() override;
  bool IsEmpty() const override;
  void Assign(const TMercadoPagoPaymentPayer& source);

  std::string email;  // always written
  TMercadoPagoPayerEntityType entity_type = TMercadoPagoPayerEntityType::metNone;
  TMercadoPagoPayerType type = TMercadoPagoPayerType::mptNone;
  std::string id;
  std::string first_name;
  std::string last_name;
  // Cleared, tested, copied, written and read together with the payer by delegating to its own
  // methods.
  TMercadoPagoPaymentPayerIdentification identification;

 protected:
  void DoWriteToJSon(json::ObjectRef target) const override;
  void DoReadFromJSon(json::ObjectView source) override;
};

// Nested under the point of interaction as transaction_data; each of its texts is written only
// when not empty.
class TMercadoPagoPaymentTransactionData : public TZOZuPIXSchema {
 public:
  explicit TMercadoPagoPaymentTransactionData(std::string objectName = "transaction_data")
      : TZOZuPIXSchema(std::move(objectName)) {}
  void Clear() override;
  bool IsEmpty() const override;
  void Assign(const TMercadoPagoPaymentTransactionData& source);

  std::string qr_code;         // the copy-and-paste code
  std::string qr_code_base64;  // the QR image
  std::string ticket_url;

 protected:
  void DoWriteToJSon(json::ObjectRef target) const override;
  void DoReadFromJSon(json::ObjectView source) override;
};

class TMercadoPagoPointOfInteraction : public TZOZuPIXSchema {
 public:
  explicit TMercadoPagoPointOfInteraction(std::string objectName = "point_of_interaction")
      : TZOZuPIXSchema(std::move(objectName)) {}
  void Clear() override;
  bool IsEmpty() const override;
  void Assign(const TMercadoPagoPointOfInteraction& source);

  std::string type;  // always written
  TMercadoPagoPaymentTransactionData transaction_data;

 protected:
  void DoWriteToJSon(json::ObjectRef target) const override;
  void DoReadFromJSon(json::ObjectView source) override;
};

// Nested in each TMercadoPagoRefund as its source member; the id and name texts and the type are
// each written only when set.
class TMercadoPagoRefundSource : public TZOZuPIXSchema {
 public:
  explicit TMercadoPagoRefundSource(std::string objectName = "source") : TZOZuPIXSchema(std::move(objectName)) {}
  void Clear() override;
  bool IsEmpty() const override;
  void Assign(const TMercadoPagoRefundSource& source);

  std::string id;
  std::string name;
  TMercadoPagoRefundSourceType type = TMercadoPagoRefundSourceType::mrtNone;

 protected:
  void DoWriteToJSon(json::ObjectRef target) const override;
  void DoReadFromJSon(json::ObjectView source) override;
};

// A refund as the provider reports it. Members are written only when not empty.
class TMercadoPagoRefund : public TZOZuPIXSchema {
 public:
  // The default name is empty, as for every top-level record and list element here, unlike the
  // nested records above.
  explicit TMercadoPagoRefund(std::string objectName = {}) : TZOZuPIXSchema(std::move(objectName)) {}
  void Clear() override;
  bool IsEmpty() const override;
  void Assign(const TMercadoPagoRefund& source);
  // Lets a refund be filled from a TZOZuPIXSchema reference, which must actually refer to a
  // refund.
  void AssignSchema(const TZOZuPIXSchema& source) override;

  // Numeric ids, whereas TMercadoPagoPayment::id is text.
  std::int64_t id = 0;
  std::int64_t payment_id = 0;
  Currency amount;
  // A date of 0 is unset; the bias beside it is then neither written nor tested by IsEmpty.
  TDateTime date_created = 0;
  int date_created_Bias = 0;
  std::string unique_sequence_number;
  std::string refund_mode;
  Currency adjustment_amount;
  TMercadoPagoRefundStatus status = TMercadoPagoRefundStatus::mrsNone;
  std::string reason;
  TMercadoPagoRefundSource source;

 protected:
  void DoWriteToJSon(json::ObjectRef target) const override;
  void DoReadFromJSon(json::ObjectView source) override;
};

// The default array name matches the payment member that holds the list.
class TMercadoPagoRefundArray : public TZOZuPIXSchemaList<TMercadoPagoRefund> {
 public:
  explicit TMercadoPagoRefundArray(std::string arrayName = "refunds") : TZOZuPIXSchemaList(std::move(arrayName)) {}
};

class TMercadoPagoPayment : public TZOZuPIXSchema {
 public:
  explicit TMercadoPagoPayment(std::string objectName = {}) : TZOZuPIXSchema(std::move(objectName)) {}
  void Clear() override;
  bool IsEmpty() const override;
  void Assign(const TMercadoPagoPayment& source);
  void AssignSchema(const TZOZuPIXSchema& source) override;

  std::string id;  // the payment id
  // Four date and bias pairs, each 0 and 0 when unset; a bias is written only alongside a non-zero
  // date.
  TDateTime date_created = 0;
  int date_created_Bias = 0;
  TDateTime date_approved = 0;
  int date_approved_Bias = 0;
  TDateTime date_last_update = 0;
  int date_last_update_Bias = 0;
  TDateTime date_of_expiration = 0;
  int date_of_expiration_Bias = 0;
  TMercadoPagoPaymentStatus status = TMercadoPagoPaymentStatus::mpsNone;
  std::string status_detail;
  std::string currency_id;
  std::string payment_method_id;
  Currency transaction_amount;
  Currency transaction_amount_refunded;  // always written
  TMercadoPagoPaymentPayer payer;
  TMercadoPagoPointOfInteraction point_of_interaction;
  TMercadoPagoRefundArray refunds;

 protected:
  void DoWriteToJSon(json::ObjectRef target) const override;
  void DoReadFromJSon(json::ObjectView source) override;
};

// Held by TMercadoPagoConsultedPayments as its results member.
class TMercadoPagoPaymentArray : public TZOZuPIXSchemaList<TMercadoPagoPayment> {
 public:
  explicit TMercadoPagoPaymentArray(std::string arrayName = "results") : TZOZuPIXSchemaList(std::move(arrayName)) {}
};

// The body of a payment creation; every member is written only when not empty.
class TMercadoPagoPaymentRequest : public TZOZuPIXSchema {
 public:
  explicit TMercadoPagoPaymentRequest(std::string objectName = {}) : TZOZuPIXSchema(std::move(objectName)) {}
  void Clear() override;
  bool IsEmpty() const override;
  void Assign(const TMercadoPagoPaymentRequest& source);

  Currency transaction_amount;
  std::string description;
  // "pix" while none is set.
  std::string payment_method_id() const;
  // Stores the text as given; an empty value brings back the getter's "pix" fallback.
  void SetPaymentMethodId(std::string_view value) { fpayment_method_id = value; }
  std::string date_of_expiration;  // already formatted
  std::string authorization_code;
  TMercadoPagoPaymentPayer payer;

 protected:
  void DoWriteToJSon(json::ObjectRef target) const override;
  void DoReadFromJSon(json::ObjectView source) override;

 private:
  // Private, so outside code reaches it only through SetPaymentMethodId and the getter with its
  // "pix" fallback.
  std::string fpayment_method_id;
};

// The body of a payment review; each member is written only when not empty.
class TMercadoPagoPaymentUpdate : public TZOZuPIXSchema {
 public:
  explicit TMercadoPagoPaymentUpdate(std::string objectName = {}) : TZOZuPIXSchema(std::move(objectName)) {}
  void Clear() override;
  bool IsEmpty() const override;
  void Assign(const TMercadoPagoPaymentUpdate& source);

  // Unlike the request's preformatted text, the expiration here is a TDateTime with a bias that is
  // formatted on write.
  TDateTime date_of_expiration = 0;
  int date_of_expiration_Bias = 0;
  TMercadoPagoPaymentStatus status = TMercadoPagoPaymentStatus::mpsNone;
  Currency transaction_amount;

 protected:
  void DoWriteToJSon(json::ObjectRef target) const override;
  void DoReadFromJSon(json::ObjectView source) override;
};

class TMercadoPagoConsultedPaymentsPaging : public TZOZuPIXSchema {
 public:
  explicit TMercadoPagoConsultedPaymentsPaging(std::string objectName = "paging")
      : TZOZuPIXSchema(std::move(objectName)) {}
  void Clear() override;
  bool IsEmpty() const override;
  void Assign(const TMercadoPagoConsultedPaymentsPaging& source);

  // The search counters; unlike the other numbers here, they are written even when 0.
  int total = 0;
  int limit = 0;
  int offset = 0;

 protected:
  void DoWriteToJSon(json::ObjectRef target) const override;
  void DoReadFromJSon(json::ObjectView source) override;
};

// The answer of a payment search.
class TMercadoPagoConsultedPayments : public TZOZuPIXSchema {
 public:
  explicit TMercadoPagoConsultedPayments(std::string objectName = {}) : TZOZuPIXSchema(std::move(objectName)) {}
  void Clear() override;
  bool IsEmpty() const override;
  void Assign(const TMercadoPagoConsultedPayments& source);

  TMercadoPagoConsultedPaymentsPaging paging;
  TMercadoPagoPaymentArray results;

 protected:
  void DoWriteToJSon(json::ObjectRef target) const override;
  void DoReadFromJSon(json::ObjectView source) override;
};

// A body with a single member: Clear, IsEmpty and Assign all work on amount alone and are defined
// inline.
class TMercadoPagoRefundRequest : public TZOZuPIXSchema {
 public:
  explicit TMercadoPagoRefundRequest(std::string objectName = {}) : TZOZuPIXSchema(std::move(objectName)) {}
  void Clear() override { amount = Currency(); }
  bool IsEmpty() const override { return amount == Currency(); }
  void Assign(const TMercadoPagoRefundRequest& source) { amount = source.amount; }

  Currency amount;  // written only when not 0

 protected:
  void DoWriteToJSon(json::ObjectRef target) const override;
  void DoReadFromJSon(json::ObjectView source) override;
};

class TMercadoPagoErrorCause : public TZOZuPIXSchema {
 public:
  // An element of TMercadoPagoErrorCauseArray, so it has an empty default name like the other list
  // elements.
  explicit TMercadoPagoErrorCause(std::string objectName = {}) : TZOZuPIXSchema(std::move(objectName)) {}
  void Clear() override;
  bool IsEmpty() const override;
  void Assign(const TMercadoPagoErrorCause& source);
  void AssignSchema(const TZOZuPIXSchema& source) override;

  int code = 0;
  std::string description;
  std::string data;

 protected:
  void DoWriteToJSon(json::ObjectRef target) const override;
  void DoReadFromJSon(json::ObjectView source) override;
};

class TMercadoPagoErrorCauseArray : public TZOZuPIXSchemaList<TMercadoPagoErrorCause> {
 public:
  explicit TMercadoPagoErrorCauseArray(std::string arrayName = "cause") : TZOZuPIXSchemaList(std::move(arrayName)) {}
};

// An error answer: two texts, an int status and a list of causes; every scalar is written only
// when it is not empty or 0.
class TMercadoPagoError : public TZOZuPIXSchema {
 public:
  explicit TMercadoPagoError(std::string objectName = {}) : TZOZuPIXSchema(std::move(objectName)) {}
  void Clear() override;
  bool IsEmpty() const override;
  void Assign(const TMercadoPagoError& source);

  std::string message;
  std::string error;
  int status = 0;
  TMercadoPagoErrorCauseArray cause;

 protected:
  void DoWriteToJSon(json::ObjectRef target) const override;
  void DoReadFromJSon(json::ObjectView source) override;
};

}  // namespace norvex
