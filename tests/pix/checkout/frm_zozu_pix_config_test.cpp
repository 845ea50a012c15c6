// The Pix window's charge cycle against the PSP sandbox, driven through the
// headless renderer on a virtual clock: paid sales, the polling limit, ESC
// with and without a late payment, failures while polling, the QR code and
// the F3/F4/F5 keys, missing settings and the payment-flow page.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "janela_pix_fixture.h"
#include "pix/client/core/endpoints.h"
#include "pix/client/core/psp.h"
#include "pix/client/psp/provider_hosts.h"
#include "platform/qrcode/qr_code.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"
#include "pix/client/brcode/crc16.h"

namespace norvex::pix::testing {
namespace {

using SC = TZOZuPIXStatusCobranca;
using SD = TZOZuPIXStatusDevolucao;

// Drives TfrmZOZuPixConfig through whole charge cycles on the fixture's virtual clock. Each test
// writes the settings with GravarIni, builds the window from a ChamadaPix and registers ui_
// callbacks (When, Then, At) that fire while ShowModal runs. It then checks the window's fields
// and shown messages, and the sandbox's request journal as filtered by Pedidos. The When
// conditions watch FluxoDados().QtdConsultas, the status panel or the error flag, so each callback
// lands between two specific polls. From there it marks the charge paid, presses keys or rewires
// the PSP's host or HTTP hooks. Status reads the pnStatus caption that most assertions compare.
std::string Status(const TfrmZOZuPixConfig& janela) { return janela.pnStatus->Caption(); }

// Payment is marked only after the third poll, so the window must keep polling with AGUARDANDO
// PAGAMENTO showing. The first callback records that caption, and estados ends with a single
// entry, the one the expectation below asserts.
TEST_F(JanelaPixTest, SalePaidAfterSomePollsWritesTheReceiptAndCloses) {
  GravarIni();
  TfrmZOZuPixConfig janela(Venda(10.5, 42));
  std::vector<std::string> estados;
  ui_->When([&] { return janela.FluxoDados().QtdConsultas >= 1; },
            [&] {
              estados.push_back(Status(janela));
              EXPECT_EQ(janela.lblValorPix->Caption(), "R$ 10,50");
            });
  ui_->When([&] { return janela.FluxoDados().QtdConsultas >= 3; },
            [&] { ASSERT_TRUE(sandbox_->MarkPaid(janela.FluxoDados().TxID)); });
  janela.ShowModal();

  EXPECT_TRUE(janela.ResultadoDll());
  EXPECT_EQ(estados, std::vector<std::string>{"AGUARDANDO PAGAMENTO"});
  EXPECT_EQ(Status(janela), "PAGAMENTO FINALIZADO");
  EXPECT_TRUE(MostrouMensagem("PAGAMENTO DE PIX NO VALOR DE R$ 10,50 FEITO COM SUCESSO!"));
  // The creation body must carry 10.5 formatted with two decimals and a dot, "10.50", and an
  // expiry of 3600.
  const auto criacao = Pedidos("/cob", "POST");
  ASSERT_EQ(criacao.size(), 1u);
  EXPECT_NE(criacao[0].body.find(R"("original":"10.50")"), std::string::npos) << criacao[0].body;
  EXPECT_NE(criacao[0].body.find(R"("expiracao":3600)"), std::string::npos) << criacao[0].body;
  EXPECT_TRUE(Pedidos("/cob", "PATCH").empty()) << "a paid charge is not touched";

  // The receipt is named after sale number 42 and uses CRLF line ends. The merchant header must
  // sit at offset 0, and the TxId line pairs the charge id with the sale number.
  const std::string comprovante = LerArquivo(pasta_ / "tmp" / "PIX_42.txt");
  EXPECT_EQ(comprovante.rfind("<n>VIA ESTABELECIMENTO</n>\r\nPadaria Exemplo Ltda\r\nCNPJ: 12.345.678/0001-95\r\n", 0),
            0u)
      << comprovante;
  EXPECT_NE(comprovante.find("<ad><n>Valor do PIX R$ 10,50</n></ad>\r\n"), std::string::npos);
  EXPECT_NE(comprovante.find("TxId: " + janela.FluxoDados().TxID + " - 42\r\n"), std::string::npos);
  EXPECT_NE(comprovante.find("<n>VIA CLIENTE</n>"), std::string::npos);
}

// A second sandbox reports the charge paid at its first consultation. QtdConsultas staying at 0
// shows that the poll made right after creation already ended the sale, before any timer tick.
TEST_F(JanelaPixTest, FirstPollAlreadyPaidClosesWithoutAnyTick) {
  sim::SandboxOptions opcoes;
  opcoes.payAfterConsultations = 1;
  sim::PspSandbox pagaNaPrimeira(opcoes);
  pagaNaPrimeira.Start();
  RedirectProvidersToSandbox(pagaNaPrimeira.BaseUrl());
  GravarIni({}, &pagaNaPrimeira);
  TfrmZOZuPixConfig janela(Venda(5, 7));
  janela.ShowModal();
  // Points the providers back at the fixture's sandbox so later steps are not aimed at the local
  // one.
  RedirectProvidersToSandbox(sandbox_->BaseUrl());

  EXPECT_TRUE(janela.ResultadoDll());
  EXPECT_EQ(janela.FluxoDados().QtdConsultas, 0);
  EXPECT_TRUE(std::filesystem::exists(pasta_ / "tmp" / "PIX_7.txt"));
}

// Nobody pays, so the timer runs to its limit. The callback fires when the expiry caption appears,
// checks that 361 timer polls were made and the timer is off, and only then closes the still-open
// window with ESC.
TEST_F(JanelaPixTest, ChargeStillActiveAfter361PollsIsRemovedAndTheWindowStaysOpen) {
  GravarIni();
  TfrmZOZuPixConfig janela(Venda());
  bool expirou = false;
  ui_->When([&] { return Status(janela) == "PIX CANCELADO - TEMPO EXPIRADO"; },
            [&] {
              expirou = true;
              EXPECT_EQ(janela.FluxoDados().QtdConsultas, 361);
              EXPECT_FALSE(janela.tmConsultarPagto->Enabled());
              EXPECT_EQ(ui::Application().ActiveForm(), &janela) << "the window stays open";
              ui_->PressKey(ui::vkEscape);
            });
  janela.ShowModal();

  EXPECT_TRUE(expirou);
  EXPECT_FALSE(janela.ResultadoDll());
  const std::string txid = janela.FluxoDados().TxID;
  // One poll right after creation, 361 by the timer and a last one before the removal.
  EXPECT_EQ(Pedidos("/cob/" + txid, "GET").size(), 363u);
  // Exactly one removal, answered 200. The ESC that closes the window must not send a second
  // PATCH.
  const auto remocao = Pedidos("/cob/" + txid, "PATCH");
  ASSERT_EQ(remocao.size(), 1u) << "removed once, not again on ESC";
  EXPECT_NE(remocao[0].body.find("REMOVIDA_PELO_USUARIO_RECEBEDOR"), std::string::npos);
  EXPECT_EQ(remocao[0].status, 200);
  EXPECT_FALSE(std::filesystem::exists(pasta_ / "tmp" / "PIX_42.txt"));
}

// Payment and ESC happen in the same callback. The test requires the sale to end paid with no
// PATCH, so ESC must see the late payment instead of removing the charge.
TEST_F(JanelaPixTest, EscWithALatePaymentFinishesAsPaid) {
  GravarIni();
  TfrmZOZuPixConfig janela(Venda(10.5, 43));
  ui_->When([&] { return janela.FluxoDados().QtdConsultas >= 2; },
            [&] {
              // The customer pays just as the cashier gives up.
              ASSERT_TRUE(sandbox_->MarkPaid(janela.FluxoDados().TxID));
              ui_->PressKey(ui::vkEscape);
            });
  janela.ShowModal();

  EXPECT_TRUE(janela.ResultadoDll());
  EXPECT_TRUE(MostrouMensagem("FEITO COM SUCESSO!"));
  EXPECT_TRUE(std::filesystem::exists(pasta_ / "tmp" / "PIX_43.txt"));
  EXPECT_TRUE(Pedidos("/cob", "PATCH").empty());
}

// ESC after the first unpaid poll must send one removal. The sandbox then refuses MarkPaid for
// that txid, and not even the tmp folder is created.
TEST_F(JanelaPixTest, EscWithoutPaymentRemovesTheChargeAtThePsp) {
  GravarIni();
  TfrmZOZuPixConfig janela(Venda());
  ui_->When([&] { return janela.FluxoDados().QtdConsultas >= 1; }, [&] { ui_->PressKey(ui::vkEscape); });
  janela.ShowModal();

  EXPECT_FALSE(janela.ResultadoDll());
  const std::string txid = janela.FluxoDados().TxID;
  const auto remocao = Pedidos("/cob/" + txid, "PATCH");
  ASSERT_EQ(remocao.size(), 1u);
  EXPECT_EQ(remocao[0].status, 200);
  EXPECT_FALSE(sandbox_->MarkPaid(txid)) << "the removed charge can no longer be paid";
  EXPECT_FALSE(std::filesystem::exists(pasta_ / "tmp"));
}

TEST_F(JanelaPixTest, ExpiredTokenDuringPollingDoesNotEndTheSale) {
  // The PSP drops its tokens mid-sale: the client takes a new token and repeats
  // the poll, so the operator never sees a failed poll and the sale goes on.
  GravarIni();
  TfrmZOZuPixConfig janela(Venda());
  int maiorSequenciaDeFalhas = 0;
  // Token expiry is triggered once, after the second poll, so a later poll meets a 401.
  ui_->When([&] { return janela.FluxoDados().QtdConsultas >= 2; }, [&] { sandbox_->ExpireTokens(); });
  // The condition lambda is evaluated repeatedly, so it also samples FalhasSeguidas on each check.
  // maiorSequenciaDeFalhas becomes the longest failure streak ever seen, and it must stay 0.
  ui_->When([&] {
              maiorSequenciaDeFalhas = std::max(maiorSequenciaDeFalhas, janela.FalhasSeguidas());
              return janela.FluxoDados().QtdConsultas >= 5;
            },
            [&] { ASSERT_TRUE(sandbox_->MarkPaid(janela.FluxoDados().TxID)); });
  janela.ShowModal();

  EXPECT_TRUE(janela.ResultadoDll());
  EXPECT_EQ(maiorSequenciaDeFalhas, 0);
  const auto consultas = Pedidos("/cob/" + janela.FluxoDados().TxID, "GET");
  // Takes the first refused GET in journal order. The entry right after it must be a 200, meaning
  // the same poll was repeated after the new token.
  const auto recusada = std::find_if(consultas.begin(), consultas.end(), [](const auto& e) { return e.status == 401; });
  ASSERT_NE(recusada, consultas.end());
  ASSERT_NE(std::next(recusada), consultas.end());
  EXPECT_EQ(std::next(recusada)->status, 200) << "the refused poll is repeated with a new token";
}

TEST_F(JanelaPixTest, PspThatStopsAnsweringEndsThePollingAfterSeveralFailures) {
  GravarIni();
  TfrmZOZuPixConfig janela(Venda());
  // After one good poll the provider's homologacao host is switched to a local port, so the
  // following polls fail to connect.
  ui_->When([&] { return janela.FluxoDados().QtdConsultas >= 1; },
            [&] { SetProviderHost(PixProvider::Inter, "homologacao", "https://127.0.0.1:9"); });
  bool parou = false;
  // EmErro is expected to rise exactly when the failure count reaches kMaxFalhasSeguidas, with the
  // no-answer caption.
  ui_->When([&] { return janela.FluxoDados().EmErro; },
            [&] {
              parou = true;
              EXPECT_EQ(Status(janela), "ERRO AO CONSULTAR - PSP SEM RESPOSTA");
              EXPECT_EQ(janela.FalhasSeguidas(), TfrmZOZuPixConfig::kMaxFalhasSeguidas);
            });
  // After the last poll and the attempt to remove the charge.
  ui_->When([&] { return janela.FalhasSeguidas() > TfrmZOZuPixConfig::kMaxFalhasSeguidas; },
            [&] {
              EXPECT_FALSE(janela.tmConsultarPagto->Enabled());
              EXPECT_EQ(Status(janela), "ERRO AO CONSULTAR - PSP SEM RESPOSTA");
              ui_->PressKey(ui::vkEscape);
            });
  janela.ShowModal();
  RedirectProvidersToSandbox(sandbox_->BaseUrl());

  EXPECT_TRUE(parou);
  EXPECT_FALSE(janela.ResultadoDll());
  // One successful poll plus kMaxFalhasSeguidas failed ones; no further poll is made after the
  // error.
  EXPECT_EQ(janela.FluxoDados().QtdConsultas, 1 + TfrmZOZuPixConfig::kMaxFalhasSeguidas);
}

TEST_F(JanelaPixTest, DefiniteAnswerStopsThePollingAtOnce) {
  GravarIni();
  TfrmZOZuPixConfig janela(Venda());
  // QuandoTransmitirHttp appends "X" to every GET url from here on, so the PSP answers that the
  // charge is not found.
  ui_->When([&] { return janela.FluxoDados().QtdConsultas >= 1; },
            [&] {
              // From now on the PSP no longer knows the charge.
              janela.Configuracao().PSPSelecionado()->QuandoTransmitirHttp =
                  [](std::string& url, std::string& metodo, std::vector<std::string>&, std::string) {
                    if (metodo == "GET") url += "X";
                  };
            });
  ui_->When([&] { return janela.FluxoDados().EmErro; }, [&] { ui_->PressKey(ui::vkEscape); });
  janela.ShowModal();

  EXPECT_EQ(Status(janela), "ERRO AO CONSULTAR");
  // Two polls in total: the good first one and a single not-found answer. That answer stops
  // polling at once, unlike connection failures that are retried up to the limit.
  EXPECT_EQ(janela.FluxoDados().QtdConsultas, 2);
  EXPECT_TRUE(MostrouMensagem("Erro ao consultar cobrança\r\nCobNaoEncontrado"));
  EXPECT_FALSE(janela.ResultadoDll());
}

TEST_F(JanelaPixTest, QrCodeIsTheBareBrCodeWithAWideWhiteBorder) {
  GravarIni();
  TfrmZOZuPixConfig janela(Venda());
  ui_->When([&] { return janela.FluxoDados().QtdConsultas >= 1; },
            [&] {
              // The copy-and-paste text must start with the "000201" format indicator and end with
              // four CRC characters. Those equal CalcularCRC16BRCode of everything before them.
              const std::string payload = janela.edtQRCodeCopiaCola->Text();
              ASSERT_GT(payload.size(), 8u);
              EXPECT_EQ(payload.rfind("000201", 0), 0u) << "a BR Code starts with its format indicator";
              EXPECT_EQ(payload.substr(payload.size() - 4), CalcularCRC16BRCode(payload.substr(0, payload.size() - 4)));
              const Bitmap& qr = janela.imgQRCode->Picture();
              // The shown bitmap must match one rendered with a quiet zone of 4 modules of 1 pixel
              // each.
              EXPECT_EQ(qr, QrCodeBitmap(payload, {.QuietZone = 4, .ModuleSize = 1}));
              // A QR bitmap is square, so i up to Width covers both axes. Each pass checks the
              // four 4-pixel white bands at the top, left, bottom and right edges.
              for (int i = 0; i < qr.Width; ++i)
                for (int borda = 0; borda < 4; ++borda) {
                  ASSERT_EQ(qr.At(i, borda), 255);
                  ASSERT_EQ(qr.At(borda, i), 255);
                  ASSERT_EQ(qr.At(i, qr.Height - 1 - borda), 255);
                  ASSERT_EQ(qr.At(qr.Width - 1 - borda, i), 255);
                }
              EXPECT_EQ(qr.At(4, 4), 0) << "the finder pattern starts right after the border";
              // F3 must put the exact payload on the clipboard; its confirmation message is
              // checked after the window closes.
              ui_->PressKey(ui::vkF3);
              EXPECT_EQ(ui::Dialogs().ClipboardText(), payload);
              ui_->PressKey(ui::vkEscape);
            });
  janela.ShowModal();
  EXPECT_TRUE(MostrouMensagem("Chave PIX copiada para Area de Transferencia!\r\nVoce pode usar CTRL + V"));
}

TEST_F(JanelaPixTest, PrintAndPinPadKeepThePollingGoing) {
  GravarIni();
  ChamadaPix chamada = Venda(10.5, 44);
  // The port is a path in the test folder where no device exists, so the PIN pad send fails with
  // status -1.
  const std::string porta = (pasta_ / "ttyS9").string();  // nothing there
  chamada.Parametro = porta;
  TfrmZOZuPixConfig janela(chamada);
  // Between two polls, as an operator presses keys.
  ui_->When([&] { return janela.FluxoDados().QtdConsultas >= 1 && janela.tmConsultarPagto->Enabled(); },
            [&] {
              // F4 has no print page configured and says so. The timer and the print button must
              // stay enabled, so a failed print does not stop the sale.
              ui_->PressKey(ui::vkF4);
              EXPECT_TRUE(janela.tmConsultarPagto->Enabled());
              EXPECT_TRUE(janela.btImprimirQrCode->Enabled());
              ui_->PressKey(ui::vkF5);  // no key binding
              // Only F4's message so far, since F5 is not bound to anything in this window.
              EXPECT_EQ(Mensagens().size(), 1u);
              ui_->Click("btEnviarPinPad");
              EXPECT_TRUE(janela.tmConsultarPagto->Enabled());
            });
  ui_->When([&] { return janela.FluxoDados().QtdConsultas >= 3; },
            [&] { ASSERT_TRUE(sandbox_->MarkPaid(janela.FluxoDados().TxID)); });
  janela.ShowModal();

  EXPECT_TRUE(janela.ResultadoDll());
  EXPECT_TRUE(MostrouMensagem("Nenhuma página de impressão do QR Code está configurada."));
  EXPECT_TRUE(MostrouMensagem("O PIN pad da porta " + porta + " não respondeu.\r\nSTAT: -1 PIN pad nao ativado"));
  // F4 still writes the QR image for sale 44. Bytes 1 to 3 of a PNG file read "PNG", which
  // confirms the format.
  const std::filesystem::path imagem = pasta_ / "tmp" / "QrCode_44.png";
  ASSERT_TRUE(std::filesystem::exists(imagem));
  EXPECT_EQ(LerArquivo(imagem).substr(1, 3), "PNG");
}

// With no port in Parametro, the PIN pad button reports that none is configured, and polling goes
// on.
TEST_F(JanelaPixTest, PinPadButtonWithoutPortSaysSo) {
  GravarIni();
  TfrmZOZuPixConfig janela(Venda());
  ui_->When([&] { return janela.FluxoDados().QtdConsultas >= 1 && janela.tmConsultarPagto->Enabled(); },
            [&] {
              ui_->Click("btEnviarPinPad");
              EXPECT_TRUE(janela.tmConsultarPagto->Enabled());
              ui_->PressKey(ui::vkEscape);
            });
  janela.ShowModal();
  EXPECT_TRUE(MostrouMensagem("NAO ENCONTREI PINPAD CONFIGURADO PARA PIX DIRETO!"));
}

TEST_F(JanelaPixTest, EmptyCopyAndPasteInTheAnswerShowsTheBrCodeOfTheLocation) {
  GravarIni();
  TfrmZOZuPixConfig janela(Venda());
  // Hook on POST answers that erases the characters between the opening and closing quotes of
  // pixCopiaECola. For "pixCopiaECola":"abc" it removes 3 characters and leaves an empty string.
  // The window then has to build the BR Code from the charge's location.
  janela.Configuracao().PSPSelecionado()->QuandoReceberRespostaHttp =
      [](const std::string&, const std::string& metodo, const std::vector<std::string>&, int&, std::string& corpo) {
        const std::string campo = R"("pixCopiaECola":")";
        const auto inicio = corpo.find(campo);
        if (metodo != "POST" || inicio == std::string::npos) return;
        corpo.erase(inicio + campo.size(), corpo.find('"', inicio + campo.size()) - inicio - campo.size());
      };
  std::string location;
  ui_->When([&] { return janela.FluxoDados().QtdConsultas >= 1; },
            [&] {
              // The consulted charge has the location the creation answered with.
              const TZOZuPIXCobCompleta& cob = janela.Configuracao().PSPSelecionado()->epCob().CobCompleta;
              // The location may come back at top level or inside loc, so whichever is filled is
              // taken.
              location = cob.location.empty() ? cob.loc.location : cob.location;
              ui_->PressKey(ui::vkEscape);
            });
  janela.ShowModal();

