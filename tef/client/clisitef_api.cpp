/*
 * Wraps the SiTef client library, which is loaded at run time, and converts text between UTF-8 and
 * the library's 8-bit code page at every call. Carregar loads the library and resolves every entry
 * point into a Funcoes record, and only a fully resolved record is stored in funcoes_. Biblioteca
 * calls Carregar lazily, so each wrapper works without an explicit SetInicializada(true), and any
 * load failure is thrown from whichever wrapper ran first. SetInicializada(false) drops the
 * record, which unloads the library until the next call. The two static Traduzir methods turn
 * return codes into operator texts.
 */
#include "tef/client/clisitef_api.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/dynlib/dynamic_library.h"
#include "platform/env/user_environment.h"
#include "platform/text/codepage.h"
#include "tef/client/clisitef_funcoes.h"
#include "tef/client/tef_texto.h"

namespace norvex::tef {

using namespace clisitef;

// Resolved entry points plus the module that owns them; the pointers are valid only while
// biblioteca stays loaded in this same record, so they are never copied out of it.
struct TZOZuTEFCliSiTefAPI::Funcoes {
  DynamicLibrary biblioteca;
  FnConfiguraIntSiTefInterativoEx* ConfiguraIntSiTefInterativoEx = nullptr;
  FnIniciaFuncaoSiTefInterativo* IniciaFuncaoSiTefInterativo = nullptr;
  FnContinuaFuncaoSiTefInterativo* ContinuaFuncaoSiTefInterativo = nullptr;
  FnFinalizaFuncaoSiTefInterativo* FinalizaFuncaoSiTefInterativo = nullptr;
  FnEscreveMensagemPermanentePinPad* EscreveMensagemPermanentePinPad = nullptr;
  FnObtemDadoPinPadDiretoEx* ObtemDadoPinPadDiretoEx = nullptr;
  // Required at loading, never called.
  void* ObtemQuantidadeTransacoesPendentes = nullptr;
  void* ValidaCampoCodigoEmBarras = nullptr;
  void* EnviaRecebeSiTefDireto = nullptr;
  void* VerificaPresencaPinPad = nullptr;
  void* LeDigitoPinPad = nullptr;
};

namespace {

// Converts caller UTF-8 into the library's code page; every wrapper passes the result as a
// temporary, so its c_str stays valid until the library call returns.
std::string ParaBiblioteca(const std::string& texto) { return text::Utf8ToAnsi(texto); }

// Reads a fixed library buffer up to its first NUL, or the whole tamanho bytes when there is none.
// For example, "ABC\0xyz" with tamanho 7 gives "ABC", converted to UTF-8.
std::string DaBiblioteca(const char* texto, std::size_t tamanho) {
  const auto* fim = static_cast<const char*>(std::memchr(texto, '\0', tamanho));
  const std::size_t n = fim != nullptr ? static_cast<std::size_t>(fim - texto) : tamanho;
  return text::AnsiToUtf8(std::string_view(texto, n));
}

}  // namespace

TZOZuTEFCliSiTefAPI::TZOZuTEFCliSiTefAPI() = default;
TZOZuTEFCliSiTefAPI::~TZOZuTEFCliSiTefAPI() = default;

// The library counts as initialised exactly when a fully resolved record exists.
bool TZOZuTEFCliSiTefAPI::Inicializada() const { return funcoes_ != nullptr; }

void TZOZuTEFCliSiTefAPI::SetInicializada(bool valor) {
  // Repeating the current state does nothing, so setting true twice does not reload the library.
  if (valor == Inicializada()) return;
  if (valor) {
    Carregar();
  } else {
    funcoes_.reset();
  }
}

// For example, PathDLL "C:\tef" gives "C:\tef" plus kSeparadorDiretorio plus kNomeBiblioteca,
// while "C:\tef\" gets no second separator. An empty PathDLL gives the bare name, which leaves the
// search to the system.
std::string TZOZuTEFCliSiTefAPI::ArquivoBiblioteca() const {
  std::string dir = PathDLL;
  if (!dir.empty() && dir.back() != '\\' && dir.back() != '/') dir += kSeparadorDiretorio;
  return dir + kNomeBiblioteca;
}

const TZOZuTEFCliSiTefAPI::Funcoes& TZOZuTEFCliSiTefAPI::Biblioteca() {
  // Lazy load: a wrapper called before SetInicializada(true) loads here, and an EZOZuTEFErro from
  // Carregar reaches that wrapper's caller.
  if (!funcoes_) Carregar();
  return *funcoes_;
}

void TZOZuTEFCliSiTefAPI::Carregar() {
  // Built in a local first; if any lookup throws, the partly filled record and its module are
  // destroyed and funcoes_ keeps its previous value.
  auto f = std::make_unique<Funcoes>();
  const std::string arquivo = ArquivoBiblioteca();
  std::string erro;
  // The path bytes are read as UTF-8 through std::u8string, so a non-ASCII PathDLL must already be
  // UTF-8.
  f->biblioteca =
      DynamicLibrary::Load(std::filesystem::path(std::u8string(arquivo.begin(), arquivo.end())), erro);
  // Takes a reference to any pointer field, so typed function pointers and the plain void* fields
  // share one lookup. A library that failed to load gives a null symbol here, so both a missing
  // file and a missing function throw the same message naming the function.
  const auto carregar = [&](auto*& destino, const char* nome) {
    void* simbolo = f->biblioteca.IsLoaded() ? f->biblioteca.Symbol(nome) : nullptr;
    if (simbolo == nullptr) {
      throw EZOZuTEFErro(std::string("Erro ao carregar a função:") + nome + " de: " +
                         kNomeBiblioteca);
    }
    destino = reinterpret_cast<std::remove_reference_t<decltype(destino)>>(simbolo);
  };
  carregar(f->ConfiguraIntSiTefInterativoEx, "ConfiguraIntSiTefInterativoEx");
  carregar(f->IniciaFuncaoSiTefInterativo, "IniciaFuncaoSiTefInterativo");
  carregar(f->ContinuaFuncaoSiTefInterativo, "ContinuaFuncaoSiTefInterativo");
  carregar(f->FinalizaFuncaoSiTefInterativo, "FinalizaFuncaoSiTefInterativo");
  carregar(f->EscreveMensagemPermanentePinPad, "EscreveMensagemPermanentePinPad");
  carregar(f->ObtemDadoPinPadDiretoEx, "ObtemDadoPinPadDiretoEx");
  carregar(f->ObtemQuantidadeTransacoesPendentes, "ObtemQuantidadeTransacoesPendentes");
  carregar(f->ValidaCampoCodigoEmBarras, "ValidaCampoCodigoEmBarras");
  carregar(f->EnviaRecebeSiTefDireto, "EnviaRecebeSiTefDireto");
  carregar(f->VerificaPresencaPinPad, "VerificaPresencaPinPad");
  carregar(f->LeDigitoPinPad, "LeDigitoPinPad");
  // Stored only after all lookups succeeded, which makes Inicializada true.
  funcoes_ = std::move(f);
}

std::int32_t TZOZuTEFCliSiTefAPI::ConfiguraIntSiTefInterativoEx(
    const std::string& EnderecoIP, const std::string& CodigoLoja,
    const std::string& NumeroTerminal, const std::string& ParametrosAdicionais) {
  // The fourth argument is always 0; the other four texts are converted to the library's code
  // page.
  return Biblioteca().ConfiguraIntSiTefInterativoEx(
      ParaBiblioteca(EnderecoIP).c_str(), ParaBiblioteca(CodigoLoja).c_str(),
      ParaBiblioteca(NumeroTerminal).c_str(), 0, ParaBiblioteca(ParametrosAdicionais).c_str());
}

std::int32_t TZOZuTEFCliSiTefAPI::IniciaFuncaoSiTefInterativo(
    std::int32_t Modalidade, const std::string& Valor, const std::string& CupomFiscal,
    const std::string& DataFiscal, const std::string& HoraFiscal, const std::string& Operador,
    const std::string& ParamAdic) {
  return Biblioteca().IniciaFuncaoSiTefInterativo(
      Modalidade, ParaBiblioteca(Valor).c_str(), ParaBiblioteca(CupomFiscal).c_str(),
      ParaBiblioteca(DataFiscal).c_str(), ParaBiblioteca(HoraFiscal).c_str(),
      ParaBiblioteca(Operador).c_str(), ParaBiblioteca(ParamAdic).c_str());
}

std::int32_t TZOZuTEFCliSiTefAPI::ContinuaFuncaoSiTefInterativo(
    std::int32_t& ProximoComando, std::int32_t& TipoCampo, std::int16_t& TamanhoMinimo,
    std::int16_t& TamanhoMaximo, std::string& Buffer, std::int32_t Continua) {
  const Funcoes& f = Biblioteca();
  // Zero-filled and one byte longer than anything copied into it, so the caller's answer always
  // ends in a NUL.
  std::vector<char> buffer(kTamanhoBuffer, '\0');
  const std::string resposta = ParaBiblioteca(Buffer);
  // An answer longer than kTamanhoBuffer - 1 bytes is cut at that length.
  std::memcpy(buffer.data(), resposta.data(),
              std::min<std::size_t>(resposta.size(), buffer.size() - 1));
  // ProximoComando, TipoCampo and both sizes are written by the library through their addresses,
  // and the same buffer carries the answer in and the next command's text out.
  const std::int32_t ret =
      f.ContinuaFuncaoSiTefInterativo(&ProximoComando, &TipoCampo, &TamanhoMinimo,
                                      &TamanhoMaximo, buffer.data(), kTamanhoBuffer, Continua);
  // Whatever the library left in the buffer replaces Buffer, read up to its first NUL.
  Buffer = DaBiblioteca(buffer.data(), buffer.size());
  return ret;
}

void TZOZuTEFCliSiTefAPI::FinalizaFuncaoSiTefInterativo(bool Confirma,
                                                        const std::string& CupomFiscal,
                                                        const std::string& DataFiscal,
                                                        const std::string& HoraFiscal,
                                                        const std::string& ParamAdic) {
  // Confirma is sent as 1 for true and 0 for false.
  Biblioteca().FinalizaFuncaoSiTefInterativo(
      Confirma ? 1 : 0, ParaBiblioteca(CupomFiscal).c_str(), ParaBiblioteca(DataFiscal).c_str(),
      ParaBiblioteca(HoraFiscal).c_str(), ParaBiblioteca(ParamAdic).c_str());
}

std::int32_t TZOZuTEFCliSiTefAPI::EscreveMensagemPermanentePinPad(const std::string& Mensagem) {
  return Biblioteca().EscreveMensagemPermanentePinPad(ParaBiblioteca(Mensagem).c_str());
}

std::int32_t TZOZuTEFCliSiTefAPI::ObtemDadoPinPadDiretoEx(const std::string& ChaveAcesso,
                                                         const std::string& Identificador,
                                                         const std::string& Entrada,
                                                         std::string& Saida) {
  const Funcoes& f = Biblioteca();
  // One byte more than the library writes, so the answer always ends.
  char saida[kTamanhoDadoPinPad + 1] = {};
  const std::int32_t ret = f.ObtemDadoPinPadDiretoEx(ChaveAcesso.c_str(), Identificador.c_str(),
                                                     Entrada.c_str(), saida);
  // At most kTamanhoDadoPinPad bytes are read; the zeroed extra byte stops the read when the
  // library fills them all.
  Saida = DaBiblioteca(saida, kTamanhoDadoPinPad);
  return ret;
}

std::string TZOZuTEFCliSiTefAPI::TraduzirErroTransacao(std::int32_t Codigo) {
  switch (Codigo) {
    // Zero is success and has no text.
    case 0: return "";
    case -1: return "Módulo não inicializado";
    case -2: return "Operação cancelada pelo operador";
    case -3: return "Fornecido um código de função inválido";
    case -4: return "Falta de memória para rodar a função";
    case -5: return "Sem comunicação com o SiTef";
    case -6: return "Operação cancelada pelo usuário no PinPad";
    case -8:
      return "A CliSiTef não possui a implementação da função necessária, provavelmente está "
             "desatualizada";
    case -9:
      return "A automação chamou a rotina ContinuaFuncaoSiTefInterativo sem antes iniciar uma "
             "função iterativa";
    case -10: return "Algum parâmetro obrigatório não foi passado pela automação comercial";
    case -12:
      return "Erro na execução da rotina iterativa. Provavelmente o processo iterativo anterior "
             "não foi executado até o final";
    case -13: return "Documento fiscal não encontrado nos registros da CliSiTef.";
    case -15: return "Operação cancelada pela automação comercial";
    case -20: return "Parâmetro inválido passado para a função";
    case -21:
      return "Utilizada uma palavra proibida, por exemplo SENHA, para coletar dados em aberto no "
             "pinpad.";
    case -25: return "Erro no Correspondente Bancário: Deve realizar sangria.";
    case -30: return "Erro de acesso a arquivo";
    case -40: return "Transação negada pelo SiTef";
    case -41: return "Dados inválidos";
    case -43: return "Problema na execução de alguma das rotinas no pinpad";
    case -50: return "Transação não segura";
    case -100: return "Result interno do módulo";
    default:
      // Codes without their own case still get a text, for example -7 gives "Erros detectados
      // internamente pela rotina (-7)" and 5 gives "Negada pelo autorizador (5)".
      return Codigo < 0
                 ? "Erros detectados internamente pela rotina (" + std::to_string(Codigo) + ")"
                 : "Negada pelo autorizador (" + std::to_string(Codigo) + ")";
  }
}

std::string TZOZuTEFCliSiTefAPI::TraduzirErroInicializacao(std::int32_t Codigo) {
  switch (Codigo) {
    case 1: return "Endereço IP inválido ou não resolvido";
    case 2: return "Código da loja inválido";
    case 3: return "Código de terminal inválido";
    case 6: return "Erro na inicialização do TCP/IP";
    case 7: return "Falta de memória";
    case 8: return "Não encontrou a CliSiTef ou ela está com problemas";
    case 10:
      return "Erro de acesso na pasta CliSiTef (possível falta de permissão para escrita) \r\n"
             "ou o PinPad não está devidamente configurado no arquivo CliSiTef.ini \r\n"
             "ou parâmetros IdLoja e IdTerminal inválidos";
    case 11: return "Dados inválidos passados pela automação.";
    case 12: return "Modo seguro não ativo (possível falta de configuração no servidor SiTef do arquivo .cha).";
    case 13: return "Caminho da DLL inválido (o caminho completo das bibliotecas está muito grande).";
    // Codes 0, 4, 5 and 9 and any other unlisted code give an empty text.
    default: return "";
  }
}

}  // namespace norvex::tef
