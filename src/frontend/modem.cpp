/*
 * Transfers one e-mail game over a modem, with SendGame and ReceiveGame as the two entry points.
 * Each runs its steps in a fixed order and gives up at the first that returns 0; the steps put
 * their own messages on the status line. OpenPort creates the port that the later steps use
 * without checking, and the destructor hangs up and closes it, so a failed step can simply return.
 * The name sent in the first small file decides which file the receiver accepts second. Received
 * data stays in a temporary file until StoreGameFile has decoded it.
 */
#include "frontend/modem.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <thread>
#include <cstdio>
#include <cstring>

#include "battle/byte_io.h"
#include "battle/game_file.h"
#include "battle/game_file_codec.h"
#include "battle/game_setup.h"
#include "platform/host_files.h"
#include "platform/input.h"
#include "platform/serial/zmodem.h"
#include "services/file_names.h"

namespace {

constexpr int kDirectionSend = 1;
constexpr int kDirectionReceive = 2;
constexpr int kConnectBudgetMs = 45000;
constexpr uint32_t kHangUpWaitMs = 15000;
constexpr int kEsc = 27;
constexpr const char* kScenarioDirectory = "SCENARIO";

// A game file as the game would load it: its header, its newest turn record, and nothing
// after it. The title is kept for the comparison with the copy already here.
bool ReadableEmailGame(const std::vector<uint8_t>& bytes, std::string& title) {
  ByteReader in(bytes);
  GameFileHeader header;
  ReadProblem problem;
  std::unique_ptr<GAMESTATUS> status;
  std::unique_ptr<SHIPCLASSHDR> ships;
  // The newest record must also be the last thing in the file, so a file with bytes after it is
  // refused. The title is set only on success.
  if (!DecodeGameFileHeader(in, kGameEmail, header, problem) || !in.Seek(header.newest) ||
      !DecodeTurnRecord(in, kGameEmail, status, ships, problem) || in.remaining() != 0)
    return false;
  title = header.title;
  return true;
}

// False for a file that cannot be read or decoded as well; StoreGameFile then treats the old file
// as replaceable.
bool TitleOf(const std::string& dosName, std::string& title) {
  std::vector<uint8_t> bytes;
  return platform::ReadWholeFile(dosName, bytes, static_cast<long>(kLargestGameFile)) &&
         ReadableEmailGame(bytes, title);
}

}  // namespace

