// The "Fluxo de Pagamento" page of the Pix window (configuration mode): test
// items, the charge of their total, its cancellation and the refund of a
// paid charge.
#include "pix/checkout/frm_zozu_pix_config.h"
#include "pix/checkout/texto_valor_pix.h"
#include "pix/client/core/endpoints.h"
#include "pix/client/core/psp.h"
#include "pix/client/schemas/pix_text.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"

namespace norvex::pix {

using namespace norvex::ui;
using SC = TZOZuPIXStatusCobranca;
using SD = TZOZuPIXStatusDevolucao;

namespace {

// True only when the user picks OK; any other dialog result gives false.
bool Confirmado(const std::string& pergunta) {
  return MessageDlg(pergunta, TMsgDlgType::mtConfirmation, mbOKCancel) == mrOk;
}

}  // namespace

// Resets the grid to a header row plus one sample item worth 0.01, formatted by TextoValorItem in
// the same way as added items.
void TfrmZOZuPixConfig::PreencherGradeItens() {
  gdItens->SetRowCount(2);
  gdItens->SetCells(0, 0, "EAN");
  gdItens->SetCells(1, 0, "Descrição");
  gdItens->SetCells(2, 0, "Valor");
  gdItens->SetCells(0, 1, "0123456789012");
  gdItens->SetCells(1, 1, "Produto teste");
  gdItens->SetCells(2, 1, TextoValorItem(0.01));
}

// The description is checked before the EAN, so when both are blank the focus goes to the
// description. The value is parsed and then reformatted, so every row uses the same text format.
// The new row index is the old row count: with 2 rows, the item goes to row 2 and the count
// becomes 3.
void TfrmZOZuPixConfig::btIncluirItemClick() {
  if (pixtext::Trim(edtItemDescricao->Text()).empty()) {
    ShowMessage("Informe a Descrição do Item");
    edtItemDescricao->SetFocus();
    return;
  }
  if (pixtext::Trim(edtItemEAN->Text()).empty()) {
    ShowMessage("Informe o Código EAN do Item");
    edtItemEAN->SetFocus();
    return;
  }
  const int linha = gdItens->RowCount();
  gdItens->SetRowCount(linha + 1);
  gdItens->SetCells(0, linha, pixtext::Trim(edtItemEAN->Text()));
  gdItens->SetCells(1, linha, pixtext::Trim(edtItemDescricao->Text()));
  gdItens->SetCells(2, linha, TextoValorItem(ValorDoTextoDoItem(pixtext::Trim(edtItemValor->Text()))));
  AtualizarTotal();
  AtualizarBotoesFluxo();
}

void TfrmZOZuPixConfig::btExcluirItemClick() {
  const int linha = gdItens->Row();
  // Header rows and an out-of-range cursor are rejected before the question, so no dialog appears
  // when nothing deletable is selected.
  if (linha < gdItens->FixedRows || linha >= gdItens->RowCount()) return;
  if (!Confirmado("Deseja realmente excluir o Item?")) return;
  // Shifts each later row up by one and then drops the last row: deleting row 1 of 4 copies row 2
  // to row 1 and row 3 to row 2, then sets the count to 3.
  for (int r = linha; r + 1 < gdItens->RowCount(); ++r)
    for (int c = 0; c < gdItens->ColCount(); ++c) gdItens->SetCells(c, r, gdItens->Cells(c, r + 1));
  gdItens->SetRowCount(gdItens->RowCount() - 1);
  AtualizarTotal();
  AtualizarBotoesFluxo();
}

// Sets every flow control from the stored charge and refund statuses. Customer and items are
// editable only while there is neither a charge nor a refund. Adding, and removing, is also
// allowed once the charge was removed by the receiver or by the PSP.
void TfrmZOZuPixConfig::AtualizarBotoesFluxo() {
  const SC cobranca = fFluxoDados.StatusCobranca;
  const SD devolucao = fFluxoDados.StatusDevolucao;
  const bool semCobranca = cobranca == SC::stcNENHUM;
  const bool removida = cobranca == SC::stcREMOVIDA_PELO_USUARIO_RECEBEDOR || cobranca == SC::stcREMOVIDA_PELO_PSP;
  const bool livre = semCobranca && devolucao == SD::stdNENHUM;
  gbCliente->SetEnabled(livre);
  gbItens->SetEnabled(livre);
  btFluxoPagar->SetVisible(livre);
  // Showing and enabling are separate: Pagar can be visible yet disabled while the total is 0.
  btFluxoPagar->SetEnabled(fFluxoDados.Total > 0);
  btIncluirItem->SetEnabled(semCobranca || removida);
  btExcluirItem->SetEnabled(removida || (semCobranca && gdItens->Row() >= gdItens->FixedRows &&
                                         gdItens->RowCount() > gdItens->FixedRows));
  btFluxoCancelarCobranca->SetVisible(cobranca == SC::stcATIVA);
  btFluxoEstornarPagto->SetVisible(cobranca == SC::stcCONCLUIDA && devolucao == SD::stdNENHUM);
  btFluxoNovaVenda->SetVisible(!semCobranca || devolucao == SD::stdDEVOLVIDO);
}

void TfrmZOZuPixConfig::btFluxoCancelarCobrancaClick() {
  // The polling timer is stopped before the status refresh and the dialog. It is restarted only
  // when the user declines to cancel.
  tmConsultarPagto->SetEnabled(false);
  ConsultarCobrancaPix();
  if (fFluxoDados.StatusCobranca == SC::stcCONCLUIDA) {
    ShowMessage("Cobrança já foi PAGA. Impossível cancelar");
    return;
  }
  if (!Confirmado("Deseja realmente Cancelar a Cobrança?")) {
    tmConsultarPagto->SetEnabled(true);
    return;
  }
  TZOZuPixEndPointCob& cob = fConfiguracao->PSPSelecionado()->epCob();
  cob.CobRevisada.Clear();
  // Cancelling is a revision whose only field set after Clear is the removed-by-receiver status.
  cob.CobRevisada.status = SC::stcREMOVIDA_PELO_USUARIO_RECEBEDOR;
  if (cob.RevisarCobrancaImediata(fFluxoDados.TxID)) {
    fCobrancaEncerrada = true;
    // Pauses one second, then queries the charge again to load its new status.
    Application().WaitMs(1000);
    ConsultarCobrancaPix();
    ShowMessage("Cobrança cancelada com sucesso");
  } else {
    ShowMessage("Falha ao Cancelar. Reiniciando Fluxo de Pagamento");
    ReiniciarFluxo();
  }
}

void TfrmZOZuPixConfig::btFluxoEstornarPagtoClick() {
  // The confirmation comes before the E2E check, so a missing E2E is reported only after the user
  // agrees.
  if (!Confirmado("Deseja realmente estornar o pagamento?")) return;
  if (fFluxoDados.E2E.empty()) {
    ShowMessage("Nenhum End2End para ser estornado");
    return;
  }
  TZOZuPixEndPointPix& pix = fConfiguracao->PSPSelecionado()->epPix();
  pix.DevolucaoSolicitada.Clear();
  // Refunds the whole flow total as an original-nature return.
  pix.DevolucaoSolicitada.valor = Currency::FromDouble(fFluxoDados.Total);
  pix.DevolucaoSolicitada.natureza = TZOZuPIXNaturezaDevolucao::ndORIGINAL;
  pix.DevolucaoSolicitada.SetDescricao("Devolucao da Venda");
  // The refund id is the E2E with every 'E' changed to 'D'; for example, "E12E3" gives "D12D3".
  std::string idDevolucao = fFluxoDados.E2E;
  for (char& c : idDevolucao)
    if (c == 'E') c = 'D';
  if (!pix.SolicitarDevolucaoPix(fFluxoDados.E2E, idDevolucao)) {
    ShowMessage("Falha ao Estornar. Reiniciando o Fluxo de Pagamento");
    ReiniciarFluxo();
    return;
  }
  Application().WaitMs(1000);
  // A settled refund is reported at once. One still in processing starts tmConsultarDevolucao, and
  // any other status leaves both silent.
  ConsultarDevolucao();
  if (fFluxoDados.StatusDevolucao == SD::stdDEVOLVIDO)
    ShowMessage("Pagamento Estornado com Sucesso");
  else if (fFluxoDados.StatusDevolucao == SD::stdEM_PROCESSAMENTO)
    tmConsultarDevolucao->SetEnabled(true);
}

void TfrmZOZuPixConfig::ConsultarDevolucao() {
  if (fFluxoDados.E2E.empty()) {
    ShowMessage("Nenhum E2E para ser consultar");
    return;
  }
  TZOZuPixEndPointPix& pix = fConfiguracao->PSPSelecionado()->epPix();
  if (!pix.ConsultarPix(fFluxoDados.E2E)) {
    fFluxoDados.EmErro = true;
    ShowMessage("Erro ao consultar devolucao\r\n" + pix.Problema().title + "\r\n" + pix.Problema().detail);
    return;
  }
  // Only the first refund of the Pix is read, and stcNENHUM is passed as the charge status.
  if (pix.Pix.devolucoes.Count() > 0)
    AtualizarStatusFluxo(SC::stcNENHUM, pix.Pix.devolucoes.Items(0).status);
}

void TfrmZOZuPixConfig::tmConsultarDevolucaoTimer() {
  // The timer disables itself before querying and re-arms only while the refund is still in
  // processing, so each tick runs one query.
  tmConsultarDevolucao->SetEnabled(false);
  if (fFluxoDados.E2E.empty()) {
    ShowMessage("Nenhum pagamento a ser consultado (E2E)");
    return;
  }
  ConsultarDevolucao();
  if (fFluxoDados.StatusDevolucao == SD::stdEM_PROCESSAMENTO) tmConsultarDevolucao->SetEnabled(true);
}

}  // namespace norvex::pix
