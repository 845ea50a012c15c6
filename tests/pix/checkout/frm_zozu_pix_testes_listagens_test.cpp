// The readable dumps of the "Testes" tools, line for line, for a charge
// with two Pix and a refund, and the CPF/CNPJ mask walk.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pix/checkout/frm_zozu_pix_testes_listagens.h"
#include "pix/checkout/frm_zozu_pix_testes_mascara.h"

namespace norvex::pix {
namespace {

// Copies the dump's items into a vector, so a whole listing compares in one EXPECT_EQ and gtest
// prints both sides when they differ.
std::vector<std::string> Linhas(const ui::TStrings& linhas) { return linhas.Items(); }

// A paid charge whose payer paid twice (the PSP keeps both Pix), the first
// Pix partly refunded.
constexpr char kCobrancaComDoisPix[] = R"({
  "calendario": {"criacao": "2026-12-13T10:15:30.000Z", "expiracao": 3600},
  "txid": "7978c0c97ea847e78e8849634473c1f1", "revisao": 0,
  "loc": {"id": 789, "location": "pix.example.com/qr/v2/9d36b84f", "tipoCob": "cob",
          "criacao": "2026-12-13T10:15:30.000Z"},
  "location": "pix.example.com/qr/v2/9d36b84f",
  "status": "CONCLUIDA",
  "devedor": {"cpf": "12345678909", "nome": "Francisco da Silva"},
  "valor": {"original": "1234.50", "modalidadeAlteracao": 0},
  "chave": "pix@padaria-exemplo.com.br",
  "pixCopiaECola": "00020101021226",
  "pix": [
    {"endToEndId": "E12345678202612131016abcdefghijk", "txid": "7978c0c97ea847e78e8849634473c1f1",
     "valor": "1234.50", "chave": "pix@padaria-exemplo.com.br", "horario": "2026-12-13T10:16:01.000Z",
     "infoPagador": "Primeiro",
     "devolucoes": [{"id": "D1", "rtrId": "D12345678202612131017abcdefghijk", "valor": "4.50",
                     "natureza": "ORIGINAL", "descricao": "Troco",
                     "horario": {"solicitacao": "2026-12-13T10:17:00.000Z", "liquidacao": "2026-12-13T10:17:02.000Z"},
                     "status": "DEVOLVIDO"}]},
    {"endToEndId": "E12345678202612131018zyxwvutsrqp", "txid": "7978c0c97ea847e78e8849634473c1f1",
     "valor": "0.99", "componentesValor": {"original": {"valor": "0.99"}},
     "chave": "pix@padaria-exemplo.com.br", "horario": "2026-12-13T10:18:00.000Z"}
  ]
})";

