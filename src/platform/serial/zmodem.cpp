#include "platform/serial/zmodem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/serial/crc.h"

namespace serial {
namespace {

// Framing bytes.
constexpr uint8_t ZPAD = '*';
constexpr uint8_t ZDLE = 0x18;  // also CAN
constexpr uint8_t ZBIN = 'A';
constexpr uint8_t ZHEX = 'B';
constexpr uint8_t ZBIN32 = 'C';
constexpr uint8_t XON = 0x11;
constexpr uint8_t XOFF = 0x13;
// Subpacket ends after ZDLE.
constexpr uint8_t ZCRCE = 'h';  // end of frame, a header follows
constexpr uint8_t ZCRCG = 'i';  // more data follows at once
constexpr uint8_t ZCRCQ = 'j';  // more data follows, acknowledge it
constexpr uint8_t ZCRCW = 'k';  // end of frame, acknowledge it
constexpr uint8_t ZRUB0 = 'l';  // an escaped 0x7F
constexpr uint8_t ZRUB1 = 'm';  // an escaped 0xFF

// Frame types.
enum : int {
  ZRQINIT = 0, ZRINIT = 1, ZSINIT = 2, ZACK = 3, ZFILE = 4, ZSKIP = 5, ZNAK = 6, ZABORT = 7, ZFIN = 8,
  ZRPOS = 9, ZDATA = 10, ZEOF = 11, ZFERR = 12, ZCRC = 13, ZCHALLENGE = 14, ZCOMPL = 15, ZCAN = 16,
  ZFREECNT = 17, ZCOMMAND = 18, ZSTDERR = 19,
};

// ZRINIT capabilities, in its flag byte ZF0 (the header's fourth byte).
constexpr uint8_t CANFDX = 0x01;
constexpr uint8_t CANOVIO = 0x02;
constexpr uint8_t CANFC32 = 0x20;
constexpr uint8_t ESCCTL = 0x40;
// ZFILE conversion option in ZF0.
constexpr uint8_t ZCBIN = 1;
constexpr uint8_t ZCRESUM = 3;

constexpr int kSubpacket = 1024;
constexpr int kLargestSubpacket = 8192;  // what a receiver takes from a peer before calling it damage
// Bytes between frames before a header search gives up: a sender streams on for a while
// before it sees a request to go back, and all of that is garbage to the search.
constexpr int kGarbageLimit = 32 * 1024;

// A read result past the bytes: a subpacket end (flagged) or one of the failures.
constexpr int kGotEnd = 0x100;
constexpr int kBadFrame = -100;

using Header = std::array<uint8_t, 4>;

Header Position(uint64_t pos) {
  return {static_cast<uint8_t>(pos), static_cast<uint8_t>(pos >> 8), static_cast<uint8_t>(pos >> 16),
          static_cast<uint8_t>(pos >> 24)};
}

uint32_t PositionOf(const Header& h) {
  return uint32_t{h[0]} | uint32_t{h[1]} << 8 | uint32_t{h[2]} << 16 | uint32_t{h[3]} << 24;
}

int FromReadFailure(int r) {
  if (r == kReadClosed) return kZmLostCarrier;
  if (r == kReadAborted) return kZmUserAbort;
  return kZmTimeout;
}

// One side of a session: the escaping, the headers and subpackets on the channel.
class Link {
 public:
  Link(ByteChannel& channel, const ZmodemTimings& timings) : channel_(channel), timings_(timings) {}

  void UseCrc32(bool on) { crc32_ = on; }
  void EscapeControls(bool on) { escapeControls_ = on; }

  // ---- writing
  void Raw(uint8_t c) { out_.push_back(c); }
  void Escaped(uint8_t c) {
    const bool special = c == ZDLE || c == 0x10 || c == 0x90 || c == XON || c == 0x91 || c == XOFF || c == 0x93 ||
                         (escapeControls_ && (c & 0x60) == 0) || (c == '\r' && (last_ & 0x7F) == '@');
    if (special) {
      out_.push_back(ZDLE);
      c ^= 0x40;
    }
    out_.push_back(c);
    last_ = c;
  }
  bool Flush() {
    const bool ok = out_.empty() || channel_.Write(out_.data(), out_.size());
    out_.clear();
    return ok;
  }

