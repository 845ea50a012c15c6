// Reading and writing lumeno_psp.ini: the controls are the working copy.
#include <filesystem>
#include <functional>
#include <vector>

#include "pix/checkout/pix_configuracao.h"
#include "pix/checkout/pix_configuracao_pagina.h"
#include "pix/checkout/pix_settings_arquivo_privado.h"
#include "pix/checkout/pix_settings_campos.h"
#include "pix/checkout/pix_settings_senha_proxy.h"
#include "pix/checkout/pix_settings_verificacoes.h"
#include "platform/crypto/secret_store.h"
#include "platform/ini/ini_file.h"
#include "platform/time/format_settings.h"

namespace norvex::pix {

using namespace norvex::ui;

namespace {

// Where a secret is kept: a protected value only opens at its own key.
std::string ContextoSegredo(std::string_view secao, std::string_view chave) {
  // For example, Proxy/Pass gives "lumeno_psp.ini/Proxy/Pass", so a protected value copied under
  // another key or section does not open.
  return "lumeno_psp.ini/" + std::string(secao) + "/" + std::string(chave);
}

void SelecionarTexto(TItemsControl& lista, const std::string& texto) {
  // Selects whatever index the list reports for the text, including its result for a text the list
  // does not hold.
  lista.SetItemIndex(lista.Items().IndexOf(texto));
}

// "0,25" or "0.25": the mediator fee as typed, in either separator.
double LerDecimal(std::string texto) {
  // Uses the same separator normalisation as the apply step but returns a double, with 0 for
  // unparsable text; "0.25" reads as 0.25 whichever separator the locale uses.
  for (char& ch : texto)
    if (ch == '.' || ch == ',') ch = DefaultFormatSettings().DecimalSeparator;
  return StrToFloatDef(texto, 0, DefaultFormatSettings());
}

// The changes of one write, made after every value is ready, so that a
// secret that cannot be protected leaves the file as it was.
class Escritas {
 public:
  void Texto(std::string_view secao, std::string_view chave, std::string valor) {
    // Each closure owns copies of section, key and value, so queued writes do not depend on the
    // caller's strings.
    lista_.push_back([s = std::string(secao), k = std::string(chave), v = std::move(valor)](IniFile& ini) {
      ini.WriteString(s, k, v);
    });
  }
  void Segredo(std::string_view secao, std::string_view chave, const std::string& valor) {
    // Protection happens here, at queue time, so a ProtectSecret failure throws before Gravar
    // touches the file; an empty value is written empty and unprotected.
    Texto(secao, chave, valor.empty() ? std::string() : crypto::ProtectSecret(valor, ContextoSegredo(secao, chave)));
  }
  void Inteiro(std::string_view secao, std::string_view chave, int valor) { Texto(secao, chave, std::to_string(valor)); }
  void Booleano(std::string_view secao, std::string_view chave, bool valor) { Texto(secao, chave, valor ? "1" : "0"); }
  void Decimal(std::string_view secao, std::string_view chave, double valor) {
    lista_.push_back([s = std::string(secao), k = std::string(chave), valor](IniFile& ini) {
      ini.WriteFloat(s, k, valor);
    });
  }
  void DataHora(std::string_view secao, std::string_view chave, TDateTime valor) {
    lista_.push_back([s = std::string(secao), k = std::string(chave), valor](IniFile& ini) {
      ini.WriteDateTime(s, k, valor);
    });
  }
  void Apagar(std::string_view secao, std::string_view chave) {
    // A removal is queued like a write and applied in call order.
    lista_.push_back([s = std::string(secao), k = std::string(chave)](IniFile& ini) { ini.DeleteKey(s, k); });
  }
  // Into the file named, created owner-only when missing.
  void Gravar(const std::string& arquivo) const {
    // The file is created owner-only first; every queued change is then applied between
    // BeginUpdate and UpdateFile, in the order queued.
    CriarArquivoPrivado(arquivo);
    IniFile ini(std::filesystem::u8path(arquivo));
    ini.BeginUpdate();
    for (const auto& escrita : lista_) escrita(ini);
    ini.UpdateFile();
  }

