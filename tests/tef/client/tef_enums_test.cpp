/*
 * Pins each enum's name table to its members in declaration order. It checks that NomeEnum returns
 * the table entry at the member's ordinal and an empty name past the end. It also exercises
 * TZOZuTEFTiposCartao as a set of card types, where membership, not insertion order, decides its
 * contents and its equality.
 */
#include "tef/client/tef_enums.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace norvex::tef {
namespace {

using Names = std::vector<std::string_view>;

// Copies any iterable table of names into a vector, so gtest can compare whole tables at once and
// print both sides on failure.
template <typename Table>
Names AsNames(const Table& table) {
  return Names(table.begin(), table.end());
}

// The tables are what the log lines print; their order is the ordinal.
TEST(TefEnums, NameTablesListEveryMemberInOrdinalOrder) {
  EXPECT_EQ(AsNames(kNomesTZOZuTEFTipoCartao),
            (Names{"teftcNaoDefinido", "teftcCredito", "teftcDebito", "teftcVoucher", "teftcFrota",
                   "teftcPrivateLabel", "teftcOutros"}));
  EXPECT_EQ(AsNames(kNomesTZOZuTEFModalidadePagamento),
            (Names{"tefmpNaoDefinido", "tefmpCartao", "tefmpDinheiro", "tefmpCheque",
                   "tefmpCarteiraVirtual"}));
  EXPECT_EQ(AsNames(kNomesTZOZuTEFModalidadeFinanciamento),
            (Names{"tefmfNaoDefinido", "tefmfAVista", "tefmfParceladoEmissor",
                   "tefmfParceladoEstabelecimento", "tefmfPredatado", "tefmfCreditoEmissor"}));
  EXPECT_EQ(AsNames(kNomesTZOZuTEFStatusTransacao),
            (Names{"tefstsSucessoAutomatico", "tefstsSucessoManual", "tefstsErroImpressao",
                   "tefstsErroDispesador", "tefstsErroEnergia", "tefstsErroDiverso"}));
  EXPECT_EQ(AsNames(kNomesTZOZuTEFOperacao),
            (Names{"tefopNenhuma", "tefopPagamento", "tefopAdministrativo", "tefopTesteComunicacao",
                   "tefopVersao", "tefopFechamento", "tefopCancelamento", "tefopReimpressao",
                   "tefopPrePago", "tefopPreAutorizacao", "tefopConsultaSaldo",
                   "tefopConsultaCheque", "tefopPagamentoConta", "tefopRelatResumido",
                   "tefopRelatSintetico", "tefopRelatDetalhado"}));
  EXPECT_EQ(AsNames(kNomesTZOZuTEFTratamentoTransacaoPendente),
            (Names{"tefpenConfirmar", "tefpenEstornar", "tefpenPerguntar"}));
  EXPECT_EQ(AsNames(kNomesTZOZuTEFTratamentoTransacaoInicializacao),
            (Names{"tefopiNenhum", "tefopiProcessarPendentes", "tefopiCancelarOuEstornar"}));
  EXPECT_EQ(AsNames(kNomesTZOZuTEFRespParceladoPor), (Names{"parcNenhum", "parcADM", "parcLoja"}));
  EXPECT_EQ(AsNames(kNomesTZOZuTEFRespTipoOperacao),
            (Names{"opOutras", "opAvista", "opParcelado", "opPreDatado"}));
}

// Ordinal 15 is tefopRelatDetalhado, the last of 16 operations, so a cast of 16 lies one past the
// table and NomeEnum yields an empty name.
TEST(TefEnums, NomeEnumMatchesTheMemberAndItsOrdinal) {
  EXPECT_EQ(static_cast<int>(TZOZuTEFOperacao::tefopRelatDetalhado), 15);
  EXPECT_EQ(NomeEnum(TZOZuTEFOperacao::tefopRelatDetalhado), "tefopRelatDetalhado");
  EXPECT_EQ(static_cast<int>(TZOZuTEFStatusTransacao::tefstsErroEnergia), 4);
  EXPECT_EQ(NomeEnum(TZOZuTEFStatusTransacao::tefstsErroEnergia), "tefstsErroEnergia");
  EXPECT_EQ(NomeEnum(TZOZuTEFRespTipoOperacao::opPreDatado), "opPreDatado");
  EXPECT_EQ(NomeEnum(static_cast<TZOZuTEFOperacao>(16)), "");
}

// Membros lists members by ordinal, not by the order they were added. teftcNaoDefinido (0) comes
// before teftcCredito (1) although it was added later, and teftcOutros is gone after Excluir.
TEST(TefTiposCartao, HoldsMembersAndListsThemInOrdinalOrder) {
  TZOZuTEFTiposCartao tipos{TZOZuTEFTipoCartao::teftcOutros, TZOZuTEFTipoCartao::teftcCredito};
  EXPECT_FALSE(tipos.Vazio());
  EXPECT_TRUE(tipos.Contem(TZOZuTEFTipoCartao::teftcCredito));
  EXPECT_FALSE(tipos.Contem(TZOZuTEFTipoCartao::teftcDebito));
  tipos.Incluir(TZOZuTEFTipoCartao::teftcNaoDefinido);
  tipos.Excluir(TZOZuTEFTipoCartao::teftcOutros);
  EXPECT_EQ(tipos.Membros(), (std::vector<TZOZuTEFTipoCartao>{TZOZuTEFTipoCartao::teftcNaoDefinido,
                                                              TZOZuTEFTipoCartao::teftcCredito}));
  EXPECT_TRUE(TZOZuTEFTiposCartao().Vazio());
  // Two sets built in different orders compare equal, because only membership counts.
  EXPECT_EQ(tipos, (TZOZuTEFTiposCartao{TZOZuTEFTipoCartao::teftcCredito,
                                        TZOZuTEFTipoCartao::teftcNaoDefinido}));
}

}  // namespace
}  // namespace norvex::tef
