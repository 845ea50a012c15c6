// The CliSiTef backend running one library function: the start, the command
// loop and the answers to each command.
#include <stdexcept>
#include <vector>

#include "platform/time/format_settings.h"
#include "tef/client/clisitef_backend.h"
#include "tef/client/clisitef_funcoes.h"
#include "tef/client/clisitef_resp.h"
#include "tef/client/clisitef_texto.h"
#include "tef/client/tef_api.h"
#include "tef/client/tef_texto.h"

namespace norvex::tef {

using namespace clisitef;

namespace {

// Turns the library's line marks into CRLF: each '@' and each two-character "/n" becomes "\r\n",
// and every other byte is copied unchanged. For example, "A@B/nC" becomes "A\r\nB\r\nC". Because
// of the ++i, the "/n" pair is consumed as one unit.
std::string ParaExibir(const std::string& texto) {
  std::string saida;
  for (std::size_t i = 0; i < texto.size(); ++i) {
    if (texto[i] == '@') {
      saida += "\r\n";
    } else if (texto.compare(i, 2, "/n") == 0) {
      saida += "\r\n";
      ++i;
    } else {
      saida += texto[i];
    }
  }
  return saida;
}

// Written to the log in place of an answer that must not be recorded.
constexpr const char* kOculto = "********";

}  // namespace

// Returns true only when the library's final return is kSucesso. Each call starts from an empty
// response: the finished documents are cleared, the additional parameters are consumed, and the
// loop state is reset.
bool TZOZuTEFAPIClassCliSiTef::ExecutarFuncao(std::int32_t Funcao, std::int64_t centavos) {
  if (!cliSiTef_.Inicializada()) api_.DoException("CliSiTEF não inicializado");
  if (iniciouRequisicao_) api_.DoException("Requisição anterior não concluida");

  // Date and time are taken from one Now() reading, so the two texts cannot straddle a second or
  // midnight.
  const TDateTime agora = Now();
  const std::string data = FormatDateTime("yyyymmdd", agora);
  const std::string hora = FormatDateTime("hhnnss", agora);
  const std::string valor = ValorBrasil(centavos);
  const std::string documento = api_.RespostasTEF().IdentificadorTransacao();
  const std::string operador = api_.DadosTerminal.Operador;
  const std::string parametros = Juntar(ParamAdicFuncao, ";");
  documentosFinalizados_.clear();
  api_.UltimaRespostaTEF().Clear();
  api_.GravarLog("*** IniciaFuncaoSiTefInterativo. Modalidade: " + std::to_string(Funcao) +
                 " Valor: " + valor + " Documento: " + documento + " Data: " + data +
                 " Hora: " + hora + " Operador: " + operador + " ParamAdic: " + parametros);
  ultimoRetorno_ = cliSiTef_.IniciaFuncaoSiTefInterativo(Funcao, valor, documento, data, hora,
                                                         operador, parametros);
  // The flag is set before the loop and cleared by the Fim guard below. A second ExecutarFuncao
  // made from inside a callback therefore hits the "previous request" check.
  iniciouRequisicao_ = true;
  reimpressao_ = false;
  cancelamento_ = false;
  ParamAdicFuncao.Clear();
  loop_ = Loop();

  {
    // Also when the library refused to start: otherwise no later function
    // could ever start.
    struct Fim {
      bool& marca;
      // The destructor also runs when LoopComandos throws, so the flag never stays set after an
      // exception.
      ~Fim() { marca = false; }
    } fim{iniciouRequisicao_};
    // The command loop runs only when the start asks to continue. Any other start return is final
    // and goes straight to the response items.
    if (ultimoRetorno_ == kContinuar) LoopComandos();
  }

  TZOZuTEFArquivo& conteudo = api_.UltimaRespostaTEF().Conteudo();
  if (ultimoRetorno_ == kSucesso) {
    // The amount is kept as item 899/103 only on success, while the document number is kept as
    // 899/102 in every case.
    conteudo.GravaInformacao(899, 103, std::to_string(centavos));
  }
  conteudo.GravaInformacao(899, 102, documento);
  return ultimoRetorno_ == kSucesso;
}

void TZOZuTEFAPIClassCliSiTef::LoopComandos() {
  // Value passed as Continua on the next call: 0 goes on, 1 goes back, -1 stops. It is reset to 0
  // after each call, so a back or stop request is sent once.
  std::int32_t continua = 0;
  std::string resposta;
  while (ultimoRetorno_ == kContinuar) {
    api_.GravarLog("ContinuaFuncaoSiTefInterativo, Chamando: Continua = " +
                   std::to_string(continua) +
                   " Buffer = " + (loop_.secreta && !resposta.empty() ? kOculto : resposta));
    std::int32_t comando = 0, tipoCampo = 0;
    std::int16_t minimo = 0, maximo = 0;
    std::string texto = resposta;
    const std::int32_t ret = cliSiTef_.ContinuaFuncaoSiTefInterativo(comando, tipoCampo, minimo,
                                                                     maximo, texto, continua);
    continua = 0;
    api_.GravarLog("ContinuaFuncaoSiTefInterativo,  Retornos: STS = " + std::to_string(ret) +
                   " ProximoComando = " + std::to_string(comando) +
                   " TipoCampo = " + std::to_string(tipoCampo) + " Buffer = " + texto +
                   " Tam.Min = " + std::to_string(minimo) + " Tam.Max = " + std::to_string(maximo));
    ultimoRetorno_ = ret;
    // These three flags are cleared every round, but cancelar is not. Once cancelar is set, it
    // keeps sending -1 until a handler clears it (esperar, command 52, or command 20 with type
    // 5013).
    loop_.voltar = loop_.interromper = loop_.secreta = false;
    resposta.clear();

    if (ultimoRetorno_ == kContinuar) {
      // For a positive field type, the answer is prefilled from RespostasPorTipo. A handler may
      // keep it (command 30) or replace it.
      if (tipoCampo > 0) resposta = RespostasPorTipo.Values(std::to_string(tipoCampo));
      TratarComando(comando, tipoCampo, minimo, maximo, texto, resposta);
    } else {
      api_.GravarLog("*** ContinuaFuncaoSiTefInterativo, Finalizando: STS = " +
                     std::to_string(ultimoRetorno_));
      // A final return marks the loop as cancelled. The screens are cleared below, and the while
      // condition ends the loop.
      loop_.cancelar = true;
    }

    if (loop_.voltar) {
      continua = 1;
    } else if (loop_.cancelar || loop_.interromper) {
      continua = -1;
    }
    if (loop_.cancelar || loop_.interromper ||
        (loop_.voltar && ultimoRetorno_ == kContinuar)) {
      // Screens are cleared when stopping, and when going back while the library still asks to
      // continue.
      ExibirMensagem("", TZOZuTEFAPITela::telaTodas, -1);
    }
  }
}

void TZOZuTEFAPIClassCliSiTef::ExibirMensagem(const std::string& texto, TZOZuTEFAPITela tela,
                                              std::int32_t ms) {
  if (api_.QuandoExibirMensagem) api_.QuandoExibirMensagem(texto, tela, ms);
}

void TZOZuTEFAPIClassCliSiTef::TratarComando(std::int32_t comando, std::int32_t tipoCampo,
                                             std::int16_t minimo, std::int16_t maximo,
                                             const std::string& texto, std::string& resposta) {
  using Tela = TZOZuTEFAPITela;
  // Messages for field type 5005 are shown with a 5000 ms time, and all others with -1.
  const std::int32_t tempo = tipoCampo == 5005 ? 5000 : -1;
  const auto esperar = [this](TZOZuTEFAPIOperacaoAPI operacao) {
    // Cleared before the handler, so cancelar reflects only the handler's answer to this wait.
    loop_.cancelar = false;
    if (api_.QuandoEsperarOperacao) api_.QuandoEsperarOperacao(operacao, loop_.cancelar);
  };
  switch (comando) {
    case 0:
      // Command 0 gives data to keep, not a prompt. Types 15, 25 and 29 then write "True" to the
      // same non-repeatable item (sequence 0). ConverterItem reads type 29 as Digitado.
      GravaInformacao(tipoCampo, texto);
      if (tipoCampo == 15 || tipoCampo == 25 || tipoCampo == 29) GravaInformacao(tipoCampo, "True");
      if (tipoCampo >= 56 && tipoCampo <= 58) reimpressao_ = true;
      if (tipoCampo == 107) loop_.esperaQRCode = true;
      if (tipoCampo == 110) cancelamento_ = true;
      break;
    case 1: ExibirMensagem(ParaExibir(texto), Tela::telaOperador, tempo); break;
    case 2: ExibirMensagem(ParaExibir(texto), Tela::telaCliente, tempo); break;
    case 3:
      ExibirMensagem(ParaExibir(texto), Tela::telaTodas, tempo);
      if (loop_.esperaQRCode) esperar(TZOZuTEFAPIOperacaoAPI::opapiLeituraQRCode);
      break;
    case 4: loop_.titulo = ParaExibir(texto); break;
    case 11: ExibirMensagem("", Tela::telaOperador, -1); break;
    case 12: ExibirMensagem("", Tela::telaCliente, -1); break;
    case 13: ExibirMensagem("", Tela::telaTodas, -1); break;
    case 14: loop_.titulo.clear(); break;
    case 20: {
      std::int32_t item = -1;
      api_.QuandoPerguntarMenu(texto.empty() ? "CONFIRMA ?" : ParaExibir(texto), {"SIM", "NÃO"},
                               item);
      // Only item 0 (SIM) answers "0". Every other choice, including a dismissed menu, answers
      // "1".
      resposta = item == 0 ? "0" : "1";
      if (tipoCampo == 5013 && resposta == "1") loop_.cancelar = false;
      break;
    }
    case 21: {
      // Options come as "code:text" separated by ';'. For example, "1:A;2:B" with item 1 chosen
      // answers "2". Empty parts are dropped by Dividir, so indices match the shown list.
      const std::vector<std::string> opcoes = Dividir(texto, ';');
      std::int32_t item = -1;
      api_.QuandoPerguntarMenu(loop_.titulo, opcoes, item);
      // -1 from the menu handler cancels and -2 goes back. Any other index outside the list
      // interrupts the function.
      if (item == -1) {
        loop_.cancelar = true;
      } else if (item == -2) {
        loop_.voltar = true;
      } else if (item < 0 || static_cast<std::size_t>(item) >= opcoes.size()) {
        loop_.interromper = true;
      } else {
        const std::string& opcao = opcoes[static_cast<std::size_t>(item)];
        resposta = opcao.substr(0, opcao.find(':'));
      }
      break;
    }
    case 22:
      // Shown with a time of 0, unlike the other messages.
      ExibirMensagem(texto.empty() ? "PRESSIONE <ENTER>" : ParaExibir(texto), Tela::telaOperador, 0);
      break;
    case 23: esperar(TZOZuTEFAPIOperacaoAPI::opapiPinPad); break;
    case 30:
    case 31:
    case 34:
    case 35:
    case 41: PerguntarCampo(comando, tipoCampo, minimo, maximo, texto, resposta); break;
    case 50:
      if (api_.QuandoExibirQRCode) api_.QuandoExibirQRCode(texto);
      break;
    case 51:
      if (api_.QuandoExibirQRCode) api_.QuandoExibirQRCode("");
      break;
    case 52:
      loop_.cancelar = false;
      ExibirMensagem(ParaExibir(texto), Tela::telaCliente, -1);
      if (api_.QuandoEsperarOperacao) {
        api_.QuandoEsperarOperacao(TZOZuTEFAPIOperacaoAPI::opapiLeituraQRCode, loop_.cancelar);
      }
      break;
    default: break;
  }
}

void TZOZuTEFAPIClassCliSiTef::PerguntarCampo(std::int32_t comando, std::int32_t tipoCampo,
                                              std::int16_t minimo, std::int16_t maximo,
                                              const std::string& texto, std::string& resposta) {
  // The definition is kept from one prompt to the next within a function:
  // each command sets only its own attributes.
  TZOZuTEFAPIDefinicaoCampo& campo = loop_.campo;
  // Command 30 keeps the answer prefilled from RespostasPorTipo as the default. Every other prompt
  // starts empty.
  if (comando != 30) resposta.clear();
  campo.TituloPergunta = ParaExibir(texto);
  campo.TamanhoMinimo = minimo;
  campo.TamanhoMaximo = maximo;
  campo.TipoCampo = tipoCampo;
  switch (comando) {
    case 30:
      campo.TipoDeEntrada = TZOZuTEFAPITiposEntrada::tedTodos;
      campo.MascaraDeCaptura.clear();
      break;
    case 31:
      campo.TipoDeEntrada = TZOZuTEFAPITiposEntrada::tedNumerico;
      campo.TipoEntradaCodigoBarras = TZOZuTEFAPITipoBarras::tbQualquer;
      break;
    case 34:
      campo.TipoDeEntrada = TZOZuTEFAPITiposEntrada::tedNumerico;
      campo.MascaraDeCaptura = "@@@@@@@@@,@@";
      campo.TipoEntradaCodigoBarras = TZOZuTEFAPITipoBarras::tbQualquer;
      break;
    case 35:
      campo.TipoDeEntrada = TZOZuTEFAPITiposEntrada::tedNumerico;
      campo.TipoEntradaCodigoBarras = TZOZuTEFAPITipoBarras::tbLeitor;
      break;
    default:  // 41
      campo.TipoDeEntrada = TZOZuTEFAPITiposEntrada::tedTodos;
      campo.OcultarDadosDigitados = true;
      break;
  }
  bool validado = true;
  api_.QuandoPerguntarCampo(campo, resposta, validado, loop_.cancelar);
  // The handler answers "-1" to cancel and "-2" to go back. Neither text is sent to the library.
  if (resposta == "-1") {
    loop_.cancelar = true;
    resposta.clear();
  } else if (resposta == "-2") {
    loop_.voltar = true;
    resposta.clear();
  } else {
    if (comando == 34 && !resposta.empty()) {
      try {
        // Normalises a typed amount to the library's format. For example, "12.34" becomes 12.34,
        // then 1234 centavos, then "12,34". "1.234,5" becomes "1234,50".
        resposta = ValorBrasil(Centavos(ValorCliSiTef(resposta)));
      } catch (const std::out_of_range&) {
        // Not an amount at all: the library judges the text as typed.
      }
    }
    // What command 41 asks (a password) goes to the library only. Decided by
    // the command, not by the hidden echo that stays set in the definition
    // for the later prompts of the function.
    loop_.secreta = comando == 41;
    // A non-secret answer is stored as a response item under its field type, just like data from
    // command 0.
    if (!loop_.secreta) GravaInformacao(tipoCampo, resposta);
  }
}

void TZOZuTEFAPIClassCliSiTef::GravaInformacao(std::int32_t tipoCampo, const std::string& valor) {
  // Skipped when the field type is negative.
  if (tipoCampo < 0) return;  // no item to keep
  TZOZuTEFArquivo& conteudo = api_.UltimaRespostaTEF().Conteudo();
  std::int16_t sequencia = 0;
  // A repeatable type goes to the first free sequence from 1. With 1 and 2 taken, the value lands
  // at 3. The search stops at 999, and a 999th value and beyond are written to sequence 999. Other
  // types always use sequence 0.
  if (TZOZuTEFRespCliSiTef::TipoRepetivel(tipoCampo)) {
    sequencia = 1;
    while (sequencia < 999 && conteudo.AchaLinha(tipoCampo, sequencia) >= 0) ++sequencia;
  }
  TZOZuInformacao informacao;
  informacao.SetAsBinary(valor);
  conteudo.GravaInformacao(tipoCampo, sequencia, informacao);
}

}  // namespace norvex::tef
