#pragma once
// The sandbox's in-memory state: charges (immediate and due-date), received
// Pix with their refunds, and the access tokens it issued. Thread-safe.
#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "sim/psp/list_query.h"

namespace norvex::sim {

struct PayRules {
  int afterConsultations = 0;  // 0: off
  int afterSeconds = 0;        // 0: off
};

class SandboxStore {
 public:
  explicit SandboxStore(std::string locationHost) : locationHost_(std::move(locationHost)) {}

  // Tokens.
  std::string IssueToken(const std::string& provider, int seconds);
  bool TokenValid(const std::string& provider, const std::string& token) const;
  void ExpireTokens();

  // Charges ("cob" or "cobv"). Create returns nullopt when the txid exists.
  std::optional<Json> CreateCharge(const std::string& kind, std::string txid, const Json& request);
  std::optional<Json> ReviseCharge(const std::string& kind, const std::string& txid, const Json& changes);
  // Applies the pay rules of a consultation first.
  std::optional<Json> ConsultCharge(const std::string& kind, const std::string& txid, const PayRules& rules);
  // Lists answer the query's page of what passes its filters, in creation order.
  Json ListCharges(const std::string& kind, const ListQuery& query) const;
  bool PayCharge(const std::string& txid);
  std::optional<std::string> TxidOfCopyPaste(const std::string& copyPaste) const;

  // Received Pix and refunds.
  std::optional<Json> FindPix(const std::string& e2eid) const;
  Json ListPix(const ListQuery& query) const;
  std::optional<Json> Refund(const std::string& e2eid, const std::string& id, const Json& request);
  std::optional<Json> FindRefund(const std::string& e2eid, const std::string& id) const;

 private:
  struct Charge {
    std::string kind;
    Json body;
    int consultations = 0;
    std::chrono::steady_clock::time_point created;
  };
  struct Received {
    Json pix;
    Json payer;  // the paid charge's debtor, seen only by the list filters
  };
  void PayLocked(Charge& charge);
  Json NewCharge(const std::string& kind, const std::string& txid, const Json& request);

  mutable std::mutex mutex_;
  std::string locationHost_;
  std::map<std::string, Charge> charges_;  // by txid
  std::map<std::string, Received> pix_;    // by endToEndId
  std::vector<std::string> chargeOrder_, pixOrder_;  // keys in creation order
  std::map<std::string, std::pair<std::string, std::chrono::steady_clock::time_point>> tokens_;
  int nextLocation_ = 1;
};

std::string RandomAlnum(std::size_t size);
std::string UtcNowText();

}  // namespace norvex::sim