  bool SendHexHeader(int type, const Header& h) {
    static const char kHex[] = "0123456789abcdef";
    const auto hex = [&](uint8_t b) {
      Raw(static_cast<uint8_t>(kHex[b >> 4]));
      Raw(static_cast<uint8_t>(kHex[b & 15]));
    };
    Raw(ZPAD);
    Raw(ZPAD);
    Raw(ZDLE);
    Raw(ZHEX);
    uint16_t crc = Crc16Update(0, static_cast<uint8_t>(type));
    hex(static_cast<uint8_t>(type));
    for (uint8_t b : h) {
      hex(b);
      crc = Crc16Update(crc, b);
    }
    hex(static_cast<uint8_t>(crc >> 8));
    hex(static_cast<uint8_t>(crc));
    Raw('\r');
    Raw(0x8A);
    if (type != ZFIN && type != ZACK) Raw(XON);
    return Flush();
  }

  bool SendBinaryHeader(int type, const Header& h) {
    Raw(ZPAD);
    Raw(ZDLE);
    Raw(crc32_ ? ZBIN32 : ZBIN);
    Escaped(static_cast<uint8_t>(type));
    for (uint8_t b : h) Escaped(b);
    std::array<uint8_t, 5> body{static_cast<uint8_t>(type), h[0], h[1], h[2], h[3]};
    if (crc32_) {
      const uint32_t crc = Crc32(body.data(), body.size());
      for (int i = 0; i < 4; ++i) Escaped(static_cast<uint8_t>(crc >> (8 * i)));
    } else {
      const uint16_t crc = Crc16(body.data(), body.size());
      Escaped(static_cast<uint8_t>(crc >> 8));
      Escaped(static_cast<uint8_t>(crc));
    }
    return Flush();
  }

  bool SendSubpacket(const uint8_t* data, size_t n, uint8_t end) {
    for (size_t i = 0; i < n; ++i) Escaped(data[i]);
    Raw(ZDLE);
    Raw(end);
    if (crc32_) {
      uint32_t crc = 0xFFFFFFFFu;
      for (size_t i = 0; i < n; ++i) crc = Crc32Update(crc, data[i]);
      crc = ~Crc32Update(crc, end);
      for (int i = 0; i < 4; ++i) Escaped(static_cast<uint8_t>(crc >> (8 * i)));
    } else {
      uint16_t crc = Crc16(data, n);
      crc = Crc16Update(crc, end);
      Escaped(static_cast<uint8_t>(crc >> 8));
      Escaped(static_cast<uint8_t>(crc));
    }
    if (end == ZCRCW) Raw(XON);
    return Flush();
  }

  // The abort: eight CANs and as many backspaces to wipe them from a terminal.
  void Cancel() {
    for (int i = 0; i < 8; ++i) Raw(ZDLE);
    for (int i = 0; i < 8; ++i) Raw(0x08);
    Flush();
  }

  // ---- reading
  // A byte off the line, flow-control bytes dropped.
  int Byte(int timeoutMs) {
    if (pushed_ >= 0) {
      const int c = pushed_;
      pushed_ = -1;
      return c;
    }
    for (;;) {
      const int c = channel_.Read(timeoutMs);
      if (c < 0) return c;
      if (c == XON || c == XOFF || c == 0x91 || c == 0x93) continue;
      return c;
    }
  }
  void PushBack(int c) { pushed_ = c; }

  // A byte of a header or subpacket with ZDLE sequences undone; a subpacket end comes back
  // with kGotEnd added, five CANs in a row as kZmRemoteCancel.
  int Unescaped() {
    int c = Byte(timings_.headerTimeoutMs);
    if (c < 0) return FromReadFailure(c);
    if (c != ZDLE) return c;
    int cans = 1;
    for (;;) {
      c = Byte(timings_.headerTimeoutMs);
      if (c < 0) return FromReadFailure(c);
      if (c != ZDLE) break;
      if (++cans >= 5) return kZmRemoteCancel;
    }
    switch (c) {
      case ZCRCE:
      case ZCRCG:
      case ZCRCQ:
      case ZCRCW:
        return kGotEnd | c;
      case ZRUB0:
        return 0x7F;
      case ZRUB1:
        return 0xFF;
      default:
        if ((c & 0x60) == 0x40) return c ^ 0x40;
        return kBadFrame;
    }
  }

