// Printing on a machine whose print service is missing: no printers, and a
// print fails with a Portuguese reason instead of hanging or crashing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <cups/cups.h>

#include "ipp_printer_standin.h"
#include "platform/report/report_print.h"

namespace norvex::report {
namespace {

class PrintWithoutCups : public ::testing::Test {
 protected:
  void SetUp() override {
    // A server socket that does not exist: what CUPS finds on a machine without it.
    const auto socket = std::filesystem::temp_directory_path() / "norvex_sem_cups" / "cups.sock";
    setenv("CUPS_SERVER", socket.c_str(), 1);
  }
};

TEST_F(PrintWithoutCups, ThereAreNoPrintersAndTheReasonIsGiven) {
  const PrinterList list = ListPrinters();
  EXPECT_TRUE(list.Names.empty());
  EXPECT_TRUE(list.Default.empty());
  EXPECT_NE(list.Problem.find("O serviço de impressão (CUPS) não está disponível"), std::string::npos) << list.Problem;
}

TEST_F(PrintWithoutCups, PrintingFailsCleanly) {
  const PrintJob job{"QR Code Pix", "%PDF-1.4\n", [](double) { return Bitmap(1, 1); }, 1};
  try {
    PrintReport("Caixa", job);
    ADD_FAILURE() << "printed";
  } catch (const EReportPrint& e) {
    EXPECT_NE(std::string(e.what()).find("O serviço de impressão (CUPS) não está disponível"), std::string::npos)
        << e.what();
    EXPECT_NE(std::string(e.what()).find("A página não foi impressa"), std::string::npos);
  }
  EXPECT_THROW(PrintReport("", job), EReportPrint);
}

}  // namespace
}  // namespace norvex::report

namespace norvex::report {
namespace {

// A network printer that speaks IPP, reached as the CUPS server.
class PrintThroughCups : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("CUPS_SERVER", printer.Address().c_str(), 1);
    cupsSetServer(nullptr);  // read CUPS_SERVER again
  }
  void TearDown() override { cupsSetServer(nullptr); }

  testing::IppPrinterStandIn printer{"Caixa"};
  const std::string pdf = "%PDF-1.4\n% a page\n%%EOF\n";
};

TEST_F(PrintThroughCups, ThePdfReachesTheQueueWhole) {
  PrintReport("Caixa", {"QR Code Pix - Venda 7", pdf, [](double) { return Bitmap(1, 1); }, 1});
  EXPECT_EQ(printer.JobNames(), std::vector<std::string>{"QR Code Pix - Venda 7"});
  EXPECT_EQ(printer.Documents(), std::vector<std::string>{pdf});
}

TEST_F(PrintThroughCups, AQueueThatDoesNotExistIsNamed) {
  try {
    PrintReport("Cozinha", {"QR Code Pix", pdf, [](double) { return Bitmap(1, 1); }, 1});
    ADD_FAILURE() << "printed";
  } catch (const EReportPrint& e) {
    EXPECT_EQ(std::string(e.what()), "A impressora Cozinha não foi encontrada no serviço de impressão (CUPS).");
  }
  EXPECT_TRUE(printer.Documents().empty());
}

}  // namespace
}  // namespace norvex::report
