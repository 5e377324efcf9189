// A Hayes modem that dials and answers over TCP: the game's modem screen drives it with the
// same AT commands and reads the same result codes as a modem on a telephone line. A number
// is a phone-book entry of the settings, or an address typed with the keys the phone field
// allows: '*' for '.', '&' for ':' ("127*0*0*1&2323" dials 127.0.0.1 port 2323), ',' a pause.
// It answers calls on its TCP port while its auto-answer register S0 is set. Its data is
// 8-bit clean; "+++" with a second of silence on each side returns to command mode.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <deque>

#include "platform/serial/hayes_modem.h"

namespace serial {
namespace {

constexpr int kRegisters = 32;
constexpr uint32_t kGuardMs = 1000;   // the silence around "+++"
constexpr uint32_t kRingMs = 1000;    // one ring of an incoming call
constexpr int kConnectSpeed = 14400;

enum Result { kOk = 0, kConnect = 1, kRing = 2, kNoCarrier = 3, kError = 4, kBusy = 7, kNoAnswer = 8 };
const char* const kResultText[] = {"OK", "CONNECT", "RING", "NO CARRIER", "ERROR", "", "NO DIALTONE", "BUSY",
                                   "NO ANSWER"};

// The count wraps after about 49 days, so times are compared only as unsigned differences, such as
// now - lastWrite_, which stay right across the wrap.
uint32_t Now() {
  using namespace std::chrono;
  return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void NonBlocking(int fd) { ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK); }

// No thread runs behind this class: Read, CarrierDetect and FlushReceive call Pump, and only there
// do dialling, ringing, receiving and the end of the escape move on. Echo, result codes and
// received data all queue in inbox_, so the caller reads them as one stream. Write sends each byte
// to the command line or the socket by the mode at that moment.
class HayesModem : public SerialPort {
 public:
  HayesModem(int baud, int listenPort, std::vector<std::pair<std::string, std::string>> phoneBook)
      : baud_(baud), listenPort_(listenPort), phoneBook_(std::move(phoneBook)) {
    if (baud != 1200 && baud != 2400 && baud != 4800 && baud != 9600 && baud != 14400) status_ = kBaudNotSupported;
    Reset();
  }
  ~HayesModem() override { Close(); }

  int Status() const override { return status_; }

  // Pumps at least once even with a timeout of 0, so polling callers still move calls and timers
  // on.
  int Read(int timeoutMs) override {
    const uint32_t start = Now();
    for (;;) {
      Pump();
      if (lostCarrier_) {
        // Cleared as it is reported, so one loss gives one kReadClosed and later reads go on with
        // what inbox_ holds.
        lostCarrier_ = false;
        return kReadClosed;
      }
      if (!inbox_.empty()) {
        const int c = inbox_.front();
        inbox_.pop_front();
        return c;
      }
      const uint32_t spent = Now() - start;
      if (static_cast<int>(spent) >= timeoutMs) return kReadTimeout;
      // The wait is cut into 20 ms slices because rings, the guard time and the dial limit are
      // clock checks in Pump that no descriptor would wake.
      Wait(std::min<int>(timeoutMs - static_cast<int>(spent), 20));
    }
  }

  bool Write(const uint8_t* data, size_t count) override {
    if (closed_) return false;
    for (size_t i = 0; i < count; ++i) {
      if (mode_ == Mode::kData) {
        DataByte(data[i]);
      } else {
        CommandByte(data[i]);
      }
    }
    return true;
  }

  int CarrierDetect() override {
    Pump();
    return socket_ >= 0 && (mode_ == Mode::kData || mode_ == Mode::kOnlineCommand) ? 1 : 0;
  }

  void SetDtr(bool on) override {
    // Dropping DTR hangs up and returns to command mode, as modems are usually set to.
    if (!on) HangUp();
  }

