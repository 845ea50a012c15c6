#pragma once
// Enumerations of the Pix records. Each is declared from one list that gives,
// per member, its name (for log lines) and its JSON text.
#include <array>
#include <cstddef>
#include <string_view>

namespace norvex {

template <typename E>
struct PixEnumTable;

#define NORVEX_PIX_ENUM_MEMBER(name, text) name,
#define NORVEX_PIX_ENUM_NAME(name, text) #name,
#define NORVEX_PIX_ENUM_TEXT(name, text) text,
#define NORVEX_PIX_ENUM(Type, LIST)                                             \
  enum class Type : int { LIST(NORVEX_PIX_ENUM_MEMBER) };                       \
  template <>                                                                   \
  struct PixEnumTable<Type> {                                                   \
    static constexpr std::string_view kNames[] = {LIST(NORVEX_PIX_ENUM_NAME)};  \
    static constexpr std::string_view kTexts[] = {LIST(NORVEX_PIX_ENUM_TEXT)};  \
    static constexpr std::size_t kCount = std::size(kNames);                    \
  };

#define NORVEX_PIX_STATUS_COBRANCA(X)                                            \
  X(stcNENHUM, "") X(stcATIVA, "ATIVA") X(stcCONCLUIDA, "CONCLUIDA")            \
  X(stcREMOVIDA_PELO_USUARIO_RECEBEDOR, "REMOVIDA_PELO_USUARIO_RECEBEDOR")      \
  X(stcREMOVIDA_PELO_PSP, "REMOVIDA_PELO_PSP")
NORVEX_PIX_ENUM(TZOZuPIXStatusCobranca, NORVEX_PIX_STATUS_COBRANCA)

#define NORVEX_PIX_STATUS_DEVOLUCAO(X)                                 \
  X(stdNENHUM, "") X(stdEM_PROCESSAMENTO, "EM_PROCESSAMENTO")         \
  X(stdDEVOLVIDO, "DEVOLVIDO") X(stdNAO_REALIZADO, "NAO_REALIZADO")
NORVEX_PIX_ENUM(TZOZuPIXStatusDevolucao, NORVEX_PIX_STATUS_DEVOLUCAO)

#define NORVEX_PIX_NATUREZA_DEVOLUCAO(X) \
  X(ndNENHUMA, "") X(ndORIGINAL, "ORIGINAL") X(ndRETIRADA, "RETIRADA")
NORVEX_PIX_ENUM(TZOZuPIXNaturezaDevolucao, NORVEX_PIX_NATUREZA_DEVOLUCAO)

#define NORVEX_PIX_MODALIDADE_AGENTE(X) \
  X(maNENHUM, "") X(maAGTEC, "AGTEC") X(maAGTOT, "AGTOT") X(maAGPSS, "AGPSS")
NORVEX_PIX_ENUM(TZOZuPIXModalidadeAgente, NORVEX_PIX_MODALIDADE_AGENTE)

#define NORVEX_PIX_TIPO_COBRANCA(X) X(tcoNenhuma, "") X(tcoCob, "cob") X(tcoCobV, "cobv")
NORVEX_PIX_ENUM(TZOZuPIXTipoCobranca, NORVEX_PIX_TIPO_COBRANCA)

#define NORVEX_PIX_TIPO_CHAVE(X)                                                  \
  X(tchNenhuma, "") X(tchEmail, "") X(tchCPF, "") X(tchCNPJ, "") X(tchCelular, "") \
  X(tchAleatoria, "")
NORVEX_PIX_ENUM(TZOZuPIXTipoChave, NORVEX_PIX_TIPO_CHAVE)

#define NORVEX_PIX_API_VERSION(X)                                                 \
  X(verNenhuma, "") X(verPropria, "") X(ver200, "") X(ver210, "") X(ver211, "")   \
  X(ver212, "") X(ver220, "") X(ver221, "") X(ver222, "") X(ver230, "")           \
  X(ver250, "") X(ver260, "") X(ver261, "") X(ver262, "")
NORVEX_PIX_ENUM(TZOZuPIXAPIVersion, NORVEX_PIX_API_VERSION)

// Due-date charge modalities travel as their position.
#define NORVEX_PIX_VALORES_MODALIDADE(X) X(pvmNenhum, "") X(pvmValorFixo, "") X(pvmPercentual, "")
NORVEX_PIX_ENUM(TZOZuPIXValoresModalidade, NORVEX_PIX_VALORES_MODALIDADE)

#define NORVEX_PIX_JUROS_MODALIDADE(X)                                               \
  X(pjmNenhum, "") X(pjmValorDiasCorridos, "") X(pjmPercentualDiaDiasCorridos, "")  \
  X(pjmPercentualMesDiasCorridos, "") X(pjmPercentualAnoDiasCorridos, "")           \
  X(pjmValorDiasUteis, "") X(pjmPercentualDiaDiasUteis, "")                          \
  X(pjmPercentualMesDiasUteis, "") X(pjmPercentualAnoDiasUteis, "")
NORVEX_PIX_ENUM(TZOZuPIXJurosModalidade, NORVEX_PIX_JUROS_MODALIDADE)

#define NORVEX_PIX_DESCONTO_MODALIDADE(X)                                          \
  X(pdmNenhum, "") X(pdmValorFixo, "") X(pdmPercentual, "") X(pdmValorDiaCorrido, "") \
  X(pdmValorDiaUtil, "") X(pdmPercentualDiaCorrido, "") X(pdmPercentualDiaUtil, "")
NORVEX_PIX_ENUM(TZOZuPIXDescontoModalidade, NORVEX_PIX_DESCONTO_MODALIDADE)

// Member name, e.g. "stcATIVA"; "?" for a value outside the enumeration.
template <typename E>
std::string_view EnumName(E value) {
  auto i = static_cast<std::size_t>(value);
  return i < PixEnumTable<E>::kCount ? PixEnumTable<E>::kNames[i] : std::string_view("?");
}

// JSON text of a member ("" for the first member and for values outside the enumeration).
template <typename E>
std::string_view EnumToText(E value) {
  auto i = static_cast<std::size_t>(value);
  return i < PixEnumTable<E>::kCount ? PixEnumTable<E>::kTexts[i] : std::string_view();
}

bool SameTextTrimmed(std::string_view received, std::string_view text);

// Trims the text and compares it without regard to case; anything unknown,
// the empty text included, gives the first member.
template <typename E>
E TextToEnum(std::string_view text) {
  for (std::size_t i = 1; i < PixEnumTable<E>::kCount; ++i)
    if (SameTextTrimmed(text, PixEnumTable<E>::kTexts[i])) return static_cast<E>(i);
  return static_cast<E>(0);
}

// A position read from a settings file; outside the enumeration gives the first member.
template <typename E>
E PositionToEnum(int position) {
  return position >= 0 && static_cast<std::size_t>(position) < PixEnumTable<E>::kCount
             ? static_cast<E>(position)
             : static_cast<E>(0);
}

}  // namespace norvex
