// The certificate tools of the Pix window's settings, in the window that
// config_pix opens, driven as an operator would on the headless renderer:
// the Itaú key/certificate check, the Itaú generation page, the Sicredi
// request's missing fields, the file pickers, the password toggles and the
// information dialogs. (The tools' files and the PSP calls are tested from
// the host program in tests/host/programs.)
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "janela_pix_fixture.h"
#include "pix/checkout/pix_configuracao_pagina.h"
#include "platform/crypto/certificate_authority.h"
#include "platform/crypto/keys.h"
#include "platform/env/user_environment.h"

namespace norvex::pix::testing {
namespace {

constexpr int kPaginaPSPs = 1;
constexpr int kItau = 2, kSantander = 3, kSicredi = 4, kSicoob = 5, kBradesco = 8;

crypto::Credentials Emitir(const crypto::CertificateAuthority& ca, const std::string& nome) {
  crypto::CertificateProfile perfil;
  perfil.subject.commonName = nome;
  perfil.use = crypto::CertificateUse::Client;
  return ca.Issue(perfil);
}

class CertificadosJanelaTest : public JanelaPixTest {
 protected:
  // Settings of a shop in production (the Itaú files page is enabled) with
  // Itaú's key and certificate files named as given.
  void GravarIniItau(const std::string& chave, const std::string& certificado) {
    std::ofstream(pasta_ / "lumeno_psp.ini", std::ios::binary)
        << "[Recebedor]\r\nNome=Padaria Exemplo Ltda\r\nCEP=01310-100\r\nCidade=Sao Paulo\r\nUF=SP\r\n"
           "[PIX]\r\nAmbiente=1\r\n[Itau]\r\nArqChavePrivada=" << chave << "\r\nArqCertificado=" << certificado
        << "\r\n";
  }
  // Runs `passos` in the settings window, then closes it.
  void NaJanela(const std::function<void(TfrmZOZuPixConfig&)>& passos) {
    ChamadaPix configuracao;
    configuracao.Opcao = "config";
    TfrmZOZuPixConfig janela(configuracao);
    ui_->Then([&] {
      passos(janela);
      janela.Close();
    });
    janela.ShowModal();
  }
  void AbrirPSP(int pagina) {
    ui_->Select("pgConfiguracao", kPaginaPSPs);
    ui_->Select("pgPSPs", pagina);
  }
  std::string Gravar(const std::string& nome, const std::string& conteudo) {
    const std::filesystem::path arquivo = pasta_ / nome;
    std::ofstream(arquivo, std::ios::binary) << conteudo;
    return arquivo.string();
  }
  std::string Rotulo(const std::string& nome) const { return ui_->Control<ui::TLabel>(nome).Caption(); }
};

TEST_F(CertificadosJanelaTest, ItauValidationChecksBothFilesAndThatTheyBelongTogether) {
  const auto ca = crypto::CertificateAuthority::Create("Autoridade de teste");
  const crypto::Credentials loja = Emitir(ca, "loja");
  const crypto::Credentials outra = Emitir(ca, "outra");
  const std::string chaveLoja = Gravar("loja.key", crypto::PrivateKeyToPem(loja.key));
  const std::string chaveOutra = Gravar("outra.key", crypto::PrivateKeyToPem(outra.key));
  const std::string certLoja = Gravar("loja.pem", crypto::CertificateToPem(loja.certificate));
  const struct {
    std::string chave, certificado;
    const char *mensagemChave, *mensagemCertificado;
    bool botaoVisivel;
  } casos[] = {
      {chaveLoja, certLoja, "OK", "OK", false},
      {chaveOutra, certLoja, "OK", "Certificado não pertence à Chave Privada", true},
      {chaveLoja, (pasta_ / "falta.pem").string(), "OK", "Arquivo não encontrado", true},
      // A certificate is no key: the loader's message; the button stays only
      // for a marked certificate.
      {certLoja, certLoja, nullptr, "OK", false},
  };
  for (const auto& caso : casos) {
    GravarIniItau(caso.chave, caso.certificado);
    NaJanela([&](TfrmZOZuPixConfig&) {
      AbrirPSP(kItau);
      ui_->Select("pgItau", 1);
      ui_->Click("btItauValidarChaveCertificado");
      if (caso.mensagemChave) EXPECT_EQ(Rotulo("lblItauArqChavePrivadaMsg"), caso.mensagemChave) << caso.chave;
      else EXPECT_NE(Rotulo("lblItauArqChavePrivadaMsg"), "OK");
      EXPECT_EQ(Rotulo("lblItauArqCertificadoMsg"), caso.mensagemCertificado) << caso.certificado;
      EXPECT_EQ(ui_->Control("btItauValidarChaveCertificado").Visible(), caso.botaoVisivel) << caso.certificado;
      EXPECT_EQ(ui_->Control("imgErrItauArqCertificado").Visible(), std::string(caso.mensagemCertificado) != "OK");
    });
  }
}

TEST_F(CertificadosJanelaTest, ChangingAnItauFileNameClearsBothMessagesAndShowsTheButton) {
  const auto ca = crypto::CertificateAuthority::Create("Autoridade de teste");
  const crypto::Credentials loja = Emitir(ca, "loja");
  GravarIniItau(Gravar("loja.key", crypto::PrivateKeyToPem(loja.key)),
                Gravar("loja.pem", crypto::CertificateToPem(loja.certificate)));
  NaJanela([&](TfrmZOZuPixConfig& janela) {
    AbrirPSP(kItau);
    ui_->Select("pgItau", 1);
    ui_->Click("btItauValidarChaveCertificado");
    ASSERT_FALSE(ui_->Control("btItauValidarChaveCertificado").Visible());
    janela.Configuracao().Controles().Campo("Itau", "ArqCertificado").SetText((pasta_ / "nova.pem").string());
    EXPECT_EQ(Rotulo("lblItauArqChavePrivadaMsg"), "");
    EXPECT_EQ(Rotulo("lblItauArqCertificadoMsg"), "");
    EXPECT_TRUE(ui_->Control("btItauValidarChaveCertificado").Visible()) << "differs from the adapter's file";
  });
}

TEST_F(CertificadosJanelaTest, ItauGenerationPageWithAnEmptyKeyFieldShowsTheDefaultName) {
  GravarIniItau("", "");
  NaJanela([&](TfrmZOZuPixConfig&) {
    AbrirPSP(kItau);
    ui_->Select("pgItau", 1);
    ui_->Select("pgPSPItauChaveCertificado", 1);
    const std::string chave = DiretorioPrograma() + "ItauChavePrivada.pem";
    ASSERT_FALSE(std::filesystem::exists(chave));
    EXPECT_EQ(ui_->Text("edtItauPasso1ChavePrivada"), chave);
    EXPECT_EQ(ui_->Text("mItauPasso1ChavePrivada"), "Arquivo: " + chave + "  não encontrado\r\n");
    EXPECT_EQ(ui_->Text("edtItauPasso2Certificado"), DiretorioPrograma() + "ItauCertificado.pem");
    EXPECT_TRUE(ui_->Control("imgErrItauArqChavePrivada").Visible()) << "the key check ran";
  });
}

TEST_F(CertificadosJanelaTest, SicrediRequestNeedsTheKeyThenTheNameAndTheEmail) {
  GravarIniItau("", "");
  const std::string chave = (pasta_ / "sicredi.key").string();
  const std::string csr = (pasta_ / "sicredi.csr").string();
  NaJanela([&](TfrmZOZuPixConfig& janela) {
    TPixConfiguracaoControles& c = janela.Configuracao().Controles();
    c.edtSicrediGerarChavePrivada->SetText(chave);
    c.Campo("Sicredi", "CertificadoCSR").SetText(csr);
    c.edtRecebedorNome->SetText("  ");
    AbrirPSP(kSicredi);
    ui_->Select("pgSicredi", 1);
    ui_->Click("btSicrediGerarCSR");
    ui_->Click("btSicrediGerarChavePrivada");
    ui_->Click("btSicrediGerarCSR");
    EXPECT_EQ(c.Campo("Sicredi", "ArqChavePrivada").Text(), chave) << "the settings follow the generated key";
  });
  const std::vector<std::string> mensagens = Mensagens();
  ASSERT_GE(mensagens.size(), 2u);
  EXPECT_EQ(mensagens[mensagens.size() - 2], "Antes de gerar o CSR é necessário gerar a Chave Privada");
  EXPECT_EQ(mensagens.back(),
            "Erro ao gerar CSR:\r\n- Campo Nome do Recebedor não informado\r\n- Campo E-mail não informado");
  EXPECT_TRUE(std::filesystem::exists(chave));
  EXPECT_FALSE(std::filesystem::exists(csr)) << "nothing written after a refused check";
}

TEST_F(CertificadosJanelaTest, SicrediSubPageShowsTheKeyAndRequestFilesWhenItOpens) {
  GravarIniItau("", "");
  const std::string chave = Gravar("sicredi.key", "-----BEGIN PRIVATE KEY-----\r\nMIIE\r\n-----END PRIVATE KEY-----\r\n");
  const std::string csr = Gravar("sicredi.csr", "-----BEGIN CERTIFICATE REQUEST-----\r\nMIIC\r\n");
  NaJanela([&](TfrmZOZuPixConfig& janela) {
    TPixConfiguracaoControles& c = janela.Configuracao().Controles();
    AbrirPSP(kSicredi);
    c.edtSicrediGerarChavePrivada->SetText(chave);
    c.Campo("Sicredi", "CertificadoCSR").SetText((pasta_ / "falta.csr").string());
    ui_->Select("pgSicredi", 1);
    EXPECT_EQ(ui_->Text("mSicrediGerarChavePrivada"), LerArquivo(chave));
    EXPECT_EQ(ui_->Text("mSicrediGerarCSR"), "") << "no such request file";
    ui_->Select("pgSicredi", 0);
    c.Campo("Sicredi", "CertificadoCSR").SetText(csr);
    ui_->Select("pgSicredi", 1);
    EXPECT_EQ(ui_->Text("mSicrediGerarCSR"), LerArquivo(csr));
  });
}

TEST_F(CertificadosJanelaTest, PickersStartWhereTheFieldPointsOrEmptyAndAlwaysRunTheCheck) {
  GravarIniItau("", "");
  std::string pem;
  for (const char ch : crypto::PrivateKeyToPem(crypto::GenerateRsaKey(2048))) pem += ch == '\n' ? "\r\n" : std::string(1, ch);
  const std::string chaveSicredi = Gravar("escolhida.key", pem);
  const struct {
    int pagina;
    const char* botao;
    const char* secao;
    const char* chave;
    bool comecaVazio;
    std::optional<std::string> escolhido;  // nullopt: cancelled
    const char* mensagem;
  } casos[] = {
      {kBradesco, "sbBradescoAcharPFX", "Bradesco", "ArqPFX", true, std::nullopt, "Arquivo não encontrado"},
      {kSicoob, "sbSicoobAcharChavePrivada", "Sicoob", "ArqChavePrivada", false, std::nullopt,
       "Arquivo não encontrado"},
      {kSicredi, "sbSicrediAcharChavePrivada", "Sicredi", "ArqChavePrivada", false, chaveSicredi, "OK"},
  };
  for (const auto& caso : casos) {
    NaJanela([&](TfrmZOZuPixConfig& janela) {
      TPixConfiguracaoControles& c = janela.Configuracao().Controles();
      const std::string antes = c.Campo(caso.secao, caso.chave).Text();
      c.Mensagem(caso.secao, caso.chave)->SetCaption("");
      AbrirPSP(caso.pagina);
      ui_->Scripted().AnswerFile(caso.escolhido);
      ui_->Click(caso.botao);
      const ui::DialogRecord& picker = ui_->Scripted().Shown().back();
      EXPECT_EQ(picker.Text, caso.comecaVazio ? "" : DiretorioPrograma() + antes) << caso.botao;
      EXPECT_EQ(c.Campo(caso.secao, caso.chave).Text(), caso.escolhido.value_or(antes)) << caso.botao;
      EXPECT_EQ(c.Mensagem(caso.secao, caso.chave)->Caption(), caso.mensagem) << caso.botao;
      if (std::string(caso.secao) == "Sicredi") {
        EXPECT_EQ(c.edtSicrediGerarChavePrivada->Text(), chaveSicredi);
        EXPECT_EQ(ui_->Text("mSicrediGerarChavePrivada"), LerArquivo(chaveSicredi));
      }
    });
  }
}

TEST_F(CertificadosJanelaTest, EyeTogglesShowThePasswordWhileDown) {
  GravarIniItau("", "");
  NaJanela([&](TfrmZOZuPixConfig&) {
    AbrirPSP(kSantander);
    ui_->Select("pgSantander", 1);
    auto& senha = ui_->Control<ui::TEdit>("edtSantanderExtrairCertificadoSenhaPFX");
    ui_->Type("edtSantanderExtrairCertificadoSenhaPFX", "abc");
    EXPECT_EQ(senha.DisplayText(), "***");
    ui_->Click("sbSantanderExtrairCertificadoVerSenhaPFX");
    EXPECT_EQ(senha.DisplayText(), "abc");
    ui_->Click("sbSantanderExtrairCertificadoVerSenhaPFX");
    EXPECT_EQ(senha.DisplayText(), "***");
    ui_->Select("pgSantander", 0);
    auto& senhaConfiguracao = ui_->Control<ui::TEdit>("edtSantanderSenhaCertificadoPFX");
    senhaConfiguracao.SetText("xy");
    ui_->Click("sbSantanderVerSenhaPFX");
    EXPECT_EQ(senhaConfiguracao.DisplayText(), "xy");
  });
}

TEST_F(CertificadosJanelaTest, InformationButtonsExplainEachProvidersProcedure) {
  GravarIniItau("", "");
  const std::string sicredi =
      "Para utilizar o PSP Sicredi em ambiente de Produção é necessário gerar uma Chave Privada e um CSR. \r\nApós "
      "esse procedimento envie esses arquivos para o Sicredi pelo Internet Banking e receba um novo arquivo "
      "certificado .CER para utilizar nas requisições";
  const struct {
    int pagina;
    const char* subPaginas;
    const char* botao;
    std::string texto;
  } casos[] = {
      {kSantander, "pgSantander", "sbSantanderExtrairCertificadoInfo",
       "PSP Santander solicita um arquivo em formato PEM para disponibilizar as credenciais Consumer Key e Consumer "
       "Secret.\r\nApós a geração do certificado PEM a liberação das credenciais deve ser feita no Internet Banking "
       "Santander!"},
      {kSicoob, "pgSicoob", "btSicoobExtrairChaveCertificadoInfo",
       "Para utilizar o PSP Sicoob em ambiente de Produção é necessário extrair a Chave Privada e o Certificado PEM "
       "do Certificado PFX \r\nApós esse procedimento envie o arquivo PEM para o Sicoob pelo Internet Banking e "
       "receba seu Client ID para utilizar nas requisições"},
      {kSicredi, "pgSicredi", "btSicrediGerarChavePrivadaInfo", sicredi},
      {kSicredi, "pgSicredi", "btSicrediGerarChaveCertificadoInfo", sicredi},
  };
  NaJanela([&](TfrmZOZuPixConfig&) {
    for (const auto& caso : casos) {
      AbrirPSP(caso.pagina);
      ui_->Select(caso.subPaginas, 1);
      ui_->Click(caso.botao);
      const ui::DialogRecord& d = ui_->Scripted().Shown().back();
      EXPECT_EQ(d.Text, caso.texto) << caso.botao;
      EXPECT_EQ(d.Type, ui::TMsgDlgType::mtInformation);
    }
  });
}

}  // namespace
}  // namespace norvex::pix::testing
