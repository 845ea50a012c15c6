// Printing through the Windows spooler on a printer that does not exist.
#include <gtest/gtest.h>

#include "platform/report/report_print.h"

namespace norvex::report {
namespace {

TEST(PrintOnWindows, APrinterThatDoesNotExistFailsCleanly) {
  bool drawn = false;
  const PrintJob job{"QR Code Pix", "%PDF-1.4\n", [&](double) { drawn = true; return Bitmap(10, 10); }, 1};
  try {
    PrintReport("Norvex impressora inexistente", job);
    ADD_FAILURE() << "printed";
  } catch (const EReportPrint& e) {
    EXPECT_EQ(std::string(e.what()).rfind("Impressora não encontrada no Windows: Norvex impressora inexistente", 0), 0u)
        << e.what();
  }
  EXPECT_FALSE(drawn);
  EXPECT_THROW(PrintReport("", job), EReportPrint);
}

}  // namespace
}  // namespace norvex::report
