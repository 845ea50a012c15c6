#pragma once
// The certificate and key tools of the PSP pages of the Pix window's
// settings: folder buttons that pick the certificate and key files, eye
// toggles for the PFX passwords, information buttons, PFX to PEM for
// Santander and Sicoob, the Sicredi key and signing request, and Itaú's key,
// certificate request, renewal and key/certificate check.
//
// The tools add their sub-pages and buttons to the pages the settings built
// (the fields there keep their places and names). Files they write are
// replaced whole and readable only by their owner; a key or request that
// exists is replaced only when the operator confirms. Failures of the
// toolkit and of the provider reach the window's error handler.
#include <string>
#include <string_view>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"

namespace norvex::pix {

class TPixConfiguracao;
struct TPixConfiguracaoControles;
struct SecaoPSP;
struct CampoPSP;

class TPixCertificados {
 public:
  // Builds the tools into the settings page of `configuracao` (already
  // created on `form`) and connects them.
  TPixCertificados(ui::TForm& form, TPixConfiguracao& configuracao);
  TPixCertificados(const TPixCertificados&) = delete;
  TPixCertificados& operator=(const TPixCertificados&) = delete;

  // Santander, "Extrair Certificado".
  ui::TPageControl* pgSantander = nullptr;
  ui::TTabSheet* tsSantanderExtrairCertificado = nullptr;
  ui::TEdit* edtSantanderExtrairCertificadoPFX = nullptr;
  ui::TEdit* edtSantanderExtrairCertificadoPEM = nullptr;
  ui::TEdit* edtSantanderExtrairCertificadoSenhaPFX = nullptr;
  ui::TButton* btSantanderExtrairPEM = nullptr;

  // Sicoob, "Extrair Chave/Certificado".
  ui::TPageControl* pgSicoob = nullptr;
  ui::TTabSheet* tsSicoobExtrairChaveCertificado = nullptr;
  ui::TEdit* edtSicoobExtrairChaveCertificadoArqPFX = nullptr;
  ui::TEdit* edtSicoobExtrairChaveCertificadoSenhaPFX = nullptr;
  ui::TEdit* edtSicoobExtrairChavePrivada = nullptr;
  ui::TEdit* edtSicoobExtrairCertificado = nullptr;
  ui::TButton* btSicoobExtrairChaveCertificado = nullptr;

  // Sicredi, "Gerar Chave/CSR" (its key and CSR file fields are the
  // settings' edtSicrediGerarChavePrivada and edtSicrediCertificadoCSR).
  ui::TPageControl* pgSicredi = nullptr;
  ui::TTabSheet* tsSicrediGerarChaveCSR = nullptr;
  ui::TMemo* mSicrediGerarChavePrivada = nullptr;
  ui::TMemo* mSicrediGerarCSR = nullptr;
  ui::TEdit* edtSicrediGerarCSREmail = nullptr;
  ui::TButton* btSicrediGerarChavePrivada = nullptr;
  ui::TButton* btSicrediGerarCSR = nullptr;

  // Itaú, inside the settings' "Chave e Certificado" sheet.
  ui::TPageControl* pgPSPItauChaveCertificado = nullptr;
  ui::TTabSheet* tsItauArquivos = nullptr;
  ui::TTabSheet* tsItauGerarChaveCertificado = nullptr;
  ui::TTabSheet* tsItauRenovarCertificado = nullptr;
  ui::TPageControl* pgItauPassos = nullptr;
  ui::TTabSheet* tsItauPasso1 = nullptr;
  ui::TTabSheet* tsItauPasso2 = nullptr;
  ui::TButton* btItauValidarChaveCertificado = nullptr;
  ui::TEdit* edtItauPasso1ChavePrivada = nullptr;
  ui::TMemo* mItauPasso1ChavePrivada = nullptr;
  ui::TButton* btItauGerarChavePrivada = nullptr;
  ui::TEdit* edtItauPasso2Certificado = nullptr;
  ui::TMemo* mItauTokenTemporario = nullptr;
  ui::TMemo* mItauCertificadoRecebido = nullptr;
  ui::TButton* btItauSolicitarCertificado = nullptr;
  ui::TMemo* mItauRenovarCertificado = nullptr;
  ui::TEdit* edtItauRenovarCertificadoArq = nullptr;
  ui::TButton* btItauRenovarCertificado = nullptr;

 private:
  // Layout (frm_zozu_pix_certificados_layout.cpp).
  void CriarFerramentasDosCampos();
  void CriarSantander();
  void CriarSicoob();
  void CriarSicredi();
  void CriarItau();
  // A small button (folder, eye) at the right end of `campo`, which is
  // narrowed for it.
  ui::TButton* BotaoAoLado(ui::TEdit& campo, const std::string& nome, const char* legenda);
  ui::TButton* BotaoSenha(ui::TEdit& senha, const std::string& nome);
  // Moves the page's controls to a first sub-page "Credenciais" of a new
  // page control, which the tool sub-pages then join.
  ui::TPageControl* DividirPagina(ui::TTabSheet& pagina, const std::string& nome);

  // Pickers, eye toggles and information dialogs (..._campos.cpp).
  // The file-open dialog; the name chosen goes into `campo`. False when
  // the operator cancelled.
  bool AcharArquivo(ui::TEdit& campo, bool comecarVazio);
  // A settings file field's picker: the dialog, then the field's check.
  void AcharArquivoConfiguracao(const SecaoPSP& secao, const CampoPSP& campo, bool comecarVazio);
  void VerificarCampoArquivo(std::string_view secao, std::string_view chave);
  static void AlternarSenha(ui::TButton& botao, ui::TEdit& senha);
  static void Informar(const char* texto);
  // True when `arquivo` does not exist or the operator answers Yes to `pergunta`.
  static bool PodeSobrescrever(const std::string& arquivo, const char* pergunta);

  // PFX to PEM (..._pfx.cpp).
  void btSantanderExtrairPEMClick();
  void btSicoobExtrairChaveCertificadoClick();

  // Sicredi (..._sicredi.cpp).
  void tsSicrediGerarChaveCSRShow();
  void btSicrediGerarChavePrivadaClick();
  void btSicrediGerarCSRClick();

  // Itaú (..._itau.cpp).
  void pgPSPItauChaveCertificadoChange();
  void btItauGerarChavePrivadaClick();
  void btItauSolicitarCertificadoClick();
  void btItauRenovarCertificadoClick();
  void btItauValidarChaveCertificadoClick();
  // False (after the warning, with "Arquivos" and step 1 opened) when the
  // key of "Arquivos" does not pass its check.
  bool ChaveItauConfigurada();
  // Shows the answer without its "Secret" line, takes that line's value as
  // the client secret, and writes the certificate to `arquivo`.
  void ReceberCertificadoItau(const std::string& resposta, ui::TMemo& memo, const std::string& arquivo);
  void AtualizarBotaoValidarItau();

  ui::TForm& fForm;
  TPixConfiguracao& fConfiguracao;
  TPixConfiguracaoControles& fControles;
};

}  // namespace norvex::pix