  uint8_t LineErrors() override { return 0; }  // a TCP stream has no line errors
  void ClearLineErrors() override {}
  void FlushReceive() override {
    // Pumping first brings in what already waits in the socket, so that it is discarded too.
    Pump();
    inbox_.clear();
  }

  void Close() override {
    HangUp();
    CloseFd(listen_);
    closed_ = true;
  }

 private:
  enum class Mode { kCommand, kDialling, kData, kOnlineCommand };

  // Drops any call before the defaults return. S0 goes back to 0, so UpdateListening at the end
  // also closes the listening socket until S0 is set again.
  void Reset() {
    HangUp();
    echo_ = true;
    verbose_ = true;
    quiet_ = false;
    std::fill(std::begin(s_), std::end(s_), 0);
    s_[2] = '+';
    s_[7] = 50;  // seconds to wait for a connection
    s_[12] = 50;
    UpdateListening();
  }

  // ---- command mode
  void CommandByte(uint8_t c) {
    if (mode_ == Mode::kDialling) {
      // Any key while dialling gives up the call.
      CloseFd(dialling_);
      mode_ = Mode::kCommand;
      Reply(kNoCarrier);
      return;
    }
    // The echo is queued before the line runs, so the typed text comes ahead of its result.
    if (echo_) inbox_.push_back(c);
    if (c == '\r') {
      const std::string line = line_;
      line_.clear();
      Execute(line);
    } else if (c == 8 || c == 127) {
      if (!line_.empty()) line_.pop_back();
    } else if (c >= 0x20 && c < 0x7F && line_.size() < 80) {
      line_.push_back(static_cast<char>(c));
    }
  }

  // Queues a result for Read, as text or as a number by the V setting: kConnect gives "CONNECT
  // 14400" between line ends, or just "1" and a carriage return. The number form carries no speed.
  void Reply(int code) {
    if (quiet_) return;
    std::string text = code == kConnect ? "CONNECT " + std::to_string(kConnectSpeed) : kResultText[code];
    const std::string framed = verbose_ ? "\r\n" + text + "\r\n" : std::to_string(code) + "\r";
    inbox_.insert(inbox_.end(), framed.begin(), framed.end());
  }

