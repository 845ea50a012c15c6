// Sales on the CliSiTef backend against the stand-in library: the command
// loop answered through the component's callbacks, and what the response
// makes of the library's data.
#include <algorithm>
#include <set>

#include "clisitef_fixture.h"
#include "platform/time/datetime.h"

namespace norvex::tef::testing {
namespace {

// True when any line holds the text anywhere in it; used to show that the log never carries a
// typed password.
bool Contem(const std::vector<std::string>& linhas, const std::string& trecho) {
  return std::any_of(linhas.begin(), linhas.end(),
                     [&](const std::string& l) { return l.find(trecho) != std::string::npos; });
}

// The answers the library got, in order (first call: nothing yet).
std::vector<std::string> Respostas(const std::vector<Chamada>& continuas) {
  std::vector<std::string> respostas;
  for (const Chamada& c : continuas) respostas.push_back(c[2]);
  return respostas;
}

// The component's callbacks answer from respostasMenu and respostasCampo in order and record what
// they were shown in menus, campos and mensagens. Menu answers are option indexes: index 1 picks
// "2:Parcelado pelo Estabelecimento" and "2" goes back to the library, while index 0 on the
// SIM/NÃO menu goes back as "0".
TEST_F(CliSiTefTest, VendaAprovadaPerguntaAoOperadorEMontaAResposta) {
  auto api = NovoComponente();
  api->Inicializar();
  respostasMenu = {1, 0};                // Parcelado pelo Estabelecimento; SIM
  respostasCampo = {"3", "12.34"};       // instalments; service fee typed with a point
  ASSERT_TRUE(Pagar(*api, "VENDA1", 100.0));

  const auto inicio = Registro("Inicia");
  ASSERT_EQ(inicio.size(), 1u);
  EXPECT_EQ(inicio[0][1], "3");  // credit only
  // The amount goes to the library with a comma and two decimals.
  EXPECT_EQ(inicio[0][2], "100,00");
  EXPECT_EQ(inicio[0][3], "VENDA1");
  EXPECT_EQ(inicio[0][6], "CAIXA1");
  // The restriction list of the credit-only function comes first, then the MultiplosCupons=1
  // option, joined by a semicolon.
  EXPECT_EQ(inicio[0][7], "[10;16;17;18;19;42;43];MultiplosCupons=1");

  const auto respostas = Respostas(Registro("Continua"));
  EXPECT_TRUE(std::find(respostas.begin(), respostas.end(), "2") != respostas.end());
  // 3 is the instalment count typed into the first field.
  EXPECT_TRUE(std::find(respostas.begin(), respostas.end(), "3") != respostas.end());
  // The amount field goes back in Brazilian format.
  EXPECT_TRUE(std::find(respostas.begin(), respostas.end(), "12,34") != respostas.end());
  EXPECT_TRUE(std::find(respostas.begin(), respostas.end(), "0") != respostas.end());  // SIM

  ASSERT_EQ(menus.size(), 2u);
  EXPECT_EQ(menus[0].titulo, "FORMA DE PAGAMENTO");
  EXPECT_EQ(menus[0].opcoes, (std::vector<std::string>{"1:A Vista", "2:Parcelado pelo Estabelecimento",
                                                       "3:Parcelado pela Administradora"}));
  EXPECT_EQ(menus[1].titulo, "Confirma a transacao?");
  EXPECT_EQ(menus[1].opcoes, (std::vector<std::string>{"SIM", "NÃO"}));

  ASSERT_EQ(campos.size(), 2u);
  const TZOZuTEFAPIDefinicaoCampo& parcelas = campos[0].definicao;
  EXPECT_EQ(parcelas.TituloPergunta, "Numero de parcelas");
  // Field 505 accepts one or two characters of any kind.
  EXPECT_EQ(parcelas.TipoCampo, 505);
  EXPECT_EQ(parcelas.TipoDeEntrada, TZOZuTEFAPITiposEntrada::tedTodos);
  EXPECT_EQ(parcelas.TamanhoMinimo, 1);
  EXPECT_EQ(parcelas.TamanhoMaximo, 2);
  const TZOZuTEFAPIDefinicaoCampo& taxa = campos[1].definicao;
  EXPECT_EQ(taxa.TipoCampo, 504);
  EXPECT_EQ(taxa.TipoDeEntrada, TZOZuTEFAPITiposEntrada::tedNumerico);
  // The fee field is numeric, with a mask of nine digits, a comma and two decimals.
  EXPECT_EQ(taxa.MascaraDeCaptura, "@@@@@@@@@,@@");

  ASSERT_FALSE(mensagens.empty());
  // The first message shown goes to the operator screen with its two lines joined by CRLF.
  EXPECT_EQ(mensagens[0].texto, "AGUARDE\r\nCONSULTANDO SITEF");
  EXPECT_EQ(mensagens[0].tela, TZOZuTEFAPITela::telaOperador);

  const TZOZuTEFResp& r = api->UltimaRespostaTEF();
  EXPECT_TRUE(r.Sucesso);
  EXPECT_EQ(r.Header(), "CRT");
  EXPECT_EQ(r.DocumentoVinculado, "VENDA1");
  EXPECT_DOUBLE_EQ(r.ValorTotal, 100.0);
  EXPECT_EQ(r.NSU, "654321");
  EXPECT_EQ(r.NSU_TEF, "123456");
  EXPECT_EQ(r.Rede, "REDE");
  EXPECT_EQ(r.CodigoAutorizacaoTransacao, "A1B2C3");
  EXPECT_EQ(r.Estabelecimento, "1234567890");
  EXPECT_EQ(r.NFCeSAT().CNPJCredenciadora, "01425787000104");
  EXPECT_EQ(r.NFCeSAT().UltimosQuatroDigitos, "1234");
  EXPECT_DOUBLE_EQ(r.TaxaServico, 12.34);
  EXPECT_TRUE(r.Credito);
  EXPECT_FALSE(r.Debito);
  EXPECT_EQ(r.TipoOperacao, TZOZuTEFRespTipoOperacao::opParcelado);
  EXPECT_EQ(r.ParceladoPor, TZOZuTEFRespParceladoPor::parcLoja);
  // 100.00 in 3 instalments: the first two get 33.33 and the last takes the remainder, 100.00 -
  // 66.66 = 33.34; each carries the response's NSU.
  ASSERT_EQ(r.Parcelas().size(), 3u);
  EXPECT_DOUBLE_EQ(r.Parcelas()[0].Valor, 33.33);
  EXPECT_DOUBLE_EQ(r.Parcelas()[2].Valor, 33.34);
  EXPECT_EQ(r.Parcelas()[0].NSUParcela, "654321");
  EXPECT_EQ(r.ImagemComprovante1aVia(),
            (std::vector<std::string>{"  COMPROVANTE DE CREDITO", "    VIA DO CLIENTE",
                                      "VALOR APROVADO"}));
  EXPECT_EQ(r.ImagemComprovante2aVia().size(), 4u);
  // 4 is the line count of the longer via, the second one here.
  EXPECT_EQ(r.QtdLinhasComprovante, 4);
  EXPECT_TRUE(r.Confirmar);
  // The end-of-operation callback ran once for this payment.
  EXPECT_EQ(operacoesFinalizadas, 1);

  // Confirmed at once, with the document and the receipt's date and time.
  const auto finaliza = Registro("Finaliza");
  ASSERT_EQ(finaliza.size(), 1u);
  // Field 1 is "1" for a confirmation, as the interrupted-sale test also checks.
  EXPECT_EQ(finaliza[0][1], "1");
  EXPECT_EQ(finaliza[0][2], "VENDA1");
  EXPECT_EQ(finaliza[0][3], FormatDateTime("yyyymmdd", r.DataHoraTransacaoComprovante));
  EXPECT_EQ(finaliza[0][4], FormatDateTime("hhnnss", r.DataHoraTransacaoComprovante));
  ASSERT_EQ(api->RespostasTEF().Count(), 1);
  EXPECT_TRUE(api->RespostasTEF().Items(0).CNFEnviado());
}

TEST_F(CliSiTefTest, ParcelasInformadasAparecemNoCampoDaBiblioteca) {
  auto api = NovoComponente();
  api->Inicializar();
  respostasMenu = {1, 0};
  respostasCampo = {"4", "0"};
  ASSERT_TRUE(Pagar(*api, "VENDA1", 100.0, {TZOZuTEFTipoCartao::teftcCredito}, 4));
  ASSERT_EQ(campos.size(), 2u);
  // The instalment count passed to Pagar, 4, becomes the preset answer of field 505.
  EXPECT_EQ(campos[0].respostaInicial, "4");
  // The service fee prompt never starts from a preset.
  EXPECT_EQ(campos[1].respostaInicial, "");
}

TEST_F(CliSiTefTest, VoltarNoMenuEnviaContinuaUmEPerguntaDeNovo) {
  auto api = NovoComponente();
  api->Inicializar();
  // -2 on the first menu means "back"; the menu is then shown again and answered with 0, and the
  // SIM/NÃO menu takes the last 0.
  respostasMenu = {-2, 0, 0};
  respostasCampo = {"1", "0"};
  ASSERT_TRUE(Pagar(*api));

  const auto continuas = Registro("Continua");
  ASSERT_GE(continuas.size(), 5u);
  // The fourth call answers the menu with "back".
  EXPECT_EQ(continuas[3][1], "1");
  EXPECT_EQ(std::count_if(continuas.begin(), continuas.end(),
                          [](const Chamada& c) { return c[1] == "1"; }),
            1);
  ASSERT_EQ(menus.size(), 3u);
  EXPECT_EQ(menus[0].opcoes, menus[1].opcoes);
  // A "back" clears every message.
  EXPECT_TRUE(std::any_of(mensagens.begin(), mensagens.end(), [](const Mensagem& m) {
    return m.texto.empty() && m.tela == TZOZuTEFAPITela::telaTodas;
  }));
}

// Each scenario ends in a failure whose text is the code's translation: no response is kept,
// nothing is confirmed, ValorTotal stays 0 and IniciouRequisicao is false, so the same component
// can start a new payment.
TEST_F(CliSiTefTest, FalhasViramRespostaSemSucessoComOTextoDoCodigo) {
  struct Caso {
    const char* cenario;
    const char* texto;
    bool enviouParada;  // continue flag -1 reached the library
  };
  const Caso casos[] = {
      {"negada", "Negada pelo autorizador (51)", false},
      {"cancelar", "Operação cancelada pelo operador", true},
      {"recusada", "Fornecido um código de função inválido", false},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.cenario);
    // The call record is shared by the loop, so it is removed to count only this row's calls.
    std::filesystem::remove(Path("registro.txt"));
    Cenario(caso.cenario);
    auto api = NovoComponente();
    api->Inicializar();
    EXPECT_FALSE(Pagar(*api));
    const TZOZuTEFResp& r = api->UltimaRespostaTEF();
    EXPECT_FALSE(r.Sucesso);
    EXPECT_EQ(r.TextoEspecialOperador, caso.texto);
    EXPECT_EQ(r.Header(), "CRT");
    EXPECT_EQ(r.DocumentoVinculado, "VENDA1");
    EXPECT_EQ(r.ValorTotal, 0.0);
    EXPECT_TRUE(Registro("Finaliza").empty());
    EXPECT_EQ(api->RespostasTEF().Count(), 0);
    const auto continuas = Registro("Continua");
    // Only the cancellation sends continue flag -1; a denial or a refused function ends without
    // it.
    EXPECT_EQ(std::any_of(continuas.begin(), continuas.end(),
                          [](const Chamada& c) { return c[1] == "-1"; }),
              caso.enviouParada);
    EXPECT_FALSE(Backend(*api).IniciouRequisicao());
    EXPECT_EQ(operacoesFinalizadas, 1);

    // The failure does not block the next function.
    Cenario("credito");
    respostasMenu = {0, 0};
    respostasCampo = {"1", "0"};
    EXPECT_TRUE(Pagar(*api, "VENDA2"));
    // The callback counter also spans the loop, so it is reset for the next row.
    operacoesFinalizadas = 0;
  }
}

// The menu callback aborts while answering, so the loop stops after the second Continua and the
// response carries the text TraduzirErroTransacao gives for -10000.
TEST_F(CliSiTefTest, AbortarDeDentroDeUmCallbackEncerraOLaco) {
  Cenario("cancelar");
  auto api = NovoComponente();
  api->QuandoPerguntarMenu = [&](const std::string&, const std::vector<std::string>&,
                                 std::int32_t& item) {
    item = 0;
    api->AbortarTransacaoEmAndamento();
  };
  api->Inicializar();
  EXPECT_FALSE(Pagar(*api));
  EXPECT_EQ(Registro("Continua").size(), 2u);  // nothing asked after the menu
  EXPECT_EQ(api->UltimaRespostaTEF().TextoEspecialOperador,
            "Erros detectados internamente pela rotina (-10000)");
  EXPECT_FALSE(Backend(*api).IniciouRequisicao());
}

TEST_F(CliSiTefTest, NegadaComNSUDaBibliotecaNaoEhSucesso) {
  Cenario("negada");
  auto api = NovoComponente();
  api->Inicializar();
  EXPECT_FALSE(Pagar(*api));
  // The library gave an NSU, which on its own makes a bare response a success, yet the denial
  // keeps Sucesso false.
  EXPECT_EQ(api->UltimaRespostaTEF().NSU_TEF, "999888");
  EXPECT_FALSE(api->UltimaRespostaTEF().Sucesso);
}

// Zero and negative amounts throw EZOZuTEFAPIErro before Inicia; ADD_FAILURE flags the row if no
// exception comes.
TEST_F(CliSiTefTest, ValorNaoPositivoEhRecusadoAntesDaBiblioteca) {
  auto api = NovoComponente();
  api->Inicializar();
  for (double valor : {0.0, -5.0}) {
    try {
      Pagar(*api, "VENDA1", valor);
      ADD_FAILURE() << valor;
    } catch (const EZOZuTEFAPIErro& e) {
      EXPECT_STREQ(e.what(), "Valor do Pagamento inválido");
    }
  }
  EXPECT_TRUE(Registro("Inicia").empty());
}

TEST_F(CliSiTefTest, CodigoDaFuncaoERestricoesPelosCartoesAceitos) {
  using T = TZOZuTEFTipoCartao;
  struct Caso {
    TZOZuTEFTiposCartao cartoes;
    const char* funcao;
    const char* parametros;
  };
  // The same rules as in FuncaoDePagamento: credit plus debit gives 0, debit only 2, credit only
  // 3, each with its own restriction list.
  const Caso casos[] = {
      {{T::teftcCredito, T::teftcDebito}, "0", "[10];MultiplosCupons=1"},
      {{T::teftcDebito}, "2", "[10;24;26;27;28;29;30;34;35;44;73];MultiplosCupons=1"},
      {{T::teftcCredito}, "3", "[10;16;17;18;19;42;43];MultiplosCupons=1"},
  };
  auto api = NovoComponente();
  api->Inicializar();
  for (const Caso& caso : casos) {
    respostasMenu = {0, 0};
    respostasCampo = {"1", "0"};
    Pagar(*api, "VENDA1", 10.0, caso.cartoes);
  }
  const auto inicios = Registro("Inicia");
  // Pagar's result is ignored; only the Inicia calls, one per row and in order, are compared.
  ASSERT_EQ(inicios.size(), std::size(casos));
  for (std::size_t i = 0; i < inicios.size(); ++i) {
    EXPECT_EQ(inicios[i][1], casos[i].funcao) << i;
    EXPECT_EQ(inicios[i][7], casos[i].parametros) << i;
  }
}

// Lines in ParamAdicFuncao replace the computed parameters: they are trimmed, joined with
// semicolons and sent as they are, without MultiplosCupons. They serve one function only; the
// second payment is back to the computed list.
TEST_F(CliSiTefTest, RestricoesProntasDaAplicacaoSaoUsadasUmaVez) {
  auto api = NovoComponente();
  api->Inicializar();
  Backend(*api).ParamAdicFuncao.Add("[99]");
  Backend(*api).ParamAdicFuncao.Add("  {TipoTratamento=4} ");
  respostasMenu = {0, 0};
  respostasCampo = {"1", "0"};
  ASSERT_TRUE(Pagar(*api));
  respostasMenu = {0, 0};
  respostasCampo = {"1", "0"};
  ASSERT_TRUE(Pagar(*api, "VENDA2"));
  const auto inicios = Registro("Inicia");
  ASSERT_EQ(inicios.size(), 2u);
  EXPECT_EQ(inicios[0][7], "[99];{TipoTratamento=4}");
  EXPECT_EQ(inicios[1][7], "[10;16;17;18;19;42;43];MultiplosCupons=1");
}

TEST_F(CliSiTefTest, CampoOcultoVaiSoParaABiblioteca) {
  Cenario("senha");
  auto api = NovoComponente();
  api->Inicializar();
  respostasCampo = {"4321"};
  ASSERT_TRUE(Pagar(*api));
  ASSERT_EQ(campos.size(), 1u);
  // The password field hides what is typed: the answer reaches the library through Continua but is
  // neither logged nor kept as item 500.
  EXPECT_TRUE(campos[0].definicao.OcultarDadosDigitados);
  const auto respostas = Respostas(Registro("Continua"));
  EXPECT_TRUE(std::find(respostas.begin(), respostas.end(), "4321") != respostas.end());
  EXPECT_FALSE(Contem(log, "4321"));
  EXPECT_EQ(api->UltimaRespostaTEF().Conteudo().AchaLinha(500, 0), -1);
}

// The hidden echo set by the password prompt stays in the definition for the
// later prompts, but only the password itself is kept from the response.
TEST_F(CliSiTefTest, RespostaDigitadaDepoisDaSenhaEhGuardada) {
  Cenario("senha_parcelas");
  auto api = NovoComponente();
  api->Inicializar();
  respostasCampo = {"4321", "3"};
  ASSERT_TRUE(Pagar(*api));
  ASSERT_EQ(campos.size(), 2u);
  EXPECT_EQ(campos[1].definicao.TipoCampo, 505);

  const TZOZuTEFResp& r = api->UltimaRespostaTEF();
  EXPECT_EQ(r.QtdParcelas, 3);
  EXPECT_EQ(r.LeInformacao(505, 0).AsString(), "3");
  ASSERT_EQ(r.Parcelas().size(), 3u);
  EXPECT_EQ(r.Conteudo().AchaLinha(500, 0), -1);  // the password is not kept
  EXPECT_FALSE(Contem(log, "4321"));
  // The answer to the instalment prompt after the password is logged and stored as item 505, so
  // QtdParcelas and the three instalments follow from it.
  EXPECT_TRUE(Contem(log, "Chamando: Continua = 0 Buffer = 3"));
  const auto respostas = Respostas(Registro("Continua"));
  ASSERT_GE(respostas.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(respostas.begin(), respostas.begin() + 3),
            (std::vector<std::string>{"", "4321", "3"}));
}

// The amount sent to the library and the one kept in the response are one
// value: rounded to centavos, ties to the even centavo.
TEST_F(CliSiTefTest, ValorCobradoEValorGuardadoSaoOMesmo) {
  struct Caso {
    double valor;
    const char* texto;
    std::int64_t centavos;
  };
  // Worked rows: 10.025 goes to 1002, not 1003, and 0.125 to 12; past half a centavo the amount
  // rounds up, as 10.0051 gives 1001 while 10.0049 gives 1000.
  const Caso casos[] = {
      {10.005, "10,00", 1000}, {10.015, "10,02", 1002}, {10.025, "10,02", 1002},
      {2.675, "2,68", 268},    {0.125, "0,12", 12},     {0.01, "0,01", 1},
      {1234.5, "1234,50", 123450}, {100.0, "100,00", 10000}, {10.0049, "10,00", 1000},
      {10.0051, "10,01", 1001},
  };
  Cenario("aprovada");
  auto api = NovoComponente();
  api->Inicializar();
  int venda = 0;
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.texto);
    const std::string id = "VENDA" + std::to_string(++venda);
    ASSERT_TRUE(Pagar(*api, id, caso.valor));
    // back() is this row's Inicia, since the record grows over the loop.
    EXPECT_EQ(Registro("Inicia").back()[2], caso.texto);
    const TZOZuTEFResp& r = api->UltimaRespostaTEF();
    // Item 899 at sequence 103 keeps the amount as an integer count of centavos, and ValorTotal
    // converts back to the same count.
    EXPECT_EQ(r.LeInformacao(899, 103).AsString(), std::to_string(caso.centavos));
    EXPECT_EQ(Currency::FromDouble(r.ValorTotal).ToCentavos(), caso.centavos);
  }
}

