/*
 * Tests TZOZuTEFResp, which holds a response's public fields beside its Conteudo store of raw
 * items. ProcessarTipoInterno maps reserved 899 items onto fields. Clear must restore every
 * default, and Assign must copy deeply and then rederive the fields from the copied Conteudo.
 * LeArquivo must clear, load and convert exactly once. The X-macro field lists drive both filling
 * and comparing, so each listed field is checked in every test that uses them.
 */
#include "tef/client/tef_resp.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "tef/client/tef_exceptions.h"
#include "temp_dir.h"

namespace norvex::tef {
namespace {

// Every plain field of a response, by kind.
// clang-format off
#define TEXT_FIELDS(X) \
  X(DocumentoVinculado) X(CMC7) X(DocumentoPessoa) X(Rede) X(NSU) X(Finalizacao) \
  X(StatusTransacao) X(CodigoAutorizacaoTransacao) X(NSUTransacaoCancelada) \
  X(TextoEspecialOperador) X(TextoEspecialCliente) X(Autenticacao) X(Banco) X(Agencia) \
  X(AgenciaDC) X(Conta) X(ContaDC) X(Cheque) X(ChequeDC) X(NomeAdministradora) X(Trailer) \
  X(BIN) X(CodigoBandeiraPadrao) X(CodigoOperadoraCelular) X(NomeOperadoraCelular) \
  X(NumeroRecargaCelular) X(ArqRespPendente) X(Instituicao) X(ModalidadePagto) \
  X(ModalidadePagtoDescrita) X(ModalidadePagtoExtenso) X(CodigoRedeAutorizada) X(SerialPOS) \
  X(Estabelecimento) X(QRCode) X(IdCarteiraDigital) X(NomeCarteiraDigital) X(CodigoPSP) \
  X(NSU_TEF)
#define NUMBER_FIELDS(X) \
  X(ValorTotal) X(ValorOriginal) X(Saque) X(Desconto) X(TaxaServico) X(ValorRecargaCelular) \
  X(ValorEntradaCDC) X(Moeda) X(TipoTransacao) X(NumeroLoteTransacao) X(TipoParcelamento) \
  X(QtdParcelas) X(QtdLinhasComprovante) X(IdPagamento) X(IdRespostaFiscal) X(DataCheque) \
  X(DataHoraTransacaoHost) X(DataHoraTransacaoLocal) X(DataPreDatado) \
  X(DataHoraTransacaoCancelada) X(DataHoraTransacaoComprovante) X(DataVencimento) \
  X(DataEntradaCDC)
#define FLAG_FIELDS(X) \
  X(Confirmar) X(ViaClienteReduzida) X(Debito) X(Credito) X(Voucher) X(Digitado) X(Sucesso)
// These three are a char and two enums with no shared kind of test value, so FillEveryField sets
// them by hand and only the comparison uses this list.
#define OTHER_FIELDS(X) X(TipoPessoa) X(ParceladoPor) X(TipoOperacao)
// clang-format on

template <typename T>
T Distinct(int n) {
  // Floating fields get n + 0.25, so a value truncated to an integer on the way would compare
  // unequal; integer fields take n as it is.
  if constexpr (std::is_floating_point_v<T>) return n + 0.25;
  return static_cast<T>(n);
}

// Gives every field of `r` a value of its own, different from the default.
void FillEveryField(TZOZuTEFResp& r) {
  // n starts at 1 and is post-incremented, so the first number field gets 45001, the next 45002,
  // and so on, each different from the others and from the default 0.
  int n = 1;
// Each text field gets its own name followed by accented text, so swapped fields or a lost
// non-ASCII character both show up.
#define SET_TEXT(f) r.f = #f " Ação";
#define SET_NUMBER(f) r.f = Distinct<decltype(r.f)>(45000 + n++);
#define SET_FLAG(f) r.f = true;
  TEXT_FIELDS(SET_TEXT)
  NUMBER_FIELDS(SET_NUMBER)
  FLAG_FIELDS(SET_FLAG)
  r.TipoPessoa = 'J';
  r.ParceladoPor = TZOZuTEFRespParceladoPor::parcLoja;
  r.TipoOperacao = TZOZuTEFRespTipoOperacao::opParcelado;

  // The 899-100 and 899-101 items are written to Conteudo and also passed through
  // ProcessarTipoInterno, so Header and ID are set the way loading a file would set them.
  r.Conteudo().GravaInformacao(899, 100, "CRT");
  r.Conteudo().GravaInformacao(899, 101, "77");
  r.ProcessarTipoInterno(r.Conteudo().LeLinha(899, 100));
  r.ProcessarTipoInterno(r.Conteudo().LeLinha(899, 101));
  TZOZuInformacao via;
  via.SetAsBinary("VIA\r\nCLIENTE");
  r.Conteudo().GravaInformacao(121, 0, via);
  // Nested collections are filled too, so a copy that shared them with its source would be caught
  // once the copy is changed.
  r.CorrespBancarios().Itens.push_back({1.5, 2.5, 100, 99, 45001, 45002, "DOC", "NSUC", "NSUT", 3});
  r.CorrespBancarios().TotalTitulos = 100;
  r.CorrespBancarios().TotalTitulosNaoPago = 1;
  r.Parcelas().push_back({45030, 50.5, "NSU1"});
  r.Parcelas().push_back({45060, 49.5, "NSU2"});
  r.ImagemComprovante1aVia() = {"VIA", "CLIENTE"};
  r.ImagemComprovante2aVia() = {"VIA", "LOJA", ""};
  r.NFCeSAT() = {"001", "01.027.058/0001-91", "VISA", "AUT", "DONO", "1230", "1234"};
  // The path has no surrounding blanks, so SetArqBackup's trimming leaves it as given.
  r.SetArqBackup("C:\\tef\\ZOZu_000.tef");
  r.SetCNFEnviado(true);
}

// Compares each listed field by name for a readable failure, then the whole CamposResposta base,
// then the store and each member reached through an accessor.
void ExpectSameResponse(const TZOZuTEFResp& a, const TZOZuTEFResp& b) {
#define EXPECT_FIELD(f) EXPECT_EQ(a.f, b.f) << #f;
  TEXT_FIELDS(EXPECT_FIELD)
  NUMBER_FIELDS(EXPECT_FIELD)
  FLAG_FIELDS(EXPECT_FIELD)
  OTHER_FIELDS(EXPECT_FIELD)
  // Catches a plain field missing from the lists above.
  EXPECT_TRUE(static_cast<const CamposResposta&>(a) == static_cast<const CamposResposta&>(b));
  EXPECT_EQ(a.Conteudo().Conteudo(), b.Conteudo().Conteudo());
  EXPECT_EQ(a.Header(), b.Header());
  EXPECT_EQ(a.ID(), b.ID());
  EXPECT_EQ(a.CorrespBancarios(), b.CorrespBancarios());
  EXPECT_EQ(a.Parcelas(), b.Parcelas());
  EXPECT_EQ(a.ImagemComprovante1aVia(), b.ImagemComprovante1aVia());
  EXPECT_EQ(a.ImagemComprovante2aVia(), b.ImagemComprovante2aVia());
  EXPECT_EQ(a.NFCeSAT(), b.NFCeSAT());
  EXPECT_EQ(a.ArqBackup(), b.ArqBackup());
  EXPECT_EQ(a.CNFEnviado(), b.CNFEnviado());
}

// A response class as the backends write them: every line of Conteudo that
// is not its own goes to ProcessarTipoInterno.
class RespostaDeTeste : public TZOZuTEFResp {
 public:
  // Counts conversions so tests can check that ConteudoToProperty runs once per load or copy.
  void ConteudoToProperty() override {
    ++conversoes;
    for (std::size_t i = 0; i < Conteudo().Count(); ++i) ProcessarTipoInterno(Conteudo().Linha(i));
  }
  int conversoes = 0;
};

// After everything is filled, Clear must match a fresh object. The explicit checks below pin the
// defaults themselves, such as ' ' for TipoPessoa and 0 for dates.
TEST(TefResp, ClearRestoresTheStatedDefaults) {
  TZOZuTEFResp r;
  FillEveryField(r);
  r.Clear();
  ExpectSameResponse(r, TZOZuTEFResp());
  EXPECT_EQ(r.TipoPessoa, ' ');
  EXPECT_EQ(r.ParceladoPor, TZOZuTEFRespParceladoPor::parcNenhum);
  EXPECT_EQ(r.TipoOperacao, TZOZuTEFRespTipoOperacao::opOutras);
  EXPECT_EQ(r.ValorTotal, 0);
  EXPECT_EQ(r.DataHoraTransacaoHost, 0);
  EXPECT_EQ(r.NSU, "");
  EXPECT_FALSE(r.Sucesso);
  EXPECT_EQ(r.Conteudo().Count(), 0u);
  EXPECT_EQ(r.CorrespBancarios().Count(), 0u);
  EXPECT_EQ(r.CorrespBancarios().TotalTitulos, 0);
  EXPECT_TRUE(r.Parcelas().empty());
  EXPECT_TRUE(r.ImagemComprovante1aVia().empty());
  EXPECT_TRUE(r.ImagemComprovante2aVia().empty());
  EXPECT_EQ(r.Header(), "");
  EXPECT_EQ(r.ID(), 0);
  EXPECT_EQ(r.ArqBackup(), "");
  EXPECT_FALSE(r.CNFEnviado());
}

// Every part of the copy is changed after Assign. The original must still equal a freshly filled
// reference, so no container or item may be shared.
TEST(TefResp, AssignCopiesEveryFieldDeeply) {
  TZOZuTEFResp original;
  FillEveryField(original);
  TZOZuTEFResp copia;
  copia.Assign(original);
  ExpectSameResponse(copia, original);

  copia.Conteudo().GravaInformacao(899, 100, "ADM");
  copia.CorrespBancarios().Itens[0].Documento = "outro";
  copia.Parcelas()[1].Valor = 1;
  copia.ImagemComprovante1aVia()[0] = "mudou";
  copia.ImagemComprovante2aVia().clear();
  copia.NFCeSAT().Bandeira = "MASTER";
  copia.NSU = "999";
  copia.SetCNFEnviado(false);

  TZOZuTEFResp reference;
  FillEveryField(reference);
  ExpectSameResponse(original, reference);
}

// Rede is set by hand to differ from the 899-104 item. After Assign, the copy holds the item's
// value, which shows the fields are rebuilt from Conteudo by one conversion.
TEST(TefResp, AssignRederivesTheFieldsFromConteudo) {
  RespostaDeTeste origem;
  origem.Conteudo().GravaInformacao(899, 104, "REDE DO ARQUIVO");
  origem.Rede = "REDE ALTERADA";
  RespostaDeTeste copia;
  copia.Assign(origem);
  EXPECT_EQ(copia.conversoes, 1);
  EXPECT_EQ(copia.Rede, "REDE DO ARQUIVO");

  // Self-assignment must skip both the copy and the conversion, so the counter stays at 1.
  copia.Assign(copia);  // assigning itself changes nothing
  EXPECT_EQ(copia.conversoes, 1);
  EXPECT_EQ(copia.Rede, "REDE DO ARQUIVO");
}

struct ReservedCase {
  std::int16_t sequencia;
  std::string valor;
  std::function<bool(const TZOZuTEFResp&)> applied;
};

void PrintTo(const ReservedCase& c, std::ostream* os) {
  *os << "899-" << c.sequencia << " = " << c.valor;
}

class ReservedItems : public ::testing::TestWithParam<ReservedCase> {};

// Each case passes one 899 item through ProcessarTipoInterno and checks only the field that item
// should fill.
TEST_P(ReservedItems, FillTheirField) {
  TZOZuTEFResp r;
  r.ProcessarTipoInterno(
      TZOZuTEFLinha(899, GetParam().sequencia, TZOZuInformacao(GetParam().valor)));
  EXPECT_TRUE(GetParam().applied(r));
}

// "S" and "s" both mark CNF as sent, a non-numeric ID reads as 0, and the formatted "1.234,56"
// becomes 1234.56.
INSTANTIATE_TEST_SUITE_P(
    Table, ReservedItems,
    ::testing::Values(
        ReservedCase{1, "S", [](const TZOZuTEFResp& r) { return r.CNFEnviado(); }},
        ReservedCase{1, "s", [](const TZOZuTEFResp& r) { return r.CNFEnviado(); }},
        ReservedCase{1, "N", [](const TZOZuTEFResp& r) { return !r.CNFEnviado(); }},
        ReservedCase{100, "CNC", [](const TZOZuTEFResp& r) { return r.Header() == "CNC"; }},
        ReservedCase{101, "42", [](const TZOZuTEFResp& r) { return r.ID() == 42; }},
        ReservedCase{101, "x", [](const TZOZuTEFResp& r) { return r.ID() == 0; }},
        ReservedCase{102, "VENDA-7",
                     [](const TZOZuTEFResp& r) { return r.DocumentoVinculado == "VENDA-7"; }},
        ReservedCase{103, "1.234,56",
                     [](const TZOZuTEFResp& r) { return r.ValorTotal == 1234.56; }},
        ReservedCase{104, "CIELO", [](const TZOZuTEFResp& r) { return r.Rede == "CIELO"; }},
        ReservedCase{500, "123", [](const TZOZuTEFResp& r) { return r.IdPagamento == 123; }},
        ReservedCase{501, "456", [](const TZOZuTEFResp& r) { return r.IdRespostaFiscal == 456; }},
        ReservedCase{502, "POS-1", [](const TZOZuTEFResp& r) { return r.SerialPOS == "POS-1"; }},
        ReservedCase{503, "LOJA",
                     [](const TZOZuTEFResp& r) { return r.Estabelecimento == "LOJA"; }}));

// An identification of 898, an unknown 899 sequence and a line with no " = " must all be ignored.
TEST(TefResp, OtherLinesLeaveTheResponseUnchanged) {
  TZOZuTEFResp r;
  r.ProcessarTipoInterno(TZOZuTEFLinha(898, 100, TZOZuInformacao("CRT")));
  r.ProcessarTipoInterno(TZOZuTEFLinha(899, 999, TZOZuInformacao("x")));
  r.ProcessarTipoInterno(TZOZuTEFLinha::Parse("sem separador"));
  ExpectSameResponse(r, TZOZuTEFResp());
}

// Amount items accumulate: 1000 and 250 give 10.00 plus 2.50. A loaded file passes only one of a
// repeated key's lines, since the store keeps the last.
TEST(TefResp, AmountLinesAddUpIntoValorTotal) {
  TZOZuTEFResp r;
  r.ProcessarTipoInterno(TZOZuTEFLinha(899, 103, TZOZuInformacao("1000")));
  r.ProcessarTipoInterno(TZOZuTEFLinha(899, 103, TZOZuInformacao("250")));
  EXPECT_DOUBLE_EQ(r.ValorTotal, 12.50);
}

// SetCNFEnviado stores the flag as the 899-001 item, "S" or "N", so it travels with Conteudo into
// the file.
TEST(TefResp, CNFEnviadoWritesItsItem) {
  TZOZuTEFResp r;
  r.SetCNFEnviado(true);
  EXPECT_TRUE(r.CNFEnviado());
  EXPECT_EQ(r.LeInformacao(899, 1).AsString(), "S");
  r.SetCNFEnviado(false);
  EXPECT_FALSE(r.CNFEnviado());
  EXPECT_EQ(r.Conteudo().Conteudo(), (std::vector<std::string>{"899-001 = N"}));
}

// Leading and trailing blanks, tabs, CR and LF are all cut.
TEST(TefResp, ArqBackupIsTrimmed) {
  TZOZuTEFResp r;
  r.SetArqBackup("  C:\\tef\\ZOZu_000.tef \t\r\n");
  EXPECT_EQ(r.ArqBackup(), "C:\\tef\\ZOZu_000.tef");
}

TEST(TefResp, TransacaoAprovadaFollowsSucesso) {
  TZOZuTEFResp r;
  EXPECT_FALSE(r.TransacaoAprovada());
  r.Sucesso = true;
  EXPECT_TRUE(r.TransacaoAprovada());
}

// ClasseDeResposta<T> yields a factory that creates T, so a backend's response type survives being
// passed around as TZOZuTEFRespClass.
TEST(TefResp, FactoryCreatesTheBackendsClass) {
  const TZOZuTEFRespClass base = ClasseDeResposta<TZOZuTEFResp>();
  const TZOZuTEFRespClass teste = ClasseDeResposta<RespostaDeTeste>();
  EXPECT_EQ(dynamic_cast<RespostaDeTeste*>(base().get()), nullptr);
  EXPECT_NE(dynamic_cast<RespostaDeTeste*>(teste().get()), nullptr);
}

class TefRespFile : public testing::TempDirTest {};

TEST_F(TefRespFile, LeArquivoClearsLoadsAndConverts) {
  const std::string path = Path("ZOZu_000.tef");
  {
    // The file is written through the store alone, with CNF marked as sent, in a scope that ends
    // before reading.
    TZOZuTEFResp gravada;
    gravada.Conteudo().GravaInformacao(899, 100, "CRT");
    gravada.Conteudo().GravaInformacao(899, 102, "VENDA 1");
    gravada.SetCNFEnviado(true);
    gravada.Conteudo().GravarArquivo(path, false);
  }
  // An amount item written twice (a file appended to by another tool): the
  // line written last is the amount.
  std::ofstream(path, std::ios::binary | std::ios::app) << "899-103 = 1000\r\n899-103 = 250\r\n";

  // The stale NSU and ArqBackup must be cleared by LeArquivo, because the file sets neither of
  // them.
  RespostaDeTeste r;
  r.NSU = "antigo";
  r.SetArqBackup("outro.tef");
  r.LeArquivo(path);
  EXPECT_EQ(r.conversoes, 1);
  EXPECT_EQ(r.NSU, "");
  EXPECT_EQ(r.ArqBackup(), "");
  EXPECT_EQ(r.Header(), "CRT");
  EXPECT_EQ(r.DocumentoVinculado, "VENDA 1");
  EXPECT_TRUE(r.CNFEnviado());
  EXPECT_DOUBLE_EQ(r.ValorTotal, 2.50);
  EXPECT_EQ(r.LeInformacao(899, 102).AsString(), "VENDA 1");
}

TEST_F(TefRespFile, LeArquivoOfAMissingFileRaises) {
  const std::string path = Path("ZOZu_009.tef");
  TZOZuTEFResp r;
  // The inner catch checks the message through the base EZOZuTEFErro and rethrows, so EXPECT_THROW
  // still checks for the specific EZOZuTEFArquivo.
  EXPECT_THROW(
      {
        try {
          r.LeArquivo(path);
        } catch (const EZOZuTEFErro& e) {
          EXPECT_EQ(std::string(e.what()), "Arquivo: " + path + " não encontrado");
          throw;
        }
      },
      EZOZuTEFArquivo);
}

}  // namespace
}  // namespace norvex::tef