// The listing order is calendario, txId, revisao, devedor, loc, location, status, valor and
// pixCopiaECola, then each Pix indented two more spaces. Dates are shown day/month/year with the
// time kept as in the JSON: "2026-12-13T10:15:30.000Z" becomes "13/12/2026 10:15:30". Amounts use
// the Brazilian format: "1234.50" becomes "1.234,50". modalidadeAlteracao 0 becomes False.
// loc.txId is listed empty because the JSON's loc has no txid.
TEST(ListagensTestes, ChargeWithTwoPixAndARefund) {
  TZOZuPIXCobCompleta cob;
  cob.SetAsJSON(kCobrancaComDoisPix);
  ui::TStrings linhas;
  // The prefix starts every line of the charge, and each Pix line adds two spaces before it plus
  // its index, as in "    Cob[0].Pix[1]".
  ListarCobranca(linhas, "  Cob[0]", cob);
  const std::vector<std::string> esperado = {
      "  Cob[0].calendario.criacao: 13/12/2026 10:15:30",
      "  Cob[0].calendario.expiracao: 3600",
      "  Cob[0].txId: 7978c0c97ea847e78e8849634473c1f1",
      "  Cob[0].revisao: 0",
      "  Cob[0].devedor.nome: Francisco da Silva",
      "  Cob[0].devedor.cpf: 12345678909",
      "  Cob[0].loc.id: 789",
      "  Cob[0].loc.txId: ",
      "  Cob[0].loc.location: pix.example.com/qr/v2/9d36b84f",
      "  Cob[0].loc.criacao: 13/12/2026 10:15:30",
      "  Cob[0].location: pix.example.com/qr/v2/9d36b84f",
      "  Cob[0].status: CONCLUIDA",
      "  Cob[0].valor.original: 1.234,50",
      "  Cob[0].valor.modalidadeAlteracao: False",
      "  Cob[0].pixCopiaECola: 00020101021226",
      "    Cob[0].Pix[0].endToEndId: E12345678202612131016abcdefghijk",
      "    Cob[0].Pix[0].TxId: 7978c0c97ea847e78e8849634473c1f1",
      "    Cob[0].Pix[0].valor: 1.234,50",
      "    Cob[0].Pix[0].chave: pix@padaria-exemplo.com.br",
      "    Cob[0].Pix[0].horario: 13/12/2026 10:16:01",
      "    Cob[0].Pix[0].infoPagador: Primeiro",
      "    Cob[0].Pix[0].devolucoes: 1",
      "    Cob[0].Pix[0].devolucoes[0].valor: 4,50",
      "    Cob[0].Pix[0].devolucoes[0].natureza: ORIGINAL",
      "    Cob[0].Pix[0].devolucoes[0].descricao: Troco",
      "    Cob[0].Pix[0].devolucoes[0].id: D1",
      "    Cob[0].Pix[0].devolucoes[0].rtrId: D12345678202612131017abcdefghijk",
      "    Cob[0].Pix[0].devolucoes[0].horario.solicitacao: 13/12/2026 10:17:00",
      "    Cob[0].Pix[0].devolucoes[0].horario.liquidacao: 13/12/2026 10:17:02",
      "    Cob[0].Pix[0].devolucoes[0].status: DEVOLVIDO",
      "    Cob[0].Pix[0].devolucoes[0].motivo: ",
      "    Cob[0].Pix[1].endToEndId: E12345678202612131018zyxwvutsrqp",
      "    Cob[0].Pix[1].TxId: 7978c0c97ea847e78e8849634473c1f1",
      "    Cob[0].Pix[1].valor: 0,99",
      "    Cob[0].Pix[1].componentesValor.original.valor: 0,99",
      "    Cob[0].Pix[1].chave: pix@padaria-exemplo.com.br",
      "    Cob[0].Pix[1].horario: 13/12/2026 10:18:00",
      "    Cob[0].Pix[1].infoPagador: ",
      "    Cob[0].Pix[1].devolucoes: 0",
  };
  // Pix[1] has no infoPagador and no refunds, yet both still get a line: an empty value and a
  // count of 0.
  EXPECT_EQ(Linhas(linhas), esperado);
}

