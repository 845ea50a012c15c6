/*
 * Table-driven checks of the CPF, CNPJ, e-mail and state-code validators. Each validator returns
 * an empty string when it accepts the input and a message when it refuses it. So every case
 * compares emptiness with its expected verdict, and the message text itself is checked only for a
 * few refusals.
 */
#include "platform/validators/validators.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

// One input and the verdict expected for it; valid means the validator returns an empty string.
struct Case {
  const char* value;
  bool valid;
};

TEST(Validators, Cpf) {
  // Only bare digits pass: the punctuated form is refused, as are lengths 10 and 12, a wrong check
  // digit, a string of one repeated digit, and the empty string.
  const Case cases[] = {
      {"12345678909", true}, {"52998224725", true}, {"12345678900", false}, {"11111111111", false},
      {"1234567890", false}, {"123456789091", false}, {"123.456.789-09", false}, {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(ValidarCPF(c.value).empty(), c.valid) << c.value;
  // A refusal message is the fixed prefix followed by the input exactly as given.
  EXPECT_EQ(ValidarCPF("12345678900"), "CPF inválido: 12345678900");
}

TEST(Validators, CnpjNumericAndAlphanumeric) {
  // Alphanumeric CNPJs are accepted only in upper case, and a letter among the last two characters
  // is refused, so those two positions must be digits.
  const Case cases[] = {
      {"11222333000181", true},  {"11222333000182", false}, {"00000000000000", false},
      {"12ABC34501DE35", true},  {"12ABC34501DE34", false}, {"12abc34501de35", false},
      {"12ABC34501DEA5", false}, {"1122233300018", false},  {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(ValidarCNPJ(c.value).empty(), c.valid) << c.value;
}

TEST(Validators, Email) {
  const Case cases[] = {
      {"fulano@exemplo.com.br", true}, {"a.b+c@sub.dominio.io", true}, {"sem-arroba.com", false},
      {"a@b", false},                  {"@dominio.com", false},        {"a@@dominio.com", false},
      {"a..b@dominio.com", false},     {"a@-dominio.com", false},      {"a@dominio.c0m", false},
      {"a b@dominio.com", false},
  };
  for (const auto& c : cases) EXPECT_EQ(ValidarEmail(c.value).empty(), c.valid) << c.value;
  // Seventy 'a' characters plus "@dom.com" make 78 characters, so this is refused on length alone
  // even though its shape is like the accepted cases.
  EXPECT_FALSE(ValidarEmail(std::string(70, 'a') + "@dom.com").empty());  // beyond 77 characters
}

TEST(Validators, StateCode) {
  // Matching is case-sensitive: "sp" is refused although "SP" passes, and an unknown pair such as
  // "XX" is refused too.
  const Case cases[] = {{"SP", true}, {"DF", true}, {"TO", true}, {"sp", false}, {"XX", false}, {"", false}};
  for (const auto& c : cases) EXPECT_EQ(ValidarUF(c.value).empty(), c.valid) << c.value;
  EXPECT_EQ(ValidarUF("XX"), "UF inválida: XX");
}

}  // namespace
}  // namespace norvex
