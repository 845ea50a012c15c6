#pragma once
// The argument of LoadFromIni: INI content (it holds "[", "]" and "="; "\xHH"
// stands for the byte HH) or the name of an INI file.
#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/ini/ini_file.h"

namespace norvex {

class PixIniSource {
 public:
  // Raises std::runtime_error "Arquivo: %s não encontrado." for a missing file
  // and "String INI informada não é válida." for a text that is neither.
  explicit PixIniSource(std::string_view argument);
  ~PixIniSource();
  PixIniSource(const PixIniSource&) = delete;
  PixIniSource& operator=(const PixIniSource&) = delete;

  const IniFile& File() const { return *fFile; }

 private:
  std::filesystem::path fTemporary;  // content is read through a private temporary file
  std::unique_ptr<IniFile> fFile;
};

}  // namespace norvex
