#pragma once
// Mercado Pago's payments API as the sandbox serves it: a Pix charge is a
// payment ("payment_method_id": "pix") with a numeric id, created, read,
// searched and cancelled under /v1/payments, refunded under
// /v1/payments/{id}/refunds. Requests carry the merchant's access token as
// the Bearer token (no token request). A repeated X-Idempotency-Key gets the
// answer its first request got, and nothing is created or refunded again.
// Errors are the provider's records: {"message", "error", "status", "cause"}.
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/time/datetime.h"
#include "sim/psp/provider_service.h"

namespace norvex::sim {

class MercadoPagoService {
 public:
  void Serve(const ServiceRequest& call);

 private:
  struct Payment {
    std::int64_t id = 0;
    std::string txid;  // the charge in the store
    Json request;      // what the merchant sent
    TDateTime createdUtc = 0;
    TDateTime expiresUtc = 0;
    std::vector<Json> refunds;
  };
  struct Saved {
    int status = 0;
    Json body;
  };

  void Create(const ServiceRequest& call);
  void Search(const ServiceRequest& call);
  void Read(const ServiceRequest& call, std::int64_t id);
  void Cancel(const ServiceRequest& call, std::int64_t id);
  void Refund(const ServiceRequest& call, std::int64_t id);
  void ReadRefund(const ServiceRequest& call, std::int64_t id, const std::string& refundId);
  Payment* Find(std::int64_t id);
  // The payment as the API shows it, from the charge's state in the store.
  Json Shown(const Payment& payment, const Json& charge) const;

  std::mutex mutex_;
  std::map<std::int64_t, Payment> payments_;
  std::map<std::string, Saved> answersByKey_;  // by X-Idempotency-Key
  std::int64_t nextPayment_ = 1300000001;
  std::int64_t nextRefund_ = 2100000001;
};

}  // namespace norvex::sim
