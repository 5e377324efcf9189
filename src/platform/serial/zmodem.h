#pragma once
// File transfer by ZModem over any byte channel: hex, 16-bit and 32-bit binary headers,
// ZDLE escaping, CRC-16 and CRC-32 subpackets, error recovery from the receiver's position,
// crash recovery (the sender resumes where the receiver asks), and CAN-CAN aborts. It speaks
// with the standard Unix ZModem programs in both directions.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/serial/byte_channel.h"

namespace serial {

// Results of a transfer, as the game's transfer screen reports them.
inline constexpr int kZmCannotOpenFile = -602;
inline constexpr int kZmUserAbort = -605;
inline constexpr int kZmRemoteCancel = -606;
inline constexpr int kZmFileIo = -607;
inline constexpr int kZmTimeout = -608;
inline constexpr int kZmBadPacketSize = -609;
inline constexpr int kZmTooManyErrors = -610;
inline constexpr int kZmSendFailed = -612;
inline constexpr int kZmLostCarrier = -618;
inline constexpr int kZmSentNoFiles = -619;

struct ZmodemTimings {
  int headerTimeoutMs = 10000;  // the longest wait for the other side's next frame
  int maxErrors = 10;           // bad frames or timeouts in a row before giving up
};

struct ZmodemSendOptions {
  ZmodemTimings timings;
  bool recovery = true;  // offer to resume a file the receiver already holds in part
};

// Sends one file from the host path `path`, offered under `offeredName`. The number of files
// sent (1, or 0 when the receiver skipped it) or a negative result.
int ZmodemSend(ByteChannel& channel, const std::string& path, const std::string& offeredName,
               const ZmodemSendOptions& options = {});

// What a receiver takes. A peer controls every offer, so each one is checked: the name must
// be accepted, the size must not exceed the cap, and the bytes always go into a fresh
// temporary file in `directory` (never into, or onto the end of, a file that is there).
struct ZmodemReceivePolicy {
  std::string directory;                              // host directory of the temporary file
  std::function<bool(const std::string&)> accept;     // the offered name; none accepts all
  uint64_t maxSize = 1u << 20;
  int maxFiles = 1;                                   // later offers are skipped
  ZmodemTimings timings;
};

struct ZmodemReceived {
  std::string offeredName;
  std::string temporaryPath;  // the received bytes; the caller renames or removes it
  uint64_t size = 0;
};

// Receives up to policy.maxFiles files: the number received or a negative result. A file
// that did not arrive whole leaves no temporary file behind.
int ZmodemReceive(ByteChannel& channel, const ZmodemReceivePolicy& policy, ZmodemReceived& received);

// Whether a name offered by a peer can be a file name here at all: no directory parts, no
// "..", no drive, no control characters, not empty.
bool PlainOfferedName(const std::string& name);

}  // namespace serial
