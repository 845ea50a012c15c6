#pragma once
// Operating-system parts of user_environment (posix / win twins).
#include <optional>
#include <string>
#include <string_view>

namespace norvex::detail {

std::optional<std::string> LerDoProcesso(std::string_view nome);
void DefinirNoProcesso(std::string_view nome, std::string_view valor);
std::optional<std::string> LerPersistida(std::string_view nome);
void PersistirVariavel(std::string_view nome, std::string_view valor);

}  // namespace norvex::detail
