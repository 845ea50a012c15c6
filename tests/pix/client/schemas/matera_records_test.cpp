/*
 * Checks the QR code, refund, statement, transaction, account, key and withdrawal records: the
 * exact JSON they write, what they read from realistic answers, and how enumerations map to and
 * from text. It also checks that writing, reading and writing again keeps every byte. Shared fill
 * helpers build an immediate charge and a due-date charge. The write, round-trip and Assign tests
 * all reuse them. Table-driven loops carry a case name in each failure message. The last tests
 * cover Assign, IsEmpty and Clear across nested records and lists.
 */
#include "pix/client/schemas/matera_records.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "pix/client/schemas/matera_account_records.h"
#include "pix/client/schemas/matera_alias_records.h"
#include "pix/client/schemas/matera_statement_records.h"

namespace norvex {
namespace {

// Builds exact amounts from ten-thousandths, so 1234560 is 123.456 and 105000 is 10.50.
Currency Amount(std::int64_t tenThousandths) { return Currency::FromTenThousandths(tenThousandths); }

// ---- Writing the QR code request

void FillImmediateCharge(TMateraQRCodeRequest& request) {
  // Fills an immediate charge with one extra-information pair, a second pair holding only
  // showToPayer, an image width and one recipient.
  request.currency = "BRL";
  request.totalAmount = Amount(1234560);  // 123.456
  request.externalIdentifier = "pedido-42";
  request.paymentInfo.transactionType = "InstantPayment";
  auto& instant = request.paymentInfo.instantPayment;
  instant.alias = "chave@loja.com.br";
  instant.expiration = 600;
  auto& info = instant.additionalInformation.New();
  info.name = "Pedido";
  info.content = "42";
  instant.additionalInformation.New().showToPayer = true;  // name and content stay, empty
  instant.qrCodeImageGenerationSpecification.imageWidth = 400;
  // The recipient's amount 10.50 is written as the plain number 10.5.
  auto& recipient = request.recipients.New();
  recipient.account.accountId = "ACC-1";
  recipient.amount = Amount(105000);  // 10.50
  recipient.currency = "BRL";
}

void FillDueDateCharge(TMateraQRCodeRequest& request) {
  // Starts from the immediate charge and turns it into a due-date charge. Recipients, extra
  // information and the image spec are cleared, so their keys disappear from the JSON.
  FillImmediateCharge(request);
  request.recipients.Clear();
  auto& instant = request.paymentInfo.instantPayment;
  instant.dynamicQRCodeType = TMateraDynamicQRCodeType::mqtBillingDueDate;
  instant.additionalInformation.Clear();
  instant.qrCodeImageGenerationSpecification.Clear();
  auto& due = instant.billingDueDate;
  due.dueDate = EncodeDateTime(2024, 5, 31, 23, 59, 0, 0);  // only the date is sent
  due.fines.valuePerc = Amount(25000);
  due.fines.modality = 2;
  due.interests.valuePerc = Amount(1);  // 0.0001
  auto& fixed = due.discounts.fixedDateDiscountList;
  fixed.modality = 1;
  auto& discount = fixed.fixedDateDiscounts.New();
  discount.valuePerc = Amount(50000);
  discount.date = EncodeDate(2024, 5, 20);
  fixed.fixedDateDiscounts.New().valuePerc = Amount(20000);  // no date: left out
  due.payerInformation.cpfCnpj = "12345678909";
  due.payerInformation.name = "Fulano";
  due.payerInformation.addressing.city = "Recife";
}

// One write case: a label for failure messages, a function that fills a fresh request, and the
// exact JSON expected.
struct WriteCase {
  const char* name;
  std::function<void(TMateraQRCodeRequest&)> fill;
  const char* json;
};

TEST(MateraQRCodeRequest, WritesMembersInOrderByTheirRules) {
  // Setting a single member brings in every always-written member of the top record, such as
  // currency and callbackAddress, with empty or zero values.
  const WriteCase cases[] = {
      {"only always members of the top record", [](TMateraQRCodeRequest& r) { r.externalIdentifier = "x"; },
       R"({"currency":"","totalAmount":0,"callbackAddress":"","externalIdentifier":"x"})"},
      {"immediate charge: no billingDueDate, no dynamicQRCodeType", FillImmediateCharge,
       R"({"currency":"BRL","totalAmount":123.456,"callbackAddress":"","externalIdentifier":"pedido-42",)"
       R"("paymentInfo":{"transactionType":"InstantPayment","instantPayment":{"expiration":600,)"
       R"("alias":"chave@loja.com.br","additionalInformation":[{"name":"Pedido","content":"42",)"
       R"("showToPayer":false},{"name":"","content":"","showToPayer":true}],)"
       R"("qrCodeImageGenerationSpecification":{"errorCorrectionLevel":"","imageWidth":400,)"
       R"("generateImageRendering":false}}},"recipients":[{"account":{"accountId":"ACC-1"},)"
       R"("amount":10.5,"currency":"BRL","mediatorFee":0,"recipientComment":""}]})"},
      {"due-date charge", FillDueDateCharge,
       R"({"currency":"BRL","totalAmount":123.456,"callbackAddress":"","externalIdentifier":"pedido-42",)"
       R"("paymentInfo":{"transactionType":"InstantPayment","instantPayment":{)"
       R"("dynamicQRCodeType":"BILLING_DUE_DATE","expiration":600,"alias":"chave@loja.com.br",)"
       R"("billingDueDate":{"dueDate":"2024-05-31","daysAfterDueDate":0,)"
       R"("fines":{"valuePerc":2.5,"modality":2},"discounts":{"fixedDateDiscountList":{"modality":1,)"
       R"("fixedDateDiscounts":[{"valuePerc":5,"date":"2024-05-20"},{"valuePerc":2}]}},)"
       R"("interests":{"valuePerc":0.0001,"modality":0},"payerInformation":{"cpfCnpj":"12345678909",)"
       R"("name":"Fulano","addressing":{"street":"","city":"Recife","uf":"","cep":""}}}}}})"},
      {"amounts beyond a double's precision keep every digit",
       [](TMateraQRCodeRequest& r) {
         // The largest int64 count of ten-thousandths must be written as 922337203685477.5807.
         // Going through a double would lose the last digits.
         r.totalAmount = Currency::FromTenThousandths(9223372036854775807);
         // A fresh recipient writes amount 0, and a fee of -1 ten-thousandth is written as
         // -0.0001.
         r.recipients.New().mediatorFee = Amount(-1);
       },
       R"({"currency":"","totalAmount":922337203685477.5807,"callbackAddress":"","externalIdentifier":"",)"
       R"("recipients":[{"amount":0,"currency":"","mediatorFee":-0.0001,"recipientComment":""}]})"},
  };
  for (const auto& c : cases) {
    TMateraQRCodeRequest request;
    c.fill(request);
    EXPECT_EQ(request.AsJSON(), c.json) << c.name;
  }
}

TEST(MateraQRCodeRequest, AnUntouchedRequestWritesAnEmptyObject) {
  // Unlike the first write case, nothing set at all gives "{}".
  TMateraQRCodeRequest request;
  EXPECT_TRUE(request.IsEmpty());
  EXPECT_EQ(request.AsJSON(), "{}");
}

TEST(MateraDevolucaoRequest, PerformDebitIsWrittenOnlyWhenFalse) {
  const struct {
    bool performDebit;
    const char* json;
  } cases[] = {
      {true, R"({"amount":7.25,"externalIdentifier":"dev-1","mediatorFee":0,"returnReasonCode":"MD06",)"
             R"("returnType":"TRANSACTIONVALUE"})"},
      {false, R"({"amount":7.25,"externalIdentifier":"dev-1","mediatorFee":0,"returnReasonCode":"MD06",)"
              R"("returnType":"TRANSACTIONVALUE","performDebit":false})"},
  };
  for (const auto& c : cases) {
    TMateraDevolucaoRequest request;
    // 72500 ten-thousandths is written as 7.25. performDebit is the only member that changes
    // between the two cases.
    request.amount = Amount(72500);
    request.externalIdentifier = "dev-1";
    request.returnReasonCode = "MD06";
    request.returnType = TMateraReturnType::mrtTransactionValue;
    request.performDebit = c.performDebit;
    EXPECT_EQ(request.AsJSON(), c.json) << c.performDebit;
  }
}

TEST(MateraFinancialStatement, StatusNoneIsWrittenAsEmptyText) {
  TMateraFinancialStatement statement;
  // The status enumeration is left at none, yet it is still written, as empty text.
  statement.AuthorizationDetails.number = "A1";
  EXPECT_EQ(statement.AsJSON(), R"({"status":"","AuthorizationDetails":{"number":"A1"}})");
}

// ---- Reading answers

TEST(MateraQRCodeResponse, ReadsARealisticAnswer) {
  TMateraQRCodeResponse response;
  // The answer mixes a number, a quoted amount, a null, an unknown "extra" object and padded
  // enumeration text. Every case must read without an error.
  response.SetAsJSON(R"({
    "transactionId": "TX-9", "externalIdentifier": "pedido-42", "transactionType": "InstantPayment",
    "totalAmount": 123.45, "paidAmount": "0.00", "discountAmount": null, "recipientDescription": "Loja",
    "dueDate": "2024-05-31", "expirationDate": "2024-06-01T10:00:00Z", "extra": {"ignored": true},
    "financialStatement": {"status": " created ", "AuthorizationDetails": {"number": "77"}},
    "instantPayment": {"textContent": "00020101021226...6304ABCD", "reference": "ref",
      "qrcodeURL": "https://qr.example/9", "dynamicQrCodeType": "IMMEDIATE",
      "GeneratedImage": {"imageContent": "iVBORw0KGgo=", "mimeType": "image/png", "actualImageWidth": 400}}
  })");
  EXPECT_EQ(response.transactionId, "TX-9");
  // The JSON number 123.45 becomes 1234500 ten-thousandths.
  EXPECT_EQ(response.totalAmount, Amount(1234500));
  // Both the quoted "0.00" and the null amount end up as the zero Currency.
  EXPECT_EQ(response.paidAmount, Currency());
  EXPECT_EQ(response.discountAmount, Currency());
  EXPECT_EQ(response.dueDate, EncodeDate(2024, 5, 31));
  // expirationDate keeps only the day of "2024-06-01T10:00:00Z".
  EXPECT_EQ(response.expirationDate, EncodeDate(2024, 6, 1));
  // transactionDate is absent from the answer and stays 0.
  EXPECT_EQ(response.transactionDate, 0);
  // The padded text " created " is trimmed before matching.
  EXPECT_EQ(response.financialStatement.status, TMateraTransactionStatus::mtsCreated);
  EXPECT_EQ(response.financialStatement.AuthorizationDetails.number, "77");
  // couponDetails is absent, so it stays empty.
  EXPECT_TRUE(response.couponDetails.IsEmpty());
  EXPECT_EQ(response.instantPayment.textContent, "00020101021226...6304ABCD");
  EXPECT_EQ(response.instantPayment.GeneratedImage.mimeType, "image/png");
  EXPECT_EQ(response.instantPayment.GeneratedImage.actualImageWidth, 400);
}

// A transaction answer with nested records, arrays of records, an array of strings and several
// enumerations. It is reused below as a round-trip case, so its key order and number forms are
// exactly what the record writes.
constexpr const char* kTransactionJson =
    R"({"accountId":"ACC-1","currentAmount":10.5,"totalAmount":10.5,)"
    R"("transactionDate":"2024-05-31T14:30:15.250Z","transactionId":"TX-9",)"
    R"("transactionStatus":"APPROVED","transactionType":"InstantPayment",)"
    R"("counterPart":{"name":"Loja","mobilePhones":[{"country":"55","phoneNumber":"81999990000"},)"
    R"({"phoneNumber":"81988880000"}],"taxIdentifier":{"taxId":"12345678000195","country":"BRA"}},)"
    R"("instantPayment":{"endToEndId":"E12345678202405311430abcdefghijk",)"
    R"("recipient":{"alias":"chave@loja.com.br","account":{"branch":"0001","account":"123",)"
    R"("accountType":"CC"}},"paymentReceived":[{"sender":{"name":"Fulano",)"
    R"("taxIdentifier":{"taxId":"12345678909"},"psp":{"id":"12345678","name":"Banco",)"
    R"("currencies":["BRL","USD"]}},"receivedAmount":10.5,"transactionTimestamp":"1717165815250",)"
    R"("endToEndId":"E12345678202405311430abcdefghijk"}],)"
    R"("instantPaymentCashValue":{"cashValueType":"CHANGE","value":"5.00","allowValueChange":true,)"
    R"("withdrawProviders":{"agentModality":"AGTEC","serviceProvider":"12345678"}}}})";

TEST(MateraTransactionResponse, ReadsNestedRecordsArraysAndEnumerations) {
  TMateraTransactionResponse response;
  response.SetAsJSON(kTransactionJson);
  // EXPECT_DOUBLE_EQ is used because the time of day, with its 250 ms, is a fraction.
  EXPECT_DOUBLE_EQ(response.transactionDate, EncodeDateTime(2024, 5, 31, 14, 30, 15, 250));
  EXPECT_EQ(response.transactionStatus, TMateraTransactionStatus::mtsApproved);
  // currentAmount is compared with the plain double 10.5, while totalAmount is a Currency.
  EXPECT_EQ(response.currentAmount, 10.5);
  EXPECT_EQ(response.totalAmount, Amount(105000));
  ASSERT_EQ(response.counterPart.mobilePhones.Count(), 2u);
  // The second phone has no country, yet it is still read as its own element.
  EXPECT_EQ(response.counterPart.mobilePhones.Items(1).phoneNumber, "81988880000");
  EXPECT_EQ(response.counterPart.taxIdentifier.taxId, "12345678000195");
  const auto& pix = response.instantPayment;
  EXPECT_EQ(pix.recipient.account.accountType, TMateraAccountTypeDestination::matdCC);
  ASSERT_EQ(pix.paymentReceived.Count(), 1u);
  const auto& received = pix.paymentReceived.Items(0);
  EXPECT_EQ(received.sender.name, "Fulano");
  // A JSON array of strings reads into a std::vector in order.
  EXPECT_EQ(received.sender.psp.currencies, (std::vector<std::string>{"BRL", "USD"}));
  EXPECT_EQ(received.receivedAmount, Amount(105000));
  // The digits of transactionTimestamp stay text, not a number.
  EXPECT_EQ(received.transactionTimestamp, "1717165815250");
  EXPECT_EQ(pix.instantPaymentCashValue.cashValueType, TMateraCashValueType::mcvChange);
  EXPECT_TRUE(pix.instantPaymentCashValue.allowValueChange);
  EXPECT_EQ(pix.instantPaymentCashValue.withdrawProviders.agentModality, TMateraWithdrawAgentType::mwatAGTEC);
  // boleto is absent from the answer, so the record stays empty.
  EXPECT_TRUE(response.boleto.IsEmpty());
}

TEST(MateraTransactionResponse, AValueOfTheWrongKindIsAnError) {
  TMateraTransactionResponse response;
  // Text where a number is expected, or an object where an amount is expected, throws instead of
  // being skipped.
  EXPECT_THROW(response.SetAsJSON(R"({"currentAmount":"dez"})"), EZOZuPixException);
  EXPECT_THROW(response.SetAsJSON(R"({"totalAmount":{"v":1}})"), EZOZuPixException);
}

TEST(MateraEnumerations, ReadTrimmedWithoutRegardToCaseAndUnknownAsNone) {
  const struct {
    const char* text;
    TMateraTransactionStatus status;
  } cases[] = {
      {" created ", TMateraTransactionStatus::mtsCreated},
      {"TIMEOUT", TMateraTransactionStatus::mtsTimeOut},
      {"fatal_error", TMateraTransactionStatus::mtsFatalError},
      {"PENDING", TMateraTransactionStatus::mtsNone},
      {"", TMateraTransactionStatus::mtsNone},
  };
  for (const auto& c : cases) {
    TMateraRetiradaResponse response;
    // Each case wraps its text in a {"status":"..."} answer.
    response.SetAsJSON(std::string(R"({"status":")") + c.text + "\"}");
    EXPECT_EQ(response.status, c.status) << c.text;
  }
  // Reading ignores case, but writing gives the one canonical text, "BankTransfer".
  EXPECT_EQ(MateraTextToEnum<TMateraWithdrawType>("bankTRANSFER"), TMateraWithdrawType::mwtBankTransfer);
  EXPECT_EQ(MateraEnumToText(TMateraWithdrawType::mwtBankTransfer), "BankTransfer");
  EXPECT_EQ(MateraEnumToText(TMateraAliasStatus::mastCancelDonorClaimRequest), "CANCEL_DONOR_CLAIM_REQUEST");
  EXPECT_EQ(MateraTextToEnum<TMateraAliasStatus>("pending_portability_dict"),
            TMateraAliasStatus::mastPendingPortabilityDICT);
}

TEST(MateraEnumerations, AliasTypeAndUnknownDocumentAlsoReadTheirSecondText) {
  EXPECT_EQ(MateraEnumToText(TMateraAliasType::malEVP), "EVP");
  EXPECT_EQ(MateraTextToEnum<TMateraAliasType>("evp"), TMateraAliasType::malEVP);
  // "TAX_ID" is also read as malEVP, while an unrecognised "EMAIL" gives malNone.
  EXPECT_EQ(MateraTextToEnum<TMateraAliasType>("TAX_ID"), TMateraAliasType::malEVP);
  EXPECT_EQ(MateraTextToEnum<TMateraAliasType>("EMAIL"), TMateraAliasType::malNone);
  EXPECT_EQ(MateraEnumToText(TMateraDocumentType::mdtUnknown), "UNKNOWN");
  EXPECT_EQ(MateraTextToEnum<TMateraDocumentType>("UNKNOWN"), TMateraDocumentType::mdtUnknown);
  // After trimming the leading space, "unknow" matches the document type's second text.
  EXPECT_EQ(MateraTextToEnum<TMateraDocumentType>(" unknow"), TMateraDocumentType::mdtUnknown);
  EXPECT_EQ(MateraTextToEnum<TMateraDocumentType>("TAX_ID"), TMateraDocumentType::mdtTaxID);
}

// ---- Round trips

template <typename Record>
std::function<std::unique_ptr<TZOZuPIXSchema>()> Make() {
  // Returns a factory for a fresh record behind the base type. The round-trip loop then reads and
  // writes any record class through TZOZuPIXSchema.
  return [] { return std::make_unique<Record>(); };
}

// One round-trip case: a label, a factory for an empty record, and the exact text to read and
// write back.
struct RoundTripCase {
  const char* name;
  std::function<std::unique_ptr<TZOZuPIXSchema>()> make;
  std::string json;
};

TEST(MateraRecords, WriteReadWriteGivesTheSameBytes) {
  TMateraQRCodeRequest dueDate;
  FillDueDateCharge(dueDate);
  TMateraQRCodeRequest immediate;
  FillImmediateCharge(immediate);
  // The two QR code cases take their text from AsJSON, so they check that the reader accepts
  // exactly what the writer produces.
  const RoundTripCase cases[] = {
      {"due-date QR code request", Make<TMateraQRCodeRequest>(), dueDate.AsJSON()},
      {"immediate QR code request", Make<TMateraQRCodeRequest>(), immediate.AsJSON()},
      {"transaction answer", Make<TMateraTransactionResponse>(), kTransactionJson},
      {"account request: parent's members first", Make<TMateraCreateAccountTransactionRequest>(),
       R"({"accountInternalTypeId":3,"externalIdentifier":"c-1","clientType":"PERSON",)"
       R"("accountType":"UNLIMITED_ORDINARY","documents":[{"content":"aGVsbG8=","type":"IDENTITY_FRONT"}],)"
       R"("billingAddress":{"logradouro":"Rua A","numero":"10","cidade":"Recife","estado":"PE"},)"
       R"("additionalDetailsPerson":{"mother":"Maria","monthlyIncome":2500.75,)"
       R"("rg":{"number":"123","state":"PE"}},"checkingAccountBranch":1,)"
       R"("client":{"name":"Fulano","documents":[{"type":"UNKNOWN"}],)"
       R"("taxIdentifier":{"taxId":"12345678909","country":"BRA"}}})"},
      {"Pix key answer with statistics", Make<TMateraAliasResponseV2>(),
       R"({"alias":"0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0","aliasType":"EVP",)"
       R"("status":"ACTIVE","psp":{"id":"12345678","currencies":["BRL"]},"creationDate":1717165815250,)"
       R"("personStatistics":{"spi":{"watermark":"w","settlements":{"d90":4,"m12":20,"m60":31}},)"
       R"("entries":{"registeredAccounts":2}},"aliasStatistics":{"fraudMarkers":{"totalFrauds":{"m60":1}}}})"},
      {"statement", Make<TMaterastatementResponse>(),
       R"({"statement":[{"amount":-12.3,"creditDate":"2024-05-31","entryDate":"2024-05-31T08:00:00.000Z",)"
       R"("historyCode":101,"type":"D","counterpart":{"clientType":"CORPORATE",)"
       R"("TaxIdentifier":{"taxId":"12345678000195"}},"instantPaymentCashValue":{"values":[)"
       R"({"cashValueType":"PIX_PURCHASE","value":10},{"cashValueType":"PIX_CHANGE","value":2.3}]}},)"
       R"({"description":"Tarifa","type":"S"}]})"},
      {"withdrawal request", Make<TMateraRetiradaRequest>(),
       R"({"totalAmount":99.99,"currency":"BRL","withdrawInfo":{"withdrawType":"InstantPayment",)"
       R"("futureDate":"2024-06-03","instantPayment":{"recipient":{"alias":"+5581999990000",)"
       R"("accountDestination":{"accountType":"POUPANCA"}},"initiationForm":"DICT",)"
       R"("transactionValuesDetails":{"transactionValue":99.99},"withdrawAgent":{"modality":"AGFSS"},)"
       R"("performDebit":true}},"externalIdentifier":"saque-1"})"},
  };
  for (const auto& c : cases) {
    // A new record for each case, so members left over from an earlier case cannot leak into the
    // output.
    auto record = c.make();
    record->SetAsJSON(c.json);
    EXPECT_EQ(record->AsJSON(), c.json) << c.name;
  }
}

// ---- Assign, IsEmpty and Clear

TEST(MateraRecords, AssignCopiesNestedRecordsAndListsIndependently) {
  TMateraQRCodeRequest source;
  FillDueDateCharge(source);
  // The due-date fill cleared recipients, so after this line the source has exactly one.
  source.recipients.New().recipientComment = "parte";
  TMateraQRCodeRequest copy;
  copy.Assign(source);
  EXPECT_EQ(copy.AsJSON(), source.AsJSON());

  // Clearing the source's lists after Assign must leave the copy's 1 recipient and 2 discounts in
  // place. This shows the lists were copied, not shared.
  source.recipients.Clear();
  source.paymentInfo.instantPayment.billingDueDate.discounts.fixedDateDiscountList.fixedDateDiscounts.Clear();
  EXPECT_EQ(copy.recipients.Count(), 1u);
  EXPECT_EQ(copy.paymentInfo.instantPayment.billingDueDate.discounts.fixedDateDiscountList.fixedDateDiscounts
                .Count(),
            2u);

  // A list element of another class is not copied.
  TMateraRecipient recipient;
  recipient.recipientComment = "x";
  // The source is a different class, so AssignSchema leaves recipientComment unchanged.
  recipient.AssignSchema(TMateraError());
  EXPECT_EQ(recipient.recipientComment, "x");
}

TEST(MateraRecords, ANestedMemberAloneMakesTheRecordNotEmptyAndClearEmptiesEverything) {
  TMateraQRCodeRequest request;
  // A single nested modality makes the whole request non-empty.
  request.paymentInfo.instantPayment.billingDueDate.interests.modality = 1;
  EXPECT_FALSE(request.IsEmpty());
  // Each enclosing record writes its always-written members on the way down, such as
  // transactionType, alias and daysAfterDueDate.
  EXPECT_EQ(request.AsJSON(),
            R"({"currency":"","totalAmount":0,"callbackAddress":"","externalIdentifier":"",)"
            R"("paymentInfo":{"transactionType":"","instantPayment":{"alias":"",)"
            R"("billingDueDate":{"daysAfterDueDate":0,"interests":{"valuePerc":0,"modality":1}}}}})");

  FillDueDateCharge(request);
  request.recipients.New();
  // Clear runs on a fully filled request plus an extra recipient. It must empty the lists, reset
  // the enumeration to mtsNone-style none, and zero the date.
  request.Clear();
  EXPECT_TRUE(request.IsEmpty());
  EXPECT_TRUE(request.recipients.IsEmpty());
  EXPECT_EQ(request.paymentInfo.instantPayment.dynamicQRCodeType, TMateraDynamicQRCodeType::mqtNone);
  EXPECT_EQ(request.paymentInfo.instantPayment.billingDueDate.dueDate, 0);
  EXPECT_EQ(request.AsJSON(), "{}");
}

}  // namespace
}  // namespace norvex
