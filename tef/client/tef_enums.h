#pragma once
// Enumerations shared by the whole TEF client, each with its name table
// (the names are what the log lines print), and the set of card types.
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

// Declares `enum class Type` from a list macro LIST(X) that calls X(member)
// once per member in ordinal order, plus `NomeEnum(Type)` giving the member's
// name ("" for a value outside the enumeration).
#define NORVEX_TEF_ENUM_MEMBER(name) name,
#define NORVEX_TEF_ENUM_NAME(name) #name,
#define NORVEX_TEF_ENUM(Type, LIST)                                                \
  enum class Type : std::uint8_t { LIST(NORVEX_TEF_ENUM_MEMBER) };                 \
  inline constexpr auto kNomes##Type =                                             \
      std::to_array<std::string_view>({LIST(NORVEX_TEF_ENUM_NAME)});               \
  constexpr std::string_view NomeEnum(Type value) {                                \
    const auto index = static_cast<std::size_t>(value);                            \
    return index < kNomes##Type.size() ? kNomes##Type[index] : std::string_view(); \
  }

namespace norvex::tef {

// clang-format off
#define NORVEX_TEF_TIPO_CARTAO(X) \
  X(teftcNaoDefinido) X(teftcCredito) X(teftcDebito) X(teftcVoucher) X(teftcFrota) \
  X(teftcPrivateLabel) X(teftcOutros)
NORVEX_TEF_ENUM(TZOZuTEFTipoCartao, NORVEX_TEF_TIPO_CARTAO)

#define NORVEX_TEF_MODALIDADE_PAGAMENTO(X) \
  X(tefmpNaoDefinido) X(tefmpCartao) X(tefmpDinheiro) X(tefmpCheque) X(tefmpCarteiraVirtual)
NORVEX_TEF_ENUM(TZOZuTEFModalidadePagamento, NORVEX_TEF_MODALIDADE_PAGAMENTO)

#define NORVEX_TEF_MODALIDADE_FINANCIAMENTO(X) \
  X(tefmfNaoDefinido) X(tefmfAVista) X(tefmfParceladoEmissor) \
  X(tefmfParceladoEstabelecimento) X(tefmfPredatado) X(tefmfCreditoEmissor)
NORVEX_TEF_ENUM(TZOZuTEFModalidadeFinanciamento, NORVEX_TEF_MODALIDADE_FINANCIAMENTO)

// How a transaction is closed.
#define NORVEX_TEF_STATUS_TRANSACAO(X) \
  X(tefstsSucessoAutomatico) X(tefstsSucessoManual) X(tefstsErroImpressao) \
  X(tefstsErroDispesador) X(tefstsErroEnergia) X(tefstsErroDiverso)
NORVEX_TEF_ENUM(TZOZuTEFStatusTransacao, NORVEX_TEF_STATUS_TRANSACAO)

// Administrative operations.
#define NORVEX_TEF_OPERACAO(X) \
  X(tefopNenhuma) X(tefopPagamento) X(tefopAdministrativo) X(tefopTesteComunicacao) \
  X(tefopVersao) X(tefopFechamento) X(tefopCancelamento) X(tefopReimpressao) \
  X(tefopPrePago) X(tefopPreAutorizacao) X(tefopConsultaSaldo) X(tefopConsultaCheque) \
  X(tefopPagamentoConta) X(tefopRelatResumido) X(tefopRelatSintetico) X(tefopRelatDetalhado)
NORVEX_TEF_ENUM(TZOZuTEFOperacao, NORVEX_TEF_OPERACAO)

#define NORVEX_TEF_TRATAMENTO_PENDENTE(X) \
  X(tefpenConfirmar) X(tefpenEstornar) X(tefpenPerguntar)
NORVEX_TEF_ENUM(TZOZuTEFTratamentoTransacaoPendente, NORVEX_TEF_TRATAMENTO_PENDENTE)

#define NORVEX_TEF_TRATAMENTO_INICIALIZACAO(X) \
  X(tefopiNenhum) X(tefopiProcessarPendentes) X(tefopiCancelarOuEstornar)
NORVEX_TEF_ENUM(TZOZuTEFTratamentoTransacaoInicializacao, NORVEX_TEF_TRATAMENTO_INICIALIZACAO)

#define NORVEX_TEF_RESP_PARCELADO_POR(X) \
  X(parcNenhum) X(parcADM) X(parcLoja)
NORVEX_TEF_ENUM(TZOZuTEFRespParceladoPor, NORVEX_TEF_RESP_PARCELADO_POR)

#define NORVEX_TEF_RESP_TIPO_OPERACAO(X) \
  X(opOutras) X(opAvista) X(opParcelado) X(opPreDatado)
NORVEX_TEF_ENUM(TZOZuTEFRespTipoOperacao, NORVEX_TEF_RESP_TIPO_OPERACAO)
// clang-format on

// A set of card types (the cards a payment accepts).
class TZOZuTEFTiposCartao {
 public:
  constexpr TZOZuTEFTiposCartao() = default;
  constexpr TZOZuTEFTiposCartao(std::initializer_list<TZOZuTEFTipoCartao> tipos) {
    for (TZOZuTEFTipoCartao tipo : tipos) Incluir(tipo);
  }

  constexpr bool Contem(TZOZuTEFTipoCartao tipo) const { return (bits_ & Bit(tipo)) != 0; }
  constexpr bool Vazio() const { return bits_ == 0; }
  constexpr void Incluir(TZOZuTEFTipoCartao tipo) { bits_ |= Bit(tipo); }
  constexpr void Excluir(TZOZuTEFTipoCartao tipo) {
    bits_ &= static_cast<std::uint8_t>(~Bit(tipo));
  }

  // The members in ordinal order.
  std::vector<TZOZuTEFTipoCartao> Membros() const {
    std::vector<TZOZuTEFTipoCartao> membros;
    for (std::size_t i = 0; i < kNomesTZOZuTEFTipoCartao.size(); ++i) {
      const auto tipo = static_cast<TZOZuTEFTipoCartao>(i);
      if (Contem(tipo)) membros.push_back(tipo);
    }
    return membros;
  }

  constexpr bool operator==(const TZOZuTEFTiposCartao&) const = default;

 private:
  static constexpr std::uint8_t Bit(TZOZuTEFTipoCartao tipo) {
    const auto ordinal = static_cast<unsigned>(tipo);
    return ordinal < 8 ? static_cast<std::uint8_t>(1u << ordinal) : 0;
  }
  std::uint8_t bits_ = 0;
};

}  // namespace norvex::tef
