#pragma once
// The TEF exports of the real shared library, called by the C host program
// with the TEF window on the headless renderer: the operator's answers come
// from NORVEX_UI_SCRIPT and the stand-in TEF libraries (PayGo Web and
// CliSiTef) are loaded by path. Every run happens in a folder of its own
// holding a copy of the host program, so the sale file, the kept responses
// and TefConfig.ini of one test never meet another's.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"

namespace norvex::testing {

namespace fs = std::filesystem;

inline constexpr const char* kCnpjRede = "01.425.787/0001-04";  // "REDE" in the PayGo Web networks table

inline std::string Ler(const fs::path& arquivo) {
  std::ifstream in(arquivo, std::ios::binary);
  std::ostringstream texto;
  texto << in.rdbuf();
  return texto.str();
}

inline void Escrever(const fs::path& arquivo, const std::string& texto) {
  std::ofstream(arquivo, std::ios::binary) << texto;
}

class TefExportsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    dir_ = fs::temp_directory_path() / ("norvex_tef_exports_" + std::to_string(rd()));
    fs::create_directories(dir_);
    fs::copy_file(HOST_C_PATH, dir_ / "host_c");
    fs::permissions(dir_ / "host_c", fs::perms::owner_all);
  }
  void TearDown() override {
    std::error_code erro;
    if (!HasFailure()) fs::remove_all(dir_, erro);
  }

  // TefConfig.ini with the backend and any further [TEF] lines, then any
  // further sections.
  void Configurar(int gp, const std::string& outras = "", const std::string& secoes = "") {
    Escrever(dir_ / "TefConfig.ini", "[TEF]\r\nGP=" + std::to_string(gp) + "\r\n" + outras + secoes);
  }

  ProgramRun Host(const std::vector<std::string>& args, const std::string& script = "",
                  const std::vector<std::string>& ambiente = {}) {
    std::vector<std::string> linha{"/usr/bin/env",
                                   "-C",
                                   dir_.string(),
                                   "NORVEX_UI=headless",
                                   "NORVEX_UI_CLOCK=virtual",
                                   "NORVEX_UI_SCRIPT=" + script,
                                   "XDG_CONFIG_HOME=" + (dir_ / "config").string(),
                                   std::string("PathPGWebLib=") + PGWEB_STANDIN_DIR + "/PGWebLib.so",
                                   std::string("LD_LIBRARY_PATH=") + CLISITEF_STANDIN_DIR};
    linha.insert(linha.end(), ambiente.begin(), ambiente.end());
    linha.insert(linha.end(), {(dir_ / "host_c").string(), "--lib", NORVEX_LIBRARY_PATH});
    linha.insert(linha.end(), args.begin(), args.end());
    return RunProgram(linha);
  }

  fs::path dir_;
};

}  // namespace norvex::testing
