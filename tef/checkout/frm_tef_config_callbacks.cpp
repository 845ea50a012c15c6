// The TEF component's callbacks: log, messages, menus, fields, waits, QR
// codes, pending transactions and the ends of transactions and operations.
#include <algorithm>
#include <cctype>

#include "platform/qrcode/qr_code.h"
#include "platform/text/text_ops.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"
#include "tef/checkout/comprovante_operacao.h"
#include "tef/checkout/form_exibe_mensagem.h"
#include "tef/checkout/form_menu_tef.h"
#include "tef/checkout/form_obtem_campo.h"
#include "tef/checkout/frm_tef_config.h"
#include "tef/client/tef_texto.h"

namespace norvex::tef {

using namespace norvex::ui;

namespace {

constexpr int kQRCodeImprimir = 4;  // index of "Imprimir" in cbxQRCode

bool Contem(std::string_view texto, std::string_view parte) { return texto.find(parte) != std::string_view::npos; }

// Currency masks are checked first, whatever the entry type. For example, "@.@@@,@@" gives
// currency even for alphabetic input. A numeric field whose mask contains "@,@@", such as "@@,@@",
// becomes decimal, and any other numeric field stays numeric.
TTipoCampo TipoDoCampo(const TZOZuTEFAPIDefinicaoCampo& definicao) {
  const std::string& mascara = definicao.MascaraDeCaptura;
  if (Contem(mascara, "R$") || Contem(mascara, "@.@@@,@@") || Contem(mascara, "@@@@@@,@@"))
    return TTipoCampo::tcoCurrency;
  switch (definicao.TipoDeEntrada) {
    case TZOZuTEFAPITiposEntrada::tedNumerico:
      return Contem(mascara, "@,@@") ? TTipoCampo::tcoDecimal : TTipoCampo::tcoNumeric;
    case TZOZuTEFAPITiposEntrada::tedAlfabetico: return TTipoCampo::tcoAlfa;
    case TZOZuTEFAPITiposEntrada::tedAlfaNum: return TTipoCampo::tcoAlfaNum;
    default: return TTipoCampo::tcoString;
  }
}

// Find may return nothing; the dialog is then shown with whatever buttons it has.
void EsconderVoltar(TForm& dialogo) {
  if (auto* voltar = dialogo.Find<TButton>("btVoltar")) voltar->Hide();
}

}  // namespace

// Each callback captures `this`; the destructor clears only the log callback, because the
// component may still log while it shuts down.
void TfrmTefConfig::LigarEventosTEF() {
  TZOZuTEFAPI& tef = *fTEF;
  tef.QuandoGravarLog = [this](const std::string& linha, bool& tratado) { QuandoGravarLog(linha, tratado); };
  tef.QuandoFinalizarOperacao = [this](TZOZuTEFResp& r) { QuandoFinalizarOperacao(r); };
  tef.QuandoFinalizarTransacao = [this](TZOZuTEFResp& r, TZOZuTEFStatusTransacao s) { QuandoFinalizarTransacao(r, s); };
  tef.QuandoDetectarTransacaoPendente = [this](TZOZuTEFResp& r, const std::string& m) {
    QuandoDetectarTransacaoPendente(r, m);
  };
  tef.QuandoEsperarOperacao = [this](TZOZuTEFAPIOperacaoAPI o, bool& c) { QuandoEsperarOperacao(o, c); };
  tef.QuandoExibirMensagem = [this](const std::string& m, TZOZuTEFAPITela t, std::int32_t ms) {
    QuandoExibirMensagem(m, t, ms);
  };
  tef.QuandoPerguntarMenu = [this](const std::string& t, const std::vector<std::string>& o, std::int32_t& i) {
    QuandoPerguntarMenu(t, o, i);
  };
  tef.QuandoPerguntarCampo = [this](const TZOZuTEFAPIDefinicaoCampo& d, std::string& r, bool& v, bool& c) {
    QuandoPerguntarCampo(d, r, v, c);
  };
  tef.QuandoExibirQRCode = [this](const std::string& dados) { QuandoExibirQRCode(dados); };
}

// Lines from another thread are posted to the window's thread with a copy of the text. The weak
// reference to fViva expires when the window is destroyed, so a line that arrives afterwards is
// dropped.
void TfrmTefConfig::QuandoGravarLog(const std::string& linha, bool&) {
  if (std::this_thread::get_id() == fThreadDaJanela) {
    Log(linha);
    return;
  }
  Application().PostToUiThread([this, viva = std::weak_ptr<bool>(fViva), linha] {
    if (viva.lock()) Log(linha);
  });
}

// A panel is shown only when its label holds more than blanks; the outer message panel is shown
// when either one is.
void TfrmTefConfig::AtualizarPaineisMensagem() {
  const bool operador = !Trim(lMensagemOperador->Caption()).empty();
  const bool cliente = !Trim(lMensagemCliente->Caption()).empty();
  pMensagemOperador->SetVisible(operador);
  pMensagemCliente->SetVisible(cliente);
  pMensagem->SetVisible(operador || cliente);
}

void TfrmTefConfig::QuandoExibirMensagem(const std::string& mensagem, TZOZuTEFAPITela tela,
                                         std::int32_t milissegundos) {
  // telaTodas sets both flags, so one message can fill both labels.
  const bool cliente = tela == TZOZuTEFAPITela::telaTodas || tela == TZOZuTEFAPITela::telaCliente;
  const bool operador = tela == TZOZuTEFAPITela::telaTodas || tela == TZOZuTEFAPITela::telaOperador;
  // An empty message or a negative time goes to the labels, and an empty message clears them. Any
  // other message opens a modal dialog for that many milliseconds, whatever the screen.
  if (mensagem.empty() || milissegundos < 0) {
    if (cliente) lMensagemCliente->SetCaption(mensagem);
    if (operador) lMensagemOperador->SetCaption(mensagem);
  } else {
    TFormExibeMensagem dialogo(this);
    dialogo.SetMensagem(mensagem);
    dialogo.SetTempoEspera(milissegundos);
    dialogo.ShowModal();
  }
  AtualizarPaineisMensagem();
  // Pending events, repaints included, are handled before control goes back to the TEF component.
  Application().ProcessPendingEvents();
}

void TfrmTefConfig::QuandoPerguntarMenu(const std::string& titulo, const std::vector<std::string>& opcoes,
                                        std::int32_t& item) {
  std::string linha = "QuandoPerguntarMenu: " + titulo;
  // Log splits this text at each line break and strips the carriage return, so the title and each
  // option get their own log line.
  for (const std::string& opcao : opcoes) linha += "\r\n" + opcao;
  Log(linha);
  // With no options no dialog opens, and the answer is -1, the same as a cancel.
  if (opcoes.empty()) {
    item = -1;
    return;
  }
  TFormMenuTEF dialogo(this);
  dialogo.SetTitulo(titulo);
  dialogo.SetOpcoes(opcoes);
  // Shortcut keys are used only when the first option starts with "1 - ".
  dialogo.SetUsaTeclasDeAtalho(opcoes.front().rfind("1 - ", 0) == 0);
  dialogo.SetItemSelecionado(item);
  const TModalResult resultado = dialogo.ShowModal();
  // OK returns the chosen index, Retry returns -2, and any other result returns -1.
  if (resultado == mrOk) item = dialogo.ItemSelecionado();
  else if (resultado == mrRetry) item = -2;
  else item = -1;
}

void TfrmTefConfig::QuandoPerguntarCampo(const TZOZuTEFAPIDefinicaoCampo& definicao, std::string& resposta,
                                         bool& validado, bool& cancelado) {
  Log("QuandoPerguntarCampo: " + definicao.TituloPergunta);
  TFormObtemCampo dialogo(this);
  dialogo.SetTitulo(definicao.TituloPergunta);
  dialogo.SetTamanhoMaximo(definicao.TamanhoMaximo);
  dialogo.SetTamanhoMinimo(definicao.TamanhoMinimo);
  dialogo.SetMascara(definicao.MascaraDeCaptura);
  dialogo.SetTipoCampo(TipoDoCampo(definicao));
  dialogo.SetResposta(definicao.ValorInicial);
  dialogo.SetOcultar(definicao.OcultarDadosDigitados);
  // The answer box is made read-only only for read-only input, and only if the dialog has an
  // "edResposta" edit.
  if (definicao.TipoDeEntrada == TZOZuTEFAPITiposEntrada::tedApenasLeitura)
    if (auto* campo = dialogo.Find<TEdit>("edResposta")) campo->ReadOnly = true;
  EsconderVoltar(dialogo);
  // Any result other than OK counts as cancelled, but the typed answer is still handed back.
  cancelado = dialogo.ShowModal() != mrOk;
  validado = false;  // the backend checks the answer
  resposta = dialogo.Resposta();
}

void TfrmTefConfig::QuandoEsperarOperacao(TZOZuTEFAPIOperacaoAPI operacao, bool& cancelar) {
  Log("QuandoEsperarOperacao: " + std::string(NomeEnum(operacao)));
  // An operator cancel is used once: it cancels this wait and is cleared, so the next wait goes on
  // normally. Otherwise the first wait moves the sale into stsAguardandoTEF.
  if (FCanceladoPeloOperador) {
    FCanceladoPeloOperador = false;
    cancelar = true;
  } else if (StatusVenda() != TStatusVenda::stsAguardandoTEF) {
    SetStatusVenda(TStatusVenda::stsAguardandoTEF);
    FCanceladoPeloOperador = false;
  }
  Application().ProcessPendingEvents();
}

void TfrmTefConfig::QuandoExibirQRCode(const std::string& dados) {
  // A QR code always leaves the sale in stsAguardandoTEF unless it is already there or in
  // stsOperacaoTEF.
  if (StatusVenda() != TStatusVenda::stsAguardandoTEF && StatusVenda() != TStatusVenda::stsOperacaoTEF)
    SetStatusVenda(TStatusVenda::stsAguardandoTEF);
  // In print mode only non-empty data is printed, centred as a QR tag, and the screen panels are
  // left as they are.
  if (cbxQRCode->ItemIndex() == kQRCodeImprimir) {
    if (!dados.empty())
      ImprimirRelatorio("</ce><qrcode_largura>8</qrcode_largura><qrcode>" + dados + "</qrcode></lf>");
    return;
  }
  // Empty data ends the QR display and brings the print output area back.
  if (dados.empty()) {
    pQRCode->Hide();
    lSaidaImpressao->Show();
    mImpressao->Show();
    return;
  }
  // The payer's phone reads the bare payload, with room around the symbol.
  imgQRCode->SetPicture(QrCodeBitmap(dados, {.QuietZone = 4, .ModuleSize = 1}));
  lSaidaImpressao->Hide();
  mImpressao->Hide();
  pQRCode->Show();
}

void TfrmTefConfig::QuandoDetectarTransacaoPendente(TZOZuTEFResp& resposta, const std::string& mensagem) {
  // The statuses follow the order of the five menu options, so option "3 - Estorno, Falta de
  // Energia" (index 2) sends tefstsErroEnergia.
  static const TZOZuTEFStatusTransacao kStatus[] = {
      TZOZuTEFStatusTransacao::tefstsSucessoManual, TZOZuTEFStatusTransacao::tefstsErroDiverso,
      TZOZuTEFStatusTransacao::tefstsErroEnergia, TZOZuTEFStatusTransacao::tefstsErroImpressao,
      TZOZuTEFStatusTransacao::tefstsErroDispesador};
  TFormMenuTEF dialogo(this);
  dialogo.SetTitulo("Transação Pendente");
  dialogo.SetOpcoes({"1 - Confirmação Manual", "2 - Estorno Manual", "3 - Estorno, Falta de Energia",
                     "4 - Estorno, Erro na Impressão", "5 - Estorno, Erro no Dispensador"});
  dialogo.SetUsaTeclasDeAtalho(true);
  dialogo.SetItemSelecionado(0);
  dialogo.mOpcao->Lines().SetText(mensagem);  // network and NSU beside the options
  EsconderVoltar(dialogo);
  const bool confirmado = dialogo.ShowModal() == mrOk;
  // A cancelled menu gives -1, so no status is sent to the component.
  const int escolha = confirmado ? dialogo.ItemSelecionado() : -1;
  if (escolha >= 0 && escolha < 5) fTEF->ResolverTransacaoPendente(kStatus[escolha]);
  // Receipts are printed for a manual confirmation or a cancelled menu. The stored response with
  // the same network, NSU and finalization is preferred, and the one passed in is used when none
  // matches.
  if (escolha == 0 || !confirmado) {
    TZOZuTEFAPIRespostas& respostas = fTEF->RespostasTEF();
    const int indice = respostas.AcharTransacao(resposta.Rede, resposta.NSU, resposta.Finalizacao);
    ImprimirComprovantes(indice >= 0 ? respostas.Items(indice) : resposta);
  }
}

void TfrmTefConfig::QuandoFinalizarTransacao(TZOZuTEFResp& resposta, TZOZuTEFStatusTransacao status) {
  // Only automatic and manual success count as success; every other status is a failure.
  const bool sucesso = status == TZOZuTEFStatusTransacao::tefstsSucessoAutomatico ||
                       status == TZOZuTEFStatusTransacao::tefstsSucessoManual;
  TListaPagamentos& pagamentos = fVenda->Pagamentos;
  bool mudou = false;
  const std::string& header = resposta.Header();
  // A CRT confirms the payment on success and cancels it otherwise. A CNC cancels, on success, the
  // payment with the cancelled transaction's NSU. An ADM cancels by its own NSU only when it names
  // a cancelled NSU and carries a first-copy receipt.
  if (header == "CRT") {
    mudou = sucesso ? pagamentos.ConfirmarPagamento(resposta.Rede, resposta.NSU, resposta.ValorTotal)
                    : pagamentos.CancelarPagamento(resposta.Rede, resposta.NSU, resposta.ValorTotal);
  } else if (header == "CNC") {
    if (sucesso) mudou = pagamentos.CancelarPagamento(resposta.Rede, resposta.NSUTransacaoCancelada, resposta.ValorTotal);
  } else if (header == "ADM") {
    if (sucesso && !resposta.NSUTransacaoCancelada.empty() && !resposta.ImagemComprovante1aVia().empty())
      mudou = pagamentos.CancelarPagamento(resposta.Rede, resposta.NSU, resposta.ValorTotal);
  }
  // The payments grid is redrawn only when the list really changed.
  if (mudou) AtualizarPagamentosNaInterface();
}

void TfrmTefConfig::QuandoFinalizarOperacao(TZOZuTEFResp& resposta) {
  Log("");
  Log("");
  Log("------ Fim da Operação ------");
  Log(std::string("Sucesso: ") + (resposta.Sucesso ? "SIM" : "NÃO"));
  Log("Resultado: " + resposta.TextoEspecialOperador);
  // Card details are logged only for operations with a value above zero.
  if (resposta.ValorTotal > 0) {
    Log("");
    Log("- Rede: " + resposta.Rede);
    Log("- NSU: " + resposta.NSU);
    Log("- Parcelas: " + std::to_string(resposta.QtdParcelas) + ", parcelado por: " +
        std::string(NomeEnum(resposta.ParceladoPor)));
    Log(std::string("- Tipo Cartão: ") + (resposta.Debito ? "Debito" : resposta.Credito ? "Crédito" : ""));
    Log(" - Valor: " + ValorBrasileiro(resposta.ValorTotal));
    if (fTEF->Modelo() == TZOZuTEFAPITipo::tefApiPayGoWeb)
      Log("- PWINFO_REQNUM: " + resposta.LeInformacao(50, 0).AsString());
  }
  if (!resposta.Sucesso) {
    std::string mensagem = resposta.TextoEspecialOperador;
    // The upper-cased text is searched, so "pendente" also matches. With tefpenPerguntar the
    // message is cleared, so no error box opens.
    if (Contem(text::UpperAscii(mensagem), "PENDENTE")) {
      switch (fTEF->TratamentoTransacaoPendente()) {
        case TZOZuTEFTratamentoTransacaoPendente::tefpenConfirmar: mensagem += "\r\nTransação será CONFIRMADA"; break;
        case TZOZuTEFTratamentoTransacaoPendente::tefpenEstornar: mensagem += "\r\nTransação será ESTORNADA"; break;
        case TZOZuTEFTratamentoTransacaoPendente::tefpenPerguntar: mensagem.clear(); break;
      }
    }
    if (!mensagem.empty()) MessageDlg(mensagem, TMsgDlgType::mtError, mbOKOnly);
    return;
  }
  // A successful CRT ends here, with no confirmation or printing in this method.
  if (resposta.Header() == "CRT") return;
  // The transaction is confirmed here only when automatic confirmation is off and the response
  // asks for it. Receipts are printed in either case.
  if (!fTEF->ConfirmarTransacaoAutomaticamente && resposta.Confirmar)
    fTEF->FinalizarTransacao(TZOZuTEFStatusTransacao::tefstsSucessoAutomatico);
  ImprimirTodosComprovantes();
}

}  // namespace norvex::tef
