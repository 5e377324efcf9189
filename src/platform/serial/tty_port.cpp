// A real serial device: raw 8N1 through termios, the carrier and DTR through the modem
// control lines, line errors from the driver's counters. The device's own settings come
// back when the port closes, and at exit for a port a fatal error left open.
//
// The descriptor stays non-blocking: every wait is a poll with a time limit, so a line that
// goes quiet, stops taking bytes or hangs up never holds the game. A hang-up (the device
// gone, the far side of a pseudo-terminal closed) reads as a closed line from then on, and a
// carrier that drops reads as a closed line once, so a transfer ends with a lost carrier
// instead of waiting out its time-outs.
#include <fcntl.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/serial/serial_port.h"
#include "platform/serial/tty_port.h"
#include "platform/serial/tty_speed.h"

namespace serial {
namespace {

constexpr size_t kChunk = 4096;
constexpr size_t kPumpedLimit = 1u << 16;  // bytes read ahead while only the carrier is asked
constexpr size_t kResultRoom = 16;         // enough of a line to know a result code

struct Saved {
  int fd;
  termios settings;
};
// Never destroyed: the exit handler reads it after the destructors of statics have run.
std::vector<Saved>& OpenDevices() {
  static std::vector<Saved>* open = new std::vector<Saved>();
  return *open;
}

void RestoreAll() {
  for (const Saved& s : OpenDevices()) tcsetattr(s.fd, TCSANOW, &s.settings);
}

speed_t SpeedFor(int baud, bool& ok) {
  ok = true;
  switch (baud) {
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 14400: return B19200;  // not in the table: asked of the driver, else the nearest rate above
    case 19200: return B19200;
    default: ok = false; return B9600;
  }
}

using Clock = std::chrono::steady_clock;
int MsLeft(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(std::min<long long>(left, 1 << 30)) : 0;
}

// Raw 8N1: every byte passes as it is both ways (no echo, no line editing, no signals, no
// CR/LF translation, no XON/XOFF, no stripping to 7 bits), no hardware flow control, and
// the modem lines do not gate opening or reading (the carrier is asked for). Built from
// nothing rather than from the device's old settings, which may carry any of those.
termios RawSettings(const termios& original, speed_t speed) {
  termios t = original;
  t.c_iflag = 0;
  t.c_oflag = 0;
  t.c_lflag = 0;
  t.c_cflag &= static_cast<tcflag_t>(~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS | CBAUD));
  t.c_cflag |= CS8 | CREAD | CLOCAL | HUPCL;
  // A read with nothing there fails with EAGAIN, so that a read of 0 bytes means a hang-up.
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  cfsetispeed(&t, speed);
  cfsetospeed(&t, speed);
  return t;
}

class TtyPort : public SerialPort {
 public:
  TtyPort(const std::string& device, int baud, const TtyOptions& options) : options_(options) {
    bool known = false;
    const speed_t speed = SpeedFor(baud, known);
    if (!known) {
      status_ = kBaudNotSupported;
      return;
    }
    fd_ = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0 || tcgetattr(fd_, &original_) != 0) {
      if (!device.empty()) std::fprintf(stderr, "serial: cannot use %s: %s\n", device.c_str(), std::strerror(errno));
      if (fd_ >= 0) ::close(fd_);
      fd_ = -1;
      status_ = kNoSuchPort;
      return;
    }
    static std::once_flag once;
    std::call_once(once, [] { std::atexit(RestoreAll); });
    OpenDevices().push_back({fd_, original_});
    const termios wanted = RawSettings(original_, speed);
    // A driver may take part of the settings and still succeed: what it holds is read back.
    termios now{};
    if (tcsetattr(fd_, TCSANOW, &wanted) != 0 || tcgetattr(fd_, &now) != 0 || cfgetospeed(&now) != speed ||
        cfgetispeed(&now) != speed) {
      status_ = kBaudNotSupported;
    } else if ((now.c_cflag & (CSIZE | PARENB | CSTOPB)) != CS8 || (now.c_lflag & (ICANON | ECHO | ISIG)) ||
               (now.c_iflag & (IXON | IXOFF | ICRNL | ISTRIP)) || (now.c_oflag & OPOST)) {
      std::fprintf(stderr, "serial: %s does not take raw 8N1\n", device.c_str());
      status_ = kNoSuchPort;
    }
    if (status_ < 0) {
      Close();
      return;
    }
    if (baud == 14400) ExactSpeed(baud, wanted);
    tcflush(fd_, TCIOFLUSH);  // nothing received under the old settings
    int lines = 0;
    modemLines_ = Ioctl(TIOCMGET, &lines) == 0;
    Counters(baseline_);
    SetDtr(true);
  }
  ~TtyPort() override { Close(); }

  int Status() const override { return status_; }

  int Read(int timeoutMs) override {
    if (next_ < buffer_.size()) return buffer_[next_++];
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
    for (;;) {
      const int got = Fill();
      if (next_ < buffer_.size()) return buffer_[next_++];
      if (got < 0 || CarrierDropped()) return kReadClosed;
      const int left = MsLeft(deadline);
      if (left == 0) return kReadTimeout;
      pollfd p{fd_, POLLIN, 0};
      ::poll(&p, 1, left);  // a signal only ends this wait early; the loop goes on to the deadline
    }
  }

  bool Write(const uint8_t* data, size_t count) override {
    Clock::time_point headway = Clock::now();
    while (count > 0) {
      if (fd_ < 0 || hungUp_) return false;
      const ssize_t put = ::write(fd_, data, count);
      if (put > 0) {
        data += put;
        count -= static_cast<size_t>(put);
        headway = Clock::now();
        continue;
      }
      if (put < 0 && errno == EINTR) continue;
      if (put < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
        const int left = MsLeft(headway + std::chrono::milliseconds(options_.writeStallMs));
        if (left == 0) return false;
        pollfd p{fd_, POLLOUT, 0};
        ::poll(&p, 1, std::min(left, 100));
        continue;
      }
      hungUp_ = true;  // the device went away
      return false;
    }
    return true;
  }

