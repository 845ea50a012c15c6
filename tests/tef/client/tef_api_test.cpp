// TZOZuTEFAPI itself: the settings frozen while it is initialised, the choice
// of backend, DoException, and what it does with the kept responses of its
// working folder at start. Where the backend contract is what is tested, a
// small backend of the test records the calls it gets.
#include "tef/client/tef_api.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#ifndef _WIN32
#include <sys/fsuid.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/time/format_settings.h"
#include "tef/client/clisitef_backend.h"
#include "tef/client/clisitef_resp.h"
#include "tef/client/pgweb_backend.h"
#include "tef/client/pgweb_resp.h"
#include "temp_dir.h"

namespace norvex::tef {
namespace {

using S = TZOZuTEFStatusTransacao;

// A response made of a few items: 1 network, 2 NSU, 3 finalisation,
// 4 confirmation required ("1"), 5 authorisation; 899-nnn as usual.
class RespostaDeTeste : public TZOZuTEFResp {
 public:
  void ConteudoToProperty() override {
    ValorTotal = 0;
    for (std::size_t i = 0; i < Conteudo().Count(); ++i) {
      const TZOZuTEFLinha linha = Conteudo().Linha(i);
      const std::string valor = linha.Informacao().AsString();
      switch (linha.Identificacao()) {
        case 1: Rede = valor; break;
        case 2: NSU = valor; break;
        case 3: Finalizacao = valor; break;
        case 4: Confirmar = valor == "1"; break;
        case 5: CodigoAutorizacaoTransacao = valor; break;
        default: ProcessarTipoInterno(linha);
      }
    }
  }
};

// Records every finishing, pending resolution and cancellation it is asked for.
class BackendDeTeste : public TZOZuTEFAPIClass {
 public:
  BackendDeTeste(TZOZuTEFAPIComum* dono, std::vector<std::string>& chamadas)
      : TZOZuTEFAPIClass(dono), chamadas_(chamadas) {
    fpTEFRespClass = ClasseDeResposta<RespostaDeTeste>();
  }
  void FinalizarTransacao(const std::string& Rede, const std::string& NSU,
                          const std::string& CodigoFinalizacao, S AStatus) override {
    chamadas_.push_back("Finalizar|" + Rede + "|" + NSU + "|" + CodigoFinalizacao + "|" +
                        std::string(NomeEnum(AStatus)));
  }
  void ResolverTransacaoPendente(S AStatus) override {
    const TZOZuTEFResp& r = fpTEFAPI.UltimaRespostaTEF();
    chamadas_.push_back("Resolver|" + r.Rede + "|" + r.NSU + "|" + std::string(NomeEnum(AStatus)));
  }
  bool CancelarTransacao(const std::string& NSU, const std::string& Autorizacao, TDateTime,
                         double Valor, const std::string& CodigoFinalizacao,
                         const std::string& Rede) override {
    chamadas_.push_back("Cancelar|" + NSU + "|" + Autorizacao + "|" +
                        FormatFloat("0.00", Valor, FormatSettings{}) + "|" + CodigoFinalizacao +
                        "|" + Rede);
    return true;
  }

 private:
  std::vector<std::string>& chamadas_;
};

class APIDeTeste : public TZOZuTEFAPI {
 public:
  APIDeTeste() { TrocarBackend(std::make_unique<BackendDeTeste>(this, chamadas)); }
  std::vector<std::string> chamadas;
};

class TEFAPITest : public testing::TempDirTest {
 protected:
  std::string Dir() const { return Path("tef") + "/"; }

  // Ready to start: every required callback assigned, the folder of the test.
  void Preparar(TZOZuTEFAPI& api) {
    api.SetDiretorioTrabalho(Dir());
    api.QuandoGravarLog = [this](const std::string& linha, bool&) { log.push_back(linha); };
    api.QuandoFinalizarOperacao = [](TZOZuTEFResp&) {};
    api.QuandoExibirMensagem = [](const std::string&, TZOZuTEFAPITela, std::int32_t) {};
    api.QuandoPerguntarMenu = [](const std::string&, const std::vector<std::string>&,
                                 std::int32_t&) {};
    api.QuandoPerguntarCampo = [](const TZOZuTEFAPIDefinicaoCampo&, std::string&, bool&, bool&) {};
  }