std::string Padded(const std::string& text, size_t width) {
  // Longer text comes back whole, never cut: "ATZ" at width 20 gains 17 blanks, while a
  // 25-character text is unchanged.
  return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

// A break together with a parity error gives "Line Error BP" and 7 blanks.
std::string LineErrorText(uint8_t errors) {
  std::string text = "Line Error ";
  if (errors & serial::kBreakDetected) text += 'B';
  if (errors & serial::kFramingError) text += 'F';
  if (errors & serial::kParityError) text += 'P';
  if (errors & serial::kOverrunError) text += 'O';
  return Padded(text, 20);
}

std::string ModemErrorText(int code) {
  struct Entry {
    int code;
    const char* text;
  };
  static const Entry kTexts[] = {
      {-14, "No UART - Illegal COM Port"},
      {-16, "User aborted"},
      {-22, "Failed to get an OK response"},
      {-25, "This modem does not support the specified Baud Rate"},
      {-39, "Specified IRQ is already in use"},
      {-601, "Failed to allocate comm buffer"},
      {-602, "Couldn't open transfer file"},
      {-603, "Buffer full, can't send NAK"},
      {-604, "Buffer full, can't send ACK"},
      {-605, "User hit the abort key"},
      {-606, "CAN-CAN abort from remote end"},
      {-607, "Failure during file I/O"},
      {-608, "Timed out waiting for packet"},
      {-609, "Got an invalid packet size"},
      {-610, "Got too many errors to go on"},
      {-611, "Serial library internal error"},
      {-612, "Error transmitting buffer"},
      {-613, "Buffer full, can't send EOT"},
      {-614, "Bad packet type in kermit"},
      {-615, "Error transmitting a character"},
      {-616, "Error receiving a character"},
      {-617, "Nothing happening during ASCII"},
      {-618, "Lost carrier during Xfer"},
      {-619, "Sent no files"},
  };
  // ShowError takes the empty text as nothing to show and returns without a delay.
  if (code == 0 || code == -1) return "";
  for (const Entry& e : kTexts)
    if (e.code == code) return e.text;
  // A code outside the table stays visible as a number: -700 gives "Undetermined Error [-700]".
  return "Undetermined Error [" + std::to_string(code) + "]";
}

bool ValidGameFileName(const std::string& name) {
  const size_t dot = name.find('.');
  // The part before the first dot must have 1 to 8 characters, and everything from that dot on is
  // the extension, so "A.B.PBE" fails. The name later becomes part of a path, and the character
  // test below keeps separators out of it.
  if (dot == std::string::npos || dot == 0 || dot > 8) return false;
  for (size_t i = 0; i < dot; ++i)
    if (!std::isalnum(static_cast<unsigned char>(name[i])) && name[i] != '_') return false;
  std::string extension = name.substr(dot);
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension == ".pbe";
}

std::string CleanInitString(const std::string& text) {
  // Nothing that could end the command early or start another: printable characters only.
  std::string out;
  for (char c : text)
    if (c >= 0x21 && c < 0x7F && out.size() < 20) out.push_back(c);
  return out;
}

std::string CleanPhoneNumber(const std::string& text) {
  std::string out;
  for (char c : text)
    if ((std::isdigit(static_cast<unsigned char>(c)) || c == '&' || c == '*' || c == ',') && out.size() < 20)
      out.push_back(c);
  return out;
}

ModemHost GameModemHost(std::function<void(const std::string&, int)> status) {
  ModemHost host;
  host.status = std::move(status);
  host.pollKey = [] { return platform::KeyWaiting() ? platform::KeyCode(platform::ReadKey()) : -1; };
  // The line runs in real time, also when the game's own clock is virtual (headless runs):
  // its waits are measured by the wall clock, and the keyboard keeps being asked meanwhile.
  host.millis = [] {
    using namespace std::chrono;
    // The 32-bit count wraps after about 49 days. Callers compare unsigned differences, which stay
    // right across a wrap.
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
  };
  host.sleep = [](uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
  host.openPort = [](int port, int baud) {
    // The settings file is read at each opening, so a change to it applies from the next transfer.
    return serial::OpenSerialPort(port, baud,
                                  serial::ReadSerialSettings(platform::HostPath(serial::kSerialSettingsFile)));
  };
  return host;
}

MODEM::MODEM(int baud, const std::string& init, const std::string& phone, int port, ModemHost host)
    : init_(CleanInitString(init)), phone_(CleanPhoneNumber(phone)), port_(port), baud_(baud), host_(std::move(host)) {
  // Copied from host_, not from the parameter, which has already been moved from. The link's port
  // is filled in later by OpenPort.
  link_.pollKey = host_.pollKey;
  link_.millis = host_.millis;
  link_.sleep = host_.sleep;
}

MODEM::~MODEM() {
  if (serial_) {
    // connected_ says that OpenPort's commands succeeded, not that a call is up; the carrier test
    // below tells that.
    if (connected_) {
      // A Hayes modem takes "+++" as the escape to command mode only with silence before and after
      // it, hence the two delays.
      serial::DelayTicks(link_, 25);
      const uint8_t plus[] = {'+', '+', '+'};
      serial_->Write(plus, sizeof plus);
      serial::DelayTicks(link_, 25);
      if (serial_->CarrierDetect() > 0) SendCommand("ATH0", true);
    }
    // Sent without failure reports, as the port is being closed whatever the modem answers.
    for (const char* command : {"ATZ", "ATH0", "ATZ", "ATH0"}) SendCommand(command, false);
    link_.abortKey = serial::kNoAbortKey;
    serial_->Close();
  }
  if (host_.status) host_.status("", kModemProgressColour);
}

void MODEM::Status(const std::string& text, int colour) {
  if (host_.status) host_.status(text, colour);
}

void MODEM::ShowError(int code) {
  const std::string text = ModemErrorText(code);
  if (text.empty()) return;
  Status(Padded(text, 59), kModemProgressColour);
  // Holds the text on screen for a while, since the next Status call would replace it.
  serial::DelayTicks(link_, 36);
}

int MODEM::OpenPort(int direction) {
  serial_ = host_.openPort(port_, baud_);
  // There may be no port object at all, or one carrying an error status. Both are dropped, so the
  // destructor finds nothing to hang up.
  if (!serial_ || serial_->Status() < 0) {
    Status("Modem Error: Failed to open the port", kModemFailureColour);
    ShowError(serial_ ? serial_->Status() : serial::kNoSuchPort);
    serial_.reset();
    return 0;
  }
  link_.port = serial_.get();
  // These settings hold for the commands that follow: each waits up to 3 seconds for "OK", and Esc
  // breaks off the wait.
  link_.reply = "OK";
  link_.replyWaitMs = 3000;
  link_.abortKey = kEsc;
  int ok = 1;
  // ATZ comes first because a reset would undo the others. ATE0 turns off the echo, and ATV1 asks
  // for replies in words, which the tests for "OK" and "CONNECT" need.
  for (const char* command : {"ATZ", "ATE0", "ATV1", "ATF1"}) {
    ok = SendCommand(command, true);
    if (!ok) break;
  }
  // Makes the modem answer on the first ring, which only the receiving side wants.
  if (ok && direction == kDirectionReceive) ok = SendCommand("ATS0=1", true);
  // The user's string comes last, so it can override the settings above.
  if (ok && !init_.empty()) ok = SendCommand(init_, true);
  connected_ = static_cast<uint8_t>(ok);
  return ok;
}

int MODEM::SendCommand(const std::string& command, bool report) {
  if (!serial_) return 0;
  Status(Padded(command, 20), kModemProgressColour);
  const int result = serial::ModemCommand(link_, command);
  if (result >= 0) return 1;
  // An abort by key is shown even when report is false; report silences only the other failures.
  if (result == serial::kModemAborted) {
    ShowError(result);
    return 0;
  }
  if (!report) return 0;
  Status("Failed sending command: " + command, kModemFailureColour);
  ShowError(result);
  return 0;
}

int MODEM::WriteFileInfo(const std::string& name) {
  // The packet is the bare name, with no terminator or line end; ReadFileInfo goes by the length
  // it reads.
  if (!platform::ReplaceFile(kFileInfoPacket, std::vector<uint8_t>(name.begin(), name.end()))) {
    Status("File Error: Unable to create File Info packet", kModemFailureColour);
    return 0;
  }
  return 1;
}

int MODEM::Dial() {
  Status("Dialing " + phone_, kModemProgressColour);
  const int result = serial::ModemDial(link_, phone_);
  if (result < 0) {
    Status("Failed sending Phone Number [" + phone_ + "]", kModemFailureColour);
    ShowError(result);
    return 0;
  }
  return 1;
}

int MODEM::WaitForConnect() {
  Status("Wait for Connect", kModemProgressColour);
  int budget = kConnectBudgetMs;
  std::string line;
  while (budget > 0) {
    // The call returns what is left of the budget, so all lines share the 45 seconds: if "RINGING"
    // takes 5 seconds, 40000 ms remain for the rest. Zero means time ran out, a negative value an
    // abort.
    budget = serial::ReadModemLine(link_, budget, line);
    if (budget < 0) {
      ShowError(serial::kModemAborted);
      serial_->SetDtr(false);
      return 0;
    }
    if (budget > 0 && line.find("CONNECT") != std::string::npos) {
      Status("Connected", kModemProgressColour);
      // Discards what is left of the modem's reply, which the file transfer would otherwise read
      // as its own data.
      serial_->FlushReceive();
      serial_->Drain();
      return 1;
    }
  }
  Status("Modem timed out. No connection.", kModemFailureColour);
  return 0;
}

namespace {
// The serial port as the file transfer's channel, with the abort key read between bytes.
class TransferChannel : public serial::ByteChannel {
 public:
  // Holds a reference to the link, so a channel must not outlive its MODEM; each transfer makes
  // its own.
  explicit TransferChannel(serial::ModemLink& link) : link_(link) {}
  int Read(int timeoutMs) override {
    // Bytes already there are taken at once; the keyboard is asked while the line is quiet
    // and now and then during a stream, so Esc arrives without slowing the transfer.
    if (++sinceKeys_ < 4096) {
      const int c = link_.port->Read(0);
      if (c != serial::kReadTimeout) return c;
    }
    sinceKeys_ = 0;
    const uint32_t start = link_.millis();
    for (;;) {
      if (serial::AbortPressed(link_)) return serial::kReadAborted;
      // Waiting in slices of at most 20 ms lets Esc in during a long timeout. A 50 ms wait thus
      // ends after the third slice, at about 60 ms, and a timeout of 0 makes one attempt.
      const int c = link_.port->Read(std::min(timeoutMs, 20));
      if (c != serial::kReadTimeout) return c;
      if (static_cast<int>(link_.millis() - start) >= timeoutMs || timeoutMs == 0) return c;
    }
  }
  bool Write(const uint8_t* data, size_t count) override { return link_.port->Write(data, count); }
  void Drain() override { link_.port->Drain(); }

 private:
  serial::ModemLink& link_;
  int sinceKeys_ = 0;
};
}  // namespace

// hostPath is the file read here and shownName the name the other side gets; kind only picks the
// status text. A negative result is an error code and 0 means the file did not go through. Both
// drop DTR to end the call.
int MODEM::SendFiles(const std::string& hostPath, const std::string& shownName, int kind) {
  Status(kind == 1 ? "Sending Info files" : "Sending Data Files", kModemProgressColour);
  TransferChannel channel(link_);
  const int result = serial::ZmodemSend(channel, hostPath, shownName);
  if (result < 0) {
    Status("Failed to send files successfully", kModemFailureColour);
    ShowError(result);
    serial_->SetDtr(false);
    return 0;
  }
  if (result < 1) {
    Status("Failed to send all files successfully", kModemFailureColour);
    serial_->SetDtr(false);
    return 0;
  }
  return 1;
}

int MODEM::SendGame(const std::string& name, const std::string& directory) {
  // The packet is written before dialling, so a disk failure costs no call.
  if (!OpenPort(kDirectionSend) || !WriteFileInfo(name) || !Dial() || !WaitForConnect()) return 0;
  const int info = SendFiles(platform::HostPath(kFileInfoPacket), kFileInfoPacket, 1);
  // Removed before the result is looked at, so it goes after a failed transfer too.
  platform::RemoveFile(kFileInfoPacket);
  if (!info) return 0;
  Status("Pause for Packet", kModemProgressColour);
  // The receiver also pauses for 36 ticks after the first file and then reads the name, so the
  // second transfer should not start at once.
  serial::DelayTicks(link_, 36);
  // The two parts are joined as they are, so the directory must end with its separator.
  if (!SendFiles(platform::HostPath(directory + name), name, 2)) return 0;
  Status("Files Sent", kModemProgressColour);
  serial::DelayTicks(link_, 36);
  serial_->SetDtr(false);
  return 1;
}

// Waits without a time limit: only a carrier, a port error or Esc ends it.
int MODEM::WaitForCaller() {
  uint32_t lastShown = host_.millis();
  for (;;) {
    if (serial::AbortPressed(link_)) {
      ShowError(serial::kModemAborted);
      return 0;
    }
    const uint8_t errors = serial_->LineErrors();
    if (errors) {
      Status(LineErrorText(errors), kModemFailureColour);
      // Without clearing, the same error would be reported again on every pass.
      serial_->ClearLineErrors();
      lastShown = host_.millis();
    } else if (host_.millis() - lastShown > 2000) {
      Status("Wait for Connect", kModemProgressColour);
      lastShown = host_.millis();
    }
    const int carrier = serial_->CarrierDetect();
    // A negative value is an error code, not a missing carrier, so it ends the wait.
    if (carrier < 0) {
      ShowError(carrier);
      return 0;
    }
    if (carrier > 0) return 1;
    // The port's own wait keeps the line moving; the clock then keeps the window alive.
    serial_->Read(10);
    if (host_.sleep) host_.sleep(0);
  }
}

int MODEM::ReceiveFiles(int kind, const std::string& wanted, uint64_t cap, std::string& temporary) {
  Status(kind == 1 ? "Receiving Info File" : "Receiving Data File", kModemProgressColour);
  serial::ZmodemReceivePolicy policy;
  policy.directory = platform::HostPath(kScenarioDirectory);
  policy.maxSize = cap;
  // Only the expected file is taken. Case is ignored, so "fileinfo.eml" matches "FILEINFO.EML",
  // while the lengths must be equal. The wanted name is captured by value, so the policy does not
  // depend on the caller's string.
  policy.accept = [wanted](const std::string& offered) {
    if (offered.size() != wanted.size()) return false;
    for (size_t i = 0; i < offered.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(offered[i])) != std::tolower(static_cast<unsigned char>(wanted[i])))
        return false;
    return true;
  };
  TransferChannel channel(link_);
  serial::ZmodemReceived received;
  const int result = serial::ZmodemReceive(channel, policy, received);
  if (result > 0) {
    // Set only on success; from here on the caller has to remove or rename that file.
    temporary = received.temporaryPath;
    Status("Files Received", kModemProgressColour);
    serial::DelayTicks(link_, 36);
    return 1;
  }
  if (result == 0) {
    Status("Failed to receive all files", kModemFailureColour);
  } else {
    ShowError(result);
  }
  return 0;
}

int MODEM::ReadFileInfo(const std::string& temporary, std::string& name) {
  std::FILE* f = std::fopen(temporary.c_str(), "rb");
  char text[kFileInfoRoom + 1] = {};
  const size_t got = f ? std::fread(text, 1, kFileInfoRoom, f) : 0;
  if (f) std::fclose(f);
  // The packet has served its purpose once read, so it is deleted whether or not the name proves
  // valid.
  std::remove(temporary.c_str());
  name.assign(text, got);
  while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back()))) name.pop_back();
  while (!name.empty() && std::isspace(static_cast<unsigned char>(name.front()))) name.erase(name.begin());
  // The name has been trimmed by now, so "GAME1.PBE" followed by a line end passes. A packet that
  // could not be opened gets the same message as a bad name.
  if (!f || !ValidGameFileName(name)) {
    Status("Unable to open File Info Packet", kModemFailureColour);
    return 0;
  }
  return 1;
}

