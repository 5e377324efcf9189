#pragma once
// A serial port as the modem code sees it: bytes both ways, the carrier and DTR lines, and
// the sticky line-error bits. Two kinds exist: a real serial device, and a Hayes modem
// emulated over TCP (so two players can exchange a game across the internet).
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/serial/byte_channel.h"

namespace serial {

// Line-error bits, as the port reports them until cleared.
inline constexpr uint8_t kOverrunError = 2;
inline constexpr uint8_t kParityError = 4;
inline constexpr uint8_t kFramingError = 8;
inline constexpr uint8_t kBreakDetected = 16;

// Results of opening a port.
inline constexpr int kNoSuchPort = -14;     // "No UART - Illegal COM Port"
inline constexpr int kBaudNotSupported = -25;

class SerialPort : public ByteChannel {
 public:
  // 0 when open, else one of the negative results above.
  virtual int Status() const = 0;
  // Greater than 0 with a carrier, 0 without, negative on an error.
  virtual int CarrierDetect() = 0;
  virtual void SetDtr(bool on) = 0;
  virtual uint8_t LineErrors() = 0;
  virtual void ClearLineErrors() = 0;
  virtual void FlushReceive() = 0;
  virtual void Close() = 0;
};

// What a COM port of the modem screen is on this machine.
struct PortSetting {
  enum class Kind { kEmulatedModem, kDevice } kind = Kind::kEmulatedModem;
  std::string device;      // a serial device such as /dev/ttyS0
  int listenPort = 2323;   // the emulated modem answers calls on this TCP port
};

// The settings file of the game directory: COM1..COM3 and the phone book of the emulated
// modem. Missing entries keep their defaults: COM1 the emulated modem on TCP port 2323, COM2
// and COM3 the first serial devices.
struct SerialSettings {
  PortSetting ports[3];
  // number (as typed: digits, '*', '&', ',') to "host:port"
  std::vector<std::pair<std::string, std::string>> phoneBook;
};
inline constexpr const char* kSerialSettingsFile = "serial.cfg";
SerialSettings DefaultSerialSettings();
// Reads the settings; lines it cannot read are named on the error stream and skipped.
SerialSettings ReadSerialSettings(const std::string& hostPath);

// Opens COM port 0..2 at the baud rate (8 data bits, no parity, 1 stop bit). The result is
// never null; its Status tells whether it opened.
std::unique_ptr<SerialPort> OpenSerialPort(int port, int baud, const SerialSettings& settings);

}  // namespace serial
