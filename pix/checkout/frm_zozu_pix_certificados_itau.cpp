// Itaú's key and certificate: the private key (step 1), the first
// certificate for a temporary token (step 2), its renewal, and the check of
// the configured files.
#include "pix/checkout/frm_zozu_pix_certificados.h"

#include <functional>

#include "pix/checkout/frm_zozu_pix_certificados_texto.h"
#include "pix/checkout/pix_configuracao.h"
#include "pix/checkout/pix_configuracao_pagina.h"
#include "pix/checkout/pix_settings_verificacoes.h"
#include "pix/client/psp/psp_itau.h"
#include "pix/client/schemas/pix_text.h"
#include "platform/crypto/keys.h"
#include "platform/ui/dialogs.h"

namespace norvex::pix {

using namespace norvex::ui;

namespace {

// Itaú signs a certificate for this key, which then authenticates every TLS
// connection: OpenSSL refuses RSA keys below 2048 bits as client keys.
constexpr int kBitsChaveItau = 2048;

// A name of "Arquivos", or `padrao` when it is empty, resolved.
std::string NomeResolvido(const TEdit& campo, const char* padrao) {
  const std::string nome = pixtext::Trim(campo.Text());
  return ResolverNomeArquivo(nome.empty() ? padrao : nome);
}

bool Visivel(const TLabel* marca) { return marca && marca->Visible(); }

// Itaú's calls go through the Pix client (receiver, environment, trust,
// proxy, log), which holds one PSP at a time: Itaú's adapter is lent to it
// for the call, and the PSP of the call is given back afterwards.
class ItauNoCliente {
 public:
  ItauNoCliente(TZOZuPixCD& cliente, TZOZuPSPItau& itau) : cliente_(cliente), anterior_(cliente.PSP()) {
    cliente_.SetPSP(&itau);
  }
  ~ItauNoCliente() { cliente_.SetPSP(anterior_); }
  ItauNoCliente(const ItauNoCliente&) = delete;
  ItauNoCliente& operator=(const ItauNoCliente&) = delete;