  void Drain() override {
    if (fd_ < 0 || hungUp_) return;
    while (tcdrain(fd_) != 0 && errno == EINTR) {
    }
  }

  int CarrierDetect() override {
    if (fd_ < 0 || hungUp_) return kNoSuchPort;
    if (!modemLines_) {
      Pump();
      return hungUp_ ? kNoSuchPort : softCarrier_ ? 1 : 0;
    }
    int lines = 0;
    if (Ioctl(TIOCMGET, &lines) != 0) {
      hungUp_ = true;
      return kNoSuchPort;
    }
    const bool on = (lines & TIOCM_CAR) != 0;
    if (on) carrierSeen_ = true;
    return on ? 1 : 0;
  }

  void SetDtr(bool on) override {
    if (fd_ < 0 || !modemLines_) return;
    int dtr = TIOCM_DTR;
    Ioctl(on ? TIOCMBIS : TIOCMBIC, &dtr);
  }

  uint8_t LineErrors() override {
    serial_icounter_struct now{};
    if (!Counters(now)) return 0;
    uint8_t bits = 0;
    if (now.overrun != baseline_.overrun || now.buf_overrun != baseline_.buf_overrun) bits |= kOverrunError;
    if (now.parity != baseline_.parity) bits |= kParityError;
    if (now.frame != baseline_.frame) bits |= kFramingError;
    if (now.brk != baseline_.brk) bits |= kBreakDetected;
    return bits;
  }

  void ClearLineErrors() override { Counters(baseline_); }

  void FlushReceive() override {
    if (fd_ < 0) return;
    if (!modemLines_) Pump();  // a result code among the discarded bytes still counts
    tcflush(fd_, TCIFLUSH);
    buffer_.clear();
    next_ = 0;
  }

  void Close() override {
    if (fd_ < 0) return;
    tcsetattr(fd_, TCSADRAIN, &original_);  // what is still going out leaves at our speed
    std::vector<Saved>& open = OpenDevices();
    open.erase(std::remove_if(open.begin(), open.end(), [this](const Saved& s) { return s.fd == fd_; }), open.end());
    ::close(fd_);
    fd_ = -1;
  }

 private:
  int Ioctl(unsigned long request, int* value) {
    int r;
    do {
      r = ::ioctl(fd_, request, value);
    } while (r != 0 && errno == EINTR);
    return r;
  }

  // The rate itself where the driver makes it within 2% (a UART divides 115200 by 8), else
  // the standard settings stay.
  void ExactSpeed(int baud, const termios& standard) {
    const int made = SetLineSpeed(fd_, baud);
    if (made > baud * 98 / 100 && made < baud * 102 / 100) return;
    tcsetattr(fd_, TCSANOW, &standard);
  }

  bool Counters(serial_icounter_struct& c) { return fd_ >= 0 && ::ioctl(fd_, TIOCGICOUNT, &c) == 0; }

  // Reads what has arrived, without waiting: the bytes read, 0 for none, -1 after a hang-up.
  int Fill() {
    if (fd_ < 0 || hungUp_) return -1;
    if (next_ >= buffer_.size()) {
      buffer_.clear();
      next_ = 0;
    }
    uint8_t chunk[kChunk];
    ssize_t got;
    do {
      got = ::read(fd_, chunk, sizeof chunk);
    } while (got < 0 && errno == EINTR);
    if (got > 0) {
      if (!modemLines_) Track(chunk, static_cast<size_t>(got));
      buffer_.insert(buffer_.end(), chunk, chunk + got);
      return static_cast<int>(got);
    }
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return 0;
    hungUp_ = true;  // end of file or an I/O error: the line is gone
    return -1;
  }

  void Pump() {
    while (buffer_.size() - next_ < kPumpedLimit && Fill() > 0) {
    }
  }

  // Without modem lines the modem's result codes tell the carrier.
  void Track(const uint8_t* p, size_t n) {
    for (size_t i = 0; i < n; ++i) {
      if (p[i] != '\r' && p[i] != '\n') {
        if (line_.size() < kResultRoom) line_.push_back(static_cast<char>(p[i]));
        continue;
      }
      if (line_.compare(0, 7, "CONNECT") == 0) {
        softCarrier_ = true;
        carrierSeen_ = true;
      } else if (line_ == "NO CARRIER") {
        softCarrier_ = false;
      }
      line_.clear();
    }
  }

  // Whether a carrier that was up has gone since the last time this answered yes. It reads
  // nothing, so the bytes before a "NO CARRIER" are all taken first.
  bool CarrierDropped() {
    if (!carrierSeen_) return false;
    int lines = 0;
    const bool on = modemLines_ ? Ioctl(TIOCMGET, &lines) == 0 && (lines & TIOCM_CAR) : softCarrier_;
    if (on) return false;
    carrierSeen_ = false;
    return true;
  }

  TtyOptions options_;
  int fd_ = -1;
  int status_ = 0;
  termios original_{};
  serial_icounter_struct baseline_{};
  bool modemLines_ = false;
  bool hungUp_ = false;
  bool softCarrier_ = false;
  bool carrierSeen_ = false;
  std::string line_;
  std::vector<uint8_t> buffer_;
  size_t next_ = 0;
};

}  // namespace

std::unique_ptr<SerialPort> OpenTtyPort(const std::string& device, int baud, const TtyOptions& options) {
  return std::make_unique<TtyPort>(device, baud, options);
}

}  // namespace serial
