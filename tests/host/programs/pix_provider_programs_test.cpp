// Sales with the providers that have APIs of their own, through the real
// export: the C host program calls get_pix with lumeno_psp.ini naming
// Shipay (index 0) or direct Mercado Pago (indices 9 and 14), every provider
// redirected by NORVEX_PSP_SANDBOX to the sandbox program, which pays on
// the second consultation. What the provider received is read from the
// sandbox's journal.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "../../pix/checkout/janela_pix_ini.h"
#include "child_process.h"
#include "platform/http/http_client.h"
#include "sandbox_program.h"

namespace {

using nlohmann::json;
using norvex::testing::Ler;
using norvex::testing::ProgramRun;
using norvex::testing::RunProgram;
using norvex::testing::SandboxRodando;

constexpr char kClientId[] = "norvex-sandbox";
constexpr char kClientSecret[] = "norvex-sandbox-secret";
// The Shipay access key and the Mercado Pago token are also given to both sandboxes at start, so
// the shop's INI and the sandbox hold the same values.
constexpr char kShipayAccessKey[] = "chave-de-acesso-da-loja";
constexpr char kMercadoPagoToken[] = "APP_USR-loja-exemplo";

// The provider sections are appended after the base INI, with CRLF line ends like the rest of the
// file.
const std::string kIniShipay = std::string("[Shipay]\r\nClientID=") + kClientId + "\r\nSecretKey=" + kClientSecret +
                               "\r\nAccessKey=" + kShipayAccessKey + "\r\n";
const std::string kIniMercadoPago = std::string("[MercadoPago]\r\nAccessToken=") + kMercadoPagoToken + "\r\n";

class VendaPorProvedor : public ::testing::Test {
 protected:
  // Both sandboxes get the same credentials; only pagaNaSegunda_ also gets --pagar-apos-consultas
  // 2. They live for the whole suite, so their journals keep the requests of every earlier test.
  static void SetUpTestSuite() {
    const std::vector<std::string> credenciais = {"--access-key-shipay", kShipayAccessKey, "--token-mercadopago",
                                                  kMercadoPagoToken};
    std::vector<std::string> paga = credenciais;
    paga.insert(paga.end(), {"--pagar-apos-consultas", "2"});
    pagaNaSegunda_ = new SandboxRodando(paga);
    naoPaga_ = new SandboxRodando(credenciais);
  }
  static void TearDownTestSuite() {
    delete pagaNaSegunda_;
    delete naoPaga_;
  }
  void SetUp() override {
    pasta_ = std::filesystem::temp_directory_path() / ("norvex-loja-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(pasta_);
  }
  void TearDown() override { std::filesystem::remove_all(pasta_); }

  // Runs the C host in the shop's folder: get_pix for `valor`, `indice`, `venda`.
  ProgramRun Vender(const SandboxRodando& sandbox, const std::string& roteiro, const std::string& extraIni,
                    const std::string& valor, int indice, int venda) {
    // The base INI points at this sandbox's CA, certificate and key, and extraIni then adds the
    // provider's section. The file is rewritten on every sale.
    std::ofstream(pasta_ / "lumeno_psp.ini", std::ios::binary)
        << norvex::pix::testing::IniDaLojaNoSandbox({.arquivoCA = sandbox.impresso.at("CA"),
                                                      .clientId = kClientId,
                                                      .clientSecret = kClientSecret,
                                                      .certificado = sandbox.impresso.at("Certificado do cliente"),
                                                      .chavePrivada = sandbox.impresso.at("Chave do cliente"),
                                                      .arquivoLog = (pasta_ / "pix.log").string()})
        << extraIni;
    // The amount and numbers go unquoted, while the fixed last argument '?' is quoted so the shell
    // does not expand it.
    const std::string comando = "cd '" + pasta_.string() + "' && XDG_CONFIG_HOME='" + (pasta_ / "config").string() +
                                "' NORVEX_UI=headless NORVEX_UI_CLOCK=virtual NORVEX_UI_SCRIPT='" + roteiro +
                                "' NORVEX_PSP_SANDBOX='" + sandbox.url + "' exec '" + HOST_C_PATH + "' --lib '" +
                                NORVEX_LIBRARY_PATH + "' pix " + valor + " " + std::to_string(indice) + " " +
                                std::to_string(venda) + " '?'";
    return RunProgram({"/bin/sh", "-c", comando});
  }

  // The sandbox's requests whose path contains `parte`, with `metodo`.
  static std::vector<json> Pedidos(const SandboxRodando& sandbox, const std::string& parte,
                                   const std::string& metodo) {
    // The journal is fetched over HTTPS, trusting the sandbox's CA through caFile.
    norvex::http::HttpClient client;
    client.Settings().caFile = sandbox.impresso.at("CA");
    const auto res = client.Send({norvex::http::Method::Get, sandbox.url + "/_sandbox/diario", {}, {}, {}});
    EXPECT_EQ(res.statusCode, 200) << res.body;
    std::vector<json> encontrados;
    // With allow_exceptions false, json::parse does not throw on a malformed body. Paths match by
    // substring: "/shipay/staging/order" also matches the per-order paths below it, while
    // "/shipay/staging/order/" with its slash matches only those.
    for (const json& e : json::parse(res.body, nullptr, false))
      if (e["caminho"].get<std::string>().find(parte) != std::string::npos && e["metodo"] == metodo)
        encontrados.push_back(e);
    return encontrados;
  }

  // Checks tmp/PIX_<venda>.txt for the amount in comma form and a " - <venda>" line ending in
  // CRLF.
  void EsperarComprovante(int venda, const std::string& valorNoTexto) {
    const std::string comprovante = Ler(pasta_ / "tmp" / ("PIX_" + std::to_string(venda) + ".txt"));
    EXPECT_NE(comprovante.find("<ad><n>Valor do PIX R$ " + valorNoTexto + "</n></ad>\r\n"), std::string::npos)
        << comprovante;
    EXPECT_NE(comprovante.find(" - " + std::to_string(venda) + "\r\n"), std::string::npos) << comprovante;
  }

  static inline SandboxRodando* pagaNaSegunda_ = nullptr;
  static inline SandboxRodando* naoPaga_ = nullptr;
  std::filesystem::path pasta_;
};

TEST_F(VendaPorProvedor, ShipaySaleCarriesTheWindowsBuyerAndItems) {
  const ProgramRun run = Vender(*pagaNaSegunda_, "confirm=ok", kIniShipay, "12.50", 0, 60);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("get_pix -> 1"), std::string::npos) << run.output << Ler(pasta_ / "pix.log");
  EsperarComprovante(60, "12,50");

