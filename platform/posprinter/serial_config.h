#pragma once
// Settings of a serial line: port, speed, framing and flow control, and their
// one-line text form ("ParamsString") kept in settings files, for example
// "BAUD=9600 DATA=8 PARITY=N STOP=1 HANDSHAKE=RTS/CTS".
// The handshake and the two flow flags are one setting seen two ways: RTS/CTS
// is HardFlow, XON/XOFF is SoftFlow; changing either side updates the other.
#include <string>
#include <string_view>

namespace norvex::posprinter {

enum class TSerialParidade { pNone, pOdd, pEven, pMark, pSpace };
enum class TSerialStopBits { s1, s1eMeio, s2 };
enum class TSerialHandShake { hsNenhum, hsXON_XOFF, hsRTS_CTS, hsDTR_DSR };

class TZOZuSerialConfig {
 public:
  const std::string& Porta() const { return porta_; }
  void SetPorta(std::string porta) { porta_ = std::move(porta); }
  int Baud() const { return baud_; }
  void SetBaud(int baud);        // ignored unless above 0
  int DataBits() const { return data_; }
  void SetDataBits(int bits);    // ignored outside 5-8
  TSerialParidade Paridade() const { return paridade_; }
  void SetParidade(TSerialParidade p) { paridade_ = p; }
  TSerialStopBits StopBits() const { return stop_; }
  void SetStopBits(TSerialStopBits s) { stop_ = s; }
  TSerialHandShake HandShake() const { return handshake_; }
  void SetHandShake(TSerialHandShake h) { handshake_ = h; }
  bool HardFlow() const { return handshake_ == TSerialHandShake::hsRTS_CTS; }
  void SetHardFlow(bool on);
  bool SoftFlow() const { return handshake_ == TSerialHandShake::hsXON_XOFF; }
  void SetSoftFlow(bool on);

  // Text form of the line settings (the port is not part of it). Reading
  // accepts the keys in any order and case; unknown keys and bad values are
  // ignored, keeping the current value. An empty text restores the defaults.
  std::string ParamsString() const;
  void SetParamsString(std::string_view params);

 private:
  std::string porta_;
  int baud_ = 9600;
  int data_ = 8;
  TSerialParidade paridade_ = TSerialParidade::pNone;
  TSerialStopBits stop_ = TSerialStopBits::s1;
  TSerialHandShake handshake_ = TSerialHandShake::hsNenhum;
};

}  // namespace norvex::posprinter
