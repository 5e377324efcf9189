#pragma once
// A pseudo-terminal pair standing in for a serial line: the game opens the slave side by its
// path, as it opens a serial device, and the test plays the modem on the master side.
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>

class PtyPair {
 public:
  PtyPair() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ >= 0 && ::grantpt(master_) == 0 && ::unlockpt(master_) == 0) slave_ = ::ptsname(master_);
    // Held open here too, so the line's settings live on while the game's port is closed and
    // the master side never sees a hang-up between two opens.
    if (!slave_.empty()) hold_ = ::open(slave_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  }
  ~PtyPair() {
    CloseMaster();
    if (hold_ >= 0) ::close(hold_);
  }
  PtyPair(const PtyPair&) = delete;
  PtyPair& operator=(const PtyPair&) = delete;

  bool ok() const { return master_ >= 0 && hold_ >= 0; }
  int master() const { return master_; }
  const std::string& slave() const { return slave_; }

  // The slave side's settings (termios calls on the master act on the slave).
  termios Settings() const {
    termios t{};
    ::tcgetattr(master_, &t);
    return t;
  }
  void SetSettings(const termios& t) const { ::tcsetattr(master_, TCSANOW, &t); }

  // Bytes to the game, and bytes from it (until `count` came or `timeoutMs` passed).
  bool Put(const std::string& bytes) const {
    size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t put = ::write(master_, bytes.data() + done, bytes.size() - done);
      if (put <= 0) return false;
      done += static_cast<size_t>(put);
    }
    return true;
  }
  std::string Take(size_t count, int timeoutMs) const {
    std::string got;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (got.size() < count) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
      pollfd p{master_, POLLIN, 0};
      if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) <= 0) break;
      char buffer[4096];
      const ssize_t n = ::read(master_, buffer, std::min(sizeof buffer, count - got.size()));
      if (n <= 0) break;
      got.append(buffer, static_cast<size_t>(n));
    }
    return got;
  }

  // The far side goes away, as when the program acting as the modem ends.
  void CloseMaster() {
    if (master_ >= 0) ::close(master_);
    master_ = -1;
  }

 private:
  int master_ = -1;
  int hold_ = -1;
  std::string slave_;
};
