// The Shipay records: which members are written and how the answers are
// read, and the translation of the order status into the standard ones.
#include <gtest/gtest.h>

#include "pix/client/psp/shipay_conversion.h"
#include "pix/client/psp/shipay_records.h"

namespace norvex {
namespace {

// Each status text goes through the JSON reader into TShipayOrderStatus, then through both
// translations to the standard charge and refund statuses.
TEST(ShipayStatus, Translation) {
  using SS = TShipayOrderStatus;
  using SC = TZOZuPIXStatusCobranca;
  using SD = TZOZuPIXStatusDevolucao;
  struct Case {
    const char* text;
    SS status;
    SC cob;
    SD dev;
  };
  // The " PENDING " row shows that the reader trims spaces and ignores case; both the empty text
  // and an unknown text become spsNone.
  const Case cases[] = {
      {"", SS::spsNone, SC::stcNENHUM, SD::stdNENHUM},
      {"unknown", SS::spsNone, SC::stcNENHUM, SD::stdNENHUM},
      {" PENDING ", SS::spsPending, SC::stcATIVA, SD::stdNENHUM},
      {"pendingv", SS::spsPendingV, SC::stcATIVA, SD::stdNENHUM},
      {"approved", SS::spsApproved, SC::stcCONCLUIDA, SD::stdNAO_REALIZADO},
      {"cancelled", SS::spsCancelled, SC::stcREMOVIDA_PELO_PSP, SD::stdNENHUM},
      {"expired", SS::spsExpired, SC::stcREMOVIDA_PELO_PSP, SD::stdNENHUM},
      {"refunded", SS::spsRefunded, SC::stcCONCLUIDA, SD::stdDEVOLVIDO},
      {"refund_pending", SS::spsRefundPending, SC::stcCONCLUIDA, SD::stdDEVOLVIDO},
      {"partial_refunded", SS::spsPartial_Refunded, SC::stcNENHUM, SD::stdEM_PROCESSAMENTO},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TShipayOrderInfo info;
    // The text is placed into the JSON without escaping, so table entries must not contain quotes
    // or backslashes.
    info.SetAsJSON(std::string(R"({"status":")") + c.text + "\"}");
    EXPECT_EQ(info.status, c.status);
    EXPECT_EQ(shipay::StatusCobranca(c.status), c.cob);
    EXPECT_EQ(shipay::StatusDevolucao(c.status), c.dev);
  }
}

// ---- records ------------------------------------------------------------------------

TEST(ShipayRecords, WritingRules) {
  TShipayOrderDueDate order;
  order.buyer.name = "Ana";
  order.order_ref = "r";
  order.total = Currency::FromTenThousandths(12345);
  order.calendar.due_date = EncodeDate(2026, 12, 20);
  order.calendar.days_valid_after_due = 5;
  order.amount_details.fine.modality = 2;
  order.amount_details.fine.value = Currency::FromTenThousandths(20000);
  order.amount_details.discount.modality = 1;
  auto& desconto = order.amount_details.discount.fixed_date.New();
  desconto.date = EncodeDate(2026, 12, 15);
  desconto.value = Currency::FromTenThousandths(10000);
  // The expected text pins the rules for writing: members in a fixed order, an empty wallet still
  // written, no value for a discount given by fixed dates, and dates as YYYY-MM-DD. Amounts are
  // ten-thousandths divided by 10000, so 12345 becomes 1.2345, 20000 becomes 2 and 10000 becomes
  // 1.
  EXPECT_EQ(order.AsJSON(),
            R"({"buyer":{"name":"Ana"},"order_ref":"r","total":1.2345,"wallet":"",)"
            R"("amount_details":{"discount":{"modality":1,"fixed_date":[{"date":"2026-12-15","value":1}]},)"
            R"("fine":{"modality":2,"value":2}},"calendar":{"due_date":"2026-12-20","days_valid_after_due":5}})");

  TShipayAmountDetailsDiscount fixo;
  // With modality 3 the reader takes value 4.5, which is 45000 ten-thousandths, and skips the
  // fixed_date array entirely.
  fixo.SetAsJSON(R"({"discount":{"modality":3,"value":4.5,"fixed_date":[{"date":"2026-12-15"}]}})");
  EXPECT_EQ(fixo.value, Currency::FromTenThousandths(45000));
  EXPECT_EQ(fixo.fixed_date.Count(), 0u) << "a modality above 2 carries a single value";

  TShipayOrderInfo info;
  // 157500 ten-thousandths are 15.75 reais, and balance is written in cents as 1575.
  info.balance = Currency::FromTenThousandths(157500);
  info.created_at = EncodeDateTime(2026, 12, 13, 10, 0, 0, 0);
  EXPECT_EQ(info.AsJSON(),
            R"({"order_id":"","status":"","balance":1575,"wallet":"","created_at":"2026-12-13T10:00:00.000Z"})");
}

TEST(ShipayRecords, ReadingRules) {
  TShipayOrderCreated created;
  // An expiration_date with no zone suffix is still read, as the same time as the one with "Z"
  // below.
  created.SetAsJSON(R"({"order_id":"x","expiration_date":"2026-12-13T10:30:00"})");
  EXPECT_EQ(created.expiration_date, EncodeDateTime(2026, 12, 13, 10, 30, 0, 0));

  TShipayOrderInfo info;
  // A balance of 1001 cents is 10.01 reais, which is 100100 ten-thousandths; the empty
  // payment_date reads as 0.
  info.SetAsJSON(R"({"balance":1001,"created_at":"2026-12-13T10:00:00Z","payment_date":"","items":[{"sku":"A"}]})");
  EXPECT_EQ(info.balance, Currency::FromTenThousandths(100100)) << "cents to reais";
  EXPECT_EQ(info.created_at, EncodeDateTime(2026, 12, 13, 10, 0, 0, 0));
  EXPECT_EQ(info.payment_date, 0);
  ASSERT_EQ(info.items.Count(), 1u);
  EXPECT_EQ(info.items.Items(0).sku, "A");

  TShipayWalletArray wallets;
  // The member name is "Active" with a capital letter, and minimum_payment arrives as a string, so
  // "0.01" becomes 100 ten-thousandths.
  wallets.SetAsJSON(R"({"wallets":[{"wallet":"pix","Active":true,"minimum_payment":"0.01"}]})");
  ASSERT_EQ(wallets.Count(), 1u);
  EXPECT_TRUE(wallets.Items(0).Active);
  EXPECT_EQ(wallets.Items(0).minimum_payment, Currency::FromTenThousandths(100));
}

TEST(ShipayRecords, BuyerChecks) {
  TShipayBuyer buyer;
  // The setter strips the punctuation and checks the document's digits; the "-00" variant fails
  // that check and throws.
  buyer.SetCpf_cnpj("123.456.789-09");
  EXPECT_EQ(buyer.cpf_cnpj(), "12345678909");
  EXPECT_THROW(buyer.SetCpf_cnpj("123.456.789-00"), EZOZuPixException);
  EXPECT_THROW(buyer.SetEmail("sem-arroba"), EZOZuPixException);
  // The email is trimmed before it is stored, and the wallet below is both trimmed and lowercased.
  buyer.SetEmail("  ana@example.com ");
  EXPECT_EQ(buyer.email(), "ana@example.com");
  TShipayOrder order;
  order.SetWallet("  PIX ");
  EXPECT_EQ(order.wallet(), "pix");
}

// '5' agrees with the EAN-13 check digit: weights 1 and 3 alternate from the left, giving 2·1 +
// 1·3 = 5, and 10 − 5 = 5. This is the digit that ends the default item's ean "2000010000005".
TEST(ShipayRecords, DefaultItemEan) { EXPECT_EQ(shipay::DigitoEAN13("200001000000"), '5'); }

}  // namespace
}  // namespace norvex
