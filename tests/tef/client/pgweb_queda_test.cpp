// A process killed between the approval and the confirmation of a sale: the
// next start finds the kept response and sends exactly one third leg.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "pgweb_fixture.h"

namespace norvex::tef::testing {
namespace {

class QuedaTest : public PayGoWebTest,
                  public ::testing::WithParamInterface<TZOZuTEFTratamentoTransacaoPendente> {
 protected:
  // Runs an approved sale that needs confirmation in a child process, which
  // the parent kills with SIGKILL once the confirmation is about to be sent.
  void VendaInterrompida() {
    Cenario("confirmacao");
    int canal[2];
    ASSERT_EQ(::pipe(canal), 0);
    const pid_t filho = ::fork();
    ASSERT_GE(filho, 0);
    if (filho == 0) {
      ::close(canal[0]);
      auto api = NovoComponente();
      api->QuandoGravarLog = [&](const std::string& linha, bool&) {
        if (linha.starts_with("    FinalizarTransacao(")) {
          const char aviso = 'k';
          (void)!::write(canal[1], &aviso, 1);
          while (true) ::pause();
        }
      };
      api->Inicializar();
      Pagar(*api);
      ::_exit(3);  // never reached when the kill comes in time
    }
    ::close(canal[1]);
    char aviso = 0;
    ASSERT_EQ(::read(canal[0], &aviso, 1), 1);
    ::close(canal[0]);
    ASSERT_EQ(::kill(filho, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(filho, &status, 0), filho);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL);
  }
};

TEST_P(QuedaTest, ProximaInicializacaoResolveARespostaGuardada) {
  VendaInterrompida();
  ASSERT_TRUE(TerceirasPernas().empty());
  const std::string arquivo = DirTEF() + "ZOZu_000.tef";
  ASSERT_TRUE(std::filesystem::exists(arquivo));
  TZOZuTEFResp guardada;
  guardada.LeArquivo(arquivo);
  EXPECT_EQ(guardada.LeInformacao(67, 0).AsString(), "1");  // complete: confirmation asked
  EXPECT_TRUE(guardada.LeInformacao(899, 1).IsEmpty());     // not yet confirmed

  auto api = NovoComponente(GetParam());
  api->Inicializar();
  const char* status = GetParam() == TZOZuTEFTratamentoTransacaoPendente::tefpenConfirmar
                           ? "12833"   // PWCNF_CNF_MANU_AUT
                           : "536881";  // PWCNF_REV_PWR_AUT
  EXPECT_EQ(TerceirasPernas(),
            std::vector<std::string>{std::string(status) + ";000123;LOC123;654321;VM01;REDE"});
  guardada.LeArquivo(arquivo);
  EXPECT_EQ(guardada.LeInformacao(899, 1).AsString(), "S");

  // Neither a new start nor the next operation sends it again.
  api->DesInicializar();
  api->Inicializar();
  Cenario("credito");
  respostasMenu = {0};
  respostasCampo = {"0"};
  Pagar(*api);
  EXPECT_EQ(TerceirasPernas().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Tratamentos, QuedaTest,
                         ::testing::Values(TZOZuTEFTratamentoTransacaoPendente::tefpenConfirmar,
                                           TZOZuTEFTratamentoTransacaoPendente::tefpenEstornar));

}  // namespace
}  // namespace norvex::tef::testing
