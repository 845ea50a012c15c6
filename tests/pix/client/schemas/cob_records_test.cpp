/*
 * Tests the Pix charge records against their JSON and INI forms. Setters trim, normalise, cap or
 * reject what they are given, while SetAsJSON and LoadFromIni mostly store values as read. Writing
 * JSON leaves out empty groups and keeps a fixed key order. A full PSP answer from
 * sample_charges.h must survive a read and write unchanged, including a copy made through Assign.
 */
#include "pix/client/schemas/cob_records.h"

#include <gtest/gtest.h>

#include "sample_charges.h"

namespace norvex {
namespace {

// Wraps Currency::FromDouble so that amounts in the tests read as reais.
Currency Reais(double value) { return Currency::FromDouble(value); }

// Keys come out as calendario, devedor, loc, valor, chave whatever order the fields were set in,
// and the CPF is written with its digits only.
TEST(CobSolicitada, WritesOnlyWhatIsSetInKeyOrder) {
  TZOZuPIXCobSolicitada cob;
  cob.valor.original = Reais(10);
  EXPECT_EQ(cob.AsJSON(), R"({"valor":{"original":"10.00"}})");
  cob.calendario.expiracao = 3600;
  EXPECT_EQ(cob.AsJSON(), R"({"calendario":{"expiracao":3600},"valor":{"original":"10.00"}})");
  cob.SetChave("fulano@exemplo.com.br");
  cob.devedor.SetCpf("123.456.789-09");
  cob.devedor.SetNome("Fulano");
  cob.loc.id = 7;
  cob.loc.tipoCob = TZOZuPIXTipoCobranca::tcoCob;
  EXPECT_EQ(cob.AsJSON(),
            R"({"calendario":{"expiracao":3600},"devedor":{"cpf":"12345678909","nome":"Fulano"},)"
            R"("loc":{"id":7,"tipoCob":"cob"},"valor":{"original":"10.00"},"chave":"fulano@exemplo.com.br"})");
}

// The modalidadeAlteracao flag alone still counts as empty and writes "{}". Once a saque is set,
// original is written as "0.00" and the saque gets its own modalidadeAlteracao 0. The troco is not
// written although it was set, and the numeric prestador 12345678 is written as a string.
TEST(CobValor, FlagAloneIsEmptyAndOnlySaqueIsWritten) {
  TZOZuPIXCobValor valor;
  valor.modalidadeAlteracao = true;
  EXPECT_TRUE(valor.IsEmpty());
  EXPECT_EQ(valor.AsJSON(), "{}");

  valor.retirada.saque.valor = Reais(5);
  valor.retirada.saque.modalidadeAgente = TZOZuPIXModalidadeAgente::maAGPSS;
  valor.retirada.saque.SetPrestadorDoServicoDeSaque(12345678);
  valor.retirada.troco.valor = Reais(1);
  valor.retirada.troco.modalidadeAgente = TZOZuPIXModalidadeAgente::maAGTEC;
  EXPECT_EQ(valor.AsJSON(),
            R"({"valor":{"original":"0.00","modalidadeAlteracao":1,"retirada":{"saque":{"valor":"5.00",)"
            R"("modalidadeAlteracao":0,"modalidadeAgente":"AGPSS","prestadorDoServicoDeSaque":"12345678"}}}})");
}

// Fifty entries is the cap: both New and Add throw past it, and Count stays at 50. Find matches
// names ignoring case, so "CAMPO 7" finds "Campo 7". Reading 51 entries from JSON also throws.
TEST(InfoAdicionais, LimitOfFiftyAndFind) {
  TZOZuPIXInfoAdicionalArray lista;
  for (int i = 0; i < 50; ++i) lista.New().SetNome("Campo " + std::to_string(i));
  try {
    lista.New();
    FAIL();
  } catch (const EZOZuPixException& e) {
    EXPECT_STREQ(e.what(), "Limite de infoAdicionais atingido (50)");
  }
  EXPECT_THROW(lista.Add(std::make_unique<TZOZuPIXInfoAdicional>()), EZOZuPixException);
  EXPECT_EQ(lista.Count(), 50u);
  ASSERT_NE(lista.Find("CAMPO 7"), nullptr);
  EXPECT_EQ(lista.Find("CAMPO 7")->nome(), "Campo 7");
  EXPECT_EQ(lista.Find("nada"), nullptr);

  std::string many = R"({"infoAdicionais":[)";
  for (int i = 0; i < 51; ++i) many += std::string(i ? "," : "") + R"({"nome":"n","valor":"v"})";
  TZOZuPIXCobSolicitada cob;
  EXPECT_THROW(cob.SetAsJSON(many + "]}"), EZOZuPixException);

  TZOZuPIXInfoAdicional info;
  // The name is trimmed and then cut to 50 characters, and the value is cut to 200.
  info.SetNome("  " + std::string(60, 'n'));
  info.SetValor(std::string(210, 'v'));
  EXPECT_EQ(info.nome(), std::string(50, 'n'));
  EXPECT_EQ(info.valor().size(), 200u);
}

TEST(CobGerada, RevisaoStatusAndTxIdSetters) {
  TZOZuPIXCobGerada cob;
  // A negative revision is clamped to 0, and a revision of 0 or an unset status is left out of the
  // JSON.
  cob.SetRevisao(-3);
  EXPECT_EQ(cob.revisao(), 0);
  cob.SetAsJSON(R"({"txid":"abc","revisao":0})");
  EXPECT_EQ(cob.status, TZOZuPIXStatusCobranca::stcNENHUM);
  EXPECT_EQ(cob.AsJSON(), R"({"txid":"abc"})");

  // With IsBacen set, SetTxId rejects "abc" but trims the spaces around a 32-character id. The loc
  // object has its own IsBacen flag, checked separately.
  cob.IsBacen = true;
  EXPECT_THROW(cob.SetTxId("abc"), EZOZuPixException);
  cob.SetTxId(" 7978c0c97ea847e78e8849634473c1f1 ");
  EXPECT_EQ(cob.txId(), "7978c0c97ea847e78e8849634473c1f1");
  cob.loc.IsBacen = true;
  EXPECT_THROW(cob.loc.SetTxId("abc"), EZOZuPixException);
}

TEST(CobBase, ChaveSetterChecksButReadingDoesNot) {
  TZOZuPIXCobSolicitada cob;
  cob.SetChave("+5511987654321");
  // A rejected key throws and leaves the previous key in place, while SetAsJSON stores an invalid
  // key unchecked.
  try {
    cob.SetChave("não é chave");
    FAIL();
  } catch (const EZOZuPixException& e) {
    EXPECT_STREQ(e.what(), "Chave Inválida: não é chave");
  }
  EXPECT_EQ(cob.chave(), "+5511987654321");
  cob.SetAsJSON(R"({"chave":"não é chave"})");
  EXPECT_EQ(cob.chave(), "não é chave");
}

TEST(DevedorRecebedor, SetterRules) {
  struct CepCase {
    const char* given;
    const char* stored;
  };
  // A 7-digit CEP gets a leading zero, a 9-digit one keeps its first 8 digits, punctuation is
  // dropped, and an empty CEP stays empty.
  const CepCase ceps[] = {{"1234567", "01234567"}, {"123456789", "12345678"}, {"01.310-100", "01310100"}, {"", ""}};
  TZOZuPIXDadosDevedor devedor;
  for (const auto& c : ceps) {
    devedor.SetCep(c.given);
    EXPECT_EQ(devedor.cep(), c.stored) << c.given;
  }
  // The UF is trimmed and upper-cased, and an unknown UF throws without replacing "SP".
  devedor.SetUf(" sp ");
  EXPECT_EQ(devedor.uf(), "SP");
  EXPECT_THROW(devedor.SetUf("XX"), EZOZuPixException);
  EXPECT_EQ(devedor.uf(), "SP");
  EXPECT_THROW(devedor.SetEmail("sem arroba"), EZOZuPixException);
  devedor.SetEmail(" a@b.com ");
  EXPECT_EQ(devedor.email(), "a@b.com");
  // Both numbers fail their check digits, so the setters throw.
  EXPECT_THROW(devedor.SetCpf("123.456.789-00"), EZOZuPixException);
  EXPECT_THROW(devedor.SetCnpj("11.222.333/0001-82"), EZOZuPixException);
  devedor.SetNome(std::string(250, 'n'));
  EXPECT_EQ(devedor.nome().size(), 200u);
  EXPECT_EQ(devedor.AsJSON(), R"({"devedor":{"nome":")" + std::string(200, 'n') +
                                  R"(","email":"a@b.com","uf":"SP"}})");

  TZOZuPIXDadosRecebedor recebedor;
  // Read from JSON, the CNPJ "x" and CEP "9" are kept as received.
  recebedor.SetAsJSON(R"({"recebedor":{"cnpj":"x","nomeFantasia":"Loja","cep":"9"}})");
  EXPECT_EQ(recebedor.nomeFantasia(), "Loja");
  EXPECT_EQ(recebedor.cnpj(), "x");  // read as received
}

