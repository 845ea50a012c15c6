// What the TEF window prints: every text goes to the print preview and, while
// the printer is active, to paper; receipts of TEF responses by the customer
// copy setting; the operation receipt of the sale. A printer that fails is
// offered again to the operator or left off: the payment stands either way.
#include <string>
#include <vector>

#include "platform/ui/dialogs.h"
#include "tef/checkout/comprovante_operacao.h"
#include "tef/checkout/frm_tef_config.h"
#include "tef/client/tef_texto.h"

namespace norvex::tef {

using namespace norvex::ui;

namespace {

std::string JuntarLinhas(const std::vector<std::string>& linhas) {
  std::string texto;
  for (const std::string& linha : linhas) texto += linha + "\n";
  return texto;
}

void MostrarNaPrevia(TMemo& previa, const std::string& texto) {
  std::size_t inicio = 0;
  while (inicio < texto.size()) {
    std::size_t fim = texto.find('\n', inicio);
    if (fim == std::string::npos) fim = texto.size();
    std::string linha = texto.substr(inicio, fim - inicio);
    if (!linha.empty() && linha.back() == '\r') linha.pop_back();
    previa.Lines().Add(std::move(linha));
    inicio = fim + 1;
  }
}

}  // namespace

void TfrmTefConfig::AtivarImpressoraDoCaixa() {
  if (Trim(cbxPorta->Text()).empty()) return;  // a till without a receipt printer
  TentarNaImpressora("Falha ao ativar a Impressora", [this] { AtivarPosPrinter(); });
}

void TfrmTefConfig::TentarNaImpressora(const std::string& falha, const std::function<void()>& passo) {
  for (;;) {
    try {
      passo();
      return;
    } catch (const std::exception& erro) {
      RegistrarExcecao(erro);
      fImpressora->Desativar();
      const std::string pergunta = falha + "\r\n" + erro.what() +
                                   "\r\n\r\nTentar Novamente ?\r\n(Não: segue sem imprimir; os comprovantes ficam na tela)";
      if (MessageDlg(pergunta, TMsgDlgType::mtError, mbYesNo) != mrYes) break;
    }
  }
  Log("- Impressora desligada: os comprovantes não serão impressos");
  AtualizarBotoesImpressao();
}

void TfrmTefConfig::AtualizarBotoesImpressao() {
  const bool ativa = fImpressora->Ativo();
  if (!ativa) cbEnviarImpressora->SetChecked(false);
  cbEnviarImpressora->SetEnabled(ativa);
  btImprimir->SetEnabled(ativa && !cbEnviarImpressora->Checked());
}

void TfrmTefConfig::ImprimirTexto(const std::string& texto) {
  MostrarNaPrevia(*mImpressao, texto);
  if (!fImpressora->Ativo()) return;
  TentarNaImpressora("Falha ao imprimir", [this, &texto] {
    if (!fImpressora->Ativo()) AtivarPosPrinter();  // tried again after a failure
    fImpressora->Imprimir(texto);
  });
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
  const std::string texto = TextoComprovanteOperacao(*fVenda, seColunas->Value());
  // A host issues its own document for its sale: this summary of the
  // window's operation stays on screen, the card receipts go to paper.
  if (DirigidaPeloHost()) MostrarNaPrevia(*mImpressao, texto);
  else ImprimirTexto(texto);
}

}  // namespace norvex::tef
