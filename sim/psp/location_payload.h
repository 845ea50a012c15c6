#pragma once
// What a payer's app reads at the location URL of a dynamic BR Code: the
// charge's payload as a JWS (ES256) signed with the sandbox's server key (EC
// P-256),
// whose header names the key set the sandbox serves ("jku") and the
// certificate's thumbprint ("x5t").
#include <string>

#include <nlohmann/json.hpp>

#include "platform/crypto/keys.h"

namespace norvex::sim {

// The compact JWS of `payload`. `jku` is the URL of the key set.
std::string SignPayload(const nlohmann::ordered_json& payload, const crypto::Credentials& signer,
                        const std::string& jku);

// The key set ({"keys": [...]}) with the signer's public key and certificate.
nlohmann::ordered_json KeySet(const crypto::Credentials& signer);

}  // namespace norvex::sim
