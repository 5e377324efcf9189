/*
 * Decodes the first image of a GIF into a surface. GifDecode walks the header, colour tables and
 * extensions by a running offset that it checks against the data, then draws codes of growing
 * width from CodeReader and expands them through linked prefix and suffix tables. Pixels are
 * placed as they come out, so a damaged file can leave part of a picture behind along with its
 * error code. GifDisplay reads the bytes from a file and decodes them into the drawing target.
 */
#include "platform/gif.h"

#include <algorithm>

#include "platform/byte_codec.h"
#include "platform/palette.h"

namespace platform {
namespace {

// Codes are at most 12 bits wide, which bounds the tables.
constexpr int kMaxCodes = 4096;

// Reads the image data's sub-blocks as one stream of LZW codes, least significant bit first.
class CodeReader {
 public:
  CodeReader(std::span<const uint8_t> d, size_t at) : d_(d), at_(at) {}
  // -1 when the data ends.
  int Next(int bits) {
    while (have_ < bits) {
      if (left_ == 0) {
        // A sub-block of length 0 closes the image data. Running out of bytes is treated the same
        // way, and any bits left over are dropped.
        if (done_ || at_ >= d_.size() || d_[at_] == 0) return done_ = true, -1;
        left_ = d_[at_++];
      }
      if (at_ >= d_.size()) return done_ = true, -1;
      // The new byte goes above the bits still held. At most 11 are waiting when a byte is added,
      // so 32 bits are ample.
      acc_ |= static_cast<uint32_t>(d_[at_++]) << have_;
      have_ += 8;
      --left_;
    }
    const int code = static_cast<int>(acc_ & ((1u << bits) - 1));
    acc_ >>= bits;
    have_ -= bits;
    return code;
  }

