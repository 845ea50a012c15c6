/*
 * Tests the Pix JSON records by building or reading a record through setters, SetAsJSON or Assign,
 * then comparing the AsJSON text byte for byte. That comparison pins key order, number format and
 * which empty fields are left out. Setters are tested for their rules: a refused value throws
 * EZOZuPixException and keeps the previous value, and some rules apply only while IsBacen is set.
 * Malformed input, unknown enumeration text and non-object array elements are checked for whether
 * they raise or fall back to defaults.
 */
#include "pix/client/schemas/pix_records.h"

#include <gtest/gtest.h>

#include "pix/client/schemas/cob_records.h"

namespace norvex {
namespace {

// Turns a decimal amount in reais into Currency, so that 5.5 is the amount written as "5.50".
Currency Reais(double value) { return Currency::FromDouble(value); }

// With only a value set, the output is an empty object. The saque block appears only once
// modalidadeAgente is set, and then even a zero value is written, as "0.00".
TEST(SaqueTroco, WrittenOnlyWithAnAgentModality) {
  TZOZuPIXComponentesValor componentes;
  componentes.saque.valor = Reais(5);
  EXPECT_EQ(componentes.AsJSON(), "{}");

  componentes.saque.valor = Reais(0);
  componentes.saque.modalidadeAgente = TZOZuPIXModalidadeAgente::maAGTEC;
  componentes.saque.SetPrestadorDoServicoDeSaque(12345);
  // The provider ISPB is written as eight zero-padded digits, so 12345 becomes "00012345".
  EXPECT_EQ(componentes.AsJSON(),
            R"({"componentesValor":{"saque":{"valor":"0.00","modalidadeAlteracao":0,)"
            R"("modalidadeAgente":"AGTEC","prestadorDeServicoDeSaque":"00012345"}}})");
}

TEST(SaqueTroco, ClearedValuesAreLeftOutAndProviderIsChecked) {
  // The constructor takes the JSON object name and the provider key name. With a cleared value and
  // no provider, only the flag, written as 1, and the agent modality are written.
  TZOZuPIXSaqueTroco troco("troco", "prestadorDoServicoDeSaque");
  troco.modalidadeAgente = TZOZuPIXModalidadeAgente::maAGPSS;
  troco.modalidadeAlteracao = true;
  EXPECT_EQ(troco.AsJSON(), R"({"troco":{"modalidadeAlteracao":1,"modalidadeAgente":"AGPSS"}})");
  troco.SetPrestadorDoServicoDeSaque(7);
  // An ISPB above 99999999 throws, and the provider stays at 7.
  EXPECT_THROW(troco.SetPrestadorDoServicoDeSaque(100000000), EZOZuPixException);
  EXPECT_EQ(troco.prestadorDoServicoDeSaque(), 7);

  // The modality is read without regard to case ("agtot"). A missing valor resets to a default
  // Currency, and a non-numeric provider reads as -1.
  troco.SetAsJSON(R"({"troco":{"modalidadeAgente":"agtot","prestadorDoServicoDeSaque":"x1"}})");
  EXPECT_EQ(troco.valor, Currency());
  EXPECT_EQ(troco.prestadorDoServicoDeSaque(), -1);
  EXPECT_EQ(troco.modalidadeAgente, TZOZuPIXModalidadeAgente::maAGTOT);
}

// A bare number under original is accepted as the amount, and it is written back in the object
// form with a two-decimal string.
TEST(Pix, ReadsBareOriginalAmountAndWritesItBack) {
  TZOZuPIX pix;
  pix.SetAsJSON(R"({"endToEndId":"E1","valor":"5.50","componentesValor":{"original":5.5}})");
  EXPECT_EQ(pix.componentesValor.original.valor, Reais(5.5));
  EXPECT_EQ(pix.valor, Reais(5.5));
  EXPECT_NE(pix.AsJSON().find(R"("componentesValor":{"original":{"valor":"5.50"}})"), std::string::npos);
}

// The zone offset is kept apart from the clock time: -03:00 gives a bias of 180 minutes and is
// written back as it was read. Z gives a bias of 0, and the milliseconds are printed as .000. The
// empty endToEndId, the zero valor and infoPagador are all written.
TEST(Pix, HorarioKeepsItsZone) {
  TZOZuPIX pix;
  pix.SetAsJSON(R"({"horario":"2021-05-04T10:20:30.123-03:00"})");
  EXPECT_EQ(pix.horario, EncodeDateTime(2021, 5, 4, 10, 20, 30, 123));
  EXPECT_EQ(pix.horario_Bias, 180);
  EXPECT_EQ(pix.AsJSON(), R"({"endToEndId":"","valor":"0.00","horario":"2021-05-04T10:20:30.123-03:00","infoPagador":""})");

  pix.SetAsJSON(R"({"horario":"2021-05-04T10:20:30Z"})");
  EXPECT_EQ(pix.horario_Bias, 0);
  EXPECT_NE(pix.AsJSON().find(R"("horario":"2021-05-04T10:20:30.000Z")"), std::string::npos);
}

TEST(Pix, SettersApplyTheirRules) {
  TZOZuPIX pix;
  pix.SetTxid(std::string(26, 'A'));
  // Outside Bacen mode, a txid with invalid characters does not throw, and the stored txid ends up
  // empty.
  pix.SetTxid("***");
  EXPECT_EQ(pix.txid(), "");

  // With IsBacen set, the 26-character minimum throws with the ConferirTxId message, and a short
  // endToEndId is refused too. Once IsBacen is cleared, both are accepted.
  pix.IsBacen = true;
  try {
    pix.SetTxid(std::string(25, 'A'));
    FAIL() << "short txid accepted";
  } catch (const EZOZuPixException& e) {
    EXPECT_STREQ(e.what(), "Chave TxId inferior a 26 Caracteres");
  }
  EXPECT_THROW(pix.SetEndToEndId("curto"), EZOZuPixException);
  pix.IsBacen = false;
  pix.SetTxid(std::string(25, 'A'));
  EXPECT_EQ(pix.txid(), std::string(25, 'A'));
  pix.SetEndToEndId("curto");
  EXPECT_EQ(pix.endToEndId(), "curto");

  // With IsBacen off, keys are still validated: an unrecognised key throws and the old one stays,
  // while an empty key clears it.
  pix.SetChave("12345678909");
  EXPECT_THROW(pix.SetChave("no key"), EZOZuPixException);
  EXPECT_EQ(pix.chave(), "12345678909");
  pix.SetChave("");
  EXPECT_EQ(pix.chave(), "");

  // infoPagador is cut to 140 characters instead of raising.
  pix.SetInfoPagador(std::string(150, 'x'));
  EXPECT_EQ(pix.infoPagador().size(), 140u);
}

TEST(Enumerations, ReadTrimmedWithoutCase) {
  TZOZuPIXCobGerada cob;
  struct Case {
    const char* text;
    TZOZuPIXStatusCobranca status;
  };
  // Status text is trimmed and compared without regard to case. Unknown text such as PENDENTE, or
  // empty text, maps to stcNENHUM instead of throwing.
  const Case cases[] = {{" concluida ", TZOZuPIXStatusCobranca::stcCONCLUIDA},
                        {"Ativa", TZOZuPIXStatusCobranca::stcATIVA},
                        {"PENDENTE", TZOZuPIXStatusCobranca::stcNENHUM},
                        {"", TZOZuPIXStatusCobranca::stcNENHUM}};
  for (const auto& c : cases) {
    cob.SetAsJSON(std::string(R"({"status":")") + c.text + "\"}");
    EXPECT_EQ(cob.status, c.status) << c.text;
  }
  // EnumName gives the enumerator's C++ identifier, not its JSON text.
  EXPECT_EQ(EnumName(TZOZuPIXStatusCobranca::stcREMOVIDA_PELO_PSP), "stcREMOVIDA_PELO_PSP");
}

TEST(Devolucao, WritesRequestedKeysThenItsOwn) {
  TZOZuPIXDevolucao devolucao;
  devolucao.valor = Reais(7.3);
  devolucao.natureza = TZOZuPIXNaturezaDevolucao::ndORIGINAL;
  devolucao.SetDescricao("Devolução");
  devolucao.SetId("D1");
  devolucao.rtrId = "D12345";
  devolucao.status = TZOZuPIXStatusDevolucao::stdDEVOLVIDO;
  devolucao.SetMotivo("motivo");
  devolucao.horario.solicitacao = EncodeDateTime(2021, 1, 2, 3, 4, 5, 6);
  // descricao and natureza come first, then the other refund fields. An unset liquidacao is
  // written as 1899-12-30T00:00:00.000Z.
  const std::string expected =
      R"({"descricao":"Devolução","natureza":"ORIGINAL","valor":"7.30","id":"D1","motivo":"motivo",)"
      R"("rtrId":"D12345","status":"DEVOLVIDO","horario":{"solicitacao":"2021-01-02T03:04:05.006Z",)"
      R"("liquidacao":"1899-12-30T00:00:00.000Z"}})";
  EXPECT_EQ(devolucao.AsJSON(), expected);

  // Reading the produced JSON back and Assign must each reproduce the same text.
  TZOZuPIXDevolucao copy;
  copy.SetAsJSON(expected);
  EXPECT_EQ(copy.AsJSON(), expected);
  TZOZuPIXDevolucao assigned;
  assigned.Assign(devolucao);
  EXPECT_EQ(assigned.AsJSON(), expected);

  // In Bacen mode an id holding a space throws, and the earlier id "D1" stays.
  devolucao.IsBacen = true;
  EXPECT_THROW(devolucao.SetId("bad id"), EZOZuPixException);
  EXPECT_EQ(devolucao.id(), "D1");
}

TEST(Problema, ReadsViolations) {
  TZOZuPIXProblema problema;
  const std::string text =
      R"({"type":"https://pix.bcb.gov.br/api/v2/error/CobOperacaoInvalida","title":"Cobrança inválida.",)"
      R"("status":400,"detail":"A requisição que busca alterar ou criar uma cobrança não respeita o schema.",)"
      R"("violacoes":[{"razao":"O objeto cob.valor não respeita o schema.","propriedade":"cob.valor"}]})";
  problema.SetAsJSON(text);
  EXPECT_EQ(problema.status, 400);
  ASSERT_EQ(problema.violacoes.Count(), 1u);
  EXPECT_EQ(problema.violacoes.Items(0).propriedade, "cob.valor");
  // Writing back gives the identical text, including the numeric status and the violation list.
  EXPECT_EQ(problema.AsJSON(), text);
}

TEST(Lists, WithoutElementsLeaveNoKeyAndReadMissingAsEmpty) {
  TZOZuPIXArray lista;
  // A list with no elements writes no key at all. Reading JSON that lacks the list's key clears
  // the elements already there.
  EXPECT_EQ(lista.AsJSON(), "{}");
  lista.New().SetEndToEndId("E1");
  lista.SetAsJSON(R"({"outra":[]})");
  EXPECT_TRUE(lista.IsEmpty());

  // A non-object element still becomes a default element, so indexes match the source array; an
  // index past the end throws.
  lista.SetAsJSON(R"({"pix":[{"endToEndId":"E1"},"texto",{"endToEndId":"E3"}]})");
  ASSERT_EQ(lista.Count(), 3u);
  EXPECT_EQ(lista.Items(1).endToEndId(), "");
  EXPECT_EQ(lista.Items(2).endToEndId(), "E3");
  EXPECT_THROW(lista.Items(3), EZOZuPixException);
}

TEST(Lists, AssignCopiesEveryElement) {
  TZOZuPIXArray source;
  source.New().SetEndToEndId("E1");
  source.New().valor = Reais(2);
  source.Insert(0, std::make_unique<TZOZuPIX>());
  TZOZuPIXArray target;
  target.New();
  // Assign replaces the target's own element with copies of all three source elements, including
  // the default one inserted first.
  target.Assign(source);
  EXPECT_EQ(target.AsJSON(), source.AsJSON());
  EXPECT_EQ(target.Count(), 3u);
}

TEST(Schema, BaseOperationsThatAClassLacksRaise) {
  TZOZuPIXValor valor("original");
  TZOZuPIXValor other("original");
  // A base operation that a class doesn't provide raises a message naming that class. AssignSchema
  // from a record of a different class is ignored and leaves the target unchanged.
  try {
    valor.AssignSchema(other);
    FAIL();
  } catch (const EZOZuPixException& e) {
    EXPECT_STREQ(e.what(), "Método AssignSchema não implementado para Classe TZOZuPIXValor");
  }
  TZOZuPIX pix;
  TZOZuPIXViolacao violacao;
  pix.SetEndToEndId("E1");
  pix.AssignSchema(violacao);  // another class: ignored
  EXPECT_EQ(pix.endToEndId(), "E1");
}

TEST(Schema, TextThatIsNotJsonRaisesThePixException) {
  TZOZuPIX pix;
  // Text that isn't JSON, a top-level array, cut-off input, and a valor that is a non-numeric
  // string or an object all raise the Pix exception. An empty string is accepted and leaves the
  // record empty.
  for (const char* text : {"not json", "[]", "{\"valor\":", "{\"valor\":\"abc\"}", "{\"valor\":{}}"})
    EXPECT_THROW(pix.SetAsJSON(text), EZOZuPixException) << text;
  pix.SetAsJSON("");
  EXPECT_TRUE(pix.IsEmpty());
}

TEST(ParametrosConsultaPix, WritesPeriodInUtcFormAndFlags) {
  TZOZuPIXConsultados consultados;
  consultados.parametros.inicio = EncodeDateTime(2020, 4, 1, 0, 0, 0, 0);
  consultados.parametros.SetCpf("123.456.789-09");
  consultados.parametros.paginacao.itensPorPagina = 100;
  // inicio is written with Z, and the unset fim is written as an empty string. The CPF setter
  // strips punctuation, and the flags and pagination counters are written even when false or zero.
  EXPECT_EQ(consultados.AsJSON(),
            R"({"parametros":{"inicio":"2020-04-01T00:00:00.000Z","fim":"","txIdPresente":false,)"
            R"("devolucaoPresente":false,"cpf":"12345678909","paginacao":{"itensPorPagina":100,)"
            R"("paginaAtual":0,"quantidadeDePaginas":0,"quantidadeTotalDeItens":0}}})");
  // A CNPJ that differs from the valid 11222333000181 only in its last digit throws. The
  // alphanumeric one is stored in upper case, without punctuation.
  EXPECT_THROW(consultados.parametros.SetCnpj("11.222.333/0001-82"), EZOZuPixException);
  consultados.parametros.SetCnpj("12.abc.345/01de-35");
  EXPECT_EQ(consultados.parametros.cnpj(), "12ABC34501DE35");

  TZOZuPIXConsultados lido;
  lido.SetAsJSON(R"({"parametros":{"inicio":"2020-04-01T00:00:00-03:00"},"pix":[{"endToEndId":"E"}]})");
  // The start keeps its clock time, midnight, and is not shifted by the -03:00 offset.
  EXPECT_EQ(lido.parametros.inicio, EncodeDate(2020, 4, 1));
  EXPECT_EQ(lido.pix.Count(), 1u);
}

TEST(DevolucaoSolicitada, LoadsFromIniContent) {
  TZOZuPIXDevolucaoSolicitada devolucao;
  std::string descricao(150, 'd');
  // LoadFromIni takes INI text directly and returns false for this content. The description is
  // kept at 150 characters, naturezaDevolucao=2 maps to ndRETIRADA, and valor is read with a comma
  // as the decimal separator.
  EXPECT_FALSE(devolucao.LoadFromIni("[DevolucaoSolicitada]\ndescricao=" + descricao +
                                     "\nnaturezaDevolucao=2\nvalor=12,5\n"));
  EXPECT_EQ(devolucao.descricao(), descricao);  // taken without cutting
  EXPECT_EQ(devolucao.natureza, TZOZuPIXNaturezaDevolucao::ndRETIRADA);
  EXPECT_EQ(devolucao.valor, Reais(12.5));
  // A path to a missing file and XML text both raise std::runtime_error rather than the Pix
  // exception.
  EXPECT_THROW(devolucao.LoadFromIni("/nao/existe.ini"), std::runtime_error);
  EXPECT_THROW(devolucao.LoadFromIni("<a>b</a>"), std::runtime_error);
}

}  // namespace
}  // namespace norvex