  // Reads digits from i and leaves i behind them. No digits give 0, so "ATE" means the same as
  // "ATE0". It stops once v reaches 1000, so v stays below 10000 and cannot overflow.
  static int Number(const std::string& s, size_t& i) {
    int v = 0;
    bool any = false;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])) && v < 1000) {
      v = v * 10 + (s[i++] - '0');
      any = true;
    }
    return any ? v : 0;
  }

  // Runs the commands of one line from left to right and sends a single OK at the end. An error
  // stops the line, but the commands before it have already taken effect. Dialling, answering and
  // going back online return early, because they bring their own result.
  void Execute(const std::string& typed) {
    std::string line;
    for (char c : typed)
      if (c != ' ') line.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    if (line.empty()) return;
    if (line.compare(0, 2, "AT") != 0) {
      Reply(kError);
      return;
    }
    size_t i = 2;
    while (i < line.size()) {
      const char command = line[i++];
      switch (command) {
        case 'Z':
          Number(line, i);
          // The rest of the line runs under the fresh settings: "ATQ1Z" still gets its OK, since
          // the reset turns quiet off.
          Reset();
          break;
        case 'E':
          echo_ = Number(line, i) != 0;
          break;
        case 'V':
          verbose_ = Number(line, i) != 0;
          break;
        case 'Q':
          quiet_ = Number(line, i) != 0;
          break;
        case 'H':
          Number(line, i);
          HangUp();
          break;
        case 'S': {
          const int reg = Number(line, i);
          // Number never gives a negative, so this one check keeps the index inside s_.
          if (reg >= kRegisters) {
            Reply(kError);
            return;
          }
          if (i < line.size() && line[i] == '=') {
            ++i;
            // Registers hold one byte: "S7=300" stores 44.
            s_[reg] = Number(line, i) & 0xFF;
            if (reg == 0) UpdateListening();
          } else if (i < line.size() && line[i] == '?') {
            ++i;
            const std::string v = "\r\n" + std::to_string(s_[reg]) + "\r\n";
            inbox_.insert(inbox_.end(), v.begin(), v.end());
          }
          break;
        }
        case 'D':
          Dial(typed.substr(typed.find_first_of("Dd") + 1));
          return;  // the rest of the line is the number; the result comes with the call
        case 'A':
          if (incoming_ >= 0) {
            Answer();
          } else {
            Reply(kNoCarrier);
          }
          return;
        case 'O':
          if (mode_ == Mode::kOnlineCommand && socket_ >= 0) {
            mode_ = Mode::kData;
            Reply(kConnect);
          } else {
            Reply(kNoCarrier);
          }
          return;
        case 'I':
          Number(line, i);
          inbox_.insert(inbox_.end(), {'\r', '\n', 'T', 'C', 'P', '\r', '\n'});
          break;
        case '&':
          // Skips the letter after '&' and then its number, so these commands are accepted and
          // change nothing.
          if (i < line.size()) ++i;
          Number(line, i);
          break;
        case 'F':
        case 'X':
        case 'L':
        case 'M':
        case 'B':
        case 'N':
        case 'W':
          Number(line, i);  // settings of a telephone line, nothing to do here
          break;
        default:
          Reply(kError);
          return;
      }
    }
    Reply(kOk);
  }

  // ---- calls
  std::string Address(const std::string& number) const {
    std::string digits;
    for (char c : number) {
      if (c == 'T' || c == 't' || c == 'P' || c == 'p' || c == ',' || c == ' ' || c == 'W' || c == 'w') continue;
      digits.push_back(c);
    }
    for (const auto& [entry, address] : phoneBook_)
      if (entry == digits) return address;
    std::string address;
    for (char c : digits) address.push_back(c == '*' ? '.' : c == '&' ? ':' : c);
    return address;
  }

  // Only starts the call: Pump finishes it and sends the result. The name lookup, however, runs to
  // its end here and can hold the caller. Without a port in the address, the modem's own listening
  // port is used.
  void Dial(const std::string& number) {
    HangUp();
    const std::string address = Address(number);
    const size_t colon = address.rfind(':');
    const std::string host = colon == std::string::npos ? address : address.substr(0, colon);
    const std::string port = colon == std::string::npos ? std::to_string(listenPort_) : address.substr(colon + 1);
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    if (host.empty() || getaddrinfo(host.c_str(), port.c_str(), &hints, &found) != 0 || !found) {
      Reply(kNoCarrier);
      return;
    }
    dialling_ = ::socket(found->ai_family, SOCK_STREAM, 0);
    if (dialling_ >= 0) {
      NonBlocking(dialling_);
      // On a non-blocking socket EINPROGRESS means the connection is under way. Another error
      // closes the descriptor, and the resulting -1 is what the test below looks for.
      if (::connect(dialling_, found->ai_addr, found->ai_addrlen) != 0 && errno != EINPROGRESS) CloseFd(dialling_);
    }
    freeaddrinfo(found);
    if (dialling_ < 0) {
      Reply(kNoCarrier);
      return;
    }
    mode_ = Mode::kDialling;
    dialStarted_ = Now();
  }

  // Takes over the descriptor, for dialled and answered calls alike. CONNECT is queued here before
  // Pump reads the socket, so it precedes the first byte of data. Setting lastWrite_ makes the
  // silence before an escape count from the connection.
  void Connected(int fd) {
    socket_ = fd;
    const int on = 1;
    ::setsockopt(socket_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    mode_ = Mode::kData;
    lastWrite_ = Now();
    Reply(kConnect);
  }

  void Answer() {
    const int fd = incoming_;
    // Ownership passes to socket_; left in incoming_, the same descriptor would go on ringing and
    // be closed twice.
    incoming_ = -1;
    Connected(fd);
  }

  // Ends calls in any state without a result code and without setting lostCarrier_, so a hang-up
  // from this side does not read as a closed line. The listening socket stays open.
  void HangUp() {
    CloseFd(socket_);
    CloseFd(dialling_);
    CloseFd(incoming_);
    held_.clear();
    if (mode_ != Mode::kCommand) mode_ = Mode::kCommand;
  }

  // Brings the listening socket in line with S0; calling it again with nothing changed does
  // nothing.
  void UpdateListening() {
    if (s_[0] == 0 || listenPort_ <= 0) {
      CloseFd(listen_);
      return;
    }
    if (listen_ >= 0) return;
    listen_ = ::socket(AF_INET6, SOCK_STREAM, 0);
    // With IPV6_V6ONLY off, the one IPv6 socket takes IPv4 callers too.
    const int on = 1, off = 0;
    if (listen_ >= 0) {
      ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
      ::setsockopt(listen_, IPPROTO_IPV6, IPV6_V6ONLY, &off, sizeof off);
      sockaddr_in6 a{};
      a.sin6_family = AF_INET6;
      a.sin6_addr = in6addr_any;
      a.sin6_port = htons(static_cast<uint16_t>(listenPort_));
      if (::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(listen_, 1) != 0) {
        CloseFd(listen_);  // the port is taken: this modem just does not answer
        return;
      }
      NonBlocking(listen_);
    }
  }

  // ---- data mode
  void DataByte(uint8_t c) {
    const uint32_t now = Now();
    const bool plus = c == static_cast<uint8_t>(s_[2]);
    // The first escape character is held only after a second without sent data; the next two need
    // only follow a held one. With the last byte sent at 5000 ms, a '+' at 5900 goes out as data
    // and one at 6100 is held. A fourth releases the three before it.
    if (plus && held_.size() < 3 && (!held_.empty() || now - lastWrite_ >= kGuardMs)) {
      held_.push_back(c);
      plusAt_ = now;
      return;
    }
    ReleaseHeld();
    Send(&c, 1);
    lastWrite_ = now;
  }

  void ReleaseHeld() {
    if (held_.empty()) return;
    Send(held_.data(), held_.size());
    held_.clear();
    lastWrite_ = Now();
  }

  // Returns when the socket has taken all the bytes or the call is lost. A full send buffer is
  // waited on with poll rather than retried in a tight loop, and MSG_NOSIGNAL turns a broken
  // connection into an error instead of a SIGPIPE.
  void Send(const uint8_t* p, size_t n) {
    while (socket_ >= 0 && n > 0) {
      const ssize_t put = ::send(socket_, p, n, MSG_NOSIGNAL);
      if (put < 0 && (errno == EAGAIN || errno == EINTR)) {
        pollfd w{socket_, POLLOUT, 0};
        ::poll(&w, 1, 100);
        continue;
      }
      if (put <= 0) {
        Lost();
        return;
      }
      p += put;
      n -= static_cast<size_t>(put);
    }
  }

  void Lost() {
    CloseFd(socket_);
    held_.clear();
    // Tested before the mode changes: only a loss in data mode makes Read report a closed line. In
    // online command mode the NO CARRIER text is the only sign.
    if (mode_ == Mode::kData) lostCarrier_ = true;
    mode_ = Mode::kCommand;
    Reply(kNoCarrier);
  }

  // Moves everything on: the call being dialled, calls coming in, data arriving, the escape.
  void Pump() {
    const uint32_t now = Now();
    if (mode_ == Mode::kDialling && dialling_ >= 0) {
      pollfd p{dialling_, POLLOUT, 0};
      // A connecting socket turns writable, or reports an error, when the attempt ends either way;
      // SO_ERROR then tells which.
      if (::poll(&p, 1, 0) > 0) {
        int error = 0;
        socklen_t length = sizeof error;
        ::getsockopt(dialling_, SOL_SOCKET, SO_ERROR, &error, &length);
        const int fd = dialling_;
        dialling_ = -1;
        if (error == 0) {
          Connected(fd);
        } else {
          ::close(fd);
          mode_ = Mode::kCommand;
          Reply(kNoCarrier);
        }
      } else if (now - dialStarted_ > static_cast<uint32_t>(s_[7]) * 1000) {
        CloseFd(dialling_);
        mode_ = Mode::kCommand;
        Reply(kNoCarrier);
      }
    }
    // A call is taken only when the modem is idle; until then callers wait in the listen queue.
    if (listen_ >= 0 && incoming_ < 0 && socket_ < 0 && mode_ == Mode::kCommand) {
      const int fd = ::accept(listen_, nullptr, nullptr);
      if (fd >= 0) {
        NonBlocking(fd);
        incoming_ = fd;
        rings_ = 0;
        // Set one ring back so that the first RING comes in this same pass. With S0=2 the second
        // follows a second later and the call is answered then.
        ringAt_ = now - kRingMs;
      }
    }
    if (incoming_ >= 0 && now - ringAt_ >= kRingMs) {
      ringAt_ = now;
      ++rings_;
      Reply(kRing);
      if (s_[0] > 0 && rings_ >= s_[0]) Answer();
    }
    if (socket_ >= 0 && (mode_ == Mode::kData || mode_ == Mode::kOnlineCommand)) {
      uint8_t buffer[4096];
      for (;;) {
        const ssize_t got = ::recv(socket_, buffer, sizeof buffer, MSG_DONTWAIT);
        if (got > 0) {
          // In online command mode the bytes are read and dropped, and the end of the connection
          // is still noticed.
          if (mode_ == Mode::kData) inbox_.insert(inbox_.end(), buffer, buffer + got);
          continue;
        }
        if (got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) Lost();
        break;
      }
    }
    if (!held_.empty() && now - plusAt_ >= kGuardMs) {
      // Three held characters and a second of silence complete the escape, and they are never
      // sent. Fewer were ordinary data and go out now, late but in order.
      if (held_.size() == 3 && mode_ == Mode::kData) {
        held_.clear();
        mode_ = Mode::kOnlineCommand;
        Reply(kOk);
      } else {
        ReleaseHeld();
      }
    }
  }

  void Wait(int ms) {
    pollfd fds[3];
    nfds_t n = 0;
    for (int fd : {socket_, listen_, dialling_})
      if (fd >= 0) fds[n++] = pollfd{fd, static_cast<short>(fd == dialling_ ? POLLOUT : POLLIN), 0};
    ::poll(fds, n, ms);
  }

  // Resetting the caller's variable to -1 makes a repeated close harmless, which HangUp and Close
  // rely on.
  static void CloseFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }

  int baud_;
  int listenPort_;
  std::vector<std::pair<std::string, std::string>> phoneBook_;
  int status_ = 0;
  Mode mode_ = Mode::kCommand;
  bool echo_ = true, verbose_ = true, quiet_ = false, closed_ = false, lostCarrier_ = false;
  int s_[kRegisters] = {};
  std::string line_;
  std::deque<uint8_t> inbox_;
  std::vector<uint8_t> held_;
  uint32_t lastWrite_ = 0, plusAt_ = 0, dialStarted_ = 0, ringAt_ = 0;
  int rings_ = 0;
  // -1 means none. A call's descriptor sits in just one of dialling_, incoming_ and socket_, and
  // moves to socket_ once connected.
  int listen_ = -1, socket_ = -1, dialling_ = -1, incoming_ = -1;
};

}  // namespace

std::unique_ptr<SerialPort> OpenHayesModem(int baud, int listenPort,
                                           std::vector<std::pair<std::string, std::string>> phoneBook) {
  return std::make_unique<HayesModem>(baud, listenPort, std::move(phoneBook));
}

}  // namespace serial