// A CNPJ debtor gets only its cnpj line and no cpf line. A missing creation date is listed empty.
// modalidadeAlteracao 1 becomes True. The withdrawal's members are listed under
// valor.retirada.saque.
TEST(ListagensTestes, DebtorWithCnpjAndWithdrawalLines) {
  TZOZuPIXCobGerada cob;
  cob.SetAsJSON(R"({"txid": "a1", "devedor": {"cnpj": "12345678000195", "nome": "Empresa"},
    "valor": {"original": "0.00", "modalidadeAlteracao": 1,
              "retirada": {"saque": {"valor": "50.00", "modalidadeAlteracao": 0, "modalidadeAgente": "AGTEC",
                                     "prestadorDoServicoDeSaque": "12345678"}}}})");
  ui::TStrings linhas;
  ListarCobranca(linhas, "  CobGerada", cob);
  const std::vector<std::string>& l = linhas.Items();
  // Only checks that the exact line is present somewhere; the order of lines is not checked in
  // this test.
  const auto tem = [&](const std::string& linha) { return std::find(l.begin(), l.end(), linha) != l.end(); };
  EXPECT_TRUE(tem("  CobGerada.devedor.cnpj: 12345678000195"));
  EXPECT_FALSE(tem("  CobGerada.devedor.cpf: "));
  EXPECT_TRUE(tem("  CobGerada.calendario.criacao: ")) << "no date is shown as none, not as 30/12/1899";
  EXPECT_TRUE(tem("  CobGerada.status: ")) << "the \"none\" member is shown empty";
  EXPECT_TRUE(tem("  CobGerada.valor.modalidadeAlteracao: True"));
  EXPECT_TRUE(tem("  CobGerada.valor.retirada.saque.valor: 50,00"));
  EXPECT_TRUE(tem("  CobGerada.valor.retirada.saque.modalidadeAgente: AGTEC"));
  EXPECT_TRUE(tem("  CobGerada.valor.retirada.saque.prestadorDoServicoDeSaque: 12345678"));
  // The JSON has no troco, so no line under a ".troco." path may appear.
  EXPECT_FALSE(std::any_of(l.begin(), l.end(), [](const std::string& s) { return s.find(".troco.") != s.npos; }))
      << "a change amount of 0 is not listed";
  // This charge's JSON carries no pixCopiaECola, and the dump has no line for it.
  EXPECT_FALSE(std::any_of(l.begin(), l.end(), [](const std::string& s) { return s.find(".pixCopiaECola") != s.npos; }));
}

// multa is 0.00 and is left out, while original 100.00 and juros 10.00 are listed. Missing txid,
// chave, horario and infoPagador still get empty lines.
TEST(ListagensTestes, OnlyPositiveValueComponentsAreListed) {
  TZOZuPIX pix;
  pix.SetAsJSON(R"({"endToEndId": "E12345678202612131016abcdefghijk", "valor": "110.00",
    "componentesValor": {"original": {"valor": "100.00"}, "juros": {"valor": "10.00"}, "multa": {"valor": "0.00"}}})");
  ui::TStrings linhas;
  // Same line shape as the Pix inside a charge, with the given prefix and no extra indent.
  ListarPix(linhas, "  Pix", pix);
  const std::vector<std::string> esperado = {
      "  Pix.endToEndId: E12345678202612131016abcdefghijk",
      "  Pix.TxId: ",
      "  Pix.valor: 110,00",
      "  Pix.componentesValor.original.valor: 100,00",
      "  Pix.componentesValor.juros.valor: 10,00",
      "  Pix.chave: ",
      "  Pix.horario: ",
      "  Pix.infoPagador: ",
      "  Pix.devolucoes: 0",
  };
  EXPECT_EQ(Linhas(linhas), esperado);
}

// Only digits count. Up to 11 digits take the CPF mask 000.000.000-00, 12 to 14 digits take the
// CNPJ mask 00.000.000/0000-00, and digits past 14 are dropped. For example, "12.345.678/000"
// keeps 11 digits, 12345678000, so it becomes "123.456.780-00". "a1b2c3d4" keeps 1234 and becomes
// "123.4".
TEST(MascaraCpfCnpj, WalksTheMaskOnlyAsFarAsTheDigitsGo) {
  const struct {
    const char* digitado;
    const char* mostrado;
  } casos[] = {
      {"", ""},
      {"1", "1"},
      {"123", "123"},
      {"1234", "123.4"},
      {"123456789", "123.456.789"},
      {"1234567890", "123.456.789-0"},
      {"12345678909", "123.456.789-09"},
      {"123456789012", "12.345.678/9012"},
      {"1234567890123", "12.345.678/9012-3"},
      {"12345678000195", "12.345.678/0001-95"},
      {"123456780001950", "12.345.678/0001-95"},  // beyond the mask: dropped
      {"12.345.678/000", "123.456.780-00"},  // back to 11 digits: the CPF mask again
      {"a1b2c3d4", "123.4"},
  };
  // The typed input is streamed on failure, so a failing case names itself.
  for (const auto& c : casos) EXPECT_EQ(MascararCpfCnpj(c.digitado), c.mostrado) << c.digitado;
}

}  // namespace
}  // namespace norvex::pix