  // The next header: its type, with its four bytes in `h`; kBadFrame for a damaged one, or
  // a failure. `crc32` tells which check the header carried (and so its subpacket).
  int ReadHeader(Header& h) {
    int garbage = 0;
    int cans = 0;
    for (;;) {
      int c = Byte(timings_.headerTimeoutMs);
      if (c < 0) return FromReadFailure(c);
      if (c == ZDLE) {
        if (++cans >= 5) return kZmRemoteCancel;
      } else {
        cans = 0;
      }
      if (c != ZPAD) {
        if (++garbage > kGarbageLimit) return kBadFrame;
        continue;
      }
      do {
        c = Byte(timings_.headerTimeoutMs);
        if (c < 0) return FromReadFailure(c);
      } while (c == ZPAD);
      if (c != ZDLE) continue;
      c = Byte(timings_.headerTimeoutMs);
      if (c < 0) return FromReadFailure(c);
      int type = kBadFrame;
      if (c == ZHEX) type = ReadHexHeader(h);
      if (c == ZBIN || c == ZBIN32) type = ReadBinaryHeader(h, c == ZBIN32);
      // A header that fails its check is as good as garbage: data streamed after a request
      // to go back can look like the start of one. Only the garbage limit or a time-out ends
      // the search, and then the caller asks again.
      if (type != kBadFrame) return type;
      garbage += 16;
      if (garbage > kGarbageLimit) return kBadFrame;
    }
  }

  // A subpacket into `data`: its end byte, kBadFrame for a damaged one, or a failure.
  int ReadSubpacket(std::vector<uint8_t>& data) {
    data.clear();
    for (;;) {
      const int c = Unescaped();
      if (c < 0) return c;
      if (c & kGotEnd) {
        const uint8_t end = static_cast<uint8_t>(c & 0xFF);
        return CheckSubpacket(data, end) ? end : kBadFrame;
      }
      if (data.size() >= static_cast<size_t>(kLargestSubpacket)) return kZmBadPacketSize;
      data.push_back(static_cast<uint8_t>(c));
    }
  }

  // A header read that waits at most `ms` for it to start.
  int ReadHeaderWithin(Header& h, int ms) {
    const int kept = timings_.headerTimeoutMs;
    timings_.headerTimeoutMs = ms;
    const int type = ReadHeader(h);
    timings_.headerTimeoutMs = kept;
    return type;
  }

  bool HeaderWasCrc32() const { return headerCrc32_; }
  const ZmodemTimings& timings() const { return timings_; }
  ByteChannel& channel() { return channel_; }

 private:
  int HexDigit() {
    const int c = Byte(timings_.headerTimeoutMs);
    if (c < 0) return FromReadFailure(c);
    const int v = c & 0x7F;
    if (v >= '0' && v <= '9') return v - '0';
    if (v >= 'a' && v <= 'f') return v - 'a' + 10;
    if (v >= 'A' && v <= 'F') return v - 'A' + 10;
    return kBadFrame;
  }
  int HexByte() {
    const int hi = HexDigit();
    if (hi < 0) return hi;
    const int lo = HexDigit();
    if (lo < 0) return lo;
    return hi << 4 | lo;
  }

