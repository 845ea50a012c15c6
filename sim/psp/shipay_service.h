#pragma once
// Shipay's order hub as the sandbox serves it: "/pdvauth" and
// "/refresh-token" give a token pair; "/v1/wallets" lists the account's
// wallets; a sale is an order (buyer, items, total, wallet, order_ref)
// created on "/order" (or "/orderv" with a validity), read on
// "/order/{order_id}", cancelled with DELETE on it, refunded with DELETE on
// ".../refund" and listed on "/orders/list". Orders get a UUID order id; a
// "pix" order carries the copy-and-paste code of a charge in the store.
// Errors are {"code", "message"}. Only the "pix" wallet is offered.
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/time/datetime.h"
#include "sim/psp/provider_service.h"

namespace norvex::sim {

class ShipayService {
 public:
  void Serve(const ServiceRequest& call);

 private:
  struct Order {
    std::string id;  // UUID
    std::string txid;
    Json request;  // the order as the merchant sent it: buyer, items, total...
    bool dueDateRoute = false;  // created on "/orderv"
    TDateTime createdUtc = 0, expiresUtc = 0, updatedUtc = 0;
    double refunded = 0;
  };

  void Authenticate(const ServiceRequest& call);
  void Refresh(const ServiceRequest& call);
  void IssuePair(const ServiceRequest& call);
  void Create(const ServiceRequest& call, bool dueDateRoute);
  void Read(const ServiceRequest& call, Order& order);
  void Cancel(const ServiceRequest& call, Order& order);
  void RefundOrder(const ServiceRequest& call, Order& order, std::optional<std::string> amount);
  void List(const ServiceRequest& call);
  Order* Find(const std::string& id);
  Json Info(const Order& order, const Json& charge) const;
  std::string Status(const Order& order, const Json& charge) const;

  std::mutex mutex_;
  std::map<std::string, Order> orders_;
  std::vector<std::string> orderIds_;  // in creation order
  std::set<std::string> refreshTokens_;  // each serves once
};

}  // namespace norvex::sim
