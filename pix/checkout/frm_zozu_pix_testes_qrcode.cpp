// The BR Code tools: generating a static or dynamic code from the settings'
// key and receiver, and analysing a code pasted into the page (its fields
// and whether its CRC matches) into the log area.
#include "pix/checkout/frm_zozu_pix_config.h"
#include "pix/checkout/frm_zozu_pix_testes.h"
#include "pix/checkout/frm_zozu_pix_testes_ferramenta.h"
#include "pix/client/brcode/pix_qrcode.h"
#include "pix/client/schemas/pix_text.h"
#include "platform/time/format_settings.h"
#include "platform/ui/dialogs.h"

namespace norvex::pix {

using namespace norvex::ui;

namespace {

constexpr int kLadoQrCode = 220;

// The fields both kinds of code share, and the CRC when it is not the one
// the payload's bytes give.
void AnalisarComum(const TZOZuBRCode& codigo, std::vector<std::string>& linhas) {
  linhas.push_back("NomeRecebedor: " + codigo.MerchantName());
  linhas.push_back("CidadeRecebedor: " + codigo.MerchantCity());
  linhas.push_back("CEPRecebedor: " + codigo.PostalCode());
  linhas.push_back("Valor: " + FormatFloat("0.00", codigo.TransactionAmount().ToDouble(), DefaultFormatSettings()));
  linhas.push_back("TxId: " + codigo.TxId());
  if (codigo.CRCCalculado().empty())
    linhas.push_back("CRC: ausente");
  else if (!codigo.CRCConfere())
    linhas.push_back("CRC: " + codigo.CRC16() + " não confere, o calculado é " + codigo.CRCCalculado());
}

}  // namespace

void TPixTestes::CriarPaginasQRCode() {
  TForm& f = fJanela;
  {
    PaginaFerramenta p(f, *pgQRCode, "tsQRCodeEstatico", "QRCode Estático");
    edtQREValor = p.Campo<TEdit>("edtQREValor", "Valor", 120);
    edtQRETxId = p.Campo<TEdit>("edtQRETxId", "TxId");
    edtQREInfoAdicional = p.Campo<TEdit>("edtQREInfoAdicional", "Informação Adicional");
    btQREGerar = p.Botao("btQREGerar", "Gerar QRCode");
    btQREAnalisar = p.Botao("btQREAnalisar", "Analisar", 90);
    btQREColar = p.Botao("btQREColar", "Copiar", 90);
    mQRE = p.AreaResultado("mQRE", [this] { imgQRE->SetPicture({}); });
    imgQRE = p.ImagemQrCode("imgQRE", kLadoQrCode);
  }
  {
    PaginaFerramenta p(f, *pgQRCode, "tsQRCodeDinamico", "QRCode Dinâmico");
    edtQRDLocation = p.Campo<TEdit>("edtQRDLocation", "Location");
    edtQRDTxID = p.Campo<TEdit>("edtQRDTxID", "TxID");
    btQRDGerar = p.Botao("btQRDGerar", "Gerar QRCode");
    btQRDAnalisar = p.Botao("btQRDAnalisar", "Analisar", 90);
    btQRDColar = p.Botao("btQRDColar", "Copiar", 90);
    mQRD = p.AreaResultado("mQRD", [this] { imgQRD->SetPicture({}); });
    imgQRD = p.ImagemQrCode("imgQRD", kLadoQrCode);
  }
  // The areas also take codes pasted by the operator for analysis.
  mQRE->ReadOnly = false;
  mQRD->ReadOnly = false;
  mQRE->WordWrap = true;
  mQRD->WordWrap = true;
  edtQREValor->SetText("0,00");

  // A code on the page no longer matches inputs that changed.
  edtQRETxId->OnChange = [this](TObject*) { LimparQRE(); };
  edtQREInfoAdicional->OnChange = [this](TObject*) { LimparQRE(); };
  edtQRDLocation->OnChange = [this](TObject*) { LimparQRD(); };
  edtQRDTxID->OnChange = [this](TObject*) { LimparQRD(); };
  mQRE->OnChange = [this](TObject*) { AtualizarBotaoAnalisarQRE(); };
  mQRD->OnChange = [this](TObject*) { AtualizarBotaoAnalisarQRE(); };
  AtualizarBotaoAnalisarQRE();

  btQREGerar->OnClick = [this](TObject*) { btQREGerarClick(); };
  btQRDGerar->OnClick = [this](TObject*) { btQRDGerarClick(); };
  btQREAnalisar->OnClick = [this](TObject*) { btQREAnalisarClick(); };
  btQRDAnalisar->OnClick = [this](TObject*) { btQRDAnalisarClick(); };
  // The memo has no selection of its own: its whole code is copied.
  btQREColar->OnClick = [this](TObject*) { Dialogs().SetClipboardText(pixtext::Trim(mQRE->Lines().Text())); };
  btQRDColar->OnClick = [this](TObject*) { Dialogs().SetClipboardText(pixtext::Trim(mQRD->Lines().Text())); };
}

void TPixTestes::LimparQRE() {
  mQRE->Lines().Clear();
  imgQRE->SetPicture({});
}

void TPixTestes::LimparQRD() {
  mQRD->Lines().Clear();
  imgQRD->SetPicture({});
}

void TPixTestes::AtualizarBotaoAnalisarQRE() {
  btQREAnalisar->SetEnabled(!pixtext::TrimView(mQRE->Lines().Text()).empty());
}

void TPixTestes::btQREGerarClick() {
  if (!Configuracao().ValidarConfiguracao()) return;
  const std::string texto = Configuracao().PixCD().GerarQRCodeEstatico(
      ValorDigitado(*edtQREValor), edtQREInfoAdicional->Text(), edtQRETxId->Text());
  mQRE->Lines().SetText(texto);
  PintarQrCode(*imgQRE, texto);
}

void TPixTestes::btQRDGerarClick() {
  if (!Configuracao().ValidarConfiguracao()) return;
  const std::string texto =
      Configuracao().PixCD().GerarQRCodeDinamico(edtQRDLocation->Text(), edtQRDTxID->Text(), Currency());
  mQRD->Lines().SetText(texto);
  PintarQrCode(*imgQRD, texto);
}

void TPixTestes::btQREAnalisarClick() {
  TZOZuPIXQRCodeEstatico codigo;
  codigo.IgnoreErrors = true;
  std::string texto = mQRE->Lines().Text();
  // The memo ends every line with CR LF; the code is the text typed.
  while (texto.size() >= 2 && texto.ends_with("\r\n")) texto.resize(texto.size() - 2);
  codigo.SetAsString(texto);
  std::vector<std::string> linhas{"",
                                  "----- Analise do QRCode Estático -----",
                                  "ChavePix: " + codigo.PixKey(),
                                  "TipoChavePix: " + std::string(EnumName(codigo.PixKeyType())),
                                  "infoAdicional: " + codigo.AdditionalInfo(),
                                  "pss: " + std::to_string(codigo.pss())};
  AnalisarComum(codigo, linhas);
  for (const std::string& linha : linhas) RegistrarLog(linha);
}

void TPixTestes::btQRDAnalisarClick() {
  TZOZuPIXQRCodeDinamico codigo;
  codigo.IgnoreErrors = true;
  codigo.SetAsString(pixtext::Trim(mQRD->Lines().Text()));
  std::vector<std::string> linhas{"", "----- Analise do QRCode Dinâmico -----", "URL: " + codigo.URL()};
  AnalisarComum(codigo, linhas);
  for (const std::string& linha : linhas) RegistrarLog(linha);
}

}  // namespace norvex::pix
