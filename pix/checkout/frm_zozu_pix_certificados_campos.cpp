// File pickers, password toggles and information dialogs of the tools.
#include "pix/checkout/frm_zozu_pix_certificados.h"
#include "pix/checkout/frm_zozu_pix_certificados_texto.h"
#include "pix/checkout/pix_configuracao_pagina.h"
#include "pix/checkout/pix_settings_verificacoes.h"
#include "platform/env/user_environment.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"

namespace norvex::pix {

using namespace norvex::ui;

namespace {

// Covers PEM, certificate, key and PKCS#12 extensions, with a fallback for all files.
constexpr char kFiltroArquivos[] =
    "Certificados e chaves|*.pem;*.crt;*.cer;*.key;*.pfx;*.p12|Todos os arquivos|*.*";

}  // namespace

bool TPixCertificados::AcharArquivo(TEdit& campo, bool comecarVazio) {
  // Starts from the field's resolved name, unless the caller asks for an empty start.
  const std::string inicial = comecarVazio ? std::string() : ResolverNomeArquivo(campo.Text());
  const std::optional<std::string> escolhido = Dialogs().OpenFile({"Selecionar arquivo", inicial, kFiltroArquivos});
  if (!escolhido) return false;
  // The field takes NomeArquivoEscolhido's result for the choice and the program directory, not
  // the raw dialog path.
  campo.SetText(NomeArquivoEscolhido(*escolhido, DiretorioPrograma()));
  return true;
}

void TPixCertificados::AcharArquivoConfiguracao(const SecaoPSP& secao, const CampoPSP& campo, bool comecarVazio) {
  TEdit& edit = fControles.Campo(secao.secao, campo.chave);
  const bool escolhido = AcharArquivo(edit, comecarVazio);
  // Picking Sicredi's key file also copies its name into the key-generation field and loads its
  // text into that tab's memo; an unreadable file leaves the memo empty.
  if (escolhido && secao.secao == "Sicredi" && campo.chave == "ArqChavePrivada") {
    fControles.edtSicrediGerarChavePrivada->SetText(edit.Text());
    const std::optional<std::string> chave = LerArquivoTexto(ResolverNomeArquivo(edit.Text()));
    mSicrediGerarChavePrivada->Lines().SetText(chave.value_or(""));
  }
  // Both Ailos certificate pickers check the certificate; the root's own
  // mark is refreshed as well, so it never shows a stale result.
  if (secao.secao == "Ailos" && campo.chave == "ArqCertificadoRoot") {
    VerificarCampoArquivo("Ailos", "ArqCertificado");
    VerificarCampoArquivo("Ailos", "ArqCertificadoRoot");
    return;
  }
  // Every other field checks only itself, and the check runs even when the picker was cancelled.
  VerificarArquivo(fControles, secao, campo);
}

void TPixCertificados::VerificarCampoArquivo(std::string_view secao, std::string_view chave) {
  // Checks each field whose section and key both match; when none matches, nothing happens.
  for (const SecaoPSP& s : SecoesPSP()) {
    if (s.secao != secao) continue;
    for (const CampoPSP& campo : s.campos)
      if (campo.chave == chave) VerificarArquivo(fControles, s, campo);
  }
}

void TPixCertificados::AlternarSenha(TButton& botao, TEdit& senha) {
  const bool emClaro = botao.Tag == 0;  // the toggle goes down
  botao.Tag = emClaro ? 1 : 0;
  botao.SetCaption(emClaro ? "Ocultar" : "Ver");
  // A PasswordChar of 0 shows the text in clear, and '*' masks it again.
  senha.PasswordChar = emClaro ? 0 : '*';
  Application().NotifyChanged(senha);  // redraw with the new mask
}

bool TPixCertificados::PodeSobrescrever(const std::string& arquivo, const char* pergunta) {
  // The question is asked only when the file already exists.
  return !ArquivoExiste(arquivo) || MessageDlg(pergunta, TMsgDlgType::mtConfirmation, mbYesNo) == mrYes;
}

void TPixCertificados::Informar(const char* texto) { MessageDlg(texto, TMsgDlgType::mtInformation, mbOKOnly); }

}  // namespace norvex::pix
