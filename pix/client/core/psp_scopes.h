/*
 * Declares the PSP scopes from one X-macro list, so the enum here and the text table in the source
 * come from the same rows in the same order. TZOZuPSPScopes holds a set of them as bits.
 */
#pragma once
// OAuth scopes of the Pix API.
#include <cstdint>
#include <initializer_list>
#include <string>

namespace norvex {

// Each row is (enumerator, OAuth text). Both the enum and the texts follow this row order, so a
// new scope needs only a new row.
#define NORVEX_PSP_SCOPES(X)                                                                   \
  X(scCobWrite, "cob.write") X(scCobRead, "cob.read") X(scCobVWrite, "cobv.write")             \
  X(scCobVRead, "cobv.read") X(scLoteCobVWrite, "lotecobv.write")                              \
  X(scLoteCobVRead, "lotecobv.read") X(scPixWrite, "pix.write") X(scPixRead, "pix.read")       \
  X(scWebhookWrite, "webhook.write") X(scWebhookRead, "webhook.read")                          \
  X(scPayloadLocationWrite, "payloadlocation.write") X(scPayloadLocationRead, "payloadlocation.read")

#define NORVEX_SCOPE_MEMBER(name, text) name,
enum class TZOZuPSPScope : int { NORVEX_PSP_SCOPES(NORVEX_SCOPE_MEMBER) };
#undef NORVEX_SCOPE_MEMBER

// A set of scopes.
class TZOZuPSPScopes {
 public:
  TZOZuPSPScopes() = default;
  TZOZuPSPScopes(std::initializer_list<TZOZuPSPScope> scopes) {
    for (auto s : scopes) Include(s);
  }
  void Include(TZOZuPSPScope s) { bits_ |= Bit(s); }
  void Exclude(TZOZuPSPScope s) { bits_ &= ~Bit(s); }
  bool Contains(TZOZuPSPScope s) const { return (bits_ & Bit(s)) != 0; }
  // Two sets are equal when they hold the same scopes, whatever order or repeats built them.
  bool operator==(const TZOZuPSPScopes&) const = default;

 private:
  // Scope n maps to bit n, so scCobWrite is bit 0 and scCobRead bit 1; the 12 scopes fit in the
  // 32-bit word.
  static std::uint32_t Bit(TZOZuPSPScope s) { return 1u << static_cast<int>(s); }
  std::uint32_t bits_ = 0;
};

std::string TextoDoEscopoPadrao(TZOZuPSPScope scope);
// The texts of the scopes present, in declaration order, one space apart.
std::string EscoposComoTextoPadrao(const TZOZuPSPScopes& scopes);

}  // namespace norvex