  int ReadHexHeader(Header& h) {
    std::array<int, 7> v{};
    for (int& x : v) {
      x = HexByte();
      if (x < 0) return x;
    }
    std::array<uint8_t, 5> body{};
    for (int i = 0; i < 5; ++i) body[static_cast<size_t>(i)] = static_cast<uint8_t>(v[static_cast<size_t>(i)]);
    if (Crc16(body.data(), body.size()) != (v[5] << 8 | v[6])) return kBadFrame;
    for (int i = 0; i < 4; ++i) h[static_cast<size_t>(i)] = body[static_cast<size_t>(i + 1)];
    headerCrc32_ = false;
    // The line end after a hex header; anything else is the start of what follows.
    int c = Byte(100);
    if (c == '\r' || c == 0x8D) c = Byte(100);
    if (c >= 0 && c != '\n' && c != 0x8A) PushBack(c);
    return body[0];
  }

  int ReadBinaryHeader(Header& h, bool crc32) {
    std::array<uint8_t, 5> body{};
    for (uint8_t& b : body) {
      const int c = Unescaped();
      if (c < 0) return c;
      if (c & kGotEnd) return kBadFrame;
      b = static_cast<uint8_t>(c);
    }
    const int checkBytes = crc32 ? 4 : 2;
    uint32_t check = 0;
    for (int i = 0; i < checkBytes; ++i) {
      const int c = Unescaped();
      if (c < 0) return c;
      if (c & kGotEnd) return kBadFrame;
      check = crc32 ? check | static_cast<uint32_t>(c) << (8 * i) : check << 8 | static_cast<uint32_t>(c);
    }
    const bool good = crc32 ? Crc32(body.data(), body.size()) == check : Crc16(body.data(), body.size()) == check;
    if (!good) return kBadFrame;
    for (int i = 0; i < 4; ++i) h[static_cast<size_t>(i)] = body[static_cast<size_t>(i + 1)];
    headerCrc32_ = crc32;
    return body[0];
  }

  bool CheckSubpacket(const std::vector<uint8_t>& data, uint8_t end) {
    const int checkBytes = headerCrc32_ ? 4 : 2;
    uint32_t check = 0;
    for (int i = 0; i < checkBytes; ++i) {
      const int c = Unescaped();
      if (c < 0 || (c & kGotEnd)) return false;
      check = headerCrc32_ ? check | static_cast<uint32_t>(c) << (8 * i) : check << 8 | static_cast<uint32_t>(c);
    }
    if (headerCrc32_) {
      uint32_t crc = 0xFFFFFFFFu;
      for (uint8_t b : data) crc = Crc32Update(crc, b);
      return ~Crc32Update(crc, end) == check;
    }
    return Crc16Update(Crc16(data.data(), data.size()), end) == check;
  }

  ByteChannel& channel_;
  ZmodemTimings timings_;
  std::vector<uint8_t> out_;
  bool crc32_ = false;
  bool escapeControls_ = false;
  bool headerCrc32_ = false;
  uint8_t last_ = 0;
  int pushed_ = -1;
};

// ---- sending

class Sender {
 public:
  Sender(ByteChannel& channel, const ZmodemSendOptions& options) : link_(channel, options.timings), options_(options) {}

  int Run(const std::string& path, const std::string& offeredName) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return kZmCannotOpenFile;
    struct stat st {};
    ::fstat(::fileno(file), &st);
    const int result = Session(file, static_cast<uint64_t>(st.st_size), static_cast<long>(st.st_mtime), offeredName);
    std::fclose(file);
    if (result < 0 && result != kZmRemoteCancel && result != kZmLostCarrier) link_.Cancel();
    return result;
  }

 private:
  int Session(std::FILE* file, uint64_t size, long mtime, const std::string& name) {
    // Wake a receiver waiting at a shell, then ask for its capabilities.
    const uint8_t wake[] = {'r', 'z', '\r'};
    link_.channel().Write(wake, sizeof wake);
    int result = AwaitReceiver();
    if (result < 0) return result;
    result = SendFile(file, size, mtime, name);
    if (result < 0) return result;
    const int finished = Finish();
    return finished < 0 ? finished : result;
  }

