/*
 * Holds the table of settings fields for each PSP section, which the configuration page reads to
 * build its tabs. Each entry gives the INI section name, the tab legend, a page index, and fields
 * built by small helpers that fill CampoPSP in its brace order. SecoesPSP exposes the table, and
 * NomeCampo derives each field's control name from its section and key.
 */
#include "pix/checkout/pix_settings_campos.h"

namespace norvex::pix {
namespace {

using T = TipoCampo;
using V = VerificacaoArquivo;

// No default, no file check and no companion key, with the final flag false. Only file entries and
// Banco do Brasil's SenhaPFX set that flag.
CampoPSP Campo(std::string_view chave, std::string_view rotulo, TipoCampo tipo) {
  return {chave, rotulo, tipo, {}, V::Nenhuma, {}, false};
}
CampoPSP Texto(std::string_view chave, std::string_view rotulo) { return Campo(chave, rotulo, T::Texto); }
CampoPSP Segredo(std::string_view chave, std::string_view rotulo) { return Campo(chave, rotulo, T::Segredo); }
CampoPSP ChavePix() { return Campo("ChavePIX", "Chave PIX", T::ChavePix); }
// chaveSenha names another key in the same section. For example, ArqPFX points at SenhaPFX in
// Banco do Brasil and Bradesco.
CampoPSP Arquivo(std::string_view chave, std::string_view rotulo, std::string_view padrao, V verificacao,
                 std::string_view chaveSenha = {}) {
  return {chave, rotulo, T::Arquivo, padrao, verificacao, chaveSenha, true};
}
// Fixes the key and caption that the Banco do Brasil and Itaú page builders filter on.
CampoPSP ChavePrivada(std::string_view padrao) {
  return Arquivo("ArqChavePrivada", "Arquivo Chave Privada", padrao, V::ChavePrivada);
}
CampoPSP Certificado(std::string_view padrao) {
  return Arquivo("ArqCertificado", "Arquivo Certificado", padrao, V::Certificado);
}

// The third value is the page index, not the list position: Inter (10) precedes PixPDV (9). Keys
// repeat across sections but must be unique within one, because "Secao/Chave" keys the controls
// map. Matera's ChavePIX is plain text, so it gets no mark and no "Tipo Chave" list. Banco do
// Brasil's SenhaPFX is written out in full so that its final flag can be true. Sections with no
// ChavePix entry get no "Tipo Chave" list.
const std::vector<SecaoPSP> kSecoes = {
    {"Shipay", "Shipay", 0,
     {Texto("ClientID", "Client ID"), Segredo("SecretKey", "Secret Key"), Segredo("AccessKey", "Access Key")}},
    {"BancoBrasil", "Banco do Brasil", 1,
     {ChavePix(), Texto("ClientID", "Client ID"), Segredo("ClientSecret", "Client Secret"),
      Segredo("DeveloperApplicationKey", "Developer Application Key"), ChavePrivada({}), Certificado({}),
      Arquivo("ArqPFX", "Arquivo PFX", {}, V::PFX, "SenhaPFX"),
      {"SenhaPFX", "Senha PFX", T::Segredo, {}, V::Nenhuma, {}, true}}},
    {"Itau", "Itaú", 2,
     {ChavePix(), Texto("ClientID", "Client ID"), Segredo("ClientSecret", "Client Secret"),
      ChavePrivada("ItauChavePrivada.pem"), Certificado("ItauCertificado.pem")}},
    {"Santander", "Santander", 3,
     {ChavePix(), Texto("ConsumerKey", "Consumer Key"), Segredo("ConsumerSecret", "Consumer Secret"),
      Arquivo("ArqCertificadoPFX", "Arquivo Certificado PFX", {}, V::PFX, "SenhaCertificadoPFX"),
      Segredo("SenhaCertificadoPFX", "Senha Certificado PFX")}},
    {"Sicredi", "Sicredi", 4,
     {ChavePix(), Texto("ClientID", "Client ID"), Segredo("ClientSecret", "Client Secret"),
      ChavePrivada("SicrediChavePrivada.key"), Certificado("SicrediCertificado.cer"),
      Arquivo("CertificadoCSR", "Certificado CSR", "SicrediCertificado.csr", V::Nenhuma)}},
    {"Sicoob", "Sicoob", 5,
     {ChavePix(), Texto("ClientID", "Client ID"), Segredo("TokenSandbox", "Token Sandbox"),
      ChavePrivada("SicoobChavePrivada.key"), Certificado("SicoobCertificado.pem")}},
    {"PagSeguro", "PagSeguro", 6,
     {ChavePix(), Texto("ClientID", "Client ID"), Segredo("ClientSecret", "Client Secret"),
      ChavePrivada("PagSeguroChavePrivada.key"), Certificado("PagSeguroCertificado.pem")}},
    {"GerenciaNet", "GerenciaNet", 7,
     {ChavePix(), Texto("ClientID", "Client ID"), Segredo("ClientSecret", "Client Secret"),
      Arquivo("ArqPFX", "Arquivo PFX", "GerenciaNet.p12", V::PFX)}},
    {"Bradesco", "Bradesco", 8,
     {ChavePix(), Texto("ClientID", "Client ID"), Segredo("ClientSecret", "Client Secret"),
      Segredo("SenhaPFX", "Senha PFX"), Arquivo("ArqPFX", "Arquivo PFX", "Bradesco.pfx", V::PFX, "SenhaPFX")}},
    {"Inter", "Inter", 10,
     {ChavePix(), Texto("ClientID", "Client ID"), Segredo("ClientSecret", "Client Secret"),
      ChavePrivada("InterChavePrivada.key"), Certificado("InterCertificado.pem")}},
    {"PixPDV", "PIXPDV", 9, {Texto("CNPJ", "CNPJ"), Segredo("Token", "Token"), Segredo("SecretKey", "Secret Key")}},
    {"Ailos", "Ailos", 11,
     {ChavePix(), Texto("ClientID", "Client ID"), Segredo("ClientSecret", "Client Secret"),
      ChavePrivada("AilosChavePrivada.key"), Certificado("AilosCertificado.crt"),
      Arquivo("ArqCertificadoRoot", "Arquivo Certificado Root", "AilosCertificadoRoot.crt", V::Existencia)}},
    {"Matera", "Matera", 12,
     {Texto("ClientID", "Client ID"), Segredo("SecretKey", "Secret Key"), Segredo("ClientSecret", "Client Secret"),
      Certificado({}), ChavePrivada({}), Texto("AccountID", "Account ID"), Texto("ChavePIX", "Chave PIX")}},
    {"Cielo", "Cielo", 13, {ChavePix(), Texto("ClientID", "Client ID"), Segredo("ClientSecret", "Client Secret")}},
    {"MercadoPago", "Mercado Pago", 14, {Segredo("AccessToken", "Access Token")}},
};

}  // namespace

// Returns the one static table, so the reference stays valid for the whole run.
const std::vector<SecaoPSP>& SecoesPSP() { return kSecoes; }

// ("Itau", "ClientID") gives "edtItauClientID". Unlike ChaveCampo, it puts no separator between
// the two parts.
std::string NomeCampo(std::string_view secao, std::string_view chave) {
  return "edt" + std::string(secao) + std::string(chave);
}

}  // namespace norvex::pix
