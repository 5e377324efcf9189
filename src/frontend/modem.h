#pragma once
// One transfer of an e-mail game over a modem: the sending side dials and sends a small file
// naming the game file, then the game file; the answering side waits for the call, receives
// both and stores the game file in SCENARIO/. The files move by ZModem.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/serial/hayes_client.h"
#include "platform/serial/serial_port.h"

// Colours of the status line.
inline constexpr int kModemProgressColour = 11;
inline constexpr int kModemFailureColour = 7;
inline constexpr int kModemDirectoryColour = 0;

inline constexpr const char* kFileInfoPacket = "FILEINFO.EML";
inline constexpr size_t kFileInfoRoom = 64;        // bytes of the packet read back
inline constexpr uint64_t kLargestGameFile = 1u << 20;

// What the transfer needs of the machine: the status line, the keyboard, the clock and the
// serial ports. The modem screen gives the real ones; tests give fakes.
struct ModemHost {
  std::function<void(const std::string& text, int colour)> status;
  std::function<int()> pollKey;  // a key code, or -1
  std::function<uint32_t()> millis;
  std::function<void(uint32_t)> sleep;
  std::function<std::unique_ptr<serial::SerialPort>(int port, int baud)> openPort;
};
// The machine's own: the game clock, the keyboard, the ports of the serial settings file.
ModemHost GameModemHost(std::function<void(const std::string&, int)> status);

class MODEM {
 public:
  MODEM(int baud, const std::string& init, const std::string& phone, int port, ModemHost host);
  ~MODEM();  // hangs up and closes the port
  MODEM(const MODEM&) = delete;
  MODEM& operator=(const MODEM&) = delete;

  // The sending side: the game file `name` of `directory` ("SCENARIO\"). 1 sent, 0 failed.
  int SendGame(const std::string& name, const std::string& directory);
  // The answering side. 1 received, 0 failed.
  int ReceiveGame();
  // The name the last received game file was stored under (another when the old one of that
  // name belonged to a different game).
  const std::string& StoredName() const { return stored_; }

  void Status(const std::string& text, int colour);
  void ShowError(int code);

 private:
  int OpenPort(int direction);
  int SendCommand(const std::string& command, bool report);
  int WriteFileInfo(const std::string& name);
  int Dial();
  int WaitForConnect();
  int SendFiles(const std::string& hostPath, const std::string& shownName, int kind);
  int WaitForCaller();
  int ReceiveFiles(int kind, const std::string& wanted, uint64_t cap, std::string& temporary);
  int ReadFileInfo(const std::string& temporary, std::string& name);
  int StoreGameFile(const std::string& temporary, const std::string& name);
  void WaitCarrierGone();

  std::string init_;
  std::string phone_;
  uint8_t connected_ = 0;
  int port_ = 0;
  int baud_ = 9600;
  ModemHost host_;
  std::unique_ptr<serial::SerialPort> serial_;
  serial::ModemLink link_;
  std::string stored_;
};

// The step of the modem screen's status line: a text padded with blanks to a width.
std::string Padded(const std::string& text, size_t width);
// "Line Error " and the letters of the errors present (B, F, P, O), padded to 20.
std::string LineErrorText(uint8_t errors);
// The text of a serial or transfer error code; "" for 0 and -1.
std::string ModemErrorText(int code);
// A game file name a peer may give: up to 8 letters, digits or '_', then ".pbe" in any case.
bool ValidGameFileName(const std::string& name);
// Keeps what the modem screen's editors would take, cut to 20 characters: the init string
// letters, digits and the symbols of AT commands; the phone number digits, '&', '*' and ','.
std::string CleanInitString(const std::string& text);
std::string CleanPhoneNumber(const std::string& text);
