// Secrets sealed with AES-256-GCM under a per-user key file.
#include <fcntl.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "platform/crypto/crypto_error.h"
#include "platform/crypto/secret_store_detail.h"

namespace norvex::crypto::detail {
namespace {

// Byte sizes of the AES-256 key, the GCM nonce and the tag. A sealed value is laid out as nonce,
// cipher text, tag.
constexpr std::size_t kTamanhoChave = 32, kTamanhoNonce = 12, kTamanhoTag = 16;

std::string PastaConfiguracao() {
  // Only an absolute XDG_CONFIG_HOME is used. A relative or empty one falls back to HOME, and then
  // to the password database entry of the effective user.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/') return xdg;
  const char* home = std::getenv("HOME");
  if (!home || home[0] != '/') {
    const passwd* pw = ::getpwuid(::geteuid());
    home = pw ? pw->pw_dir : nullptr;
  }
  if (!home || home[0] != '/') throw CryptoError("Pasta do usuário desconhecida para a chave dos segredos");
  return std::string(home) + "/.config";
}

std::string Erro(const std::string& o_que, int erro) { return o_que + ": " + std::strerror(erro); }

// The folder "norvex" owned by this user and closed to everybody else.
std::string PastaDaChave(bool criar) {
  const std::string base = PastaConfiguracao();
  const std::string pasta = base + "/norvex";
  if (criar) {
    // Folders that already exist are accepted; the ownership and mode checks below apply either
    // way.
    if (::mkdir(base.c_str(), 0700) != 0 && errno != EEXIST) throw CryptoError(Erro("Criar " + base, errno));
    if (::mkdir(pasta.c_str(), 0700) != 0 && errno != EEXIST) throw CryptoError(Erro("Criar " + pasta, errno));
  }
  struct stat st {};
  // lstat is used instead of stat, so a symbolic link named norvex fails S_ISDIR and is refused.
  if (::lstat(pasta.c_str(), &st) != 0) throw CryptoError(Erro("Pasta " + pasta, errno));
  if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
    throw CryptoError("A pasta " + pasta + " não é uma pasta deste usuário");
  // A folder open to group or others is tightened to 0700 rather than rejected.
  if ((st.st_mode & 077) != 0 && ::chmod(pasta.c_str(), 0700) != 0)
    throw CryptoError(Erro("Restringir " + pasta, errno));
  return pasta;
}

// nullopt when the file does not exist; throws when it exists but is not a
// private key file of this user.
std::optional<std::string> LerArquivoChave(const std::string& arquivo) {
  // O_NOFOLLOW makes a symlinked key file fail to open instead of reading its target.
  const int fd = ::open(arquivo.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return std::nullopt;
    throw CryptoError(Erro("Abrir " + arquivo, errno));
  }
  std::unique_ptr<int, void (*)(int*)> fecha(new int(fd), [](int* f) {
    ::close(*f);
    delete f;
  });
  struct stat st {};
  if (::fstat(fd, &st) != 0) throw CryptoError(Erro("Ler " + arquivo, errno));
  if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & 077) != 0)
    throw CryptoError("O arquivo de chave " + arquivo + " não é exclusivo deste usuário");
  // Reads one byte more than a key, so a file longer than 32 bytes is reported damaged just like a
  // shorter one.
  std::string chave(kTamanhoChave + 1, '\0');
  const ssize_t lidos = ::read(fd, chave.data(), chave.size());
  if (lidos != static_cast<ssize_t>(kTamanhoChave)) throw CryptoError("O arquivo de chave " + arquivo + " está danificado");
  chave.resize(kTamanhoChave);
  return chave;
}