  struct Guardada {
    const char* arquivo;
    const char* header;
    const char* nsu;
    bool confirmar;
    bool confirmada;
  };
  // A kept response file as the component writes it.
  void Guardar(const Guardada& g) {
    std::filesystem::create_directories(Dir());
    TZOZuTEFArquivo arq;
    arq.GravaInformacao(1, 0, "REDE");
    arq.GravaInformacao(2, 0, g.nsu);
    arq.GravaInformacao(3, 0, std::string("F") + g.nsu);
    arq.GravaInformacao(4, 0, g.confirmar ? "1" : "0");
    arq.GravaInformacao(5, 0, std::string("A") + g.nsu);
    arq.GravaInformacao(899, 100, g.header);
    arq.GravaInformacao(899, 102, "VENDA1");
    arq.GravaInformacao(899, 103, "1234");
    if (g.confirmada) arq.GravaInformacao(899, 1, "S");
    arq.GravarArquivo(Dir() + g.arquivo, false);
  }

  // A file of a kept response that cannot be read. The tests run as root,
  // for whom no permission bit stops a read; what does stop it whoever runs
  // the test is a file larger than any response (sparse: no disk used).
  void GuardarIlegivel(const std::string& arquivo) {
    Guardar({arquivo.c_str(), "CRT", "999", true, false});
    std::filesystem::resize_file(Dir() + arquivo, TZOZuTEFArquivo::kTamanhoMaximo + 1);
  }

  std::set<std::string> Arquivos() const {
    std::set<std::string> nomes;
    std::error_code erro;
    for (const auto& e : std::filesystem::directory_iterator(Dir(), erro)) {
      nomes.insert(e.path().filename().string());
    }
    return nomes;
  }

  bool NoLog(const std::string& trecho) const {
    return std::any_of(log.begin(), log.end(),
                       [&](const std::string& l) { return l.find(trecho) != std::string::npos; });
  }

