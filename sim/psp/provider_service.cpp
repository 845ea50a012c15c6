/*
 * Helpers shared by the provider services that have an API of their own. They send JSON replies,
 * format amounts, parse request bodies, read bearer tokens and make UUIDs from OpenSSL's random
 * generator. Each one works only on its arguments and keeps no state between calls.
 */
#include "sim/psp/provider_service.h"

#include <cmath>
#include <cstdio>

#include <openssl/rand.h>

#include <stdexcept>

namespace norvex::sim {

void SendJson(httplib::Response& res, int status, const Json& body) {
  res.status = status;
  res.set_content(body.dump(), "application/json");
}

std::optional<std::string> PixAmount(const Json& value) {
  if (!value.is_number()) return std::nullopt;
  // Rounding to whole centavos before splitting avoids binary-fraction drift: 10.5 becomes 1050
  // and prints as "10.50", while 0.004 rounds to 0 and is refused.
  const long long cents = std::llround(value.get<double>() * 100.0);
  if (cents <= 0) return std::nullopt;
  char text[32];
  std::snprintf(text, sizeof text, "%lld.%02lld", cents / 100, cents % 100);
  return text;
}

std::optional<Json> JsonObjectBody(const httplib::Request& req) {
  Json body = Json::parse(req.body, nullptr, false);
  if (!body.is_object()) return std::nullopt;
  return body;
}

std::string BearerToken(const httplib::Request& req) {
  const std::string value = req.get_header_value("Authorization");
  // Only the spellings "Bearer " and "bearer " are taken, and a header of exactly "Bearer " gives
  // an empty token.
  if (value.size() > 7 && (value.compare(0, 7, "Bearer ") == 0 || value.compare(0, 7, "bearer ") == 0))
    return value.substr(7);
  return {};
}

std::string RandomUuid() {
  unsigned char bytes[16];
  if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("sem fonte de números aleatórios");
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);  // version 4
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);  // RFC 4122 variant
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (int i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
    out += kHex[bytes[i] >> 4];
    out += kHex[bytes[i] & 0x0f];
  }
  return out;
}

}  // namespace norvex::sim
