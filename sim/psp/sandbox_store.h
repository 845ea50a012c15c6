#pragma once
// The sandbox's in-memory state, kept by the rules of the Pix API:
// immediate and due-date charges (separate txid spaces, every revision
// kept), payload locations, batches of due-date charges, webhooks, received
// Pix with their refunds, and the access tokens it issued. Requests that
// break the API's rules throw ApiFailure. Thread-safe.
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "sim/psp/api_failure.h"
#include "sim/psp/list_query.h"

namespace norvex::sim {

struct PayRules {
  int afterConsultations = 0;  // 0: off
  int afterSeconds = 0;        // 0: off
  // A refund stays EM_PROCESSAMENTO until its Pix (or the refund itself) has
  // been consulted this many times; 0: settled (DEVOLVIDO) at once.
  int refundAfterConsultations = 0;
};

class SandboxStore {
 public:
  explicit SandboxStore(std::string locationHost) : locationHost_(std::move(locationHost)) {}

  // Tokens.
  std::string IssueToken(const std::string& provider, int seconds);
  bool TokenValid(const std::string& provider, const std::string& token) const;
  void ExpireTokens();

  // Charges ("cob" or "cobv"), with requests already checked against the
  // API's schemas. PUT creates, or alters a charge that is still ATIVA; an
  // empty txid (POST) draws one.
  Json PutCharge(const std::string& kind, std::string txid, const Json& request);
  Json ReviseCharge(const std::string& kind, const std::string& txid, const Json& changes);
  // Applies the pay rules first; `revisao` asks for an earlier revision.
  Json ConsultCharge(const std::string& kind, const std::string& txid, std::optional<int> revisao,
                     const PayRules& rules);
  Json ListCharges(const std::string& kind, const ListQuery& query) const;
  // Pays an ATIVA charge of either kind that is still within its validity;
  // `txid` may be an alias.
  bool PayCharge(const std::string& txid);
  // Another name of a charge: the id a provider with its own API gave it
  // (a payment id, an order id), so the operator can pay it by that id.
  void AddAlias(const std::string& alias, const std::string& txid);
  std::optional<std::string> TxidOfCopyPaste(const std::string& copyPaste) const;

  // Received Pix and refunds. A consultation settles the refunds whose
  // time has come.
  Json FindPix(const std::string& e2eid);
  Json ListPix(const ListQuery& query) const;
  Json Refund(const std::string& e2eid, const std::string& id, const Json& request, const PayRules& rules);
  Json FindRefund(const std::string& e2eid, const std::string& id);

  // Payload locations.
  Json CreateLocation(const std::string& tipoCob);
  Json FindLocation(std::int64_t id) const;
  Json ListLocations(const ListQuery& query) const;
  Json UnlinkLocation(std::int64_t id);
  // What a payer's app reads at a location URL ("/qr/v2/..." path): the
  // charge's payload; nullopt when no charge is there.
  std::optional<Json> PayloadAt(const std::string& path) const;

  // Batches of due-date charges.
  void PutBatch(std::int64_t id, const Json& request);
  void ReviseBatch(std::int64_t id, const Json& request);
  Json FindBatch(std::int64_t id) const;
  Json ListBatches(const ListQuery& query) const;

  // Webhooks (kept and shown; the sandbox never calls them).
  void PutWebhook(const std::string& chave, const std::string& url);
  Json FindWebhook(const std::string& chave) const;
  Json ListWebhooks(const ListQuery& query) const;
  void DeleteWebhook(const std::string& chave);

 private:
  struct Charge {
    std::string kind;
    Json body;
    std::vector<Json> revisions;  // the body at each revisao
    int consultations = 0;
    std::chrono::steady_clock::time_point created;
    std::string batch;  // status in its batch, when created by one
  };
  struct Received {
    Json pix;
    Json payer;  // the paid charge's debtor, seen only by the list filters
    std::string kind, txid;
    std::map<std::string, int> refundsInProcess;  // refund id -> consultations before it settles
  };
  struct Location {
    Json body;  // id, location, tipoCob, criacao and, when linked, txid
  };
  using Key = std::pair<std::string, std::string>;  // kind, txid

  Charge* FindLocked(const std::string& kind, const std::string& txid);
  Json NewChargeLocked(const std::string& kind, const std::string& txid, const Json& request);
  void ApplyLocked(Charge& charge, const Json& fields);
  void PayLocked(Charge& charge);
  bool ExpiredLocked(const Charge& charge) const;
  Json& NewLocationLocked(const std::string& tipoCob);
  Json PutChargeLocked(const std::string& kind, std::string txid, const Json& request);
  Received& ConsultPixLocked(const std::string& e2eid);
  void ShowRefundsOnChargeLocked(const std::string& e2eid, const Received& received);

  mutable std::mutex mutex_;
  std::string locationHost_;
  std::map<Key, Charge> charges_;
  std::vector<Key> chargeOrder_;
  std::map<std::string, Received> pix_;  // by endToEndId
  std::vector<std::string> pixOrder_;
  std::map<std::int64_t, Location> locations_;
  std::map<std::int64_t, Json> batches_;
  std::map<std::string, Json> webhooks_;  // by chave
  std::map<std::string, std::pair<std::string, std::chrono::steady_clock::time_point>> tokens_;
  std::map<std::string, std::string> aliases_;  // to txids
  std::int64_t nextLocation_ = 1;
};

std::string RandomAlnum(std::size_t size);
std::string UtcNowText();

}  // namespace norvex::sim
