/*
 * Tests the MODEM transfer at two levels. The scripted tests give it an in-memory port and a
 * simulated clock, then compare the commands it sent and the status texts it showed. The crossing
 * tests run a sending and a receiving MODEM in two threads, over emulated TCP modems or over
 * pseudo-terminals, and compare the stored file with the sent one. ModemHost supplies status
 * output, keys, time and the port, so a test changes those callbacks and leaves the transfer
 * itself alone. Each MODEM sits in a block or thread body of its own, so it is gone before the
 * recorded commands are read.
 */
#include "frontend/modem.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <map>
#include <thread>

#include "battle/battle_support.h"
#include "battle/game_file.h"
#include "battle/game_setup.h"
#include "fake_hayes_exchange.h"
#include "platform/serial/hayes_modem.h"
#include "services/globals.h"
#include "support/pty_pair.h"

namespace {

// A modem that answers each command from a script and records what it was sent.
class ScriptedPort : public serial::SerialPort {
 public:
  // A command without an entry gets no reply at all, which is how the tests stage a modem that
  // stays silent.
  std::map<std::string, std::vector<std::string>> replies;  // a command's reply lines
  std::vector<std::string> commands;
  std::string written;
  std::deque<uint8_t> incoming;
  // Changes only when a test sets it. SetDtr(false) does not clear it, so with 1 the port goes on
  // reporting a carrier all through the hang-up.
  int carrier = 0;
  bool dtr = true;
  uint8_t errors = 0;

  int Status() const override { return 0; }
  // Ignores the requested wait and returns at once. Time passes only through the host's clock, so
  // a timeout costs the test no real waiting.
  int Read(int) override {
    if (incoming.empty()) return serial::kReadTimeout;
    const int c = incoming.front();
    incoming.pop_front();
    return c;
  }
  // Collects bytes until a carriage return completes a command, then queues the scripted reply
  // before returning. A "+++" has no carriage return, so it stays in line_ and joins what follows:
  // "+++" and then "ATH0\r" are recorded as the single command "+++ATH0", which has no entry in
  // replies.
  bool Write(const uint8_t* data, size_t n) override {
    for (size_t i = 0; i < n; ++i) {
      written.push_back(static_cast<char>(data[i]));
      if (data[i] != '\r') {
        line_.push_back(static_cast<char>(data[i]));
        continue;
      }
      commands.push_back(line_);
      auto it = replies.find(line_);
      if (it != replies.end())
        for (const std::string& r : it->second) Queue("\r\n" + r + "\r\n");
      line_.clear();
    }
    return true;
  }
  void Queue(const std::string& s) { incoming.insert(incoming.end(), s.begin(), s.end()); }
  int CarrierDetect() override { return carrier; }
  void SetDtr(bool on) override { dtr = on; }
  uint8_t LineErrors() override { return errors; }
  void ClearLineErrors() override { errors = 0; }
  // Drops scripted replies too. Since Write queues them immediately, a flush has to come before
  // the command is written, or its answer is lost.
  void FlushReceive() override { incoming.clear(); }
  void Close() override {}

 private:
  // Text since the last carriage return, kept between Write calls so that a command may arrive in
  // pieces.
  std::string line_;
};

// The transfer owns the port it opens; the test keeps the scripted one to look at afterwards.
class PortRef : public serial::SerialPort {
 public:
  // Holds only a reference: destroying the wrapper leaves the scripted port and its records
  // intact, and that port has to outlive the wrapper.
  explicit PortRef(serial::SerialPort& port) : port_(port) {}
  int Status() const override { return port_.Status(); }
  int Read(int ms) override { return port_.Read(ms); }
  bool Write(const uint8_t* d, size_t n) override { return port_.Write(d, n); }
  int CarrierDetect() override { return port_.CarrierDetect(); }
  void SetDtr(bool on) override { port_.SetDtr(on); }
  uint8_t LineErrors() override { return port_.LineErrors(); }
  void ClearLineErrors() override { port_.ClearLineErrors(); }
  void FlushReceive() override { port_.FlushReceive(); }
  void Close() override { port_.Close(); }

