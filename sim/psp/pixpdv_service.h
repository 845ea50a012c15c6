#pragma once
// PixPDV's QR API as the sandbox serves it, under "/api-h/v1" (homologation)
// and "/api/v1": every request carries HTTP Basic authentication with the
// merchant's CNPJ and token, and a request with a body carries "Json-Hash",
// the HMAC-SHA256 of the body keyed with the client secret, in lower-case
// hexadecimal. A dynamic QR ("/qrdinamico") is a charge in the store, read
// on "/qrstatus", refunded in full on "/qrrefund" and paid in homologation on
// "/qrsimulateapproved"; "/statustoken" names the merchant and "/saldo"
// sums what was received. Answers carry their content under "data", errors
// under "error" ({"code", "description"}). Not served: QR charges with a
// due date, the summary, withdrawals and the statement.
#include <map>
#include <mutex>
#include <string>

#include "platform/time/datetime.h"
#include "sim/psp/provider_service.h"

namespace norvex::sim {

class PixPdvService {
 public:
  void Serve(const ServiceRequest& call);

 private:
  struct Qr {
    std::string amount;  // "10.50"
    TDateTime expiresUtc = 0;
    bool refunded = false;
    std::string refundId;
  };

  void Create(const ServiceRequest& call, const Json& body);
  void Status(const ServiceRequest& call, const std::string& id);
  void Refund(const ServiceRequest& call, const std::string& id);
  void Simulate(const ServiceRequest& call, const std::string& id);
  void Balance(const ServiceRequest& call);
  // The QR's status word, from its charge in the store.
  std::string StatusOf(const Qr& qr, const Json& charge) const;

  std::mutex mutex_;
  std::map<std::string, Qr> qrs_;  // by qrcodeId (the charge's txid)
};

}  // namespace norvex::sim
