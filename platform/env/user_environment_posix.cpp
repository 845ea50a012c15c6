/*
 * Keeps Linux user variables in a NAME=VALUE file and in the process environment. One static mutex
 * serializes every getenv, setenv and file read-modify-write here, so two threads persisting at
 * once cannot lose a line. Each write rewrites the whole file through WriteFileAtomically.
 */
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <mutex>
#include <sstream>
#include <system_error>
#include <vector>

#include "platform/env/user_environment.h"
#include "platform/env/user_environment_detail.h"
#include "platform/file/atomic_file.h"

namespace norvex {
namespace detail {
namespace {

// getenv/setenv are not safe against each other across threads.
std::mutex& TravaAmbiente() {
  static std::mutex trava;
  return trava;
}

std::filesystem::path ArquivoPersistido() {
  const char* xdg = ::getenv("XDG_CONFIG_HOME");
  std::filesystem::path base;
  // An empty XDG_CONFIG_HOME counts as unset. Without HOME, the path becomes the relative
  // ./.config/norvex/environment.
  if (xdg != nullptr && *xdg != '\0') {
    base = xdg;
  } else {
    const char* home = ::getenv("HOME");
    base = std::filesystem::path(home != nullptr ? home : ".") / ".config";
  }
  return base / "norvex" / "environment";
}

std::vector<std::string> LinhasPersistidas(const std::filesystem::path& arquivo) {
  std::vector<std::string> linhas;
  const auto conteudo = ReadFileBytes(arquivo);
  // A missing or unreadable file reads as no lines.
  if (!conteudo) return linhas;
  std::istringstream in(*conteudo);
  for (std::string linha; std::getline(in, linha);) {
    // A trailing CR is dropped, so a file with CRLF endings still matches.
    if (!linha.empty() && linha.back() == '\r') linha.pop_back();
    if (!linha.empty()) linhas.push_back(linha);
  }
  return linhas;
}

bool TemNome(const std::string& linha, std::string_view nome) {
  // Requires '=' right after the name: with nome "PATH", "PATH=1" matches but "PATHX=1" does not.
  // The size check keeps linha[nome.size()] in range.
  return linha.size() > nome.size() && linha.compare(0, nome.size(), nome) == 0 &&
         linha[nome.size()] == '=';
}

}  // namespace

std::optional<std::string> LerDoProcesso(std::string_view nome) {
  std::lock_guard lock(TravaAmbiente());
  const char* valor = ::getenv(std::string(nome).c_str());
  if (valor == nullptr) return std::nullopt;
  return std::string(valor);
}

void DefinirNoProcesso(std::string_view nome, std::string_view valor) {
  std::lock_guard lock(TravaAmbiente());
  ::setenv(std::string(nome).c_str(), std::string(valor).c_str(), 1);
}

std::optional<std::string> LerPersistida(std::string_view nome) {
  std::lock_guard lock(TravaAmbiente());
  for (const std::string& linha : LinhasPersistidas(ArquivoPersistido())) {
    // The first matching line wins, and everything after its first '=' is the value.
    if (TemNome(linha, nome)) return linha.substr(nome.size() + 1);
  }
  return std::nullopt;
}

void PersistirVariavel(std::string_view nome, std::string_view valor) {
  std::lock_guard lock(TravaAmbiente());
  const auto arquivo = ArquivoPersistido();
  std::string conteudo;
  for (const std::string& linha : LinhasPersistidas(arquivo)) {
    // Every old line for the name is dropped and the new one is appended, so after the write the
    // name has exactly one line, at the end.
    if (!TemNome(linha, nome)) conteudo += linha + "\n";
  }
  conteudo += std::string(nome) + "=" + std::string(valor) + "\n";
  std::error_code erro;
  std::filesystem::create_directories(arquivo.parent_path(), erro);
  if (erro) throw std::system_error(erro, "create " + arquivo.parent_path().string());
  WriteFileAtomically(arquivo, conteudo, true);
}

}  // namespace detail

std::string DiretorioPrograma() {
  std::error_code erro;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", erro);
  // When /proc/self/exe cannot be read, the current directory is used instead. The separator is
  // added only when missing, so "/" stays "/".
  std::string dir = erro ? std::filesystem::current_path().string() : exe.parent_path().string();
  if (dir.empty() || dir.back() != kSeparadorDiretorio) dir += kSeparadorDiretorio;
  return dir;
}

}  // namespace norvex
