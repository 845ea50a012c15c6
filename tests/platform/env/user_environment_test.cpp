// User variables on Linux: set in the process and kept in our own small file
// ($XDG_CONFIG_HOME/norvex/environment) so they outlive it.
#include "platform/env/user_environment.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

namespace norvex {
namespace {

namespace fs = std::filesystem;

// Restores one process variable as it was.
class VariavelGuardada {
 public:
  // Snapshots the variable at construction; an unset variable leaves valor_ empty, so the
  // destructor can tell unset apart from set-to-empty.
  explicit VariavelGuardada(const char* nome) : nome_(nome) {
    if (const char* v = ::getenv(nome)) valor_ = v;
  }
  // Puts back the saved value, or removes the variable if it was unset at construction, so a test
  // that changes it leaves the process as it found it.
  ~VariavelGuardada() {
    if (valor_) {
      ::setenv(nome_, valor_->c_str(), 1);
    } else {
      ::unsetenv(nome_);
    }
  }

 private:
  const char* nome_;
  std::optional<std::string> valor_;
};

// Points XDG_CONFIG_HOME at a fresh random temporary folder for each test so the kept file lands
// there; the guard members restore XDG_CONFIG_HOME and HOME when the fixture is destroyed.
class UserEnvironmentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device random;
    dir_ = fs::temp_directory_path() / ("norvex_env_" + std::to_string(random()));
    fs::create_directories(dir_);
    ::setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
    // Clears the test names so that a value left by an earlier test or by the outer environment
    // cannot satisfy a read.
    for (const char* nome : kNomes) ::unsetenv(nome);
  }
  void TearDown() override {
    for (const char* nome : kNomes) ::unsetenv(nome);
    std::error_code ignorado;
    fs::remove_all(dir_, ignorado);
  }

