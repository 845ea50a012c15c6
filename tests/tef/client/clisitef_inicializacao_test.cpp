// Loading and configuring the CliSiTef library, and the PIN pad operations.
#include <functional>

#include "clisitef_fixture.h"

namespace norvex::tef::testing {
namespace {

// Configura gets the server (default "localhost"), then CodEmpresa if set or else CodFilial
// (default "00000000"), then the terminal (default "SE000001"). The last argument holds bracketed
// parameter groups joined by ';', and is empty when there is nothing to send.
TEST_F(CliSiTefTest, ConfiguracaoVemDosDadosDoComponente) {
  struct Caso {
    const char* nome;
    std::function<void(TZOZuTEFAPI&)> preparar;
    Chamada esperado;
  };
  const Caso casos[] = {
      {"vazios", [](TZOZuTEFAPI&) {},
       {"Configura", "localhost", "00000000", "SE000001", "0", "[MultiplosCupons=1]"}},
      {"filial e porta",
       [](TZOZuTEFAPI& api) {
         api.DadosTerminal.EnderecoServidor = "10.0.0.5";
         api.DadosTerminal.CodFilial = "00000077";
         api.DadosTerminal.CodTerminal = "PDV00001";
         api.DadosTerminal.PortaPinPad = "COM3";
         // The pin-pad port "COM3" is sent only as its number, 3. With separate receipt copies
         // turned off, MultiplosCupons is no longer sent.
         api.DadosAutomacao.SuportaViasDiferenciadas = false;
       },
       {"Configura", "10.0.0.5", "00000077", "PDV00001", "0", "[PortaPinPad=3]"}},
      {"empresa, desconto e CNPJs",
       [](TZOZuTEFAPI& api) {
         api.DadosTerminal.CodEmpresa = "00000011";
         api.DadosTerminal.CodFilial = "00000077";
         api.DadosAutomacao.SuportaDesconto = true;
         api.DadosAutomacao.SetNomeSoftwareHouse("Norvex");
         api.DadosAutomacao.CNPJSoftwareHouse = "11222333000181";
         api.DadosEstabelecimento.CNPJ = "44555666000199";
       },
       {"Configura", "localhost", "00000011", "SE000001", "0",
        "[MultiplosCupons=1;VersaoAutomacaoCielo=Norvex  10];"
        "[ParmsClient=1=44555666000199;2=11222333000181]"}},
      {"sem nada a enviar",
       [](TZOZuTEFAPI& api) { api.DadosAutomacao.SuportaViasDiferenciadas = false; },
       {"Configura", "localhost", "00000000", "SE000001", "0", ""}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    // The log is removed for each case so Registro sees only this case's Configura call.
    std::filesystem::remove(Path("registro.txt"));
    auto api = NovoComponente();
    caso.preparar(*api);
    api->Inicializar();
    EXPECT_TRUE(api->Inicializado());
    const auto configura = Registro("Configura");
    ASSERT_EQ(configura.size(), 1u);
    EXPECT_EQ(configura[0], caso.esperado);
  }
}

// A configure return that has a known text throws that text and leaves the component
// uninitialised. The return 99, which has no text, lets Inicializar finish.
TEST_F(CliSiTefTest, CodigosDeConfiguracaoComTextoFalham) {
  ::setenv("NORVEX_CLISITEF_RETORNO_CONFIGURA", "2", 1);
  auto api = NovoComponente();
  try {
    api->Inicializar();
    ADD_FAILURE();
  } catch (const EZOZuTEFAPIErro& e) {
    EXPECT_STREQ(e.what(), "Código da loja inválido");
  }
  EXPECT_FALSE(api->Inicializado());

  // A code without a text lets the start go on.
  ::setenv("NORVEX_CLISITEF_RETORNO_CONFIGURA", "99", 1);
  api->Inicializar();
  EXPECT_TRUE(api->Inicializado());
}

// The library's functions are resolved one by one, and the first missing one fails the start,
// naming that function. An empty folder fails on the first function, the incomplete copy on a
// later one, and Configura is never called.
TEST_F(CliSiTefTest, BibliotecaAusenteOuIncompletaNaoCarrega) {
  struct Caso {
    std::string pasta;
    const char* mensagem;
  };
  std::filesystem::create_directories(Path("vazia"));
  const Caso casos[] = {
      {Path("vazia"), "Erro ao carregar a função:ConfiguraIntSiTefInterativoEx de: CliSiTef32I.dll"},
      {NORVEX_CLISITEF_STANDIN_DIR "/incompleta/",
       "Erro ao carregar a função:LeDigitoPinPad de: CliSiTef32I.dll"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.pasta);
    auto api = NovoComponente();
    Backend(*api).SetPathDLL(caso.pasta);
    try {
      api->Inicializar();
      ADD_FAILURE();
    } catch (const EZOZuTEFErro& e) {
      EXPECT_STREQ(e.what(), caso.mensagem);
    }
    EXPECT_FALSE(api->Inicializado());
    EXPECT_FALSE(Backend(*api).TEFCliSiTefAPI().Inicializada());
  }
  EXPECT_TRUE(Registro("Configura").empty());
}

// An operation before Inicializar throws without reaching Inicia.
TEST_F(CliSiTefTest, FuncaoSemBibliotecaInicializadaFalha) {
  auto api = NovoComponente();
  try {
    api->EfetuarAdministrativa(TZOZuTEFOperacao::tefopAdministrativo, "ADM1");
    ADD_FAILURE();
  } catch (const EZOZuTEFAPIErro& e) {
    EXPECT_STREQ(e.what(), "CliSiTEF não inicializado");
  }
  EXPECT_TRUE(Registro("Inicia").empty());
}

// DesInicializar unloads the library as well as clearing the component's initialised state.
TEST_F(CliSiTefTest, DesInicializarDescarregaABiblioteca) {
  auto api = NovoComponente();
  api->Inicializar();
  ASSERT_TRUE(Backend(*api).TEFCliSiTefAPI().Inicializada());
  api->DesInicializar();
  EXPECT_FALSE(Backend(*api).TEFCliSiTefAPI().Inicializada());
  EXPECT_FALSE(api->Inicializado());
}

// The access key and identifier set on the backend are sent as the first two arguments of every
// pin-pad read.
TEST_F(CliSiTefTest, DadosLidosNoPinPad) {
  auto api = NovoComponente();
  Backend(*api).PinPadChaveAcesso = "CHAVE";
  Backend(*api).PinPadIdentificador = "ID01";
  api->Inicializar();
  EXPECT_EQ(api->ObterDadoPinPad(TZOZuTEFAPIDadoPinPad::dpCPF, 30), "12345678909");
  EXPECT_EQ(api->ObterDadoPinPad(TZOZuTEFAPIDadoPinPad::dpRedCNPJ, 30), "11222333000181");
  EXPECT_EQ(api->ObterDadoPinPad(TZOZuTEFAPIDadoPinPad::dpDDDeFone, 30), "11987654321");
  const auto pedidos = Registro("DadoPinPad");
  ASSERT_EQ(pedidos.size(), 3u);
  EXPECT_EQ(pedidos[0][1], "CHAVE");
  EXPECT_EQ(pedidos[0][2], "ID01");
  // The request itself holds a "|", the registry's separator.
  EXPECT_EQ(pedidos[0][3] + "|" + pedidos[0][4], TZOZuTEFAPIClassCliSiTef::RequisicaoDadoPinPad(1));

  // Capture kinds the backend has no request for throw, naming the kind and the backend class.
  try {
    api->ObterDadoPinPad(TZOZuTEFAPIDadoPinPad::dpRG, 30);
    ADD_FAILURE();
  } catch (const EZOZuTEFAPIErro& e) {
    EXPECT_STREQ(e.what(), "Captura Tipo: dpRG não suportada por: TZOZuTEFAPIClassCliSiTef");
  }

  // The message text reaches the library as a single argument.
  api->ExibirMensagemPinPad("BEM VINDO");
  EXPECT_EQ(Registro("MensagemPinPad"), (std::vector<Chamada>{{"MensagemPinPad", "BEM VINDO"}}));
}

// In this scenario a failed read returns empty text, while a failed message display throws the
// library's error text.
TEST_F(CliSiTefTest, FalhasDoPinPad) {
  Cenario("pinpad_falha");
  auto api = NovoComponente();
  api->Inicializar();
  // A failed read gives an empty text, not an error.
  EXPECT_EQ(api->ObterDadoPinPad(TZOZuTEFAPIDadoPinPad::dpCPF, 30), "");
  try {
    api->ExibirMensagemPinPad("BEM VINDO");
    ADD_FAILURE();
  } catch (const EZOZuTEFAPIErro& e) {
    EXPECT_STREQ(e.what(), "Problema na execução de alguma das rotinas no pinpad");
  }
}

}  // namespace
}  // namespace norvex::tef::testing