  std::vector<std::string> log;
};

// ------------------------------------------------------------ freeze rule

TEST_F(TEFAPITest, ConfiguracoesNaoMudamComOTEFInicializado) {
  using P = TZOZuTEFTratamentoTransacaoPendente;
  using I = TZOZuTEFTratamentoTransacaoInicializacao;
  struct Caso {
    const char* nome;  // as the message prints it
    std::function<void(TZOZuTEFAPI&)> mudar;
    std::function<void(TZOZuTEFAPI&)> igual;
    std::function<bool(TZOZuTEFAPI&)> mudou;
  };
  const std::string outro = Path("outro") + "/";
  const Caso casos[] = {
      {"DiretorioTrabalho", [&](TZOZuTEFAPI& a) { a.SetDiretorioTrabalho(outro); },
       [](TZOZuTEFAPI& a) { a.SetDiretorioTrabalho(a.DiretorioTrabalho()); },
       [&](TZOZuTEFAPI& a) { return a.DiretorioTrabalho() == outro; }},
      {"GravarRespostas", [](TZOZuTEFAPI& a) { a.SetGravarRespostas(false); },
       [](TZOZuTEFAPI& a) { a.SetGravarRespostas(true); },
       [](TZOZuTEFAPI& a) { return !a.GravarRespostas(); }},
      {"LimparRespostasQuandoNovoIdentificador",
       [](TZOZuTEFAPI& a) { a.SetLimparRespostasQuandoNovoIdentificador(false); },
       [](TZOZuTEFAPI& a) { a.SetLimparRespostasQuandoNovoIdentificador(true); },
       [](TZOZuTEFAPI& a) { return !a.LimparRespostasQuandoNovoIdentificador(); }},
      {"TratamentoTransacaoPendente",
       [](TZOZuTEFAPI& a) { a.SetTratamentoTransacaoPendente(P::tefpenEstornar); },
       [](TZOZuTEFAPI& a) { a.SetTratamentoTransacaoPendente(P::tefpenConfirmar); },
       [](TZOZuTEFAPI& a) { return a.TratamentoTransacaoPendente() == P::tefpenEstornar; }},
      {"TratamentoTransacaoInicalizacao",
       [](TZOZuTEFAPI& a) { a.SetTratamentoTransacaoInicializacao(I::tefopiNenhum); },
       [](TZOZuTEFAPI& a) { a.SetTratamentoTransacaoInicializacao(I::tefopiProcessarPendentes); },
       [](TZOZuTEFAPI& a) { return a.TratamentoTransacaoInicializacao() == I::tefopiNenhum; }},
      {"Modelo", [](TZOZuTEFAPI& a) { a.SetModelo(TZOZuTEFAPITipo::tefApiCliSiTEF); },
       [](TZOZuTEFAPI& a) { a.SetModelo(TZOZuTEFAPITipo::tefApiNenhum); },
       [](TZOZuTEFAPI& a) { return a.Modelo() == TZOZuTEFAPITipo::tefApiCliSiTEF; }},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    TZOZuTEFAPI api;
    Preparar(api);
    api.SetInicializado(true);
    ASSERT_TRUE(api.Inicializado());
    log.clear();

    const std::string mensagem =
        std::string(caso.nome) + " não pode ser modificado após TEF Inicializado";
    try {
      caso.mudar(api);
      ADD_FAILURE() << "changed while initialised";
    } catch (const EZOZuTEFAPIErro& e) {
      EXPECT_EQ(std::string(e.what()), mensagem);
    }
    EXPECT_FALSE(caso.mudou(api));
    EXPECT_TRUE(NoLog("EZOZuTEFAPIErro: " + mensagem));
    EXPECT_NO_THROW(caso.igual(api));  // the current value is accepted silently

    api.SetInicializado(false);
    EXPECT_NO_THROW(caso.mudar(api));
    EXPECT_TRUE(caso.mudou(api));
  }
}

// ------------------------------------------------------------ SetModelo

TEST_F(TEFAPITest, ModeloEscolheOBackendESuaClasseDeResposta) {
  struct Caso {
    TZOZuTEFAPITipo modelo;
    const char* backend;
    std::function<bool(TZOZuTEFResp&)> resposta;
  };
  const Caso casos[] = {
      {TZOZuTEFAPITipo::tefApiPayGoWeb, "TZOZuTEFAPIClassPayGoWeb",
       [](TZOZuTEFResp& r) { return dynamic_cast<TZOZuTEFRespPayGoWeb*>(&r) != nullptr; }},
      {TZOZuTEFAPITipo::tefApiCliSiTEF, "TZOZuTEFAPIClassCliSiTef",
       [](TZOZuTEFResp& r) { return dynamic_cast<TZOZuTEFRespCliSiTef*>(&r) != nullptr; }},
      {TZOZuTEFAPITipo::tefApiNenhum, "TZOZuTEFAPIClass",
       [](TZOZuTEFResp& r) { return typeid(r) == typeid(TZOZuTEFResp); }},
  };
  TZOZuTEFAPI api;
  Preparar(api);
  EXPECT_EQ(api.TEF().NomeClasse(), "TZOZuTEFAPIClass");
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.backend);
    log.clear();
    api.SetModelo(caso.modelo);
    EXPECT_EQ(api.Modelo(), caso.modelo);
    EXPECT_EQ(api.TEF().NomeClasse(), caso.backend);
    EXPECT_TRUE(caso.resposta(api.UltimaRespostaTEF()));
    EXPECT_TRUE(caso.resposta(*api.TEF().TEFRespClass()()));
    EXPECT_EQ(log, std::vector<std::string>{"SetModelo( " + std::string(NomeEnum(caso.modelo)) + " )"});
  }
}

TEST_F(TEFAPITest, ModeloNovoApagaAsRespostasGuardadasMasNuncaUmaPendente) {
  TZOZuTEFAPI api;
  Preparar(api);
  api.SetModelo(TZOZuTEFAPITipo::tefApiCliSiTEF);
  const auto guardar = [&](const std::string& nsu, bool confirmada) {
    TZOZuTEFRespCliSiTef r;
    r.Conteudo().GravaInformacao(134, 0, nsu);
    r.Conteudo().GravaInformacao(156, 0, "REDE");
    r.Conteudo().GravaInformacao(121, 0, "VIA DO CLIENTE");
    r.ConteudoToProperty();
    const int i = api.RespostasTEF().AdicionarRespostaTEF(r);
    if (confirmada) api.RespostasTEF().AtualizarTransacaoComTerceiraPerna(api.RespostasTEF().Items(i));
  };
  guardar("111", true);
  guardar("222", false);
  ASSERT_EQ(Arquivos(), (std::set<std::string>{"ZOZu_000.tef", "ZOZu_001.tef"}));

  // The same model changes nothing.
  log.clear();
  api.SetModelo(TZOZuTEFAPITipo::tefApiCliSiTEF);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(api.RespostasTEF().Count(), 2);
  EXPECT_EQ(Arquivos().size(), 2u);

  // Another one deletes what is done with; the response still waiting for its
  // third leg stays on disk for the next start.
  api.SetModelo(TZOZuTEFAPITipo::tefApiPayGoWeb);
  EXPECT_EQ(api.RespostasTEF().Count(), 0);
  EXPECT_EQ(Arquivos(), std::set<std::string>{"ZOZu_001.tef"});
  EXPECT_TRUE(NoLog("NSU: 222"));
}

