// Checks of the answers typed into the PayGo Web library's fields.
#include <gtest/gtest.h>

#include <string>

#include "tef/client/pgweb_api.h"
#include "tef/client/pgweb_capture.h"

namespace norvex::tef {
namespace {

using namespace pgweb;

// One case: erro is the expected return, with "" meaning accepted. respostaFinal is what the
// answer holds afterwards, since the check may strip characters from it.
struct Caso {
  const char* nome;
  std::uint8_t validacao;
  std::uint8_t tipoEntrada;
  std::uint32_t minimo;
  std::uint32_t maximo;
  const char* resposta;
  const char* erro;             // expected error, "" = accepted
  const char* respostaFinal;    // the answer after the check
};

// The messages carry surrounding blanks so the cases can show that the validation message comes
// back trimmed.
TZOZuTEFPGWebAPIDefinicaoCampo Definicao(const Caso& c) {
  TZOZuTEFPGWebAPIDefinicaoCampo d;
  d.ValidacaoDado = c.validacao;
  d.TiposEntradaPermitidos = c.tipoEntrada;
  d.ValorMinimo = c.minimo;
  d.ValorMaximo = c.maximo;
  d.MsgValidacao = "  DADO INVALIDO ";  // returned trimmed
  d.MsgDadoMaior = "VALOR ALTO";
  d.MsgDadoMenor = "VALOR BAIXO";
  return d;
}

// Value limits apply only to numeric input, so each case names its input type with these short
// aliases.
constexpr auto N = PWTYP_Numerico;
constexpr auto A = PWTYP_AlfaNume;

// Mod 10 and CPF/CNPJ keep only the digits, so "7992-7398-713" becomes "79927398713", and a lone
// digit fails. Dates keep digits too, check the month range and leap years, and need exactly 4 or
// 6 digits. Limits are inclusive, and 0 means unbounded. Non-numeric text against a minimum fails
// as too low. An unknown code such as 100, and double typing, pass here.
const Caso kCasos[] = {
    {"sem validacao aceita tudo", PWVAL_Nenhuma, A, 0, 0, "", "", ""},
    {"nao vazio recusa vazio", PWVAL_NaoVazio, A, 0, 0, "", "DADO INVALIDO", ""},
    {"nao vazio aceita texto", PWVAL_NaoVazio, A, 0, 0, "x", "", "x"},
    {"modulo 10 valido com separadores", PWVAL_Modulo10, A, 0, 0, "7992-7398-713", "", "79927398713"},
    {"modulo 10 digito errado", PWVAL_Modulo10, A, 0, 0, "79927398710", "DADO INVALIDO", "79927398710"},
    {"modulo 10 so o digito", PWVAL_Modulo10, A, 0, 0, "7", "DADO INVALIDO", "7"},
    {"modulo 10 sem digitos", PWVAL_Modulo10, A, 0, 0, "abc", "DADO INVALIDO", ""},
    {"cpf valido formatado", PWVAL_CPF_CNPJ, A, 0, 0, "529.982.247-25", "", "52998224725"},
    {"cnpj valido formatado", PWVAL_CPF_CNPJ, A, 0, 0, "11.222.333/0001-81", "", "11222333000181"},
    {"cpf com digito errado", PWVAL_CPF_CNPJ, A, 0, 0, "529.982.247-26", "DADO INVALIDO", "52998224726"},
    {"cpf vazio", PWVAL_CPF_CNPJ, A, 0, 0, "", "DADO INVALIDO", ""},
    {"mes e ano validos", PWVAL_MMAA, A, 0, 0, "12/30", "", "1230"},
    {"mes treze", PWVAL_MMAA, A, 0, 0, "13/30", "DADO INVALIDO", "1330"},
    {"mes zero", PWVAL_MMAA, A, 0, 0, "00/30", "DADO INVALIDO", "0030"},
    {"mes e ano curtos", PWVAL_MMAA, A, 0, 0, "1/30", "DADO INVALIDO", "130"},
    {"data valida em ano bissexto", PWVAL_DDMMAA, A, 0, 0, "29/02/24", "", "290224"},
    {"29 de fevereiro fora do bissexto", PWVAL_DDMMAA, A, 0, 0, "29/02/25", "DADO INVALIDO", "290225"},
    {"31 de abril", PWVAL_DDMMAA, A, 0, 0, "310425", "DADO INVALIDO", "310425"},
    {"data curta", PWVAL_DDMMAA, A, 0, 0, "01012", "DADO INVALIDO", "01012"},
    {"data longa", PWVAL_DDMMAA, A, 0, 0, "0101202", "DADO INVALIDO", "0101202"},
    {"numero no limite maximo", PWVAL_Nenhuma, N, 10, 100, "100", "", "100"},
    {"numero acima do maximo", PWVAL_Nenhuma, N, 10, 100, "101", "VALOR ALTO", "101"},
    {"numero no limite minimo", PWVAL_Nenhuma, N, 10, 100, "10", "", "10"},
    {"numero abaixo do minimo", PWVAL_Nenhuma, N, 10, 100, "9", "VALOR BAIXO", "9"},
    {"texto onde se pede numero com minimo", PWVAL_Nenhuma, N, 10, 0, "abc", "VALOR BAIXO", "abc"},
    {"limites nao informados", PWVAL_Nenhuma, N, 0, 0, "999999999999", "", "999999999999"},
    {"limites so valem para entrada numerica", PWVAL_Nenhuma, A, 10, 100, "5000", "", "5000"},
    {"nao vazio e limite juntos", PWVAL_NaoVazio, N, 0, 100, "150", "VALOR ALTO", "150"},
    {"senha do gerente sem regra de conteudo", 100, PWTYP_AlfaNumEsp, 0, 0, "", "", ""},
    {"dupla digitacao confere fora daqui", PWVAL_DuplaDigitacao, A, 0, 0, "x", "", "x"},
};

class ValidarRespostaCampoTest : public ::testing::TestWithParam<Caso> {};

// The answer is passed by reference, so both the returned error and the rewritten answer are
// compared.
TEST_P(ValidarRespostaCampoTest, ErroEResposta) {
  const Caso& c = GetParam();
  std::string resposta = c.resposta;
  EXPECT_EQ(TZOZuTEFPGWebAPI::ValidarRespostaCampo(resposta, Definicao(c)), c.erro);
  EXPECT_EQ(resposta, c.respostaFinal);
}

// Test names may not contain spaces, so each case's name has its spaces replaced by underscores.
INSTANTIATE_TEST_SUITE_P(Casos, ValidarRespostaCampoTest, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<Caso>& info) {
                           std::string nome;
                           for (const char* p = info.param.nome; *p != '\0'; ++p) {
                             nome += *p == ' ' ? '_' : *p;
                           }
                           return nome;
                         });

// A library that sends no message must not turn a failed check into a valid
// answer.
TEST(ValidarRespostaCampoSemMensagemTest, FalhaAindaTemTexto) {
  // No messages are set, yet out-of-range numbers and a bad CPF must still return non-empty
  // errors.
  TZOZuTEFPGWebAPIDefinicaoCampo d;
  d.TiposEntradaPermitidos = PWTYP_Numerico;
  d.ValorMinimo = 10;
  d.ValorMaximo = 100;
  for (const char* resposta : {"5", "500"}) {
    std::string r = resposta;
    EXPECT_FALSE(TZOZuTEFPGWebAPI::ValidarRespostaCampo(r, d).empty()) << resposta;
  }
  d.ValidacaoDado = PWVAL_CPF_CNPJ;
  std::string cpf = "111";
  EXPECT_FALSE(TZOZuTEFPGWebAPI::ValidarRespostaCampo(cpf, d).empty());
}

}  // namespace
}  // namespace norvex::tef
