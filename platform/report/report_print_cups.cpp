// Printing through CUPS: the PDF is streamed to the queue as one job.
#include <cups/cups.h>

#include "platform/report/report_print.h"

namespace norvex::report {
namespace {

// Uses CUPS's message when it has one, otherwise the numeric status as "erro N".
std::string LastCupsError() {
  const char* text = cupsLastErrorString();
  return text && *text ? text : "erro " + std::to_string(static_cast<int>(cupsLastError()));
}

bool ServiceMissing() {
  const ipp_status_t status = cupsLastError();
  // These statuses may mean the service is absent; callers confirm this with ServerAnswers before
  // saying so.
  return status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE || status == IPP_STATUS_ERROR_INTERNAL;
}

constexpr int kConnectTimeoutMs = 5000;

// Opens and immediately closes a blocking connection to the configured server with a 5-second
// timeout. Only reachability is tested.
bool ServerAnswers() {
  http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, kConnectTimeoutMs,
                              nullptr);
  if (!http) return false;
  httpClose(http);
  return true;
}

std::string Unavailable(const std::string& reason) {
  return "O serviço de impressão (CUPS) não está disponível neste computador (" + reason +
         "). A página não foi impressa.";
}

std::string Failure(const std::string& printer) {
  if (ServiceMissing()) return Unavailable(LastCupsError());
  return "A impressora " + printer + " recusou a página: " + LastCupsError();
}

// Creating a job on a missing queue reports only an internal error: the queue
// is looked up first, and a failed look-up told apart from a missing service.
void CheckQueue(const std::string& printer) {
  cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, printer.c_str(), nullptr);
  if (dest) {
    cupsFreeDests(1, dest);
    return;
  }
  // Status and message are read before ServerAnswers runs, so the reported reason is the look-up's
  // own.
  const ipp_status_t status = cupsLastError();
  const std::string reason = LastCupsError();
  if (!ServerAnswers()) throw EReportPrint(Unavailable(reason));
  if (status == IPP_STATUS_ERROR_NOT_FOUND)
    throw EReportPrint("A impressora " + printer + " não foi encontrada no serviço de impressão (CUPS).");
  throw EReportPrint("A impressora " + printer + " recusou a página: " + reason);
}

}  // namespace

PrinterList ListPrinters() {
  PrinterList list;
  cups_dest_t* dests = nullptr;
  // An error still returns a count, possibly 0, and the loop simply adds nothing.
  const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
  for (int i = 0; i < count; ++i) {
    if (dests[i].instance) continue;  // instances are option sets of a queue listed already
    list.Names.emplace_back(dests[i].name);
    if (dests[i].is_default) list.Default = dests[i].name;
  }
  if (list.Names.empty()) {
    // Calls the service unavailable only when nothing came back, the status suggests a missing
    // service, and the server does not answer. Otherwise it reports that no printer is installed.
    list.Problem = count == 0 && ServiceMissing() && !ServerAnswers()
                       ? "O serviço de impressão (CUPS) não está disponível neste computador (" + LastCupsError() + ")."
                       : "Nenhuma impressora está instalada neste computador.";
  }
  cupsFreeDests(count, dests);
  return list;
}

// Steps in order: check the queue, create the job, start a PDF document, stream the bytes, finish.
// A failure after the job exists cancels it.
void PrintReport(const std::string& printer, const PrintJob& job) {
  if (printer.empty()) throw EReportPrint("Escolha a impressora.");
  CheckQueue(printer);
  cups_option_t* options = nullptr;
  int optionCount = 0;
  // No copies option is sent for one copy or fewer, so the queue's own default applies.
  if (job.Copies > 1) optionCount = cupsAddOption("copies", std::to_string(job.Copies).c_str(), optionCount, &options);
  const int id = cupsCreateJob(CUPS_HTTP_DEFAULT, printer.c_str(), job.Title.c_str(), optionCount, options);
  cupsFreeOptions(optionCount, options);
  // cupsCreateJob returns 0 when no job was created, so there is nothing to cancel yet.
  if (id == 0) throw EReportPrint(Failure(printer));

  const auto cancel = [&] {
    // The message is built before cupsCancelJob2, which would otherwise overwrite the last CUPS
    // error.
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