 private:
  std::vector<std::function<void(IniFile&)>> lista_;
};

}  // namespace

std::string TPixConfiguracao::LerSegredo(const IniFile& ini, std::string_view secao, std::string_view chave,
                                         std::string_view padrao) const {
  // The stored text, or padrao when the key is missing, goes through RevealSecret with the key's
  // own context. A value that will not open is logged and read as empty rather than failing the
  // read.
  const std::string guardado = ini.ReadString(secao, chave, padrao);
  if (std::optional<std::string> valor = crypto::RevealSecret(guardado, ContextoSegredo(secao, chave))) return *valor;
  RegistrarLog("  - [" + std::string(secao) + "] " + std::string(chave) +
               ": valor protegido que este usuário não consegue abrir (gravado por outro usuário ou em outra "
               "máquina); considerado vazio");
  return {};
}

void TPixConfiguracao::LerConfiguracao() {
  const std::string arquivo = NomeArquivoConfiguracao();
  RegistrarLog("- LerConfiguracao: " + arquivo);
  TPixConfiguracaoControles& c = *fControles;
  // Each missing key falls back to the default passed with it, for example TimeOut 90000,
  // Expiracao 3600 and log level 1.
  const IniFile ini(std::filesystem::u8path(arquivo));

  c.edtRecebedorNome->SetText(ini.ReadString("Recebedor", "Nome", ""));
  c.edtRecebedorFantasia->SetText(ini.ReadString("Recebedor", "Fantasia", ""));
  c.edtRecebedorCNPJ->SetText(ini.ReadString("Recebedor", "CNPJ", ""));
  c.edtRecebedorIE->SetText(ini.ReadString("Recebedor", "IE", ""));
  c.edtRecebedorEmail->SetText(ini.ReadString("Recebedor", "Email", ""));
  c.edtRecebedorFone->SetText(ini.ReadString("Recebedor", "Fone", ""));
  c.edtRecebedorCEP->SetText(ini.ReadString("Recebedor", "CEP", ""));
  c.edtRecebedorCidade->SetText(ini.ReadString("Recebedor", "Cidade", ""));
  SelecionarTexto(*c.cbxRecebedorUF, ini.ReadString("Recebedor", "UF", ""));

  // Autenticar/Token and Validade are read by the token cache when needed.
  c.cbxAutenticacaoManual->SetChecked(ini.ReadBool("Autenticar", "Manual", false));

  c.cbxPSPAtual->SetItemIndex(ini.ReadInteger("PIX", "PSP", 0));
  c.cbxAmbiente->SetItemIndex(ini.ReadInteger("PIX", "Ambiente", 0));
  c.seTimeout->SetValue(ini.ReadInteger("PIX", "TimeOut", 90000));
  c.edtArquivoCA->SetText(ini.ReadString("PIX", "ArquivoCA", ""));

  c.seCobrancaExpiracao->SetValue(ini.ReadInteger("Cobranca", "Expiracao", 3600));

  c.edtProxyHost->SetText(ini.ReadString("Proxy", "Host", ""));
  c.edtProxyPorta->SetText(ini.ReadString("Proxy", "Porta", ""));
  c.edtProxyUser->SetText(ini.ReadString("Proxy", "User", ""));
  // The reverse of writing: the value is revealed first, then unscrambled, and an unscrambling
  // failure leaves the field empty.
  const std::optional<std::string> senhaProxy = DesembaralharSenhaProxy(LerSegredo(ini, "Proxy", "Pass", ""));
  if (!senhaProxy) RegistrarLog("  - [Proxy] Pass: valor ilegível; considerado vazio");
  c.edtProxySenha->SetText(senhaProxy.value_or(""));

  c.edtArqLog->SetText(ini.ReadString("Log", "Arquivo", ""));
  c.cbxNivelLog->SetItemIndex(ini.ReadInteger("Log", "Nivel", 1));

  for (const SecaoPSP& secao : SecoesPSP()) {
    for (const CampoPSP& campo : secao.campos) {
      TEdit& edit = c.Campo(secao.secao, campo.chave);
      // A field marked mantemSeAusente keeps its current text when the key is missing, while every
      // other field is cleared; secret fields are read through LerSegredo.
      const std::string padrao = campo.mantemSeAusente ? edit.Text() : std::string();
      edit.SetText(campo.tipo == TipoCampo::Segredo ? LerSegredo(ini, secao.secao, campo.chave, padrao)
                                                     : ini.ReadString(secao.secao, campo.chave, padrao));
    }
    if (secao.secao == "BancoBrasil") {
      c.cbxBBVersaoAPI->SetItemIndex(ini.ReadInteger("BancoBrasil", "VersaoAPI", 0));
      c.rgBBTipoCertificado->SetItemIndex(ini.ReadInteger("BancoBrasil", "TipoCertificado", 0));
      // Runs after both Banco do Brasil indices are set, so the update sees the file's version and
      // certificate type.
      AtualizarPaginaBancoDoBrasil(c);
    } else if (secao.secao == "Sicredi") {
      // Must follow the field loop, which has just filled Sicredi's ArqChavePrivada.
      c.edtSicrediGerarChavePrivada->SetText(c.Campo("Sicredi", "ArqChavePrivada").Text());
    } else if (secao.secao == "Matera") {
      // Stored as a float and shown with the locale's separator; it is 0 when the key is missing.
      c.edtMateraMediatorFee->SetText(FloatToStr(ini.ReadFloat("Matera", "MediatorFee", 0), DefaultFormatSettings()));
    }
  }

  // The marks must match the fields even when applying fails.
  try {
    AplicarConfiguracao();
  } catch (...) {
    VerificarCampos();
    throw;
  }
  VerificarCampos();
}

void TPixConfiguracao::GravarConfiguracao() {
  const TPixConfiguracaoControles& c = *fControles;
  // Every value is queued first and the file is written once at the end; a throw while queueing or
  // writing skips VerificarCampos.
  Escritas e;

  e.Texto("Recebedor", "CNPJ", c.edtRecebedorCNPJ->Text());
  e.Texto("Recebedor", "Nome", c.edtRecebedorNome->Text());
  e.Texto("Recebedor", "Fantasia", c.edtRecebedorFantasia->Text());
  e.Texto("Recebedor", "IE", c.edtRecebedorIE->Text());
  e.Texto("Recebedor", "Email", c.edtRecebedorEmail->Text());
  e.Texto("Recebedor", "Fone", c.edtRecebedorFone->Text());
  e.Texto("Recebedor", "CEP", c.edtRecebedorCEP->Text());
  e.Texto("Recebedor", "Cidade", c.edtRecebedorCidade->Text());
  e.Texto("Recebedor", "UF", c.cbxRecebedorUF->Text());

  e.Booleano("Autenticar", "Manual", c.cbxAutenticacaoManual->Checked());
  // With manual authentication off, the cached token and its validity are removed in the same
  // write.
  if (!c.cbxAutenticacaoManual->Checked()) {
    e.Apagar("Autenticar", "Token");
    e.Apagar("Autenticar", "Validade");
  }

  e.Inteiro("PIX", "PSP", c.cbxPSPAtual->ItemIndex());
  e.Inteiro("PIX", "Ambiente", c.cbxAmbiente->ItemIndex());
  e.Inteiro("PIX", "TimeOut", c.seTimeout->Value());
  // An empty CA path removes the key instead of writing an empty value; reading it back still
  // yields empty.
  if (c.edtArquivoCA->Text().empty())
    e.Apagar("PIX", "ArquivoCA");
  else
    e.Texto("PIX", "ArquivoCA", c.edtArquivoCA->Text());

  e.Inteiro("Cobranca", "Expiracao", c.seCobrancaExpiracao->Value());

  e.Texto("Proxy", "Host", c.edtProxyHost->Text());
  e.Texto("Proxy", "Porta", c.edtProxyPorta->Text());
  e.Texto("Proxy", "User", c.edtProxyUser->Text());
  // The password is scrambled first, then protected at the key's context; LerConfiguracao undoes
  // the two steps in reverse order.
  e.Segredo("Proxy", "Pass", EmbaralharSenhaProxy(c.edtProxySenha->Text()));

  e.Texto("Log", "Arquivo", c.edtArqLog->Text());
  e.Inteiro("Log", "Nivel", c.cbxNivelLog->ItemIndex());

  for (const SecaoPSP& secao : SecoesPSP()) {
    for (const CampoPSP& campo : secao.campos) {
      const std::string& valor = c.Campo(secao.secao, campo.chave).Text();
      if (secao.secao == "Sicredi" && campo.chave == "CertificadoCSR") {
        std::error_code erro;
        // The Sicredi CSR path is written only when the resolved file exists. Otherwise this write
        // leaves the key as the file held it, so a path to a deleted CSR is not saved.
        if (!std::filesystem::exists(std::filesystem::u8path(ResolverNomeArquivo(valor)), erro)) continue;
      }
      if (campo.tipo == TipoCampo::Segredo)
        e.Segredo(secao.secao, campo.chave, valor);
      else
        e.Texto(secao.secao, campo.chave, valor);
    }
    if (secao.secao == "BancoBrasil") {
      e.Inteiro("BancoBrasil", "VersaoAPI", c.cbxBBVersaoAPI->ItemIndex());
      e.Inteiro("BancoBrasil", "TipoCertificado", c.rgBBTipoCertificado->ItemIndex());
    } else if (secao.secao == "Matera") {
      // Written through LerDecimal, so "0,25" and "0.25" both store 0.25, and unparsable text
      // stores 0.
      e.Decimal("Matera", "MediatorFee", LerDecimal(c.edtMateraMediatorFee->Text()));
    }
  }

  e.Gravar(NomeArquivoConfiguracao());
  VerificarCampos();
}

void TPixConfiguracao::AntesAutenticar(std::string& token, TDateTime& validade) const {
  // The file is opened anew at each authentication, so a token written since the last read is
  // seen; missing keys give an empty token and a validity of 0.
  const IniFile ini(std::filesystem::u8path(NomeArquivoConfiguracao()));
  token = LerSegredo(ini, "Autenticar", "Token", "");
  validade = ini.ReadDateTime("Autenticar", "Validade", 0);
}

void TPixConfiguracao::DepoisAutenticar(const std::string& token, TDateTime validade) const {
  // A cache that cannot be written costs one more authentication later; it
  // must not fail the operation that just authenticated.
  try {
    // Only Token and Validade are queued, so this write changes no other key.
    Escritas e;
    e.Segredo("Autenticar", "Token", token);
    e.DataHora("Autenticar", "Validade", validade);
    e.Gravar(NomeArquivoConfiguracao());
  } catch (const std::exception& erro) {
    RegistrarLog("Cache do token não gravado: " + std::string(erro.what()));
  }
}

}  // namespace norvex::pix
