/*
 * Gives each settings test a private working folder and a settings page built the way the
 * application builds it. ConfiguracaoTest moves into a fresh temporary folder named after the test
 * and the process. It points XDG_CONFIG_HOME at a per-user key folder inside that folder and
 * clears NORVEX_CA_FILE. Abrir builds a Janela and reads lumeno_psp.ini, so Arquivo, Conteudo and
 * Escrever all reach the same file the store reads and writes. TearDown returns to the previous
 * folder before deleting this one.
 */
#pragma once
// A window-like form holding the settings page, in a temporary working
// folder (where lumeno_psp.ini lives) with its own user key folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "pix/checkout/pix_configuracao.h"
#include "pix/checkout/pix_configuracao_pagina.h"
#include "platform/ui/form.h"
#include "tests/platform/ui/headless_fixture.h"

namespace norvex::pix::testing {

struct Janela {
  ui::TForm form;
  ui::TPageControl* pgPrincipal = nullptr;
  ui::TTabSheet* tsConfiguracao = nullptr;
  ui::TTabSheet* tsTestes = nullptr;
  std::vector<std::string> log;
  std::unique_ptr<TPixConfiguracao> config;

  explicit Janela(int indicePSP) {
    pgPrincipal = form.Create<ui::TPageControl>("pgPrincipal");
    tsConfiguracao = form.Create<ui::TTabSheet>("tsConfiguracao", pgPrincipal);
    tsTestes = form.Create<ui::TTabSheet>("tsTestes", pgPrincipal);
    // The tests tab is made active first, so a test can see the store switch to the settings tab
    // when validation fails.
    pgPrincipal->SetActivePage(tsTestes);
    config = std::make_unique<TPixConfiguracao>(form);
    // The handler is installed before the page is built and the PSP index is set, so the lines
    // logged by those steps also land in log.
    config->QuandoRegistrarLog = [this](const std::string& linha) { log.push_back(linha); };
    config->CriarPagina(*tsConfiguracao);
    config->DefinirIndicePSP(indicePSP);
  }
  ~Janela() { config.reset(); }
  TPixConfiguracaoControles& c() { return config->Controles(); }
  std::string Log() const {
    std::string tudo;
    for (const auto& l : log) tudo += l + "\n";
    return tudo;
  }
};

class ConfiguracaoTest : public ui::testing::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    anterior_ = std::filesystem::current_path();
    dir_ = std::filesystem::temp_directory_path() /
           ("norvex-config-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
            std::to_string(::getpid()));
    // Clears leftovers from an earlier run that ended before TearDown.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    std::filesystem::current_path(dir_);
    UsarChaveDe("usuario");
    ::unsetenv("NORVEX_CA_FILE");
  }
  void TearDown() override {
    // The working folder is changed back before it is removed, so no later test runs inside a
    // deleted folder.
    std::filesystem::current_path(anterior_);
    std::filesystem::remove_all(dir_);
    HeadlessTest::TearDown();
  }
  // Another user's key folder (XDG_CONFIG_HOME).
  void UsarChaveDe(const std::string& usuario) {
    ::setenv("XDG_CONFIG_HOME", (dir_ / ("config-" + usuario)).c_str(), 1);
  }
  std::unique_ptr<Janela> Abrir(int indicePSP = 1) {
    auto janela = std::make_unique<Janela>(indicePSP);
    janela->config->LerConfiguracao();
    return janela;
  }
  std::filesystem::path Arquivo() const { return dir_ / "lumeno_psp.ini"; }
  std::string Conteudo() const {
    std::ifstream in(Arquivo(), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  void Escrever(const std::string& texto) const { std::ofstream(Arquivo(), std::ios::binary) << texto; }
  std::vector<std::string> Mensagens() const {
    std::vector<std::string> textos;
    for (const auto& d : ui->Scripted().Shown()) textos.push_back(d.Text);
    return textos;
  }

  std::filesystem::path dir_;

 private:
  std::filesystem::path anterior_;
};

}  // namespace norvex::pix::testing
