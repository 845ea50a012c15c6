// The TEF component on the PayGo Web backend against the stand-in library,
// one test per scripted scenario.
#include <algorithm>

#include "pgweb_fixture.h"
#include "platform/env/user_environment.h"
#include "tef/client/pgweb_capture.h"

namespace norvex::tef::testing {
namespace {

// The match is on whole lines, not substrings, so an expectation such as "59=4" pins both the key
// and its value.
bool Contem(const std::vector<std::string>& linhas, const std::string& texto) {
  return std::find(linhas.begin(), linhas.end(), texto) != linhas.end();
}

TEST_F(PayGoWebTest, CreditoRespondeMenuECampoEGuardaComprovante) {
  Cenario("credito");
  auto api = NovoComponente();
  api->Inicializar();
  respostasMenu = {1};          // PARCELADO LOJA
  respostasCampo = {"12.34"};  // service fee typed with a point
  ASSERT_TRUE(Pagar(*api));

  const auto parametros = Linhas("parametros.txt");
  EXPECT_TRUE(Contem(parametros, "59=4"));
  EXPECT_TRUE(Contem(parametros, "78=1234"));  // "12.34" reaches the library in centavos
  EXPECT_TRUE(Contem(parametros, "37=1234"));
  EXPECT_TRUE(Contem(parametros, "40=VENDA1"));
  // There is exactly one menu, and the queued answer 1 picks its second option, PARCELADO LOJA,
  // which ParceladoPor reflects below.
  ASSERT_EQ(menus.size(), 1u);
  EXPECT_EQ(menus[0], (std::vector<std::string>{"A VISTA", "PARCELADO LOJA"}));
  ASSERT_EQ(campos.size(), 1u);
  // The fee field is numeric even though the answer "12.34" has a point; the parameter check above
  // shows it arrives as 1234.
  EXPECT_EQ(campos[0].TipoDeEntrada, TZOZuTEFAPITiposEntrada::tedNumerico);

  const TZOZuTEFResp& r = api->UltimaRespostaTEF();
  EXPECT_TRUE(r.Sucesso);
  EXPECT_EQ(r.Header(), "CRT");
  EXPECT_EQ(r.NSU, "654321");
  EXPECT_EQ(r.Rede, "REDE");
  EXPECT_EQ(r.Finalizacao, "LOC123");
  EXPECT_DOUBLE_EQ(r.ValorTotal, 12.34);
  EXPECT_EQ(r.TipoOperacao, TZOZuTEFRespTipoOperacao::opParcelado);
  EXPECT_EQ(r.ParceladoPor, TZOZuTEFRespParceladoPor::parcLoja);
  EXPECT_FALSE(r.Confirmar);
  EXPECT_EQ(r.ImagemComprovante1aVia().front(), "      COMPROVANTE DE TESTE");
  EXPECT_EQ(r.QtdLinhasComprovante, 3);
  EXPECT_EQ(operacoesFinalizadas, 1);
  // Kept because it has receipts, but nothing to confirm.
  EXPECT_TRUE(std::filesystem::exists(DirTEF() + "ZOZu_000.tef"));
  // No third-leg line means no confirmation was sent for this sale.
  EXPECT_TRUE(TerceirasPernas().empty());
}

TEST_F(PayGoWebTest, DebitoLeCartaoESenhaNoPinPadEConfirmaUmaVez) {
  Cenario("debito");
  auto api = NovoComponente();
  std::vector<TZOZuTEFAPIOperacaoAPI> esperas;
  // Every wait the component reports is recorded, so the waits on the PIN pad card read can be
  // counted.
  api->QuandoEsperarOperacao = [&](TZOZuTEFAPIOperacaoAPI op, bool&) { esperas.push_back(op); };
  api->Inicializar();
  ASSERT_TRUE(Pagar(*api));

  EXPECT_TRUE(Contem(mensagens, "APROXIME, INSIRA OU PASSE O CARTAO"));
  EXPECT_TRUE(Contem(mensagens, "SENHA:"));
  EXPECT_TRUE(Contem(mensagens, "REMOVER O CARTAO"));
  // Only a lower bound of two card-read waits is checked; the exact number is not pinned.
  EXPECT_TRUE(std::count(esperas.begin(), esperas.end(),
                         TZOZuTEFAPIOperacaoAPI::opapiPinPadLerCartao) >= 2);
  EXPECT_TRUE(api->UltimaRespostaTEF().Debito);
  // The debit sale asks for confirmation, so exactly one third leg is written with the sale's
  // references.
  EXPECT_EQ(TerceirasPernas(), (std::vector<std::string>{"289;000123;LOC123;654321;VM01;REDE"}));
  ASSERT_EQ(api->RespostasTEF().Count(), 1);
  // CNFEnviado marks the kept response as already confirmed, which is why the next operation sends
  // nothing more for it.
  EXPECT_TRUE(api->RespostasTEF().Items(0).CNFEnviado());

  // The next operation finds nothing left to confirm.
  Cenario("confirmacao");
  ASSERT_TRUE(Pagar(*api, "VENDA2"));
  // Two lines means VENDA1's single confirmation plus VENDA2's own. A third line would mean VENDA1
  // had been confirmed again.
  EXPECT_EQ(TerceirasPernas().size(), 2u);
}

TEST_F(PayGoWebTest, FalhasDaBibliotecaViramRespostaSemSucesso) {
  struct Caso {
    const char* cenario;
    const char* texto;
  };
  // Each scenario fails with its own text, which must reach both the response and the operator's
  // messages.
  for (const Caso& caso : {Caso{"negada", "TRANSACAO NEGADA"},
                           Caso{"erro", "FALHA NA CONEXAO COM O SERVIDOR"},
                           Caso{"cancelar", "OPERACAO CANCELADA"}}) {
    SCOPED_TRACE(caso.cenario);
    Cenario(caso.cenario);
    // mensagens is cleared for each case, while the other fixture fields keep accumulating across
    // cases.
    mensagens.clear();
    respostasMenu = {-1};  // the operator cancels the menu
    // A fresh component per case ensures no response from an earlier case is counted below.
    auto api = NovoComponente();
    api->Inicializar();
    EXPECT_FALSE(Pagar(*api));
    const TZOZuTEFResp& r = api->UltimaRespostaTEF();
    EXPECT_FALSE(r.Sucesso);
    EXPECT_EQ(r.TextoEspecialOperador, caso.texto);
    EXPECT_TRUE(Contem(mensagens, caso.texto));
    // A failed operation keeps no response, writes no third leg and leaves no transaction open.
    EXPECT_EQ(api->RespostasTEF().Count(), 0);
    EXPECT_TRUE(TerceirasPernas().empty());
    EXPECT_FALSE(api->EmTransacao());
  }
}

TEST_F(PayGoWebTest, TransacaoPendenteNoHostSegueOTratamento) {
  struct Caso {
    TZOZuTEFTratamentoTransacaoPendente tratamento;
    const char* terceiraPerna;
  };
  for (const Caso& caso :
       {Caso{TZOZuTEFTratamentoTransacaoPendente::tefpenConfirmar, "12833;000099;LOC099;999999;VM01;REDE"},
        Caso{TZOZuTEFTratamentoTransacaoPendente::tefpenEstornar, "12849;000099;LOC099;999999;VM01;REDE"},
        Caso{TZOZuTEFTratamentoTransacaoPendente::tefpenPerguntar, "536881;000099;LOC099;999999;VM01;REDE"}}) {
    SCOPED_TRACE(NomeEnum(caso.tratamento));
    // terceira_perna.txt is removed per case so the check below sees only this case's line.
    std::filesystem::remove(DirPGWeb() + "/terceira_perna.txt");
    Cenario("pendente");
    // The treatment is the only thing that differs between cases, so the status prefix of the
    // single third leg comes from it.
    auto api = NovoComponente(caso.tratamento);
    std::string mensagemPendente;
    api->QuandoDetectarTransacaoPendente = [&](TZOZuTEFResp&, const std::string& msg) {
      mensagemPendente = msg;
      // The callback resolves the pending transaction from inside itself, before returning.
      api->ResolverTransacaoPendente(TZOZuTEFStatusTransacao::tefstsErroEnergia);
    };
    api->Inicializar();
    EXPECT_FALSE(Pagar(*api));
    EXPECT_EQ(TerceirasPernas(), std::vector<std::string>{caso.terceiraPerna});
    // The message is checked only for tefpenPerguntar. It joins the network and the pending NSU
    // with CRLF.
    if (caso.tratamento == TZOZuTEFTratamentoTransacaoPendente::tefpenPerguntar) {
      EXPECT_EQ(mensagemPendente, "Transação Pendente.\r\nRede: REDE\r\nNSU: 999999");
    }
  }
}

// The response handed over with a pending transaction is this operation's
// (still empty), never the previous sale's: the owner would act on, and
// reprint, the wrong sale.
TEST_F(PayGoWebTest, PendenteNoHostNaoRecebeARespostaDaVendaAnterior) {
  Cenario("confirmacao");
  auto api = NovoComponente(TZOZuTEFTratamentoTransacaoPendente::tefpenPerguntar);
  struct Recebida {
    std::string nsu;
    std::size_t linhasComprovante;
  };
  std::vector<Recebida> recebidas;
  api->QuandoDetectarTransacaoPendente = [&](TZOZuTEFResp& resp, const std::string&) {
    // Only the NSU and the receipt line count are copied, enough to tell an empty response from
    // VENDA1's, whose NSU is 654321.
    recebidas.push_back({resp.NSU, resp.ImagemComprovante1aVia().size()});
    api->ResolverTransacaoPendente(TZOZuTEFStatusTransacao::tefstsSucessoManual);
  };
  api->Inicializar();
  ASSERT_TRUE(Pagar(*api, "VENDA1"));
  ASSERT_EQ(api->UltimaRespostaTEF().NSU, "654321");

  Cenario("pendente");
  // The second sale fails because the host reports a pending transaction, and the callback fires
  // exactly once.
  EXPECT_FALSE(Pagar(*api, "VENDA2"));
  ASSERT_EQ(recebidas.size(), 1u);
  EXPECT_EQ(recebidas[0].nsu, "");
  EXPECT_EQ(recebidas[0].linhasComprovante, 0u);
  // The pending transaction is the one resolved, with the host's references.
  EXPECT_EQ(TerceirasPernas(), (std::vector<std::string>{"289;000123;LOC123;654321;VM01;REDE",
                                                         "12833;000099;LOC099;999999;VM01;REDE"}));
}

TEST_F(PayGoWebTest, AdministrativaComComprovanteSoDoLojista) {
  Cenario("administrativa");
  auto api = NovoComponente();
  api->Inicializar();
  // The last check shows that tefopReimpressao reaches the library as PWOPER_REPRINT.
  ASSERT_TRUE(api->EfetuarAdministrativa(TZOZuTEFOperacao::tefopReimpressao, "ADM1"));
  const TZOZuTEFResp& r = api->UltimaRespostaTEF();
  EXPECT_EQ(r.Header(), "ADM");
  EXPECT_EQ(r.TextoEspecialOperador, "OPERACAO REALIZADA");
  EXPECT_TRUE(r.ImagemComprovante1aVia().empty());  // print mode "2"
  EXPECT_FALSE(r.ImagemComprovante2aVia().empty());
  // An administrative operation also writes exactly one third leg.
  EXPECT_EQ(TerceirasPernas().size(), 1u);
  EXPECT_TRUE(Contem(log, "PW_iNewTransac( PWOPER_REPRINT )"));
}

TEST_F(PayGoWebTest, CarteiraDigitalMostraEEscondeOQRCodeEPedeConfirmacao) {
  Cenario("qrcode");
  auto api = NovoComponente();
  std::vector<TZOZuTEFAPIOperacaoAPI> esperas;
  api->QuandoEsperarOperacao = [&](TZOZuTEFAPIOperacaoAPI op, bool&) { esperas.push_back(op); };
  api->Inicializar();
  // Uses the wallet modality with no card types and an amount of 5.
  ASSERT_TRUE(api->EfetuarPagamento("VENDA1", Currency::FromDouble(5),
                                    TZOZuTEFModalidadePagamento::tefmpCarteiraVirtual, {},
                                    TZOZuTEFModalidadeFinanciamento::tefmfNaoDefinido, 0, 0));
  // The QR code is shown and then hidden; the empty string is the hide call.
  EXPECT_EQ(qrcodes, (std::vector<std::string>{"00020101021226PIXDEMO6304ABCD", ""}));
  // There is exactly one wait, on the QR code read, and no PIN pad waits.
  EXPECT_EQ(esperas, std::vector<TZOZuTEFAPIOperacaoAPI>{TZOZuTEFAPIOperacaoAPI::opapiLeituraQRCode});
  EXPECT_TRUE(Contem(Linhas("parametros.txt"), "7969=8"));
  // The library did not ask for a confirmation; the QR code does.
  EXPECT_TRUE(api->UltimaRespostaTEF().Confirmar);
  EXPECT_EQ(TerceirasPernas().size(), 1u);
}

TEST_F(PayGoWebTest, DadosMalFormadosDaBibliotecaNaoDerrubamODriver) {
  Cenario("lixo");
  auto api = NovoComponente();
  api->Inicializar();
  // Answer 0 picks the first option of the malformed menu.
  respostasMenu = {0};
  ASSERT_TRUE(Pagar(*api));
  ASSERT_EQ(menus.size(), 1u);
  // Exactly pgweb::kMaxOpcoesMenu options reach the menu callback.
  EXPECT_EQ(menus[0].size(), pgweb::kMaxOpcoesMenu);
  const TZOZuTEFResp& r = api->UltimaRespostaTEF();
  // Bytes without a Windows-1252 character become "?"; the rest is kept.
  EXPECT_EQ(r.TextoEspecialOperador.substr(0, 9), "APROVADA ");
  EXPECT_NE(r.TextoEspecialOperador.find("Ç"), std::string::npos);
  // The receipt's first line has exactly pgweb::kTamBufferResultado characters.
  EXPECT_EQ(r.ImagemComprovante2aVia().front().size(), pgweb::kTamBufferResultado);
  // Only an upper bound of 999 installments is checked.
  EXPECT_LE(r.Parcelas().size(), 999u);
}

TEST_F(PayGoWebTest, ValorZeroERecusadoAntesDaBiblioteca) {
  Cenario("credito");
  auto api = NovoComponente();
  api->Inicializar();
  // A zero amount throws before the payment goes ahead, and the error text reaches the log.
  EXPECT_THROW(Pagar(*api, "VENDA1", 0), EZOZuTEFAPIErro);
  EXPECT_TRUE(Contem(log, "EZOZuTEFAPIErro: Valor do Pagamento inválido"));
  // An empty sale identifier throws as well.
  EXPECT_THROW(Pagar(*api, "", 10), EZOZuTEFAPIErro);
  EXPECT_FALSE(api->EmTransacao());
  EXPECT_EQ(operacoesFinalizadas, 2);  // the operation is still closed
}

TEST_F(PayGoWebTest, DesInicializarParaOTimerEDescarregaABiblioteca) {
  Cenario("confirmacao");
  auto api = NovoComponente();
  api->Inicializar();
  ASSERT_TRUE(Pagar(*api));
  // The cast reaches the driver that owns the loaded library, so its state can be checked around
  // DesInicializar.
  auto& driver = static_cast<TZOZuTEFAPIClassPayGoWeb&>(api->TEF()).TEFPayGoAPI();
  EXPECT_TRUE(driver.Carregada());
  api->DesInicializar();
  EXPECT_FALSE(driver.Carregada());
  EXPECT_FALSE(driver.Inicializada());
  // The user variable is read from the config folder that SetUp placed inside the test directory.
  EXPECT_EQ(LerVariavelUsuario("PGWebLibPermiteAtualiza"), "True");
}

TEST_F(PayGoWebTest, BibliotecaAusenteFalhaComONomeDaFuncao) {
  auto api = NovoComponente();
  auto& driver = static_cast<TZOZuTEFAPIClassPayGoWeb&>(api->TEF()).TEFPayGoAPI();
  // The path points at an empty location, so loading the library's functions fails.
  driver.SetPathLib(Path("nada") + "/");
  try {
    api->Inicializar();
    // This is reached only if Inicializar did not throw.
    FAIL() << "no error";
  } catch (const EZOZuTEFPayGoWeb& e) {
    EXPECT_NE(std::string(e.what()).find("Erro ao carregar a função: PW_iInit de: "),
              std::string::npos);
  }
  // After the failed load, the driver reports the library as not loaded.
  EXPECT_FALSE(driver.Carregada());
}

}  // namespace
}  // namespace norvex::tef::testing
