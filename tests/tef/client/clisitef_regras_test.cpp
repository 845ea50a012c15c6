// Pure rules of the CliSiTef backend and driver: function codes, payment
// restrictions, PIN pad requests and the texts of the library's codes.
#include <gtest/gtest.h>

#include "tef/client/clisitef_api.h"
#include "tef/client/clisitef_backend.h"

namespace norvex::tef {
namespace {

using Backend = TZOZuTEFAPIClassCliSiTef;

// Each row pairs a payment modality and an accepted card set with the function code
// FuncaoPagamento must return. The card set only counts for card payments: cash gives 0 even with
// credit listed, and a card payment with an empty set gives 0, as credit plus debit does.
TEST(CliSiTefRegras, FuncaoDePagamento) {
  using M = TZOZuTEFModalidadePagamento;
  using T = TZOZuTEFTipoCartao;
  struct Caso {
    M modalidade;
    TZOZuTEFTiposCartao cartoes;
    std::int32_t funcao;
  };
  const Caso casos[] = {
      {M::tefmpDinheiro, {T::teftcCredito}, 0},
      {M::tefmpCheque, {}, 1},
      {M::tefmpCarteiraVirtual, {}, 122},
      {M::tefmpCartao, {T::teftcCredito, T::teftcDebito}, 0},
      {M::tefmpCartao, {T::teftcDebito}, 2},
      {M::tefmpCartao, {T::teftcCredito, T::teftcVoucher}, 3},
      {M::tefmpCartao, {T::teftcVoucher}, 5},
      {M::tefmpCartao, {T::teftcFrota}, 7},
      {M::tefmpCartao, {T::teftcPrivateLabel}, 15},
      {M::tefmpCartao, {}, 0},
  };
  for (std::size_t i = 0; i < std::size(casos); ++i) {
    EXPECT_EQ(Backend::FuncaoPagamento(casos[i].modalidade, casos[i].cartoes), casos[i].funcao) << i;
  }
}

// The expected texts show the format: numbers between brackets, joined by semicolons, in text
// order and with no repeats. Function 1 with no financing gives "[]", not an empty string, and a
// financing mode can add codes, as function 0 goes from "[10]" to "[10;16;24;26;28;34]".
TEST(CliSiTefRegras, RestricoesOrdenadasComoTextoSemRepeticao) {
  using F = TZOZuTEFModalidadeFinanciamento;
  struct Caso {
    std::int32_t funcao;
    F financiamento;
    const char* restricoes;
  };
  const Caso casos[] = {
      {0, F::tefmfNaoDefinido, "[10]"},
      {1, F::tefmfNaoDefinido, "[]"},
      {2, F::tefmfAVista, "[10;18;24;26;27;28;29;30;34;35;44;73]"},
      {3, F::tefmfParceladoEmissor, "[10;16;17;18;19;24;26;27;34;42;43]"},
      {0, F::tefmfParceladoEstabelecimento, "[10;16;24;26;28;34]"},
  };
  for (const Caso& caso : casos) {
    EXPECT_EQ(Backend::Restricoes(caso.funcao, caso.financiamento), caso.restricoes)
        << caso.funcao << " " << NomeEnum(caso.financiamento);
  }
}

TEST(CliSiTefRegras, RequisicoesDeDadoDoPinPad) {
  struct Caso {
    int tipo;
    std::size_t tamanho;
    const char* inicio;
  };
  const Caso casos[] = {
      {1, 71, "011111DIGITE O CPF"},
      {2, 140, "020808CNPJ Entre os 8 digitos iniciais Confirma os 8 ?|xx.xxx.xxx/     0606"},
      {3, 72, "011111NUMERO CELULAR"},
  };
  for (const Caso& caso : casos) {
    const std::string requisicao = Backend::RequisicaoDadoPinPad(caso.tipo);
    EXPECT_EQ(requisicao.size(), caso.tamanho) << caso.tipo;
    // rfind from position 0 can only match at the start, so comparing its result with 0 is a
    // starts-with test.
    EXPECT_EQ(requisicao.rfind(caso.inicio, 0), 0u) << requisicao;
  }
  // For type 3 the last 17 of its 72 characters are the mask followed by two spaces.
  EXPECT_EQ(Backend::RequisicaoDadoPinPad(3).substr(55), "(xx) xxxxx-xxxx  ");
}

// Zero maps to an empty text and known codes to fixed texts. Codes without a text of their own,
// such as -7 and -10000, get a generic text with the code in parentheses, and 51 keeps its code
// too; an initialization code with no text, 4 here, gives an empty string.
TEST(CliSiTefRegras, TextosDosCodigosDeRetorno) {
  struct Caso {
    std::int32_t codigo;
    const char* texto;
  };
  const Caso casos[] = {
      {0, ""},
      {-2, "Operação cancelada pelo operador"},
      {-100, "Result interno do módulo"},
      {-7, "Erros detectados internamente pela rotina (-7)"},
      {-10000, "Erros detectados internamente pela rotina (-10000)"},
      {51, "Negada pelo autorizador (51)"},
  };
  for (const Caso& caso : casos) {
    EXPECT_EQ(TZOZuTEFCliSiTefAPI::TraduzirErroTransacao(caso.codigo), caso.texto) << caso.codigo;
  }
  EXPECT_EQ(TZOZuTEFCliSiTefAPI::TraduzirErroInicializacao(3), "Código de terminal inválido");
  EXPECT_EQ(TZOZuTEFCliSiTefAPI::TraduzirErroInicializacao(4), "");
}

TEST(CliSiTefRegras, ArquivoDaBiblioteca) {
  TZOZuTEFCliSiTefAPI api;
  // Without PathDLL only the file name comes back; a set PathDLL is put in front of it, and here
  // it already ends in a backslash.
  EXPECT_EQ(api.ArquivoBiblioteca(), "CliSiTef32I.dll");
  api.PathDLL = "C:\\SiTef\\";
  EXPECT_EQ(api.ArquivoBiblioteca(), "C:\\SiTef\\CliSiTef32I.dll");
}

}  // namespace
}  // namespace norvex::tef