// The received game file takes its place only once it reads as a game: a failed or damaged
// transfer leaves the older copy as it was. An older file of that name from another game
// stays too, and the new one takes a free name.
int MODEM::StoreGameFile(const std::string& temporary, const std::string& name) {
  std::vector<uint8_t> bytes;
  std::string title;
  std::FILE* f = std::fopen(temporary.c_str(), "rb");
  if (f) {
    uint8_t buffer[8192];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.insert(bytes.end(), buffer, buffer + got);
    std::fclose(f);
  }
  // Decoding comes before any look at the target, so a damaged file never touches what is stored.
  if (!f || !ReadableEmailGame(bytes, title)) {
    std::remove(temporary.c_str());
    Status("The game file received is damaged; the old copy is kept", kModemFailureColour);
    return 0;
  }
  std::string target = name;
  const std::string dosTarget = std::string(kGameDirectory) + name;
  std::string oldTitle;
  // An old file with the same title is an earlier state of this game and is replaced, as is one
  // that cannot be decoded. Only a readable file with a different title sends the new one to a
  // free name.
  if (platform::FileExists(dosTarget) && TitleOf(dosTarget, oldTitle) && oldTitle != title) {
    char stem[9] = {};
    if (!FindFreeStem(stem, ".pbe")) {
      std::remove(temporary.c_str());
      Status("No free file name for the game received", kModemFailureColour);
      return 0;
    }
    target = std::string(stem) + ".pbe";
  }
  // Renaming puts the complete file in place in one step, so no half-written copy appears under
  // the final name.
  if (std::rename(temporary.c_str(), platform::HostPath(std::string(kGameDirectory) + target).c_str()) != 0) {
    std::remove(temporary.c_str());
    Status("Unable to store the game file received", kModemFailureColour);
    return 0;
  }
  // Set only after the rename, so StoredName never gives a file that was not stored.
  stored_ = target;
  if (target != name) Status("Another game is called " + name + "; this one is stored as " + target, kModemProgressColour);
  return 1;
}

