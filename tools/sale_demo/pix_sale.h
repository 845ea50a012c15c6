#pragma once
// A Pix sale against the PSP sandbox: an immediate charge through a standard
// provider adapter redirected to the sandbox, its dynamic BR Code shown as
// text and as a QR code, polled until it is paid, then a short receipt.
#include <chrono>
#include <filesystem>
#include <ostream>
#include <string>

namespace norvex::demo {

struct PixSaleSettings {
  std::string sandboxUrl;  // "https://127.0.0.1:8443"
  std::string caFile;      // the only authority trusted for the sandbox's certificate
  // Client certificate and key (PEM files) for mutual TLS; optional.
  std::string certificateFile;
  std::string keyFile;
  // The sandbox's own demo credentials unless told otherwise.
  std::string clientId = "norvex-sandbox";
  std::string clientSecret = "norvex-sandbox-secret";
  std::filesystem::path logFile;
  std::chrono::milliseconds pollInterval{5000};
  int maxPolls = 361;
};

// Throws SaleError when the charge is not created, a poll fails, the charge is
// removed or it is still unpaid after the last poll.
void RunPixSale(const PixSaleSettings& settings, std::ostream& out);

}  // namespace norvex::demo
