#pragma once
// A two-way stream of bytes with timed reads: a serial port, a modem's data connection, a pair
// of pipes. File transfers run over it.
#include <cstddef>
#include <cstdint>

namespace serial {

inline constexpr int kReadTimeout = -1;  // nothing arrived in time
inline constexpr int kReadClosed = -2;   // the other end is gone (carrier lost, pipe closed)
inline constexpr int kReadAborted = -3;  // the player pressed the abort key

class ByteChannel {
 public:
  virtual ~ByteChannel() = default;
  // The next byte (0..255), or one of the negative results above.
  virtual int Read(int timeoutMs) = 0;
  virtual bool Write(const uint8_t* data, size_t count) = 0;
  // Waits until everything written has left.
  virtual void Drain() {}
};

}  // namespace serial
