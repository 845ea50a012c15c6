#pragma once
// A stand-in ABECS PIN pad on a pseudo-terminal, for tests and the demo. It
// answers like a device with the display it is given, following the
// protocol's own rules (not the host driver's code): packets checked for
// stuffing and CRC, ACK or NAK, NAK resends the last response, CAN answered
// with EOT, 1.5 s between the bytes of a packet, unknown commands ERR010.
// Commands: OPN, CLO, DSP, GIX, and the multimedia MLI, MLR, MLE, DSI, DMF,
// LMF when the device has a graphic display.
// What it shows goes to `TranscriptDir`/transcript.txt (one line per event)
// and every image it stores to `TranscriptDir`/<NAME>.png.
#include <atomic>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace norvex::sim {

struct PinPadDeviceOptions {
  int GraphicRows = 240;      // pixels; 0 for a text-only display (no multimedia)
  int GraphicColumns = 320;
  std::filesystem::path TranscriptDir;  // empty: transcript kept in memory only
};

class PinPadDevice {
 public:
  explicit PinPadDevice(PinPadDeviceOptions options);
  ~PinPadDevice();
  PinPadDevice(const PinPadDevice&) = delete;
  PinPadDevice& operator=(const PinPadDevice&) = delete;

  // The terminal the host opens, e.g. "/dev/pts/7".
  const std::string& PortName() const { return portName_; }

  // Faults. Line noise on the next `count` packets received (one byte
  // altered before the check, so they are refused with NAK); the next
  // `count` responses sent with a wrong CRC; a device that stops answering;
  // one that acknowledges commands but never sends their responses.
  void CorruptReceived(int count) { corruptReceived_ = count; }
  void CorruptResponses(int count) { corruptResponses_ = count; }
  void SetMute(bool mute) { mute_ = mute; }
  void SetNoResponses(bool none) { noResponses_ = none; }
  // Responses sent only after this long (a busy device).
  void SetResponseDelayMs(int ms) { responseDelayMs_ = ms; }

  std::vector<std::string> Transcript() const;
  // Every packet as it arrived on the line, SYN to CRC.
  std::vector<std::string> ReceivedPackets() const;
  int NaksSent() const { return naksSent_; }
  int NaksReceived() const { return naksReceived_; }
  int ResponsesSent() const { return responsesSent_; }  // first sendings, not resends
  // The stored multimedia files, by upper-case name.
  std::map<std::string, std::string> Files() const;

 private:
  void Run();
  void OnByte(unsigned char byte);
  void OnPacket(const std::string& raw);
  std::string Answer(const std::string& command);
  std::string AnswerGix(const std::string& params);
  std::string AnswerMultimedia(const std::string& id, const std::string& params);
  void Send(const std::string& response);
  void WriteRaw(const std::string& bytes);
  void Note(const std::string& line);

  PinPadDeviceOptions options_;
  int master_ = -1;
  int slave_ = -1;  // kept open so the line stays up between host sessions
  std::string portName_;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<int> corruptReceived_{0};
  std::atomic<int> corruptResponses_{0};
  std::atomic<bool> mute_{false};
  std::atomic<bool> noResponses_{false};
  std::atomic<int> responseDelayMs_{0};
  std::atomic<int> naksSent_{0};
  std::atomic<int> naksReceived_{0};
  std::atomic<int> responsesSent_{0};

  // Owned by the device thread.
  std::string incoming_;          // raw bytes of the packet being received
  long long lastByteMs_ = 0;
  std::string lastResponse_;      // for a NAK from the host
  struct Loading {
    std::string name, data;
    unsigned long size = 0;
    unsigned crc = 0;
    int type = 0;
  };
  bool loading_ = false;
  Loading load_;

  mutable std::mutex mutex_;      // guards what the test thread reads
  std::vector<std::string> transcript_;
  std::vector<std::string> packets_;
  std::map<std::string, std::string> files_;
};

}  // namespace norvex::sim
