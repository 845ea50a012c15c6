/*
 * Declares the Shipay records as TMemberRecordOf subclasses, each listing its JSON members in
 * DescribeMembers, together with list types built on TZOZuPIXSchemaList and named after their JSON
 * arrays. The document, email and wallet sit behind setters over private storage, so only
 * normalised or validated values reach the JSON. The answer records share order_id and status
 * through TShipayOrderBase, and the due-date order extends the plain order with amount details and
 * a calendar. The two date helpers at the end back the member readers.
 */
#pragma once
// Records of Shipay's order API: the order with its buyer and items, the
// due-date order, the answers to a creation, a query and a list, the wallets
// of the account and the error answer. Amounts are JSON numbers with up to
// four decimals.
#include <string>
#include <string_view>

#include "pix/client/schemas/member_record.h"
#include "pix/client/schemas/pix_enums.h"
#include "pix/client/schemas/pix_schema.h"
#include "platform/time/currency.h"
#include "platform/time/datetime.h"

namespace norvex {

// Read trimmed and without regard to case; an unknown text reads as spsNone.
#define NORVEX_SHIPAY_ORDER_STATUS(X)                                                                 \
  X(spsNone, "") X(spsPending, "pending") X(spsPendingV, "pendingv") X(spsApproved, "approved")     \
  X(spsCancelled, "cancelled") X(spsExpired, "expired") X(spsRefunded, "refunded")                  \
  X(spsRefundPending, "refund_pending") X(spsPartial_Refunded, "partial_refunded")
// Each X pairs a value with its JSON text. StatusCobranca and StatusDevolucao each list every
// value, so a new status belongs in both switches.
NORVEX_PIX_ENUM(TShipayOrderStatus, NORVEX_SHIPAY_ORDER_STATUS)

class TShipayBuyer : public TMemberRecordOf<TShipayBuyer> {
 public:
  // The order nests the buyer under this default object name.
  explicit TShipayBuyer(std::string objectName = "buyer") : TMemberRecordOf(std::move(objectName)) {}

  const std::string& cpf_cnpj() const { return fcpf_cnpj; }
  // Digits only; when any remain, a valid CPF or CNPJ (EZOZuPixException otherwise).
  void SetCpf_cnpj(std::string_view value);
  const std::string& email() const { return femail; }
  // Trimmed; when not empty, a valid address (EZOZuPixException otherwise).
  void SetEmail(std::string_view value);
  std::string name;   // always written
  std::string phone;

 protected:
  void DescribeMembers(RecordMembers& members) override;

 private:
  // Digits only; private so that every assignment goes through the validating setter.
  std::string fcpf_cnpj;
  std::string femail;
};

class TShipayItem : public TMemberRecordOf<TShipayItem> {
 public:
  explicit TShipayItem(std::string objectName = {}) : TMemberRecordOf(std::move(objectName)) {}

  std::string ean;
  std::string item_title;
  // A double, written as a plain number but read through the four-decimal amount reader.
  double quantity = 0;
  std::string sku;
  Currency unit_price;
  std::string name;  // written only when not empty

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

class TShipayItemArray : public TZOZuPIXSchemaList<TShipayItem> {
 public:
  // The items array is named "items", which PedidoDaCobranca's wrapping of the JSON text relies
  // on.
  explicit TShipayItemArray(std::string arrayName = "items") : TZOZuPIXSchemaList(std::move(arrayName)) {}
};

class TShipayOrder : public TMemberRecordOf<TShipayOrder> {
 public:
  explicit TShipayOrder(std::string objectName = {}) : TMemberRecordOf(std::move(objectName)) {}

  TShipayBuyer buyer;
  TShipayItemArray items;
  std::string callback_url;
  int expiration = 0;  // seconds; written only when not 0
  std::string order_ref;
  std::string pix_dict_key;
  Currency total;
  const std::string& wallet() const { return fwallet; }
  void SetWallet(std::string_view value);  // trimmed, lower case

 protected:
  void DescribeMembers(RecordMembers& members) override;