// Several payments of one sale: each approval has its own NSU, so each is
// kept and confirmed on its own.
TEST_F(CliSiTefTest, PagamentosDaMesmaVendaTemNSUsDiferentesESaoTodosConfirmados) {
  Cenario("aprovada");
  auto api = NovoComponente();
  api->Inicializar();
  std::set<std::string> nsus;
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(Pagar(*api, "VENDA1", 10.0 + i));
    // Here the NSUs start at 200001 and rise by one per approval.
    nsus.insert(api->UltimaRespostaTEF().NSU);
  }
  EXPECT_EQ(nsus, (std::set<std::string>{"200001", "200002", "200003"}));
  ASSERT_EQ(api->RespostasTEF().Count(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(api->RespostasTEF().Items(i).CNFEnviado());
  EXPECT_EQ(Registro("Finaliza").size(), 3u);

  // Unloading the library does not start the numbering again.
  api->DesInicializar();
  api->Inicializar();
  ASSERT_TRUE(Pagar(*api, "VENDA2", 5.0));
  // After unloading and loading again the numbering continues at 200004, and NSU_TEF follows its
  // own series at 100004.
  EXPECT_EQ(api->UltimaRespostaTEF().NSU, "200004");
  EXPECT_EQ(api->UltimaRespostaTEF().NSU_TEF, "100004");
}

// Digital wallet is function 122; QuandoExibirQRCode gets the data to show it and then an empty
// string to hide it, and QuandoEsperarOperacao is called once while the QR code is read.
TEST_F(CliSiTefTest, QRCodeEhExibidoEsperadoEEscondido) {
  Cenario("qrcode");
  auto api = NovoComponente();
  std::vector<std::string> qrcodes;
  std::vector<TZOZuTEFAPIOperacaoAPI> esperas;
  api->QuandoExibirQRCode = [&](const std::string& dados) { qrcodes.push_back(dados); };
  api->QuandoEsperarOperacao = [&](TZOZuTEFAPIOperacaoAPI op, bool&) { esperas.push_back(op); };
  api->ExibicaoQRCode = TZOZuTEFAPIExibicaoQRCode::qrapiExibirAplicacao;
  api->Inicializar();
  ASSERT_TRUE(api->EfetuarPagamento("VENDA1", Currency::FromDouble(5.0),
                                    TZOZuTEFModalidadePagamento::tefmpCarteiraVirtual, {},
                                    TZOZuTEFModalidadeFinanciamento::tefmfNaoDefinido, 0, 0));
  EXPECT_EQ(Registro("Inicia")[0][1], "122");
  EXPECT_EQ(qrcodes, (std::vector<std::string>{"00020101021226QRCODEPIX", ""}));
  EXPECT_EQ(esperas, (std::vector<TZOZuTEFAPIOperacaoAPI>{TZOZuTEFAPIOperacaoAPI::opapiLeituraQRCode}));
  EXPECT_EQ(api->UltimaRespostaTEF().QRCode, "00020101021226QRCODEPIX");
  // Shown by the application: the library is asked to hand the QR code over.
  EXPECT_EQ(Registro("Inicia")[0][7], "[10];MultiplosCupons=1;{DevolveStringQRCode=1}");
}

}  // namespace
}  // namespace norvex::tef::testing