  int AwaitReceiver() {
    int errors = 0;
    link_.SendHexHeader(ZRQINIT, {0, 0, 0, 0});
    for (;;) {
      Header h{};
      const int type = link_.ReadHeader(h);
      if (type == ZRINIT) {
        link_.UseCrc32(h[3] & CANFC32);
        link_.EscapeControls(h[3] & ESCCTL);
        receiverBuffer_ = h[0] | h[1] << 8;
        overlapped_ = (h[3] & CANOVIO) && (h[3] & CANFDX);
        return 0;
      }
      if (type == ZCHALLENGE) {
        link_.SendHexHeader(ZACK, h);
        continue;
      }
      if (type == kZmRemoteCancel || type == kZmUserAbort || type == kZmLostCarrier) return type;
      if (type == ZRQINIT || type == ZCOMMAND) continue;  // an echo of our own request, or a command we refuse
      if (++errors > options_.timings.maxErrors) return type == kZmTimeout ? kZmTimeout : kZmTooManyErrors;
      link_.SendHexHeader(ZRQINIT, {0, 0, 0, 0});
    }
  }

  bool SendFileHeader(uint64_t size, long mtime, const std::string& name) {
    char info[128];
    const int n = std::snprintf(info, sizeof info, "%llu %lo %o 0 1 %llu", static_cast<unsigned long long>(size), mtime,
                                0644u, static_cast<unsigned long long>(size));
    std::vector<uint8_t> data(name.begin(), name.end());
    data.push_back(0);
    data.insert(data.end(), info, info + n);
    data.push_back(0);
    return link_.SendBinaryHeader(ZFILE, {0, 0, 0, options_.recovery ? ZCRESUM : ZCBIN}) &&
           link_.SendSubpacket(data.data(), data.size(), ZCRCW);
  }

  int SendFile(std::FILE* file, uint64_t size, long mtime, const std::string& name) {
    int errors = 0;
    if (!SendFileHeader(size, mtime, name)) return kZmSendFailed;
    for (;;) {
      Header h{};
      int type = link_.ReadHeader(h);
      // A receiver repeats its ZRINIT while it waits; one that crossed our file header is
      // stale when its answer follows at once.
      for (int stale = 0; type == ZRINIT && stale < 4; ++stale) {
        const int next = link_.ReadHeaderWithin(h, 500);
        if (next == kZmTimeout) break;
        type = next;
      }
      switch (type) {
        case ZRPOS: {
          const int sent = SendData(file, size, PositionOf(h));
          if (sent != 1) return sent;
          return 1;
        }
        case ZSKIP:
          return 0;
        case ZCRC: {
          // The receiver compares what it holds with the start of our file.
          const uint32_t length = PositionOf(h);
          const uint32_t crc = FileCrc(file, length == 0 ? size : length);
          link_.SendHexHeader(ZCRC, Position(crc));
          continue;
        }
        case ZRINIT:  // it did not hear the file header
          break;
        case ZFERR:
        case ZABORT:
          return kZmFileIo;
        case kZmRemoteCancel:
        case kZmUserAbort:
        case kZmLostCarrier:
          return type;
        default:
          break;
      }
      if (++errors > options_.timings.maxErrors) return type == kZmTimeout ? kZmTimeout : kZmTooManyErrors;
      if (!SendFileHeader(size, mtime, name)) return kZmSendFailed;
    }
  }

  uint32_t FileCrc(std::FILE* file, uint64_t length) {
    std::fseek(file, 0, SEEK_SET);
    uint32_t crc = 0xFFFFFFFFu;
    for (uint64_t i = 0; i < length; ++i) {
      const int c = std::fgetc(file);
      if (c == EOF) break;
      crc = Crc32Update(crc, static_cast<uint8_t>(c));
    }
    return ~crc;
  }

  // Looks for a header the receiver sent while we streamed; its type, or -1 for none.
  int Interrupted(Header& h) {
    for (;;) {
      const int c = link_.Byte(0);
      if (c == kReadClosed) return kZmLostCarrier;
      if (c == kReadAborted) return kZmUserAbort;
      if (c < 0) return -1;
      if (c == ZPAD) {
        link_.PushBack(c);
        return link_.ReadHeader(h);
      }
      if (c == ZDLE) {
        link_.PushBack(c);
        const int t = link_.ReadHeader(h);
        return t == kZmRemoteCancel ? t : -1;
      }
    }
  }

