/*
 * Tests the Pix BR Code readers and builders, the CRC-16 that closes every payload, the EMV list
 * and single TLV element the codes are made of, and the accent clean-up applied to free text. A
 * payload is a run of elements, each a two-digit ID, a two-digit length and a value. The element
 * "6304" comes last, and its four hex digits are the CRC over everything before them, "6304"
 * included. Failures surface as EZOZuPixException, which ExpectMessage turns into its text.
 * IgnoreErrors lets a code keep reading or building past some checks that would otherwise throw.
 */
#include "pix/client/brcode/pix_qrcode.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>

#include "pix/client/brcode/accent_cleanup.h"
#include "pix/client/brcode/crc16.h"
#include "pix/client/brcode/tlv.h"
#include "pix/client/schemas/pix_exception.h"
#include "tests/platform/qrcode/brcode_check.h"

namespace norvex {
namespace {

// Both payloads must round-trip unchanged. The static one carries a random key and TxId "***"; the
// dynamic one carries a URL, the amount 123.45 and a longer TxId.
constexpr const char* kStaticPayload =
    "00020126580014br.gov.bcb.pix0136123e4567-e12b-12d1-a456-4266554400005204000053039865802BR"
    "5913Fulano de Tal6008BRASILIA62070503***63041D3D";
constexpr const char* kDynamicPayload =
    "00020101021226720014br.gov.bcb.pix2550bx.com.br/pix/8b3da2f3-9a41-40d1-a91a-bd93113bd441"
    "5204000053039865406123.455802BR5913Fulano de Tal6008BRASILIA62190515RP12345678-2019630445C8";

// Returns the message of the EZOZuPixException the action throws. If nothing is thrown it returns
// "(no exception)", so a missing throw shows as a mismatch; other exception types propagate.
std::string ExpectMessage(const std::function<void()>& action) {
  try {
    action();
  } catch (const EZOZuPixException& e) {
    return e.what();
  }
  return "(no exception)";
}

TEST(CRC16, CcittFalse) {
  // "123456789" must give the known check value 29B1. Empty input returns the initial register,
  // FFFF.
  EXPECT_EQ(CalcularCRC16BRCode("123456789"), "29B1");
  EXPECT_EQ(CalcularCRC16BRCode(""), "FFFF");
  std::string payload = kStaticPayload;
  // Dropping only the four CRC digits leaves "...6304" in the input, and that span must give the
  // stored 1D3D.
  EXPECT_EQ(CalcularCRC16BRCode(payload.substr(0, payload.size() - 4)), "1D3D");
}

// Bit by bit, the way the polynomial is defined: the fast path folds eight
// bytes at a time, so every length up to a few blocks and every tail is compared.
std::string BitwiseCrc(std::string_view data) {
  unsigned crc = 0xFFFF;
  for (unsigned char byte : data) {
    // Each byte enters the top of the 16-bit register. Eight shifts follow, each XORing the
    // polynomial 0x1021 when the bit shifted out is set, and the mask keeps the register at 16
    // bits.
    crc ^= static_cast<unsigned>(byte) << 8;
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x8000 ? (crc << 1) ^ 0x1021 : crc << 1) & 0xFFFF;
  }
  char hex[5];
  // Uppercase and zero-padded to four digits, the form CalcularCRC16BRCode is compared against.
  std::snprintf(hex, sizeof hex, "%04X", crc);
  return hex;
}

TEST(CRC16, MatchesTheBitwiseDefinitionForEveryLengthAndTail) {
  std::string data;
  // Lengths 0 to 39 cover several eight-byte blocks and every tail length. Bytes start at 0x80 and
  // step by 37, so high-bit values are included.
  for (int i = 0; i < 40; ++i) {
    EXPECT_EQ(CalcularCRC16BRCode(data), BitwiseCrc(data)) << "length " << data.size();
    data += static_cast<char>(0x80 + i * 37);
  }
}

TEST(BRCode, PublicPayloadsRoundTripByteForByte) {
  TZOZuPIXQRCodeEstatico estatico;
  estatico.SetAsString(kStaticPayload);
  EXPECT_EQ(estatico.PixKey(), "123e4567-e12b-12d1-a456-426655440000");
  EXPECT_EQ(estatico.PixKeyType(), TZOZuPIXTipoChave::tchAleatoria);
  EXPECT_EQ(estatico.MerchantName(), "Fulano de Tal");
  EXPECT_EQ(estatico.TxId(), "***");
  // Rebuilding from the parsed fields must give the exact text, CRC included.
  EXPECT_EQ(estatico.AsString(), kStaticPayload);

  TZOZuPIXQRCodeDinamico dinamico;
  dinamico.SetAsString(kDynamicPayload);
  EXPECT_EQ(dinamico.URL(), "bx.com.br/pix/8b3da2f3-9a41-40d1-a91a-bd93113bd441");
  EXPECT_EQ(dinamico.TransactionAmount(), Currency::FromDouble(123.45));
  EXPECT_EQ(dinamico.TxId(), "RP12345678-2019");
  EXPECT_EQ(dinamico.MerchantCity(), "BRASILIA");
  EXPECT_EQ(dinamico.AsString(), kDynamicPayload);

  // The base class keeps every element it reads, so a dynamic payload round-trips through it as
  // well.
  TZOZuBRCode base;
  base.SetAsString(kDynamicPayload);
  EXPECT_EQ(base.AsString(), kDynamicPayload);
}

TEST(BRCode, StaticCodeElementsInOrder) {
  TZOZuPIXQRCodeEstatico code;
  code.SetPixKey(" fulano@exemplo.com.br ");
  code.SetMerchantName("Fulano de Tal");
  code.SetMerchantCity("BRASILIA");
  std::string payload = code.AsString();
  // Template 26's length, 43, is 18 for the identifier element "0014br.gov.bcb.pix" plus 25 for
  // the key element. Defaults fill 52, 53, 58 and the "***" TxId.
  const std::string body =
      "000201" "26430014br.gov.bcb.pix0121fulano@exemplo.com.br" "52040000" "5303986" "5802BR"
      "5913Fulano de Tal" "6008BRASILIA" "62070503***" "6304";
  ASSERT_EQ(payload.size(), body.size() + 4);
  EXPECT_EQ(payload.substr(0, body.size()), body);
  EXPECT_EQ(payload.substr(body.size()), CalcularCRC16BRCode(body));
  EXPECT_EQ(code.CRC16(), payload.substr(body.size()));
}

TEST(BRCode, DynamicCodeElementsInOrder) {
  TZOZuPIXQRCodeDinamico code;
  code.SetURL("https://pix.example.com/qr/v2/abc");
  code.SetMerchantName("Loja");
  code.SetMerchantCity("Sao Paulo");
  code.SetPostalCode("01310-100");
  const std::string body =
      "000201" "010212" "26470014br.gov.bcb.pix2525pix.example.com/qr/v2/abc" "52040000" "5303986" "5802BR"
      "5904Loja" "6009Sao Paulo" "610801310100" "62070503***" "6304";
  EXPECT_EQ(code.AsString(), body + CalcularCRC16BRCode(body));

  code.SetURL("HTTPS://Pix.example.com");
  // A URL set with an uppercase scheme and mixed case reads back exactly as given.
  EXPECT_EQ(code.URL(), "HTTPS://Pix.example.com");
}

TEST(BRCode, PropertyFormats) {
  TZOZuPIXQRCodeEstatico code;
  code.SetTransactionAmount(Currency::FromDouble(10.5));
  // Amounts are written with two decimals. A zero amount leaves 54 empty, and the list drops empty
  // values.
  EXPECT_EQ(code.GetValueID(54), "10.50");
  code.SetTransactionAmount(Currency());
  EXPECT_EQ(code.GetValueID(54), "");
  code.SetCountryCode("b");
  // The country code is uppercased and padded or cut to two characters.
  EXPECT_EQ(code.CountryCode(), "B ");
  code.SetCountryCode("bra");
  EXPECT_EQ(code.CountryCode(), "BR");
  code.SetMerchantCategoryCode(123);
  EXPECT_EQ(code.GetValueID(52), "0123");
  // The MCC must lie in 100-9999 and is zero-padded to four digits. Values below the range raise,
  // and values above it raise even with IgnoreErrors set.
  EXPECT_EQ(ExpectMessage([&] { code.SetMerchantCategoryCode(99); }), "MCC fora da Faixa, 0100-9999");
  code.IgnoreErrors = true;
  EXPECT_THROW(code.SetMerchantCategoryCode(10000), EZOZuPixException);  // always raised
  code.SetCRC16("1A");
  // The CRC is left-padded with zeros to four digits.
  EXPECT_EQ(code.CRC16(), "001A");
  code.Setpss(1234);
  // Setpss writes an eight-digit zero-padded value into element 03 of the account template; 0
  // reads back as 0.
  EXPECT_EQ(code.MerchantAccountInformation().GetValueID(3), "00001234");
  EXPECT_EQ(code.pss(), 1234);
  code.Setpss(0);
  EXPECT_EQ(code.pss(), 0);
  code.SetMerchantAccountInformationCards("1234567890123456789");
  // The cards text is cut to 14 characters.
  EXPECT_EQ(code.MerchantAccountInformationCards(), "12345678901234");
}

TEST(BRCode, MerchantNameIsCutBeforeAccentCleanUp) {
  TZOZuPIXQRCodeEstatico code;
  code.SetMerchantName("  Padaria São João Ção Ñandú Ltda ME  ");  // 31 characters once trimmed
  // After trimming, the name is cut to 25 characters and only then cleaned, giving "Padaria Sao
  // Joao Cao Nand". The city is cut to 15 in the same way.
  EXPECT_EQ(code.MerchantName(), "Padaria Sao Joao Cao Nand");
  code.SetMerchantCity("Florianópolis/SC-Centro");
  EXPECT_EQ(code.MerchantCity(), "Florianopolis/S");
  // Each character maps to one: accented letters to their base, Ø to 0, ß to B, ÷ to /, × to x, a
  // tab to a blank, and € to ?.
  EXPECT_EQ(RemoverAcentosBRCode("ÀÉÎÕÜçÿØß÷×\tx€"), "AEIOUcy0B/x x?");
}

TEST(BRCode, TxIdRules) {
  TZOZuPIXQRCodeEstatico estatico;
  estatico.SetTxId("  ");
  // A blank TxId becomes "***".
  EXPECT_EQ(estatico.TxId(), "***");
  EXPECT_EQ(ExpectMessage([&] { estatico.SetTxId(std::string(26, 'A')); }), "Chave TxId excede 25 Caracteres");
  // The rejected value is not stored; with IgnoreErrors the same 26-character TxId is kept.
  EXPECT_EQ(estatico.TxId(), "***");
  estatico.IgnoreErrors = true;
  estatico.SetTxId(std::string(26, 'A'));
  EXPECT_EQ(estatico.TxId(), std::string(26, 'A'));

  TZOZuPIXQRCodeDinamico dinamico;
  // The static form allows at most 25 characters, while the dynamic form requires at least 26 and
  // accepts 30.
  EXPECT_EQ(ExpectMessage([&] { dinamico.SetTxId("curto"); }), "Chave TxId inferior a 26 Caracteres");
  dinamico.SetTxId(std::string(30, 'b'));
  EXPECT_EQ(dinamico.TxId(), std::string(30, 'b'));
}

TEST(BRCode, RequiredFieldsAndErrorRule) {
  struct Case {
    std::function<void(TZOZuPIXQRCodeEstatico&)> prepare;
    std::string message;
  };
  const Case cases[] = {
      {[](auto&) {}, "Campo obrigatório, não informado: PixKey"},
      {[](auto& c) { c.SetPixKey("12345678909"); }, "Campo obrigatório, não informado: MerchantName"},
      {[](auto& c) { c.SetPixKey("12345678909"); c.SetMerchantName("X"); },
       "Campo obrigatório, não informado: MerchantCity"},
      {[](auto& c) { c.SetPixKey("12345678909"); c.SetValueID(52, ""); },
       "Campo obrigatório, não informado: MerchantCategoryCode"},
      {[](auto& c) { c.SetPixKey("12345678909"); c.SetPayloadFormatIndicator(0); },
       "Campo obrigatório, não informado: PayloadFormatIndicator"},
  };
  for (const auto& c : cases) {
    TZOZuPIXQRCodeEstatico code;
    c.prepare(code);
    EXPECT_EQ(ExpectMessage([&] { code.AsString(); }), c.message);
  }
  TZOZuPIXQRCodeEstatico code;
  // A key of no known shape is rejected, and the ISPB code must lie in 0-99999999. With
  // IgnoreErrors the bad key is stored and an incomplete code still builds.
  EXPECT_EQ(ExpectMessage([&] { code.SetPixKey("nada"); }), "Chave Inválida: nada");
  EXPECT_EQ(ExpectMessage([&] { code.Setpss(100000000); }), "Código ISPB fora da Faixa, 0-99999999");
  code.IgnoreErrors = true;
  code.SetPixKey("nada");
  EXPECT_EQ(code.PixKey(), "nada");
  EXPECT_NO_THROW(code.AsString());  // incomplete, but errors are ignored
  TZOZuPIXQRCodeDinamico dinamico;
  EXPECT_EQ(ExpectMessage([&] { dinamico.AsString(); }), "Campo obrigatório, não informado: URL");
}

TEST(BRCode, LongAdditionalInfoGivesWay) {
  TZOZuPIXQRCodeEstatico code;
  code.SetPixKey("123e4567-e12b-12d1-a456-426655440000");
  code.SetAdditionalInfo(std::string(60, 'i'));
  code.SetMerchantName("Loja");
  code.SetMerchantCity("Cidade");
  std::string payload = code.AsString();
  std::string merchant = code.GetValueID(26);
  // Template 26 is held at the 99 maximum: 18 for the identifier, 40 for the random key element,
  // and a 4-character header leave 37 characters of additional info. The rest is cut.
  EXPECT_EQ(merchant.size(), 99u);
  EXPECT_EQ(code.AdditionalInfo(), std::string(99 - 18 - 40 - 4, 'i'));

  TZOZuPIXQRCodeDinamico dinamico;
  dinamico.SetMerchantName("Loja");
  dinamico.SetMerchantCity("Cidade");
  dinamico.SetURL(std::string(80, 'u'));
  // The URL is not shortened: 80 plus a 4-character header plus the 18-character identifier is
  // 102, past 99, so building raises.
  EXPECT_EQ(ExpectMessage([&] { dinamico.AsString(); }), "O tamanho máximo para conteúdo EMV é 99");
}

// The body followed by "6304" and the CRC of both.
std::string WithCrc(const std::string& body) { return body + "6304" + CalcularCRC16BRCode(body + "6304"); }

TEST(BRCode, ParsingErrors) {
  TZOZuBRCode code;
  // Every malformed text raises the same generic message.
  for (const char* text : {"0000", "0A0201", "00XX01", "000201260", "0002016200", "00020152"})
    EXPECT_EQ(ExpectMessage([&] { code.SetAsString(text); }), "String EMV inválida") << text;
  code.IgnoreErrors = true;
  // With IgnoreErrors, reading keeps what it can, even a value shorter than its declared length.
  code.SetAsString("000201");
  EXPECT_EQ(code.TxId(), "");  // no template 62
  code.SetAsString("00020159991234");  // value shorter than its length
  EXPECT_EQ(code.MerchantName(), "1234");
}

TEST(BRCode, WrongOrMissingCrcRaisesAfterEveryFieldIsRead) {
  const std::string body = std::string(kStaticPayload).substr(0, std::strlen(kStaticPayload) - 4);
  struct Case {
    std::string text;
    std::string message;
    std::string crcCalculado;
  };
  // The stored CRC digits are compared case-insensitively with the computed ones, so "1d3e" fails
  // on value. Without "6304" the computed CRC stays empty.
  const Case cases[] = {
      {body + "0000", "CRC16 inválido: 0000, esperado 1D3D", "1D3D"},
      {body + "1d3e", "CRC16 inválido: 1d3e, esperado 1D3D", "1D3D"},
      {body.substr(0, body.size() - 4), "Campo obrigatório, não informado: CRC16", ""},
  };
  for (const auto& c : cases) {
    TZOZuPIXQRCodeEstatico code;
    EXPECT_EQ(ExpectMessage([&] { code.SetAsString(c.text); }), c.message) << c.text;
    EXPECT_EQ(code.MerchantName(), "Fulano de Tal") << "the fields are read before the CRC fails";
    EXPECT_FALSE(code.CRCConfere());
    EXPECT_EQ(code.CRCCalculado(), c.crcCalculado);

    code.IgnoreErrors = true;  // the analysis tool reads on and shows the mismatch
    code.SetAsString(c.text);
    EXPECT_FALSE(code.CRCConfere());
    EXPECT_EQ(code.PixKey(), "123e4567-e12b-12d1-a456-426655440000");
    EXPECT_EQ(code.AsString(), kStaticPayload) << "a rebuild writes the right CRC";
    EXPECT_TRUE(code.CRCConfere());
  }
  TZOZuPIXQRCodeEstatico code;
  code.SetAsString(std::string(kStaticPayload).substr(0, std::strlen(kStaticPayload) - 4) + "1d3d");
  EXPECT_TRUE(code.CRCConfere()) << "hexadecimal digits in either case";
}

// Lengths count characters. Codes from other builders may carry accented
// names and cities counted in characters (as EMV says) or in bytes.
TEST(BRCode, LengthsCountCharactersAndByteCountedCodesStillRead) {
  struct Case {
    const char* name;
    std::string text;
    std::string merchantName;
    std::string merchantCity;
    std::string rebuilt;  // "" when the rebuild is the text itself
  };
  // Shared middle: template 26 with an eleven-digit key, then 52, 53, 54 with 123.45, and 58.
  const std::string key = "26330014br.gov.bcb.pix0111123456789095204000053039865406123.455802BR";
  // "Loja Ação" is 9 characters and 11 UTF-8 bytes, and "São Paulo" is 9 and 10. "Balcão 1" is 8
  // and 9, which makes its template 45 or 46. Byte-counted codes still read, and the rebuild
  // writes character counts.
  const Case cases[] = {
      {"characters", WithCrc("000201" + key + "5909Loja Ação6009São Paulo62070503***"), "Loja Ação", "São Paulo", ""},
      {"bytes", WithCrc("000201" + key + "5911Loja Ação6010São Paulo62070503***"), "Loja Ação", "São Paulo",
       WithCrc("000201" + key + "5909Loja Ação6009São Paulo62070503***")},
      {"bytes inside a template",
       WithCrc("00020126460014br.gov.bcb.pix0111123456789090209Balcão 1" "5204000053039865802BR5904Loja6003Rio"),
       "Loja", "Rio",
       WithCrc("00020126450014br.gov.bcb.pix0111123456789090208Balcão 1" "5204000053039865802BR5904Loja6003Rio")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TZOZuPIXQRCodeEstatico code;
    code.SetAsString(c.text);
    EXPECT_EQ(code.MerchantName(), c.merchantName);
    EXPECT_EQ(code.MerchantCity(), c.merchantCity);
    EXPECT_EQ(code.PixKey(), "12345678909");
    const std::string rebuilt = code.AsString();
    EXPECT_EQ(rebuilt, c.rebuilt.empty() ? c.text : c.rebuilt);
    // Whichever count the input used, the rebuilt code passes the shared BR Code checker.
    EXPECT_TRUE(testing::IsValidBRCode(rebuilt));
  }
}

TEST(BRCode, FreeTextIsFoldedToAsciiWhenBuilding) {
  TZOZuPIXQRCodeEstatico code;
  code.SetPixKey("12345678909");
  code.SetMerchantName("Padaria São João");
  code.SetMerchantCity("Maceió");
  // Accents are folded and the text is trimmed. Characters with no ASCII form become blanks, and
  // trimming then removes those at the ends.
  code.SetAdditionalInfo(" balcão única 123 ");
  code.SetMerchantAccountInformationCards("cartão çç");
  EXPECT_EQ(code.AdditionalInfo(), "balcao unica 123");
  code.SetAdditionalInfo("Promoção ½");
  EXPECT_EQ(code.AdditionalInfo(), "Promocao") << "what has no ASCII form is a blank, trimmed";
  code.SetAdditionalInfo("balcão única 123");
  EXPECT_EQ(code.MerchantAccountInformationCards(), "cartao cc");
  const std::string payload = code.AsString();
  // Every byte of the built payload is below 0x80.
  for (char c : payload) ASSERT_LT(static_cast<unsigned char>(c), 0x80) << payload;
  // The additional info appears as element 02 with length 16.
  EXPECT_NE(payload.find("0216balcao unica 123"), std::string::npos) << payload;
  EXPECT_TRUE(testing::IsValidBRCode(payload));
}

TEST(BRCode, RebuildKeepsTheTemplateIdentifiersItRead) {
  struct Case {
    const char* name;
    std::string text;
  };
  // Identifiers read from a code are kept on rebuild whatever their case: an uppercase Pix
  // identifier, foreign templates 27 and 80, and a foreign identifier in 26.
  const Case cases[] = {
      {"upper-case Pix identifier",
       WithCrc("00020126330014BR.GOV.BCB.PIX011112345678909" "5204000053039865802BR5904Loja6003Rio62070503***")},
      {"foreign templates 27 and 80",
       WithCrc("00020126330014br.gov.bcb.pix01111234567890927250012BR.COM.OUTRO0105abcde" "5204000053039865802BR"
               "5904Loja6003Rio62070503***80220012BR.COM.OUTRO0102xy")},
      {"foreign identifier in 26",
       WithCrc("00020126280012BR.COM.OUTRO0108conta-12" "5204000053039865802BR5904Loja6003Rio62070503***")},
  };
  for (const auto& c : cases) {
    TZOZuBRCode code;
    code.SetAsString(c.text);
    EXPECT_EQ(code.AsString(), c.text) << c.name;
  }
  // A code we build gets the defaults.
  TZOZuPIXQRCodeEstatico built;
  built.SetPixKey("12345678909");
  built.SetMerchantName("Loja");
  built.SetMerchantCity("Rio");
  built.MerchantAccountOtherInformation().SetValueID(1, "abc");
  built.UnreservedTemplates().SetValueID(1, "xy");
  const std::string payload = built.AsString();
  // A built code gets the lowercase Pix identifier in 26, and "br.com.other" as the identifier of
  // 27 and 80 when only element 01 was set there.
  EXPECT_NE(payload.find("0014br.gov.bcb.pix"), std::string::npos);
  EXPECT_NE(payload.find("27230012br.com.other0103abc"), std::string::npos) << payload;
  EXPECT_NE(payload.find("80220012br.com.other0102xy"), std::string::npos) << payload;
  EXPECT_TRUE(testing::IsValidBRCode(payload));
}

TEST(EMVList, Limits) {
  TZOZuEMVList list;
  // IDs above 99 and values over 99 characters raise, on get as well as set.
  EXPECT_EQ(ExpectMessage([&] { list.SetValueID(100, "x"); }), "O ID máximo para EMV é 99");
  EXPECT_EQ(ExpectMessage([&] { list.GetValueID(120); }), "O ID máximo para EMV é 99");
  EXPECT_EQ(ExpectMessage([&] { list.SetValueID(1, std::string(100, 'v')); }),
            "O tamanho máximo para conteúdo EMV é 99");
  list.SetValueID(5, " a ");
  list.SetValueID(2, "b");
  list.SetValueID(9, "   ");
  // Values are trimmed, blank values are dropped, and elements are written in ascending ID order
  // whatever order they were set in. Setting "" removes an element.
  EXPECT_EQ(list.AsString(), "0201b0501a");
  list.SetValueID(2, "");
  EXPECT_EQ(list.AsString(), "0501a");
  // 99 accented characters (198 bytes) fit; a 100th does not.
  std::string accented;
  for (int i = 0; i < 99; ++i) accented += "é";
  list.SetValueID(7, accented);
  // Length counts characters, so 99 two-byte characters are written with length 99.
  EXPECT_EQ(list.AsString().substr(0, 9), "0501a0799");
  EXPECT_EQ(ExpectMessage([&] { list.SetValueID(7, accented + "é"); }), "O tamanho máximo para conteúdo EMV é 99");
}

TEST(EMVList, ValuesSurviveReplacementAndGrowth) {
  TZOZuEMVList list;
  std::string expected;
  for (int round = 0; round < 50; ++round) {  // enough replaced values to force a compaction
    list.SetValueID(10, std::string(static_cast<std::size_t>(round % 90 + 1), 'a'));
    list.SetValueID(20, "x" + std::to_string(round));
    list.SetValueID(30, round % 2 ? "" : "par");
  }
  list.SetValueID(40, list.ValueRef(20));  // a value taken from the list itself
  // The last round, 49, leaves 10 with 49 % 90 + 1 = 50 'a's, 20 with "x49", and 30 empty because
  // 49 is odd.
  EXPECT_EQ(list.GetValueID(10), std::string(50, 'a'));
  EXPECT_EQ(list.GetValueID(20), "x49");
  EXPECT_EQ(list.GetValueID(30), "");
  EXPECT_EQ(list.GetValueID(40), "x49");
  // The copy keeps its own contents after the original is cleared. It writes in ID order with the
  // empty 30 omitted.
  TZOZuEMVList copy = list;
  list.Clear();
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(copy.AsString(), "1050" + std::string(50, 'a') + "2003x494003x49");
}

TEST(TLV, TextForm) {
  TZOZuTLV tlv;
  tlv.T = 5;
  tlv.SetV(std::string(120, 'v'));
  // A 120-character value reports L() of 99.
  EXPECT_EQ(tlv.L(), 99);
  tlv.SetV("***");
  EXPECT_EQ(tlv.AsString(), "0503***");
  tlv.SetAsString("2602ab");
  EXPECT_EQ(tlv.T, 26);
  EXPECT_EQ(tlv.V(), "ab");
  tlv.SetAsString("5909Loja Ação");
  EXPECT_EQ(tlv.L(), 9);
  // L() counts characters: "Loja Ação" gives 9 and round-trips.
  EXPECT_EQ(tlv.AsString(), "5909Loja Ação");
  for (const char* text : {"2603ab", "x102ab", "26", "", "5911Loja Ação"}) {
    // Each text fails: a declared length longer than the value, a non-digit tag, a header alone,
    // empty text, or a byte-counted length. Every failure raises and resets T to 0 and V to empty.
    EXPECT_EQ(ExpectMessage([&] { tlv.SetAsString(text); }), "String TLV inválida") << text;
    EXPECT_EQ(tlv.T, 0);
    EXPECT_EQ(tlv.V(), "");
  }
}

}  // namespace
}  // namespace norvex
