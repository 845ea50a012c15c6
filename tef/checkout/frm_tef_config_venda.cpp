// The sale at the TEF window: the status machine, its redisplay, the money
// fields, adding, removing and concluding payments, cancelling the sale.
#include <cstdio>
#include <exception>
#include <optional>
#include <string>

#include "platform/time/format_settings.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"
#include "tef/checkout/comprovante_operacao.h"
#include "tef/checkout/form_incluir_pagamento.h"
#include "tef/checkout/frm_tef_config.h"
#include "tef/checkout/operator_dialog_support.h"
#include "tef/client/tef_texto.h"

namespace norvex::tef {

using namespace norvex::ui;

namespace {

// Formats one integer with a printf pattern into a 64-byte buffer; snprintf cuts longer output
// short instead of writing past the buffer.
std::string Formatar(const char* formato, long long valor) {
  char texto[64];
  std::snprintf(texto, sizeof texto, formato, valor);
  return texto;
}

// A first snprintf call that writes nothing gives the length. The string is then made one byte
// longer, and the NUL that snprintf writes at the end is dropped.
std::string Formatar(const char* formato, const std::string& valor) {
  const int tamanho = std::snprintf(nullptr, 0, formato, valor.c_str());
  std::string texto(static_cast<std::size_t>(tamanho) + 1, '\0');
  std::snprintf(texto.data(), texto.size(), formato, valor.c_str());
  texto.pop_back();
  return texto;
}

// Money fields hold at most 13 digits (R$ 99.999.999.999,99): a digit typed
// beyond them is dropped, the amount already there stays.
constexpr std::size_t kDigitosDinheiro = 13;

// Hundredths (as CentesimosDe gives them) as Currency.
Currency MoedaDeCentesimos(const std::string& centesimos) {
  // Keeps the first 13 digits and scales hundredths to ten-thousandths: "12345" gives 1234500,
  // that is 123,45.
  return Currency::FromTenThousandths(std::stoll(centesimos.substr(0, kDigitosDinheiro)) * 100);
}

std::string TextoCampoDinheiro(Currency valor) { return ValorBrasileiro(valor); }

// Modality and card kinds that EfetuarPagamento takes for one payment kind.
struct PagamentoTEF {
  TZOZuTEFModalidadePagamento modalidade;
  TZOZuTEFTiposCartao cartoes;
};

// Kinds 02 to 06 are paid through TEF.
std::optional<PagamentoTEF> PagamentoTEFDoTipo(int tipo) {
  // Codes "01" and "99", and any code StrToIntDef cannot read (it gives 0), fall to the default:
  // such payments are never sent to TEF.
  switch (tipo) {
    case 2: return PagamentoTEF{TZOZuTEFModalidadePagamento::tefmpCheque, {}};
    case 3: return PagamentoTEF{TZOZuTEFModalidadePagamento::tefmpCartao, {TZOZuTEFTipoCartao::teftcCredito}};
    case 4: return PagamentoTEF{TZOZuTEFModalidadePagamento::tefmpCartao, {TZOZuTEFTipoCartao::teftcDebito}};
    case 5: return PagamentoTEF{TZOZuTEFModalidadePagamento::tefmpCarteiraVirtual, {}};
    case 6: return PagamentoTEF{TZOZuTEFModalidadePagamento::tefmpCartao, {TZOZuTEFTipoCartao::teftcVoucher}};
    default: return std::nullopt;
  }
}

}  // namespace

// ------------------------------------------------------------ status

void TfrmTefConfig::SetTipoBotaoOperacao(TTipoBotaoOperacao tipo) {
  // The hidden case returns before Show; the other three set a caption and fall through to showing
  // the button.
  fTipoBotaoOperacao = tipo;
  switch (tipo) {
    case TTipoBotaoOperacao::bopNaoExibir: btOperacao->Hide(); return;
    case TTipoBotaoOperacao::bopLiberarCaixa: btOperacao->SetCaption("ESC - Liberar"); break;
    case TTipoBotaoOperacao::bopCancelarVenda:
    case TTipoBotaoOperacao::bopCancelarEsperaTEF: btOperacao->SetCaption("ESC - Cancelar"); break;
  }
  btOperacao->Show();
}

void TfrmTefConfig::SetStatusVenda(TStatusVenda status) {
  // Setting the status the sale already has does nothing: no log, no write and no redisplay.
  if (status == fVenda->Status) return;
  using enum TStatusVenda;
  Log("- StatusOperacao: " + std::string(NomeEnum(status)));
  // Amounts can be typed only before payment starts, and payments can be handled only while the
  // sale is in payment.
  gbValores->SetEnabled(status == stsLivre || status == stsIniciada);
  gbPagamentos->SetEnabled(status == stsEmPagamento);
  btAdministrativo->SetEnabled(status == stsLivre);
  btSolicitaCPF->SetEnabled(status == stsLivre);
  pCentral->SetEnabled(status == stsLivre || status == stsCancelada || status == stsFinalizada);
  btPagamentos->SetEnabled(status == stsIniciada);
  lNumOperacao->SetVisible(status != stsLivre);
  // The status is stored before Gravar, so the file records the new one. A free register is never
  // written, so the file keeps the last operation and its number.
  fVenda->Status = status;
  if (status != stsLivre) {
    try {
      fVenda->Gravar();
    } catch (const std::exception& erro) {
      // The sale file only continues the numbering: a payment in progress
      // must not fail because of it.
      const std::u8string arquivo = fVenda->Arquivo().u8string();
      Log("Falha ao gravar " + std::string(arquivo.begin(), arquivo.end()) + ": " + erro.what());
    }
  }
  switch (status) {
    case stsLivre:
      pStatus->SetCaption("CAIXA LIVRE");
      SetTipoBotaoOperacao(TTipoBotaoOperacao::bopNaoExibir);
      AtualizarCaixaLivreNaInterface();
      // Focus returns to the initial amount only when the operation page is showing and the field
      // can take it.
      if (pgPrincipal->ActivePage() == tsOperacao && edValorInicial->CanFocus()) edValorInicial->SetFocus();
      break;
    case stsIniciada:
      pStatus->SetCaption("EM VENDA");
      SetTipoBotaoOperacao(TTipoBotaoOperacao::bopCancelarVenda);
      AtualizarVendaNaInterface();
      break;
    case stsEmPagamento:
      pStatus->SetCaption("EM PAGAMENTO");
      SetTipoBotaoOperacao(TTipoBotaoOperacao::bopCancelarVenda);
      if (sgPagamentos->CanFocus()) sgPagamentos->SetFocus();
      break;
    case stsCancelada:
      pStatus->SetCaption("CANCELADA");
      SetTipoBotaoOperacao(TTipoBotaoOperacao::bopLiberarCaixa);
      break;
    case stsAguardandoTEF:
      pStatus->SetCaption("TRANSACAO TEF");
      SetTipoBotaoOperacao(TTipoBotaoOperacao::bopCancelarEsperaTEF);
      break;
    case stsOperacaoTEF:
      pStatus->SetCaption("OPERAÇÃO TEF");
      SetTipoBotaoOperacao(TTipoBotaoOperacao::bopNaoExibir);
      AtualizarVendaNaInterface();
      break;
    case stsFinalizada:
      pStatus->SetCaption("FINALIZADA");
      SetTipoBotaoOperacao(TTipoBotaoOperacao::bopLiberarCaixa);
      break;
  }
}

void TfrmTefConfig::IniciarOperacao() {
  // Ler followed by Clear keeps only the number read from the file. The next operation is one
  // above it, so numbering continues across sessions; a missing number gives operation 1.
  fVenda->Ler();
  const std::int32_t numero = fVenda->NumOperacao;
  fVenda->Clear();
  fVenda->NumOperacao = numero + 1;
  fVenda->DHInicio = Now();
}

// ------------------------------------------------------------ redisplay

void TfrmTefConfig::AtualizarCaixaLivreNaInterface() {
  Log("- AtualizarCaixaLivreNaInterface");
  lMensagemOperador->SetCaption("");
  lMensagemCliente->SetCaption("");
  AtualizarPaineisMensagem();
  mImpressao->Lines().Clear();
  // Clearing the sale also sets NumOperacao to 0, so the redisplay below shows operation 000000
  // with empty amounts.
  fVenda->Clear();
  AtualizarVendaNaInterface();
  FCanceladoPeloOperador = false;
  FTempoDeEspera = 0;
}

void TfrmTefConfig::AtualizarVendaNaInterface() {
  lNumOperacao->SetCaption("Operação: " + Formatar("%06lld", fVenda->NumOperacao));
  // The flag makes CampoDinheiroAlterado ignore the change that SetText causes, so redisplaying
  // never starts a sale or rewrites amounts.
  fAtualizandoCampos = true;
  edValorInicial->SetText(TextoCampoDinheiro(fVenda->ValorInicial));
  fAtualizandoCampos = false;
  AtualizarPagamentosNaInterface();
}

void TfrmTefConfig::AtualizarPagamentosNaInterface() {
  TListaPagamentos& pagamentos = fVenda->Pagamentos;
  const int linhas = static_cast<int>(pagamentos.Count());
  // Row 0 holds the headings. At least one data row is kept, and with no payments it is blanked so
  // that stale cells do not stay.
  sgPagamentos->SetRowCount(std::max(2, linhas + 1));
  if (linhas == 0)
    for (int col = 0; col < sgPagamentos->ColCount(); ++col) sgPagamentos->SetCells(col, 1, "");
  TZOZuTEFAPIRespostas& respostas = fTEF->RespostasTEF();
  for (int i = 0; i < linhas; ++i) {
    TPagamento& p = pagamentos.GetObject(static_cast<std::size_t>(i));
    // Confirmada is refreshed from the TEF responses, found by network and NSU, for TEF payments
    // still in force; a payment whose response is gone keeps its stored flag.
    if (!p.Cancelada && !p.NSU.empty()) {
      const int indice = respostas.AcharTransacao(p.Rede, p.NSU, "");
      if (indice >= 0) p.Confirmada = respostas.Items(indice).CNFEnviado();
    }
    // Cancelada wins over Confirmada; a payment with neither flag is shown as pending.
    const std::string status = p.Cancelada ? "Cancelada" : p.Confirmada ? "Confirmada" : "Pendente";
    const std::string celulas[] = {Formatar("%03lld", i + 1),
                                   p.TipoPagamento + " - " + DescricaoTipoPagamento(p.TipoPagamento),
                                   ValorBrasileiro(p.ValorPago),
                                   p.NSU,
                                   p.Rede,
                                   status,
                                   p.RedeCNPJ};
    // The seven cells are number, code with description, amount, NSU, network, status and network
    // CNPJ, written to data row i + 1.
    for (int col = 0; col < 7; ++col) sgPagamentos->SetCells(col, i + 1, celulas[col]);
  }
  AtualizarTotaisNaInterface();
}

void TfrmTefConfig::AtualizarTotaisNaInterface() {
  fAtualizandoCampos = true;
  edDesconto->SetText(TextoCampoDinheiro(fVenda->TotalDesconto));
  edAcrescimo->SetText(TextoCampoDinheiro(fVenda->TotalAcrescimo));
  fAtualizandoCampos = false;
  lTotalVenda->SetCaption("Total: " + ValorBrasileiro(fVenda->TotalVenda()));
  lTotalPago->SetCaption("Total Pago: " + ValorBrasileiro(fVenda->TotalPago()));
  const Currency troco = fVenda->Troco();
  // Troco is negative while money is still due; the label then shows zero instead of a negative
  // change.
  lTroco->SetCaption("Troco: " + ValorBrasileiro(troco > Currency() ? troco : Currency()));
}

// ------------------------------------------------------------ money fields

void TfrmTefConfig::CampoDinheiroAlterado(TEdit& campo) {
  if (fAtualizandoCampos) return;
  // The digit typed last is at the end: beyond the limit it is the one dropped.
  Currency valor = MoedaDeCentesimos(CentesimosDe(campo.Text()));
  // The discount is capped at the initial amount, so it never exceeds the amount being sold.
  if (&campo == edDesconto && valor > fVenda->ValorInicial) valor = fVenda->ValorInicial;
  fAtualizandoCampos = true;
  campo.SetText(TextoCampoDinheiro(valor));  // the caret goes to the end
  fAtualizandoCampos = false;

  // Typing a nonzero amount on a free register starts a sale. The next number is taken, old TEF
  // responses are dropped and the status moves to stsIniciada, whose redisplay rewrites the field
  // from ValorInicial.
  if (&campo == edValorInicial && StatusVenda() == TStatusVenda::stsLivre) {
    // Zero, as from an empty or cleared field, leaves the register free.
    if (valor == Currency()) return;
    IniciarOperacao();
    fTEF->LimparRespostasTEF();
    FCanceladoPeloOperador = false;
    FTempoDeEspera = 0;
    fVenda->ValorInicial = valor;
    SetStatusVenda(TStatusVenda::stsIniciada);
    return;
  }
  // Otherwise the edited field updates its own total; any field other than the initial amount and
  // the discount is taken as the surcharge.
  if (&campo == edValorInicial) fVenda->ValorInicial = valor;
  else if (&campo == edDesconto) fVenda->TotalDesconto = valor;
  else fVenda->TotalAcrescimo = valor;
  AtualizarTotaisNaInterface();
}

// ------------------------------------------------------------ payments

std::string TfrmTefConfig::IdentificadorParaTEF() {
  // Each sale is its own TEF identifier, so the libraries' duplicate checks
  // work. A new identifier makes the component discard the responses it
  // keeps: while one of them still waits for its confirmation (a sale that
  // was never closed), the payment goes under their identifier instead, and
  // the component settles them before it starts.
  TZOZuTEFAPIRespostas& respostas = fTEF->RespostasTEF();
  for (int i = 0; i < respostas.Count(); ++i) {
    const TZOZuTEFResp& resposta = respostas.Items(i);
    if (resposta.Confirmar && !resposta.CNFEnviado() && !respostas.IdentificadorTransacao().empty())
      return respostas.IdentificadorTransacao();
  }
  // With no response waiting for confirmation, the sale number as decimal text is the identifier.
  return std::to_string(fVenda->NumOperacao);
}

void TfrmTefConfig::AdicionarPagamento(const std::string& Indice, double AValor) {
  // Codes are read after trimming, so surrounding spaces do not keep a payment away from TEF.
  const std::string codigo = Trim(Indice);
  const std::optional<PagamentoTEF> tef = PagamentoTEFDoTipo(StrToIntDef(codigo, 0));
  // Payments outside TEF count as approved without any call.
  bool aprovado = true;
  if (tef) {
    const std::string identificador = IdentificadorParaTEF();
    try {
      const bool efetuado =
          fTEF->EfetuarPagamento(identificador, Currency::FromDouble(AValor), tef->modalidade, tef->cartoes,
                                 TZOZuTEFModalidadeFinanciamento::tefmfNaoDefinido, 0, 0);
      const TZOZuTEFResp& resposta = fTEF->UltimaRespostaTEF();
      aprovado = efetuado && resposta.Sucesso && resposta.TransacaoAprovada();
    } catch (...) {
      // On an exception the window still moves to stsEmPagamento before rethrowing, so the
      // payments stay open for another try.
      SetStatusVenda(TStatusVenda::stsEmPagamento);
      throw;
    }
  }
  SetStatusVenda(TStatusVenda::stsEmPagamento);

  // When the host asked for a single sale, the approval becomes its result and the sale concludes
  // at once, approved or not. The payment is not added to the list.
  if (fChamada.OpcaoDll == "venda") {
    fChamada.ResultadoDll = aprovado;
    ConcluirVenda();
    return;
  }
  // A declined TEF payment adds nothing and leaves the sale in payment.
  if (!aprovado) return;

  TPagamento& pagamento = fVenda->Pagamentos.New();
  pagamento.TipoPagamento = codigo;
  pagamento.ValorPago = Currency::FromDouble(AValor);
  if (tef) {
    const TZOZuTEFResp& resposta = fTEF->UltimaRespostaTEF();
    pagamento.NSU = resposta.NSU;
    pagamento.Rede = resposta.Rede;
    pagamento.RedeCNPJ = resposta.NFCeSAT().CNPJCredenciadora;
    const Currency diferenca =
        Currency::FromDouble(resposta.ValorTotal) - Currency::FromDouble(AValor);
    // The gap between what the network charged and what was asked, in whole centavos: asking
    // 100,00 with a ValorTotal of 101,50 gives 1,50.
    const Currency diferencaCentavos = Currency::FromTenThousandths(diferenca.ToCentavos() * 100);
    pagamento.Saque = resposta.Saque;
    // A withdrawal is added to the amount paid, so it shows up in the change. The sale totals stay
    // as they were.
    if (resposta.Saque > 0) {
      pagamento.ValorPago += Currency::FromDouble(resposta.Saque);
    } else if (diferencaCentavos > Currency()) {
      // A surcharge the network added was paid too: the payment keeps the
      // amount the transaction carried, so its response still finds it.
      fVenda->TotalAcrescimo += diferencaCentavos;
      pagamento.ValorPago += diferencaCentavos;
    }
    pagamento.Desconto = resposta.Desconto;
    // A network discount lowers the payment and raises the sale's discount by the same amount, so
    // Troco does not move.
    if (resposta.Desconto > 0) {
      pagamento.ValorPago -= Currency::FromDouble(resposta.Desconto);
      fVenda->TotalDesconto += Currency::FromDouble(resposta.Desconto);
    } else if (diferencaCentavos < Currency()) {
      pagamento.ValorPago += diferencaCentavos;
    }
  } else {
    // Payments outside TEF have nothing to confirm.
    pagamento.Confirmada = true;
  }
  AtualizarPagamentosNaInterface();
  // Once the payments cover the total, the sale concludes by itself.
  if (fVenda->TotalPago() >= fVenda->TotalVenda()) ConcluirVenda();
}

void TfrmTefConfig::ConcluirVenda() {
  try {
    // While the fiscal-error simulation is checked, the operator is asked again after each Yes.
    // Ignore unchecks it and ends the loop; any other answer throws.
    while (cbSimularErroNoDoctoFiscal->Checked()) {
      const TModalResult resposta =
          MessageDlg("Falha no Documento Fiscal\r\nTentar Novamente ?", TMsgDlgType::mtConfirmation,
                     {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbIgnore});
      if (resposta == mrIgnore) cbSimularErroNoDoctoFiscal->SetChecked(false);
      else if (resposta != mrYes) throw EZOZuTEFErro("Erro no Documento Fiscal");
    }
    ImprimirComprovanteOperacao();
    // Finalizada is set after the receipt prints. When confirmation is manual, the operator's
    // answer confirms or rejects every pending transaction, and the grid is redrawn to show it.
    SetStatusVenda(TStatusVenda::stsFinalizada);
    if (!fTEF->ConfirmarTransacaoAutomaticamente) {
      const bool confirma = MessageDlg("Confirma a Transação ?", TMsgDlgType::mtConfirmation, mbYesNo) == mrYes;
      fTEF->FinalizarTransacoesPendentes(confirma ? TZOZuTEFStatusTransacao::tefstsSucessoManual
                                                  : TZOZuTEFStatusTransacao::tefstsErroDiverso);
      AtualizarPagamentosNaInterface();
    }
    ImprimirTodosComprovantes();
  } catch (const std::exception& erro) {
    // Any failure along the way, including the operator's refusal above, is logged and undoes the
    // whole sale.
    RegistrarExcecao(erro);
    // The host must not hear "approved" of a sale whose payments are undone.
    if (fChamada.OpcaoDll == "venda") fChamada.ResultadoDll = false;
    CancelarVenda();
  }
}

void TfrmTefConfig::CancelarVenda() {
  Log("- CancelarVenda");
  // Transactions in the working directory are cancelled or reversed before the grid and the status
  // are redrawn.
  fTEF->CancelarOuEstornarTransacoesDiretorioTrabalho();
  AtualizarPagamentosNaInterface();
  SetStatusVenda(TStatusVenda::stsCancelada);
}

void TfrmTefConfig::ExcluirPagamento(int indice) {
  TListaPagamentos& pagamentos = fVenda->Pagamentos;
  // The index is checked before use, and a payment already cancelled cannot be cancelled again.
  if (indice < 0 || indice >= static_cast<int>(pagamentos.Count()))
    throw EZOZuTEFErro(Formatar("Indice de pagamento [%lld] inválido", indice));
  TPagamento& pagamento = pagamentos.GetObject(static_cast<std::size_t>(indice));
  if (pagamento.Cancelada) throw EZOZuTEFErro(Formatar("Pagamento [%lld] já foi Cancelado", indice));
  TZOZuTEFAPIRespostas& respostas = fTEF->RespostasTEF();
  // A TEF payment is found by network and NSU; a payment without an NSU skips the lookup.
  const int achada = pagamento.NSU.empty() ? -1 : respostas.AcharTransacao(pagamento.Rede, pagamento.NSU, "");
  if (achada >= 0) {
    const TZOZuTEFResp& resposta = respostas.Items(achada);
    // A confirmed TEF payment can only go together with the whole operation.
    if (resposta.CNFEnviado())
      throw EZOZuTEFErro(Formatar(
          "Pagamento TEF [%s] já foi Confirmado.\r\nPara cancelar o mesmo, cancele Toda a Operação", pagamento.NSU));
    // Network, NSU and finalization are copied to locals so that FinalizarTransacao does not read
    // them through a reference into the response list.
    const std::string rede = resposta.Rede, nsu = resposta.NSU, finalizacao = resposta.Finalizacao;
    // The unconfirmed transaction is closed with an error status before the payment is marked
    // cancelled.
    fTEF->FinalizarTransacao(rede, nsu, finalizacao, TZOZuTEFStatusTransacao::tefstsErroDiverso);
  } else if (!pagamento.NSU.empty()) {
    throw EZOZuTEFErro(Formatar("Transação TEF [%s] não foi Localizada.", pagamento.NSU));
  }
  // The payment stays in the list and in the file but no longer counts in TotalPago.
  pagamento.Cancelada = true;
  AtualizarPagamentosNaInterface();
}

// ------------------------------------------------------------ operation page

void TfrmTefConfig::btPagamentosClick() {
  // Moving to payment first enables the payment group before the dialog opens.
  SetStatusVenda(TStatusVenda::stsEmPagamento);
  btIncluirPagamentoClick();
}

void TfrmTefConfig::btIncluirPagamentoClick() {
  TFormIncluirPagamento dialogo(this);
  // Position 2 of the code table preselects "03", credit card.
  dialogo.cbFormaPagamento->SetItemIndex(2);
  const Currency troco = fVenda->Troco();
  // The amount field starts with what is still due, or with the change when the payments already
  // exceed the total.
  dialogo.seValorPago->SetText(TextoCampoDinheiro(troco < Currency() ? Currency() - troco : troco));
  if (dialogo.ShowModal() != mrOk) return;
  const std::string centesimos = CentesimosDe(dialogo.seValorPago->Text());
  const double valor = MoedaDeCentesimos(centesimos).ToDouble();
  const int tipo = dialogo.cbFormaPagamento->ItemIndex();
  // The dialog's list position indexes the same code table; at throws std::out_of_range for a
  // position outside it, including -1 when nothing is selected.
  AdicionarPagamento(CodigosTiposPagamento().at(static_cast<std::size_t>(tipo)), valor);
}

void TfrmTefConfig::btExcluirPagamentoClick() {
  // Grid row 1 holds payment 0, since row 0 holds the headings.
  ExcluirPagamento(sgPagamentos->Row() - 1);
  SetStatusVenda(TStatusVenda::stsEmPagamento);
}

}  // namespace norvex::tef
