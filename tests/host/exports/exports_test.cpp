// The exports driven with test windows: every step of the call, every output
// argument, and every path out of the modal phase.
#include "norvex.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>

#include "host/call_state.h"
#include "host/host_window.h"
#include "tef/client/tef_resp.h"

#ifdef _WIN32
// The C runtime's names for them on Windows (an empty value removes the variable).
static int setenv(const char* name, const char* value, int) { return _putenv_s(name, value); }
static int unsetenv(const char* name) { return _putenv_s(name, ""); }
#endif

namespace norvex::host {
namespace {

// What a test window saw or went through, reset before each call by assigning {}.
// referenciaAoDestruir starts true, so a window that is never destroyed fails the
// cleared-reference check.
struct Observado {
  int criadas = 0;
  int mostradas = 0;
  int destruidas = 0;
  std::string opcao, parametro, forma;
  double valor = 0;
  std::int32_t indice = 0, numero = 0;
  bool resultadoAoMostrar = false;
  bool referenciaAoMostrar = false;   // the reference pointed at the shown window
  bool referenciaAoDestruir = true;   // the reference was still set when destroyed
};

class FabricaDeTeste;

// Test double for both window kinds: when shown it records the call-state globals and runs the
// factory's hook, and it reports the factory's response as the last TEF result.
class JanelaDeTeste final : public TefHostWindow {
 public:
  JanelaDeTeste(FabricaDeTeste& fabrica, HostWindow*& referencia)
      : fabrica_(fabrica), referencia_(referencia) {}
  ~JanelaDeTeste() override;
  void ShowModal() override;
  const tef::TZOZuTEFResp& UltimaRespostaTEF() const override;

 private:
  FabricaDeTeste& fabrica_;
  // Refers to the global pointer (frmZOZuPixConfig or frmTefConfig) that the exports set while the
  // window lives; ShowModal and the destructor read it to check when it is set and cleared.
  HostWindow*& referencia_;
};

class FabricaDeTeste : public HostWindowFactory {
 public:
  // Both kinds are built from the same test window, so a Pix call is observed the same way as a
  // TEF call.
  std::unique_ptr<HostWindow> CriarJanelaPix() override { return Criar(frmZOZuPixConfig); }
  std::unique_ptr<TefHostWindow> CriarJanelaTef() override { return Criar(frmTefConfig); }

  std::function<void()> aoMostrar;  // what the window does in its modal loop
  bool falharAoCriar = false;
  // Every window returns this as UltimaRespostaTEF; the tests fill it before calling a sale or
  // admin export.
  tef::TZOZuTEFResp resposta;
  Observado obs;

