/*
 * Checks how the due-date charge records read and write JSON and INI text: which keys appear for
 * each modality, the order of keys, the three-entry limit on fixed-date discounts, dates cut to
 * the day, and copying between records. Each test builds a record, fills members, and compares the
 * exact JSON text. Reading tests feed text back through SetAsJSON or LoadFromIni and check members
 * or the rewritten text. The last test checks the description functions by position.
 */
#include "pix/client/schemas/cobv_records.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

// Builds a Currency from a double, so Reais(1.5) is written as "1.50".
Currency Reais(double value) { return Currency::FromDouble(value); }

TEST(Desconto, WritesByModality) {
  TZOZuPIXDesconto desconto;
  // Setting valorPerc alone makes the record non-empty, yet with no modality nothing is written.
  desconto.valorPerc = Reais(2);
  EXPECT_FALSE(desconto.IsEmpty());
  EXPECT_EQ(desconto.AsJSON(), "{}");  // no modality: nothing at all

  // Under pdmPercentualDiaUtil only valorPerc is written, as "1.50". The fixed-date entry added
  // below is kept in the list but left out of the JSON.
  desconto.modalidade = TZOZuPIXDescontoModalidade::pdmPercentualDiaUtil;
  desconto.valorPerc = Reais(1.5);
  auto& fixo = desconto.descontosDataFixa.New();
  fixo.SetData(EncodeDate(2021, 1, 10));
  fixo.valorPerc = Reais(3);
  EXPECT_EQ(desconto.AsJSON(), R"({"desconto":{"modalidade":6,"valorPerc":"1.50"}})");

  // Under pdmValorFixo the list is written with both entries and valorPerc is dropped. The second
  // entry's 15:30 is cut, so it writes "2021-01-20".
  desconto.modalidade = TZOZuPIXDescontoModalidade::pdmValorFixo;
  desconto.valorPerc = Reais(2);
  auto& segundo = desconto.descontosDataFixa.New();
  segundo.SetData(EncodeDateTime(2021, 1, 20, 15, 30, 0, 0));
  segundo.valorPerc = Reais(1);
  const std::string fixed =
      R"({"desconto":{"modalidade":1,"descontoDataFixa":[{"data":"2021-01-10","valorPerc":"3.00"},)"
      R"({"data":"2021-01-20","valorPerc":"1.00"}]}})";
  EXPECT_EQ(desconto.AsJSON(), fixed);

  TZOZuPIXDesconto lido;
  // Reading the written text into a fresh record and writing it again must give the same bytes.
  lido.SetAsJSON(fixed);
  EXPECT_EQ(lido.AsJSON(), fixed);
  TZOZuPIXDesconto copia;
  // Assign copies valorPerc too, even though the fixed-value JSON never carries it.
  copia.Assign(desconto);
  EXPECT_EQ(copia.valorPerc, Reais(2));
  EXPECT_EQ(copia.descontosDataFixa.Count(), 2u);
}

TEST(Desconto, ListHoldsAtMostThree) {
  TZOZuPIXDescontosDataFixa lista;
  // Three New calls fill the list to its limit. The fourth must throw with the limit in its
  // message.
  for (int i = 0; i < 3; ++i) lista.New();
  try {
    lista.New();
    FAIL();
  } catch (const EZOZuPixException& e) {
    EXPECT_STREQ(e.what(), "Limite de descontoDataFixa atingido (3)");
  }
  lista.Insert(0, std::make_unique<TZOZuPIXDescontoDataFixa>());  // insertion is not limited
  EXPECT_EQ(lista.Count(), 4u);
  TZOZuPIXDesconto desconto;
  // Reading four entries from JSON throws as well, so the limit also holds on that path.
  EXPECT_THROW(desconto.SetAsJSON(R"({"desconto":{"modalidade":1,"descontoDataFixa":[{},{},{},{}]}})"),
               EZOZuPixException);
}

