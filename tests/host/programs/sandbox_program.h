#pragma once
// The PSP sandbox program run beside the host program, with what it printed
// on start ("CA", "Certificado do cliente", "Chave do cliente").
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"

namespace norvex::testing {

struct SandboxRodando {
  std::unique_ptr<BackgroundProgram> programa;
  std::string url;
  std::map<std::string, std::string> impresso;

  explicit SandboxRodando(std::vector<std::string> opcoes) {
    opcoes.insert(opcoes.begin(), PSP_SANDBOX_PATH);
    programa = std::make_unique<BackgroundProgram>(opcoes);
    for (std::string linha = programa->ReadLine(); !linha.empty(); linha = programa->ReadLine()) {
      if (linha.rfind("Sandbox PSP em ", 0) == 0) url = linha.substr(15);
      const auto doisPontos = linha.find(": ");
      if (doisPontos != std::string::npos) impresso[linha.substr(0, doisPontos)] = linha.substr(doisPontos + 2);
      if (linha.rfind("Para usar:", 0) == 0) break;
    }
  }
};

inline std::string Ler(const std::filesystem::path& arquivo) {
  std::ifstream in(arquivo, std::ios::binary);
  std::stringstream conteudo;
  conteudo << in.rdbuf();
  return conteudo.str();
}

}  // namespace norvex::testing
