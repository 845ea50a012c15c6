/*
 * Checks for the PSP settings page. Each check reads controls through TPixConfiguracaoControles,
 * shows or hides one field's error label through Marcar, and returns the marked state. A file
 * field is checked by resolving its name against the program folder and loading the file as a
 * private key, certificate or PFX. VerificarTodosCampos walks SecoesPSP in table order and runs
 * every check. AmbienteAlterado adjusts the Itaú and Sicoob controls when the environment combo
 * changes.
 */
#include "pix/checkout/pix_settings_verificacoes.h"

#include <filesystem>

#include "pix/client/schemas/pix_helpers.h"
#include "pix/client/schemas/pix_text.h"
#include "platform/crypto/crypto_error.h"
#include "platform/crypto/keys.h"
#include "platform/env/user_environment.h"

namespace norvex::pix {

using namespace norvex::ui;

namespace {

// These are positions in cbxAmbiente compared with ItemIndex. An index of -1, meaning nothing is
// selected, matches neither.
constexpr int kIndiceTeste = 0, kIndiceProducao = 1;

// A null label is tolerated. The result is returned either way, so a check can end with return
// Marcar(...).
bool Marcar(TLabel* marca, bool marcado) {
  if (marca) marca->SetVisible(marcado);
  return marcado;
}

void AjustarItau(TPixConfiguracaoControles& c, bool habilitado) {
  c.tsItauChaveCertificado->SetEnabled(habilitado);
  c.lbItauAvisoHomologacao->SetVisible(!habilitado);
}

void AjustarSicoob(TPixConfiguracaoControles& c) {
  // The Sicoob sandbox token stays editable in every environment except production, including when
  // nothing is selected.
  c.Campo("Sicoob", "TokenSandbox").SetEnabled(c.cbxAmbiente->ItemIndex() != kIndiceProducao);
}

}  // namespace

bool VerificarNomeRecebedor(TPixConfiguracaoControles& c) {
  // CharCount counts characters, not bytes. For example, "José " trims to 4 characters and is
  // marked, although it is 5 bytes in UTF-8.
  return Marcar(c.imgErrNome, pixtext::CharCount(pixtext::Trim(c.edtRecebedorNome->Text())) < 5);
}

bool VerificarCEP(TPixConfiguracaoControles& c) {
  TEdit& cep = *c.edtRecebedorCEP;
  // A text of 5 bytes or fewer is left as typed. A longer text keeps only its digits and gets the
  // hyphen: "01310100" becomes "01310-100", and "0131010099" also becomes "01310-100", because
  // only three digits follow the hyphen.
  if (cep.Text().size() > 5) {
    std::string digitos;
    for (char ch : cep.Text())
      if (ch >= '0' && ch <= '9') digitos += ch;
    std::string mascarado = digitos.substr(0, 5);
    if (digitos.size() > 5) mascarado += "-" + digitos.substr(5, 3);
    // Comparing first skips SetText once the text already has the mask, so the re-entered check
    // ends there.
    if (mascarado != cep.Text()) cep.SetText(mascarado);  // caret to the end; re-enters this check
  }
  // After masking, a text has at most 9 characters, so only a complete 8-digit CEP passes and
  // shows the lookup button.
  const bool marcado = Marcar(c.imgErrCEP, pixtext::CharCount(cep.Text()) < 9);
  c.sbConsultaCEP->SetVisible(!marcado);
  return marcado;
}

bool VerificarPSPAtual(TPixConfiguracaoControles& c) { return Marcar(c.imgErrPSP, c.cbxPSPAtual->ItemIndex() < 0); }

bool VerificarChavePix(TPixConfiguracaoControles& c, std::string_view secao) {
  const std::string& chave = c.Campo(secao, "ChavePIX").Text();
  const TZOZuPIXTipoChave tipo = IdentificarTipoChave(chave);
  // A section with no key-type combo in tiposChave only gets its mark. Otherwise the combo's index
  // is set to the enum value of the detected type.
  if (const auto it = c.tiposChave.find(secao); it != c.tiposChave.end())
    it->second->SetItemIndex(static_cast<int>(tipo));
  return Marcar(c.Marca(secao, "ChavePIX"), !chave.empty() && tipo == TZOZuPIXTipoChave::tchNenhuma);
}

bool VerificarCredencialItau(TPixConfiguracaoControles& c, std::string_view chave) {
  return Marcar(c.Marca("Itau", chave), !ConferirChaveAleatoria(c.Campo("Itau", chave).Text()));
}

std::string ResolverNomeArquivo(std::string_view nome) {
  std::string nomeAparado = pixtext::Trim(nome);
  if (nomeAparado.empty()) return nomeAparado;
  const std::filesystem::path caminho = std::filesystem::u8path(nomeAparado);
  // A name with a folder part, or an absolute path, is returned only trimmed. A bare "cert.pem"
  // becomes the DiretorioPrograma() text followed directly by "cert.pem".
  if (caminho.has_parent_path() || caminho.is_absolute()) return nomeAparado;
  return DiretorioPrograma() + nomeAparado;
}

std::string ConferirArquivo(std::string_view nome, VerificacaoArquivo tipo, std::string_view senha) {
  const std::string arquivo = ResolverNomeArquivo(nome);
  if (arquivo.empty()) return "Arquivo não especificado";
  std::error_code erro;
  // The error_code overload keeps a path or permission error from throwing, so such a file is
  // reported as not found.
  if (!std::filesystem::is_regular_file(std::filesystem::u8path(arquivo), erro)) return "Arquivo não encontrado";
  try {
    // Each loader is called only for its exception, and its result is discarded. A CryptoError
    // message becomes the result; other exceptions propagate. Existencia ends at the file test
    // above.
    switch (tipo) {
      case VerificacaoArquivo::ChavePrivada:
        crypto::LoadPrivateKeyFile(arquivo);
        break;
      case VerificacaoArquivo::Certificado:
        crypto::LoadCertificate(crypto::ReadFileBytes(arquivo));
        break;
      case VerificacaoArquivo::PFX:
        crypto::LoadPfx(crypto::ReadFileBytes(arquivo), senha);
        break;
      case VerificacaoArquivo::Existencia:
      case VerificacaoArquivo::Nenhuma:
        break;
    }
  } catch (const crypto::CryptoError& e) {
    return e.what();
  }
  return "OK";
}

bool VerificarArquivo(TPixConfiguracaoControles& c, const SecaoPSP& secao, const CampoPSP& campo) {
  const std::string& nome = c.Campo(secao.secao, campo.chave).Text();
  const std::string senha = campo.chaveSenha.empty() ? std::string() : c.Campo(secao.secao, campo.chaveSenha).Text();
  std::string resultado;
  // Santander gets its own messages for an empty name or an empty PFX password, before the file is
  // touched. Every other section goes straight to ConferirArquivo.
  if (secao.secao == "Santander" && pixtext::Trim(nome).empty())
    resultado = "Arquivo não informado";
  else if (secao.secao == "Santander" && senha.empty())
    resultado = "Senha do Certificado PFX não informada";
  else
    resultado = ConferirArquivo(nome, campo.verificacao, senha);
  if (TLabel* mensagem = c.Mensagem(secao.secao, campo.chave)) mensagem->SetCaption(resultado);
  // Any result other than "OK" marks the field, including Santander's messages and loader
  // messages.
  return Marcar(c.Marca(secao.secao, campo.chave), resultado != "OK");
}

void AtualizarPaginaBancoDoBrasil(TPixConfiguracaoControles& c) {
  // Index 1 of the API version combo shows the certificate panel. Any other index, including -1,
  // hides it.
  c.pBBCertificados->SetVisible(c.cbxBBVersaoAPI->ItemIndex() == 1);
}

void AmbienteAlterado(TPixConfiguracaoControles& c) {
  AjustarItau(c, c.cbxAmbiente->ItemIndex() == kIndiceProducao);
  AjustarSicoob(c);
}

void VerificarTodosCampos(TPixConfiguracaoControles& c) {
  VerificarNomeRecebedor(c);
  VerificarCEP(c);
  VerificarPSPAtual(c);
  // Sections are checked in table order. A section with several file fields gets one check per
  // field, and each ChavePix field triggers the key check of its own section.
  for (const SecaoPSP& secao : SecoesPSP()) {
    for (const CampoPSP& campo : secao.campos) {
      if (campo.tipo == TipoCampo::ChavePix) VerificarChavePix(c, secao.secao);
      if (campo.verificacao != VerificacaoArquivo::Nenhuma) VerificarArquivo(c, secao, campo);
    }
  }
  VerificarCredencialItau(c, "ClientID");
  VerificarCredencialItau(c, "ClientSecret");
  // Because this compares against the test index, an empty selection (-1) also enables the Itaú
  // files here, whereas AmbienteAlterado disables them in that case.
  AjustarItau(c, c.cbxAmbiente->ItemIndex() != kIndiceTeste);
  AjustarSicoob(c);
}

}  // namespace norvex::pix