// ------------------------------------------------------------ DoException

TEST_F(TEFAPITest, DoExceptionRegistraELevantaSoMensagensNaoVazias) {
  TZOZuTEFAPI api;
  Preparar(api);
  for (const char* vazia : {"", "   ", "\t\r\n"}) {
    EXPECT_NO_THROW(api.DoException(vazia));
  }
  EXPECT_TRUE(log.empty());

  try {
    api.DoException("Falha na comunicação");
    FAIL() << "no exception";
  } catch (const EZOZuTEFErro& e) {  // the base of every TEF error
    EXPECT_NE(dynamic_cast<const EZOZuTEFAPIErro*>(&e), nullptr);
    EXPECT_EQ(std::string(e.what()), "Falha na comunicação");
  }
  EXPECT_EQ(log, std::vector<std::string>{"EZOZuTEFAPIErro: Falha na comunicação"});
}

// ------------------------------------------------------------ working folder at start

// Unconfirmed sales are undone, unconfirmed administrative responses
// confirmed, confirmed sales cancelled, and the folder emptied; a file that
// cannot be read is left for the next time.
class CancelarOuEstornarTest : public TEFAPITest, public ::testing::WithParamInterface<bool> {};

TEST_P(CancelarOuEstornarTest, ResolveCadaRespostaDoDiretorioUmaVez) {
  const bool naInicializacao = GetParam();
  Guardar({"ZOZu_000.tef", "CRT", "100", true, true});    // confirmed sale
  Guardar({"ZOZu_001.tef", "CRT", "101", true, false});   // sale never confirmed
  Guardar({"ZOZu_002.tef", "ADM", "102", true, false});   // administrative, not confirmed
  Guardar({"ZOZu_003.tef", "CNC", "103", true, true});    // confirmed cancellation
  Guardar({"ZOZu_004.tef", "CRT", "104", false, false});  // nothing to confirm
  GuardarIlegivel("ZOZu_005.tef");

  APIDeTeste api;
  Preparar(api);
  if (naInicializacao) {
    api.SetTratamentoTransacaoInicializacao(
        TZOZuTEFTratamentoTransacaoInicializacao::tefopiCancelarOuEstornar);
    api.Inicializar();
  } else {
    api.SetTratamentoTransacaoInicializacao(TZOZuTEFTratamentoTransacaoInicializacao::tefopiNenhum);
    api.Inicializar();
    EXPECT_TRUE(api.chamadas.empty());
    api.CancelarOuEstornarTransacoesDiretorioTrabalho();
  }

  const std::string estorno(NomeEnum(naInicializacao ? S::tefstsErroEnergia : S::tefstsErroDiverso));
  EXPECT_EQ(api.chamadas, (std::vector<std::string>{
                              "Finalizar|REDE|101|F101|" + estorno,           // pass 1
                              "Finalizar|REDE|102|F102|tefstsSucessoManual",  // pass 1
                              "Cancelar|100|A100|12,34|F100|REDE",            // pass 2
                          }));
  EXPECT_EQ(api.RespostasTEF().Count(), 0);
  EXPECT_EQ(Arquivos(), std::set<std::string>{"ZOZu_005.tef"});
  EXPECT_TRUE(NoLog("CancelarOuEstornarTransacoesDiretorioTrabalho( " + Dir() + " )"));
  EXPECT_TRUE(NoLog("ZOZu_005.tef não pôde ser lido"));
}

INSTANTIATE_TEST_SUITE_P(Momentos, CancelarOuEstornarTest, ::testing::Bool());

// How a kept file is made unreadable.
enum class Ilegivel { GrandeDemais, SemPermissao };

