// Confirming and undoing functions on the CliSiTef backend, and the
// administrative functions and cancellations that end in the same call.
#include "clisitef_fixture.h"
#include "platform/time/datetime.h"

namespace norvex::tef::testing {
namespace {

// VendaPendente leaves an approved credit sale unconfirmed, so each test decides how it ends.
class CliSiTefFinalizacaoTest : public CliSiTefTest {
 protected:
  // An approved credit sale left waiting for its confirmation.
  std::unique_ptr<TZOZuTEFAPI> VendaPendente(
      TZOZuTEFTratamentoTransacaoPendente pendente = TZOZuTEFTratamentoTransacaoPendente::tefpenConfirmar) {
    auto api = NovoComponente(pendente);
    // Automatic confirmation is turned off so the sale stays pending. Otherwise Finaliza would
    // already have been called and the empty check below would fail.
    api->ConfirmarTransacaoAutomaticamente = false;
    api->Inicializar();
    // Both menus take item 0, and the fields get "1" then "0"; the fixture's callbacks consume
    // these in order.
    respostasMenu = {0, 0};
    respostasCampo = {"1", "0"};
    EXPECT_TRUE(Pagar(*api));
    EXPECT_TRUE(Registro("Finaliza").empty());
    return api;
  }

  // Searches from the end so the latest operator-screen message is returned, or nullptr if none
  // was shown.
  const Mensagem* UltimaMensagemOperador() const {
    for (auto it = mensagens.rbegin(); it != mensagens.rend(); ++it) {
      if (it->tela == TZOZuTEFAPITela::telaOperador) return &*it;
    }
    return nullptr;
  }
};

// The second finalize of the same document does not reach the library again. In the Finaliza
// record, argument 1 is "1" for a confirmation and argument 2 is the document id.
TEST_F(CliSiTefFinalizacaoTest, ConfirmarOMesmoDocumentoDuasVezesChamaABibliotecaUmaVez) {
  auto api = VendaPendente();
  api->FinalizarTransacao(TZOZuTEFStatusTransacao::tefstsSucessoManual);
  api->FinalizarTransacao(TZOZuTEFStatusTransacao::tefstsSucessoManual);
  const auto finaliza = Registro("Finaliza");
  ASSERT_EQ(finaliza.size(), 1u);
  EXPECT_EQ(finaliza[0][1], "1");
  EXPECT_EQ(finaliza[0][2], "VENDA1");
  // CNFEnviado on the stored response records that the confirmation was sent.
  EXPECT_TRUE(api->RespostasTEF().Items(0).CNFEnviado());
}

// An error status undoes the sale: Finaliza gets "0" and the operator is shown a message with ms
// set to 0.
TEST_F(CliSiTefFinalizacaoTest, DesfazerAvisaOOperador) {
  auto api = VendaPendente();
  api->ResolverTransacaoPendente(TZOZuTEFStatusTransacao::tefstsErroDiverso);
  const auto finaliza = Registro("Finaliza");
  ASSERT_EQ(finaliza.size(), 1u);
  EXPECT_EQ(finaliza[0][1], "0");
  EXPECT_EQ(finaliza[0][2], "VENDA1");
  const Mensagem* aviso = UltimaMensagemOperador();
  ASSERT_NE(aviso, nullptr);
  EXPECT_EQ(aviso->texto, "Transação não efetuada.");
  EXPECT_EQ(aviso->ms, 0);
}

// Dropping the component with the sale still pending leaves ZOZu_000.tef in the TEF folder. A new
// component set to tefpenEstornar finds it at Inicializar and undoes it with Finaliza "0".
TEST_F(CliSiTefFinalizacaoTest, PendenteDeUmaExecucaoAnteriorEhDesfeitaAoIniciar) {
  VendaPendente().reset();  // the program ends before confirming
  ASSERT_TRUE(std::filesystem::exists(DirTEF() + "ZOZu_000.tef"));

  auto api = NovoComponente(TZOZuTEFTratamentoTransacaoPendente::tefpenEstornar);
  api->Inicializar();
  const auto finaliza = Registro("Finaliza");
  ASSERT_EQ(finaliza.size(), 1u);
  EXPECT_EQ(finaliza[0][1], "0");
  EXPECT_EQ(finaliza[0][2], "VENDA1");
  ASSERT_EQ(api->RespostasTEF().Count(), 1);
  EXPECT_TRUE(api->RespostasTEF().Items(0).CNFEnviado());
}

// The NSU and date of the cancellation are offered as the initial answers of the first two fields,
// but the amount field gets none. The response header is "CNC".
TEST_F(CliSiTefFinalizacaoTest, CancelamentoUsaRespostasPreparadasENaoPodeSerDesfeito) {
  Cenario("cancelamento");
  auto api = NovoComponente();
  api->ConfirmarTransacaoAutomaticamente = false;
  api->Inicializar();
  respostasCampo = {"654321", "01122026", "100"};
  ASSERT_TRUE(api->CancelarTransacao("654321", "A1B2C3", EncodeDate(2026, 12, 1), 100.0, "",
                                     "REDE"));
  const auto inicio = Registro("Inicia");
  ASSERT_EQ(inicio.size(), 1u);
  EXPECT_EQ(inicio[0][1], "200");
  EXPECT_EQ(inicio[0][2], "100,00");

  ASSERT_EQ(campos.size(), 3u);
  EXPECT_EQ(campos[0].respostaInicial, "654321");
  EXPECT_EQ(campos[1].respostaInicial, "01122026");
  EXPECT_EQ(campos[2].respostaInicial, "");  // amount fields do not take presets
  EXPECT_EQ(api->UltimaRespostaTEF().Header(), "CNC");
  EXPECT_EQ(api->UltimaRespostaTEF().NSUTransacaoCancelada, "654321");

  // The library already cancelled: undoing still confirms, and says so.
  api->ResolverTransacaoPendente(TZOZuTEFStatusTransacao::tefstsErroDiverso);
  // Because the library already cancelled, an error status still sends Finaliza "1", and the
  // operator is told to reprint the receipt.
  const auto finaliza = Registro("Finaliza");
  ASSERT_EQ(finaliza.size(), 1u);
  EXPECT_EQ(finaliza[0][1], "1");
  const Mensagem* aviso = UltimaMensagemOperador();
  ASSERT_NE(aviso, nullptr);
  EXPECT_EQ(aviso->texto,
            "Transação TEF efetuada.\r\nFavor reimprimir último Cupom.\r\n888002\r\n"
            "(Para Cielo utilizar os 6 últimos dígitos.)");
}

// For an administrative operation, Inicia gets "0,00" as the amount and the document id as its
// third argument. The scripted menu index 1 reaches the library as "2".
TEST_F(CliSiTefFinalizacaoTest, AdministrativaConfirmadaComDataDeHojeQuandoOComprovanteEhAntigo) {
  Cenario("administrativa");
  auto api = NovoComponente();
  api->Inicializar();
  respostasMenu = {1};  // Fechamento
  // hoje is taken before the call, so a date at or after it in Finaliza shows that today's date
  // was sent, not the receipt's date.
  const std::string hoje = FormatDateTime("yyyymmdd", Today());
  ASSERT_TRUE(api->EfetuarAdministrativa(TZOZuTEFOperacao::tefopAdministrativo, "ADM1"));
  const auto inicio = Registro("Inicia");
  ASSERT_EQ(inicio.size(), 1u);
  EXPECT_EQ(inicio[0][1], "110");
  EXPECT_EQ(inicio[0][2], "0,00");
  EXPECT_EQ(inicio[0][3], "ADM1");
  EXPECT_EQ(Registro("Continua")[2][2], "2");  // the menu answer
  ASSERT_EQ(menus.size(), 1u);
  EXPECT_EQ(menus[0].titulo, "FUNCOES ADMINISTRATIVAS");

  const TZOZuTEFResp& r = api->UltimaRespostaTEF();
  EXPECT_TRUE(r.Sucesso);
  EXPECT_EQ(r.Header(), "ADM");
  EXPECT_EQ(r.ImagemComprovante1aVia().front(), "  FECHAMENTO");
  const auto finaliza = Registro("Finaliza");
  ASSERT_EQ(finaliza.size(), 1u);
  EXPECT_EQ(finaliza[0][1], "1");
  EXPECT_EQ(finaliza[0][2], "ADM1");
  // The receipt is from 2020: older than three days, so now is sent.
  EXPECT_GE(finaliza[0][3], hoje);
}

// Each enumerated operation maps to a fixed function code. A string code is passed through when it
// is numeric, and "abc" gets the same code as tefopAdministrativo.
TEST_F(CliSiTefFinalizacaoTest, OperacoesAdministrativasPorEnumeracaoEPorCodigo) {
  Cenario("administrativa");
  auto api = NovoComponente();
  api->Inicializar();
  struct Caso {
    TZOZuTEFOperacao operacao;
    const char* funcao;
  };
  const Caso casos[] = {
      {TZOZuTEFOperacao::tefopTesteComunicacao, "111"},
      {TZOZuTEFOperacao::tefopFechamento, "999"},
      {TZOZuTEFOperacao::tefopConsultaCheque, "1"},
      {TZOZuTEFOperacao::tefopPagamentoConta, "310"},
  };
  for (const Caso& caso : casos) {
    respostasMenu = {0};
    api->EfetuarAdministrativa(caso.operacao, "ADM1");
  }
  for (const char* codigo : {"600", "abc"}) {
    respostasMenu = {0};
    api->EfetuarAdministrativa(std::string(codigo), "ADM1");
  }
  const auto inicios = Registro("Inicia");
  ASSERT_EQ(inicios.size(), 6u);
  for (std::size_t i = 0; i < std::size(casos); ++i) EXPECT_EQ(inicios[i][1], casos[i].funcao);
  EXPECT_EQ(inicios[4][1], "600");
  EXPECT_EQ(inicios[5][1], "110");  // not a number

  // An operation the backend has no code for throws EZOZuTEFAPIErro, naming both the operation and
  // the backend class.
  try {
    api->EfetuarAdministrativa(TZOZuTEFOperacao::tefopRelatResumido, "ADM1");
    ADD_FAILURE();
  } catch (const EZOZuTEFAPIErro& e) {
    EXPECT_STREQ(e.what(),
                 "Função Administrativa: tefopRelatResumido não suportada por: "
                 "TZOZuTEFAPIClassCliSiTef");
  }
}

// A reprint is flagged Confirmar in the response, yet Finaliza is never called.
TEST_F(CliSiTefFinalizacaoTest, ReimpressaoNaoEhFinalizada) {
  Cenario("reimpressao");
  auto api = NovoComponente();
  api->Inicializar();
  ASSERT_TRUE(api->EfetuarAdministrativa(TZOZuTEFOperacao::tefopReimpressao, "ADM1"));
  EXPECT_EQ(Registro("Inicia")[0][1], "112");
  EXPECT_TRUE(api->UltimaRespostaTEF().Confirmar);
  EXPECT_TRUE(Registro("Finaliza").empty());
}

}  // namespace
}  // namespace norvex::tef::testing
