#include "platform/serial/tty_port.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "platform/serial/fd_channel.h"
#include "platform/serial/tty_speed.h"
#include "platform/serial/zmodem.h"
#include "support/pty_pair.h"
#include "support/transfer_scratch.h"

namespace {

using namespace serial;

// Everything a line could have been left with by a terminal program or a login: line
// editing, echo, signals, CR/LF translation, XON/XOFF both ways, 7 bits with parity.
termios Cooked(const PtyPair& pty) {
  termios t = pty.Settings();
  t.c_iflag |= ICRNL | INLCR | IXON | IXOFF | ISTRIP | IMAXBEL;
  t.c_oflag |= OPOST | ONLCR;
  t.c_lflag |= ICANON | ECHO | ECHOE | ISIG | IEXTEN;
  t.c_cflag = (t.c_cflag & ~static_cast<tcflag_t>(CSIZE)) | CS7 | PARENB | CSTOPB;
  cfsetispeed(&t, B2400);
  cfsetospeed(&t, B2400);
  return t;
}

bool SameSettings(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag;
}

std::string EveryByte() {
  std::string s;
  for (int i = 0; i < 256; ++i) s.push_back(static_cast<char>(i));
  return s;
}

std::string ReadFromPort(SerialPort& port, size_t count, int timeoutMs) {
  std::string got;
  while (got.size() < count) {
    const int c = port.Read(timeoutMs);
    if (c < 0) break;
    got.push_back(static_cast<char>(c));
  }
  return got;
}

TEST(TtyPort, TheLineIsRawWhileOpenAndAsItWasAfterwards) {
  PtyPair pty;
  ASSERT_TRUE(pty.ok());
  pty.SetSettings(Cooked(pty));
  const termios before = pty.Settings();
  {
    auto port = OpenTtyPort(pty.slave(), 9600);
    ASSERT_EQ(port->Status(), 0);
    const termios t = pty.Settings();
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ECHOE | ISIG | IEXTEN), 0u);
    EXPECT_EQ(t.c_iflag & (ICRNL | INLCR | IGNCR | IXON | IXOFF | ISTRIP), 0u);
    EXPECT_EQ(t.c_oflag & OPOST, 0u);
    EXPECT_EQ(t.c_cflag & (CSIZE | PARENB | CSTOPB | CRTSCTS), static_cast<tcflag_t>(CS8));
    EXPECT_EQ(t.c_cflag & (CLOCAL | CREAD), static_cast<tcflag_t>(CLOCAL | CREAD));
    EXPECT_EQ(cfgetospeed(&t), static_cast<speed_t>(B9600));

    // Eight bits clean both ways: CR, LF, XON, XOFF, Ctrl+C, DEL and the high half untouched.
    const std::string all = EveryByte() + EveryByte();
    ASSERT_TRUE(pty.Put(all));
    EXPECT_EQ(ReadFromPort(*port, all.size(), 1000), all);
    ASSERT_TRUE(port->Write(reinterpret_cast<const uint8_t*>(all.data()), all.size()));
    EXPECT_EQ(pty.Take(all.size() + 1, 300), all);
  }
  EXPECT_TRUE(SameSettings(pty.Settings(), before));
}

TEST(TtyPort, RatesDevicesAndRefusals) {
  PtyPair pty;
  ASSERT_TRUE(pty.ok());
  // 14400 has no standard rate; a pseudo-terminal, like a UART, takes it as it is.
  const int rateBefore = LineSpeed(pty.master());
  for (int baud : {1200, 2400, 4800, 9600, 14400}) {
    auto port = OpenTtyPort(pty.slave(), baud);
    ASSERT_EQ(port->Status(), 0) << baud;
    EXPECT_EQ(LineSpeed(pty.master()), baud);
  }
  EXPECT_EQ(LineSpeed(pty.master()), rateBefore);  // each close gave the old rate back
  const termios before = pty.Settings();
  EXPECT_EQ(OpenTtyPort(pty.slave(), 300)->Status(), kBaudNotSupported);
  EXPECT_TRUE(SameSettings(pty.Settings(), before));
  EXPECT_EQ(OpenTtyPort("/nonexistent/ttyS9", 9600)->Status(), kNoSuchPort);
  EXPECT_EQ(OpenTtyPort("/dev/null", 9600)->Status(), kNoSuchPort);  // not a serial line
  EXPECT_EQ(OpenTtyPort("", 9600)->Status(), kNoSuchPort);
}

