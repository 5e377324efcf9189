// A real serial device: raw 8N1 through termios, the carrier and DTR through the modem
// control lines, line errors from the driver's counters. The device's own settings come
// back when the port closes, and at exit for a port a fatal error left open.
#include <fcntl.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "platform/serial/serial_port.h"
#include "platform/serial/tty_port.h"

namespace serial {
namespace {

struct Saved {
  int fd;
  termios settings;
};
std::vector<Saved>& OpenDevices() {
  static std::vector<Saved> open;
  return open;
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
    case 14400: return B19200;  // no 14400 here; the nearest the system has (a modem finds the speed)
    case 19200: return B19200;
    default: ok = false; return B9600;
  }
}

class TtyPort : public SerialPort {
 public:
  TtyPort(const std::string& device, int baud) {
    fd_ = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd_ < 0) {
      status_ = kNoSuchPort;
      return;
    }
    termios t{};
    bool known = false;
    const speed_t speed = SpeedFor(baud, known);
    if (!known || tcgetattr(fd_, &original_) != 0) {
      status_ = known ? kNoSuchPort : kBaudNotSupported;
      ::close(fd_);
      fd_ = -1;
      return;
    }
    static std::once_flag once;
    std::call_once(once, [] { std::atexit(RestoreAll); });
    OpenDevices().push_back({fd_, original_});
    t = original_;
    cfmakeraw(&t);
    t.c_cflag &= static_cast<tcflag_t>(~(CSTOPB | PARENB | CSIZE | CRTSCTS));
    t.c_cflag |= CS8 | CREAD | CLOCAL | HUPCL;
    t.c_iflag |= INPCK;
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    cfsetispeed(&t, speed);
    cfsetospeed(&t, speed);
    if (tcsetattr(fd_, TCSANOW, &t) != 0) status_ = kBaudNotSupported;
    Counters(baseline_);
    SetDtr(true);
  }
  ~TtyPort() override { Close(); }

  int Status() const override { return status_; }

  int Read(int timeoutMs) override {
    if (fd_ < 0) return kReadClosed;
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) <= 0) return kReadTimeout;
    uint8_t c;
    const ssize_t got = ::read(fd_, &c, 1);
    if (got == 1) return c;
    return got == 0 || errno == EAGAIN ? kReadTimeout : kReadClosed;
  }

  bool Write(const uint8_t* data, size_t count) override {
    while (fd_ >= 0 && count > 0) {
      const ssize_t put = ::write(fd_, data, count);
      if (put < 0 && (errno == EAGAIN || errno == EINTR)) {
        pollfd p{fd_, POLLOUT, 0};
        ::poll(&p, 1, 100);
        continue;
      }
      if (put <= 0) return false;
      data += put;
      count -= static_cast<size_t>(put);
    }
    return fd_ >= 0;
  }

  void Drain() override {
    if (fd_ >= 0) tcdrain(fd_);
  }

  int CarrierDetect() override {
    int lines = 0;
    if (fd_ < 0 || ioctl(fd_, TIOCMGET, &lines) != 0) return -1;
    return (lines & TIOCM_CAR) ? 1 : 0;
  }

  void SetDtr(bool on) override {
    if (fd_ < 0) return;
    int dtr = TIOCM_DTR;
    ioctl(fd_, on ? TIOCMBIS : TIOCMBIC, &dtr);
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
    if (fd_ >= 0) tcflush(fd_, TCIFLUSH);
  }

  void Close() override {
    if (fd_ < 0) return;
    tcsetattr(fd_, TCSANOW, &original_);
    std::vector<Saved>& open = OpenDevices();
    for (size_t i = 0; i < open.size(); ++i)
      if (open[i].fd == fd_) open.erase(open.begin() + static_cast<long>(i));
    ::close(fd_);
    fd_ = -1;
  }

 private:
  bool Counters(serial_icounter_struct& c) { return fd_ >= 0 && ioctl(fd_, TIOCGICOUNT, &c) == 0; }

  int fd_ = -1;
  int status_ = 0;
  termios original_{};
  serial_icounter_struct baseline_{};
};

}  // namespace

std::unique_ptr<SerialPort> OpenTtyPort(const std::string& device, int baud) {
  return std::make_unique<TtyPort>(device, baud);
}

}  // namespace serial