 private:
  // Private so the trimmed, lower-case form from SetWallet is the only one stored.
  std::string fwallet;
};

// Fine, rebate: silent while the modality is 0.
class TShipayAmountDetailsValue : public TMemberRecordOf<TShipayAmountDetailsValue> {
 public:
  explicit TShipayAmountDetailsValue(std::string objectName) : TMemberRecordOf(std::move(objectName)) {}
  // Modality 0 marks the part as unused, whatever value holds.
  bool IsEmpty() const override { return modality == 0; }

  int modality = 0;
  Currency value;

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

// Differs from the base only in its default name "interest"; fine and rebate use the base with
// names given where they are declared.
class TShipayAmountDetailsInterest : public TShipayAmountDetailsValue {
 public:
  explicit TShipayAmountDetailsInterest(std::string objectName = "interest")
      : TShipayAmountDetailsValue(std::move(objectName)) {}
};

class TShipayAmountDiscountDate : public TMemberRecordOf<TShipayAmountDiscountDate> {
 public:
  explicit TShipayAmountDiscountDate(std::string objectName = {}) : TMemberRecordOf(std::move(objectName)) {}

  TDateTime date = 0;  // written as yyyy-mm-dd
  Currency value;      // written only when not 0

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

class TShipayAmountDiscountList : public TZOZuPIXSchemaList<TShipayAmountDiscountDate> {
 public:
  explicit TShipayAmountDiscountList(std::string arrayName = "fixed_date")
      : TZOZuPIXSchemaList(std::move(arrayName)) {}
};

// A modality up to 2 carries discounts by date, a higher one a single value.
class TShipayAmountDetailsDiscount : public TZOZuPIXSchema {
 public:
  // Derives from TZOZuPIXSchema rather than TMemberRecordOf because its members change with the
  // modality, so Clear and both JSON methods are written by hand.
  explicit TShipayAmountDetailsDiscount(std::string objectName = "discount")
      : TZOZuPIXSchema(std::move(objectName)) {}
  void Clear() override;
  bool IsEmpty() const override { return modality == 0; }

  int modality = 0;
  Currency value;
  TShipayAmountDiscountList fixed_date;

 protected:
  void DoWriteToJSon(json::ObjectRef target) const override;
  void DoReadFromJSon(json::ObjectView source) override;
};

class TShipayAmountDetails : public TMemberRecordOf<TShipayAmountDetails> {
 public:
  explicit TShipayAmountDetails(std::string objectName = "amount_details") : TMemberRecordOf(std::move(objectName)) {}

  TShipayAmountDetailsDiscount discount;
  // The base class has no default name, so fine and rebate get their JSON names here.
  TShipayAmountDetailsValue fine{"fine"};
  TShipayAmountDetailsInterest interest;
  TShipayAmountDetailsValue rebate{"rebate"};

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

class TShipayCalendar : public TMemberRecordOf<TShipayCalendar> {
 public:
  explicit TShipayCalendar(std::string objectName = "calendar") : TMemberRecordOf(std::move(objectName)) {}

  TDateTime due_date = 0;  // written as yyyy-mm-dd
  int days_valid_after_due = 0;

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

// The second template argument makes TShipayOrder the base, so DescribeMembers can describe the
// order's members first.
class TShipayOrderDueDate : public TMemberRecordOf<TShipayOrderDueDate, TShipayOrder> {
 public:
  explicit TShipayOrderDueDate(std::string objectName = {})
      : TMemberRecordOf<TShipayOrderDueDate, TShipayOrder>(std::move(objectName)) {}

  TShipayAmountDetails amount_details;
  TShipayCalendar calendar;

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

class TShipayOrderBase : public TMemberRecordOf<TShipayOrderBase> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

  std::string order_id;
  // Starts as spsNone, the same value an unknown status text reads as.
  TShipayOrderStatus status = TShipayOrderStatus::spsNone;

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

class TShipayOrderCreated : public TMemberRecordOf<TShipayOrderCreated, TShipayOrderBase> {
 public:
  explicit TShipayOrderCreated(std::string objectName = {})
      : TMemberRecordOf<TShipayOrderCreated, TShipayOrderBase>(std::move(objectName)) {}

