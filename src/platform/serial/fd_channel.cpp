/*
 * Reads a descriptor in blocks but hands out single bytes; bytes already buffered are served
 * before the descriptor is polled again.
 */
#include "platform/serial/fd_channel.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace serial {

int FdChannel::Read(int timeoutMs) {
  if (next_ < buffer_.size()) return buffer_[next_++];
  // End of input is remembered, so later reads return at once.
  if (closed_) return kReadClosed;
  pollfd p{read_, POLLIN, 0};
  int ready;
  do {
    ready = ::poll(&p, 1, timeoutMs);
  } while (ready < 0 && errno == EINTR);
  if (ready <= 0) return kReadTimeout;
  buffer_.resize(4096);
  ssize_t got;
  do {
    got = ::read(read_, buffer_.data(), buffer_.size());
  } while (got < 0 && errno == EINTR);
  if (got <= 0) {
    buffer_.clear();
    next_ = 0;
    closed_ = true;
    return kReadClosed;
  }
  // Trimmed to what arrived, so next_ cannot run into stale bytes; byte 0 is returned now.
  buffer_.resize(static_cast<size_t>(got));
  next_ = 1;
  return buffer_[0];
}

bool FdChannel::Write(const uint8_t* data, size_t count) {
  while (count > 0) {
    // A write may take only part of the data; the loop sends the rest.
    const ssize_t put = ::write(write_, data, count);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    data += put;
    count -= static_cast<size_t>(put);
  }
  return true;
}

}  // namespace serial