  // Exactly one order creation must be in this sandbox's journal.
  const std::vector<json> pedidos = Pedidos(*pagaNaSegunda_, "/shipay/staging/order", "POST");
  ASSERT_EQ(pedidos.size(), 1u);
  const json pedido = json::parse(pedidos[0]["corpo"].get<std::string>());
  EXPECT_EQ(pedido["order_ref"], "60-zozu");
  EXPECT_EQ(pedido["wallet"], "pix");
  // The amount 12.50 reaches Shipay as the JSON number 12.5.
  EXPECT_EQ(pedido["total"], 12.5);
  EXPECT_EQ(pedido["buyer"]["name"], "CONSUMIDOR") << "the window's buyer, not the charge's empty debtor";
  EXPECT_EQ(pedido["buyer"].value("email", ""), "consumidor@lumeno.com.br");
  ASSERT_EQ(pedido["items"].size(), 1u);
  EXPECT_EQ(pedido["items"][0]["item_title"], "Produtos Diversos") << "the window's item, not the default one";
  EXPECT_EQ(pedido["items"][0]["ean"], "1234567890123");
  EXPECT_EQ(pedido["items"][0]["unit_price"], 12.5);
  // The order's status must have been read at least twice, since the sandbox pays on the second
  // consultation.
  EXPECT_GE(Pedidos(*pagaNaSegunda_, "/shipay/staging/order/", "GET").size(), 2u) << "polled until paid";
}

TEST_F(VendaPorProvedor, ShipaySaleLeftUnpaidCancelsTheOrder) {
  const ProgramRun run = Vender(*naoPaga_, "esc=7", kIniShipay, "4.00", 0, 61);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("get_pix -> 0"), std::string::npos) << run.output;
  EXPECT_FALSE(std::filesystem::exists(pasta_ / "tmp" / "PIX_61.txt"));
  const std::vector<json> criados = Pedidos(*naoPaga_, "/shipay/staging/order", "POST");
  // Creation only has to have happened; the DELETE on the order's own path must happen exactly
  // once.
  ASSERT_FALSE(criados.empty());
  EXPECT_EQ(Pedidos(*naoPaga_, "/shipay/staging/order/", "DELETE").size(), 1u) << "the open order is cancelled";
}

TEST_F(VendaPorProvedor, MercadoPagoDirectIndicesPayThroughThePaymentsApi) {
  // The sale numbers are 71 and 72, one per index, so each payment can be found by its
  // description.
  int venda = 70;
  for (const int indice : {9, 14}) {
    SCOPED_TRACE(indice);
    ++venda;
    const ProgramRun run = Vender(*pagaNaSegunda_, "confirm=ok", kIniMercadoPago, "10.50", indice, venda);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("get_pix -> 1"), std::string::npos) << run.output << Ler(pasta_ / "pix.log");
    EsperarComprovante(venda, "10,50");
    bool criado = false;
    // The journal also holds payments from earlier runs against this sandbox. The loop therefore
    // checks only the POST whose description carries this sale's number.
    for (const json& p : Pedidos(*pagaNaSegunda_, "/mercadopago/api/v1/payments", "POST")) {
      const json corpo = json::parse(p["corpo"].get<std::string>());
      if (corpo.value("description", "") != "Referente a Venda Num: " + std::to_string(venda)) continue;
      criado = true;
      EXPECT_EQ(corpo["transaction_amount"], 10.5);
      EXPECT_EQ(corpo["payment_method_id"], "pix");
      // p["status"] is the status the sandbox answered with: 201 for the created payment.
      EXPECT_EQ(p["status"], 201);
    }
    EXPECT_TRUE(criado) << "the payment was created at the payments API";
    // tmp is cleared before the next index runs.
    std::filesystem::remove_all(pasta_ / "tmp");
  }
}

TEST_F(VendaPorProvedor, MercadoPagoPaymentLeftUnpaidIsCancelled) {
  const ProgramRun run = Vender(*naoPaga_, "esc=7", kIniMercadoPago, "3.00", 14, 80);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("get_pix -> 0"), std::string::npos) << run.output;
  // The trailing slash selects updates of a single payment. The unpaid payment must be cancelled
  // by exactly one PUT with status "cancelled", answered with 200.
  const std::vector<json> cancelamentos = Pedidos(*naoPaga_, "/mercadopago/api/v1/payments/", "PUT");
  ASSERT_EQ(cancelamentos.size(), 1u);
  EXPECT_EQ(json::parse(cancelamentos[0]["corpo"].get<std::string>())["status"], "cancelled");
  EXPECT_EQ(cancelamentos[0]["status"], 200);
}

}  // namespace
