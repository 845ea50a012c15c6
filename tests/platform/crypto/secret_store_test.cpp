// Secrets at rest, as the library keeps them on every system: sealed for the
// current user (DPAPI on Windows, the per-user key file elsewhere), bound to
// where they are kept, plain values of older files read as they are.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>

#include "platform/crypto/secret_store.h"

namespace norvex::crypto {
namespace {

#ifdef _WIN32
constexpr std::string_view kMarca = "nvxd:", kMarcaDoOutroSistema = "nvx1:";
#else
constexpr std::string_view kMarca = "nvx1:", kMarcaDoOutroSistema = "nvxd:";
#endif

// Elsewhere than Windows the per-user key goes to a folder of the test's own.
class SecretStore : public ::testing::Test {
 protected:
#ifndef _WIN32
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("norvex-segredos-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir_);
    ::setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
#endif
};

TEST_F(SecretStore, SealedValuesOpenForTheSameUserAndPlaceOnly) {
  const std::string segredos[] = {"", "s", "segredo com acentuação ç", std::string(1000, 'x'), std::string("\0a\0", 3)};
  for (const std::string& segredo : segredos) {
    const std::string selado = ProtectSecret(segredo, "arquivo/Secao/Chave");
    EXPECT_TRUE(IsProtectedSecret(selado));
    EXPECT_EQ(selado.rfind(kMarca, 0), 0u) << selado;
    EXPECT_EQ(selado.find_first_of("\r\n=;[]", 5), selado.find('=')) << "one INI line, padding only";
    if (segredo.size() > 3) {
      EXPECT_EQ(selado.find(segredo), std::string::npos);
    }
    EXPECT_EQ(RevealSecret(selado, "arquivo/Secao/Chave"), segredo);
    EXPECT_FALSE(RevealSecret(selado, "arquivo/Secao/OutraChave").has_value()) << "bound to its place";
  }
  EXPECT_NE(ProtectSecret("igual", "c"), ProtectSecret("igual", "c")) << "sealed afresh each time";
}

TEST_F(SecretStore, PlainValuesPassThrough) {
  EXPECT_FALSE(IsProtectedSecret("segredo-antigo"));
  EXPECT_EQ(RevealSecret("segredo-antigo", "c"), "segredo-antigo");
  EXPECT_EQ(RevealSecret("", "c"), "");
}

TEST_F(SecretStore, DamagedOrForeignValuesDoNotOpen) {
  const std::string selado = ProtectSecret("segredo", "c");
#ifndef _WIN32
  // A changed byte anywhere breaks the seal (AES-GCM). A DPAPI blob carries
  // fields that are not authenticated, so on Windows only the system's own
  // checks apply.
  for (size_t at : {kMarca.size() + 2, selado.size() / 2, selado.size() - 8}) {
    std::string adulterado = selado;
    adulterado[at] = adulterado[at] == 'A' ? 'B' : 'A';
    EXPECT_FALSE(RevealSecret(adulterado, "c").has_value()) << "changed at " << at;
  }
#endif
  EXPECT_FALSE(RevealSecret(std::string(kMarca) + "%%%", "c").has_value());
  EXPECT_FALSE(RevealSecret(std::string(kMarca), "c").has_value());
  EXPECT_FALSE(RevealSecret(std::string(kMarcaDoOutroSistema) + "AAAA", "c").has_value()) << "sealed on the other system";
}

}  // namespace
}  // namespace norvex::crypto
