#pragma once
// User environment variables that outlive the process, and the host program's
// folder.
//
// Windows: the user's environment (HKCU\Environment), also set in the process
// and announced to the other programs with a settings-change broadcast (5 s
// time-out). Linux has no user environment of that kind: the variables are
// set in the process and kept in a small file of our own,
// $XDG_CONFIG_HOME/norvex/environment (or ~/.config/norvex/environment), one
// NAME=VALUE line each.
#include <optional>
#include <string>
#include <string_view>

namespace norvex {

#if defined(_WIN32)
inline constexpr char kSeparadorDiretorio = '\\';
#else
inline constexpr char kSeparadorDiretorio = '/';
#endif

// The process's value when it has one, else the persisted user value, else
// nullopt.
std::optional<std::string> LerVariavelUsuario(std::string_view nome);
// Sets the variable in the process and persists it for the user. Throws
// std::system_error when it cannot be persisted; std::invalid_argument for an
// empty name or one holding "=" or a line break.
void GravarVariavelUsuario(std::string_view nome, std::string_view valor);

// Folder of the running program, ending with kSeparadorDiretorio.
std::string DiretorioPrograma();

}  // namespace norvex