TEST(CobVValor, ModalitiesAndOrder) {
  TZOZuPIXCobVValor valor;
  valor.original = Reais(100);
  valor.multa.modalidade = TZOZuPIXValoresModalidade::pvmPercentual;
  valor.juros.modalidade = TZOZuPIXJurosModalidade::pjmPercentualMesDiasCorridos;
  valor.juros.valorPerc = Reais(1);
  valor.abatimento.modalidade = TZOZuPIXValoresModalidade::pvmValorFixo;
  valor.abatimento.valorPerc = Reais(5);
  valor.desconto.modalidade = TZOZuPIXDescontoModalidade::pdmValorDiaCorrido;
  valor.desconto.valorPerc = Reais(0.5);
  // Keys come out as original, abatimento, desconto, juros, multa, whatever order the members were
  // set in. multa has no valorPerc set, so only its modalidade is written.
  const std::string expected =
      R"({"valor":{"original":"100.00","abatimento":{"modalidade":1,"valorPerc":"5.00"},)"
      R"("desconto":{"modalidade":3,"valorPerc":"0.50"},"juros":{"modalidade":3,"valorPerc":"1.00"},)"
      R"("multa":{"modalidade":2}}})";
  EXPECT_EQ(valor.AsJSON(), expected);
  TZOZuPIXCobVValor lido;
  lido.SetAsJSON(R"({"valor":{"original":"100.00","multa":{"modalidade":9}}})");
  EXPECT_EQ(static_cast<int>(lido.multa.modalidade), 9);  // kept as received
}

TEST(CalendarioCobV, DatesKeepTheDayOnly) {
  TZOZuPIXCalendarioCobVGerada calendario;
  // Setting only the due date still writes validadeAposVencimento as 0.
  calendario.SetDataDeVencimento(EncodeDate(2020, 12, 31));
  EXPECT_EQ(calendario.AsJSON(), R"({"calendario":{"dataDeVencimento":"2020-12-31","validadeAposVencimento":0}})");
  // SetCriacao keeps only the day: 2020-12-01 15:30 is stored as midnight of 2020-12-01.
  calendario.SetCriacao(EncodeDateTime(2020, 12, 1, 15, 30, 0, 0));
  EXPECT_EQ(calendario.criacao(), EncodeDate(2020, 12, 1));
  // Reading keeps the full time and the zone: "-03:00" gives criacao_Bias 180. The unreadable "x"
  // becomes 0 and does not throw.
  calendario.SetAsJSON(R"({"calendario":{"criacao":"2020-12-01T15:30:00-03:00","dataDeVencimento":"x"}})");
  EXPECT_EQ(calendario.criacao(), EncodeDateTime(2020, 12, 1, 15, 30, 0, 0));
  EXPECT_EQ(calendario.criacao_Bias, 180);
  EXPECT_EQ(calendario.dataDeVencimento(), 0);
}

TEST(CobVGerada, TrailingKeysAreAlwaysWritten) {
  TZOZuPIXCobVGerada cob;
  cob.valor.original = Reais(1);
  // With only valor set, txid, revisao and status are still written as "", 0 and "". Absent
  // records such as calendario are left out.
  EXPECT_EQ(cob.AsJSON(), R"({"valor":{"original":"1.00"},"txid":"","revisao":0,"status":""})");
  const std::string full =
      R"({"chave":"5f84a4c5-c5cb-4599-9f13-7eb4d419dacc","calendario":{"criacao":"2020-09-09T20:15:00.358Z",)"
      R"("dataDeVencimento":"2020-12-31","validadeAposVencimento":30},"devedor":{"cpf":"12345678909",)"
      R"("nome":"Francisco da Silva","logradouro":"Rua 15 num 1200","cidade":"Uberlândia","cep":"38400000",)"
      R"("uf":"MG"},"recebedor":{"cnpj":"56989000019533","nome":"Empresa de Logística SA",)"
      R"("nomeFantasia":"Logística Rápida"},"loc":{"id":789,"tipoCob":"cobv"},)"
      R"("valor":{"original":"123.45"},"txid":"7978c0c97ea847e78e8849634473c1f1","revisao":0,"status":"ATIVA",)"
      R"("pix":[{"endToEndId":"E1","valor":"1.00","horario":"2020-09-10T13:03:33.902-03:00","infoPagador":""}]})";
  TZOZuPIXCobVCompleta completa;
  // The full answer must round-trip byte for byte, including the "Z" and "-03:00" zones and the
  // millisecond fractions.
  completa.SetAsJSON(full);
  EXPECT_EQ(completa.AsJSON(), full);
  TZOZuPIXCobsVConsultadas lista;
  // AssignSchema into a new list element copies every member, so the element writes the same text.
  lista.cobs.New().AssignSchema(completa);
  EXPECT_EQ(lista.cobs.Items(0).AsJSON(), full);
}