TEST(CobCompleta, RoundTripsAPspAnswerByteForByte) {
  TZOZuPIXCobCompleta cob;
  cob.SetAsJSON(testdata::kCobCompleta);
  EXPECT_EQ(cob.AsJSON(), testdata::kCobCompleta);
  EXPECT_EQ(cob.status, TZOZuPIXStatusCobranca::stcCONCLUIDA);
  ASSERT_EQ(cob.pix.Count(), 2u);
  EXPECT_EQ(cob.pix.Items(0).devolucoes.Items(0).status, TZOZuPIXStatusDevolucao::stdDEVOLVIDO);
  EXPECT_EQ(cob.pix.Items(1).horario_Bias, 180);
  EXPECT_EQ(cob.calendario.criacao, EncodeDateTime(2020, 9, 9, 20, 15, 0, 358));
  EXPECT_EQ(cob.loc.criacao_Bias(), 0);

  TZOZuPIXCobsConsultadas lista;
  // Assign copies the charge into the list, and a second Assign copies the whole list, so the copy
  // writes the sample unchanged.
  lista.cobs.New().Assign(cob);
  TZOZuPIXCobsConsultadas copia;
  copia.Assign(lista);
  EXPECT_EQ(copia.AsJSON(), R"({"cobs":[)" + std::string(testdata::kCobCompleta) + "]}");
}

