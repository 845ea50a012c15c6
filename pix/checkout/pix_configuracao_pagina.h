#pragma once
// The controls of the "Configuracao" page of the Pix window and the code that
// builds them. Error marks are labels ("!" in red) that are visible while the
// field is wrong; file fields have a message label with their check's result.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"

namespace norvex::pix {

struct TPixConfiguracaoControles {
  ui::TPageControl* pgConfiguracao = nullptr;  // sub-pages "PIX" and "PSPs"
  ui::TTabSheet* tsPIX = nullptr;
  ui::TTabSheet* tsPSPs = nullptr;
  ui::TButton* btSalvarParametros = nullptr;
  ui::TButton* btLerParametros = nullptr;

  // "Recebedor"
  ui::TEdit* edtRecebedorNome = nullptr;
  ui::TEdit* edtRecebedorFantasia = nullptr;
  ui::TEdit* edtRecebedorCNPJ = nullptr;
  ui::TEdit* edtRecebedorIE = nullptr;
  ui::TEdit* edtRecebedorEmail = nullptr;
  ui::TEdit* edtRecebedorFone = nullptr;
  ui::TEdit* edtRecebedorCEP = nullptr;
  ui::TEdit* edtRecebedorCidade = nullptr;
  ui::TComboBox* cbxRecebedorUF = nullptr;
  ui::TLabel* imgErrNome = nullptr;
  ui::TLabel* imgErrCEP = nullptr;
  ui::TButton* sbConsultaCEP = nullptr;

  // "Proxy"
  ui::TEdit* edtProxyHost = nullptr;
  ui::TEdit* edtProxyPorta = nullptr;
  ui::TEdit* edtProxyUser = nullptr;
  ui::TEdit* edtProxySenha = nullptr;

  // "Log"
  ui::TEdit* edtArqLog = nullptr;
  ui::TButton* sbArqLog = nullptr;  // "Abrir Arquivo de Log"
  ui::TComboBox* cbxNivelLog = nullptr;

  // "PSP"
  ui::TComboBox* cbxPSPAtual = nullptr;
  ui::TLabel* imgErrPSP = nullptr;
  ui::TComboBox* cbxAmbiente = nullptr;
  ui::TSpinEdit* seTimeout = nullptr;
  ui::TEdit* edtArquivoCA = nullptr;

  // "Cobrança"
  ui::TSpinEdit* seCobrancaExpiracao = nullptr;

  ui::TCheckBox* cbxAutenticacaoManual = nullptr;

  // "PSPs": one page per PSP, in "PSP Atual" order.
  ui::TPageControl* pgPSPs = nullptr;
  std::vector<ui::TTabSheet*> paginasPSP;
  // Keyed "Secao/Chave" (the INI section and key of the field).
  std::map<std::string, ui::TEdit*, std::less<>> campos;
  std::map<std::string, ui::TLabel*, std::less<>> marcas;     // error marks of checked fields
  std::map<std::string, ui::TLabel*, std::less<>> mensagens;  // results of file checks
  // Keyed by section: the page's "Tipo Chave" list.
  std::map<std::string, ui::TComboBox*, std::less<>> tiposChave;

  ui::TComboBox* cbxBBVersaoAPI = nullptr;
  ui::TPanel* pBBCertificados = nullptr;
  ui::TRadioGroup* rgBBTipoCertificado = nullptr;
  ui::TPageControl* pgItau = nullptr;
  ui::TTabSheet* tsItauCredenciais = nullptr;
  ui::TTabSheet* tsItauChaveCertificado = nullptr;
  ui::TLabel* lbItauAvisoHomologacao = nullptr;  // "Desabilitado em Homologação"
  ui::TEdit* edtSicrediGerarChavePrivada = nullptr;
  ui::TEdit* edtMateraMediatorFee = nullptr;

  ui::TEdit& Campo(std::string_view secao, std::string_view chave) const;
  // nullptr when the field has no mark or message.
  ui::TLabel* Marca(std::string_view secao, std::string_view chave) const;
  ui::TLabel* Mensagem(std::string_view secao, std::string_view chave) const;
};

// "Secao/Chave"
std::string ChaveCampo(std::string_view secao, std::string_view chave);

// Creates every control of the page on `form`, inside `pagina`, and fills the
// fixed lists. Events are connected by the settings object.
void CriarControlesConfiguracao(ui::TForm& form, ui::TTabSheet& pagina, TPixConfiguracaoControles& c);

// The fixed lists.
extern const std::vector<std::string> kUFs;           // 27 state codes
extern const std::vector<std::string> kAmbientes;     // ambTeste, ambProducao, ambPreProducao
extern const std::vector<std::string> kNiveisLog;     // Nenhum .. Muito Alto
extern const std::vector<std::string> kTiposChave;    // tchNenhuma .. tchAleatoria
extern const std::vector<std::string> kVersoesAPIBB;  // apiVersao1, apiVersao2

}  // namespace norvex::pix