  // Where the tests expect GravarVariavelUsuario to keep variables under the current
  // XDG_CONFIG_HOME.
  fs::path Arquivo() const { return dir_ / "norvex" / "environment"; }
  // Reads the whole file in binary so line endings are compared byte for byte; a missing file
  // gives an empty string.
  std::string Conteudo() const {
    std::ifstream in(Arquivo(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  // NORVEX_TESTE_AB shares the prefix of NORVEX_TESTE_A so the tests can check that lookups match
  // the whole name.
  static constexpr const char* kNomes[] = {"NORVEX_TESTE_A", "NORVEX_TESTE_AB", "NORVEX_TESTE_B"};
  VariavelGuardada xdg_{"XDG_CONFIG_HOME"};
  VariavelGuardada home_{"HOME"};
  fs::path dir_;
};

TEST_F(UserEnvironmentTest, GravaNoProcessoENoArquivo) {
  GravarVariavelUsuario("NORVEX_TESTE_A", "valor com espaço");
  ASSERT_NE(::getenv("NORVEX_TESTE_A"), nullptr);
  EXPECT_STREQ(::getenv("NORVEX_TESTE_A"), "valor com espaço");
  EXPECT_EQ(LerVariavelUsuario("NORVEX_TESTE_A"), "valor com espaço");
  // One NAME=value line ending in a bare newline, the value unquoted and its spaces kept.
  EXPECT_EQ(Conteudo(), "NORVEX_TESTE_A=valor com espaço\n");
  EXPECT_EQ(LerVariavelUsuario("NORVEX_TESTE_B"), std::nullopt);
}

TEST_F(UserEnvironmentTest, ValorGuardadoSobreviveAoProcesso) {
  GravarVariavelUsuario("NORVEX_TESTE_A", "guardado");
  GravarVariavelUsuario("NORVEX_TESTE_B", "");
  // As a new process sees it: nothing in its environment.
  ::unsetenv("NORVEX_TESTE_A");
  ::unsetenv("NORVEX_TESTE_B");
  EXPECT_EQ(LerVariavelUsuario("NORVEX_TESTE_A"), "guardado");
  // A kept empty value reads back as an empty string, not nullopt, so set-but-empty survives the
  // process.
  EXPECT_EQ(LerVariavelUsuario("NORVEX_TESTE_B"), "");  // empty, but set
  // A name that only starts like a kept one is another variable.
  EXPECT_EQ(LerVariavelUsuario("NORVEX_TESTE"), std::nullopt);
  EXPECT_EQ(LerVariavelUsuario("NORVEX_TESTE_AB"), std::nullopt);
}

TEST_F(UserEnvironmentTest, ProcessoTemPrecedenciaSobreOArquivo) {
  GravarVariavelUsuario("NORVEX_TESTE_A", "guardado");
  ::setenv("NORVEX_TESTE_A", "do processo", 1);
  EXPECT_EQ(LerVariavelUsuario("NORVEX_TESTE_A"), "do processo");
  ::setenv("NORVEX_TESTE_A", "", 1);
  // An empty process value still wins over the file, so presence, not emptiness, decides
  // precedence.
  EXPECT_EQ(LerVariavelUsuario("NORVEX_TESTE_A"), "");
}

TEST_F(UserEnvironmentTest, RegravarSubstituiALinhaEPreservaAsOutras) {
  fs::create_directories(Arquivo().parent_path());
  {
    std::ofstream out(Arquivo(), std::ios::binary);
    // CRLF endings, a blank line and a prefix-sharing name; the expected result shows CRLF
    // rewritten as LF, the blank line dropped, other lines kept in order, and a rewritten name
    // removed and appended at the end.
    out << "OUTRA=escrita a mao\r\n\r\nNORVEX_TESTE_AB=prefixo\r\n";
  }
  GravarVariavelUsuario("NORVEX_TESTE_A", "1");
  GravarVariavelUsuario("NORVEX_TESTE_B", "2");
  // Only the first '=' separates name from value, so the value keeps its own '='.
  GravarVariavelUsuario("NORVEX_TESTE_A", "3=com igual");
  EXPECT_EQ(Conteudo(), "OUTRA=escrita a mao\nNORVEX_TESTE_AB=prefixo\nNORVEX_TESTE_B=2\n"
                        "NORVEX_TESTE_A=3=com igual\n");
  ::unsetenv("NORVEX_TESTE_A");
  EXPECT_EQ(LerVariavelUsuario("NORVEX_TESTE_A"), "3=com igual");
  EXPECT_EQ(LerVariavelUsuario("NORVEX_TESTE_AB"), "prefixo");
}

// Five rewrites must leave only the final file in the folder, holding only the last value.
TEST_F(UserEnvironmentTest, GravacaoAtomicaNaoDeixaTemporarios) {
  for (int i = 0; i < 5; ++i) GravarVariavelUsuario("NORVEX_TESTE_A", std::to_string(i));
  int arquivos = 0;
  for (const auto& entrada : fs::directory_iterator(Arquivo().parent_path())) {
    EXPECT_EQ(entrada.path().filename(), "environment");
    ++arquivos;
  }
  EXPECT_EQ(arquivos, 1);
  EXPECT_EQ(Conteudo(), "NORVEX_TESTE_A=4\n");
}

TEST_F(UserEnvironmentTest, FalhaAoGuardarNaoMudaOProcesso) {
  // The folder cannot be made: a file stands where it should be.
  const fs::path bloqueio = dir_ / "arquivo";
  // A plain file where the config home should be makes creating the norvex folder under it fail.
  std::ofstream(bloqueio) << "x";
  ::setenv("XDG_CONFIG_HOME", bloqueio.c_str(), 1);
  EXPECT_THROW(GravarVariavelUsuario("NORVEX_TESTE_A", "1"), std::system_error);
  // A failed save must leave the process variable unset.
  EXPECT_EQ(::getenv("NORVEX_TESTE_A"), nullptr);
}

TEST_F(UserEnvironmentTest, NomesEValoresQueNaoCabemNumaLinha) {
  // Empty names, names with '=' or line breaks, and values with CR or LF would break the
  // NAME=value line format; the newline value shows it could otherwise inject a second variable.
  for (const auto& [nome, valor] : {std::pair<const char*, const char*>{"", "x"},
                                    {"NORVEX=TESTE", "x"},
                                    {"NORVEX\nTESTE", "x"},
                                    {"NORVEX\rTESTE", "x"},
                                    {"NORVEX_TESTE_A", "linha 1\nOUTRA=injetada"},
                                    {"NORVEX_TESTE_A", "x\r"}}) {
    EXPECT_THROW(GravarVariavelUsuario(nome, valor), std::invalid_argument) << nome << "/" << valor;
  }
  // Rejected input must neither create the file nor set the variable.
  EXPECT_FALSE(fs::exists(Arquivo()));
  EXPECT_EQ(::getenv("NORVEX_TESTE_A"), nullptr);
}

// With XDG_CONFIG_HOME unset, the file is expected under $HOME/.config, and HOME is redirected
// into the temporary folder; the guard restores it afterwards.
TEST_F(UserEnvironmentTest, SemXdgUsaAConfiguracaoDoUsuario) {
  ::unsetenv("XDG_CONFIG_HOME");
  ::setenv("HOME", dir_.c_str(), 1);
  GravarVariavelUsuario("NORVEX_TESTE_A", "em casa");
  std::ifstream in(dir_ / ".config" / "norvex" / "environment");
  std::string linha;
  ASSERT_TRUE(std::getline(in, linha));
  EXPECT_EQ(linha, "NORVEX_TESTE_A=em casa");
}

TEST(DiretorioProgramaTest, PastaDoExecutavelComSeparador) {
  const std::string dir = DiretorioPrograma();
  ASSERT_FALSE(dir.empty());
  EXPECT_EQ(dir.back(), kSeparadorDiretorio);
  // The result must end in kSeparadorDiretorio and name the folder of the running executable, read
  // here from the /proc/self/exe link.
  EXPECT_EQ(fs::path(dir).parent_path(), fs::read_symlink("/proc/self/exe").parent_path());
}

}  // namespace
}  // namespace norvex
