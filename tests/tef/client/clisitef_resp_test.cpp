// TZOZuTEFRespCliSiTef: the fields made of the data items the CliSiTef
// library returned.
#include <gtest/gtest.h>

#include "platform/time/datetime.h"
#include "tef/client/clisitef_resp.h"

namespace norvex::tef {
namespace {

// Item stores a value as binary in the response's content under an id and a sequence, the way the
// library's data arrives; each test then calls ConteudoToProperty to turn that content into the
// response's fields.
class RespCliSiTefTest : public ::testing::Test {
 protected:
  void Item(std::int32_t id, const std::string& valor, std::int16_t seq = 0) {
    TZOZuInformacao info;
    info.SetAsBinary(valor);
    resp.Conteudo().GravaInformacao(id, seq, info);
  }
  TZOZuTEFRespCliSiTef resp;
};

// As the table shows, the first two digits of item 100 pick the card kind and the next two the
// operation and who finances it; "02" alone still sets credit, and an unknown pair such as "0499"
// sets no card at all.
TEST_F(RespCliSiTefTest, ModalidadeDefineCartaoEFinanciamento) {
  struct Caso {
    const char* modalidade;
    bool debito, credito, voucher;
    TZOZuTEFRespTipoOperacao tipo;
    TZOZuTEFRespParceladoPor parcelado;
  };
  using O = TZOZuTEFRespTipoOperacao;
  using P = TZOZuTEFRespParceladoPor;
  const Caso casos[] = {
      {"0100", true, false, false, O::opAvista, P::parcNenhum},
      {"0201", false, true, false, O::opPreDatado, P::parcNenhum},
      {"0202", false, true, false, O::opParcelado, P::parcLoja},
      {"0303", false, false, true, O::opParcelado, P::parcADM},
      {"02", false, true, false, O::opOutras, P::parcNenhum},
      {"0499", false, false, false, O::opOutras, P::parcNenhum},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.modalidade);
    // Clear empties the content between rows, so one row's item 100 cannot leak into the next.
    resp.Clear();
    Item(100, caso.modalidade);
    resp.ConteudoToProperty();
    EXPECT_EQ(resp.ModalidadePagto, caso.modalidade);
    EXPECT_EQ(resp.Debito, caso.debito);
    EXPECT_EQ(resp.Credito, caso.credito);
    EXPECT_EQ(resp.Voucher, caso.voucher);
    EXPECT_EQ(resp.TipoOperacao, caso.tipo);
    EXPECT_EQ(resp.ParceladoPor, caso.parcelado);
  }
}

// Either the NSU (item 133) or a receipt (item 122) makes the response a success, but only a
// receipt asks for confirmation: an NSU alone gives Sucesso without Confirmar.
TEST_F(RespCliSiTefTest, SucessoEConfirmacaoPeloNSUEPelosComprovantes) {
  struct Caso {
    const char* nome;
    const char* nsuTEF;
    const char* comprovante;
    bool sucesso, confirmar;
  };
  const Caso casos[] = {
      {"nada", "", "", false, false},
      {"so comprovante", "", "LINHA 1\nLINHA 2", true, true},
      {"so NSU", "123", "", true, false},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    resp.Clear();
    Item(133, caso.nsuTEF);
    Item(122, caso.comprovante);
    resp.ConteudoToProperty();
    EXPECT_EQ(resp.Sucesso, caso.sucesso);
    EXPECT_EQ(resp.Confirmar, caso.confirmar);
  }
}

TEST_F(RespCliSiTefTest, ComprovantesEmLinhasComTextoEscapado) {
  Item(121, "CLIENTE\r\nCARTÃO\nFIM");
  Item(122, "LOJA");
  resp.ConteudoToProperty();
  EXPECT_EQ(resp.ImagemComprovante1aVia(), (std::vector<std::string>{"CLIENTE", "CARTÃO", "FIM"}));
  EXPECT_EQ(resp.ImagemComprovante2aVia(), (std::vector<std::string>{"LOJA"}));
  // 3 is the line count of the longer via; the sale test gets 4 when the second via is the longer
  // one.
  EXPECT_EQ(resp.QtdLinhasComprovante, 3);
  // Read again from scratch: nothing of the previous pass is kept.
  resp.ConteudoToProperty();
  EXPECT_EQ(resp.ImagemComprovante1aVia().size(), 3u);
}

// Item 899 at sequence 103 holds 10000 centavos, so 100.00 + 20.00 of withdrawal - 5.50 of
// discount = 114.50; the second pass gives the same total, so nothing is added twice.
TEST_F(RespCliSiTefTest, ValorTotalSomaSaqueEDescontaDesconto) {
  Item(899, "10000", 103);  // the amount of the function, in centavos
  Item(130, "20,00");
  Item(4029, "5,50");
  resp.ConteudoToProperty();
  EXPECT_DOUBLE_EQ(resp.Saque, 20.0);
  EXPECT_DOUBLE_EQ(resp.Desconto, 5.5);
  EXPECT_DOUBLE_EQ(resp.ValorTotal, 114.5);
  resp.ConteudoToProperty();
  EXPECT_DOUBLE_EQ(resp.ValorTotal, 114.5);
}

TEST_F(RespCliSiTefTest, DatasECamposSimples) {
  // One 14-digit yyyymmddhhnnss item fills all three transaction date-time fields.
  Item(105, "20261213143015");
  Item(501, "0");
  Item(613, "12345678901234567890ABCDEF123");
  Item(29, "True");
  Item(156, "REDE");
  resp.ConteudoToProperty();
  const TDateTime momento = EncodeDateTime(2026, 12, 13, 14, 30, 15, 0);
  EXPECT_DOUBLE_EQ(resp.DataHoraTransacaoComprovante, momento);
  EXPECT_DOUBLE_EQ(resp.DataHoraTransacaoHost, momento);
  EXPECT_DOUBLE_EQ(resp.DataHoraTransacaoLocal, momento);
  EXPECT_EQ(resp.TipoPessoa, 'J');
  // The cheque is read from item 613 as the six characters after the first twenty.
  EXPECT_EQ(resp.Cheque, "ABCDEF");
  EXPECT_TRUE(resp.Digitado);
  EXPECT_EQ(resp.Rede, "REDE");
}

// Only instalment 1 comes with a value and a due date; the others are filled in. The middle one
// gets 100.00 / 3 = 33.33 and the last what is left, 100.00 - 40.00 - 33.33 = 26.67; the last
// falls 90 days after the host date, and the filled ones carry the NSU of item 134.
TEST_F(RespCliSiTefTest, ParcelasCompletamOQueABibliotecaNaoDeu) {
  Item(899, "10000", 103);
  Item(105, "20261201100000");
  Item(134, "NSU9");
  Item(505, "3");
  Item(524, "40,00", 1);
  Item(140, "15122026", 1);
  resp.ConteudoToProperty();
  ASSERT_EQ(resp.Parcelas().size(), 3u);
  EXPECT_DOUBLE_EQ(resp.Parcelas()[0].Valor, 40.0);
  EXPECT_DOUBLE_EQ(resp.Parcelas()[1].Valor, 33.33);
  EXPECT_DOUBLE_EQ(resp.Parcelas()[2].Valor, 26.67);  // what is left
  EXPECT_DOUBLE_EQ(resp.Parcelas()[0].Vencimento, EncodeDate(2026, 12, 15));
  EXPECT_DOUBLE_EQ(resp.Parcelas()[2].Vencimento, resp.DataHoraTransacaoHost + 90);
  EXPECT_EQ(resp.Parcelas()[1].NSUParcela, "NSU9");
}

// Item 607 numbers the titles by sequence; the value paid, due date and document are read at the
// same sequence, and item 609 gives the total.
TEST_F(RespCliSiTefTest, TitulosDeCorrespondenteBancario) {
  Item(607, "1", 1);
  Item(607, "2", 2);
  Item(600, "10122026", 1);
  Item(601, "50,00", 1);
  Item(611, "DOC1", 1);
  Item(601, "25,00", 2);
  Item(611, "DOC2", 2);
  Item(609, "75,00");
  resp.ConteudoToProperty();
  ASSERT_EQ(resp.CorrespBancarios().Count(), 2u);
  EXPECT_EQ(resp.CorrespBancarios().Itens[0].Documento, "DOC1");
  EXPECT_DOUBLE_EQ(resp.CorrespBancarios().Itens[0].ValorPago, 50.0);
  EXPECT_DOUBLE_EQ(resp.CorrespBancarios().Itens[0].DataVencimento, EncodeDate(2026, 12, 10));
  EXPECT_EQ(resp.CorrespBancarios().Itens[1].Documento, "DOC2");
  EXPECT_DOUBLE_EQ(resp.CorrespBancarios().TotalTitulos, 75.0);
  // Read again: title 1 starts the list over.
  resp.ConteudoToProperty();
  EXPECT_EQ(resp.CorrespBancarios().Count(), 2u);
}

TEST(ValorCliSiTef, FormatosAceitos) {
  struct Caso {
    const char* texto;
    double valor;
  };
  const Caso casos[] = {{"12,34", 12.34}, {"1.234,56", 1234.56}, {"12.34", 12.34},
                        {"100", 100.0},   {"abc", 0.0},          {"", 0.0}};
  // A comma is the decimal mark and a point before it separates thousands, yet "12.34" alone is
  // read with the point as decimal; text that does not parse, empty included, gives 0.
  for (const Caso& caso : casos) EXPECT_DOUBLE_EQ(ValorCliSiTef(caso.texto), caso.valor) << caso.texto;
}

}  // namespace
}  // namespace norvex::tef