// Gives the sender up to 15 seconds to hang up first. A port error ends the wait too, and neither
// outcome changes the result of the transfer.
void MODEM::WaitCarrierGone() {
  const uint32_t start = host_.millis();
  while (host_.millis() - start < kHangUpWaitMs) {
    const int carrier = serial_->CarrierDetect();
    if (carrier < 0) ShowError(carrier);
    if (carrier <= 0) return;
    serial_->Read(10);
    if (host_.sleep) host_.sleep(0);
  }
}

int MODEM::ReceiveGame() {
  // No change of directory: the files are received into SCENARIO/ by name.
  const std::string directory = platform::HostPath(kScenarioDirectory);
  // Tested before the port is opened, so no call is answered that could not be stored.
  if (::access(directory.c_str(), W_OK) != 0) {
    Status("Unable to change to directory " + directory + "!", kModemDirectoryColour);
    if (host_.sleep) host_.sleep(1500);
    return 0;
  }
  if (!OpenPort(kDirectionReceive)) return 0;
  Status("Wait for Connect", kModemProgressColour);
  // Clears replies and line errors left from the setup commands, so that WaitForCaller reports
  // only what happens from now on.
  serial_->FlushReceive();
  serial_->Drain();
  serial_->ClearLineErrors();
  if (!WaitForCaller()) return 0;
  std::string temporary, name;
  if (!ReceiveFiles(1, kFileInfoPacket, kFileInfoRoom, temporary)) return 0;
  if (!ReadFileInfo(temporary, name)) return 0;
  // The name from the packet is the only one accepted here, and the limit rises from 64 bytes to 1
  // MiB.
  if (!ReceiveFiles(2, name, kLargestGameFile, temporary)) return 0;
  // The file is stored before the wait for the line, so a slow hang-up cannot cost the game.
  const int stored = StoreGameFile(temporary, name);
  WaitCarrierGone();
  return stored;
}
