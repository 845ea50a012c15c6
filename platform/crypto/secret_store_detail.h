#pragma once
// The platform half of the secret store: sealing bytes for the current user.
#include <optional>
#include <string>
#include <string_view>

namespace norvex::crypto::detail {

inline constexpr std::string_view kMarcaAesGcm = "nvx1:";
inline constexpr std::string_view kMarcaDpapi = "nvxd:";
#if defined(_WIN32)
inline constexpr std::string_view kMarcaLocal = kMarcaDpapi;
#else
inline constexpr std::string_view kMarcaLocal = kMarcaAesGcm;
#endif

// The sealed bytes; throws CryptoError.
std::string Proteger(std::string_view segredo, std::string_view contexto);
// nullopt when the bytes do not open for this user and context.
std::optional<std::string> Abrir(std::string_view selado, std::string_view contexto);

}  // namespace norvex::crypto::detail