TEST(CobVSolicitada, LoadsFromIni) {
  TZOZuPIXCobVSolicitada cob;
  // The INI due date "31/12/2020 15:00:00" keeps only the day. "2,5" is read with a decimal comma
  // as 2.50. criacao becomes midnight, and criacaoBias 180 is written as "-03:00".
  cob.LoadFromIni(
      "[CobVSolicitada]\nchave=12345678909\ndataDeVencimento=31/12/2020 15:00:00\nvalidadeAposVencimento=30\n"
      "valorOriginal=100\nmultaModalidade=2\nmultaValorPercentual=2,5\ndescontoModalidade=3\n"
      "descontoValorPercentual=1\ndevedorCPF=12345678909\ndevedorNome=Fulano\ncriacao=01/12/2020 10:00:00\n"
      "criacaoBias=180\n");
  EXPECT_EQ(cob.calendario.dataDeVencimento(), EncodeDate(2020, 12, 31));
  EXPECT_EQ(cob.AsJSON(),
            R"({"chave":"12345678909","calendario":{"criacao":"2020-12-01T00:00:00.000-03:00",)"
            R"("dataDeVencimento":"2020-12-31","validadeAposVencimento":30},)"
            R"("devedor":{"cpf":"12345678909","nome":"Fulano"},"valor":{"original":"100.00",)"
            R"("desconto":{"modalidade":3,"valorPerc":"1.00"},"multa":{"modalidade":2,"valorPerc":"2.50"}}})");
  // A key that fails validation throws, and the message quotes the rejected text.
  try {
    cob.LoadFromIni("[CobVSolicitada]\nchave=invalida\n");
    FAIL();
  } catch (const EZOZuPixException& e) {
    EXPECT_STREQ(e.what(), "Chave Inválida: invalida");
  }
  TZOZuPIXCobVRevisada revisada;
  // The INI gives status as the number 1, which reads as stcATIVA.
  revisada.LoadFromIni("[CobVRevisada]\nstatus=1\n");
  EXPECT_EQ(revisada.status, TZOZuPIXStatusCobranca::stcATIVA);
}

TEST(Descricoes, ByPosition) {
  // Descriptions are picked by position. A position outside the list gives a "none" text, as 7
  // does for valor and -1 for juros. For desconto, position 0 is itself the "none" text.
  EXPECT_EQ(DescricaoModalidadeValor(2), "Percentual");
  EXPECT_EQ(DescricaoModalidadeValor(7), "Nenhum");
  EXPECT_EQ(DescricaoModalidadeJuros(7), "Percentual ao mês (dias úteis)");
  EXPECT_EQ(DescricaoModalidadeJuros(-1), "Nenhum juros aplicado");
  EXPECT_EQ(DescricaoModalidadeDesconto(4), "Valor por antecipação dia útil");
  EXPECT_EQ(DescricaoModalidadeDesconto(0), "Nenhum desconto aplicado");
}

}  // namespace
}  // namespace norvex