 private:
  std::span<const uint8_t> d_;
  size_t at_;
  int left_ = 0;
  uint32_t acc_ = 0;
  int have_ = 0;
  bool done_ = false;
};

// Row of the n-th stored line of an interlaced picture.
int InterlacedRow(int n, int h) {
  const int passes[4][2] = {{0, 8}, {4, 8}, {2, 4}, {1, 2}};
  for (const auto& p : passes) {
    const int rows = (h - p[0] + p[1] - 1) / p[1];
    if (n < rows) return p[0] + n * p[1];
    n -= std::max(rows, 0);
  }
  return h;
}

// Leaves the offset just past the closing zero length. A block that reaches beyond the data ends
// the loop and gives false.
bool SkipSubBlocks(std::span<const uint8_t> d, size_t& at) {
  while (at < d.size()) {
    const uint8_t n = d[at++];
    if (n == 0) return true;
    at += n;
  }
  return false;
}

}  // namespace

int GifDecode(std::span<const uint8_t> d, int options, const Surface& target) {
  if (d.size() < 13 || !std::equal(d.begin(), d.begin() + 3, "GIF")) return kImageBadData;
  size_t at = 13;
  const uint8_t* palette = nullptr;
  int colours = 0;
  if (d[10] & 0x80) {
    // The low three bits give 2 to 256 colours: 0 means 2 and 7 means 256.
    colours = 2 << (d[10] & 7);
    if (at + colours * 3 > d.size()) return kImageBadData;
    palette = d.data() + at;
    at += colours * 3;
  }
  // Extensions come before the first image; they change nothing we show.
  while (at < d.size() && d[at] == 0x21) {
    // Steps over the 0x21 and the label byte to the first sub-block.
    at += 2;
    if (!SkipSubBlocks(d, at)) return kImageBadData;
  }
  if (at + 10 > d.size() || d[at] != 0x2C) return kImageBadData;
  int left = Le16(d, at + 1), top = Le16(d, at + 3);
  const int w = Le16(d, at + 5), h = Le16(d, at + 7);
  const uint8_t flags = d[at + 9];
  at += 10;
  if (w == 0 || h == 0) return kImageBadData;
  if (flags & 0x80) {
    colours = 2 << (flags & 7);
    if (at + colours * 3 > d.size()) return kImageBadData;
    palette = d.data() + at;
    at += colours * 3;
  }
  if (at >= d.size()) return kImageBadData;
  const int minBits = d[at++];
  if (minBits < 1 || minBits > 11) return kImageBadData;
  if (options & kAtCursor) {
    left = GetCursor().x;
    top = GetCursor().y;
  }

  // With minBits 8, clear is 256, end is 257, the first free code is 258 and codes start 9 bits
  // wide.
  const int clear = 1 << minBits, end = clear + 1;
  // The tables are shared by all calls, so two decodes must not overlap. Only entries below next
  // are read, so leftovers from an earlier picture do not matter.
  static uint16_t prefix[kMaxCodes];
  static uint8_t suffix[kMaxCodes], first[kMaxCodes];
  static uint8_t stack[kMaxCodes + 1];
  for (int i = 0; i < clear; ++i) suffix[i] = first[i] = static_cast<uint8_t>(i);
  CodeReader codes(d, at);
  int bits = minBits + 1, next = end + 1, old = -1;
  const long long total = static_cast<long long>(w) * h;
  long long written = 0;
  const bool interlaced = flags & 0x40;
  auto put = [&](uint8_t v) {
    // Pixels beyond the picture's area are dropped. Those outside the target are not drawn but
    // still count, which keeps the position right for the rest.
    if (written >= total) return;
    const int x = static_cast<int>(written % w), n = static_cast<int>(written / w);
    const int y = top + (interlaced ? InterlacedRow(n, h) : n);
    if (target.pixels && target.Contains(left + x, y)) target.Row(y)[left + x] = v;
    ++written;
  };
  int result = kImageOk;
  for (;;) {
    const int code = codes.Next(bits);
    if (code < 0) break;
    if (code == clear) {
      bits = minBits + 1;
      next = end + 1;
      old = -1;
      continue;
    }
    if (code == end) break;
    // The first code after a clear has no predecessor, so it must be a plain pixel value and
    // defines no new string.
    if (old < 0) {
      if (code >= clear) {
        result = kImageBadData;
        break;
      }
      put(static_cast<uint8_t>(code));
      old = code;
      continue;
    }
    int walk = code, depth = 0;
    uint8_t tail = 0;
    // With old = 5 and next = 258, code 258 yields 5 5.
    if (code == next) {  // the string just being defined: old's string and its first byte
      tail = first[old];
      walk = old;
    } else if (code > next) {  // a code not defined yet
      result = kImageBadData;
      break;
    }
    // The chain gives the string from its last byte to its first, so the stack turns it round.
    // Each prefix is lower than its own code, so the walk ends.
    while (walk >= clear) {
      stack[depth++] = suffix[walk];
      walk = prefix[walk];
    }
    stack[depth++] = static_cast<uint8_t>(walk);
    while (depth > 0) put(stack[--depth]);
    if (code == next) put(tail);
    // A full table stays as it is until a clear code, and decoding goes on with the codes it has.
    if (next < kMaxCodes) {
      prefix[next] = static_cast<uint16_t>(old);
      first[next] = first[old];
      suffix[next] = code == next ? tail : first[code];
      ++next;
      // Codes widen as soon as next no longer fits: at 512 they go from 9 to 10 bits.
      if (next == (1 << bits) && bits < 12) ++bits;
    }
    old = code;
  }
  // The palette is loaded even after bad pixel data, so what was drawn has its colours. Components
  // go from 8 to 6 bits (255 becomes 63), and entries beyond the table are black.
  if (palette && !(options & kKeepPalette)) {
    uint8_t pal6[kPaletteBytes] = {};
    for (int i = 0; i < std::min(colours, kPaletteColours) * 3; ++i) pal6[i] = palette[i] >> 2;
    SetDacs(0, kPaletteColours, pal6);
  }
  // An end code or the end of the data before all w * h pixels counts as damage.
  if (result == kImageOk && written < total) result = kImageBadData;
  return result;
}

int GifDisplay(std::FILE* file, long budget, int options) {
  std::vector<uint8_t> bytes;
  if (!ReadImageBytes(file, budget, bytes)) return kImageReadError;
  return GifDecode(bytes, options, Target());
}

}  // namespace platform
