// What the TEF window prints: every text goes to the print preview and, while
// the printer is active, to paper; receipts of TEF responses by the customer
// copy setting; the operation receipt of the sale.
#include <string>
#include <vector>

#include "platform/ui/dialogs.h"
#include "tef/checkout/comprovante_operacao.h"
#include "tef/checkout/frm_tef_config.h"

namespace norvex::tef {

using namespace norvex::ui;

namespace {

std::string JuntarLinhas(const std::vector<std::string>& linhas) {
  std::string texto;
  for (const std::string& linha : linhas) texto += linha + "\n";
  return texto;
}

}  // namespace

void TfrmTefConfig::ImprimirTexto(const std::string& texto) {
  std::size_t inicio = 0;
  while (inicio < texto.size()) {
    std::size_t fim = texto.find('\n', inicio);
    if (fim == std::string::npos) fim = texto.size();
    std::string linha = texto.substr(inicio, fim - inicio);
    if (!linha.empty() && linha.back() == '\r') linha.pop_back();
    mImpressao->Lines().Add(std::move(linha));
    inicio = fim + 1;
  }
  if (fImpressora->Ativo()) fImpressora->Imprimir(texto);
}

void TfrmTefConfig::ImprimirRelatorio(const std::string& texto) {
  ImprimirTexto("</zera>" + texto + "</lf></corte_total>");
}

void TfrmTefConfig::ImprimirComprovantes(const TZOZuTEFResp& resposta) {
  if (!resposta.ImagemComprovante2aVia().empty()) ImprimirRelatorio(JuntarLinhas(resposta.ImagemComprovante2aVia()));
  if (resposta.ImagemComprovante1aVia().empty()) return;
  bool imprimir = false;
  switch (cbxImpressaoViaCliente->ItemIndex()) {
    case 0: imprimir = true; break;
    case 1:
      imprimir = MessageDlg("Impressão de TEF\r\nImprimir Via do Cliente ?", TMsgDlgType::mtConfirmation, mbYesNo) ==
                 mrYes;
      break;
    default: break;
  }
  if (imprimir) ImprimirRelatorio(JuntarLinhas(resposta.ImagemComprovante1aVia()));
}

void TfrmTefConfig::ImprimirTodosComprovantes() {
  TZOZuTEFAPIRespostas& respostas = fTEF->RespostasTEF();
  for (int i = 0; i < respostas.Count(); ++i) ImprimirComprovantes(respostas.Items(i));
}

void TfrmTefConfig::ImprimirComprovanteOperacao() {
  ImprimirTexto(TextoComprovanteOperacao(*fVenda, seColunas->Value()));
}

}  // namespace norvex::tef