  ASSERT_FALSE(location.empty());
  const std::string qr = janela.FluxoDados().QRCode;
  // The shown QR code must equal the dynamic one PixCD builds from that location, and contain the
  // location text.
  EXPECT_EQ(qr, janela.Configuracao().PixCD().GerarQRCodeDinamico(location));
  EXPECT_NE(qr.find(location), std::string::npos) << qr;
  EXPECT_EQ(janela.edtQRCodeCopiaCola->Text(), qr);
}

TEST_F(JanelaPixTest, ShipaySaleSendsTheBuyerAndTheItemAndAFailedCreationEndsTheFlow) {
  GravarIni();
  // The sandbox has no Shipay service: the creation fails after the request was built.
  TfrmZOZuPixConfig janela(Venda(10, 60, 0));
  ui_->When([&] { return Status(janela) == "PIX CANCELADO - TEMPO EXPIRADO"; }, [&] { ui_->PressKey(ui::vkEscape); });
  janela.ShowModal();

  // The request built before the failure is still held in CobSolicitada. Its extra fields carry
  // the order reference "60", the wallet, the buyer JSON and the items JSON.
  const TZOZuPIXCobSolicitada& cob = janela.Configuracao().PSPSelecionado()->epCob().CobSolicitada;
  ASSERT_NE(cob.infoAdicionais.Find("order_ref"), nullptr);
  EXPECT_EQ(cob.infoAdicionais.Find("order_ref")->valor(), "60");
  EXPECT_EQ(cob.infoAdicionais.Find("wallet")->valor(), "pix");
  ASSERT_NE(cob.infoAdicionais.Find("buyer"), nullptr);
  EXPECT_NE(cob.infoAdicionais.Find("buyer")->valor().find(R"("name": "CONSUMIDOR")"), std::string::npos);
  ASSERT_NE(cob.infoAdicionais.Find("items"), nullptr);
  const std::string items = cob.infoAdicionais.Find("items")->valor();
  // The last 17 characters of the items JSON are exactly "unit_price":10}], so the single item's
  // price closes the list.
  EXPECT_EQ(items.substr(items.size() - 17), R"("unit_price":10}])");
  EXPECT_TRUE(MostrouMensagem("Erro ao criar cobrança: \r\n"));
  EXPECT_FALSE(janela.ResultadoDll());
  // No TxID is kept, since no charge was created.
  EXPECT_TRUE(janela.FluxoDados().TxID.empty());
}

TEST_F(JanelaPixTest, ErrorsGoToTheLogMemoBetweenAsterisks) {
  GravarIni();
  // An index outside the PSP table: applying the settings fails inside the window.
  TfrmZOZuPixConfig janela({.Opcao = "config", .Valor = 0, .IndicePSP = 20, .NumeroVenda = 0, .Parametro = ""});
  const std::vector<std::string>& linhas = janela.mLog->Lines().Items();
  // The exception is logged as an empty line, a title made of asterisks around the exception name,
  // its message and another empty line.
  const auto titulo = std::find(linhas.begin(), linhas.end(), "*************** EZOZuPixException ***************");
  ASSERT_NE(titulo, linhas.end()) << janela.mLog->Lines().Text();
  ASSERT_GT(titulo, linhas.begin());
  EXPECT_EQ(*(titulo - 1), "");
  ASSERT_LT(titulo + 2, linhas.end());
  EXPECT_EQ(*(titulo + 1), "PSP configurado é inválido");
  EXPECT_EQ(*(titulo + 2), "");
  // No dialog is shown, because the failure happens in the constructor before ShowModal.
  EXPECT_FALSE(MostrouMensagem("PSP configurado é inválido")) << "the window was not on screen yet";
}

TEST_F(JanelaPixTest, WithoutSettingsNoChargeIsMade) {
  // No GravarIni here, so required settings are missing. The window asks for them, sends no /cob
  // request and keeps its connecting caption until ESC at virtual time 60000.
  TfrmZOZuPixConfig janela(Venda());
  ui_->At(60000, [&] { ui_->PressKey(ui::vkEscape); });
  janela.ShowModal();

  EXPECT_FALSE(janela.ResultadoDll());
  EXPECT_TRUE(MostrouMensagem("Favor configurar os campos sinalizados"));
  EXPECT_TRUE(Pedidos("/cob").empty());
  EXPECT_EQ(Status(janela), "CONECTANDO BANCO P/ GERAR PIX");
}

TEST_F(JanelaPixTest, PaymentFlowPageChargesTheItemsAndCancels) {
  GravarIni();
  // Opcao "config" opens the window on the payment-flow page instead of the sale panel.
  TfrmZOZuPixConfig janela({.Opcao = "config", .Valor = 0, .IndicePSP = kIndiceInter, .NumeroVenda = 0,
                            .Parametro = ""});
  // The Then callback drives the whole page as one sequence. It first clicks include without a
  // description to trigger the warning, then adds an item of 2,50 on top of the initial 0,01, for
  // a total of 2,51 and three grid rows.
  ui_->Then([&] {
    EXPECT_FALSE(janela.pVenda->Showing());
    EXPECT_TRUE(janela.pgPrincipal->Showing());
    EXPECT_EQ(Status(janela), "CLIQUE PAGAR PARA GERAR PIX");
    EXPECT_EQ(janela.lblFluxoTotal->Caption(), "R$ 0,01");
    ui_->Select("pgPrincipal", 2);
    ui_->Click("btIncluirItem");  // no description yet
    ui_->Type("edtItemDescricao", "Cafe");
    ui_->Type("edtItemEAN", "7891234567895");
    janela.edtItemValor->SetText("");  // the operator clears the "0,00"
    ui_->Type("edtItemValor", "2,50");
    ui_->Click("btIncluirItem");
    EXPECT_EQ(janela.gdItens->RowCount(), 3);
    EXPECT_EQ(janela.lblFluxoTotal->Caption(), "R$ 2,51");
    ui_->Click("btFluxoPagar");
    EXPECT_FALSE(janela.btFluxoPagar->Visible());
    EXPECT_TRUE(janela.btFluxoCancelarCobranca->Visible());
    EXPECT_FALSE(janela.imgFluxoQRCode->Picture().IsEmpty());
    // The cancel button asks for confirmation, so the answer is queued before the click.
    ui_->Scripted().AnswerMessage(ui::mrOk);
    ui_->Click("btFluxoCancelarCobranca");
  });
  // ESC is pressed only after the charge is removed. The closing step must then not send a second
  // PATCH.
  ui_->When([&] { return janela.FluxoDados().StatusCobranca == SC::stcREMOVIDA_PELO_USUARIO_RECEBEDOR; },
            [&] { ui_->PressKey(ui::vkEscape); });
  janela.ShowModal();

  EXPECT_TRUE(MostrouMensagem("Informe a Descrição do Item"));
  EXPECT_TRUE(MostrouMensagem("Cobrança cancelada com sucesso"));
  EXPECT_EQ(Status(janela), "PAGAMENTO CANCELADO");
  const auto criacao = Pedidos("/cob", "POST");
  ASSERT_EQ(criacao.size(), 1u);
  // The creation carries the page's total of 2.51, not the ChamadaPix value of 0.
  EXPECT_NE(criacao[0].body.find(R"("original":"2.51")"), std::string::npos) << criacao[0].body;
  EXPECT_EQ(Pedidos("/cob", "PATCH").size(), 1u) << "cancelled once, not again on closing";
}

// Builds the call that opens the window on the payment-flow page with PSP kIndiceInter and a zero
// value.
ChamadaPix Configuracao() {
  return {.Opcao = "config", .Valor = 0, .IndicePSP = kIndiceInter, .NumeroVenda = 0, .Parametro = ""};
}

// Pays a first charge, refunds it, starts a new sale and closes with ESC while the second charge
// is unpaid. Only that second charge may be removed.
TEST_F(JanelaPixTest, PaymentFlowPageRefundsAPaidChargeAndStartsANewOne) {
  GravarIni();
  TfrmZOZuPixConfig janela(Configuracao());
  std::string primeira, e2e;
  ui_->Then([&] {
    ui_->Select("pgPrincipal", 2);
    ui_->Click("btFluxoPagar");
    primeira = janela.FluxoDados().TxID;
  });
  ui_->When([&] { return janela.FluxoDados().QtdConsultas >= 1; },
            [&] { ASSERT_TRUE(sandbox_->MarkPaid(primeira)); });
  // On payment in flow mode the window stays open with the timer off, and offers refund and new
  // sale. The whole refund and restart sequence runs inside this callback.
  ui_->When([&] { return janela.FluxoDados().StatusCobranca == SC::stcCONCLUIDA; },
            [&] {
              EXPECT_TRUE(janela.ResultadoDll());
              EXPECT_EQ(ui::Application().ActiveForm(), &janela) << "the window stays for the refund";
              EXPECT_FALSE(janela.tmConsultarPagto->Enabled());
              EXPECT_EQ(Status(janela), "PAGAMENTO FINALIZADO");
              EXPECT_TRUE(janela.btFluxoEstornarPagto->Visible());
              EXPECT_TRUE(janela.btFluxoNovaVenda->Visible());
              e2e = janela.FluxoDados().E2E;
              ui_->Scripted().AnswerMessage(ui::mrOk);
              ui_->Click("btFluxoEstornarPagto");
              EXPECT_EQ(janela.FluxoDados().StatusDevolucao, SD::stdDEVOLVIDO);
              EXPECT_EQ(Status(janela), "PAGAMENTO DEVOLVIDO");
              EXPECT_FALSE(janela.btFluxoEstornarPagto->Visible()) << "refunded once";
              ui_->Click("btFluxoNovaVenda");
              EXPECT_EQ(Status(janela), "CLIQUE PAGAR PARA GERAR PIX");
              EXPECT_TRUE(janela.FluxoDados().TxID.empty());
              ui_->Click("btFluxoPagar");
            });
  // Fires only for the new charge: primeira must be set, the TxID must differ from it, and that
  // charge must have had at least two polls.
  ui_->When([&] { return !primeira.empty() && janela.FluxoDados().TxID != primeira && janela.FluxoDados().QtdConsultas >= 2; },
            [&] { ui_->PressKey(ui::vkEscape); });
  janela.ShowModal();

  EXPECT_TRUE(MostrouMensagem("PAGAMENTO DE PIX NO VALOR DE R$ 0,01 FEITO COM SUCESSO!"));
  EXPECT_TRUE(MostrouMensagem("Pagamento Estornado com Sucesso"));
  // The refund id is the 32-character E2E id with every 'E' replaced by 'D'. An E2E id starting
  // with "E" thus gives one starting with "D".
  ASSERT_EQ(e2e.size(), 32u);
  std::string idDevolucao = e2e;
  std::replace(idDevolucao.begin(), idDevolucao.end(), 'E', 'D');
  const auto devolucao = Pedidos("/pix/" + e2e + "/devolucao/" + idDevolucao, "PUT");
  ASSERT_EQ(devolucao.size(), 1u);
  EXPECT_EQ(devolucao[0].status, 201);
  EXPECT_NE(devolucao[0].body.find(R"("valor":"0.01")"), std::string::npos) << devolucao[0].body;
  EXPECT_NE(devolucao[0].body.find(R"("natureza":"ORIGINAL")"), std::string::npos);
  EXPECT_NE(devolucao[0].body.find(R"("descricao":"Devolucao da Venda")"), std::string::npos);
  // The refund was answered as settled, so it is consulted once and no follow-up is needed.
  EXPECT_EQ(Pedidos("/pix/" + e2e, "GET").size(), 1u) << "the refund consulted once, already settled";
  EXPECT_EQ(Pedidos("/cob", "POST").size(), 2u);
  EXPECT_GE(Pedidos("/cob/" + janela.FluxoDados().TxID, "GET").size(), 3u) << "the new charge is polled";
  // The "/cob/" filter catches removals of both charges, yet exactly one must exist, and its path
  // names the second TxID.
  const auto remocao = Pedidos("/cob/", "PATCH");
  ASSERT_EQ(remocao.size(), 1u);
  EXPECT_NE(remocao[0].path.find(janela.FluxoDados().TxID), std::string::npos) << "only the unpaid one is removed";
}

// Uses a sandbox that settles a refund only after three consultations. The window must keep the
// refund timer running, hide new sale until then, and stop the timer once the refund is settled.
TEST_F(JanelaPixTest, RefundInProcessIsPolledUntilSettled) {
  sim::SandboxOptions opcoes;
  opcoes.refundAfterConsultations = 3;
  sim::PspSandbox devolveDepois(opcoes);
  devolveDepois.Start();
  RedirectProvidersToSandbox(devolveDepois.BaseUrl());
  GravarIni({}, &devolveDepois);
  TfrmZOZuPixConfig janela(Configuracao());
  std::string e2e;
  ui_->Then([&] {
    ui_->Select("pgPrincipal", 2);
    ui_->Click("btFluxoPagar");
  });
  ui_->When([&] { return janela.FluxoDados().QtdConsultas >= 1; },
            [&] { ASSERT_TRUE(devolveDepois.MarkPaid(janela.FluxoDados().TxID)); });
  ui_->When([&] { return janela.FluxoDados().StatusCobranca == SC::stcCONCLUIDA; },
            [&] {
              e2e = janela.FluxoDados().E2E;
              ui_->Scripted().AnswerMessage(ui::mrOk);
              ui_->Click("btFluxoEstornarPagto");
              EXPECT_EQ(janela.FluxoDados().StatusDevolucao, SD::stdEM_PROCESSAMENTO);
              EXPECT_EQ(Status(janela), "DEVOLUÇAO PENDENTE");
              EXPECT_TRUE(janela.tmConsultarDevolucao->Enabled()) << "the refund is followed";
              EXPECT_FALSE(janela.btFluxoNovaVenda->Visible());
            });
  bool devolvido = false;
  ui_->When([&] { return janela.FluxoDados().StatusDevolucao == SD::stdDEVOLVIDO; },
            [&] {
              devolvido = true;
              EXPECT_FALSE(janela.tmConsultarDevolucao->Enabled()) << "no more polls once settled";
              EXPECT_TRUE(janela.btFluxoNovaVenda->Visible());
              ui_->PressKey(ui::vkEscape);
            });
  janela.ShowModal();
  RedirectProvidersToSandbox(sandbox_->BaseUrl());

  EXPECT_TRUE(devolvido);
  EXPECT_EQ(Status(janela), "PAGAMENTO DEVOLVIDO");
  // Counts GETs whose path ends with the E2E id, which are the refund consultations. There must be
  // three: one right after the request, then timer polls until the third settles it.
  int consultasDoPix = 0;
  for (const sim::JournalEntry& e : devolveDepois.Journal())
    consultasDoPix += e.method == "GET" && e.path.size() >= e2e.size() && !e2e.empty() &&
                      e.path.compare(e.path.size() - e2e.size(), e2e.size(), e2e) == 0;
  EXPECT_EQ(consultasDoPix, 3) << "one after the request, then the timer until it settled";
}

}  // namespace
}  // namespace norvex::pix::testing
