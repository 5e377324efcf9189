// Writing FLI and FLC animations: the first frame run-length coded, later frames as changes.
#include <cstring>

#include "platform/byte_codec.h"
#include "platform/fli.h"
#include "platform/palette.h"

namespace platform {
namespace {

// Writes the six-byte chunk header with a size of 0 and hands back its offset, which the caller
// passes to EndChunk to fill in the real size. An offset stays valid when the vector reallocates;
// a pointer would not.
void BeginChunk(std::vector<uint8_t>& out, size_t& start, uint16_t type) {
  start = out.size();
  PutLe32(out, 0);
  PutLe16(out, type);
}

void EndChunk(std::vector<uint8_t>& out, size_t start) {
  if ((out.size() - start) & 1) out.push_back(0);  // chunks keep an even length
  // The stored size covers the header and the pad byte: 6 header bytes and 5 data bytes make 11,
  // the pad makes 12, and 12 is written.
  SetLe32(out, start, static_cast<uint32_t>(out.size() - start));
}

// The two chunk types differ in scale: type 11 keeps the 0..63 values, type 4 has them shifted up
// to eight bits, so 63 becomes 252.
void ColourChunk(std::vector<uint8_t>& out, const std::vector<uint8_t>& palette, bool classic) {
  size_t start = 0;
  BeginChunk(out, start, classic ? 11 : 4);
  PutLe16(out, 1);   // one packet:
  out.push_back(0);  // no colours skipped,
  // 256 does not fit in the count byte, so 0 stands for it.
  out.push_back(0);  // all 256 colours
  for (int i = 0; i < kPaletteBytes; ++i)
    out.push_back(static_cast<uint8_t>(classic ? (palette[i] & 63) : (palette[i] & 63) << 2));
  EndChunk(out, start);
}

void ByteRunChunk(std::vector<uint8_t>& out, const uint8_t* pixels, int w, int h) {
  size_t start = 0;
  BeginChunk(out, start, 15);
  for (int y = 0; y < h; ++y) {
    const uint8_t* line = pixels + static_cast<size_t>(y) * w;
    const size_t countAt = out.size();
    out.push_back(0);
    int packets = 0;
    for (int x = 0; x < w; ++packets) {
      int run = 1;
      while (x + run < w && run < 127 && line[x + run] == line[x]) ++run;
      // With fewer than three equal bytes at x, the copy loop below cannot stop at once, so it
      // takes at least one byte and the line always moves on.
      if (run >= 3) {
        out.push_back(static_cast<uint8_t>(run));
        out.push_back(line[x]);
        x += run;
        continue;
      }
      int lit = 0;  // copy bytes up to the next run of three
      while (x + lit < w && lit < 127 &&
             !(x + lit + 2 < w && line[x + lit] == line[x + lit + 1] && line[x + lit] == line[x + lit + 2]))
        ++lit;
      out.push_back(static_cast<uint8_t>(-lit));
      out.insert(out.end(), line + x, line + x + lit);
      x += lit;
    }
    // The count is one byte. A line of more than 255 packets gets 0, so its reader has to stop at
    // the line width instead.
    out[countAt] = static_cast<uint8_t>(packets < 256 ? packets : 0);
  }
  EndChunk(out, start);
}

// Changes by lines of bytes (FLI). False when a line would need more than 255 packets.
bool ByteDeltaChunk(std::vector<uint8_t>& out, const uint8_t* prev, const uint8_t* cur, int w, int h) {
  int top = 0, bottom = h - 1;
  auto same = [&](int y) { return std::memcmp(prev + static_cast<size_t>(y) * w, cur + static_cast<size_t>(y) * w, w) == 0; };
  while (top < h && same(top)) ++top;
  // Past this return line top is known to differ, so the backward scan stops there at the latest
  // and needs no bound of its own.
  if (top == h) return true;  // nothing changed: no chunk
  while (same(bottom)) --bottom;
  size_t start = 0;
  BeginChunk(out, start, 12);
  // Only the lines from the first to the last changed one are stored: changes in rows 10 and 12
  // write 10 and 3, and row 11 gets a packet count of 0.
  PutLe16(out, top);
  PutLe16(out, bottom - top + 1);
  for (int y = top; y <= bottom; ++y) {
    const uint8_t* p = prev + static_cast<size_t>(y) * w;
    const uint8_t* c = cur + static_cast<size_t>(y) * w;
    const size_t countAt = out.size();
    out.push_back(0);
    int packets = 0, x = 0;
    while (x < w) {
      int skip = 0;
      while (x + skip < w && p[x + skip] == c[x + skip]) ++skip;
      // Equal pixels at the end of a line need no packet.
      if (x + skip == w) break;
      // A skip of 300 becomes the empty packet 255,0 and then a skip of 45 in the packet that
      // carries data.
      while (skip > 255) {  // long skips go in empty packets
        out.push_back(255);
        out.push_back(0);
        skip -= 255;
        x += 255;
        ++packets;
      }
      x += skip;
      int n = 0;
      while (x + n < w && n < 127 && p[x + n] != c[x + n]) ++n;
      out.push_back(static_cast<uint8_t>(skip));
      int run = 1;
      while (run < n && c[x + run] == c[x]) ++run;
      // The signs are the reverse of ByteRunChunk's: here a negative count repeats one byte and a
      // positive one copies. A changed stretch is repeated only as a whole; a mixed one is copied.
      if (run == n && n >= 3) {
        out.push_back(static_cast<uint8_t>(-n));
        out.push_back(c[x]);
      } else {
        out.push_back(static_cast<uint8_t>(n));
        out.insert(out.end(), c + x, c + x + n);
      }
      x += n;
      ++packets;
    }
    // The unfinished chunk is still in out at this point, and the caller has to cut it off.
    if (packets > 255) return false;
    out[countAt] = static_cast<uint8_t>(packets);
  }
  EndChunk(out, start);
  return true;
}

// Changes by lines of pixel pairs (FLC); an odd width's last pixel goes in its own word.
void WordDeltaChunk(std::vector<uint8_t>& out, const uint8_t* prev, const uint8_t* cur, int w, int h) {
  const size_t chunkSizeBefore = out.size();
  size_t start = 0;
  BeginChunk(out, start, 7);
  const size_t linesAt = out.size();
  PutLe16(out, 0);
  // Unchanged lines are only counted here and written just before the next changed line, so those
  // at the bottom of the picture cost nothing.
  int lines = 0, skipped = 0;
  const int words = w / 2;
  for (int y = 0; y < h; ++y) {
    const uint8_t* p = prev + static_cast<size_t>(y) * w;
    const uint8_t* c = cur + static_cast<size_t>(y) * w;
    if (std::memcmp(p, c, w) == 0) {
      ++skipped;
      continue;
    }
    // The skip is a negative 16-bit word: 3 lines give 65533, or 0xFFFD.
    if (skipped) PutLe16(out, static_cast<uint16_t>(65536 - skipped));
    skipped = 0;
    // Pairs cannot reach the last pixel of an odd width. A value of 0x2A goes out as 0x802A ahead
    // of the packet count, which is 0 if nothing else in the line changed.
    if ((w & 1) && p[w - 1] != c[w - 1]) PutLe16(out, 0x8000u | c[w - 1]);
    const size_t packetsAt = out.size();
    PutLe16(out, 0);
    int packets = 0, i = 0;
    auto wordSame = [&](int k) { return p[2 * k] == c[2 * k] && p[2 * k + 1] == c[2 * k + 1]; };
    while (i < words) {
      int skip = 0;
      while (i + skip < words && wordSame(i + skip)) ++skip;
      if (i + skip == words) break;
      // Skips are counted here in pairs but stored in bytes, and 254 is the largest even number a
      // byte holds. A skip of 200 pairs becomes 254,0 and then 146 for the remaining 73.
      while (2 * skip > 255) {
        out.push_back(254);
        out.push_back(0);
        skip -= 127;
        i += 127;
        ++packets;
      }
      i += skip;
      int n = 0;
      while (i + n < words && n < 127 && !wordSame(i + n)) ++n;
      out.push_back(static_cast<uint8_t>(2 * skip));
      int run = 1;
      while (run < n && c[2 * (i + run)] == c[2 * i] && c[2 * (i + run) + 1] == c[2 * i + 1]) ++run;
      // Repeating pays from two pairs on: 4 bytes against 6 for a copy.
      if (run == n && n >= 2) {
        out.push_back(static_cast<uint8_t>(-n));
        out.push_back(c[2 * i]);
        out.push_back(c[2 * i + 1]);
      } else {
        out.push_back(static_cast<uint8_t>(n));
        out.insert(out.end(), c + 2 * i, c + 2 * (i + n));
      }
      i += n;
      ++packets;
    }
    SetLe16(out, packetsAt, packets);
    // Only lines with packets count; the skip words do not.
    ++lines;
  }
  if (lines == 0) {  // nothing changed: no chunk
    out.resize(chunkSizeBefore);
    return;
  }
  SetLe16(out, linesAt, lines);
  EndChunk(out, start);
}

}  // namespace

// Returns an empty vector when the counts, sizes or dimensions do not fit together. Otherwise it
// lays down headers with blank fields, appends the chunks frame by frame, and fills in each size
// and count once it is known.
std::vector<uint8_t> FliEncode(const std::vector<std::vector<uint8_t>>& frames,
                               const std::vector<std::vector<uint8_t>>& palettes, int width,
                               int height, int speed, bool classic) {
  const size_t area = static_cast<size_t>(width) * height;
  if (frames.empty() || frames.size() > 65535 || palettes.size() != frames.size() || width <= 0 ||
      height <= 0 || width > 65535 || height > 65535)
    return {};
  for (size_t i = 0; i < frames.size(); ++i)
    if (frames[i].size() != area || palettes[i].size() != static_cast<size_t>(kPaletteBytes)) return {};
  std::vector<uint8_t> out(128, 0);
  SetLe16(out, 4, classic ? 0xAF11 : 0xAF12);
  SetLe16(out, 6, static_cast<unsigned>(frames.size()));
  SetLe16(out, 8, width);
  SetLe16(out, 10, height);
  SetLe16(out, 12, 8);
  if (classic) {
    SetLe16(out, 16, speed);
  } else {
    SetLe16(out, 14, 3);
    SetLe32(out, 16, static_cast<uint32_t>(speed));
    SetLe32(out, 80, 128);
  }
  for (size_t f = 0; f < frames.size(); ++f) {
    const size_t frameStart = out.size();
    PutLe32(out, 0);
    PutLe16(out, 0xF1FA);
    PutLe16(out, 0);
    out.resize(out.size() + 8, 0);
    int chunks = 0;
    // The first frame always carries a palette, so the comparison with f - 1 never reaches before
    // the start.
    if (f == 0 || palettes[f] != palettes[f - 1]) {
      ColourChunk(out, palettes[f], classic);
      ++chunks;
    }
    const size_t pixelsAt = out.size();
    if (f == 0) {
      ByteRunChunk(out, frames[f].data(), width, height);
    } else if (classic) {
      if (!ByteDeltaChunk(out, frames[f - 1].data(), frames[f].data(), width, height)) {
        // Dropping the partial delta brings out back to pixelsAt, so the whole-frame chunk takes
        // its place and the count below stays right.
        out.resize(pixelsAt);
        ByteRunChunk(out, frames[f].data(), width, height);
      }
    } else {
      WordDeltaChunk(out, frames[f - 1].data(), frames[f].data(), width, height);
    }
    // The delta writers add nothing for an unchanged frame, so growth tells whether there was a
    // chunk. With the same palette too, the frame is a bare 16-byte header with 0 chunks.
    if (out.size() > pixelsAt) ++chunks;
    SetLe16(out, frameStart + 6, chunks);
    SetLe32(out, frameStart, static_cast<uint32_t>(out.size() - frameStart));
    // Offset 84 holds where the second frame starts, as 80 holds the first (128). It stays 0 in a
    // one-frame file.
    if (f == 1 && !classic) SetLe32(out, 84, static_cast<uint32_t>(frameStart));
  }
  SetLe32(out, 0, static_cast<uint32_t>(out.size()));
  return out;
}

}  // namespace platform
