#pragma once
// A byte channel on two file descriptors (pipes, a socket, standard input and output).
#include <vector>

#include "platform/serial/byte_channel.h"

namespace serial {

class FdChannel : public ByteChannel {
 public:
  FdChannel(int readFd, int writeFd) : read_(readFd), write_(writeFd) {}
  int Read(int timeoutMs) override;
  bool Write(const uint8_t* data, size_t count) override;

 private:
  int read_, write_;
  std::vector<uint8_t> buffer_;
  size_t next_ = 0;
  bool closed_ = false;
};

}  // namespace serial
