// The PixPDV records: when each key of the two requests is written, and how
// the answers are read.
#include <gtest/gtest.h>

#include <functional>

#include "pix/client/psp/pixpdv_records.h"

namespace norvex {
namespace {

// Builds a Currency from a double so expected values read as plain amounts. For example,
// Reais(10.5) is written as 10.5 and Reais(1.2345) keeps all four decimals.
Currency Reais(double value) { return Currency::FromDouble(value); }

// One writing case. nome becomes the test's suffix through the name generator at the end of the
// instantiation. preencher sets fields on a default record, and json is the exact expected text.
// The comparison is byte for byte, so key order and number format are checked too.
struct EscritaQrDinamico {
  const char* nome;
  std::function<void(TPixPDVQrDinamico&)> preencher;
  const char* json;
};

class QrDinamicoEscrita : public ::testing::TestWithParam<EscritaQrDinamico> {};

// Starts from a default-constructed record, so any key the filler leaves alone must be absent from
// the output.
TEST_P(QrDinamicoEscrita, WritesEachKeyOnlyWhenItsRuleHolds) {
  TPixPDVQrDinamico qr;
  GetParam().preencher(qr);
  EXPECT_EQ(qr.AsJSON(), GetParam().json);
}

// "Vazio" shows that an untouched record writes {}. "ValorZeroSempreEscrito" shows that once any
// other key is set (minutos 5), valor is written even at 0. The emptiness check is therefore on
// the whole record, not on valor alone.
INSTANTIATE_TEST_SUITE_P(
    Casos, QrDinamicoEscrita,
    ::testing::Values(
        EscritaQrDinamico{"Vazio", [](TPixPDVQrDinamico&) {}, "{}"},
        EscritaQrDinamico{"SoValor", [](TPixPDVQrDinamico& q) { q.valor = Reais(10.5); }, R"({"valor":10.5})"},
        EscritaQrDinamico{"ValorZeroSempreEscrito", [](TPixPDVQrDinamico& q) { q.minutos = 5; },
                          R"({"valor":0,"minutos":5})"},
        EscritaQrDinamico{"Completo",
                          [](TPixPDVQrDinamico& q) {
                            // Keys come out in the order valor, minutos, mensagem, imagem.
                            q.valor = Reais(1.2345);
                            q.minutos = 30;
                            q.mensagem = "Venda 7";
                            q.imagem = true;
                          },
                          R"({"valor":1.2345,"minutos":30,"mensagem":"Venda 7","imagem":true})"},
        EscritaQrDinamico{"MinutosNegativosEImagemFalsaOmitidos",
                          [](TPixPDVQrDinamico& q) {
                            // A negative minutos (-1) and a false imagem are both dropped, leaving
                            // only valor.
                            q.valor = Reais(2);
                            q.minutos = -1;
                            q.imagem = false;
                          },
                          R"({"valor":2})"}),
    [](const auto& info) { return std::string(info.param.nome); });

// Same shape as EscritaQrDinamico, for the charge record.
struct EscritaQrCobranca {
  const char* nome;
  std::function<void(TPixPDVQrCobranca&)> preencher;
  const char* json;
};

class QrCobrancaEscrita : public ::testing::TestWithParam<EscritaQrCobranca> {};

TEST_P(QrCobrancaEscrita, WritesEachKeyOnlyWhenItsRuleHolds) {
  TPixPDVQrCobranca qr;
  GetParam().preencher(qr);
  EXPECT_EQ(qr.AsJSON(), GetParam().json);
}

// Sets the discount's modalidade and appends one fixed-date entry. A second call overwrites
// modalidade and appends a second entry rather than replacing the first.
void DescontoAte(TPixPDVDesconto& d, int modalidade, TDateTime data, double valorDaData) {
  d.modalidade = modalidade;
  auto& entrada = d.descontosDataFixa.New();
  entrada.data = data;
  entrada.valor = Reais(valorDaData);
}

// The fully empty record still writes {}. Any other record always carries "pagador":{}, even when
// no payer field is set.
INSTANTIATE_TEST_SUITE_P(
    Casos, QrCobrancaEscrita,
    ::testing::Values(
        EscritaQrCobranca{"Vazio", [](TPixPDVQrCobranca&) {}, "{}"},
        EscritaQrCobranca{"PagadorSempreEscrito", [](TPixPDVQrCobranca& q) { q.valor = Reais(100); },
                          R"({"valor":100,"pagador":{}})"},
        EscritaQrCobranca{"CamposSimples",
                          [](TPixPDVQrCobranca& q) {
                            // Output order is documento, expira, imagem, mensagem, valor,
                            // vencimento, then pagador, whatever order the fields are assigned in.
                            // Dates are written as dd/mm/yyyy, so 2026-12-31 becomes "31/12/2026".
                            q.documento = "NF 12";
                            q.expira = 5;
                            q.imagem = true;
                            q.mensagem = "Parcela 1";
                            q.valor = Reais(12.3456);
                            q.vencimento = EncodeDate(2026, 12, 31);
                          },
                          R"({"documento":"NF 12","expira":5,"imagem":true,"mensagem":"Parcela 1","valor":12.3456,)"
                          R"("vencimento":"31/12/2026","pagador":{}})"},
        EscritaQrCobranca{"ZerosENegativosOmitidos",
                          [](TPixPDVQrCobranca& q) {
                            // expira -3 and valor -1 are omitted. mensagem alone makes the record
                            // non-empty, so pagador still appears.
                            q.expira = -3;
                            q.valor = Reais(-1);
                            q.mensagem = "m";
                          },
                          R"({"mensagem":"m","pagador":{}})"},
        EscritaQrCobranca{"PagadorCompletoComCnpjNoLugarDoCpf",
                          [](TPixPDVQrCobranca& q) {
                            // The setters normalise their input. Punctuation is stripped from CPF,
                            // CNPJ and CEP, and "sp" becomes "SP". With both CPF and CNPJ set,
                            // cpf_cnpj carries the CNPJ. The keys written are fantasia, endereco
                            // and estado. bairro and telefone are assigned directly and written
                            // exactly as given.
                            auto& p = q.pagador;
                            p.SetNome("Maria Souza");
                            p.SetNomeFantasia("Loja da Maria");
                            p.SetCpf("529.982.247-25");
                            p.SetCnpj("11.222.333/0001-81");
                            p.SetLogradouro("Rua A, 10");
                            p.bairro = "Centro";
                            p.SetCidade("Campinas");
                            p.SetUf("sp");
                            p.SetCep("13010-000");
                            p.SetEmail("maria@exemplo.com.br");
                            p.telefone = "19999990000";
                          },
                          R"({"pagador":{"nome":"Maria Souza","fantasia":"Loja da Maria","cpf_cnpj":"11222333000181",)"
                          R"("endereco":"Rua A, 10","bairro":"Centro","cidade":"Campinas","estado":"SP",)"
                          R"("cep":"13010000","email":"maria@exemplo.com.br","telefone":"19999990000"}})"},
        EscritaQrCobranca{"PagadorSoComCpf", [](TPixPDVQrCobranca& q) { q.pagador.SetCpf("52998224725"); },
                          R"({"pagador":{"cpf_cnpj":"52998224725"}})"},
        EscritaQrCobranca{"JurosEMultaComModalidade",
                          [](TPixPDVQrCobranca& q) {
                            // Each block's modalidade is written as "tipo". Key order is pagador,
                            // juros, multa.
                            q.juros.modalidade = 2;
                            q.juros.valor = Reais(1);
                            q.multa.modalidade = 1;
                            q.multa.valor = Reais(2.5);
                          },
                          R"({"pagador":{},"juros":{"tipo":2,"valor":1},"multa":{"tipo":1,"valor":2.5}})"},
        EscritaQrCobranca{"SemModalidadeNadaDeJurosMultaDesconto",
                          [](TPixPDVQrCobranca& q) {
                            // Modalidade 0 suppresses juros, multa and desconto entirely, even
                            // with values and a dated entry present.
                            q.juros.valor = Reais(1);
                            q.multa.valor = Reais(2);
                            q.desconto.valor = Reais(3);
                            DescontoAte(q.desconto, 0, EncodeDate(2027, 1, 10), 4);
                          },
                          R"({"pagador":{}})"},
        EscritaQrCobranca{"DescontoAteDataUsaAPrimeiraEntrada",
                          [](TPixPDVQrCobranca& q) {
                            // With two entries, only the first is written. Its value 3 replaces
                            // desconto.valor 9, and its date 10/01/2027 becomes "data".
                            q.desconto.valor = Reais(9);
                            DescontoAte(q.desconto, 1, EncodeDate(2027, 1, 10), 3);
                            DescontoAte(q.desconto, 1, EncodeDate(2027, 1, 20), 1);
                          },
                          R"({"pagador":{},"desconto":{"tipo":1,"valor":3,"data":"10/01/2027"}})"},
        EscritaQrCobranca{"DescontoAteDataSemValorNaEntradaUsaOProprio",
                          [](TPixPDVQrCobranca& q) {
                            // An entry value of 0 falls back to desconto.valor, so 4 is written
                            // with the entry's date.
                            q.desconto.valor = Reais(4);
                            DescontoAte(q.desconto, 2, EncodeDate(2027, 2, 15), 0);
                          },
                          R"({"pagador":{},"desconto":{"tipo":2,"valor":4,"data":"15/02/2027"}})"},
        EscritaQrCobranca{"DescontoPorDiaUsaOProprioValorESemData",
                          [](TPixPDVQrCobranca& q) {
                            // Modalidade 3 writes desconto.valor and no "data" key, and needs no
                            // entry.
                            q.desconto.modalidade = 3;
                            q.desconto.valor = Reais(0.5);
                          },
                          R"({"pagador":{},"desconto":{"tipo":3,"valor":0.5}})"}),
    [](const auto& info) { return std::string(info.param.nome); });

// code is written only when above zero, and description only when non-empty. Both sit inside an
// "error" object, so code -1 with "Falhou" writes only the description.
TEST(PixPDVRecords, ErrorWritesCodeAboveZeroAndDescriptionWhenNotEmpty) {
  TPixPDVError e;
  e.code = -1;
  e.description = "Falhou";
  EXPECT_EQ(e.AsJSON(), R"({"error":{"description":"Falhou"}})");
  e.code = 7;
  e.description.clear();
  EXPECT_EQ(e.AsJSON(), R"({"error":{"code":7}})");
}

// Reading maps tipo to modalidade and the discount date to a single entry. An 11-digit cpf_cnpj
// lands in cpf(). Writing back reproduces the input string exactly, key order included.
TEST(PixPDVRecords, DiscountReadFromJsonIsWrittenBackTheSame) {
  TPixPDVQrCobranca qr;
  const char* json = R"({"pagador":{"cpf_cnpj":"52998224725"},"desconto":{"tipo":2,"valor":5,"data":"15/02/2027"}})";
  qr.SetAsJSON(json);
  EXPECT_EQ(qr.desconto.modalidade, 2);
  EXPECT_EQ(qr.desconto.valor, Reais(5));
  ASSERT_EQ(qr.desconto.descontosDataFixa.Count(), 1u);
  EXPECT_EQ(qr.desconto.descontosDataFixa.Items(0).data, EncodeDate(2027, 2, 15));
  EXPECT_EQ(qr.pagador.cpf(), "52998224725");
  EXPECT_EQ(qr.AsJSON(), json);
}

// Surrounding spaces are trimmed and case is ignored. Unrecognised text such as "PENDING" and the
// empty string both map to pqsNone.
TEST(PixPDVRecords, StatusIsReadTrimmedWithoutRegardToCase) {
  const std::pair<const char*, TPixPDVQrStatusTipo> casos[] = {
      {" approved ", TPixPDVQrStatusTipo::pqsApproved},  {"FATAL_ERROR", TPixPDVQrStatusTipo::pqsFatalError},
      {"TimeOut", TPixPDVQrStatusTipo::pqsTimeOut},       {"PENDING", TPixPDVQrStatusTipo::pqsNone},
      {"", TPixPDVQrStatusTipo::pqsNone}};
  for (const auto& [texto, esperado] : casos) {
    TPixPDVQrStatus status;
    status.SetAsJSON(std::string(R"({"data":{"status":")") + texto + "\"}}");
    EXPECT_EQ(status.status, esperado) << texto;
  }
}

// The -03:00 offset in sender.data is not applied. The value read is 10:20:30 as written.
TEST(PixPDVRecords, StatusAnswerWithSender) {
  TPixPDVQrStatus status;
  status.SetAsJSON(R"({"data":{"status":"APPROVED","endToEndId":"E1","identificadorId":"I1",)"
                   R"("sender":{"nome":"Ana","cpf_cnpj":"52998224725","data":"2026-05-04T10:20:30-03:00",)"
                   R"("valor":12.34}}})");
  EXPECT_EQ(status.endToEndId, "E1");
  EXPECT_EQ(status.identificadorId, "I1");
  EXPECT_EQ(status.sender.nome, "Ana");
  EXPECT_EQ(status.sender.cpf_cnpj, "52998224725");
  EXPECT_EQ(status.sender.data, EncodeDateTime(2026, 5, 4, 10, 20, 30, 0));
  EXPECT_EQ(status.sender.valor, Reais(12.34));
}

// Each item keeps only the fields that fit its status. The EXPIRED item keeps expirou but clears
// mensagem, both ids and sender. The APPROVED item reads expirou as 0 although the key is present.
// A sender valor given as the string "3.50" reads as 3.5.
TEST(PixPDVRecords, SummaryItemsKeepOnlyWhatBelongsToTheirStatus) {
  TPixPDVQrResumo resumo;
  resumo.SetAsJSON(R"({"data":{"resumo":[)"
                   R"({"status":"EXPIRED","transacaoId":"T1","transacaoTipo":"QR","expirou":"2026-03-01T08:00:00",)"
                   R"("mensagem":"m","endToEndId":"E0","identificadorId":"I0","sender":{"nome":"X"}},)"
                   R"({"status":"APPROVED","transacaoId":"T2","transacaoTipo":"QR","expirou":"2026-03-01T08:00:00",)"
                   R"("mensagem":"Pago","endToEndId":"E2","identificadorId":"I2","sender":{"nome":"Ana","valor":"3.50"}})"
                   R"(]}})");
  ASSERT_EQ(resumo.resumo.Count(), 2u);
  const auto& expirado = resumo.resumo.Items(0);
  EXPECT_EQ(expirado.status, TPixPDVQrStatusTipo::pqsExpired);
  EXPECT_EQ(expirado.transacaoId, "T1");
  EXPECT_EQ(expirado.expirou, EncodeDateTime(2026, 3, 1, 8, 0, 0, 0));
  EXPECT_TRUE(expirado.mensagem.empty());
  EXPECT_TRUE(expirado.endToEndId.empty());
  EXPECT_TRUE(expirado.identificadorId.empty());
  EXPECT_TRUE(expirado.sender.IsEmpty());

  const auto& aprovado = resumo.resumo.Items(1);
  EXPECT_EQ(aprovado.status, TPixPDVQrStatusTipo::pqsApproved);
  EXPECT_EQ(aprovado.expirou, 0);
  EXPECT_EQ(aprovado.mensagem, "Pago");
  EXPECT_EQ(aprovado.endToEndId, "E2");
  EXPECT_EQ(aprovado.identificadorId, "I2");
  EXPECT_EQ(aprovado.sender.nome, "Ana");
  EXPECT_EQ(aprovado.sender.valor, Reais(3.5));

  // Assign copies every item. The copy is compared through AsJSON, so any field Assign dropped
  // would change the text.
  TPixPDVQrResumo copia;
  copia.Assign(resumo);
  EXPECT_EQ(copia.AsJSON(), resumo.AsJSON());
}

TEST(PixPDVRecords, BalanceWithdrawalAndStatement) {
  TPixPDVSaldo saldo;
  // A quoted amount ("7.25") reads the same as a bare number.
  saldo.SetAsJSON(R"({"data":{"total":10.5,"disponivel":"7.25","bloqueado":3.25}})");
  EXPECT_EQ(saldo.total, Reais(10.5));
  EXPECT_EQ(saldo.disponivel, Reais(7.25));
  EXPECT_EQ(saldo.bloqueado, Reais(3.25));

  TPixPDVRetirada retirada;
  // The withdrawal writes back the same "data" wrapper and key order it read.
  retirada.SetAsJSON(R"({"data":{"transacaoId":"R1","endToEndId":"E9","pspId":"001","pspNome":"Banco",)"
                     R"("agencia":"1234","conta":"5678","contaNome":"Loja","contaTipo":"CC"}})");
  EXPECT_EQ(retirada.AsJSON(), R"({"data":{"transacaoId":"R1","endToEndId":"E9","pspId":"001","pspNome":"Banco",)"
                               R"("agencia":"1234","conta":"5678","contaNome":"Loja","contaTipo":"CC"}})");

  TPixPDVExtrato extrato;
  // Two date formats are accepted. "dd/mm/yyyy hh:mm:ss" reads as local fields, and ISO with a
  // trailing Z gives midnight of 2026-05-05 with no zone shift.
  extrato.SetAsJSON(R"({"data":{"extrato":[{"transacaoId":"T1","transacaoTipo":"QR","descricao":"Venda",)"
                    R"("data":"04/05/2026 10:20:30","valor":15.75,"tipo":"C"},{"data":"2026-05-05T00:00:00Z"}]}})");
  ASSERT_EQ(extrato.extrato.Count(), 2u);
  const auto& item = extrato.extrato.Items(0);
  EXPECT_EQ(item.transacaoId, "T1");
  EXPECT_EQ(item.transacaoTipo, "QR");
  EXPECT_EQ(item.descricao, "Venda");
  EXPECT_EQ(item.data, EncodeDateTime(2026, 5, 4, 10, 20, 30, 0));
  EXPECT_EQ(item.valor, Reais(15.75));
  EXPECT_EQ(item.tipo, "C");
  // The second entry carries only data, so all its other fields keep their defaults.
  EXPECT_EQ(extrato.extrato.Items(1).data, EncodeDate(2026, 5, 5));
}

}  // namespace
}  // namespace norvex
