#pragma once
// The official Pix API description (OpenAPI 2.9.0), built into the sandbox
// from docs/reference, and the mends of its published slips.
#include <string>

#include <nlohmann/json.hpp>

namespace norvex::sim {

// The description as JSON text, without its prose (generated at build time).
std::string PixApiDescriptionText();

// The description, parsed and mended once.
const nlohmann::json& PixApiDescription();

// Mends the slips of the published description in place (see the list in
// api_description_mends.cpp).
void MendPixApiDescription(nlohmann::json& description);

}  // namespace norvex::sim
