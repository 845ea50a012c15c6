#pragma once
// The Pix window against the PSP sandbox, in this process: a working folder
// with its lumeno_psp.ini (the Inter adapter, index 10, redirected to the
// sandbox and trusting only its authority), the headless renderer on a
// virtual clock, and helpers to read what the sandbox received.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "janela_pix_ini.h"
#include "pix/checkout/frm_zozu_pix_config.h"
#include "platform/ui/headless_renderer.h"
#include "sim/psp/sandbox.h"

namespace norvex::pix::testing {

class JanelaPixTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;

  // Writes lumeno_psp.ini for `sandbox` (the shared one by default); `extra`
  // is appended (more sections).
  // `arquivoCA` replaces the sandbox's authority as the one trusted.
  void GravarIni(const std::string& extra = {}, const sim::PspSandbox* sandbox = nullptr,
                 const std::string& arquivoCA = {});
  static ChamadaPix Venda(double valor = 10.5, int venda = 42, int indice = kIndiceInter);
  // The sandbox's requests whose path contains `parte` (and, when given, with `metodo`).
  static std::vector<sim::JournalEntry> Pedidos(const std::string& parte, const std::string& metodo = {});
  // Texts of the message dialogs shown so far.
  std::vector<std::string> Mensagens() const;
  bool MostrouMensagem(const std::string& trecho) const;
  std::string LerArquivo(const std::filesystem::path& arquivo) const;

  static sim::PspSandbox* sandbox_;
  ui::HeadlessRenderer* ui_ = nullptr;
  std::filesystem::path pasta_;
  std::filesystem::path pastaAnterior_;
};

}  // namespace norvex::pix::testing
