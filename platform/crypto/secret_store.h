#pragma once
// Secrets kept at rest in settings files: a protected value is a marked text
// that only the user who wrote it can open.
//
// Windows: DPAPI for the current user ("nvxd:" + Base64 of the blob).
// Elsewhere: AES-256-GCM ("nvx1:" + Base64 of nonce, cipher text and tag)
// under a per-user key kept in $XDG_CONFIG_HOME/norvex/chave (or
// ~/.config/norvex/chave), made on first use, readable only by its owner
// (file 0600 in a 0700 folder).
//
// `contexto` binds a value to where it is kept (say "lumeno_psp.ini/Itau/
// ClientSecret"): a value copied to another place does not open.
#include <optional>
#include <string>
#include <string_view>

namespace norvex::crypto {

// True when `stored` carries a protection mark (of any platform).
bool IsProtectedSecret(std::string_view stored);

// The protected text. Throws CryptoError when the secret cannot be protected
// (no key can be made or read, the system refuses).
std::string ProtectSecret(std::string_view secret, std::string_view contexto);

// A plain value comes back as it is. A protected one comes back opened, or
// nullopt when it cannot be opened here (another user's or machine's key,
// a damaged or tampered value, another context).
std::optional<std::string> RevealSecret(std::string_view stored, std::string_view contexto);

}  // namespace norvex::crypto
