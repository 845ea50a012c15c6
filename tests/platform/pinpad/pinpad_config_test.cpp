/*
 * Covers the PIN pad settings: parsing the serial parameter string into baud rate, data bits,
 * parity and stop bits, and reading an INI file with Serial, Log and PinPad sections. It also
 * checks the defaults used when that file is missing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/pinpad/pinpad_config.h"

namespace norvex {
namespace {

TEST(PinPadConfig, SerialParamsString) {
  struct Case {
    const char* text;
    int baud, data;
    char parity;
    int stop;
  } cases[] = {
      {"", 19200, 8, 'N', 1},
      {"Baud=9600 Data=7 Parity=E Stop=2", 9600, 7, 'E', 2},
      {"baud=115200;parity=o", 115200, 8, 'O', 1},
      {"Baud=abc Data=9 Parity=X Stop=3 Handshake=RTS", 19200, 8, 'N', 1},
      {"  Baud=38400   ", 38400, 8, 'N', 1},
  };
  // Keys match in any case and may be split by spaces or semicolons, and a lowercase parity is
  // upper-cased. Each unparsable or out-of-range value, like Data=9 or Parity=X, keeps its default
  // of 19200, 8, N, 1, and unknown keys are ignored.
  for (const Case& c : cases) {
    const SerialSettings s = ParseSerialParams(c.text);
    EXPECT_EQ(s.BaudRate, c.baud) << c.text;
    EXPECT_EQ(s.DataBits, c.data) << c.text;
    EXPECT_EQ(s.Parity, c.parity) << c.text;
    EXPECT_EQ(s.StopBits, c.stop) << c.text;
  }
}

class PinPadConfigFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("pinpad_config_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(PinPadConfigFile, MissingFileGivesTheDefaults) {
  const PinPadConfig config = ReadPinPadConfig(dir_ / "PinPadConfig.ini");
  EXPECT_EQ(config.Serial.BaudRate, 19200);
  EXPECT_EQ(config.LogFile, "");
  EXPECT_EQ(config.LogLevel, 2);
  EXPECT_EQ(config.Align, MsgAlign::Device);
  EXPECT_TRUE(config.WordWrap);
}

TEST_F(PinPadConfigFile, EveryKeyIsRead) {
  const auto path = dir_ / "PinPadConfig.ini";
  // CRLF endings are written in binary, so the reader must accept them. The ParamsString value
  // holds its own '=' signs, so only the first one splits the key from the value.
  std::ofstream(path, std::ios::binary) << "[Serial]\r\nParamsString=Baud=9600 Parity=E\r\n"
                         "[Log]\r\nFile=pinpad.log\r\nLevel=4\r\n"
                         "[PinPad]\r\nMsgAlign=2\r\nMsgWordWrap=0\r\n";
  const PinPadConfig config = ReadPinPadConfig(path);
  EXPECT_EQ(config.Serial.BaudRate, 9600);
  EXPECT_EQ(config.Serial.Parity, 'E');
  EXPECT_EQ(config.LogFile, "pinpad.log");
  EXPECT_EQ(config.LogLevel, 4);
  EXPECT_EQ(config.Align, MsgAlign::Centre);
  EXPECT_FALSE(config.WordWrap);
}

}  // namespace
}  // namespace norvex