  // Streams the file from `pos`, going back to wherever the receiver asks, until it takes
  // the end: 1, or a failure.
  int SendData(std::FILE* file, uint64_t size, uint64_t pos) {
    int errors = 0;
    uint64_t furthest = pos;
    std::vector<uint8_t> block(kSubpacket);
    for (;;) {
      if (pos > size) pos = size;
      if (std::fseek(file, static_cast<long>(pos), SEEK_SET) != 0) return kZmFileIo;
      if (!link_.SendBinaryHeader(ZDATA, Position(pos))) return kZmSendFailed;
      bool restart = false;
      uint64_t sinceAck = 0;
      for (;;) {
        const size_t n = std::fread(block.data(), 1, block.size(), file);
        if (n == 0 && std::ferror(file)) return kZmFileIo;
        pos += n;
        const bool last = pos >= size || n < block.size();
        sinceAck += n;
        // A receiver with a small buffer, or one that cannot overlap, acknowledges each window.
        const bool window = (receiverBuffer_ > 0 && sinceAck + kSubpacket > static_cast<uint64_t>(receiverBuffer_)) ||
                            !overlapped_;
        const uint8_t end = last ? ZCRCE : (window ? ZCRCW : ZCRCG);
        if (!link_.SendSubpacket(block.data(), n, end)) return kZmSendFailed;
        if (end == ZCRCW) {
          sinceAck = 0;
          Header h{};
          const int type = link_.ReadHeader(h);
          if (type == ZACK) continue;
          if (type == ZRPOS) {
            pos = PositionOf(h);
            restart = true;
            break;
          }
          if (type == kZmRemoteCancel || type == kZmUserAbort || type == kZmLostCarrier) return type;
          if (++errors > options_.timings.maxErrors) return kZmTooManyErrors;
          restart = true;
          break;
        }
        if (last) break;
        Header h{};
        const int type = Interrupted(h);
        if (type == ZRPOS) {
          // Going back counts as an error only while the receiver gets no further.
          if (PositionOf(h) > furthest) errors = 0;
          furthest = std::max<uint64_t>(furthest, PositionOf(h));
          pos = PositionOf(h);
          if (++errors > options_.timings.maxErrors) return kZmTooManyErrors;
          restart = true;
          break;
        }
        if (type == kZmRemoteCancel || type == kZmUserAbort || type == kZmLostCarrier) return type;
      }
      if (restart) continue;
      // The end of the file: wait for the receiver to take it.
      for (;;) {
        link_.SendBinaryHeader(ZEOF, Position(pos));
        Header h{};
        const int type = link_.ReadHeader(h);
        if (type == ZRINIT || type == ZSKIP) return 1;
        if (type == ZRPOS) {
          if (PositionOf(h) > furthest) errors = 0;
          furthest = std::max<uint64_t>(furthest, PositionOf(h));
          pos = PositionOf(h);
          restart = true;
          break;
        }
        if (type == ZACK) continue;
        if (type == kZmRemoteCancel || type == kZmUserAbort || type == kZmLostCarrier) return type;
        if (++errors > options_.timings.maxErrors) return type == kZmTimeout ? kZmTimeout : kZmTooManyErrors;
      }
      if (++errors > options_.timings.maxErrors) return kZmTooManyErrors;
    }
  }

  int Finish() {
    for (int tries = 0; tries <= options_.timings.maxErrors; ++tries) {
      link_.SendHexHeader(ZFIN, {0, 0, 0, 0});
      Header h{};
      int type = link_.ReadHeader(h);
      // Headers still on their way from the file's end are passed over, not answered.
      for (int stale = 0; type >= 0 && type != ZFIN && stale < 8; ++stale) type = link_.ReadHeaderWithin(h, 1000);
      if (type == ZFIN) {
        const uint8_t over[] = {'O', 'O'};
        link_.channel().Write(over, sizeof over);
        link_.channel().Drain();
        // Stay on the line a moment: a receiver that missed "OO" repeats its ZFIN, and must
        // find someone there rather than a broken line.
        for (int quiet = 0; quiet < 3;) {
          const int c = link_.Byte(100);
          if (c == kReadClosed) break;
          if (c == kReadTimeout) ++quiet;
        }
        return 0;
      }
      if (type == kZmRemoteCancel || type == kZmLostCarrier) return 0;  // the file is across already
    }
    return 0;
  }

