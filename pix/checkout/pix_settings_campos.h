#pragma once
// The text fields of the PSP pages, described once: the INI section and key,
// the caption, whether the value is a secret (stored protected), the default
// of a missing key, and the check a certificate or key file gets. The PSP
// pages are built from this table, and the settings file reads and writes it
// in its order.
#include <string>
#include <string_view>
#include <vector>

namespace norvex::pix {

enum class TipoCampo {
  Texto,
  Segredo,  // stored protected; plain values of older files still read
  ChavePix,  // the page's Pix key: detected type and its mark
  Arquivo,   // a file name, passed as typed
};

// How a file field is checked (the file is loaded as what it holds).
enum class VerificacaoArquivo { Nenhuma, ChavePrivada, Certificado, PFX, Existencia };

struct CampoPSP {
  std::string_view chave;  // INI key, also the end of the control's name
  std::string_view rotulo;
  TipoCampo tipo = TipoCampo::Texto;
  std::string_view padrao;  // initial value of the field
  VerificacaoArquivo verificacao = VerificacaoArquivo::Nenhuma;
  std::string_view chaveSenha;  // PFX: the key of the field with its password
  bool mantemSeAusente = false;  // a missing key leaves the field as it is (file names, BB's PFX password)
};

struct SecaoPSP {
  std::string_view secao;    // INI section, also the middle of the control names
  std::string_view legenda;  // caption of the PSP page
  int pagina;                // position of the page among the PSP pages ("PSP Atual" order)
  std::vector<CampoPSP> campos;
};

// Every PSP section in the order the file reads and writes them (Shipay,
// BancoBrasil, Itau, ..., MercadoPago). The Banco do Brasil API version and
// certificate type and the Matera mediator fee are not text fields and are
// handled apart.
const std::vector<SecaoPSP>& SecoesPSP();

// "edt" + section + key: the name of a field's edit.
std::string NomeCampo(std::string_view secao, std::string_view chave);

}  // namespace norvex::pix
