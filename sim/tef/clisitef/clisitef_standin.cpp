// The exports of the stand-in CliSiTef library. Every call the library gets is
// appended, one line per call with its arguments separated by "|", to the file
// named by NORVEX_CLISITEF_REGISTRO (nothing is written when it is not set):
//
//   Configura|address|store|terminal|reserved|parameters
//   Inicia|function|amount|document|date|time|operator|parameters
//   Continua|continue flag|answer
//   Finaliza|confirm|document|date|time|parameters
//   MensagemPinPad|message
//   DadoPinPad|access key|identifier|request
//
// NORVEX_CLISITEF_RETORNO_CONFIGURA sets the code ConfiguraIntSiTefInterativoEx
// returns (0 when not set).
//
// Like the real library, every approval has an NSU of its own: the NSU items
// (SiTef's 133 and the host's 134) of a scenario are handed over increased by
// the number of approvals given before in this process (the first approval
// gives them as written). The count is kept in NORVEX_CLISITEF_APROVACOES, so
// that it survives the client unloading and loading the library again.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>

#include "sim/tef/clisitef/cenarios.h"
#include "tef/client/clisitef_funcoes.h"

#if defined(_WIN32)
#define CLISITEF_EXPORT extern "C" __declspec(dllexport)
#else
#define CLISITEF_EXPORT extern "C" __attribute__((visibility("default")))
#endif

using namespace norvex::sim::clisitef;

namespace {

bool configurada = false;
bool emFuncao = false;
std::string nomeCenario;
Cenario cenario;
std::size_t proximo = 0;

std::string Ambiente(const char* nome) {
  const char* valor = std::getenv(nome);
  return valor != nullptr ? valor : "";
}

std::string Texto(const char* p) { return p != nullptr ? p : ""; }

void Registrar(const std::string& linha) {
  const std::string arquivo = Ambiente("NORVEX_CLISITEF_REGISTRO");
  if (!arquivo.empty()) std::ofstream(arquivo, std::ios::app | std::ios::binary) << linha << "\n";
}

constexpr const char* kAprovacoes = "NORVEX_CLISITEF_APROVACOES";

long Aprovacoes() { return std::atol(Ambiente(kAprovacoes).c_str()); }

void ContarAprovacao() {
  const std::string valor = std::to_string(Aprovacoes() + 1);
#if defined(_WIN32)
  _putenv_s(kAprovacoes, valor.c_str());
#else
  ::setenv(kAprovacoes, valor.c_str(), 1);
#endif
}

// The NSU of this approval: the scenario's number plus the earlier approvals,
// as many digits as written.
std::string NSUDaAprovacao(const std::string& nsu) {
  std::string numero = std::to_string(std::atol(nsu.c_str()) + Aprovacoes());
  if (numero.size() < nsu.size()) numero.insert(0, nsu.size() - numero.size(), '0');
  return numero;
}

std::string Agora() {
  const std::time_t agora = std::time(nullptr);
  char texto[16] = {};
  std::strftime(texto, sizeof texto, "%Y%m%d%H%M%S", std::localtime(&agora));
  return texto;
}

}  // namespace

CLISITEF_EXPORT std::int32_t NORVEX_CLISITEF_CALL ConfiguraIntSiTefInterativoEx(
    const char* EnderecoIP, const char* CodigoLoja, const char* NumeroTerminal,
    std::int16_t Reservado, const char* ParametrosAdicionais) {
  Registrar("Configura|" + Texto(EnderecoIP) + "|" + Texto(CodigoLoja) + "|" +
            Texto(NumeroTerminal) + "|" + std::to_string(Reservado) + "|" +
            Texto(ParametrosAdicionais));
  const std::int32_t ret = std::atoi(Ambiente("NORVEX_CLISITEF_RETORNO_CONFIGURA").c_str());
  configurada = ret == 0;
  return ret;
}

CLISITEF_EXPORT std::int32_t NORVEX_CLISITEF_CALL IniciaFuncaoSiTefInterativo(
    std::int32_t Modalidade, const char* Valor, const char* CupomFiscal, const char* DataFiscal,
    const char* HoraFiscal, const char* Operador, const char* ParamAdic) {
  Registrar("Inicia|" + std::to_string(Modalidade) + "|" + Texto(Valor) + "|" +
            Texto(CupomFiscal) + "|" + Texto(DataFiscal) + "|" + Texto(HoraFiscal) + "|" +
            Texto(Operador) + "|" + Texto(ParamAdic));
  if (!configurada) return -1;
  nomeCenario = Ambiente("NORVEX_CLISITEF_CENARIO");
  cenario = CenarioPorNome(nomeCenario);
  proximo = 0;
  emFuncao = cenario.retornoInicio == 10000;
  return cenario.retornoInicio;
}