  Link link_;
  ZmodemSendOptions options_;
  int receiverBuffer_ = 0;
  bool overlapped_ = true;
};

// ---- receiving

class Receiver {
 public:
  Receiver(ByteChannel& channel, const ZmodemReceivePolicy& policy) : link_(channel, policy.timings), policy_(policy) {}
  ~Receiver() { Discard(); }

  int Run(ZmodemReceived& received) {
    const int result = Session();
    if (result < 0) {
      Discard();
      if (result != kZmRemoteCancel && result != kZmLostCarrier) link_.Cancel();
      return result;
    }
    if (files_ > 0) received = done_;
    return files_;
  }

 private:
  bool SendInit() {
    // Full duplex, overlapped I/O, CRC-32; no buffer limit (the whole file streams).
    return link_.SendHexHeader(ZRINIT, {0, 0, 0, CANFDX | CANOVIO | CANFC32});
  }

  int Session() {
    int errors = 0;
    uint32_t progress = 0;
    SendInit();
    for (;;) {
      Header h{};
      const int type = link_.ReadHeader(h);
      switch (type) {
        case ZRQINIT:
          SendInit();
          continue;
        case ZSINIT: {
          std::vector<uint8_t> attention;
          if (link_.ReadSubpacket(attention) < 0) break;
          link_.EscapeControls(h[3] & ESCCTL);
          link_.SendHexHeader(ZACK, {0, 0, 0, 0});
          continue;
        }
        case ZFILE: {
          const int r = OfferedFile();
          if (r < 0) return r;
          if (r == 0) break;  // damaged: ask again
          errors = 0;
          continue;
        }
        case ZDATA: {
          if (!file_) {
            SendInit();
            continue;
          }
          const int r = Data(PositionOf(h));
          if (r < 0) return r;
          // A damaged frame has asked for the data again already.
          // Errors count while no data gets through; any progress starts the count again.
          if (r == 0 && offset_ > progress) errors = 0;
          progress = offset_;
          if (r == 0 && ++errors > policy_.timings.maxErrors) return kZmTooManyErrors;
          if (r == 1) errors = 0;
          continue;
        }
        case ZEOF:
          if (file_ && PositionOf(h) == offset_) {
            if (!Close()) return kZmFileIo;
            ++files_;
            SendInit();
            errors = 0;
          }
          continue;  // an end at another place is stale: the data still to come decides
        case ZFIN: {
          link_.SendHexHeader(ZFIN, {0, 0, 0, 0});
          // "OO" ends the session; it may never come.
          for (int i = 0; i < 2; ++i)
            if (link_.Byte(500) < 0) break;
          return files_;
        }
        case ZCOMMAND:
          // A peer never runs commands here.
          link_.SendHexHeader(ZCOMPL, {0, 0, 0, 0});
          continue;
        case kZmRemoteCancel:
        case kZmUserAbort:
        case kZmLostCarrier:
          return type;
        default:
          break;
      }
      if (++errors > policy_.timings.maxErrors) return type == kZmTimeout ? kZmTimeout : kZmTooManyErrors;
      if (file_) {
        link_.SendHexHeader(ZRPOS, Position(offset_));
      } else {
        SendInit();
      }
    }
  }

