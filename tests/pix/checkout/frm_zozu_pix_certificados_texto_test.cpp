// The certificate tools' text and file helpers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "pix/checkout/frm_zozu_pix_certificados_texto.h"

namespace norvex::pix {
namespace {

TEST(CertificadosTexto, LineEndsBecomeCRLF) {
  const struct {
    const char* entrada;
    const char* saida;
  } casos[] = {
      {"a\nb\n", "a\r\nb\r\n"}, {"a\r\nb", "a\r\nb"}, {"a\rb\r", "a\r\nb\r\n"}, {"a\n\r\nb\r\r", "a\r\n\r\nb\r\n\r\n"},
      {"", ""},
  };
  for (const auto& c : casos) EXPECT_EQ(ComFimDeLinhaCRLF(c.entrada), c.saida) << c.entrada;
}

TEST(CertificadosTexto, PickedNamesInTheProgramFolderAreKeptBare) {
  const struct {
    const char* escolhido;
    const char* guardado;
  } casos[] = {
      {"/opt/pdv/ItauChavePrivada.pem", "ItauChavePrivada.pem"},
      {"  /opt/pdv/cert.pfx  ", "cert.pfx"},
      {"/opt/pdv/certs/cert.pfx", "/opt/pdv/certs/cert.pfx"},  // a bare name would be looked for in /opt/pdv
      {"/opt/pdv2/cert.pfx", "/opt/pdv2/cert.pfx"},
      {"/home/caixa/cert.pfx", "/home/caixa/cert.pfx"},
      {"/opt/pdv/", "/opt/pdv/"},
  };
  for (const auto& c : casos) EXPECT_EQ(NomeArquivoEscolhido(c.escolhido, "/opt/pdv/"), c.guardado) << c.escolhido;
}

TEST(CertificadosTexto, TheFirstSecretLineIsTakenOutOfTheAnswer) {
  const struct {
    const char* resposta;
    const char* certificado;
    std::optional<std::string> segredo;
  } casos[] = {
      {"Secret:  abc-123 \r\n-----BEGIN CERTIFICATE-----\r\nMII\r\n", "-----BEGIN CERTIFICATE-----\r\nMII\r\n",
       "abc-123"},
      {"-----BEGIN CERTIFICATE-----\r\nMII\r\nclient Secret: x:y\r\nSecret: z\r\n",
       "-----BEGIN CERTIFICATE-----\r\nMII\r\nSecret: z\r\n", "x:y"},
      {"Secret\r\nMII\r\n", "MII\r\n", ""},
      {"-----BEGIN CERTIFICATE-----\r\nMII\r\n", "-----BEGIN CERTIFICATE-----\r\nMII\r\n", std::nullopt},
      {"MII\r\nSecret: fim", "MII\r\n", "fim"},
  };
  for (const auto& c : casos) {
    const RespostaCertificado r = SepararSegredo(c.resposta);
    EXPECT_EQ(r.certificado, c.certificado) << c.resposta;
    EXPECT_EQ(r.segredo, c.segredo) << c.resposta;
  }
}

TEST(CertificadosTexto, SicrediCommonNameKeepsLettersAndDigitsWithoutAccents) {
  const struct {
    const char* nome;
    const char* comum;
  } casos[] = {
      {"Padaria São João Ltda.", "api-pix-PadariaSaoJoaoLtda"},
      {"  Açougue & Cia 2  ", "api-pix-AcougueCia2"},
      {"ÀÉÎÕÜ ç ñ", "api-pix-AEIOUcn"},
      {"", "api-pix-"},
  };
  for (const auto& c : casos) EXPECT_EQ(NomeComumCSRSicredi(c.nome), c.comum) << c.nome;
}

class CertificadosArquivo : public ::testing::Test {
 protected:
  void SetUp() override {
    pasta_ = std::filesystem::temp_directory_path() / ("norvex-cert-texto-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(pasta_);
  }
  void TearDown() override { std::filesystem::remove_all(pasta_); }
  std::filesystem::path pasta_;
};

TEST_F(CertificadosArquivo, WrittenInTheAnsiCodePageAndReadBack) {
  const std::string arquivo = (pasta_ / "chave.pem").string();
  GravarArquivoCredencial(arquivo, "ção\r\n");
  std::ifstream in(arquivo, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  EXPECT_EQ(bytes.str(), "\xE7\xE3o\r\n");
  EXPECT_EQ(LerArquivoTexto(arquivo), "ção\r\n");
  EXPECT_TRUE(ArquivoExiste(arquivo));
  EXPECT_FALSE(ArquivoExiste((pasta_ / "outra.pem").string()));
  EXPECT_FALSE(ArquivoExiste(pasta_.string())) << "a folder is not a file";
  EXPECT_EQ(LerArquivoTexto((pasta_ / "outra.pem").string()), std::nullopt);
}

#ifndef _WIN32
TEST_F(CertificadosArquivo, OnlyTheOwnerMayReadIt) {
  const std::filesystem::path arquivo = pasta_ / "chave.key";
  std::ofstream(arquivo) << "antiga";
  std::filesystem::permissions(arquivo, std::filesystem::perms::all);
  GravarArquivoCredencial(arquivo.string(), "nova");
  EXPECT_EQ(std::filesystem::status(arquivo).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_EQ(LerArquivoTexto(arquivo.string()), "nova");
}
#endif

}  // namespace
}  // namespace norvex::pix