 private:
  TZOZuPixCD& cliente_;
  TZOZuPSP* anterior_;
};

// A call to Itaú with what the page shows, saved or not.
std::string ChamarItau(TPixConfiguracao& configuracao, const std::function<std::string(TZOZuPSPItau&)>& chamada) {
  configuracao.AplicarConfiguracao();
  const ItauNoCliente emprestado(configuracao.PixCD(), configuracao.Itau());
  return chamada(configuracao.Itau());
}

}  // namespace

void TPixCertificados::pgPSPItauChaveCertificadoChange() {
  if (pgPSPItauChaveCertificado->ActivePage() != tsItauGerarChaveCertificado) return;
  VerificarCampoArquivo("Itau", "ArqChavePrivada");
  const std::string chave = NomeResolvido(fControles.Campo("Itau", "ArqChavePrivada"), "ItauChavePrivada.pem");
  edtItauPasso1ChavePrivada->SetText(chave);
  if (ArquivoExiste(chave))
    mItauPasso1ChavePrivada->Lines().SetText(
        ComFimDeLinhaCRLF(crypto::PrivateKeyToPem(crypto::LoadPrivateKeyFile(chave))));
  else
    mItauPasso1ChavePrivada->Lines().SetText("Arquivo: " + chave + "  não encontrado");
  edtItauPasso2Certificado->SetText(
      NomeResolvido(fControles.Campo("Itau", "ArqCertificado"), "ItauCertificado.pem"));
}

void TPixCertificados::btItauGerarChavePrivadaClick() {
  const std::string arquivo = ResolverNomeArquivo(edtItauPasso1ChavePrivada->Text());
  if (!PodeSobrescrever(arquivo, "A chave já existe, deseja realmente sobreescrecer ?")) return;
  const crypto::PrivateKey chave = crypto::GenerateRsaKey(kBitsChaveItau);
  mItauPasso1ChavePrivada->Lines().SetText(ComFimDeLinhaCRLF(crypto::PrivateKeyToPem(chave)));
  GravarArquivoCredencial(arquivo, mItauPasso1ChavePrivada->Lines().Text());
}

bool TPixCertificados::ChaveItauConfigurada() {
  VerificarCampoArquivo("Itau", "ArqChavePrivada");
  if (!Visivel(fControles.Marca("Itau", "ArqChavePrivada"))) return true;
  pgPSPItauChaveCertificado->SetActivePage(tsItauArquivos);
  pgItauPassos->SetActivePage(tsItauPasso1);
  MessageDlg("Favor configurar a Chave Privada", TMsgDlgType::mtWarning, mbOKOnly);
  return false;
}

void TPixCertificados::btItauSolicitarCertificadoClick() {
  if (!ChaveItauConfigurada()) return;
  const std::string token = pixtext::Trim(mItauTokenTemporario->Lines().Text());
  if (token.empty()) {
    MessageDlg("Favor informar o Token temporário", TMsgDlgType::mtWarning, mbOKOnly);
    return;
  }
  const std::string resposta =
      ChamarItau(fConfiguracao, [&token](TZOZuPSPItau& itau) { return itau.SolicitarCertificado(token); });
  ReceberCertificadoItau(resposta, *mItauCertificadoRecebido, ResolverNomeArquivo(edtItauPasso2Certificado->Text()));
}

void TPixCertificados::btItauRenovarCertificadoClick() {
  if (!ChaveItauConfigurada()) return;
  const std::string resposta =
      ChamarItau(fConfiguracao, [](TZOZuPSPItau& itau) { return itau.RenovarCertificado(); });
  ReceberCertificadoItau(resposta, *mItauRenovarCertificado, ResolverNomeArquivo(edtItauRenovarCertificadoArq->Text()));
}

void TPixCertificados::ReceberCertificadoItau(const std::string& resposta, TMemo& memo, const std::string& arquivo) {
  // The client secret that comes with a certificate goes to its settings
  // field (kept protected when saved), never to the screen or the file.
  const RespostaCertificado separada = SepararSegredo(ComFimDeLinhaCRLF(resposta));
  if (separada.segredo && !separada.segredo->empty()) fControles.Campo("Itau", "ClientSecret").SetText(*separada.segredo);
  memo.Lines().SetText(separada.certificado);
  GravarArquivoCredencial(arquivo, separada.certificado);
}

void TPixCertificados::btItauValidarChaveCertificadoClick() {
  VerificarCampoArquivo("Itau", "ArqChavePrivada");
  VerificarCampoArquivo("Itau", "ArqCertificado");
  TLabel* marcaCertificado = fControles.Marca("Itau", "ArqCertificado");
  // Each file may load well and still not belong to the other: TLS would
  // then fail at every request.
  if (!Visivel(fControles.Marca("Itau", "ArqChavePrivada")) && !Visivel(marcaCertificado)) {
    const crypto::PrivateKey chave =
        crypto::LoadPrivateKeyFile(ResolverNomeArquivo(fControles.Campo("Itau", "ArqChavePrivada").Text()));
    const crypto::Certificate certificado = crypto::LoadCertificate(
        crypto::ReadFileBytes(ResolverNomeArquivo(fControles.Campo("Itau", "ArqCertificado").Text())));
    if (!crypto::KeyMatchesCertificate(chave, certificado)) {
      fControles.Mensagem("Itau", "ArqCertificado")->SetCaption("Certificado não pertence à Chave Privada");
      marcaCertificado->SetVisible(true);
    }
  }
  btItauValidarChaveCertificado->SetVisible(Visivel(marcaCertificado));
}

void TPixCertificados::AtualizarBotaoValidarItau() {
  if (!btItauValidarChaveCertificado) return;  // still being built
  for (std::string_view chave : {"ArqChavePrivada", "ArqCertificado"})
    if (TLabel* mensagem = fControles.Mensagem("Itau", chave)) mensagem->SetCaption("");
  const TZOZuPSPItau& itau = fConfiguracao.Itau();
  btItauValidarChaveCertificado->SetVisible(
      Visivel(fControles.Marca("Itau", "ArqChavePrivada")) || Visivel(fControles.Marca("Itau", "ArqCertificado")) ||
      fControles.Campo("Itau", "ArqChavePrivada").Text() != itau.ArquivoChavePrivada() ||
      fControles.Campo("Itau", "ArqCertificado").Text() != itau.ArquivoCertificado());
}

}  // namespace norvex::pix
