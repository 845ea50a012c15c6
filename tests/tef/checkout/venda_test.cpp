/*
 * Tests the sale record TVenda and its payment list TListaPagamentos. It checks totals and change
 * worked out from the held amounts, how the paid total is rounded, and how a payment is found by
 * network, NSU and amount before it is confirmed or cancelled. It also covers the descriptions of
 * payment-kind codes and the order and bounds of the owning list. A fixture over a temporary
 * folder then checks that Gravar writes the whole INI-style file with CRLF lines and locale
 * decimals, and that Ler reads it back field by field. Missing or unreadable values fall back to
 * defaults, and writing into a missing folder throws.
 */
#include "tef/checkout/venda.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>

#include "platform/time/format_settings.h"
#include "tests/tef/client/temp_dir.h"

namespace norvex::tef {
namespace {

using testing::TempDirTest;

// Amounts are built through Currency::FromDouble so the expectations compare as Currency values,
// not as raw doubles.
Currency Reais(double value) { return Currency::FromDouble(value); }

// The payment comes from New, so it keeps New's defaults and only amount, network and NSU are set.
// The reference returned points into the list, and the tests keep using it after later additions.
TPagamento& AddPayment(TListaPagamentos& list, double valor, std::string rede = "", std::string nsu = "") {
  TPagamento& p = list.New();
  p.ValorPago = Reais(valor);
  p.Rede = std::move(rede);
  p.NSU = std::move(nsu);
  return p;
}

// The file is read in binary so the CRLF line ends and the raw code-page bytes that Gravar writes
// reach the comparisons unchanged.
std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// A decimal written with the machine locale's separator ("12,5" stands for 12.5).
std::string Dec(std::string text) {
  // Every comma is swapped, so expected text must use commas only as decimal separators. For
  // example "Valor=30,75" becomes "Valor=30.75" where the separator is '.'.
  for (char& c : text)
    if (c == ',') c = DefaultFormatSettings().DecimalSeparator;
  return text;
}

// The sale total is the initial value minus discount plus surcharge: 100 - 10 + 5 = 95. The paid
// total is 50 + 60 = 110, so the change is 110 - 95 = 15.
TEST(Venda, TotalsAndChange) {
  TVenda venda("unused.ini");
  venda.ValorInicial = Reais(100);
  venda.TotalDesconto = Reais(10);
  venda.TotalAcrescimo = Reais(5);
  AddPayment(venda.Pagamentos, 50, "REDE", "1");
  AddPayment(venda.Pagamentos, 60, "REDE", "2");
  EXPECT_EQ(venda.TotalVenda(), Reais(95));
  EXPECT_EQ(venda.TotalPago(), Reais(110));
  EXPECT_EQ(venda.Troco(), Reais(15));

  // Cancelling the 60 payment takes it out of TotalPago, leaving 50. Troco is not clamped at zero,
  // so it becomes 50 - 95 = -45.
  ASSERT_TRUE(venda.Pagamentos.CancelarPagamento("REDE", "2", 60));
  EXPECT_EQ(venda.TotalPago(), Reais(50));
  EXPECT_EQ(venda.Troco(), Reais(-45));
}

// The list total is summed at four decimals and then rounded to centavos with ties to even. So
// 0.0049 + 0.0001 = 0.0050 gives 0.00, while 0.0049 + 0.0002 = 0.0051 gives 0.01.
TEST(Venda, TotalPaidIsRoundedToCentavosHalfToEvenAndChangeKeepsFourDecimals) {
  const struct {
    double a, b;
    double total;
  } cases[] = {
      {10.125, 0, 10.12},    // half to even, down
      {10.135, 0, 10.14},    // half to even, up
      {0.0049, 0.0001, 0.0},  // summed in four decimals first: 0.0050 -> 0.00
      {0.0049, 0.0002, 0.01},
      {-1.005, 0, -1.0},
  };
  // A fresh list for each case keeps totals from carrying over between cases.
  for (const auto& c : cases) {
    TListaPagamentos list;
    AddPayment(list, c.a);
    AddPayment(list, c.b);
    EXPECT_DOUBLE_EQ(list.TotalPago(), c.total) << c.a << " + " << c.b;
  }

  // Troco sets the two-decimal paid total against the four-decimal sale total: 10.12 - 10.1234 =
  // -0.0034. The rounding of the paid side therefore shows up in the change.
  TVenda venda("unused.ini");
  venda.ValorInicial = Reais(10.1234);
  AddPayment(venda.Pagamentos, 10.1250);
  EXPECT_EQ(venda.TotalPago(), Reais(10.12));
  EXPECT_EQ(venda.Troco(), Reais(-0.0034));
}

// A lookup needs network and NSU text that match exactly, including case, spaces and leading
// zeros. The amount must also be equal at four decimals, so 10.1 matches 10.10 while 10.1001 does
// not.
TEST(Pagamentos, FindingAPaymentNeedsNetworkNsuAndAmount) {
  TListaPagamentos list;
  AddPayment(list, 10.10, "CIELO", "123");
  TPagamento& first = AddPayment(list, 25, "REDE", "456");
  TPagamento& twin = AddPayment(list, 25, "REDE", "456");

  EXPECT_EQ(list.AcharPagamento("CIELO", "123", 10.1), &list.GetObject(0)) << "compared as four-decimal amounts";
  EXPECT_EQ(list.AcharPagamento("REDE", "456", 25.0), &first) << "the first of two equal payments";
  const struct {
    const char* rede;
    const char* nsu;
    double valor;
  } misses[] = {
      {"cielo", "123", 10.10},  {"CIELO ", "123", 10.10}, {"CIELO", "0123", 10.10}, {"CIELO", "123", 10.11},
      {"CIELO", "123", 10.1001}, {"", "", 0},             {"CIELO", "123", std::nan("")},
      {"CIELO", "123", std::numeric_limits<double>::infinity()},   {"CIELO", "123", 1e300},
  };
  // Each miss must make confirm and cancel return false as well. NaN, infinity and 1e300 are
  // expected to find nothing and return nullptr, not throw.
  for (const auto& m : misses) {
    EXPECT_EQ(list.AcharPagamento(m.rede, m.nsu, m.valor), nullptr) << m.rede << "/" << m.nsu << "/" << m.valor;
    EXPECT_FALSE(list.ConfirmarPagamento(m.rede, m.nsu, m.valor));
    EXPECT_FALSE(list.CancelarPagamento(m.rede, m.nsu, m.valor));
  }
  // A failed lookup must not flag any payment as confirmed or cancelled.
  for (std::size_t i = 0; i < list.Count(); ++i) {
    EXPECT_FALSE(list.GetObject(i).Confirmada);
    EXPECT_FALSE(list.GetObject(i).Cancelada);
  }

  // With two identical payments, confirm and cancel act only on the first one found, and the twin
  // keeps both flags false.
  EXPECT_TRUE(list.ConfirmarPagamento("REDE", "456", 25));
  EXPECT_TRUE(first.Confirmada);
  EXPECT_FALSE(twin.Confirmada);
  EXPECT_TRUE(list.CancelarPagamento("REDE", "456", 25));
  EXPECT_TRUE(first.Cancelada);
  EXPECT_FALSE(twin.Cancelada);
}

// A code maps only on its exact two-character text. "3" without its leading zero, the unlisted
// "07" and an empty code all give an empty description.
TEST(Pagamentos, KindDescriptions) {
  const struct {
    const char* codigo;
    const char* descricao;
  } cases[] = {{"01", "Dinheiro"},          {"02", "Cheque"},           {"03", "Cartão de Crédito"},
               {"04", "Cartão de Débito"},  {"05", "Carteira Digital"}, {"06", "Vale Refeição"},
               {"99", "Outros"},            {"07", ""},                 {"3", ""},
               {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(DescricaoTipoPagamento(c.codigo), c.descricao) << c.codigo;
}

// New clears every field and sets kind "01". It stamps Hora with the current time, which is
// bracketed here between two Now() readings.
TEST(Pagamentos, NewPaymentIsClearedAndStampedNow) {
  TListaPagamentos list;
  const TDateTime before = Now();
  const TPagamento& p = list.New();
  const TDateTime after = Now();
  EXPECT_EQ(p.TipoPagamento, "01");
  EXPECT_EQ(p.ValorPago, Currency());
  EXPECT_GE(p.Hora, before);
  EXPECT_LE(p.Hora, after);
  EXPECT_TRUE(p.NSU.empty() && p.Rede.empty() && p.RedeCNPJ.empty());
  EXPECT_EQ(p.Acrescimo + p.Desconto + p.Saque, 0);
  EXPECT_FALSE(p.Confirmada || p.Cancelada);
}

// Trace of the calls: Add B gives [B]; Insert(0, A) gives [A, B]; Insert(2, D) at the end gives
// [A, B, D]; Insert(2, C) gives [A, B, C, D]; SetObject(3, E) replaces D; Delete(1) removes B,
// leaving "ACE".
TEST(Pagamentos, OwningListKeepsInsertionOrder) {
  TListaPagamentos list;
  const auto make = [](const char* nsu) {
    auto p = std::make_unique<TPagamento>();
    p->NSU = nsu;
    return p;
  };
  list.Add(make("B"));
  list.Insert(0, make("A"));
  list.Insert(2, make("D"));
  list.Insert(2, make("C"));
  list.SetObject(3, make("E"));
  list.Delete(1);
  std::string order;
  for (std::size_t i = 0; i < list.Count(); ++i) order += list.GetObject(i).NSU;
  EXPECT_EQ(order, "ACE");

  // An index equal to Count is out of range for get, set and delete. Insert at Count appends, but
  // Insert at Count + 1 throws. A null payment is refused, and none of the failing calls changes
  // the count.
  EXPECT_THROW(list.GetObject(3), std::out_of_range);
  EXPECT_THROW(list.Insert(4, make("X")), std::out_of_range);
  EXPECT_THROW(list.SetObject(3, make("X")), std::out_of_range);
  EXPECT_THROW(list.Delete(3), std::out_of_range);
  EXPECT_THROW(list.Add(nullptr), std::invalid_argument);
  EXPECT_EQ(list.Count(), 3u);
}

// Each test works on Venda.ini inside the temporary folder dir_ that TempDirTest provides.
class VendaArquivo : public TempDirTest {
 protected:
  std::filesystem::path File() const { return dir_ / "Venda.ini"; }
  // The bytes are written in binary so a test controls the exact CRLF layout that Ler sees.
  void WriteFile(const std::string& text) const { std::ofstream(File(), std::ios::binary) << text; }
};

// The file holds a [Venda] section, then [Valores], then one [PagtoNNN] section per payment,
// numbered from 001 in list order. Each key is on its own CRLF line, with a blank line between
// sections.
TEST_F(VendaArquivo, WritesTheLayoutAndReadsItBackWhole) {
  TVenda venda(File());
  venda.NumOperacao = 41;
  venda.DHInicio = EncodeDateTime(2026, 12, 13, 9, 30, 15, 0);
  venda.Status = TStatusVenda::stsAguardandoTEF;
  venda.ValorInicial = Reais(100.5);
  venda.TotalAcrescimo = Reais(2.25);
  venda.TotalDesconto = Reais(0.1234);
  const struct {
    const char* tipo;
    double valor;
    const char* nsu;
    const char* rede;
    const char* cnpj;
    double acrescimo, desconto, saque;
    bool confirmada, cancelada;
  } rows[] = {
      {"03", 50, "000123", "REDECARD", "01425787000104", 1.5, 0, 0, true, false},
      {"04", 30.75, "000124", "BANRISUL ÇÃO", "", 0, 0.25, 20, false, true},
      {"01", 19.75, "", "", "", 0, 0, 0, false, false},
  };
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    TPagamento& p = venda.Pagamentos.New();
    p.TipoPagamento = rows[i].tipo;
    p.ValorPago = Reais(rows[i].valor);
    // Each row gets a different second, so payments swapped on read-back would show up as a wrong
    // Hora.
    p.Hora = EncodeDateTime(2026, 12, 13, 9, 31, static_cast<int>(i), 0);
    p.NSU = rows[i].nsu;
    p.Rede = rows[i].rede;
    p.RedeCNPJ = rows[i].cnpj;
    p.Acrescimo = rows[i].acrescimo;
    p.Desconto = rows[i].desconto;
    p.Saque = rows[i].saque;
    p.Confirmada = rows[i].confirmada;
    p.Cancelada = rows[i].cancelada;
  }
  venda.Gravar();

  const std::string text = Slurp(File());
  // The start time is expected in DateTimeToStr form with the default format settings, which is
  // the form Ler must parse back.
  const std::string start = DateTimeToStr(venda.DHInicio, DefaultFormatSettings());
  // Only the part before the first payment section is compared whole. Status is written as its
  // number, and amounts drop trailing zeros but keep up to four decimals: 100.5 is written "100,5"
  // and 0.1234 is written "0,1234".
  EXPECT_EQ(text.substr(0, text.find("[Pagto001]")),
            "[Venda]\r\nNumOperacao=41\r\nDHInicio=" + start + "\r\nStatus=4\r\n\r\n" +
                Dec("[Valores]\r\nValorInicial=100,5\r\nTotalAcrescimo=2,25\r\nTotalDesconto=0,1234\r\n\r\n"));
  EXPECT_NE(text.find(Dec("[Pagto002]\r\nTipoPagamento=04\r\nValor=30,75\r\nHora=")), std::string::npos) << text;
  // The accented letters of the network name are expected as single code-page bytes, not UTF-8
  // sequences. Zero amounts are written as a bare "0".
  EXPECT_NE(text.find(Dec("\r\nNSU=000124\r\nRede=BANRISUL \xC7\xC3O\r\nRedeCNPJ=\r\nAcrescimo=0\r\nDesconto=0,25\r\n"
                          "Saque=20\r\nConfirmada=0\r\nCancelada=1\r\n")),
            std::string::npos)
      << "text in the ANSI code page, booleans as 1 and 0";
  EXPECT_NE(text.find("[Pagto003]"), std::string::npos);
  // Exactly three payment sections are written, one per payment in the list.
  EXPECT_EQ(text.find("[Pagto004]"), std::string::npos);

  // A second TVenda on the same path must get back every field that was written.
  TVenda lida(File());
  lida.Ler();
  EXPECT_EQ(lida.NumOperacao, 41);
  EXPECT_EQ(lida.DHInicio, venda.DHInicio);
  EXPECT_EQ(lida.Status, TStatusVenda::stsAguardandoTEF);
  EXPECT_EQ(lida.ValorInicial, venda.ValorInicial);
  EXPECT_EQ(lida.TotalAcrescimo, venda.TotalAcrescimo);
  EXPECT_EQ(lida.TotalDesconto, venda.TotalDesconto);
  ASSERT_EQ(lida.Pagamentos.Count(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const TPagamento& a = venda.Pagamentos.GetObject(i);
    const TPagamento& b = lida.Pagamentos.GetObject(i);
    EXPECT_EQ(b.TipoPagamento, a.TipoPagamento);
    EXPECT_EQ(b.ValorPago, a.ValorPago);
    EXPECT_EQ(b.Hora, a.Hora);
    EXPECT_EQ(b.NSU, a.NSU);
    EXPECT_EQ(b.Rede, a.Rede);
    EXPECT_EQ(b.RedeCNPJ, a.RedeCNPJ);
    EXPECT_EQ(b.Acrescimo, a.Acrescimo);
    EXPECT_EQ(b.Desconto, a.Desconto);
    EXPECT_EQ(b.Saque, a.Saque);
    EXPECT_EQ(b.Confirmada, a.Confirmada);
    EXPECT_EQ(b.Cancelada, a.Cancelada);
  }
  // The total is 50 + 19.75 = 69.75, because the 30.75 payment flagged Cancelada is left out of
  // TotalPago.
  EXPECT_EQ(lida.TotalPago(), Reais(69.75)) << "the cancelled payment does not count";
}

// Gravar rewrites the file instead of merging into it. Unknown keys, a stale extra payment section
// and foreign sections are all gone afterwards.
TEST_F(VendaArquivo, WritingReplacesTheWholeFile) {
  WriteFile("[Venda]\r\nNumOperacao=7\r\nAntiga=1\r\n[Pagto001]\r\nNSU=1\r\n[Pagto002]\r\nNSU=2\r\n[Outra]\r\nx=y\r\n");
  TVenda venda(File());
  venda.NumOperacao = 8;
  AddPayment(venda.Pagamentos, 5, "R", "9");
  venda.Gravar();

  const std::string text = Slurp(File());
  // Checking for "NSU=1\r\n" proves the old first payment's values were replaced, not kept beside
  // the new "NSU=9".
  for (const char* gone : {"Antiga", "[Pagto002]", "[Outra]", "NSU=1\r\n"})
    EXPECT_EQ(text.find(gone), std::string::npos) << gone;
  TVenda lida(File());
  lida.Ler();
  EXPECT_EQ(lida.NumOperacao, 8);
  ASSERT_EQ(lida.Pagamentos.Count(), 1u);
  EXPECT_EQ(lida.Pagamentos.GetObject(0).NSU, "9");
}

// Defaults on read: number 0, status stsLivre for the out-of-range 9, and zero amounts, including
// "12.345,6", which has a thousands separator. A payment with no kind reads as "99", not New's
// "01". An unreadable payment Hora gives 0, while an unreadable DHInicio gives the current time.
TEST_F(VendaArquivo, MissingOrUnreadableValuesTakeTheirDefaults) {
  WriteFile(
      "[Venda]\r\nNumOperacao=quarenta\r\nDHInicio=ontem\r\nStatus=9\r\n"
      "[Valores]\r\nValorInicial=12.345,6\r\nTotalDesconto=abc\r\n"
      "[Pagto001]\r\nValor=dez\r\nHora=nunca\r\nAcrescimo=x\r\nConfirmada=talvez\r\n"
      "[Pagto002]\r\nTipoPagamento=04\r\n"
      "[Pagto004]\r\nTipoPagamento=03\r\n");  // after a gap: not read
  // Payment sections are read in sequence from 001, and reading stops at the first missing number.
  // Pagto004 after the absent Pagto003 is therefore ignored.
  TVenda venda(File());
  venda.NumOperacao = 99;
  // A payment already in the list shows that Ler replaces the list instead of appending to it.
  AddPayment(venda.Pagamentos, 1);
  const TDateTime before = Now();
  venda.Ler();
  const TDateTime after = Now();

  EXPECT_EQ(venda.NumOperacao, 0);
  // TDateTime counts in days, so 1.0 / 86400 allows one second of slack below the reading taken
  // before Ler.
  EXPECT_GE(venda.DHInicio, before - 1.0 / 86400) << "unreadable start: now";
  EXPECT_LE(venda.DHInicio, after);
  EXPECT_EQ(venda.Status, TStatusVenda::stsLivre);
  EXPECT_EQ(venda.ValorInicial, Currency());
  EXPECT_EQ(venda.TotalDesconto, Currency());
  EXPECT_EQ(venda.TotalAcrescimo, Currency());
  ASSERT_EQ(venda.Pagamentos.Count(), 2u) << "the list read replaces the one held";
  const TPagamento& p = venda.Pagamentos.GetObject(0);
  EXPECT_EQ(p.TipoPagamento, "99");
  EXPECT_EQ(p.ValorPago, Currency());
  EXPECT_EQ(p.Hora, 0);
  EXPECT_EQ(p.Acrescimo, 0);
  EXPECT_FALSE(p.Confirmada);
  EXPECT_EQ(venda.Pagamentos.GetObject(1).TipoPagamento, "04");
}

// With no file, Ler resets every field, empties the payment list and sets DHInicio to the current
// time.
TEST_F(VendaArquivo, MissingFileGivesAClearedSaleStartedNow) {
  TVenda venda(File());
  venda.NumOperacao = 5;
  venda.Status = TStatusVenda::stsFinalizada;
  venda.ValorInicial = Reais(3);
  AddPayment(venda.Pagamentos, 3);
  const TDateTime before = Now();
  venda.Ler();
  EXPECT_EQ(venda.NumOperacao, 0);
  EXPECT_EQ(venda.Status, TStatusVenda::stsLivre);
  EXPECT_EQ(venda.ValorInicial, Currency());
  EXPECT_EQ(venda.Pagamentos.Count(), 0u);
  EXPECT_GE(venda.DHInicio, before);
  EXPECT_FALSE(std::filesystem::exists(File())) << "reading creates no file";
}

// Gravar does not create missing folders. The failed open surfaces as std::system_error, and the
// folder still does not exist afterwards.
TEST_F(VendaArquivo, WritingIntoAMissingFolderThrows) {
  TVenda venda(dir_ / "nao-existe" / "Venda.ini");
  EXPECT_THROW(venda.Gravar(), std::system_error);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "nao-existe"));
}

}  // namespace
}  // namespace norvex::tef
