// Printing through CUPS: the PDF is streamed to the queue as one job.
#include <cups/cups.h>

#include "platform/report/report_print.h"

namespace norvex::report {
namespace {

std::string LastCupsError() {
  const char* text = cupsLastErrorString();
  return text && *text ? text : "erro " + std::to_string(static_cast<int>(cupsLastError()));
}

bool ServiceMissing() {
  const ipp_status_t status = cupsLastError();
  return status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE || status == IPP_STATUS_ERROR_INTERNAL;
}

std::string Failure(const std::string& printer) {
  if (ServiceMissing())
    return "O serviço de impressão (CUPS) não está disponível neste computador (" + LastCupsError() +
           "). A página não foi impressa.";
  return "A impressora " + printer + " recusou a página: " + LastCupsError();
}

}  // namespace

PrinterList ListPrinters() {
  PrinterList list;
  cups_dest_t* dests = nullptr;
  const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
  for (int i = 0; i < count; ++i) {
    if (dests[i].instance) continue;  // instances are option sets of a queue listed already
    list.Names.emplace_back(dests[i].name);
    if (dests[i].is_default) list.Default = dests[i].name;
  }
  if (list.Names.empty()) {
    list.Problem = count == 0 && ServiceMissing()
                       ? "O serviço de impressão (CUPS) não está disponível neste computador (" + LastCupsError() + ")."
                       : "Nenhuma impressora está instalada neste computador.";
  }
  cupsFreeDests(count, dests);
  return list;
}

void PrintReport(const std::string& printer, const PrintJob& job) {
  if (printer.empty()) throw EReportPrint("Escolha a impressora.");
  cups_option_t* options = nullptr;
  int optionCount = 0;
  if (job.Copies > 1) optionCount = cupsAddOption("copies", std::to_string(job.Copies).c_str(), optionCount, &options);
  const int id = cupsCreateJob(CUPS_HTTP_DEFAULT, printer.c_str(), job.Title.c_str(), optionCount, options);
  cupsFreeOptions(optionCount, options);
  if (id == 0) throw EReportPrint(Failure(printer));

  const auto cancel = [&] {
    const std::string why = Failure(printer);
    cupsCancelJob2(CUPS_HTTP_DEFAULT, printer.c_str(), id, 0);
    throw EReportPrint(why);
  };
  if (cupsStartDocument(CUPS_HTTP_DEFAULT, printer.c_str(), id, job.Title.c_str(), CUPS_FORMAT_PDF, 1) !=
      HTTP_STATUS_CONTINUE)
    cancel();
  if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, job.Pdf.data(), job.Pdf.size()) != HTTP_STATUS_CONTINUE) cancel();
  // Success codes include "accepted with attributes substituted" (a queue without copies, say).
  if (cupsFinishDocument(CUPS_HTTP_DEFAULT, printer.c_str()) > IPP_STATUS_OK_EVENTS_COMPLETE) cancel();
}

}  // namespace norvex::report
