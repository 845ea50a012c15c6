// The PayGo Web result items turned into the fields of a TEF response.
#include "tef/client/pgweb_resp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/time/datetime.h"
#include "tef/client/pgweb_capture.h"

namespace norvex::tef {
namespace {

using namespace pgweb;
using Itens = std::vector<std::pair<std::int32_t, std::string>>;

// The items as the backend stores them (8-bit bytes and line breaks escaped),
// then converted.
std::unique_ptr<TZOZuTEFRespPayGoWeb> Converter(const Itens& itens, bool viaReduzida = false) {
  // Each item is stored under its number at index 0 as raw bytes, then ConteudoToProperty fills
  // the fields. ViaClienteReduzida is set before conversion because the receipt choice reads it.
  auto r = std::make_unique<TZOZuTEFRespPayGoWeb>();
  r->ViaClienteReduzida = viaReduzida;
  for (const auto& [numero, valor] : itens) {
    TZOZuInformacao info;
    info.SetAsBinary(valor);
    r->Conteudo().GravaInformacao(numero, 0, info);
  }
  r->ConteudoToProperty();
  return r;
}

// TDateTime counts days, so one second is 1/86400 of a day. The checks below allow a tenth of
// that.
constexpr double kUmSegundo = 1.0 / 86400;

// Sucesso needs a PWINFO_RET item that trims to "0"; a missing or empty item counts as failure.
// The operator text is RESULTMSG, replaced on failure by a non-blank CNCDSPMSG. Only a leading
// carriage return is dropped, and with no text at all the default "TRANSACAO FINALIZADA" is used.
TEST(RespPayGoWebTest, SucessoSoComItemZeroIgualAZero) {
  struct Caso {
    const char* nome;
    Itens itens;
    bool sucesso;
    const char* texto;
  };
  const Caso casos[] = {
      {"aprovada", {{PWINFO_RET, "0"}, {PWINFO_RESULTMSG, "APROVADA"}}, true, "APROVADA"},
      {"aprovada com brancos", {{PWINFO_RET, " 0 "}, {PWINFO_RESULTMSG, "APROVADA"}}, true, "APROVADA"},
      {"sem o item zero", {{PWINFO_RESULTMSG, "APROVADA"}}, false, "APROVADA"},
      {"item zero vazio", {{PWINFO_RET, ""}, {PWINFO_RESULTMSG, "X"}}, false, "X"},
      {"pendente", {{PWINFO_RET, "-2599"}, {PWINFO_RESULTMSG, "PENDENTE"}}, false, "PENDENTE"},
      {"cancelada usa o texto do cancelamento",
       {{PWINFO_RET, "-2491"}, {PWINFO_RESULTMSG, "R"}, {PWINFO_CNCDSPMSG, "CANCELADA"}}, false,
       "CANCELADA"},
      {"cancelamento em branco", {{PWINFO_RET, "-2491"}, {PWINFO_RESULTMSG, "R"}, {PWINFO_CNCDSPMSG, "  "}},
       false, "R"},
      {"aprovada ignora o texto do cancelamento",
       {{PWINFO_RET, "0"}, {PWINFO_RESULTMSG, "OK"}, {PWINFO_CNCDSPMSG, "C"}}, true, "OK"},
      {"retorno de carro inicial", {{PWINFO_RET, "0"}, {PWINFO_RESULTMSG, "\rAPROVADA\rLINHA"}}, true,
       "APROVADA\rLINHA"},
      {"sem texto", {{PWINFO_RET, "0"}}, true, "TRANSACAO FINALIZADA"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const auto r = Converter(c.itens);
    EXPECT_EQ(r->Sucesso, c.sucesso);
    EXPECT_EQ(r->TextoEspecialOperador, c.texto);
  }
}

// Amounts arrive as integer cents, so "1234" becomes 12.34. TaxaServico is boarding tax plus tip:
// 1.00 + 0.50 = 1.50.
TEST(RespPayGoWebTest, ValoresComDuasCasasImplicitas) {
  const auto r = Converter({{PWINFO_TOTAMNT, "1234"},
                            {PWINFO_DISCOUNTAMT, "100"},
                            {PWINFO_CASHBACKAMT, "250"},
                            {PWINFO_BOARDINGTAX, "100"},
                            {PWINFO_TIPAMOUNT, "50"},
                            {PWINFO_TRNORIGAMNT, "5000"}});
  EXPECT_DOUBLE_EQ(r->ValorTotal, 12.34);
  EXPECT_DOUBLE_EQ(r->Desconto, 1.00);
  EXPECT_DOUBLE_EQ(r->Saque, 2.50);
  EXPECT_DOUBLE_EQ(r->TaxaServico, 1.50);  // both taxes add up
  EXPECT_DOUBLE_EQ(r->ValorOriginal, 50.00);
  // Converting again starts over instead of adding to the old values.
  r->ConteudoToProperty();
  // A second conversion yields 1.50 again, not 3.00, so the sum restarts on each call.
  EXPECT_DOUBLE_EQ(r->TaxaServico, 1.50);
}

// An unlisted currency code such as "1234" gives 210. Card types 1, 2 and 4 set credit, debit and
// voucher, while 8 sets none. For financing, 1 is cash, 2 is instalments by the administrator, 4
// by the store, 8 post-dated and 16 other. An unknown value such as 99 falls back to cash.
TEST(RespPayGoWebTest, MoedaTipoDeCartaoEFinanciamento) {
  for (const auto& [moeda, esperado] :
       std::vector<std::pair<const char*, std::int32_t>>{{"986", 0}, {"840", 1}, {"978", 2}, {"1234", 210}}) {
    EXPECT_EQ(Converter({{PWINFO_CURRENCY, moeda}})->Moeda, esperado) << moeda;
  }
  struct Cartao {
    const char* tipo;
    bool credito, debito, voucher;
  };
  for (const Cartao& c : {Cartao{"1", true, false, false}, Cartao{"2", false, true, false},
                          Cartao{"4", false, false, true}, Cartao{"8", false, false, false}}) {
    const auto r = Converter({{PWINFO_CARDTYPE, c.tipo}});
    EXPECT_EQ(r->Credito, c.credito) << c.tipo;
    EXPECT_EQ(r->Debito, c.debito) << c.tipo;
    EXPECT_EQ(r->Voucher, c.voucher) << c.tipo;
  }
  using P = TZOZuTEFRespParceladoPor;
  using O = TZOZuTEFRespTipoOperacao;
  struct Fin {
    const char* tipo;
    P por;
    O operacao;
  };
  for (const Fin& f : {Fin{"1", P::parcNenhum, O::opAvista}, Fin{"2", P::parcADM, O::opParcelado},
                       Fin{"4", P::parcLoja, O::opParcelado}, Fin{"8", P::parcNenhum, O::opPreDatado},
                       Fin{"16", P::parcNenhum, O::opOutras}, Fin{"99", P::parcNenhum, O::opAvista}}) {
    const auto r = Converter({{PWINFO_FINTYPE, f.tipo}});
    EXPECT_EQ(r->ParceladoPor, f.por) << f.tipo;
    EXPECT_EQ(r->TipoOperacao, f.operacao) << f.tipo;
  }
}

// Full timestamps are YYYYMMDDhhmmss. The cancelled date joins TRNORIGDATE as DDMMYY with
// TRNORIGTIME as hhmmss, so "140324" plus "090807" gives 2024-03-14 09:08:07. INSTALLMDATE
// "150424" becomes 2024-04-15.
TEST(RespPayGoWebTest, DatasEHoras) {
  const auto r = Converter({{PWINFO_DATETIME, "20240315101112"},
                            {PWINFO_AUTDATETIME, "20240315101113"},
                            {PWINFO_DATETIMERCPT, "20240315101114"},
                            {PWINFO_TRNORIGDATE, "140324"},
                            {PWINFO_TRNORIGTIME, "090807"},
                            {PWINFO_FINTYPE, "8"},
                            {PWINFO_INSTALLMDATE, "150424"}});
  EXPECT_NEAR(r->DataHoraTransacaoLocal, EncodeDateTime(2024, 3, 15, 10, 11, 12, 0), kUmSegundo / 10);
  EXPECT_NEAR(r->DataHoraTransacaoHost, EncodeDateTime(2024, 3, 15, 10, 11, 13, 0), kUmSegundo / 10);
  EXPECT_NEAR(r->DataHoraTransacaoComprovante, EncodeDateTime(2024, 3, 15, 10, 11, 14, 0),
              kUmSegundo / 10);
  EXPECT_NEAR(r->DataHoraTransacaoCancelada, EncodeDateTime(2024, 3, 14, 9, 8, 7, 0), kUmSegundo / 10);
  EXPECT_EQ(r->DataPreDatado, EncodeDate(2024, 4, 15));
  // Converting again does not add the cancelled date twice.
  r->ConteudoToProperty();
  EXPECT_NEAR(r->DataHoraTransacaoCancelada, EncodeDateTime(2024, 3, 14, 9, 8, 7, 0), kUmSegundo / 10);

  // The post-dated date only stays on a post-dated operation.
  EXPECT_EQ(Converter({{PWINFO_FINTYPE, "4"}, {PWINFO_INSTALLMDATE, "150424"}})->DataPreDatado, 0);
  // Dates that are not dates read as none.
  EXPECT_EQ(Converter({{PWINFO_DATETIME, "2024131510111"}})->DataHoraTransacaoLocal, 0);
}

// Without network dates, 100.00 over 3 gives 33.33 twice, and the last instalment takes the
// remainder, 33.34. Due dates are the sale's date, with the time dropped, plus 30, 60 and 90 days,
// and each carries AUTEXTREF as its NSU. With a first date and first amount from the network,
// later instalments follow every 30 days: May 1, May 31, June 30. In the third case 0.25 / 2 =
// 0.125 rounds to 0.12, and the last takes 0.13. A zero or negative count gives no instalments.
TEST(RespPayGoWebTest, Parcelas) {
  struct Caso {
    const char* nome;
    Itens itens;
    std::vector<TZOZuTEFRespParcela> parcelas;
  };
  const TDateTime venda = EncodeDate(2024, 3, 15);
  const Caso casos[] = {
      {"calculadas a partir do total",
       {{PWINFO_TOTAMNT, "10000"}, {PWINFO_INSTALLMENTS, "3"}, {PWINFO_DATETIME, "20240315101112"},
        {PWINFO_AUTEXTREF, "654321"}},
       {{venda + 30, 33.33, "654321"}, {venda + 60, 33.33, "654321"}, {venda + 90, 33.34, "654321"}}},
      {"informadas pela rede",
       {{PWINFO_TOTAMNT, "10000"}, {PWINFO_INSTALLMENTS, "3"}, {PWINFO_INSTALLMDATE, "010524"},
        {PWINFO_INSTALLM1AMT, "3400"}, {PWINFO_INSTALLMAMNT, "3300"}, {PWINFO_AUTEXTREF, "9"}},
       {{EncodeDate(2024, 5, 1), 34.00, "9"},
        {EncodeDate(2024, 5, 31), 33.00, "9"},
        {EncodeDate(2024, 6, 30), 33.00, "9"}}},
      {"meio centavo arredonda para o par",
       {{PWINFO_TOTAMNT, "25"}, {PWINFO_INSTALLMENTS, "2"}, {PWINFO_DATETIME, "20240315000000"}},
       {{venda + 30, 0.12, ""}, {venda + 60, 0.13, ""}}},
      {"uma parcela", {{PWINFO_TOTAMNT, "999"}, {PWINFO_INSTALLMENTS, "1"}, {PWINFO_DATETIME, "20240315000000"}},
       {{venda + 30, 9.99, ""}}},
      {"sem parcelas", {{PWINFO_TOTAMNT, "10000"}, {PWINFO_INSTALLMENTS, "0"}}, {}},
      {"quantidade negativa", {{PWINFO_TOTAMNT, "10000"}, {PWINFO_INSTALLMENTS, "-3"}}, {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const auto r = Converter(c.itens);
    ASSERT_EQ(r->Parcelas().size(), c.parcelas.size());
    for (std::size_t i = 0; i < c.parcelas.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(r->Parcelas()[i].Vencimento, c.parcelas[i].Vencimento);
      EXPECT_DOUBLE_EQ(r->Parcelas()[i].Valor, c.parcelas[i].Valor);
      EXPECT_EQ(r->Parcelas()[i].NSUParcela, c.parcelas[i].NSUParcela);
    }
  }
  // A count from bad data does not build a list of millions.
  EXPECT_LE(Converter({{PWINFO_TOTAMNT, "100"}, {PWINFO_INSTALLMENTS, "2000000000"}})->Parcelas().size(),
            999u);
}

// A missing RCPTPRN is treated as 3. The first copy is the cardholder's: the reduced one when
// requested and present, otherwise the normal one, the reduced one when the normal is absent, and
// the full receipt when both are absent. The second copy is the merchant's, or the full receipt
// when that is absent. Mode 1 still prints a merchant copy that exists, and mode 2 prints no
// cardholder copy. Text splits on CRLF, and QtdLinhasComprovante is the longer copy's line count.
TEST(RespPayGoWebTest, Comprovantes) {
  const std::string completo = "COMPLETO\r\nL2";
  const std::string lojista = "LOJA\r\nL2\r\nL3";
  const std::string cliente = "CLIENTE";
  const std::string curta = "CURTA";
  struct Caso {
    const char* nome;
    const char* modo;  // nullptr: item absent
    bool reduzida;
    bool temLojista, temCliente, temCurta;
    std::vector<std::string> via1, via2;
  };
  const std::vector<std::string> C{"CLIENTE"}, R{"CURTA"}, F{"COMPLETO", "L2"},
      L{"LOJA", "L2", "L3"}, nada;
  const Caso casos[] = {
      {"modo ausente vale 3", nullptr, false, true, true, true, C, L},
      {"modo 3 sem via do lojista usa o completo", "3", false, false, true, false, C, F},
      {"modo 1 sem via do lojista", "1", false, false, true, false, C, nada},
      {"modo 1 com via do lojista imprime as duas", "1", false, true, true, false, C, L},
      {"modo 2 so o lojista", "2", false, false, true, true, nada, F},
      {"via reduzida", "3", true, true, true, true, R, L},
      {"reduzida ausente usa a normal", "3", true, true, true, false, C, L},
      {"normal ausente usa a reduzida", "3", false, true, false, true, R, L},
      {"sem vias do cliente usa o completo", "3", false, true, false, false, F, L},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Itens itens{{PWINFO_RCPTFULL, completo}};
    if (c.modo != nullptr) itens.emplace_back(PWINFO_RCPTPRN, c.modo);
    if (c.temLojista) itens.emplace_back(PWINFO_RCPTMERCH, lojista);
    if (c.temCliente) itens.emplace_back(PWINFO_RCPTCHOLDER, cliente);
    if (c.temCurta) itens.emplace_back(PWINFO_RCPTCHSHORT, curta);
    const auto r = Converter(itens, c.reduzida);
    EXPECT_EQ(r->ImagemComprovante1aVia(), c.via1);
    EXPECT_EQ(r->ImagemComprovante2aVia(), c.via2);
    EXPECT_EQ(r->QtdLinhasComprovante,
              static_cast<std::int32_t>(std::max(c.via1.size(), c.via2.size())));
  }
  const auto vazia = Converter({{PWINFO_RCPTPRN, "3"}});
  EXPECT_TRUE(vazia->ImagemComprovante1aVia().empty());
  EXPECT_EQ(vazia->QtdLinhasComprovante, 0);
}

// The brand written for NFCe/SAT is the network name when the shared table knows it, otherwise the
// card name. CARDNAMESTD overrides both. The credentialer CNPJ and SAT code come from the matched
// row, with the code zero-padded to three digits (12 becomes "012", 999 stays "999"). The
// lower-case "alelo" matches because lookup ignores case.
TEST(RespPayGoWebTest, RedeBandeiraECartao) {
  const auto cielo = Converter({{PWINFO_AUTHSYST, "CIELO"}, {PWINFO_CARDNAME, "MC"}});
  EXPECT_EQ(cielo->Rede, "CIELO");
  EXPECT_EQ(cielo->CodigoBandeiraPadrao, "MC");
  EXPECT_EQ(cielo->NFCeSAT().Bandeira, "CIELO");  // the network came first
  EXPECT_EQ(cielo->NFCeSAT().CNPJCredenciadora, "01.027.058/0001-91");
  EXPECT_EQ(cielo->NFCeSAT().CodCredenciadora, "012");

  const auto alelo = Converter({{PWINFO_AUTHSYST, "alelo"}, {PWINFO_CARDNAMESTD, "ALELO REFEICAO"}});
  EXPECT_EQ(alelo->NFCeSAT().CodCredenciadora, "999");
  EXPECT_EQ(alelo->NFCeSAT().Bandeira, "ALELO REFEICAO");  // the standard name always wins
  EXPECT_EQ(alelo->NomeAdministradora, "ALELO REFEICAO");

  const auto desconhecida = Converter({{PWINFO_AUTHSYST, "XPTO"}, {PWINFO_CARDNAME, "MC"}});
  EXPECT_EQ(desconhecida->NFCeSAT().Bandeira, "MC");
  EXPECT_TRUE(desconhecida->NFCeSAT().CNPJCredenciadora.empty());

  // The last four digits come from the full PAN, and the partial PAN is used only when the full
  // one is absent. REQNUM "000123" gives lot number 123 while NSU_TEF keeps the string. AUTEXTREF
  // fills NSU, CodigoPSP and Autorizacao together.
  const auto cartao = Converter({{PWINFO_CARDFULLPAN, "555566******8884"},
                                 {PWINFO_CARDPARCPAN, "************1234"},
                                 {PWINFO_CARDEXPDATE, "1230"},
                                 {PWINFO_CHOLDERNAME, "FULANO"},
                                 {PWINFO_CARDENTMODE, "256"},
                                 {PWINFO_REQNUM, "000123"},
                                 {PWINFO_AUTEXTREF, "654321"},
                                 {PWINFO_AUTLOCREF, "LOC"},
                                 {PWINFO_AUTHCODE, "A1B2"},
                                 {PWINFO_TRNORIGNSU, "777"}});
  EXPECT_EQ(cartao->BIN, "555566******8884");
  EXPECT_EQ(cartao->NFCeSAT().UltimosQuatroDigitos, "8884");  // not replaced by the partial PAN
  EXPECT_EQ(cartao->NFCeSAT().DataExpiracao, "1230");
  EXPECT_EQ(cartao->NFCeSAT().DonoCartao, "FULANO");
  EXPECT_TRUE(cartao->Digitado);
  EXPECT_EQ(cartao->NumeroLoteTransacao, 123);
  EXPECT_EQ(cartao->NSU_TEF, "000123");
  EXPECT_EQ(cartao->NSU, "654321");
  EXPECT_EQ(cartao->CodigoPSP, "654321");
  EXPECT_EQ(cartao->NFCeSAT().Autorizacao, "654321");
  EXPECT_EQ(cartao->Finalizacao, "LOC");
  EXPECT_EQ(cartao->CodigoAutorizacaoTransacao, "A1B2");
  EXPECT_EQ(cartao->NSUTransacaoCancelada, "777");

  EXPECT_EQ(Converter({{PWINFO_CARDPARCPAN, "************1234"}})->NFCeSAT().UltimosQuatroDigitos, "1234");
  EXPECT_FALSE(Converter({{PWINFO_CARDENTMODE, "2"}})->Digitado);
  EXPECT_TRUE(Converter({{PWINFO_CARDENTMODE, "1"}})->Digitado);
}

// Confirmar is set when CNFREQ trims to "1", or when a QR code item is present even with CNFREQ
// "0".
TEST(RespPayGoWebTest, ConfirmacaoPedidaOuPorQRCode) {
  EXPECT_TRUE(Converter({{PWINFO_CNFREQ, "1"}})->Confirmar);
  EXPECT_TRUE(Converter({{PWINFO_CNFREQ, " 1 "}})->Confirmar);
  EXPECT_FALSE(Converter({{PWINFO_CNFREQ, "0"}})->Confirmar);
  const auto qr = Converter({{PWINFO_CNFREQ, "0"}, {PWINFO_AUTHPOSQRCODE, "000201PIX"}});
  EXPECT_EQ(qr->QRCode, "000201PIX");
  EXPECT_TRUE(qr->Confirmar);
}

// The UTF-8 text goes through storage and conversion and must come out unchanged, accented letters
// included.
TEST(RespPayGoWebTest, TextoDeOitoBitsVoltaComoUtf8) {
  const auto r = Converter({{PWINFO_RET, "0"}, {PWINFO_RESULTMSG, "TRANSAÇÃO APROVADA"},
                            {PWINFO_CHOLDERNAME, "JOÃO"}});
  EXPECT_EQ(r->TextoEspecialOperador, "TRANSAÇÃO APROVADA");
  EXPECT_EQ(r->NFCeSAT().DonoCartao, "JOÃO");
}

}  // namespace
}  // namespace norvex::tef