#ifndef _WIN32
// The files are read as another user: the tests run as root, whom no
// permission bit stops, so the folder is given to "nobody" and the file
// system identity of this thread becomes that user (which drops the
// capability to ignore permissions); run by anyone else, the test's own user
// is stopped by the permission bits already.
class OutroUsuario {
 public:
  explicit OutroUsuario(const std::filesystem::path& dir) : root_(::geteuid() == 0), dir_(dir) {
    if (!root_) return;
    Dono(kNinguem);
    ::setfsuid(kNinguem);
    ::setfsgid(kNinguem);
  }
  ~OutroUsuario() {
    if (!root_) return;
    ::setfsuid(0);
    ::setfsgid(0);
    Dono(0);
  }

 private:
  static constexpr uid_t kNinguem = 65534;
  void Dono(uid_t id) {
    (void)!::chown(dir_.c_str(), id, id);
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir_)) {
      (void)!::lchown(e.path().c_str(), id, id);
    }
  }
  bool root_;
  std::filesystem::path dir_;
};

#else
// Windows has no permission bit that stops the owner: only the size makes a
// file unreadable there (see the instantiation below).
class OutroUsuario {
 public:
  explicit OutroUsuario(const std::filesystem::path&) {}
};
#endif

class IlegivelTest : public TEFAPITest, public ::testing::WithParamInterface<Ilegivel> {};

TEST_P(IlegivelTest, ArquivoIlegivelNaoImpedeResolverOsOutrosEFicaParaAProximaVez) {
  Guardar({"ZOZu_000.tef", "CRT", "100", true, false});
  Guardar({"ZOZu_001.tef", "CRT", "101", true, false});
  Guardar({"ZOZu_002.tef", "CRT", "102", true, false});
  if (GetParam() == Ilegivel::GrandeDemais) {
    GuardarIlegivel("ZOZu_001.tef");
  } else {
    std::filesystem::permissions(Dir() + "ZOZu_001.tef", std::filesystem::perms::none);
  }

  APIDeTeste api;
  Preparar(api);
  {
    OutroUsuario usuario(Dir());
    ASSERT_NO_THROW(api.Inicializar());
  }
  EXPECT_EQ(api.chamadas, (std::vector<std::string>{"Resolver|REDE|100|tefstsSucessoManual",
                                                    "Resolver|REDE|102|tefstsSucessoManual"}));
  EXPECT_TRUE(NoLog("Resposta TEF não carregada, será lida de novo na próxima vez: Arquivo: " +
                    Dir() + "ZOZu_001.tef não pôde ser lido"));
  EXPECT_EQ(api.RespostasTEF().Count(), 2);

  // Readable again (the lock is gone): the next start resolves it, and only it.
  std::filesystem::remove(Dir() + "ZOZu_001.tef");
  Guardar({"ZOZu_001.tef", "CRT", "101", true, false});
  api.DesInicializar();
  api.chamadas.clear();
  api.Inicializar();
  EXPECT_EQ(api.chamadas, std::vector<std::string>{"Resolver|REDE|101|tefstsSucessoManual"});
  EXPECT_EQ(Arquivos(), (std::set<std::string>{"ZOZu_000.tef", "ZOZu_001.tef", "ZOZu_002.tef"}));
}

#ifndef _WIN32
INSTANTIATE_TEST_SUITE_P(Modos, IlegivelTest,
                         ::testing::Values(Ilegivel::GrandeDemais, Ilegivel::SemPermissao));
#else
INSTANTIATE_TEST_SUITE_P(Modos, IlegivelTest, ::testing::Values(Ilegivel::GrandeDemais));
#endif

// ------------------------------------------------------------ log file

#ifndef _WIN32  // owner-only files are a POSIX mode; Windows files take their folder's rights
TEST_F(TEFAPITest, ArquivoDeLogEhSoDoDono) {
  const mode_t antes = ::umask(0);
  TZOZuTEFAPI api;
  api.ArqLOG = Path("tef.log");
  api.GravarLog("NSU 123456 autorizacao A1B2C3");
  struct stat info {};
  ASSERT_EQ(::stat(api.ArqLOG.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  // The log itself works as before: one line per call, appended.
  api.GravarLog("segunda");
  std::ifstream in(api.ArqLOG);
  std::vector<std::string> linhas;
  for (std::string l; std::getline(in, l);) linhas.push_back(l);
  ASSERT_EQ(linhas.size(), 2u);
  EXPECT_NE(linhas[0].find(" - NSU 123456 autorizacao A1B2C3"), std::string::npos);
  ::umask(antes);
}
#endif

}  // namespace
}  // namespace norvex::tef
