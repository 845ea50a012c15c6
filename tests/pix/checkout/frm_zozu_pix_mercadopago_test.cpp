// A sale with PSP index 9 or 14: the window pays through Mercado Pago's
// payments API (a stand-in on loopback that follows its published payment
// records) instead of the Pix client, and cancels a payment left unpaid.
#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "janela_pix_fixture.h"
#include "loopback_server.h"
#include "pix/client/psp/provider_hosts.h"
#include "test_pki.h"

namespace norvex::pix::testing {
namespace {

using norvex::testing::LoopbackServer;
using norvex::testing::ServerTls;
using norvex::testing::TestPki;

constexpr char kQrCode[] =
    "00020126580014br.gov.bcb.pix0136123e4567-e12b-12d1-a456-4266554400005204000053039865406"
    "10.505802BR5913MERCADO PAGO6009SAO PAULO62070503***6304ABCD";

// Payments as Mercado Pago's API shows them: pending until paid.
class MercadoPagoDeTeste {
 public:
  MercadoPagoDeTeste() : server_(ServerTls{TestPki::Shared().serverCertFile, TestPki::Shared().serverKeyFile, {}}) {
    server_.Routes().Post("/v1/payments", [this](const httplib::Request& req, httplib::Response& res) {
      Registrar(req);
      res.status = 201;
      res.set_content(std::string(R"({"id":1234567890,"status":"pending","point_of_interaction":{)"
                                  R"("transaction_data":{"qr_code":")") + kQrCode + R"(","qr_code_base64":"iVBOR"}}})",
                      "application/json");
    });
    server_.Routes().Get(R"(/v1/payments/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
      Registrar(req);
      std::lock_guard lock(mutex_);
      res.set_content(pago_ ? R"({"id":1234567890,"status":"approved","status_detail":"accredited",)"
                              R"("date_approved":"2026-12-13T10:05:00.000-03:00","collector_id":"C9",)"
                              R"("transaction_amount":10.5,"transaction_details":{"bank_transfer_id":"B1",)"
                              R"("transaction_id":"T777"},"point_of_interaction":{"transaction_data":{)"
                              R"("bank_info":{"payer":{"long_name":"Maria Souza"}}}}})"
                            : R"({"id":1234567890,"status":"pending","status_detail":"pending_waiting_transfer"})",
                      "application/json");
    });
    server_.Routes().Put(R"(/v1/payments/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
      Registrar(req);
      res.set_content(R"({"id":1234567890,"status":"cancelled"})", "application/json");
    });
    server_.Start();
  }
  std::string Url() const { return server_.Url(""); }
  void Pagar() {
    std::lock_guard lock(mutex_);
    pago_ = true;
  }
  std::vector<std::string> Pedidos() {
    std::lock_guard lock(mutex_);
    return pedidos_;
  }
  int Consultas() {
    int n = 0;
    for (const std::string& p : Pedidos()) n += p.rfind("GET ", 0) == 0;
    return n;
  }

 private:
  void Registrar(const httplib::Request& req) {
    std::lock_guard lock(mutex_);
    pedidos_.push_back(req.method + " " + req.path + " " + req.body);
  }
  LoopbackServer server_;
  std::mutex mutex_;
  bool pago_ = false;
  std::vector<std::string> pedidos_;
};

class JanelaPixMercadoPago : public JanelaPixTest {
 protected:
  void SetUp() override {
    JanelaPixTest::SetUp();
    SetProviderHost(PixProvider::MercadoPago, "api", mp_.Url());
    GravarIni("[MercadoPago]\r\nAccessToken=APP_USR-teste-123\r\n", nullptr, TestPki::Shared().caFile.string());
  }
  void TearDown() override {
    RedirectProvidersToSandbox(sandbox_->BaseUrl());
    JanelaPixTest::TearDown();
  }
  MercadoPagoDeTeste mp_;
};

TEST_F(JanelaPixMercadoPago, PaidSaleGoesStraightToTheProvider) {
  struct Caso {
    int indice;
    bool detalhesDoPagador;
  };
  for (const Caso c : {Caso{9, true}, Caso{14, false}}) {
    SCOPED_TRACE(c.indice);
    std::filesystem::remove_all(pasta_ / "tmp");
    const int consultasAntes = mp_.Consultas();
    TfrmZOZuPixConfig janela(Venda(10.5, 50, c.indice));
    ui_->When([&] { return mp_.Consultas() >= consultasAntes + 2; }, [&] { mp_.Pagar(); });
    janela.ShowModal();

    EXPECT_TRUE(janela.ResultadoDll());
    EXPECT_EQ(janela.FluxoDados().TxID, "1234567890");
    EXPECT_EQ(janela.edtQRCodeCopiaCola->Text(), kQrCode);
    EXPECT_TRUE(Pedidos("/cob").empty()) << "no charge through the Pix client";
    const std::string comprovante = LerArquivo(pasta_ / "tmp" / "PIX_50.txt");
    EXPECT_NE(comprovante.find("2026-12-13T10:05:00.000-03:00\r\n"), std::string::npos) << comprovante;
    EXPECT_NE(comprovante.find("TxId: T777 - 50\r\n"), std::string::npos);
    EXPECT_EQ(comprovante.find("Maria Souza\r\n") != std::string::npos, c.detalhesDoPagador);
    EXPECT_EQ(comprovante.find("Banco ID: B1<ad>Collector ID: C9</ad>\r\n") != std::string::npos,
              c.detalhesDoPagador);
  }
  const std::vector<std::string> pedidos = mp_.Pedidos();
  ASSERT_FALSE(pedidos.empty());
  EXPECT_NE(pedidos[0].find(R"("description":"Referente a Venda Num: 50")"), std::string::npos) << pedidos[0];
  EXPECT_NE(pedidos[0].find(R"("transaction_amount":10.5)"), std::string::npos);
}

TEST_F(JanelaPixMercadoPago, EscWithoutPaymentCancelsThePayment) {
  TfrmZOZuPixConfig janela(Venda(10.5, 51, 14));
  ui_->When([&] { return janela.FluxoDados().QtdConsultas >= 1; }, [&] { ui_->PressKey(ui::vkEscape); });
  janela.ShowModal();

  EXPECT_FALSE(janela.ResultadoDll());
  const std::vector<std::string> pedidos = mp_.Pedidos();
  ASSERT_FALSE(pedidos.empty());
  EXPECT_EQ(pedidos.back(), R"(PUT /v1/payments/1234567890 {"status":"cancelled"})");
}

}  // namespace
}  // namespace norvex::pix::testing
