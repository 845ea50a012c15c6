#pragma once
// Printing a report page through the system's print service: CUPS on Linux
// (the PDF goes to the queue as it is) and the spooler on Windows (the page
// drawn at the printer's resolution). Failures throw EReportPrint with a
// Portuguese message for the operator.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/qrcode/bitmap.h"

namespace norvex::report {

class EReportPrint : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct PrinterList {
  std::vector<std::string> Names;
  std::string Default;  // empty: none set
  std::string Problem;  // why there is none (Portuguese), when Names is empty
};

// Never throws: a print service that is missing or does not answer gives an
// empty list and the reason.
PrinterList ListPrinters();

struct PrintJob {
  std::string Title;
  std::string Pdf;                          // the page as a PDF file
  std::function<Bitmap(double dpi)> Draw;   // the page as a picture
  int Copies = 1;
};

void PrintReport(const std::string& printer, const PrintJob& job);

}  // namespace norvex::report