 private:
  std::unique_ptr<TefHostWindow> Criar(HostWindow*& referencia) {
    // Throws before counting, so a failed creation leaves criadas at zero.
    if (falharAoCriar) throw std::runtime_error("sem janela para teste");
    ++obs.criadas;
    return std::make_unique<JanelaDeTeste>(*this, referencia);
  }
};

JanelaDeTeste::~JanelaDeTeste() {
  ++fabrica_.obs.destruidas;
  // False here means the export cleared the global pointer before destroying the window.
  fabrica_.obs.referenciaAoDestruir = referencia_ != nullptr;
}

void JanelaDeTeste::ShowModal() {
  Observado& o = fabrica_.obs;
  ++o.mostradas;
  // Captures the call state as the window finds it on entering its modal phase, before any hook
  // changes ResultadoDll.
  o.opcao = OpcaoDll;
  o.parametro = ParametroDll;
  o.forma = FormaPagamentoDll;
  o.valor = ValorDll;
  o.indice = IndicePSPDll;
  o.numero = NumeroVendaDll;
  o.resultadoAoMostrar = ResultadoDll;
  o.referenciaAoMostrar = referencia_ == this;
  if (fabrica_.aoMostrar) fabrica_.aoMostrar();
}

const tef::TZOZuTEFResp& JanelaDeTeste::UltimaRespostaTEF() const { return fabrica_.resposta; }

class Exports : public ::testing::Test {
 protected:
  void SetUp() override {
    // The name joins the random seed and the test name so that each test reads its own log;
    // removing the file first leaves only this test's lines in it.
    logPath_ = std::filesystem::temp_directory_path() /
               ("norvex_exports_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".log");
    std::filesystem::remove(logPath_);
    // The exports' log lines are expected in the file named by NORVEX_LOG, which Log() reads back.
    setenv("NORVEX_LOG", logPath_.string().c_str(), 1);
    DefinirJanelasDoHost(&fabrica);
  }
  void TearDown() override {
    // Unregisters the factory before the fixture destroys it.
    DefinirJanelasDoHost(nullptr);
    unsetenv("NORVEX_LOG");
    std::filesystem::remove(logPath_);
  }
  std::string Log() const {
    // Binary mode keeps the bytes as written, so single-byte accented messages can be matched.
    std::ifstream in(logPath_, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void Aprovar() {
    // Setting ResultadoDll during the modal phase is how a test window approves an operation.
    fabrica.aoMostrar = [] { ResultadoDll = true; };
  }

  FabricaDeTeste fabrica;
  std::filesystem::path logPath_;
};

// Each window-opening export, called with harmless arguments.
struct Chamada {
  const char* nome;
  std::function<std::int32_t()> chamar;
  HostWindow** referencia;
};

std::vector<Chamada> TodasAsJanelas() {
  // Static so the capture-less lambdas can refer to these and they outlive the returned list.
  static std::array<char, 8> buf{};
  static std::int32_t len = 0;
  // tef_admin takes its text arguments through pointers to pointers, hence these extra levels.
  static const char* param = "p";
  static char* bufPtr = buf.data();
  return {
      {"get_pix", [] { return get_pix(1.0, 1, 0, 1, "?"); }, &frmZOZuPixConfig},
      {"config_pix", [] { return config_pix(); }, &frmZOZuPixConfig},
      {"tef_ccr_cdb",
       [] {
         return tef_ccr_cdb(1.0, "01", "", buf.data(), buf.data(), buf.data(), buf.data(), buf.data(), &len,
                            &len, &len, &len, &len, &len);
       },
       &frmTefConfig},
      {"tef_ativar", [] { return tef_ativar(""); }, &frmTefConfig},
      {"tef_admin", [] { return tef_admin(&param, &bufPtr, &bufPtr, &len, &len); }, &frmTefConfig},
      {"tef_config", [] { return tef_config(); }, &frmTefConfig},
  };
}

// For each export: exactly one window is created and shown once while the global reference points
// at it. The window is destroyed only after that reference is back to null.
TEST_F(Exports, EveryWindowIsReferencedWhileShownAndDestroyedAfterTheReferenceIsCleared) {
  for (const Chamada& c : TodasAsJanelas()) {
    fabrica.obs = {};
    c.chamar();
    EXPECT_EQ(fabrica.obs.criadas, 1) << c.nome;
    EXPECT_EQ(fabrica.obs.mostradas, 1) << c.nome;
    EXPECT_TRUE(fabrica.obs.referenciaAoMostrar) << c.nome;
    EXPECT_EQ(fabrica.obs.destruidas, 1) << c.nome;
    EXPECT_FALSE(fabrica.obs.referenciaAoDestruir) << c.nome;
    EXPECT_EQ(*c.referencia, nullptr) << c.nome;
  }
}

// An exception inside the modal loop becomes a 0 return, the window is still destroyed after its
// reference is cleared, and the message is logged under the export's name; the log is checked for
// tef_config.
TEST_F(Exports, AFailureInTheModalLoopNeverReachesTheHost) {
  fabrica.aoMostrar = [] { throw std::runtime_error("erro dentro da janela"); };
  for (const Chamada& c : TodasAsJanelas()) {
    fabrica.obs = {};
    EXPECT_EQ(c.chamar(), 0) << c.nome;
    EXPECT_EQ(fabrica.obs.destruidas, 1) << c.nome;
    EXPECT_FALSE(fabrica.obs.referenciaAoDestruir) << c.nome;
    EXPECT_EQ(*c.referencia, nullptr) << c.nome;
  }
  EXPECT_NE(Log().find("tef_config: erro dentro da janela"), std::string::npos) << Log();
}

TEST_F(Exports, AWindowThatCannotBeCreatedGivesZeroAndALogLine) {
  fabrica.falharAoCriar = true;
  for (const Chamada& c : TodasAsJanelas()) {
    EXPECT_EQ(c.chamar(), 0) << c.nome;
    EXPECT_EQ(*c.referencia, nullptr) << c.nome;
    // The log grows across the loop, so each export's name is searched for in the whole log.
    EXPECT_NE(Log().find(std::string(c.nome) + ": sem janela para teste"), std::string::npos) << c.nome;
  }
}

TEST_F(Exports, WithoutRegisteredWindowsTheExportsFailCleanly) {
  DefinirJanelasDoHost(nullptr);
  RegistrarCriadorJanelaTef(nullptr);  // as in a build without the TEF window
  // The Pix window's library registers its window; here it is taken away.
  const CriadorJanelaPix registrado = RegistrarCriadorJanelaPix(nullptr);
  EXPECT_NE(registrado, nullptr);
  for (const Chamada& c : TodasAsJanelas()) EXPECT_EQ(c.chamar(), 0) << c.nome;
  RegistrarCriadorJanelaPix(registrado);
  // Matched as single-byte accented text, the form in which the test expects it in the log.
  EXPECT_NE(Log().find("janela Pix n\xE3o est\xE1 dispon\xEDvel"), std::string::npos) << Log();
  EXPECT_NE(Log().find("janela TEF"), std::string::npos);
}

TEST_F(Exports, GetPixWritesTheCallStateAndReportsPayment) {
  // A stale true from a previous call; resultadoAoMostrar shows whether get_pix resets it before
  // showing the window.
  ResultadoDll = true;  // left over from an earlier call
  // A sale the window does not approve returns 0, and the amount reaches the window unrounded as
  // 12.345.
  EXPECT_EQ(get_pix(12.345, 5, 777, 42, "COM3"), 0);
  EXPECT_EQ(fabrica.obs.opcao, "venda");
  EXPECT_EQ(fabrica.obs.valor, 12.345);
  EXPECT_EQ(fabrica.obs.indice, 5);
  EXPECT_EQ(fabrica.obs.numero, 42);
  EXPECT_EQ(fabrica.obs.parametro, "COM3");
  EXPECT_FALSE(fabrica.obs.resultadoAoMostrar);

  Aprovar();
  // A null parameter reaches the window as an empty string.
  EXPECT_EQ(get_pix(1.0, 3, 0, 7, nullptr), 1);
  EXPECT_EQ(fabrica.obs.parametro, "");
}

TEST_F(Exports, ConfigPixSeesTheLastSaleAndKeepsTheResult) {
  Aprovar();
  get_pix(1.0, 5, 0, 1, "?");
  fabrica.aoMostrar = nullptr;
  EXPECT_EQ(config_pix(), 1);
  EXPECT_EQ(fabrica.obs.opcao, "config");
  EXPECT_EQ(fabrica.obs.indice, 5);
  // ResultadoDll is still true from the approved get_pix, and the sale's index 5 is still in the
  // call state.
  EXPECT_TRUE(fabrica.obs.resultadoAoMostrar);  // config_pix does not reset it
}

// Both exports return 1 whether the window leaves ResultadoDll false or approves; the single-byte
// argument arrives as UTF-8 text.
TEST_F(Exports, TefActivationAndSettingsReturnOneWhateverTheOutcome) {
  ResultadoDll = true;
  EXPECT_EQ(tef_ativar("Cart\xE3o"), 1);
  EXPECT_EQ(fabrica.obs.opcao, "ativar");
  EXPECT_EQ(fabrica.obs.parametro, "Cartão");
  EXPECT_FALSE(fabrica.obs.resultadoAoMostrar);
  EXPECT_EQ(tef_config(), 1);
  EXPECT_EQ(fabrica.obs.opcao, "config");
  Aprovar();
  EXPECT_EQ(tef_ativar(nullptr), 1);
}

// The fourteen outputs of tef_ccr_cdb, pre-filled with guard values.
struct SaidasVenda {
  // Each buffer is 32 bytes and each length starts at 31, leaving room for the NUL; centavos
  // starts at -7 so that an untouched value can be recognised.
  std::array<char, 32> via1, via2, nsu, rede, cnpj;
  std::int32_t tam1 = 31, tam2 = 31, tamNsu = 31, tamRede = 31, tamCnpj = 31, centavos = -7;
  SaidasVenda() {
    for (auto* b : {&via1, &via2, &nsu, &rede, &cnpj}) b->fill('#');
  }
  std::int32_t Vender(double valor, const char* forma, const char* parametro) {
    return tef_ccr_cdb(valor, forma, parametro, via1.data(), via2.data(), nsu.data(), rede.data(), cnpj.data(),
                       &tam1, &tam2, &tamNsu, &tamRede, &tamCnpj, &centavos);
  }
  bool Intocadas() const {
    for (const auto* b : {&via1, &via2, &nsu, &rede, &cnpj})
      for (char c : *b)
        if (c != '#') return false;
    return tam1 == 31 && tam2 == 31 && tamNsu == 31 && tamRede == 31 && tamCnpj == 31 && centavos == -7;
  }
};

// With these values 0.375 reais becomes 38 centavos, each receipt line is followed by CRLF, and
// the accented network name goes out as 10 single-byte characters.
void PreencherResposta(tef::TZOZuTEFResp& r) {
  r.ValorTotal = 0.375;
  r.ImagemComprovante1aVia() = {"A", "B"};
  r.ImagemComprovante2aVia() = {"VIA LOJA"};
  r.NSU = "123456";
  r.Rede = "Cielo Ação";
  r.NFCeSAT().CNPJCredenciadora = "01027058000191";
}

TEST_F(Exports, ApprovedCardSaleHandsBackEveryOutput) {
  PreencherResposta(fabrica.resposta);
  Aprovar();
  SaidasVenda s;
  EXPECT_EQ(s.Vender(0.375, "02", "x"), 1);
  EXPECT_EQ(fabrica.obs.opcao, "venda");
  EXPECT_EQ(fabrica.obs.forma, "02");
  EXPECT_EQ(fabrica.obs.parametro, "x");
  EXPECT_EQ(fabrica.obs.valor, 0.375);
  EXPECT_EQ(s.centavos, 38);
  // Every receipt line, the last included, ends in CRLF: two one-letter lines make 6 bytes.
  EXPECT_EQ(std::string(s.via1.data()), "A\r\nB\r\n");
  EXPECT_EQ(s.tam1, 6);
  EXPECT_EQ(std::string(s.via2.data()), "VIA LOJA\r\n");
  EXPECT_EQ(s.tam2, 10);
  EXPECT_EQ(std::string(s.nsu.data()), "123456");
  EXPECT_EQ(std::string(s.rede.data()), "Cielo A\xE7\xE3o");
  EXPECT_EQ(s.tamRede, 10);
  EXPECT_EQ(std::string(s.cnpj.data()), "01027058000191");
  EXPECT_EQ(s.tamCnpj, 14);
}

TEST_F(Exports, ApprovedCardSaleSkipsNullOutputs) {
  PreencherResposta(fabrica.resposta);
  Aprovar();
  // With every output pointer null, an approved sale still returns 1.
  EXPECT_EQ(tef_ccr_cdb(1.0, "01", "", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                        nullptr, nullptr, nullptr),
            1);
}

TEST_F(Exports, DeclinedCardSaleTouchesNoOutput) {
  PreencherResposta(fabrica.resposta);
  SaidasVenda s;
  // The window leaves ResultadoDll false, so the sale returns 0, every guard value stays, and the
  // window is still destroyed.
  EXPECT_EQ(s.Vender(10.0, "01", ""), 0);
  EXPECT_TRUE(s.Intocadas());
  EXPECT_EQ(fabrica.obs.destruidas, 1);
}

TEST_F(Exports, AdminReadsThroughThePointersAndNeverWritesThem) {
  PreencherResposta(fabrica.resposta);
  std::array<char, 16> via1, via2;
  via1.fill('#');
  via2.fill('#');
  const char* parametro = "ADM";
  const char* const parametroAntes = parametro;
  char* p1 = via1.data();
  char* p2 = via2.data();
  std::int32_t tam1 = 3, tam2 = 15;

  // Not approved: 0 is returned, and the buffers and lengths keep their guard values.
  EXPECT_EQ(tef_admin(&parametro, &p1, &p2, &tam1, &tam2), 0);
  EXPECT_EQ(fabrica.obs.opcao, "admin");
  EXPECT_EQ(fabrica.obs.parametro, "ADM");
  EXPECT_EQ(via1[0], '#');
  EXPECT_EQ(tam1, 3);

  Aprovar();
  EXPECT_EQ(tef_admin(&parametro, &p1, &p2, &tam1, &tam2), 1);
  // A capacity of 3 copies only "A\r\n" and puts the NUL at index 3, so index 4 keeps its guard;
  // tam1 is then set to the full length of 6.
  EXPECT_EQ(std::string(via1.data()), "A\r\n");  // cut at the capacity of 3
  EXPECT_EQ(via1[4], '#');
  EXPECT_EQ(tam1, 6);
  EXPECT_EQ(std::string(via2.data()), "VIA LOJA\r\n");
  EXPECT_EQ(tam2, 10);
  // The buffers are written through the pointers, but the pointers themselves are left unchanged.
  EXPECT_EQ(parametro, parametroAntes);
  EXPECT_EQ(p1, via1.data());
  EXPECT_EQ(p2, via2.data());

  // With every argument null the window is still shown with an empty parameter, and the approved
  // call returns 1.
  EXPECT_EQ(tef_admin(nullptr, nullptr, nullptr, nullptr, nullptr), 1);
  EXPECT_EQ(fabrica.obs.parametro, "");
}

}  // namespace
}  // namespace norvex::host