 private:
  serial::SerialPort& port_;
};

// One call of the status callback, kept in the order shown.
struct Shown {
  std::string text;
  int colour;
};

// A transfer against a scripted modem on a clock that moves 10 ms a call.
struct Rig {
  // These commands succeed by default. No ATDT command is among them, so a call never connects
  // unless the test adds a reply for it.
  Rig() {
    for (const char* c : {"ATZ", "ATE0", "ATV1", "ATF1", "ATS0=1", "ATQ0V1E1S0=1", "ATH0"}) port->replies[c] = {"OK"};
  }
  // The callbacks capture this rig, so it must outlive the MODEM that receives them.
  ModemHost Host() {
    ModemHost h;
    h.status = [this](const std::string& t, int c) { shown.push_back({t, c}); };
    // -1 means that no key is waiting.
    h.pollKey = [this] {
      if (keys.empty()) return -1;
      const int k = keys.front();
      keys.pop_front();
      return k;
    };
    // Reading the clock advances it, so even a loop that only polls the time reaches its limit.
    h.millis = [this] { return clock += 10; };
    h.sleep = [this](uint32_t ms) { clock += ms; };
    h.openPort = [this](int, int) -> std::unique_ptr<serial::SerialPort> { return std::make_unique<PortRef>(*port); };
    return h;
  }
  // Matches the whole text, trailing padding included, which is why callers wrap some expected
  // texts in Padded.
  bool Showed(const std::string& text) const {
    for (const Shown& s : shown)
      if (s.text == text) return true;
    return false;
  }
  // Must stay declared before port, whose initialiser reads it: members are initialised in
  // declaration order.
  std::unique_ptr<ScriptedPort> owned = std::make_unique<ScriptedPort>();
  ScriptedPort* port = owned.get();  // lives as long as the rig
  std::vector<Shown> shown;
  std::deque<int> keys;
  uint32_t clock = 0;
};

TEST(Modem, EachSideSendsItsCommandsInOrder) {
  BattleScratch scratch;
  {
    Rig rig;
    {
      MODEM m(9600, "ATQ0V1E1S0=1", "127*0*0*1&2323", 0, rig.Host());
      EXPECT_EQ(m.SendGame("NOSUCH.pbe", "SCENARIO\\"), 0);  // no CONNECT comes: the budget runs out
    }
    // Only the first six are compared, so commands sent after the failed dial do not matter here.
    const std::vector<std::string> start(rig.port->commands.begin(), rig.port->commands.begin() + 6);
    EXPECT_EQ(start, (std::vector<std::string>{"ATZ", "ATE0", "ATV1", "ATF1", "ATQ0V1E1S0=1", "ATDT127*0*0*1&2323"}));
    EXPECT_TRUE(rig.Showed("Modem timed out. No connection."));
    EXPECT_TRUE(rig.Showed(Padded("ATZ", 20)));
  }
  {
    Rig rig;
    ModemHost host = rig.Host();
    // Once the modem is set up: another key is dropped, Esc ends the wait for a caller.
    host.pollKey = [&rig, step = 0]() mutable {
      // With an empty init string the receiver's set-up is five commands, ATZ to ATS0=1. Holding
      // the keys back until then keeps Esc from cutting the set-up short.
      if (rig.port->commands.size() < 5) return -1;
      // Counts the polls after set-up: the first gives 'x', the second gives 27 (Esc), later ones
      // give no key.
      return ++step == 1 ? 'x' : step == 2 ? 27 : -1;
    };
    {
      MODEM m(9600, "", "", 0, std::move(host));
      EXPECT_EQ(m.ReceiveGame(), 0);
    }
    const std::vector<std::string> start(rig.port->commands.begin(), rig.port->commands.begin() + 5);
    EXPECT_EQ(start, (std::vector<std::string>{"ATZ", "ATE0", "ATV1", "ATF1", "ATS0=1"}));
    EXPECT_TRUE(rig.Showed(Padded("User aborted", 59)));
  }
}

TEST(Modem, AModemThatDoesNotAnswerEndsTheTransfer) {
  BattleScratch scratch;
  Rig rig;
  // Without this entry the first command of the set-up meets silence, and the wait for OK runs out
  // on the rig's clock.
  rig.port->replies.erase("ATZ");
  {
    MODEM m(9600, "", "555", 0, rig.Host());
    EXPECT_EQ(m.SendGame("X.pbe", "SCENARIO\\"), 0);
  }
  ASSERT_GE(rig.shown.size(), 3u);
  EXPECT_EQ(rig.shown[0].text, Padded("ATZ", 20));
  EXPECT_EQ(rig.shown[1].text, "Failed sending command: ATZ");
  // The failed command is shown in the failure colour, while the closing summary two lines on uses
  // the progress colour.
  EXPECT_EQ(rig.shown[1].colour, kModemFailureColour);
  EXPECT_EQ(rig.shown[2].text, Padded("Failed to get an OK response", 59));
  EXPECT_EQ(rig.shown[2].colour, kModemProgressColour);
  // Not connected: the hang-up sends no "+++".
  EXPECT_EQ(rig.port->written.find("+++"), std::string::npos);
}

TEST(Modem, ConnectAfterOtherLinesAndTheHangUp) {
  BattleScratch scratch;
  Rig rig;
  // The echoed dial command, RING and NO CARRIER come before CONNECT. If one of them ended the
  // wait, "Connected" would not appear.
  rig.port->replies["ATDT555"] = {"ATDT555", "RING", "NO CARRIER", "CONNECT 9600"};
  rig.port->carrier = 1;
  {
    MODEM m(9600, "", "555", 0, rig.Host());
    // The transfer itself finds nobody speaking ZModem and fails; the connection counted.
    m.SendGame("X.pbe", "SCENARIO\\");
  }
  EXPECT_TRUE(rig.Showed("Connected"));
  const std::string& w = rig.port->written;
  // Takes the last "+++", so the comparison covers exactly the bytes from the final escape to the
  // end.
  const size_t plus = w.rfind("+++");
  ASSERT_NE(plus, std::string::npos);
  EXPECT_EQ(w.substr(plus), "+++ATH0\rATZ\rATH0\rATZ\rATH0\r");
}

// Calls ModemCommand directly. ATH0 has no scripted reply, so the only OK it could find is the
// stale one, and taking that would return 0 in place of kModemNoReply. The ATZ afterwards shows
// that the link still works once a real answer comes.
TEST(Modem, AnEarlierReplyDoesNotAnswerTheNextCommand) {
  Rig rig;
  rig.port->replies.erase("ATH0");
  rig.port->Queue("\r\nOK\r\n");  // the modem's answer to a "+++" escape, still unread
  serial::ModemLink link;
  link.port = rig.port;
  link.millis = [&rig] { return rig.clock += 10; };
  link.sleep = [&rig](uint32_t ms) { rig.clock += ms; };
  EXPECT_EQ(serial::ModemCommand(link, "ATH0"), serial::kModemNoReply);
  EXPECT_EQ(serial::ModemCommand(link, "ATZ"), 0);
}

TEST(Modem, TextsOfTheStatusLine) {
  // The letters keep the order B, F, P, O: framing and parity give "FP", and the four bits of 0x1E
  // give all four.
  EXPECT_EQ(LineErrorText(serial::kFramingError | serial::kParityError), Padded("Line Error FP", 20));
  EXPECT_EQ(LineErrorText(0x1E), Padded("Line Error BFPO", 20));
  struct Case {
    int code;
    const char* text;
  };
  for (const Case& c : {Case{0, ""}, Case{-1, ""}, Case{-14, "No UART - Illegal COM Port"}, Case{-16, "User aborted"},
                        Case{-22, "Failed to get an OK response"}, Case{-606, "CAN-CAN abort from remote end"},
                        Case{-619, "Sent no files"}, Case{-5, "Undetermined Error [-5]"}})
    EXPECT_EQ(ModemErrorText(c.code), c.text) << c.code;
  // The extension matches in either case. An eight-character stem passes, while an
  // eleven-character one, an empty one, a space or a path separator is refused, so a name cannot
  // point outside its directory.
  for (const char* good : {"TOLM0001.pbe", "game_1.PBE", "a.pbe"}) EXPECT_TRUE(ValidGameFileName(good)) << good;
  for (const char* bad : {"../tolm.prf", "TOLM0001.scn", "TOOLONGNAME.pbe", ".pbe", "a b.pbe", "a/b.pbe", ""})
    EXPECT_FALSE(ValidGameFileName(bad)) << bad;
  EXPECT_EQ(CleanPhoneNumber("1-2 3,*&x9"), "123,*&9");
  // Line ends go before the cut to 20 characters: ATZATH1 is 7, leaving room for 13 of the 30
  // letters. Cutting first would leave 18.
  EXPECT_EQ(CleanInitString("ATZ\rATH1\n" + std::string(30, 'A')), "ATZATH1AAAAAAAAAAAAA");
}

// An e-mail game file in SCENARIO/, made the way the game makes them.
std::string EmailGame(const char* stem, const char* title) {
  // Replaces the global setup, status and ships, but creates GameSettings only when there is none,
  // so its fields are overwritten one by one.
  GameSetup = std::make_unique<GAMESETUP>();
  GameSetup->gameType = kGameEmail;
  if (!GameSettings) GameSettings = std::make_unique<GAMESETTINGS>();
  // memcpy brings no terminator, so the clearing supplies it and also removes the rest of a longer
  // earlier stem.
  std::memset(GameSettings->fileStem, 0, sizeof GameSettings->fileStem);
  std::memcpy(GameSettings->fileStem, stem, std::strlen(stem));
  std::memset(GameSettings->title, 0, sizeof GameSettings->title);
  std::memcpy(GameSettings->title, title, std::strlen(title));
  Status = std::make_unique<GAMESTATUS>();
  Status->side1Ships = Status->side2Ships = 1;
  ShipHdr = std::make_unique<SHIPCLASSHDR>(2);
  ShipHdr->side1Count = 1;
  for (int i = 0; i < 2; ++i) {
    // The ships differ in position (0,0 and 0,600), in the last argument (1 and 2) and in name.
    FitOut(ShipHdr->ships[static_cast<size_t>(i)], 5, Point{0, i * 600}, 1, static_cast<int8_t>(i + 1));
    ShipHdr->ships[static_cast<size_t>(i)].name = i ? "Java" : "Constitution";
    ShipHdr->ships[static_cast<size_t>(i)].CreatePath();
  }
  // Takes no arguments and works from the globals, so it has to follow all of the set-up above.
  SaveTurn();
  return std::string("SCENARIO/") + stem + ".pbe";
}

// Reads in binary so that line ends stay as stored. A file that cannot be opened gives an empty
// string.
std::string Bytes(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

using PortOpener = std::function<std::unique_ptr<serial::SerialPort>(int port, int baud)>;

// The status callback refers to shown and m, so both must outlive the host. The two sides share
// one mutex because their callbacks run in different threads.
ModemHost FastHost(PortOpener openPort, std::vector<Shown>& shown, std::mutex& m) {
  ModemHost h;
  h.status = [&](const std::string& t, int c) {
    std::lock_guard<std::mutex> lock(m);
    shown.push_back({t, c});
  };
  h.pollKey = [] { return -1; };
  // A game clock ten times faster than the wall's: the transfer's pauses pass quickly while
  // the line itself runs at its own speed.
  h.millis = [] {
    using namespace std::chrono;
    return static_cast<uint32_t>(10 * duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
  };
  // Integer division: a pause of 250 becomes 25 real milliseconds, and one below 10 becomes none.
  h.sleep = [](uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms / 10)); };
  h.openPort = std::move(openPort);
  return h;
}

// The port index the transfer asks for is ignored; the emulated modem listens on the TCP port
// chosen by the test.
ModemHost TcpHost(int listenPort, std::vector<Shown>& shown, std::mutex& m) {
  return FastHost([listenPort](int, int baud) { return serial::OpenHayesModem(baud, listenPort, {}); }, shown, m);
}

TEST(Modem, AGameCrossesTheEmulatedModemByteForByte) {
  BattleScratch scratch;
  const std::string game = EmailGame("TOLM0003", "Constitution and Java");
  std::filesystem::create_directory(scratch.dir() / "OUT");
  // Both sides work in the same scratch directory, so the game moves to OUT to leave its name free
  // in SCENARIO for the receiver.
  std::filesystem::rename(scratch.dir() / game, scratch.dir() / "OUT/TOLM0003.pbe");
  // Gives 23000 to 24999 by process number, so that test runs side by side seldom meet. The test
  // uses this port and the next three.
  const int port = 23000 + static_cast<int>(::getpid() % 2000);
  std::mutex m;
  std::vector<Shown> sent, received;
  int receiverResult = -1;
  std::string stored;
  // receiverResult and stored are written in this thread without a lock, so they may be read only
  // after join.
  std::thread receiver([&] {
    MODEM r(9600, "", "", 0, TcpHost(port, received, m));
    receiverResult = r.ReceiveGame();
    stored = r.StoredName();
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the answering modem is set up
  int senderResult;
  {
    // The number is an address with stars for dots and the TCP port after the ampersand. The
    // caller's own modem listens on the next port, as both run on one machine.
    MODEM s(14400, "", "127*0*0*1&" + std::to_string(port), 0, TcpHost(port + 1, sent, m));
    senderResult = s.SendGame("TOLM0003.pbe", "OUT\\");
  }
  receiver.join();
  EXPECT_EQ(senderResult, 1);
  EXPECT_EQ(receiverResult, 1);
  EXPECT_EQ(stored, "TOLM0003.pbe");
  EXPECT_EQ(Bytes(scratch.dir() / "SCENARIO/TOLM0003.pbe"), Bytes(scratch.dir() / "OUT/TOLM0003.pbe"));
  EXPECT_FALSE(std::filesystem::exists(scratch.dir() / "FILEINFO.EML"));
  for (const auto& entry : std::filesystem::directory_iterator(scratch.dir() / "SCENARIO"))
    EXPECT_EQ(entry.path().filename(), "TOLM0003.pbe");  // no temporary file left

  // Another game of the same name already here: the new one takes a free name.
  std::filesystem::remove(scratch.dir() / "SCENARIO/TOLM0003.pbe");
  // The other title makes this file differ from the one in OUT, so the comparisons below can tell
  // an overwritten file from one stored beside it.
  EmailGame("TOLM0003", "Wasp and Reindeer");
  const std::string local = Bytes(scratch.dir() / "SCENARIO/TOLM0003.pbe");
  receiverResult = -1;
  std::thread again([&] {
    MODEM r(9600, "", "", 0, TcpHost(port + 2, received, m));
    receiverResult = r.ReceiveGame();
    stored = r.StoredName();
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  {
    MODEM s(14400, "", "127*0*0*1&" + std::to_string(port + 2), 0, TcpHost(port + 3, sent, m));
    EXPECT_EQ(s.SendGame("TOLM0003.pbe", "OUT\\"), 1);
  }
  again.join();
  EXPECT_EQ(receiverResult, 1);
  EXPECT_NE(stored, "TOLM0003.pbe");
  EXPECT_EQ(Bytes(scratch.dir() / "SCENARIO/TOLM0003.pbe"), local);
  EXPECT_EQ(Bytes(scratch.dir() / ("SCENARIO/" + stored)), Bytes(scratch.dir() / "OUT/TOLM0003.pbe"));
}

// The same exchange over two serial lines, each a pseudo-terminal with a Hayes modem on its
// far side, named in the game's settings file as serial devices are.
TEST(Modem, AGameCrossesTwoSerialLinesByteForByte) {
  BattleScratch scratch;
  const std::string game = EmailGame("TOLM0004", "Wasp and Frolic");
  std::filesystem::create_directory(scratch.dir() / "OUT");
  std::filesystem::rename(scratch.dir() / game, scratch.dir() / "OUT/TOLM0004.pbe");
  PtyPair answering, calling;
  ASSERT_TRUE(answering.ok() && calling.ok());
  {
    std::ofstream cfg(scratch.dir() / serial::kSerialSettingsFile);
    // Ports count from zero in MODEM: the receiver's 1 opens COM2 and the sender's 2 opens COM3.
    // The inner block closes the file before either side looks up its device.
    cfg << "COM2 device " << answering.slave() << "\nCOM3 device " << calling.slave() << "\n";
  }
  // The order of the arguments fixes the indices used below: 0 is the answering line, 1 the
  // calling one.
  FakeHayesExchange exchange(answering.master(), calling.master());
  // Only the opener comes from the game's own host, so the settings file is really read; clock,
  // keys and status still come from FastHost.
  const PortOpener fromSettings = GameModemHost(nullptr).openPort;
  std::mutex m;
  std::vector<Shown> sent, received;
  int receiverResult = -1, senderResult = -1;
  std::string stored;
  std::thread receiver([&] {
    MODEM r(9600, "ATQ0V1E1S0=1", "", 1, FastHost(fromSettings, received, m));
    receiverResult = r.ReceiveGame();
    stored = r.StoredName();
  });
  // The answering modem is set up before the call; a call before then would ring unanswered.
  while (exchange.Commands(0).size() < 6) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  {
    MODEM s(14400, "ATQ0V1E1S0=1", "5551234", 2, FastHost(fromSettings, sent, m));
    senderResult = s.SendGame("TOLM0004.pbe", "OUT\\");
  }
  receiver.join();
  EXPECT_EQ(senderResult, 1);
  EXPECT_EQ(receiverResult, 1);
  EXPECT_EQ(stored, "TOLM0004.pbe");
  const std::string original = Bytes(scratch.dir() / "OUT/TOLM0004.pbe");
  EXPECT_TRUE(Bytes(scratch.dir() / "SCENARIO/TOLM0004.pbe") == original);
  // The line must carry more bytes than the file holds, since ZModem adds headers, checks and
  // escapes.
  EXPECT_GT(exchange.DataBytes(1), original.size());
  EXPECT_FALSE(std::filesystem::exists(scratch.dir() / "FILEINFO.EML"));
  for (const auto& entry : std::filesystem::directory_iterator(scratch.dir() / "SCENARIO"))
    EXPECT_EQ(entry.path().filename(), "TOLM0004.pbe");

  // The caller escaped to command mode with "+++" and hung up; the answering side then had no
  // carrier left and sent no ATH0 of its own.
  using Commands = std::vector<std::string>;
  EXPECT_EQ(exchange.Commands(1), (Commands{"ATZ", "ATE0", "ATV1", "ATF1", "ATQ0V1E1S0=1", "ATDT5551234", "ATH0", "ATZ",
                                            "ATH0", "ATZ", "ATH0"}));
  // Only the receiver sends ATS0=1, and it does so before its init string, which makes six set-up
  // commands: the count awaited before the call.
  EXPECT_EQ(exchange.Commands(0), (Commands{"ATZ", "ATE0", "ATV1", "ATF1", "ATS0=1", "ATQ0V1E1S0=1", "ATZ", "ATH0", "ATZ",
                                            "ATH0"}));
}

}  // namespace
