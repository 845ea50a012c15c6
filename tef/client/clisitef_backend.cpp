/*
 * Configures CliSiTef from the component's terminal and automation data, then turns each payment,
 * administrative operation or cancellation into a library function code plus additional parameters
 * and preset answers in RespostasPorTipo, which ExecutarFuncao then runs with a value in cents.
 * FinalizarTransacao confirms or undoes a function at most once per document, tracked in
 * documentosFinalizados_, and it always clears RespostasPorTipo and iniciouRequisicao_.
 * InterpretarDadosDaTransacao moves the stored response into properties and marks it failed from
 * ultimoRetorno_. PinPad data capture builds fixed-width requests and cuts the value out of the
 * fixed-width answer.
 */
#include "tef/client/clisitef_backend.h"

#include <algorithm>
#include <set>
#include <vector>

#include "tef/client/clisitef_funcoes.h"
#include "tef/client/clisitef_resp.h"
#include "tef/client/clisitef_texto.h"
#include "tef/client/tef_api.h"
#include "tef/client/tef_texto.h"

namespace norvex::tef {

using namespace clisitef;

namespace {

// Cuts or right-pads with spaces to exactly tamanho characters: ("ABC", 5) gives "ABC  " and
// ("ABCDEFGH", 4) gives "ABCD".
std::string Completar(const std::string& texto, std::size_t tamanho) {
  std::string saida = texto.substr(0, tamanho);
  saida.resize(tamanho, ' ');
  return saida;
}

}  // namespace

TZOZuTEFAPIClassCliSiTef::TZOZuTEFAPIClassCliSiTef(TZOZuTEFAPI* AOwner)
    : TZOZuTEFAPIClass(AOwner), api_(*AOwner) {
  fpTEFRespClass = ClasseDeResposta<TZOZuTEFRespCliSiTef>();
}

// ------------------------------------------------------------ life cycle

std::string TZOZuTEFAPIClassCliSiTef::ParametrosConfiguracao() const {
  // The configuration lines are joined with ";" inside one pair of brackets, for example "[A;B]".
  // The ParmsClient block is appended only when both the store's and the software house's CNPJ are
  // non-empty after trimming, with ";" before it only if something precedes it.
  std::string parametros = Juntar(ParamAdicConfig, ";");
  if (!parametros.empty()) parametros = "[" + parametros + "]";
  const std::string cnpjLoja = Trim(api_.DadosEstabelecimento.CNPJ);
  const std::string cnpjSH = Trim(api_.DadosAutomacao.CNPJSoftwareHouse);
  if (!cnpjLoja.empty() && !cnpjSH.empty()) {
    if (!parametros.empty()) parametros += ";";
    parametros += "[ParmsClient=1=" + cnpjLoja + ";2=" + cnpjSH + "]";
  }
  return parametros;
}

void TZOZuTEFAPIClassCliSiTef::Inicializar() {
  if (fpInicializado) return;
  // Loads the library and resolves its functions here, so a missing file or function throws before
  // any configuration is sent.
  cliSiTef_.SetInicializada(true);

  const TZOZuTEFAPIDadosAutomacao& automacao = api_.DadosAutomacao;
  const TZOZuTEFAPIDadosTerminal& terminal = api_.DadosTerminal;
  // Only the digits count, so "COM3" becomes port 3; no digits or a port of 0 leaves PortaPinPad
  // with an empty value.
  const std::int64_t porta = StrToInt64Def(SoNumeros(terminal.PortaPinPad), 0);
  ParamAdicConfig.SetValues("PortaPinPad", porta >= 1 ? std::to_string(porta) : "");
  ParamAdicConfig.SetValues("MultiplosCupons", automacao.SuportaViasDiferenciadas ? "1" : "");
  // The software house name is cut or padded to 8 characters, then "10" is appended.
  ParamAdicConfig.SetValues("VersaoAutomacaoCielo",
                            automacao.SuportaDesconto
                                ? Completar(automacao.NomeSoftwareHouse(), 8) + "10"
                                : "");
  const std::string parametros = ParametrosConfiguracao();

  // Blank fields fall back to defaults. Trim is used only for the test, so a non-blank value is
  // sent untrimmed.
  const std::string endereco =
      Trim(terminal.EnderecoServidor).empty() ? "localhost" : terminal.EnderecoServidor;
  // The store code is CodEmpresa if set, else CodFilial, else "00000000".
  const std::string loja = !Trim(terminal.CodEmpresa).empty()  ? terminal.CodEmpresa
                           : !Trim(terminal.CodFilial).empty() ? terminal.CodFilial
                                                               : "00000000";
  const std::string numero = Trim(terminal.CodTerminal).empty() ? "SE000001" : terminal.CodTerminal;
  api_.GravarLog("*** ConfiguraIntSiTefInterativoEx.  EnderecoIP: " + endereco +
                 " CodigoLoja: " + loja + " NumeroTerminal: " + numero + " Resultado: 0" +
                 " ParametrosAdicionais: " + parametros);
  const std::int32_t ret =
      cliSiTef_.ConfiguraIntSiTefInterativoEx(endereco, loja, numero, parametros);
  // A non-zero code is reported through DoException with its configuration text, which is empty
  // for codes without one.
  if (ret != 0) api_.DoException(TZOZuTEFCliSiTefAPI::TraduzirErroInicializacao(ret));

  api_.GravarLog("   Inicializado CliSiTEF");
  // The base class's Inicializar runs only after the configuration call and its check.
  TZOZuTEFAPIClass::Inicializar();
}

void TZOZuTEFAPIClassCliSiTef::DesInicializar() {
  // Unloads the library; the next call of any wrapper reloads it lazily.
  cliSiTef_.SetInicializada(false);
  TZOZuTEFAPIClass::DesInicializar();
}

// ------------------------------------------------------------ operations

std::int32_t TZOZuTEFAPIClassCliSiTef::FuncaoPagamento(TZOZuTEFModalidadePagamento Modalidade,
                                                       TZOZuTEFTiposCartao CartoesAceitos) {
  using M = TZOZuTEFModalidadePagamento;
  using T = TZOZuTEFTipoCartao;
  // Cash, cheque and virtual wallet get fixed codes whatever cards are accepted.
  if (Modalidade == M::tefmpDinheiro) return 0;
  if (Modalidade == M::tefmpCheque) return 1;
  if (Modalidade == M::tefmpCarteiraVirtual) return 122;
  const bool credito = CartoesAceitos.Contem(T::teftcCredito);
  const bool debito = CartoesAceitos.Contem(T::teftcDebito);
  // Accepting both credit and debit, or no card kind at all, gives 0. Credit and debit are checked
  // before the other kinds, so credit plus voucher gives 3.
  if (credito && debito) return 0;
  if (debito) return 2;
  if (credito) return 3;
  if (CartoesAceitos.Contem(T::teftcVoucher)) return 5;
  if (CartoesAceitos.Contem(T::teftcFrota)) return 7;
  if (CartoesAceitos.Contem(T::teftcPrivateLabel)) return 15;
  return 0;
}

std::string TZOZuTEFAPIClassCliSiTef::Restricoes(std::int32_t Funcao,
                                                 TZOZuTEFModalidadeFinanciamento Financiamento) {
  using F = TZOZuTEFModalidadeFinanciamento;
  // Traced: function 3 with tefmfAVista collects "10", then 16;17;18;19;42;43, then
  // 18;35;44;28;27. The set drops the repeated 18 and gives "[10;16;17;18;19;27;28;35;42;43;44]".
  // Function 1 never gets "10", and with any other financing mode it gives "[]".
  std::set<std::string> codigos;  // ordered as texts, each once
  const auto incluir = [&](const std::string& lista) {
    for (const std::string& codigo : Dividir(lista, ';')) codigos.insert(codigo);
  };
  if (Funcao != 1) incluir("10");
  if (Funcao == 2) incluir("24;26;27;28;29;30;34;35;44;73");
  if (Funcao == 3) incluir("16;17;18;19;42;43");
  if (Financiamento == F::tefmfAVista) incluir("18;35;44;28;27");
  if (Financiamento == F::tefmfParceladoEmissor) incluir("16;24;26;34;27");
  if (Financiamento == F::tefmfParceladoEstabelecimento) incluir("16;24;26;34;28");
  std::string saida;
  for (const std::string& codigo : codigos) saida += (saida.empty() ? "" : ";") + codigo;
  return "[" + saida + "]";
}

bool TZOZuTEFAPIClassCliSiTef::EfetuarPagamento(Currency ValorPagto,
                                                TZOZuTEFModalidadePagamento Modalidade,
                                                TZOZuTEFTiposCartao CartoesAceitos,
                                                TZOZuTEFModalidadeFinanciamento Financiamento,
                                                std::uint8_t Parcelas, TDateTime DataPreDatado) {
  VerificarIdentificadorVendaInformado();
  // The check runs after VerificarIdentificadorVendaInformado, and a zero or negative amount is
  // refused before any parameter is changed.
  if (ValorPagto.ToDouble() <= 0) api_.DoException("Valor do Pagamento inválido");

  const std::int32_t funcao = FuncaoPagamento(Modalidade, CartoesAceitos);
  if (api_.ExibicaoQRCode == TZOZuTEFAPIExibicaoQRCode::qrapiExibirAplicacao) {
    // Added only once; any existing configuration line mentioning DevolveStringQRCode, whatever
    // its value, prevents the addition.
    const bool mencionado = std::any_of(
        ParamAdicConfig.Linhas().begin(), ParamAdicConfig.Linhas().end(),
        [](const std::string& l) { return l.find("DevolveStringQRCode") != std::string::npos; });
    if (!mencionado) ParamAdicConfig.Add("{DevolveStringQRCode=1}");
  }
  // Any line containing '[' is taken as caller-supplied restrictions, and then neither the
  // computed restrictions nor the configuration are appended.
  const bool temRestricoes =
      std::any_of(ParamAdicFuncao.Linhas().begin(), ParamAdicFuncao.Linhas().end(),
                  [](const std::string& l) { return l.find('[') != std::string::npos; });
  if (!temRestricoes) {
    std::string restricoes = Restricoes(funcao, Financiamento);
    const std::string config = Juntar(ParamAdicConfig, ";");
    // The computed restrictions come first, followed by the joined configuration after a ";".
    if (!config.empty()) restricoes += ";" + config;
    ParamAdicFuncao.Add(restricoes);
  }
  // Zero instalments and a zero date leave field types 505 and 506 unanswered.
  if (Parcelas != 0) RespostasPorTipo.SetValues("505", std::to_string(Parcelas));
  if (DataPreDatado != 0) {
    RespostasPorTipo.SetValues("506", FormatDateTime("ddmmyyyy", DataPreDatado));
  }
  // The amount is sent in cents.
  return ExecutarFuncao(funcao, ValorPagto.ToCentavos());
}

bool TZOZuTEFAPIClassCliSiTef::EfetuarAdministrativa(TZOZuTEFOperacao OperacaoAdm) {
  using O = TZOZuTEFOperacao;
  std::int32_t funcao = 0;
  switch (OperacaoAdm) {
    case O::tefopPagamento: funcao = 0; break;
    case O::tefopAdministrativo: funcao = 110; break;
    case O::tefopTesteComunicacao:
    // The communication test and the version query use the same function, 111.
    case O::tefopVersao: funcao = 111; break;
    case O::tefopFechamento: funcao = 999; break;
    case O::tefopCancelamento: funcao = 200; break;
    case O::tefopReimpressao: funcao = 112; break;
    case O::tefopPrePago: funcao = 314; break;
    case O::tefopPreAutorizacao: funcao = 115; break;
    case O::tefopConsultaSaldo: funcao = 600; break;
    case O::tefopConsultaCheque: funcao = 1; break;
    case O::tefopPagamentoConta: funcao = 310; break;
    default:
      // Unsupported operations are reported through DoException and return false without running a
      // function.
      api_.DoException(Formatar("Função Administrativa: %s não suportada por: %s",
                                {NomeEnum(OperacaoAdm), NomeClasse()}));
      return false;
  }
  return ExecutarFuncao(funcao, 0);
}

bool TZOZuTEFAPIClassCliSiTef::EfetuarAdministrativa(const std::string& CodOperacaoAdm) {
  // The code is trimmed, so " 200 " runs function 200; an empty or non-numeric code runs 110.
  return ExecutarFuncao(StrToIntDef(Trim(CodOperacaoAdm), 110), 0);
}

bool TZOZuTEFAPIClassCliSiTef::CancelarTransacao(const std::string& NSU, const std::string&,
                                                 TDateTime DataHoraTransacao, double Valor,
                                                 const std::string&, const std::string&) {
  // The same amount in cents goes to field types 146 and 147 and to the function itself; the
  // authorisation code, finalisation code and network are ignored.
  const std::int64_t centavos = Centavos(Valor);
  RespostasPorTipo.SetValues("146", ValorBrasil(centavos));
  RespostasPorTipo.SetValues("147", ValorBrasil(centavos));
  RespostasPorTipo.SetValues("515", FormatDateTime("ddmmyyyy", DataHoraTransacao));
  RespostasPorTipo.SetValues("516", NSU);
  return ExecutarFuncao(OperacaoCancelamento, centavos);
}

void TZOZuTEFAPIClassCliSiTef::FinalizarTransacao(const std::string& Rede,
                                                  const std::string& NSU,
                                                  const std::string& CodigoFinalizacao,
                                                  TZOZuTEFStatusTransacao AStatus) {
  TZOZuTEFAPIRespostas& respostas = api_.RespostasTEF();
  // A transaction that is not found gives a null response, which leaves the document and date
  // empty and so triggers the fallbacks below.
  const int indice = respostas.AcharTransacao(Rede, NSU, CodigoFinalizacao);
  const TZOZuTEFResp* resposta = indice >= 0 ? &respostas.Items(indice) : nullptr;
  std::string documento = resposta != nullptr ? resposta->DocumentoVinculado : "";
  const bool confirmar = AStatus == TZOZuTEFStatusTransacao::tefstsSucessoAutomatico ||
                         AStatus == TZOZuTEFStatusTransacao::tefstsSucessoManual;
  // Cleared before any early return, so even a reprint or an already finished document starts the
  // next function without stale preset answers.
  RespostasPorTipo.Clear();
  iniciouRequisicao_ = false;
  if (reimpressao_) return;  // a reprint has nothing to finish

  // Without a linked document, the component's transaction identifier becomes the key.
  if (documento.empty()) documento = respostas.IdentificadorTransacao();
  const std::vector<std::string> finalizados = Dividir(documentosFinalizados_, '|');
  // Each document is finished once per object: with "123|456" stored, document "456" returns here
  // without calling the library.
  if (std::find(finalizados.begin(), finalizados.end(), documento) != finalizados.end()) return;
  documentosFinalizados_ += (documentosFinalizados_.empty() ? "" : "|") + documento;

  TDateTime momento = resposta != nullptr ? resposta->DataHoraTransacaoComprovante : 0;
  // A missing date (0) or one at least three days before today is replaced by the current time.
  if (momento <= Today() - 3) momento = Now();
  const std::string data = FormatDateTime("yyyymmdd", momento);
  const std::string hora = FormatDateTime("hhnnss", momento);
  std::string parametros;
  // The lines are concatenated with no separator between them.
  for (const std::string& linha : ParamAdicFinalizacao.Linhas()) parametros += linha;
  // A cancellation the library already made cannot be undone.
  const bool confirma = confirmar || cancelamento_;
  api_.GravarLog(std::string("*** FinalizaTransacaoSiTefInterativo. Confirma: ") +
                 (confirma ? "SIM" : "NAO") + " Documento: " + documento + " Data: " + data +
                 " Hora: " + hora + " ParametrosAdicionais: " + parametros);
  cliSiTef_.FinalizaFuncaoSiTefInterativo(confirma, documento, data, hora, parametros);

  // The operator is told about a function only when it was not confirmed; after a cancellation the
  // library confirms it anyway, so the message asks for a reprint of the last receipt.
  if (!confirmar) {
    ExibirMensagem(cancelamento_ ? Formatar("Transação TEF efetuada.\r\nFavor reimprimir último "
                                            "Cupom.\r\n%s\r\n(Para Cielo utilizar os 6 últimos "
                                            "dígitos.)",
                                            {NSU})
                                 : "Transação não efetuada.",
                   TZOZuTEFAPITela::telaOperador, 0);
  }
}

void TZOZuTEFAPIClassCliSiTef::ResolverTransacaoPendente(TZOZuTEFStatusTransacao AStatus) {
  // Finishes the last response using its own network, NSU and finalisation code.
  const TZOZuTEFResp& ultima = api_.UltimaRespostaTEF();
  FinalizarTransacao(ultima.Rede, ultima.NSU, ultima.Finalizacao, AStatus);
}

void TZOZuTEFAPIClassCliSiTef::AbortarTransacaoEmAndamento() {
  // Only records the code in ultimoRetorno_; nothing here calls the library.
  ultimoRetorno_ = kAbortadoPelaAutomacao;
}

void TZOZuTEFAPIClassCliSiTef::ExibirMensagemPinPad(const std::string& MsgPinPad) {
  const std::int32_t ret = cliSiTef_.EscreveMensagemPermanentePinPad(MsgPinPad);
  // Any non-zero code is reported with its transaction text.
  if (ret != 0) api_.DoException(TZOZuTEFCliSiTefAPI::TraduzirErroTransacao(ret));
}

std::string TZOZuTEFAPIClassCliSiTef::RequisicaoDadoPinPad(int TipoDocumento) {
  struct Captura {
    const char* tamanhos;
    const char* prompt;
    const char* confirmacao;
    const char* mascara;
  };
  // Each block is the size digits, the prompt padded to 32, the confirmation padded to 16, a "|"
  // and the mask. The CPF request is 2 + 4 + 32 + 16 + 1 + 16 = 71 characters, the CNPJ request
  // carries two 69-character blocks (140 in all), and the phone request is 72.
  const auto montar = [](const Captura& c, std::size_t tamanhoMascara) {
    return std::string(c.tamanhos) + Completar(c.prompt, 32) + Completar(c.confirmacao, 16) +
           "|" + Completar(c.mascara, tamanhoMascara);
  };
  switch (TipoDocumento) {
    case 1:
      return "01" + montar({"1111", "DIGITE O CPF", "CONFIRME O CPF", "xxx.xxx.xxx-xx"}, 16);
    case 2:
      return "02" +
             montar({"0808", "CNPJ Entre os 8 digitos iniciais", " Confirma os 8 ?", "xx.xxx.xxx/"},
                    16) +
             montar({"0606", "CNPJ Entre os 6 digitos finais", "Confirma os 6 ?", "xxxx-xx"}, 16);
    default:
      return "01" + montar({"1111", "NUMERO CELULAR", "CONFIRME NUMERO", "(xx) xxxxx-xxxx"}, 17);
  }
}

std::string TZOZuTEFAPIClassCliSiTef::ObterDadoPinPad(TZOZuTEFAPIDadoPinPad TipoDado,
                                                      std::int16_t) {
  using D = TZOZuTEFAPIDadoPinPad;
  int tipo = 0;
  // Every phone variant shares request 3, and the reduced CPF and CNPJ kinds share the full ones.
  switch (TipoDado) {
    case D::dpFone:
    case D::dpRedFone:
    case D::dpDDDeFone:
    case D::dpRedDDDeFone: tipo = 3; break;
    case D::dpCPF:
    case D::dpRedCPF: tipo = 1; break;
    case D::dpCNPJ:
    case D::dpRedCNPJ: tipo = 2; break;
    default:
      api_.DoException(Formatar("Captura Tipo: %s não suportada por: %s",
                                {NomeEnum(TipoDado), NomeClasse()}));
      return "";
  }
  std::string saida;
  // Any non-zero return gives an empty value with no exception.
  if (cliSiTef_.ObtemDadoPinPadDiretoEx(PinPadChaveAcesso, PinPadIdentificador,
                                        RequisicaoDadoPinPad(tipo), saida) != 0) {
    return "";
  }
  saida = saida.substr(0, kTamanhoDadoPinPad);
  while (!saida.empty() && saida.back() == ' ') saida.pop_back();
  // The first 4 characters are skipped, then up to 14 characters are kept for CPF or phone and 19
  // for CNPJ. An answer of 4 characters or fewer gives an empty value.
  std::string valor = saida.size() > 4 ? saida.substr(4, tipo == 2 ? 19 : 14) : std::string();
  // For example, "AAAAAAAABBCCCCCC" becomes "AAAAAAAACCCCCC".
  if (tipo == 2 && valor.size() >= 10) valor.erase(8, 2);  // the second capture's length
  return valor;
}

// ------------------------------------------------------------ result

void TZOZuTEFAPIClassCliSiTef::InterpretarDadosDaTransacao() {
  TZOZuTEFResp& resp = api_.UltimaRespostaTEF();
  // Every line of the raw content is logged before it is parsed.
  for (const std::string& linha : resp.Conteudo().Conteudo()) api_.GravarLog(linha);
  // Set before ConteudoToProperty so that the parsing sees the reduced-copy choice.
  resp.ViaClienteReduzida = api_.DadosAutomacao.ImprimeViaClienteReduzida;
  resp.ConteudoToProperty();
  if (ultimoRetorno_ != kSucesso) {
    // Data the library handed over before failing (its NSU, a receipt) does
    // not make the function a success.
    resp.Sucesso = false;
    // The operator text comes from the stored code, for example an abort recorded by
    // AbortarTransacaoEmAndamento.
    resp.TextoEspecialOperador = TZOZuTEFCliSiTefAPI::TraduzirErroTransacao(ultimoRetorno_);
  }
}

}  // namespace norvex::tef