CLISITEF_EXPORT std::int32_t NORVEX_CLISITEF_CALL ContinuaFuncaoSiTefInterativo(
    std::int32_t* ProximoComando, std::int32_t* TipoCampo, std::int16_t* TamanhoMinimo,
    std::int16_t* TamanhoMaximo, char* Buffer, std::int32_t TamanhoBuffer,
    std::int32_t Continua) {
  Registrar("Continua|" + std::to_string(Continua) + "|" + Texto(Buffer));
  if (!emFuncao) return -9;
  if (Continua == -1) {
    emFuncao = false;
    return -2;
  }
  if (Continua == 1) proximo = proximo >= 2 ? proximo - 2 : 0;
  if (proximo >= cenario.passos.size()) {
    emFuncao = false;
    if (cenario.retornoFinal == 0) ContarAprovacao();
    return cenario.retornoFinal;
  }
  const Passo& passo = cenario.passos[proximo++];
  *ProximoComando = passo.comando;
  *TipoCampo = passo.tipoCampo;
  *TamanhoMinimo = passo.minimo;
  *TamanhoMaximo = passo.maximo;
  const bool nsu = passo.comando == 0 && (passo.tipoCampo == 133 || passo.tipoCampo == 134);
  const std::string texto = passo.texto == kAgora ? Agora()
                            : nsu                 ? NSUDaAprovacao(passo.texto)
                                                  : passo.texto;
  const std::size_t n =
      std::min(texto.size(), static_cast<std::size_t>(std::max(TamanhoBuffer - 1, 0)));
  std::memcpy(Buffer, texto.data(), n);
  Buffer[n] = '\0';
  return 10000;
}

CLISITEF_EXPORT void NORVEX_CLISITEF_CALL FinalizaFuncaoSiTefInterativo(
    std::int16_t Confirma, const char* CupomFiscal, const char* DataFiscal,
    const char* HoraFiscal, const char* ParamAdic) {
  Registrar("Finaliza|" + std::to_string(Confirma) + "|" + Texto(CupomFiscal) + "|" +
            Texto(DataFiscal) + "|" + Texto(HoraFiscal) + "|" + Texto(ParamAdic));
}

CLISITEF_EXPORT std::int32_t NORVEX_CLISITEF_CALL EscreveMensagemPermanentePinPad(
    const char* Mensagem) {
  Registrar("MensagemPinPad|" + Texto(Mensagem));
  return Ambiente("NORVEX_CLISITEF_CENARIO") == "pinpad_falha" ? -43 : 0;
}

// Answers a direct PIN pad read with fixed documents, in the request's layout:
// captures, then each capture's length and digits.
CLISITEF_EXPORT std::int32_t NORVEX_CLISITEF_CALL ObtemDadoPinPadDiretoEx(
    const char* ChaveAcesso, const char* Identificador, const char* Entrada, char* Saida) {
  const std::string entrada = Texto(Entrada);
  Registrar("DadoPinPad|" + Texto(ChaveAcesso) + "|" + Texto(Identificador) + "|" + entrada);
  if (Ambiente("NORVEX_CLISITEF_CENARIO") == "pinpad_falha") return -43;
  std::string resposta;
  if (entrada.size() == 71) {
    resposta = "011112345678909";
  } else if (entrada.size() == 140) {
    resposta = "02081122233306000181";
  } else if (entrada.size() == 72) {
    resposta = "011111987654321";
  } else {
    return -20;
  }
  resposta.resize(norvex::tef::clisitef::kTamanhoDadoPinPad, ' ');
  std::memcpy(Saida, resposta.data(), resposta.size());  // no terminator: the answer fills it
  return 0;
}

// Exported because the client looks them up; never called by it.
CLISITEF_EXPORT std::int32_t NORVEX_CLISITEF_CALL ObtemQuantidadeTransacoesPendentes(const char*,
                                                                                     const char*) {
  return 0;
}
CLISITEF_EXPORT std::int32_t NORVEX_CLISITEF_CALL ValidaCampoCodigoEmBarras(const char*,
                                                                            std::int16_t*) {
  return 0;
}
CLISITEF_EXPORT std::int32_t NORVEX_CLISITEF_CALL EnviaRecebeSiTefDireto(
    std::int16_t, std::int16_t, std::int16_t, const char*, std::int16_t, char*, std::int16_t,
    std::int16_t*, std::int16_t, const char*, const char*, const char*) {
  return -8;
}
CLISITEF_EXPORT std::int32_t NORVEX_CLISITEF_CALL VerificaPresencaPinPad() { return 1; }
#if !defined(NORVEX_CLISITEF_SEM_LE_DIGITO)
CLISITEF_EXPORT std::int32_t NORVEX_CLISITEF_CALL LeDigitoPinPad(const char*, char*) { return -8; }
#endif
