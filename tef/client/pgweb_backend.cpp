/*
 * Adapts the component's generic TEF operations to the PayGo Web driver held in driver_.
 * Inicializar copies the component's settings into the driver before starting it: working folder,
 * server split into IP and port, automation data and pending-transaction policy. The payment,
 * administrative and cancel methods each build a list of PWINFO items and pass it to Executar,
 * which starts a transaction on the driver and then runs it. LigarEventos, called once from the
 * constructor, routes the driver's callbacks to the component's handlers, and
 * InterpretarDadosDaTransacao copies the driver's result lines into the last response. pendente_
 * carries a host-reported pending transaction to ResolverTransacaoPendente, and is emptied after
 * driver initialisation and at the start of each operation.
 */
#include "tef/client/pgweb_backend.h"

#include <cstdio>

#include "platform/time/format_settings.h"
#include "tef/client/pgweb_capture.h"
#include "tef/client/pgweb_resp.h"
#include "tef/client/tef_api.h"
#include "tef/client/tef_texto.h"

namespace norvex::tef {

using namespace pgweb;

namespace {

// Any code other than the four listed, including unknown ones, becomes tedTodos, so the field then
// accepts every kind of input.
TZOZuTEFAPITiposEntrada TipoEntrada(std::uint8_t pwtyp) {
  switch (pwtyp) {
    case PWTYP_ReadOnly: return TZOZuTEFAPITiposEntrada::tedApenasLeitura;
    case PWTYP_Numerico: return TZOZuTEFAPITiposEntrada::tedNumerico;
    case PWTYP_Alfabetico: return TZOZuTEFAPITiposEntrada::tedAlfabetico;
    case PWTYP_AlfaNume: return TZOZuTEFAPITiposEntrada::tedAlfaNum;
    default: return TZOZuTEFAPITiposEntrada::tedTodos;
  }
}

// The two kValidacaoSenha* codes map to manager and technical password checks; any unlisted code
// gives valdNenhuma, so the component does no validation of its own.
TZOZuTEFAPIValidacaoDado Validacao(std::uint8_t pwval) {
  using V = TZOZuTEFAPIValidacaoDado;
  switch (pwval) {
    case PWVAL_NaoVazio: return V::valdNaoVazio;
    case PWVAL_Modulo10: return V::valdDigMod10;
    case PWVAL_CPF_CNPJ: return V::valdCPFouCNPJ;
    case PWVAL_MMAA: return V::valdMesAno;
    case PWVAL_DDMMAA: return V::valdDiaMesAno;
    case PWVAL_DuplaDigitacao: return V::valdDuplaDigitacao;
    case kValidacaoSenhaGerente: return V::valdSenhaGerente;
    case kValidacaoSenhaTecnica: return V::valdSenhaTecnica;
    default: return V::valdNenhuma;
  }
}

// Copies the driver's field description one member at a time; only entry type, validation and
// barcode type need a code mapping.
TZOZuTEFAPIDefinicaoCampo DefinicaoComponente(const TZOZuTEFPGWebAPIDefinicaoCampo& d) {
  TZOZuTEFAPIDefinicaoCampo c;
  c.TituloPergunta = d.Titulo;
  c.MascaraDeCaptura = d.MascaraDeCaptura;
  c.TipoDeEntrada = TipoEntrada(d.TiposEntradaPermitidos);
  c.TamanhoMinimo = d.TamanhoMinimo;
  c.TamanhoMaximo = d.TamanhoMaximo;
  c.ValorMinimo = d.ValorMinimo;
  c.ValorMaximo = d.ValorMaximo;
  c.OcultarDadosDigitados = d.OcultarDadosDigitados;
  c.ValidacaoDado = Validacao(d.ValidacaoDado);
  c.ValorInicial = d.ValorInicial;
  c.MsgErroDeValidacao = d.MsgValidacao;
  c.MsgErroDadoMaior = d.MsgDadoMaior;
  c.MsgErroDadoMenor = d.MsgDadoMenor;
  c.MsgConfirmacaoDuplaDigitacao = d.MsgConfirmacao;
  // Codes 0 to 2 are cast straight to TZOZuTEFAPITipoBarras, so they must match that enum's first
  // three values; any larger code, such as 5, becomes tbQualquer.
  c.TipoEntradaCodigoBarras = d.TipoEntradaCodigoBarras <= 2
                                  ? static_cast<TZOZuTEFAPITipoBarras>(d.TipoEntradaCodigoBarras)
                                  : TZOZuTEFAPITipoBarras::tbQualquer;
  // The PWINFO identifier is passed on so the application can tell which item is being asked for.
  c.TipoCampo = d.Identificador;
  return c;
}

// Masks the middle of a full card number before it is kept in a file.
std::string MascararPAN(std::string valor) {
  // Masks only when SoNumeros(valor) is longer than 10 characters; shorter values are kept
  // unchanged.
  if (SoNumeros(valor).size() > 10) {
    // Keeps the first six and last four characters. For example, "4111111111111111" becomes
    // "411111******1111": with 16 characters, i runs from 6 to 11. Positions count characters, so
    // any separators in the value count too.
    for (std::size_t i = 6; i + 4 < valor.size(); ++i) valor[i] = '*';
  }
  return valor;
}

// Gives the amount as integer text in centavos, the form the cancel request sends for
// PWINFO_TRNORIGAMNT.
std::string Centavos(double valor) {
  return std::to_string(Currency::FromDouble(valor).ToCentavos());
}

}  // namespace

// AOwner must be non-null and must outlive this object, because api_ keeps a reference to it. The
// events are bound here once and never rebound.
TZOZuTEFAPIClassPayGoWeb::TZOZuTEFAPIClassPayGoWeb(TZOZuTEFAPI* AOwner)
    : TZOZuTEFAPIClass(AOwner), api_(*AOwner) {
  fpTEFRespClass = ClasseDeResposta<TZOZuTEFRespPayGoWeb>();
  LigarEventos();
}

void TZOZuTEFAPIClassPayGoWeb::SetDiretorioTrabalho(const std::string& valor) {
  // Setting the same value is a no-op even after initialisation; only a real change is refused.
  if (valor == diretorioTrabalho_) return;
  if (fpInicializado) {
    api_.DoException(Formatar("%s não pode ser modificado após TEF Inicializado",
                              {"TZOZuTEFAPIClassPayGoWeb.DiretorioTrabalho"}));
  }
  diretorioTrabalho_ = valor;
}

void TZOZuTEFAPIClassPayGoWeb::LigarEventos() {
  // Every driver log line goes to the component's log and is marked as handled.
  driver_.OnGravarLog = [this](const std::string& linha, bool& tratado) {
    api_.GravarLog(linha);
    tratado = true;
  };
  driver_.OnExibeMensagem = [this](const std::string& mensagem,
                                   TZOZuTEFPGWebAPITerminalMensagem terminal, std::int32_t ms) {
    // Operator and client map to their own screens; any other terminal value shows on all screens.
    const TZOZuTEFAPITela tela = terminal == TZOZuTEFPGWebAPITerminalMensagem::tmOperador
                                     ? TZOZuTEFAPITela::telaOperador
                                 : terminal == TZOZuTEFPGWebAPITerminalMensagem::tmCliente
                                     ? TZOZuTEFAPITela::telaCliente
                                     : TZOZuTEFAPITela::telaTodas;
    api_.QuandoExibirMensagem(mensagem, tela, ms);
  };
  driver_.OnExibeMenu = [this](const std::string& titulo, const std::vector<std::string>& opcoes,
                               std::int32_t& item, bool& cancelado) {
    api_.QuandoPerguntarMenu(titulo, opcoes, item);
    // The component signals a cancelled menu with a negative item.
    cancelado = item < 0;
  };
  driver_.OnObtemCampo = [this](const TZOZuTEFPGWebAPIDefinicaoCampo& definicao,
                                std::string& resposta, bool& validado, bool& cancelado) {
    api_.QuandoPerguntarCampo(DefinicaoComponente(definicao), resposta, validado, cancelado);
    // Amounts typed as "12.34" go to the library in centavos.
    const auto ponto = resposta.rfind('.');
    // Applies to every field's reply, not only amounts. If the last '.' is followed by exactly two
    // characters, it is removed: "12.34" becomes "1234", while "1.5" and "12.345" are left as they
    // are.
    if (ponto != std::string::npos && resposta.size() - ponto - 1 == 2) resposta.erase(ponto, 1);
  };
  driver_.OnAguardaPinPad = [this](TZOZuTEFPGWebAPIOperacaoPinPad operacao, bool& cancelar) {
    // Without a handler the event returns at once and leaves cancelar as the driver set it.
    if (!api_.QuandoEsperarOperacao) return;
    using Op = TZOZuTEFPGWebAPIOperacaoPinPad;
    TZOZuTEFAPIOperacaoAPI espera = TZOZuTEFAPIOperacaoAPI::opapiPinPad;
    // Card reading and chip steps, keypad typing, card removal and QR reading get their own wait
    // kinds; any other PIN-pad operation keeps the generic opapiPinPad.
    switch (operacao) {
      case Op::ppGetCard:
      case Op::ppGetPIN:
      case Op::ppGoOnChip:
      case Op::ppFinishChip: espera = TZOZuTEFAPIOperacaoAPI::opapiPinPadLerCartao; break;
      case Op::ppGetData:
      case Op::ppConfirmData:
      case Op::ppGenericCMD:
      case Op::ppDataConfirmation:
      case Op::ppGetUserData: espera = TZOZuTEFAPIOperacaoAPI::opapiPinPadDigitacao; break;
      case Op::ppRemoveCard: espera = TZOZuTEFAPIOperacaoAPI::opapiRemoveCartao; break;
      case Op::ppLerQRCode: espera = TZOZuTEFAPIOperacaoAPI::opapiLeituraQRCode; break;
      default: break;
    }
    api_.QuandoEsperarOperacao(espera, cancelar);
  };
  driver_.OnExibeQRCode = [this](const std::string& dados) {
    if (!api_.QuandoExibirQRCode) {
      // A missing handler is reported through DoException before the empty handler would be
      // called.
      api_.DoException(
          Formatar("Evento %s não foi implementado na sua aplicação", {"QuandoExibirQRCode"}));
    }
    api_.QuandoExibirQRCode(dados);
  };
}

void TZOZuTEFAPIClassPayGoWeb::Inicializar() {
  // A second call while initialised does nothing, so settings changed afterwards do not reach the
  // driver.
  if (fpInicializado) return;
  std::string dir = diretorioTrabalho_;
  // No separator is added, so "PGWeb" is appended directly to whatever DiretorioTrabalho()
  // returns.
  if (dir.empty()) dir = api_.DiretorioTrabalho() + "PGWeb";
  const std::string& servidor = api_.DadosTerminal.EnderecoServidor;
  // The address is split at its first ':', so "srv:4000" gives IP "srv" and port "4000". Without a
  // ':', substr(0, npos) keeps the whole string as the IP and the port is left empty.
  const auto doisPontos = servidor.find(':');
  driver_.SetDiretorioTrabalho(dir);
  driver_.SetEnderecoIP(servidor.substr(0, doisPontos));
  driver_.SetPortaTCP(doisPontos == std::string::npos ? std::string()
                                                      : servidor.substr(doisPontos + 1));
  const TZOZuTEFAPIDadosAutomacao& automacao = api_.DadosAutomacao;
  driver_.SetNomeAplicacao(automacao.NomeAplicacao());
  driver_.SetVersaoAplicacao(automacao.VersaoAplicacao());
  driver_.SetSoftwareHouse(automacao.NomeSoftwareHouse());
  driver_.SetNomeEstabelecimento(api_.DadosEstabelecimento.RazaoSocial());
  driver_.SuportaSaque = automacao.SuportaSaque;
  driver_.SuportaDesconto = automacao.SuportaDesconto;
  driver_.ImprimeViaClienteReduzida = automacao.ImprimeViaClienteReduzida;
  driver_.SuportaViasDiferenciadas = automacao.SuportaViasDiferenciadas;
  driver_.UtilizaSaldoTotalVoucher = automacao.UtilizaSaldoTotalVoucher;
  driver_.ExibicaoQRCode = static_cast<TZOZuTEFPGWebAPIExibicaoQRCode>(api_.ExibicaoQRCode);
  // The host confirms pending transactions by itself only under the tefpenConfirmar policy.
  driver_.ConfirmarTransacoesPendentesNoHost =
      api_.TratamentoTransacaoPendente() == TZOZuTEFTratamentoTransacaoPendente::tefpenConfirmar;
  // Under tefpenPerguntar the handler records the five references in pendente_ and shows the
  // network and NSU through ProcessarTransacaoPendente, then answers status 0. Under any other
  // policy no handler is set.
  if (api_.TratamentoTransacaoPendente() == TZOZuTEFTratamentoTransacaoPendente::tefpenPerguntar) {
    driver_.OnAvaliarTransacaoPendente = [this](std::uint32_t& status, const std::string& reqNum,
                                                const std::string& locRef, const std::string& extRef,
                                                const std::string& virtMerch,
                                                const std::string& authSyst) {
      pendente_ = {reqNum, locRef, extRef, virtMerch, authSyst};
      api_.ProcessarTransacaoPendente(
          Formatar("Transação Pendente.\r\nRede: %s\r\nNSU: %s", {authSyst, extRef}));
      status = 0;
    };
  } else {
    driver_.OnAvaliarTransacaoPendente = nullptr;
  }
  driver_.Inicializar();
  // Emptied after the driver starts, so a reference recorded while it started does not carry over
  // into later operations.
  pendente_ = {};
  TZOZuTEFAPIClass::Inicializar();
}

void TZOZuTEFAPIClassPayGoWeb::DesInicializar() {
  driver_.DesInicializar();
  TZOZuTEFAPIClass::DesInicializar();
}

void TZOZuTEFAPIClassPayGoWeb::IniciarMetodoOperacao(TZOZuTEFAPIMetodo AMetodo) {
  // The base step runs first; the pending reference and the last response are then emptied before
  // ConfirmarTransacoesPendentes runs.
  TZOZuTEFAPIClass::IniciarMetodoOperacao(AMetodo);
  pendente_ = {};
  // Nothing of the previous operation may pass for this one's (a pending
  // transaction reported by the host is shown with this response).
  api_.UltimaRespostaTEF().Clear();
  api_.ConfirmarTransacoesPendentes();
}

void TZOZuTEFAPIClassPayGoWeb::InterpretarDadosDaTransacao() {
  TZOZuTEFAPIClass::InterpretarDadosDaTransacao();
  TZOZuTEFResp& resp = api_.UltimaRespostaTEF();
  resp.ViaClienteReduzida = api_.DadosAutomacao.ImprimeViaClienteReduzida;
  for (const std::string& linha : driver_.DadosDaTransacao().Linhas()) {
    const auto igual = linha.find('=');
    if (igual == std::string::npos) continue;
    // Keys that are not numbers become -1 and are skipped, as are keys above 0x7FFFFFFF. So
    // "abc=1" and "-5=x" are both dropped.
    const std::int64_t numero = StrToInt64Def(linha.substr(0, igual), -1);
    if (numero < 0 || numero > 0x7FFFFFFF) continue;
    // Everything after the first '=' is kept, including any further '=' characters.
    std::string valor = linha.substr(igual + 1);
    if (numero == PWINFO_CARDFULLPAN) valor = MascararPAN(valor);
    resp.Conteudo().GravaInformacao(static_cast<std::int32_t>(numero), 0, std::string_view(valor));
  }
  // Called only after all lines are stored, so the response's properties are filled from the
  // complete content.
  resp.ConteudoToProperty();
}

bool TZOZuTEFAPIClassPayGoWeb::Executar(std::uint8_t operacao, const TZOZuTEFParametros& parametros) {
  // The transaction must be started with its parameters before it is executed; the driver's result
  // is returned as is.
  driver_.IniciarTransacao(operacao, parametros);
  return driver_.ExecutarTransacao();
}

bool TZOZuTEFAPIClassPayGoWeb::EfetuarPagamento(Currency ValorPagto,
                                                TZOZuTEFModalidadePagamento Modalidade,
                                                TZOZuTEFTiposCartao CartoesAceitos,
                                                TZOZuTEFModalidadeFinanciamento Financiamento,
                                                std::uint8_t Parcelas, TDateTime DataPreDatado) {
  VerificarIdentificadorVendaInformado();
  // Zero and negative amounts are both refused, before any parameter is built.
  if (ValorPagto <= Currency()) api_.DoException("Valor do Pagamento inválido");

  TZOZuTEFParametros p;
  p.SetValueInfo(PWINFO_FISCALREF, api_.RespostasTEF().IdentificadorTransacao());
  // Exponent "2" goes together with PWINFO_TOTAMNT in centavos.
  p.SetValueInfo(PWINFO_CURREXP, "2");
  p.SetValueInfo(PWINFO_TOTAMNT, std::to_string(ValorPagto.ToCentavos()));
  p.SetValueInfo(PWINFO_CURRENCY, std::to_string(api_.DadosAutomacao.MoedaISO4217));
  using M = TZOZuTEFModalidadePagamento;
  switch (Modalidade) {
    case M::tefmpCartao: p.SetValueInfo(PWINFO_PAYMNTTYPE, "1"); break;
    case M::tefmpDinheiro: p.SetValueInfo(PWINFO_PAYMNTTYPE, "2"); break;
    case M::tefmpCheque: p.SetValueInfo(PWINFO_PAYMNTTYPE, "4"); break;
    case M::tefmpCarteiraVirtual: p.SetValueInfo(PWINFO_PAYMNTTYPE, "8"); break;
    default: break;
  }
  using T = TZOZuTEFTipoCartao;
  // Accepted card types are added up as bit values, so credit plus debit gives 3. With none of
  // them set, PWINFO_CARDTYPE is not sent.
  int cartoes = 0;
  if (CartoesAceitos.Contem(T::teftcCredito)) cartoes += 1;
  if (CartoesAceitos.Contem(T::teftcDebito)) cartoes += 2;
  if (CartoesAceitos.Contem(T::teftcVoucher)) cartoes += 4;
  if (CartoesAceitos.Contem(T::teftcPrivateLabel)) cartoes += 8;
  if (CartoesAceitos.Contem(T::teftcFrota)) cartoes += 16;
  if (CartoesAceitos.Contem(T::teftcOutros)) cartoes += 128;
  if (cartoes != 0) p.SetValueInfo(PWINFO_CARDTYPE, std::to_string(cartoes));
  using F = TZOZuTEFModalidadeFinanciamento;
  int financiamento = 0;
  switch (Financiamento) {
    case F::tefmfAVista: financiamento = 1; break;
    case F::tefmfParceladoEmissor: financiamento = 2; break;
    case F::tefmfParceladoEstabelecimento: financiamento = 4; break;
    case F::tefmfPredatado: financiamento = 8; break;
    case F::tefmfCreditoEmissor: financiamento = 16; break;
    default: break;
  }
  // A financing type, instalment count or date that is zero is left out, so the library asks for
  // it or uses its own default.
  if (financiamento != 0) p.SetValueInfo(PWINFO_FINTYPE, std::to_string(financiamento));
  if (Parcelas != 0) p.SetValueInfo(PWINFO_INSTALLMENTS, std::to_string(Parcelas));
  if (DataPreDatado != 0) p.SetValueInfo(PWINFO_INSTALLMDATE, FormatDateTime("ddmmyy", DataPreDatado));
  if (!Autorizador.empty()) p.SetValueInfo(PWINFO_AUTHSYST, Autorizador);
  return Executar(OperacaoVenda, p);
}

bool TZOZuTEFAPIClassPayGoWeb::EfetuarAdministrativa(TZOZuTEFOperacao OperacaoAdm) {
  using O = TZOZuTEFOperacao;
  // Any operation not listed falls back to code 32.
  int codigo = 32;
  switch (OperacaoAdm) {
    case O::tefopPagamento: codigo = 33; break;
    case O::tefopTesteComunicacao: codigo = 0; break;
    case O::tefopVersao: codigo = 252; break;
    case O::tefopFechamento: codigo = 40; break;
    case O::tefopCancelamento: codigo = 34; break;
    case O::tefopReimpressao: codigo = 16; break;
    case O::tefopPrePago: codigo = 35; break;
    case O::tefopPreAutorizacao: codigo = 41; break;
    case O::tefopConsultaSaldo: codigo = 38; break;
    case O::tefopConsultaCheque: codigo = 36; break;
    case O::tefopPagamentoConta: codigo = 52; break;
    case O::tefopRelatResumido: codigo = 21; break;
    case O::tefopRelatSintetico: codigo = 17; break;
    case O::tefopRelatDetalhado: codigo = 18; break;
    default: break;
  }
  return EfetuarAdministrativa(std::to_string(codigo));
}

bool TZOZuTEFAPIClassPayGoWeb::EfetuarAdministrativa(const std::string& CodOperacaoAdm) {
  const int codigo = StrToIntDef(CodOperacaoAdm, -1);
  // A code that is not a number or lies outside 0 to 255 uses OperacaoAdministrativa instead;
  // "300" and "x" both give the default 32.
  const std::uint8_t operacao =
      codigo >= 0 && codigo <= 255 ? static_cast<std::uint8_t>(codigo) : OperacaoAdministrativa;
  TZOZuTEFParametros p;
  if (!Autorizador.empty()) p.SetValueInfo(PWINFO_AUTHSYST, Autorizador);
  const std::string& identificador = api_.RespostasTEF().IdentificadorTransacao();
  if (!identificador.empty()) p.SetValueInfo(PWINFO_FISCALREF, identificador);
  return Executar(operacao, p);
}

bool TZOZuTEFAPIClassPayGoWeb::CancelarTransacao(const std::string& NSU,
                                                 const std::string& CodigoAutorizacaoTransacao,
                                                 TDateTime DataHoraTransacao, double Valor,
                                                 const std::string& CodigoFinalizacao,
                                                 const std::string& Rede) {
  TZOZuTEFParametros p;
  p.SetValueInfo(PWINFO_TRNORIGNSU, NSU);
  p.SetValueInfo(PWINFO_TRNORIGDATE, FormatDateTime("ddmmyy", DataHoraTransacao));
  p.SetValueInfo(PWINFO_TRNORIGTIME, FormatDateTime("hhnnss", DataHoraTransacao));
  p.SetValueInfo(PWINFO_TRNORIGAMNT, Centavos(Valor));
  p.SetValueInfo(PWINFO_TRNORIGAUTH, CodigoAutorizacaoTransacao);
  // The same code is sent as both PWINFO_TRNORIGAUTH and PWINFO_TRNORIGAUTHCODE.
  p.SetValueInfo(PWINFO_TRNORIGAUTHCODE, CodigoAutorizacaoTransacao);
  // The stored response is searched only when both the network and the finalisation code are
  // given; if it is not found, only the original data passed in is sent.
  if (!Rede.empty() && !CodigoFinalizacao.empty()) {
    const int indice = api_.RespostasTEF().AcharTransacao(Rede, NSU, CodigoFinalizacao);
    if (indice >= 0) {
      const TZOZuTEFResp& r = api_.RespostasTEF().Items(indice);
      p.SetValueInfo(PWINFO_TRNORIGLOCREF, r.Finalizacao);
      p.SetValueInfo(PWINFO_TRNORIGREQNUM,
                     r.NSU_TEF.empty() ? std::to_string(r.NumeroLoteTransacao) : r.NSU_TEF);
      for (std::uint16_t item : {PWINFO_CARDTYPE, PWINFO_VIRTMERCH, PWINFO_AUTMERCHID, PWINFO_FINTYPE}) {
        const std::string valor = r.LeInformacao(item, 0).AsBinary();
        if (!valor.empty()) p.SetValueInfo(item, valor);
      }
    }
  }
  // A given network takes precedence over Autorizador for PWINFO_AUTHSYST.
  if (!Rede.empty()) {
    p.SetValueInfo(PWINFO_AUTHSYST, Rede);
  } else if (!Autorizador.empty()) {
    p.SetValueInfo(PWINFO_AUTHSYST, Autorizador);
  }
  return Executar(OperacaoCancelamento, p);
}

std::uint32_t TZOZuTEFAPIClassPayGoWeb::StatusPayGo(TZOZuTEFStatusTransacao AStatus) {
  using S = TZOZuTEFStatusTransacao;
  switch (AStatus) {
    case S::tefstsSucessoAutomatico: return PWCNF_CNF_AUTO;
    case S::tefstsSucessoManual: return PWCNF_CNF_MANU_AUT;
    case S::tefstsErroImpressao: return PWCNF_REV_PRN_AUT;
    case S::tefstsErroDispesador: return PWCNF_REV_DISP_AUT;
    case S::tefstsErroEnergia: return PWCNF_REV_PWR_AUT;
    // Every status not listed, including manual undo, maps to PWCNF_REV_MANU_AUT.
    default: return PWCNF_REV_MANU_AUT;
  }
}

void TZOZuTEFAPIClassPayGoWeb::FinalizarTransacao(const std::string& Rede, const std::string& NSU,
                                                  const std::string& CodigoFinalizacao,
                                                  TZOZuTEFStatusTransacao AStatus) {
  const int indice = api_.RespostasTEF().AcharTransacao(Rede, NSU, CodigoFinalizacao);
  // An unknown transaction is reported through DoException, with network, NSU and finalisation
  // code in the message.
  if (indice < 0) {
    api_.DoException(Formatar("Transação não encontrada [%s]", {Rede + " " + NSU + " " + CodigoFinalizacao}));
  }
  const TZOZuTEFResp& r = api_.RespostasTEF().Items(indice);
  // The request number as the library wrote it (leading zeros included).
  const std::string reqNum = r.NSU_TEF.empty() ? std::to_string(r.NumeroLoteTransacao) : r.NSU_TEF;
  ConfirmarRespostaGuardada(StatusPayGo(AStatus),
                            {reqNum, r.Finalizacao, r.NSU, r.Estabelecimento, r.Rede});
}

void TZOZuTEFAPIClassPayGoWeb::ConfirmarRespostaGuardada(std::uint32_t status,
                                                        const Referencias& referencias) {
  // Only EZOZuTEFPayGoWebTransacaoInvalida is caught here; any other failure from the driver
  // propagates to the caller.
  try {
    driver_.FinalizarTransacao(status, referencias.reqNum, referencias.locRef, referencias.extRef,
                               referencias.virtMerch, referencias.authSyst);
  } catch (const EZOZuTEFPayGoWebTransacaoInvalida&) {
    // Resolved before: a run that died between the confirmation and noting
    // it in the response's file. The response is then noted as resolved.
    api_.GravarLog(Formatar(
        "  Transação já resolvida na PGWebLib, dada como finalizada. Rede: %s NSU: %s",
        {referencias.authSyst, referencias.extRef}));
  }
}

void TZOZuTEFAPIClassPayGoWeb::ResolverTransacaoPendente(TZOZuTEFStatusTransacao AStatus) {
  // A pending transaction the host reported, or else the response we hold.
  const bool doHost = !pendente_.reqNum.empty();
  Referencias referencias = pendente_;
  // pendente_ is emptied before the work is done, so a failure below does not leave it behind for
  // a second attempt.
  pendente_ = {};
  if (!doHost) {
    const TZOZuTEFResp& r = api_.UltimaRespostaTEF();
    const auto item = [&r](std::uint16_t info) { return r.LeInformacao(info, 0).AsBinary(); };
    // Without a host-reported transaction, the five references are read back from the last
    // response's PWINFO items.
    referencias = {item(PWINFO_REQNUM), item(PWINFO_AUTLOCREF), item(PWINFO_AUTEXTREF),
                   item(PWINFO_VIRTMERCH), item(PWINFO_AUTHSYST)};
  }
  if (referencias.reqNum.empty()) api_.DoException("Não há transação Pendente");
  // A host-reported transaction goes straight to the driver, so an invalid-transaction error
  // propagates. A stored response goes through ConfirmarRespostaGuardada, which treats that error
  // as already resolved.
  if (doHost) {
    driver_.FinalizarTransacao(StatusPayGo(AStatus), referencias.reqNum, referencias.locRef,
                               referencias.extRef, referencias.virtMerch, referencias.authSyst);
  } else {
    ConfirmarRespostaGuardada(StatusPayGo(AStatus), referencias);
  }
}

void TZOZuTEFAPIClassPayGoWeb::AbortarTransacaoEmAndamento() { driver_.AbortarTransacao(); }

void TZOZuTEFAPIClassPayGoWeb::ExibirMensagemPinPad(const std::string& MsgPinPad) {
  driver_.ExibirMensagemPinPad(MsgPinPad);
}

std::string TZOZuTEFAPIClassPayGoWeb::ObterDadoPinPad(TZOZuTEFAPIDadoPinPad TipoDado,
                                                      std::int16_t TimeOut) {
  struct Captura {
    std::uint16_t mensagem;
    std::uint8_t minimo, maximo;
  };
  // Each row holds a message id and the minimum and maximum length, in characters, for one
  // TipoDado, listed in the enum's order.
  static constexpr Captura kCapturas[] = {{1, 2, 2},   {2, 2, 2},   {3, 8, 9},   {4, 8, 9},
                                          {5, 10, 11}, {6, 10, 11}, {7, 11, 11}, {8, 11, 11},
                                          {9, 5, 11},  {10, 5, 11}, {11, 4, 4},  {12, 3, 3},
                                          {13, 14, 14}, {14, 14, 14}};
  const auto indice = static_cast<std::size_t>(TipoDado);
  // Any TipoDado at index 14 or above has no row and is refused.
  if (indice >= std::size(kCapturas)) {
    api_.DoException(Formatar("Captura Tipo: %s não suportada por: %s",
                              {std::to_string(indice), NomeClasse()}));
  }
  const Captura& c = kCapturas[indice];
  // TimeOut is given in milliseconds and converted to whole seconds by truncation, so 1500 gives 1
  // and 999 gives 0. Because TimeOut is an int16, the longest wait is 32 seconds.
  return driver_.ObterDadoPinPad(c.mensagem, c.minimo, c.maximo,
                                 static_cast<std::int16_t>(TimeOut / 1000));
}

std::uint8_t TZOZuTEFAPIClassPayGoWeb::VerificarPresencaPinPad() {
  return driver_.VerificarPresencaPinPad();
}

}  // namespace norvex::tef
