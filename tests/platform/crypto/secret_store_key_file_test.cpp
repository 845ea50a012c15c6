// Secrets at rest on POSIX systems: the per-user key file, private to its
// owner, and what another user's key opens.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/crypto/crypto_error.h"
#include "platform/crypto/secret_store.h"

namespace norvex::crypto {
namespace {

// Each test works in its own temp folder named by process id. Pointing XDG_CONFIG_HOME at a
// subfolder switches the user, and so which key file is used.
class SecretStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("norvex-segredos-" + std::to_string(::getpid()));
    // Removing the folder first clears anything left by an earlier run with the same pid. User "a"
    // is current when each test starts.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    Usuario("a");
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  // The overwrite flag 1 makes the switch apply to the next ProtectSecret or RevealSecret call.
  void Usuario(const std::string& nome) { ::setenv("XDG_CONFIG_HOME", (dir_ / nome).c_str(), 1); }
  std::filesystem::path ArquivoChave(const std::string& nome) const { return dir_ / nome / "norvex" / "chave"; }
  // Returns only the permission bits, so they can be compared with octal modes such as 0600.
  static unsigned Modo(const std::filesystem::path& p) {
    struct stat st {};
    EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
    return st.st_mode & 0777;
  }

  std::filesystem::path dir_;
};

TEST_F(SecretStoreTest, KeyFileIsPrivateToItsOwner) {
  // The first ProtectSecret creates the key file: 32 bytes, mode 0600, inside a folder with mode
  // 0700.
  ProtectSecret("x", "c");
  EXPECT_EQ(Modo(ArquivoChave("a")), 0600u);
  EXPECT_EQ(Modo(ArquivoChave("a").parent_path()), 0700u);
  EXPECT_EQ(std::filesystem::file_size(ArquivoChave("a")), 32u);
}

TEST_F(SecretStoreTest, AnotherUsersKeyOrADamagedValueDoesNotOpen) {
  const std::string selado = ProtectSecret("segredo", "c");
  Usuario("b");
  // User "b" first has no key file and then gets a different one, so a's sealed value opens in
  // neither case. Back as "a", one changed character, a bad payload, an empty payload or the other
  // system's marker each fail to open.
  EXPECT_FALSE(RevealSecret(selado, "c").has_value()) << "no key of its own yet";
  ProtectSecret("outro", "c");
  EXPECT_FALSE(RevealSecret(selado, "c").has_value()) << "a different key";
  Usuario("a");
  std::string adulterado = selado;
  adulterado[10] = adulterado[10] == 'A' ? 'B' : 'A';
  EXPECT_FALSE(RevealSecret(adulterado, "c").has_value());
  EXPECT_FALSE(RevealSecret("nvx1:%%%", "c").has_value());
  EXPECT_FALSE(RevealSecret("nvx1:", "c").has_value());
  EXPECT_FALSE(RevealSecret("nvxd:AAAA", "c").has_value()) << "sealed on Windows";
}

TEST_F(SecretStoreTest, KeyFileOpenToOthersIsRefused) {
  ProtectSecret("x", "c");
  const std::string selado = ProtectSecret("y", "c");
  // Once group read is added to the key file, sealing throws CryptoError and revealing fails, even
  // for a value sealed earlier with that same key.
  std::filesystem::permissions(ArquivoChave("a"), std::filesystem::perms::group_read,
                               std::filesystem::perm_options::add);
  EXPECT_THROW(ProtectSecret("x", "c"), CryptoError);
  EXPECT_FALSE(RevealSecret(selado, "c").has_value());
}

}  // namespace
}  // namespace norvex::crypto
