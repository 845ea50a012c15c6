// The operation page's buttons besides the payments: administrative
// functions, PIN pad tests, the ESC button and the switch between the
// configuration and operation pages.
#include <exception>
#include <string>

#include "platform/ui/dialogs.h"
#include "tef/checkout/frm_tef_config.h"

namespace norvex::tef {

using namespace norvex::ui;

void TfrmTefConfig::btAdministrativoClick() {
  Log("- btAdministrativoClick");
  IniciarOperacao();
  fTEF->LimparRespostasTEF();
  SetStatusVenda(TStatusVenda::stsOperacaoTEF);
  const auto terminar = [this] {
    SetStatusVenda(TStatusVenda::stsFinalizada);
    fChamada.ResultadoDll = fTEF->UltimaRespostaTEF().Sucesso;
  };
  try {
    fTEF->EfetuarAdministrativa(TZOZuTEFOperacao::tefopAdministrativo, "");
  } catch (...) {
    terminar();
    throw;
  }
  terminar();
}

void TfrmTefConfig::btSolicitaCPFClick() {
  const std::string cpf = fTEF->ObterDadoPinPad(TZOZuTEFAPIDadoPinPad::dpCPF, 30000);
  ShowMessage(cpf.empty() ? "Falha ao Obter CPF no PinPad" : "CPF digitado: " + cpf);
}

void TfrmTefConfig::btMsgPinPadClick() {
  fTEF->ExibirMensagemPinPad("VEDADIR ODUD|" + FormatDateTime("dd/mm hh:nn:ss", Now()));
}

void TfrmTefConfig::btOperacaoClick() {
  Log("- btOperacaoClick");
  switch (fTipoBotaoOperacao) {
    case TTipoBotaoOperacao::bopCancelarVenda: CancelarVenda(); break;
    case TTipoBotaoOperacao::bopLiberarCaixa:
      SetStatusVenda(TStatusVenda::stsLivre);
      fTEF->LimparRespostasTEF();
      break;
    case TTipoBotaoOperacao::bopCancelarEsperaTEF:
      Log("  Operação Cancelada Pelo Operador");
      FCanceladoPeloOperador = true;
      break;
    case TTipoBotaoOperacao::bopNaoExibir: break;
  }
}

void TfrmTefConfig::FormKeyDown(Word& key) {
  if (key != vkEscape) return;
  // The button's own state counts: in the host-driven modes the operation
  // page is not on screen, yet ESC still cancels a TEF wait.
  if (btOperacao->Visible() && btOperacao->Enabled()) {
    key = 0;
    btOperacaoClick();
  } else if (fChamada.OpcaoDll == "config" && pgPrincipal->ActivePage() == tsConfiguracao) {
    key = 0;
    Close();  // ESC leaves the settings
  }
}

void TfrmTefConfig::btMudarPaginaClick() {
  if (pgPrincipal->ActivePage() == tsConfiguracao) IrParaOperacaoTEF();
  else IrParaConfiguracao();
}

void TfrmTefConfig::IrParaOperacaoTEF() {
  Log("- IrParaOperacaoTEF");
  Ativar();
  btMudarPagina->SetCaption("Configuração");
  pgPrincipal->SetActivePage(tsOperacao);
  const bool ativa = fImpressora->Ativo();
  btImprimir->SetEnabled(ativa);
  cbEnviarImpressora->SetEnabled(ativa);
  cbEnviarImpressora->SetChecked(ativa);
  SetStatusVenda(TStatusVenda::stsLivre);
}

void TfrmTefConfig::IrParaConfiguracao() {
  Log("- IrParaConfiguracao");
  Desativar();
  btMudarPagina->SetCaption("Operação TEF");
  pgPrincipal->SetActivePage(tsConfiguracao);
}

void TfrmTefConfig::Ativar() {
  Log("- Ativar");
  GravarConfiguracao();
  try {
    AtivarPosPrinter();
  } catch (const std::exception& erro) {
    RegistrarExcecao(erro);  // the sale goes on without paper
  }
  AtivarTEF();
}

void TfrmTefConfig::Desativar() {
  Log("- Desativar");
  fImpressora->Desativar();
  fTEF->DesInicializar();
}

}  // namespace norvex::tef
