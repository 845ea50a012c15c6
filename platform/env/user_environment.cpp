/*
 * Checks names and values, then hands them to the platform functions in detail.
 */
#include "platform/env/user_environment.h"

#include <stdexcept>

#include "platform/env/user_environment_detail.h"

namespace norvex {

void GravarVariavelUsuario(std::string_view nome, std::string_view valor) {
  if (nome.empty() || nome.find_first_of("=\r\n") != std::string_view::npos ||
      valor.find_first_of("\r\n") != std::string_view::npos) {
    throw std::invalid_argument("invalid environment variable: " + std::string(nome));
  }
  // Persisting comes first, so if it throws, the process environment is left unchanged.
  detail::PersistirVariavel(nome, valor);
  detail::DefinirNoProcesso(nome, valor);
}

std::optional<std::string> LerVariavelUsuario(std::string_view nome) {
  // A value in the process wins, so one inherited at start hides a later persisted change.
  if (auto valor = detail::LerDoProcesso(nome)) return valor;
  return detail::LerPersistida(nome);
}

}  // namespace norvex