TEST(TtyPort, AnExitGivesTheLineItsSettingsBack) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  PtyPair pty;
  ASSERT_TRUE(pty.ok());
  pty.SetSettings(Cooked(pty));
  const termios before = pty.Settings();
  EXPECT_EXIT(
      {
        auto port = OpenTtyPort(pty.slave(), 9600).release();  // never closed: a fatal error ends the game
        std::exit(port->Status() == 0 ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
  EXPECT_TRUE(SameSettings(pty.Settings(), before));
}

void Nothing(int) {}

// Signals sent to one thread as fast as it can take them, as a sound timer or a resize might.
class SignalStorm {
 public:
  explicit SignalStorm(pthread_t target) {
    struct sigaction a {};
    a.sa_handler = Nothing;  // no SA_RESTART: every wait in the target breaks off
    sigemptyset(&a.sa_mask);
    sigaction(SIGUSR1, &a, &old_);
    thread_ = std::thread([this, target] {
      while (!stop_) {
        pthread_kill(target, SIGUSR1);
        std::this_thread::sleep_for(std::chrono::microseconds(500));
      }
    });
  }
  ~SignalStorm() {
    stop_ = true;
    thread_.join();
    sigaction(SIGUSR1, &old_, nullptr);
  }

 private:
  std::atomic<bool> stop_{false};
  std::thread thread_;
  struct sigaction old_ {};
};

TEST(TtyPort, SignalsAndAFullLineLoseNoBytes) {
  PtyPair pty;
  ASSERT_TRUE(pty.ok());
  auto port = OpenTtyPort(pty.slave(), 9600);
  ASSERT_EQ(port->Status(), 0);
  SignalStorm storm(pthread_self());

  // A byte that comes late is still waited for through the interruptions.
  std::thread late([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    pty.Put("x");
  });
  EXPECT_EQ(port->Read(5000), 'x');
  late.join();

  // Far more than the line holds, taken slowly on the other side: every write is partial.
  std::string big(300 * 1024, '\0');
  std::mt19937 rng(3);
  for (char& c : big) c = static_cast<char>(rng());
  std::string arrived;
  std::thread reader([&] {
    while (arrived.size() < big.size()) {
      const std::string part = pty.Take(std::min<size_t>(7000, big.size() - arrived.size()), 3000);
      if (part.empty()) break;
      arrived += part;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  });
  EXPECT_TRUE(port->Write(reinterpret_cast<const uint8_t*>(big.data()), big.size()));
  reader.join();
  EXPECT_TRUE(arrived == big) << arrived.size() << " of " << big.size() << " bytes arrived";
}

TEST(TtyPort, ALineThatStopsTakingBytesFailsTheWrite) {
  PtyPair pty;
  ASSERT_TRUE(pty.ok());
  TtyOptions options;
  options.writeStallMs = 200;
  auto port = OpenTtyPort(pty.slave(), 9600, options);
  ASSERT_EQ(port->Status(), 0);
  const std::string big(1 << 20, 'a');  // nobody reads the other side
  EXPECT_FALSE(port->Write(reinterpret_cast<const uint8_t*>(big.data()), big.size()));
}

TEST(TtyPort, AHangUpClosesTheLine) {
  PtyPair pty;
  ASSERT_TRUE(pty.ok());
  auto port = OpenTtyPort(pty.slave(), 9600);
  ASSERT_EQ(port->Status(), 0);
  pty.Put("ab");
  EXPECT_EQ(port->Read(1000), 'a');
  pty.CloseMaster();
  EXPECT_EQ(port->Read(1000), 'b');  // what came before the hang-up is still read
  EXPECT_EQ(port->Read(1000), kReadClosed);
  EXPECT_EQ(port->Read(1000), kReadClosed);
  const uint8_t at[] = {'A', 'T', '\r'};
  EXPECT_FALSE(port->Write(at, sizeof at));
  EXPECT_LT(port->CarrierDetect(), 0);
}

// A pseudo-terminal has no modem lines: the carrier is what the modem says it is.
TEST(TtyPort, TheCarrierFollowsTheModemsResultCodes) {
  PtyPair pty;
  ASSERT_TRUE(pty.ok());
  auto port = OpenTtyPort(pty.slave(), 9600);
  ASSERT_EQ(port->Status(), 0);
  EXPECT_EQ(port->CarrierDetect(), 0);
  EXPECT_EQ(port->Read(50), kReadTimeout);  // no carrier yet, so none to lose
  pty.Put("\r\nRING\r\n");
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(port->CarrierDetect(), 0);
  pty.Put("\r\nCONNECT 9600\r\n");
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(port->CarrierDetect(), 1);  // without anyone reading
  // The lines are still there for whoever reads them.
  EXPECT_EQ(ReadFromPort(*port, 24, 200), "\r\nRING\r\n\r\nCONNECT 9600\r\n");
  pty.Put("data\r\nNO CARRIER\r\n");
  EXPECT_EQ(ReadFromPort(*port, 18, 200), "data\r\nNO CARRIER\r\n");
  EXPECT_EQ(port->CarrierDetect(), 0);
  EXPECT_EQ(port->Read(200), kReadClosed);  // once, for the carrier that went
  EXPECT_EQ(port->Read(50), kReadTimeout);

  // A flush of the input still lets the port see a CONNECT among what it throws away.
  pty.Put("\r\nCONNECT 9600\r\n");
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  port->FlushReceive();
  EXPECT_EQ(port->CarrierDetect(), 1);
  EXPECT_EQ(port->Read(50), kReadTimeout);
}

TEST(TtyPort, ZmodemCrossesTheLineBothWaysAndALostCarrierEndsIt) {
  TransferScratch scratch;
  const std::string file = scratch.File("game.pbe", 200 * 1024);
  ZmodemTimings quick;
  quick.headerTimeoutMs = 2000;
  for (bool portSends : {true, false}) {
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    auto port = OpenTtyPort(pty.slave(), 9600);
    ASSERT_EQ(port->Status(), 0);
    FdChannel far(pty.master(), pty.master());
    ZmodemReceivePolicy policy;
    policy.directory = scratch.Dir(portSends ? "in_far" : "in_port");
    policy.timings = quick;
    ZmodemReceived received;
    ZmodemSendOptions send;
    send.timings = quick;
    int sent = -1, got = -1;
    std::thread other([&] {
      if (portSends) {
        got = ZmodemReceive(far, policy, received);
      } else {
        sent = ZmodemSend(far, file, "game.pbe", send);
      }
    });
    if (portSends) {
      sent = ZmodemSend(*port, file, "game.pbe", send);
    } else {
      got = ZmodemReceive(*port, policy, received);
    }
    other.join();
    EXPECT_EQ(sent, 1) << portSends;
    ASSERT_EQ(got, 1) << portSends;
    EXPECT_TRUE(TransferScratch::Read(received.temporaryPath) == TransferScratch::Read(file)) << portSends;
  }

  // The far modem loses the call while the sender waits for the receiver's first word.
  PtyPair pty;
  ASSERT_TRUE(pty.ok());
  auto port = OpenTtyPort(pty.slave(), 9600);
  ASSERT_EQ(port->Status(), 0);
  pty.Put("\r\nCONNECT 9600\r\n");
  std::thread modem([&] {
    pty.Take(4, 2000);  // the sender has begun
    pty.Put("\r\nNO CARRIER\r\n");
  });
  ZmodemSendOptions send;
  send.timings = quick;
  EXPECT_EQ(ZmodemSend(*port, file, "game.pbe", send), kZmLostCarrier);
  modem.join();
}

}  // namespace
