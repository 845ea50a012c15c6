/*
 * Table-driven checks of the Pix helper functions: key-type detection, text validators that return
 * an empty string on success and a Portuguese message otherwise, the amount formatter working from
 * ten-thousandths, and random TxId generation with GUID formatting. Each row is checked on its own
 * and streams its input on failure, so the output names the row that failed.
 */
#include "pix/client/schemas/pix_helpers.h"

#include <gtest/gtest.h>

#include <set>

namespace norvex {
namespace {

TEST(IdentificarTipoChave, RecognisesEachKind) {
  struct Case {
    std::string key;
    TZOZuPIXTipoChave type;
  };
  // Surrounding spaces are trimmed before classification, so the padded CPF still passes. A CPF of
  // the right length whose last digits differ from the valid one, and a phone one digit short,
  // both come back as tchNenhuma. The CNPJ row with letters shows that alphanumeric CNPJs are
  // accepted.
  const Case cases[] = {
      {"+5511987654321", TZOZuPIXTipoChave::tchCelular},
      {"+551198765432", TZOZuPIXTipoChave::tchNenhuma},  // 10 digits
      {"  12345678909  ", TZOZuPIXTipoChave::tchCPF},
      {"12345678900", TZOZuPIXTipoChave::tchNenhuma},
      {"11222333000181", TZOZuPIXTipoChave::tchCNPJ},
      {"12ABC34501DE35", TZOZuPIXTipoChave::tchCNPJ},
      {"123456", TZOZuPIXTipoChave::tchNenhuma},
      {"fulano@exemplo.com.br", TZOZuPIXTipoChave::tchEmail},
      {"fulano@", TZOZuPIXTipoChave::tchNenhuma},
      {"123e4567-e12b-12d1-a456-426655440000", TZOZuPIXTipoChave::tchAleatoria},
      {"123e4567e-12b-12d1-a456-426655440000", TZOZuPIXTipoChave::tchNenhuma},  // hyphen moved
      {"", TZOZuPIXTipoChave::tchNenhuma},
  };
  for (const auto& c : cases) EXPECT_EQ(IdentificarTipoChave(c.key), c.type) << c.key;
  // ConferirChave wraps the same detection: an empty string means the key was recognised, and
  // otherwise the message quotes the rejected key.
  EXPECT_EQ(ConferirChave("xyz"), "Chave Inválida: xyz");
  EXPECT_EQ(ConferirChave("12345678909"), "");
}

TEST(ConferirTxId, ChecksLengthThenCharacters) {
  struct Case {
    std::string txid;
    int max, min;
    std::string message;
  };
  // Length is checked before characters, so the 40-character row reports the maximum rather than
  // bad characters. The padded row shows that surrounding spaces don't count, since 26 Z's pass
  // with a minimum of 26. A minimum of 0 lets an empty TxId through, and a minimum of 1 rejects
  // it.
  const Case cases[] = {
      {std::string(40, 'a'), 35, 26, "Chave TxId excede 35 Caracteres"},
      {std::string(25, 'a'), 35, 26, "Chave TxId inferior a 26 Caracteres"},
      {std::string(29, 'a') + "-", 35, 26, "Caracteres inválidos no TxId"},
      {"  " + std::string(26, 'Z') + " ", 35, 26, ""},
      {"", 25, 0, ""},
      {"abc def", 25, 0, "Caracteres inválidos no TxId"},
      {"", 35, 1, "Chave TxId inferior a 1 Caracteres"},
  };
  for (const auto& c : cases) EXPECT_EQ(ConferirTxId(c.txid, c.max, c.min), c.message) << c.txid;
}

TEST(ValueHelpers, IspbAndEndToEnd) {
  // 99999999 is the largest ISPB accepted, and one more is out of range.
  EXPECT_EQ(ConferirCodigoISPB(99999999), "");
  EXPECT_EQ(ConferirCodigoISPB(100000000), "Código ISPB fora da Faixa, 0-99999999");
  // An empty EndToEndId passes, and a trimmed 32-character alphanumeric one passes. A 30-character
  // id fails, and a 32-character id holding a hyphen fails with the same message.
  EXPECT_EQ(ConferirEndToEndId(""), "");
  EXPECT_EQ(ConferirEndToEndId(" E12345678202009091221abcdef12345 "), "");
  EXPECT_EQ(ConferirEndToEndId("E12345678202009091221syhgfgufg"),
            "EndToEndIdentification deve ser 32 caracteres alfanuméricos");
  EXPECT_EQ(ConferirEndToEndId("E12345678202009091221syhgfgufg-x"),
            "EndToEndIdentification deve ser 32 caracteres alfanuméricos");
}

TEST(ValueHelpers, AmountText) {
  struct Case {
    std::int64_t tenThousandths;
    const char* text;
  };
  // The amount is rounded to cents, with exactly half a cent rounding up: 50 gives 0.01, 10049
  // gives 1.00, and 12345000 gives 1234.50. A negative that rounds to zero prints without a sign,
  // so -49 gives 0.00.
  const Case cases[] = {{12345000, "1234.50"}, {0, "0.00"},       {1, "0.00"},        {50, "0.01"},
                        {10049, "1.00"},       {-15000, "-1.50"}, {-49, "0.00"},      {1000000000000, "100000000.00"}};
  for (const auto& c : cases)
    EXPECT_EQ(ValorPixComoTexto(Currency::FromTenThousandths(c.tenThousandths)), c.text) << c.tenThousandths;
}

TEST(ValueHelpers, RandomTxIdsAreUpperHexGuids) {
  std::set<std::string> seen;
  // Fifty ids must be distinct, 32 uppercase hex characters, and valid TxIds under the 26..35
  // rule. Once hyphenated they must also pass as random keys.
  for (int i = 0; i < 50; ++i) {
    std::string id = NovoTxIdAleatorio();
    ASSERT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789ABCDEF"), std::string::npos) << id;
    EXPECT_EQ(ConferirTxId(id, 35, 26), "");
    seen.insert(id);
    std::string guid = FormatarComoGUID(id);
    EXPECT_TRUE(ConferirChaveAleatoria(guid)) << guid;
  }
  EXPECT_EQ(seen.size(), 50u);
  // The 32 characters are split into groups of 8-4-4-4-12, and a shorter input such as "short" is
  // returned unchanged.
  EXPECT_EQ(FormatarComoGUID("0123456789ABCDEF0123456789ABCDEF"), "01234567-89AB-CDEF-0123-456789ABCDEF");
  EXPECT_EQ(FormatarComoGUID("short"), "short");
}

}  // namespace
}  // namespace norvex
