// A sale with PSP index 9 or 14: the window pays through Mercado Pago's
// payments API (the PSP sandbox's Mercado Pago profile) instead of the Pix
// client, and cancels a payment left unpaid.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "janela_pix_fixture.h"

namespace norvex::pix::testing {
namespace {

// Runs sales whose PSP index is 9 or 14 through the provider payment routes of the sandbox, not
// the /cob routes. SetUp writes settings with a [MercadoPago] section holding the sandbox's access
// token. Consultas counts the GET polls on payments, so callbacks can mark the payment paid after
// a given number of polls. Each test then checks the creation, polling and cancel requests in the
// journal and the receipt written for the sale.
class JanelaPixMercadoPago : public JanelaPixTest {
 protected:
  void SetUp() override {
    JanelaPixTest::SetUp();
    GravarIni("[MercadoPago]\r\nAccessToken=" + sandbox_->Options().mercadoPagoAccessToken + "\r\n");
  }
  static int Consultas() { return static_cast<int>(Pedidos("/mercadopago/api/v1/payments/", "GET").size()); }
};

TEST_F(JanelaPixMercadoPago, PaidSaleGoesStraightToTheProvider) {
  struct Caso {
    int indice;
    bool detalhesDoPagador;
  };
  // Index 9 must print the payer details on the receipt and index 14 must not. Each pass removes
  // tmp and clears the journal, so the receipt and request counts belong to that pass alone.
  for (const Caso c : {Caso{9, true}, Caso{14, false}}) {
    SCOPED_TRACE(c.indice);
    std::filesystem::remove_all(pasta_ / "tmp");
    sandbox_->ClearJournal();
    TfrmZOZuPixConfig janela(Venda(10.5, 50, c.indice));
    ui_->When([&] { return Consultas() >= 2; }, [&] { sandbox_->MarkPaid(janela.FluxoDados().TxID); });
    janela.ShowModal();

    EXPECT_TRUE(janela.ResultadoDll());
    const std::string id = janela.FluxoDados().TxID;
    EXPECT_FALSE(id.empty());
    // The TxID is the provider's numeric payment id, not a Pix txid.
    EXPECT_EQ(id.find_first_not_of("0123456789"), std::string::npos) << "the provider's payment id: " << id;
    EXPECT_EQ(janela.edtQRCodeCopiaCola->Text().rfind("000201", 0), 0u) << "the payment's BR Code";
    EXPECT_TRUE(Pedidos("/cob").empty()) << "no charge through the Pix client";
    const std::vector<sim::JournalEntry> criados = Pedidos("/mercadopago/api/v1/payments", "POST");
    ASSERT_EQ(criados.size(), 1u);
    EXPECT_NE(criados[0].body.find(R"("description":"Referente a Venda Num: 50")"), std::string::npos)
        << criados[0].body;
    EXPECT_NE(criados[0].body.find(R"("transaction_amount":10.5)"), std::string::npos);
    EXPECT_GE(Pedidos("/mercadopago/api/v1/payments/" + id, "GET").size(), 2u) << "polled until paid";

    // The approval as the provider reported it.
    const std::string comprovante = LerArquivo(pasta_ / "tmp" / "PIX_50.txt");
    // The approval time is copied with its -04:00 offset as the provider reported it, and the TxId
    // line holds an id starting with "E".
    EXPECT_NE(comprovante.find("-04:00\r\n"), std::string::npos) << "the approval time: " << comprovante;
    EXPECT_NE(comprovante.find("TxId: E"), std::string::npos) << "the transaction id: " << comprovante;
    EXPECT_NE(comprovante.find(" - 50\r\n"), std::string::npos);
    EXPECT_EQ(comprovante.find("PAGADOR DO SANDBOX\r\n") != std::string::npos, c.detalhesDoPagador) << comprovante;
    EXPECT_EQ(comprovante.find("<ad>Collector ID: 100000001</ad>\r\n") != std::string::npos, c.detalhesDoPagador);
  }
}

// ESC after the first unpaid poll sends one PUT setting the status to cancelled. The provider
// accepts it with 200 and then refuses payment.
TEST_F(JanelaPixMercadoPago, EscWithoutPaymentCancelsThePayment) {
  sandbox_->ClearJournal();
  TfrmZOZuPixConfig janela(Venda(10.5, 51, 14));
  ui_->When([&] { return janela.FluxoDados().QtdConsultas >= 1; }, [&] { ui_->PressKey(ui::vkEscape); });
  janela.ShowModal();

  EXPECT_FALSE(janela.ResultadoDll());
  const std::vector<sim::JournalEntry> cancelamentos = Pedidos("/mercadopago/api/v1/payments/", "PUT");
  ASSERT_EQ(cancelamentos.size(), 1u);
  EXPECT_EQ(cancelamentos[0].path, "/mercadopago/api/v1/payments/" + janela.FluxoDados().TxID);
  EXPECT_EQ(cancelamentos[0].body, R"({"status":"cancelled"})");
  EXPECT_EQ(cancelamentos[0].status, 200) << "the provider cancelled it";
  EXPECT_FALSE(sandbox_->MarkPaid(janela.FluxoDados().TxID)) << "a cancelled payment cannot be paid";
}

}  // namespace
}  // namespace norvex::pix::testing
