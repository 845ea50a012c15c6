#pragma once
// A stand-in network printer for tests: an IPP server (RFC 8010 encoding,
// RFC 8011 operations) on 127.0.0.1 with one queue, an idle printer that takes
// PDF: Get-Printer-Attributes describes it, Create-Job and Send-Document take
// a job and keep its document. Another queue is "client-error-not-found";
// every other operation is "server-error-operation-not-supported". Only what a print client needs to hand
// over one document is modelled.
#include <httplib.h>

#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace norvex::testing {

class IppPrinterStandIn {
 public:
  explicit IppPrinterStandIn(std::string queue) : queue_(std::move(queue)) {
    // The operation's target is its "printer-uri", whatever the HTTP path.
    server_.Post(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response) {
      response.set_content(Answer(request.body), "application/ipp");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    // Bound and listening already: a client may connect before the loop runs.
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~IppPrinterStandIn() {
    server_.stop();
    thread_.join();
  }

  std::string Address() const { return "127.0.0.1:" + std::to_string(port_); }
  std::vector<std::string> Documents() {
    std::lock_guard lock(mutex_);
    return documents_;
  }
  std::vector<std::string> JobNames() {
    std::lock_guard lock(mutex_);
    return jobNames_;
  }

 private:
  static constexpr std::uint16_t kCreateJob = 0x0005, kSendDocument = 0x0006, kGetPrinterAttributes = 0x000B;
  static constexpr std::uint16_t kOk = 0x0000, kBadRequest = 0x0400, kNotFound = 0x0406, kNotSupported = 0x0501;

  static void Put16(std::string& out, unsigned v) {
    out += static_cast<char>((v >> 8) & 0xFF);
    out += static_cast<char>(v & 0xFF);
  }
  static void Attribute(std::string& out, std::uint8_t tag, const std::string& name, const std::string& value) {
    out += static_cast<char>(tag);
    Put16(out, static_cast<unsigned>(name.size()));
    out += name;
    Put16(out, static_cast<unsigned>(value.size()));
    out += value;
  }
  static std::string Integer(std::uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>((v >> 16) & 0xFF), static_cast<char>((v >> 8) & 0xFF),
            static_cast<char>(v & 0xFF)};
  }

  // Reads the attribute groups; returns the offset of the document data, or
  // npos when the message is malformed. Keeps "job-name" and "printer-uri".
  static size_t SkipAttributes(const std::string& body, std::string& jobName, std::string& printerUri) {
    size_t pos = 8;
    while (pos < body.size()) {
      const auto tag = static_cast<std::uint8_t>(body[pos]);
      if (tag == 0x03) return pos + 1;  // end-of-attributes-tag
      if (tag < 0x10) {                 // a new attribute group
        ++pos;
        continue;
      }
      if (pos + 3 > body.size()) return std::string::npos;
      const size_t nameLength = (static_cast<std::uint8_t>(body[pos + 1]) << 8) | static_cast<std::uint8_t>(body[pos + 2]);
      if (pos + 3 + nameLength + 2 > body.size()) return std::string::npos;
      const std::string name = body.substr(pos + 3, nameLength);
      const size_t valueAt = pos + 3 + nameLength;
      const size_t valueLength =
          (static_cast<std::uint8_t>(body[valueAt]) << 8) | static_cast<std::uint8_t>(body[valueAt + 1]);
      if (valueAt + 2 + valueLength > body.size()) return std::string::npos;
      if (name == "job-name") jobName = body.substr(valueAt + 2, valueLength);
      if (name == "printer-uri") printerUri = body.substr(valueAt + 2, valueLength);
      pos = valueAt + 2 + valueLength;
    }
    return std::string::npos;
  }

  void Printer(std::string& out, const std::string& queue) const {
    out += '\x04';  // printer-attributes-tag
    Attribute(out, 0x45, "printer-uri-supported", "ipp://127.0.0.1:" + std::to_string(port_) + "/printers/" + queue);
    Attribute(out, 0x44, "uri-security-supported", "none");
    Attribute(out, 0x42, "printer-name", queue);
    Attribute(out, 0x23, "printer-state", Integer(3));  // idle
    Attribute(out, 0x22, "printer-is-accepting-jobs", std::string(1, '\x01'));
    Attribute(out, 0x49, "document-format-supported", "application/pdf");
    Attribute(out, 0x23, "operations-supported", Integer(kCreateJob));
    Attribute(out, 0x23, "", Integer(kSendDocument));
    Attribute(out, 0x23, "", Integer(kGetPrinterAttributes));
  }

  std::string Answer(const std::string& body) {
    std::string jobName, printerUri;
    const size_t data = body.size() >= 8 ? SkipAttributes(body, jobName, printerUri) : std::string::npos;
    const std::string queue = printerUri.substr(printerUri.rfind('/') + 1);
    const unsigned operation = body.size() >= 4 ? (static_cast<std::uint8_t>(body[2]) << 8) | static_cast<std::uint8_t>(body[3]) : 0;
    unsigned status = kOk;
    if (data == std::string::npos) status = kBadRequest;
    else if (operation != kCreateJob && operation != kSendDocument && operation != kGetPrinterAttributes)
      status = kNotSupported;
    else if (queue != queue_) status = kNotFound;

    std::string out;
    Put16(out, 0x0200);  // IPP 2.0
    Put16(out, status);
    out += body.size() >= 8 ? body.substr(4, 4) : std::string(4, '\0');  // request-id
    out += '\x01';  // operation-attributes-tag
    Attribute(out, 0x47, "attributes-charset", "utf-8");
    Attribute(out, 0x48, "attributes-natural-language", "en");
    if (status == kOk && operation == kGetPrinterAttributes) {
      Printer(out, queue);
    } else if (status == kOk) {
      std::lock_guard lock(mutex_);
      if (operation == kCreateJob) jobNames_.push_back(jobName);
      if (operation == kSendDocument) documents_.push_back(body.substr(data));
      out += '\x02';  // job-attributes-tag
      Attribute(out, 0x21, "job-id", Integer(static_cast<std::uint32_t>(jobNames_.size())));
      Attribute(out, 0x23, "job-state", Integer(3));  // pending
    }
    out += '\x03';
    return out;
  }

  const std::string queue_;
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::vector<std::string> documents_;
  std::vector<std::string> jobNames_;
};

}  // namespace norvex::testing