  std::string deep_link;
  // 0 when the provider gave none; PreencherCalendario then applies the one-hour default.
  TDateTime expiration_date = 0;
  std::string pix_dict_key;
  std::string pix_psp;
  std::string qr_code;
  std::string qr_code_text;
  std::string wallet;

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

class TShipayOrderInfo : public TMemberRecordOf<TShipayOrderInfo, TShipayOrderBase> {
 public:
  explicit TShipayOrderInfo(std::string objectName = {})
      : TMemberRecordOf<TShipayOrderInfo, TShipayOrderBase>(std::move(objectName)) {}

  TShipayItemArray items;
  Currency balance;  // in reais; the JSON carries cents
  std::string external_id;
  // Used as the Pix value, while total_order is the charge's original amount.
  Currency paid_amount;
  std::string pix_psp;
  Currency total_order;
  std::string wallet;
  std::string wallet_payment_id;
  std::string message;
  // Each date is 0 when absent or unreadable.
  TDateTime created_at = 0;
  TDateTime expiration_date = 0;
  TDateTime payment_date = 0;
  TDateTime updated_at = 0;

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

class TShipayOrderData : public TMemberRecordOf<TShipayOrderData, TShipayOrderBase> {
 public:
  explicit TShipayOrderData(std::string objectName = {})
      : TMemberRecordOf<TShipayOrderData, TShipayOrderBase>(std::move(objectName)) {}

  std::string customer_id;
  std::string customer_name;
  TDateTime order_created_at = 0;
  TDateTime order_expiration_date = 0;
  TDateTime order_payment_date = 0;
  TDateTime order_updated_at = 0;
  std::string store_id;
  std::string store_name;
  std::string store_pos_id;
  std::string store_pos_name;
  // A list entry's only amount, used as the Pix value in ListaParaPixConsultados.
  Currency total_order;
  std::string wallet_payment_id;

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

class TShipayOrderDataArray : public TZOZuPIXSchemaList<TShipayOrderData> {
 public:
  explicit TShipayOrderDataArray(std::string arrayName = "data") : TZOZuPIXSchemaList(std::move(arrayName)) {}
};

class TShipayOrdersList : public TMemberRecordOf<TShipayOrdersList> {
 public:
  explicit TShipayOrdersList(std::string objectName = {}) : TMemberRecordOf(std::move(objectName)) {}

  int count = 0;
  int offset = 0;
  int total = 0;
  // Entries are read from the "data" array.
  TShipayOrderDataArray data;

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

class TShipayOrderError : public TMemberRecordOf<TShipayOrderError> {
 public:
  explicit TShipayOrderError(std::string objectName = {}) : TMemberRecordOf(std::move(objectName)) {}

  int code = 0;
  std::string message;

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

class TShipayWallet : public TMemberRecordOf<TShipayWallet> {
 public:
  explicit TShipayWallet(std::string objectName = {}) : TMemberRecordOf(std::move(objectName)) {}

  bool Active = false;
  std::string friendly_name;
  std::string logo;
  Currency minimum_payment;
  std::string pix_dict_key;
  std::string pix_psp;
  std::string wallet;
  std::string wallet_setting_id;
  std::string wallet_setting_name;

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

class TShipayWalletArray : public TZOZuPIXSchemaList<TShipayWallet> {
 public:
  // Read from the array named "wallets".
  explicit TShipayWalletArray(std::string arrayName = "wallets") : TZOZuPIXSchemaList(std::move(arrayName)) {}
};

namespace shipay {

// "yyyy-mm-ddThh:nn:ss.zzzZ".
std::string IsoDateTimeText(TDateTime value);
// ISO 8601 when the text starts with four digits, otherwise the locale's
// date-time form; 0 when empty or not a date-time.
TDateTime ReadGeneralDateTime(std::string_view text);

}  // namespace shipay
}  // namespace norvex