// A new key written to a private temporary file, then linked to its name
// (which fails when another process made it first: that key is used).
void CriarArquivoChave(const std::string& pasta, const std::string& arquivo) {
  std::string chave(kTamanhoChave, '\0');
  Check(RAND_bytes(reinterpret_cast<unsigned char*>(chave.data()), static_cast<int>(chave.size())) == 1,
        "Gerar a chave dos segredos");
  // The process id keeps concurrent processes from sharing a temporary name, and O_EXCL refuses an
  // existing file.
  const std::string temporario = pasta + "/.chave." + std::to_string(::getpid());
  const int fd = ::open(temporario.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) throw CryptoError(Erro("Criar " + temporario, errno));
  const bool escrito = ::write(fd, chave.data(), chave.size()) == static_cast<ssize_t>(chave.size()) && ::fsync(fd) == 0;
  // errno is saved before close, which could overwrite it.
  const int erroEscrita = errno;
  ::close(fd);
  OPENSSL_cleanse(chave.data(), chave.size());
  if (!escrito) {
    ::unlink(temporario.c_str());
    throw CryptoError(Erro("Gravar " + temporario, erroEscrita));
  }
  // link never replaces an existing name, so when two processes race, the first key linked wins;
  // EEXIST counts as success.
  const bool ligado = ::link(temporario.c_str(), arquivo.c_str()) == 0 || errno == EEXIST;
  const int erroLigacao = errno;
  ::unlink(temporario.c_str());
  if (!ligado) throw CryptoError(Erro("Criar " + arquivo, erroLigacao));
}

std::string ChaveDoUsuario(bool criar) {
  const std::string pasta = PastaDaChave(criar);
  const std::string arquivo = pasta + "/chave";
  if (auto chave = LerArquivoChave(arquivo)) return *chave;
  if (!criar) throw CryptoError("Arquivo de chave " + arquivo + " não existe");
  CriarArquivoChave(pasta, arquivo);
  // The key is read back after creating it, so the caller always gets whichever key won the race.
  if (auto chave = LerArquivoChave(arquivo)) return *chave;
  throw CryptoError("Arquivo de chave " + arquivo + " não pôde ser lido");
}

using Contexto = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

const unsigned char* U(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }
unsigned char* U(std::string& s) { return reinterpret_cast<unsigned char*>(s.data()); }
int I(std::size_t n) { return static_cast<int>(n); }

}  // namespace

std::string Proteger(std::string_view segredo, std::string_view contexto) {
  std::string chave = ChaveDoUsuario(true);
  std::string saida(kTamanhoNonce + segredo.size() + kTamanhoTag, '\0');
  Check(RAND_bytes(U(saida), kTamanhoNonce) == 1, "Gerar o nonce");
  Contexto ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  int n = 0;
  const bool ok =
      ctx && EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, U(chave), U(saida)) == 1 &&
      EVP_EncryptUpdate(ctx.get(), nullptr, &n, U(contexto), I(contexto.size())) == 1 &&
      EVP_EncryptUpdate(ctx.get(), U(saida) + kTamanhoNonce, &n, U(segredo), I(segredo.size())) == 1 &&
      EVP_EncryptFinal_ex(ctx.get(), U(saida) + kTamanhoNonce + n, &n) == 1 &&
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTamanhoTag, U(saida) + kTamanhoNonce + segredo.size()) == 1;
  OPENSSL_cleanse(chave.data(), chave.size());
  Check(ok, "Proteger o segredo");
  return saida;
}

std::optional<std::string> Abrir(std::string_view selado, std::string_view contexto) {
  // A value shorter than nonce plus tag cannot be valid. A missing key file also yields nullopt,
  // because ChaveDoUsuario(false) never creates a key.
  if (selado.size() < kTamanhoNonce + kTamanhoTag) return std::nullopt;
  std::string chave;
  try {
    chave = ChaveDoUsuario(false);
  } catch (const CryptoError&) {
    return std::nullopt;
  }
  const std::string_view cifrado = selado.substr(kTamanhoNonce, selado.size() - kTamanhoNonce - kTamanhoTag);
  std::string tag(selado.substr(selado.size() - kTamanhoTag));
  std::string texto(cifrado.size(), '\0');
  Contexto ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  int n = 0, fim = 0;
  const bool ok = ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, U(chave), U(selado)) == 1 &&
                  EVP_DecryptUpdate(ctx.get(), nullptr, &n, U(contexto), I(contexto.size())) == 1 &&
                  EVP_DecryptUpdate(ctx.get(), U(texto), &n, U(cifrado), I(cifrado.size())) == 1 &&
                  EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTamanhoTag, U(tag)) == 1 &&
                  EVP_DecryptFinal_ex(ctx.get(), U(texto) + n, &fim) == 1;
  OPENSSL_cleanse(chave.data(), chave.size());
  // Errors left by a failed open are cleared so they do not surface in a later Check.
  ERR_clear_error();
  if (!ok) return std::nullopt;
  return texto;
}

}  // namespace norvex::crypto::detail