  // A file offer: 1 answered, 0 damaged, or a failure.
  int OfferedFile() {
    std::vector<uint8_t> info;
    const int end = link_.ReadSubpacket(info);
    if (end == kZmRemoteCancel || end == kZmUserAbort || end == kZmLostCarrier || end == kZmTimeout) return end;
    if (end < 0) return 0;
    const auto zero = std::find(info.begin(), info.end(), uint8_t{0});
    const std::string name(info.begin(), zero);
    unsigned long long size = 0;
    bool sized = false;
    if (zero != info.end()) {
      const std::string rest(zero + 1, std::find(zero + 1, info.end(), uint8_t{0}));
      sized = std::sscanf(rest.c_str(), "%llu", &size) == 1;
    }
    const bool wanted = files_ < policy_.maxFiles && !file_ && PlainOfferedName(name) &&
                        (!policy_.accept || policy_.accept(name)) && (!sized || size <= policy_.maxSize);
    if (!wanted) {
      link_.SendHexHeader(ZSKIP, {0, 0, 0, 0});
      return 1;
    }
    if (!Open(name)) {
      link_.SendHexHeader(ZSKIP, {0, 0, 0, 0});
      return 1;
    }
    // Always from the start: the bytes go into a fresh file, so no offer can make us add to
    // one that is there.
    link_.SendHexHeader(ZRPOS, Position(0));
    return 1;
  }

  // The subpackets of one data frame: 1 when it ended well, 0 after asking to resend, or a
  // failure.
  int Data(uint32_t pos) {
    if (pos != offset_) {
      link_.SendHexHeader(ZRPOS, Position(offset_));
      return 0;
    }
    std::vector<uint8_t> data;
    for (;;) {
      const int end = link_.ReadSubpacket(data);
      if (end == kZmRemoteCancel || end == kZmUserAbort || end == kZmLostCarrier) return end;
      if (end < 0) {
        link_.SendHexHeader(ZRPOS, Position(offset_));
        return 0;
      }
      if (offset_ + data.size() > policy_.maxSize) {
        link_.SendHexHeader(ZFERR, Position(offset_));
        return kZmBadPacketSize;
      }
      if (!data.empty() && std::fwrite(data.data(), 1, data.size(), file_) != data.size()) return kZmFileIo;
      offset_ += static_cast<uint32_t>(data.size());
      if (end == ZCRCW || end == ZCRCQ) link_.SendHexHeader(ZACK, Position(offset_));
      if (end == ZCRCE || end == ZCRCW) return 1;
    }
  }

  bool Open(const std::string& name) {
    std::string pattern = policy_.directory.empty() ? std::string(".") : policy_.directory;
    pattern += "/.zmodem-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    const int fd = ::mkstemp(buffer.data());
    if (fd < 0) return false;
    file_ = ::fdopen(fd, "wb");
    if (!file_) {
      ::close(fd);
      ::unlink(buffer.data());
      return false;
    }
    temporary_ = buffer.data();
    current_ = name;
    offset_ = 0;
    return true;
  }

  bool Close() {
    const bool ok = std::fflush(file_) == 0 && ::fsync(::fileno(file_)) == 0;
    std::fclose(file_);
    file_ = nullptr;
    if (!ok) {
      ::unlink(temporary_.c_str());
      return false;
    }
    done_ = ZmodemReceived{current_, temporary_, offset_};
    temporary_.clear();
    return true;
  }

  // A file that did not arrive whole leaves nothing behind.
  void Discard() {
    if (file_) {
      std::fclose(file_);
      file_ = nullptr;
      ::unlink(temporary_.c_str());
    }
  }

  Link link_;
  ZmodemReceivePolicy policy_;
  std::FILE* file_ = nullptr;
  std::string temporary_;
  std::string current_;
  uint32_t offset_ = 0;
  int files_ = 0;
  ZmodemReceived done_;
};

}  // namespace

bool PlainOfferedName(const std::string& name) {
  if (name.empty() || name == "." || name == ".." || name.find("..") != std::string::npos) return false;
  for (unsigned char c : name)
    if (c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':') return false;
  return true;
}

int ZmodemSend(ByteChannel& channel, const std::string& path, const std::string& offeredName,
               const ZmodemSendOptions& options) {
  Sender sender(channel, options);
  return sender.Run(path, offeredName);
}

int ZmodemReceive(ByteChannel& channel, const ZmodemReceivePolicy& policy, ZmodemReceived& received) {
  Receiver receiver(channel, policy);
  return receiver.Run(received);
}

}  // namespace serial
