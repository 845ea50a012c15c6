/*
 * Windows side of the user environment: process values go through the wide environment API, and
 * persisted ones live under HKCU\Environment. UTF-8 text is converted to and from UTF-16 through
 * std::filesystem::path, so every call uses the W functions.
 */
#include <windows.h>

#include <filesystem>
#include <iterator>
#include <system_error>

#include "platform/env/user_environment.h"
#include "platform/env/user_environment_detail.h"

namespace norvex {
namespace detail {
namespace {

std::wstring Largo(std::string_view utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end())).wstring();
}

std::string Estreito(const std::wstring& largo) {
  const auto u8 = std::filesystem::path(largo).u8string();
  return std::string(u8.begin(), u8.end());
}

}  // namespace

std::optional<std::string> LerDoProcesso(std::string_view nome) {
  const std::wstring n = Largo(nome);
  // With no buffer, the call returns the length including the terminator, so "abc" gives 4. The
  // second call returns 3, and the resize drops the trailing NUL.
  const DWORD tamanho = ::GetEnvironmentVariableW(n.c_str(), nullptr, 0);
  if (tamanho == 0) return std::nullopt;
  std::wstring valor(tamanho, L'\0');
  const DWORD lidos = ::GetEnvironmentVariableW(n.c_str(), valor.data(), tamanho);
  valor.resize(lidos);
  return Estreito(valor);
}

void DefinirNoProcesso(std::string_view nome, std::string_view valor) {
  ::SetEnvironmentVariableW(Largo(nome).c_str(), Largo(valor).c_str());
}

std::optional<std::string> LerPersistida(std::string_view nome) {
  wchar_t buffer[4096];
  // RegGetValueW takes the size in bytes, 8192 here. A longer value fails the call and reads as
  // nullopt.
  DWORD tamanho = sizeof(buffer);
  // RRF_NOEXPAND returns REG_EXPAND_SZ text with its %NAME% references left unexpanded.
  const LSTATUS status = ::RegGetValueW(HKEY_CURRENT_USER, L"Environment", Largo(nome).c_str(),
                                        RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND,
                                        nullptr, buffer, &tamanho);
  if (status != ERROR_SUCCESS) return std::nullopt;
  return Estreito(buffer);
}

void PersistirVariavel(std::string_view nome, std::string_view valor) {
  HKEY chave = nullptr;
  LSTATUS status = ::RegOpenKeyExW(HKEY_CURRENT_USER, L"Environment", 0, KEY_SET_VALUE, &chave);
  if (status == ERROR_SUCCESS) {
    const std::wstring v = Largo(valor);
    // The size is in bytes and counts the terminator: "ab" gives (2 + 1) * 2 = 6.
    status = ::RegSetValueExW(chave, Largo(nome).c_str(), 0, REG_SZ,
                              reinterpret_cast<const BYTE*>(v.c_str()),
                              static_cast<DWORD>((v.size() + 1) * sizeof(wchar_t)));
    ::RegCloseKey(chave);
  }
  // A failure to open the key or to set the value ends up in this one throw.
  if (status != ERROR_SUCCESS) {
    throw std::system_error(static_cast<int>(status), std::system_category(), "HKCU\\Environment");
  }
  // SMTO_ABORTIFHUNG skips hung windows. The reply is ignored, so the write counts as done
  // whatever other programs answer.
  DWORD_PTR ignorado = 0;
  ::SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0,
                        reinterpret_cast<LPARAM>(L"Environment"), SMTO_ABORTIFHUNG, 5000,
                        &ignorado);
}

}  // namespace detail

std::string DiretorioPrograma() {
  wchar_t caminho[MAX_PATH * 4];
  // A null module handle names the running executable, and n is the number of characters copied.
  const DWORD n = ::GetModuleFileNameW(nullptr, caminho, static_cast<DWORD>(std::size(caminho)));
  std::string dir = detail::Estreito(std::filesystem::path(std::wstring(caminho, n)).parent_path());
  if (dir.empty() || dir.back() != kSeparadorDiretorio) dir += kSeparadorDiretorio;
  return dir;
}

}  // namespace norvex