TEST(ParametrosConsultaCob, AlwaysWritesStatusAndFlag) {
  TZOZuPIXCobsConsultadas lista;
  EXPECT_TRUE(lista.IsEmpty());
  lista.parametros.status = "ATIVA";
  // Once status is set, the parametros group also writes empty inicio and fim and a false
  // locationPresente.
  EXPECT_EQ(lista.AsJSON(), R"({"parametros":{"inicio":"","fim":"","locationPresente":false,"status":"ATIVA"}})");
}

TEST(CobSolicitada, LoadsFromIniContentAndFile) {
  const std::string ini =
      "[CobSolicitada]\nchave=qualquer coisa\nvalorOriginal=10,5\nmodalidadeAlteracao=1\n"
      "devedorCPF=123.456.789-09\ndevedorNome=Jo\\xe3o\n"
      "[infoAdicionais001]\nnome=Pedido\nvalor=123\n[infoAdicionais002]\nnome=Caixa\nvalor=2\n"
      "[infoAdicionais004]\nnome=Ignorado\nvalor=x\n";
  TZOZuPIXCobSolicitada cob;
  cob.infoAdicionais.New().SetNome("antigo");
  // LoadFromIni returns false here although the fields are loaded. It clears the old "antigo"
  // entry, reads "10,5" as 10.5, decodes the \xe3 escape, and defaults expiracao to 3600. It reads
  // infoAdicionais sections only in sequence, so 004 is skipped once 003 is missing.
  EXPECT_FALSE(cob.LoadFromIni(ini));
  EXPECT_EQ(cob.chave(), "qualquer coisa");  // stored without the key check
  EXPECT_EQ(cob.calendario.expiracao, 3600);
  EXPECT_EQ(cob.valor.original, Reais(10.5));
  EXPECT_TRUE(cob.valor.modalidadeAlteracao);
  EXPECT_EQ(cob.devedor.cpf(), "12345678909");
  EXPECT_EQ(cob.devedor.nome(), "João");
  ASSERT_EQ(cob.infoAdicionais.Count(), 2u);
  EXPECT_EQ(cob.infoAdicionais.Items(1).nome(), "Caixa");

  TZOZuPIXCobRevisada revisada;
  // A status of 3 maps to REMOVIDA_PELO_USUARIO_RECEBEDOR.
  revisada.LoadFromIni("[CobRevisada]\nstatus=3\nexpiracao=60\n");
  EXPECT_EQ(revisada.status, TZOZuPIXStatusCobranca::stcREMOVIDA_PELO_USUARIO_RECEBEDOR);
  EXPECT_EQ(revisada.AsJSON(), R"({"calendario":{"expiracao":60},"status":"REMOVIDA_PELO_USUARIO_RECEBEDOR"})");
  // Text that is not INI content is taken as a file name, and a missing file throws.
  EXPECT_THROW(revisada.LoadFromIni("nao-existe.ini"), std::runtime_error);
}

}  // namespace
}  // namespace norvex
