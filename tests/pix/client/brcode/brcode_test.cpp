#include "pix/client/brcode/pix_qrcode.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>

#include "pix/client/brcode/accent_cleanup.h"
#include "pix/client/brcode/crc16.h"
#include "pix/client/brcode/tlv.h"
#include "pix/client/schemas/pix_exception.h"

namespace norvex {
namespace {

constexpr const char* kStaticPayload =
    "00020126580014br.gov.bcb.pix0136123e4567-e12b-12d1-a456-4266554400005204000053039865802BR"
    "5913Fulano de Tal6008BRASILIA62070503***63041D3D";
constexpr const char* kDynamicPayload =
    "00020101021226720014br.gov.bcb.pix2550bx.com.br/pix/8b3da2f3-9a41-40d1-a91a-bd93113bd441"
    "5204000053039865406123.455802BR5913Fulano de Tal6008BRASILIA62190515RP12345678-2019630445C8";

std::string ExpectMessage(const std::function<void()>& action) {
  try {
    action();
  } catch (const EZOZuPixException& e) {
    return e.what();
  }
  return "(no exception)";
}

TEST(CRC16, CcittFalse) {
  EXPECT_EQ(CalcularCRC16BRCode("123456789"), "29B1");
  EXPECT_EQ(CalcularCRC16BRCode(""), "FFFF");
  std::string payload = kStaticPayload;
  EXPECT_EQ(CalcularCRC16BRCode(payload.substr(0, payload.size() - 4)), "1D3D");
}

// Bit by bit, the way the polynomial is defined: the fast path folds eight
// bytes at a time, so every length up to a few blocks and every tail is compared.
std::string BitwiseCrc(std::string_view data) {
  unsigned crc = 0xFFFF;
  for (unsigned char byte : data) {
    crc ^= static_cast<unsigned>(byte) << 8;
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x8000 ? (crc << 1) ^ 0x1021 : crc << 1) & 0xFFFF;
  }
  char hex[5];
  std::snprintf(hex, sizeof hex, "%04X", crc);
  return hex;
}

TEST(CRC16, MatchesTheBitwiseDefinitionForEveryLengthAndTail) {
  std::string data;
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
  EXPECT_EQ(estatico.AsString(), kStaticPayload);

  TZOZuPIXQRCodeDinamico dinamico;
  dinamico.SetAsString(kDynamicPayload);
  EXPECT_EQ(dinamico.URL(), "bx.com.br/pix/8b3da2f3-9a41-40d1-a91a-bd93113bd441");
  EXPECT_EQ(dinamico.TransactionAmount(), Currency::FromDouble(123.45));
  EXPECT_EQ(dinamico.TxId(), "RP12345678-2019");
  EXPECT_EQ(dinamico.MerchantCity(), "BRASILIA");
  EXPECT_EQ(dinamico.AsString(), kDynamicPayload);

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
  EXPECT_EQ(code.URL(), "HTTPS://Pix.example.com");
}

TEST(BRCode, PropertyFormats) {
  TZOZuPIXQRCodeEstatico code;
  code.SetTransactionAmount(Currency::FromDouble(10.5));
  EXPECT_EQ(code.GetValueID(54), "10.50");
  code.SetTransactionAmount(Currency());
  EXPECT_EQ(code.GetValueID(54), "");
  code.SetCountryCode("b");
  EXPECT_EQ(code.CountryCode(), "B ");
  code.SetCountryCode("bra");
  EXPECT_EQ(code.CountryCode(), "BR");
  code.SetMerchantCategoryCode(123);
  EXPECT_EQ(code.GetValueID(52), "0123");
  EXPECT_EQ(ExpectMessage([&] { code.SetMerchantCategoryCode(99); }), "MCC fora da Faixa, 0100-9999");
  code.IgnoreErrors = true;
  EXPECT_THROW(code.SetMerchantCategoryCode(10000), EZOZuPixException);  // always raised
  code.SetCRC16("1A");
  EXPECT_EQ(code.CRC16(), "001A");
  code.Setpss(1234);
  EXPECT_EQ(code.MerchantAccountInformation().GetValueID(3), "00001234");
  EXPECT_EQ(code.pss(), 1234);
  code.Setpss(0);
  EXPECT_EQ(code.pss(), 0);
  code.SetMerchantAccountInformationCards("1234567890123456789");
  EXPECT_EQ(code.MerchantAccountInformationCards(), "12345678901234");
}

TEST(BRCode, MerchantNameIsCutBeforeAccentCleanUp) {
  TZOZuPIXQRCodeEstatico code;
  code.SetMerchantName("  Padaria São João Ção Ñandú Ltda ME  ");  // 31 characters once trimmed
  EXPECT_EQ(code.MerchantName(), "Padaria Sao Joao Cao Nand");
  code.SetMerchantCity("Florianópolis/SC-Centro");
  EXPECT_EQ(code.MerchantCity(), "Florianopolis/S");
  EXPECT_EQ(RemoverAcentosBRCode("ÀÉÎÕÜçÿØß÷×\tx€"), "AEIOUcy0B/x x?");
}

TEST(BRCode, TxIdRules) {
  TZOZuPIXQRCodeEstatico estatico;
  estatico.SetTxId("  ");
  EXPECT_EQ(estatico.TxId(), "***");
  EXPECT_EQ(ExpectMessage([&] { estatico.SetTxId(std::string(26, 'A')); }), "Chave TxId excede 25 Caracteres");
  EXPECT_EQ(estatico.TxId(), "***");
  estatico.IgnoreErrors = true;
  estatico.SetTxId(std::string(26, 'A'));
  EXPECT_EQ(estatico.TxId(), std::string(26, 'A'));

  TZOZuPIXQRCodeDinamico dinamico;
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
  EXPECT_EQ(merchant.size(), 99u);
  EXPECT_EQ(code.AdditionalInfo(), std::string(99 - 18 - 40 - 4, 'i'));

  TZOZuPIXQRCodeDinamico dinamico;
  dinamico.SetMerchantName("Loja");
  dinamico.SetMerchantCity("Cidade");
  dinamico.SetURL(std::string(80, 'u'));
  EXPECT_EQ(ExpectMessage([&] { dinamico.AsString(); }), "O tamanho máximo para conteúdo EMV é 99");
}

TEST(BRCode, ParsingErrorsAndWrongCrc) {
  TZOZuBRCode code;
  std::string wrongCrc = std::string(kStaticPayload).substr(0, std::strlen(kStaticPayload) - 4) + "0000";
  code.SetAsString(wrongCrc);
  EXPECT_EQ(code.AsString(), kStaticPayload);

  for (const char* text : {"0000", "0A0201", "00XX01", "000201260", "0002016200", "00020152"})
    EXPECT_EQ(ExpectMessage([&] { code.SetAsString(text); }), "String EMV inválida") << text;
  code.SetAsString("000201");
  EXPECT_EQ(code.TxId(), "");  // no template 62
  code.SetAsString("00020159991234");  // value shorter than its length
  EXPECT_EQ(code.MerchantName(), "1234");
}

TEST(EMVList, Limits) {
  TZOZuEMVList list;
  EXPECT_EQ(ExpectMessage([&] { list.SetValueID(100, "x"); }), "O ID máximo para EMV é 99");
  EXPECT_EQ(ExpectMessage([&] { list.GetValueID(120); }), "O ID máximo para EMV é 99");
  EXPECT_EQ(ExpectMessage([&] { list.SetValueID(1, std::string(100, 'v')); }),
            "O tamanho máximo para conteúdo EMV é 99");
  list.SetValueID(5, " a ");
  list.SetValueID(2, "b");
  list.SetValueID(9, "   ");
  EXPECT_EQ(list.AsString(), "0201b0501a");
  list.SetValueID(2, "");
  EXPECT_EQ(list.AsString(), "0501a");
}

TEST(TLV, TextForm) {
  TZOZuTLV tlv;
  tlv.T = 5;
  tlv.SetV(std::string(120, 'v'));
  EXPECT_EQ(tlv.L(), 99);
  tlv.SetV("***");
  EXPECT_EQ(tlv.AsString(), "0503***");
  tlv.SetAsString("2602ab");
  EXPECT_EQ(tlv.T, 26);
  EXPECT_EQ(tlv.V(), "ab");
  for (const char* text : {"2603ab", "x102ab", "26", ""}) {
    EXPECT_EQ(ExpectMessage([&] { tlv.SetAsString(text); }), "String TLV inválida") << text;
    EXPECT_EQ(tlv.T, 0);
    EXPECT_EQ(tlv.V(), "");
  }
}

}  // namespace
}  // namespace norvex
