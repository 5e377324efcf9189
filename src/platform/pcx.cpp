/*
 * Decodes run-length coded 256-colour PCX pictures into a surface and encodes screen areas back
 * into the format. The loading calls fetch the bytes first and then share PcxDecode, which checks
 * the header, unpacks line by line, clips, and finally loads the palette. Saving goes the other
 * way: SavePcx clips the area to the screen, copies its pixels into a tight buffer, and has
 * PcxEncode build the bytes before the file is replaced.
 */
#include "platform/pcx.h"

#include <algorithm>
#include <cstring>

#include "platform/byte_codec.h"
#include "platform/host_files.h"
#include "platform/palette.h"

namespace platform {
namespace {

constexpr size_t kHeaderBytes = 128;
constexpr size_t kPaletteTrailer = 769;  // 0x0C and 256 x RGB

struct PcxHeader {
  int xmin = 0, ymin = 0, width = 0, height = 0, bytesPerLine = 0;
};

// 0 with the header filled in, or the result code that refuses the picture.
int ReadHeader(std::span<const uint8_t> d, PcxHeader& h) {
  if (d.size() < kHeaderBytes || d[0] != 0x0A) return kImageBadData;
  if (d[2] != 1) return kImageUnsupported;                 // only run-length coded pictures
  if (d[3] != 8 || d[65] != 1) return kImageUnsupported;   // only 256 colours in one plane
  h.xmin = Le16(d, 4);
  h.ymin = Le16(d, 6);
  const int xmax = Le16(d, 8), ymax = Le16(d, 10);
  h.bytesPerLine = Le16(d, 66);
  // Both corners are inclusive: xmin 10 and xmax 19 make a width of 10.
  h.width = xmax - h.xmin + 1;
  h.height = ymax - h.ymin + 1;
  // A line shorter than the width is refused because PcxDecode copies up to width pixels out of a
  // buffer of bytesPerLine bytes.
  if (h.width <= 0 || h.height <= 0 || h.bytesPerLine < h.width) return kImageBadData;
  return kImageOk;
}

// The size test comes first so that the marker's index cannot wrap below zero or fall inside the
// header.
bool HasPalette(std::span<const uint8_t> d) {
  return d.size() >= kHeaderBytes + kPaletteTrailer && d[d.size() - kPaletteTrailer] == 0x0C;
}

void AppendRun(std::vector<uint8_t>& out, uint8_t value, int count) {
  // Bytes from 0xC0 up would read as a run count, so even a single one needs a prefix: one 0xC5 is
  // written as C1 C5, while five 7s are C5 07. The count must stay within 63 to fit its six bits.
  if (count == 1 && value < 0xC0) {
    out.push_back(value);
  } else {
    out.push_back(static_cast<uint8_t>(0xC0 | count));
    out.push_back(value);
  }
}

}  // namespace

bool PcxSize(std::span<const uint8_t> data, int& width, int& height) {
  PcxHeader h;
  if (ReadHeader(data, h) != kImageOk) return false;
  width = h.width;
  height = h.height;
  return true;
}

int PcxDecode(std::span<const uint8_t> d, int options, const Surface& target) {
  PcxHeader h;
  if (const int r = ReadHeader(d, h); r != kImageOk) return r;
  const bool palette = HasPalette(d);
  // Pixel data stops before the palette, so that a truncated picture cannot take palette bytes for
  // pixels.
  const size_t end = palette ? d.size() - kPaletteTrailer : d.size();
  int x0 = h.xmin, y0 = h.ymin;
  if (options & kAtCursor) {
    x0 = GetCursor().x;
    y0 = GetCursor().y;
  }
  std::vector<uint8_t> line(static_cast<size_t>(h.bytesPerLine));
  size_t at = kHeaderBytes;
  uint8_t runValue = 0;
  int runLeft = 0;  // a run may go on into the next line
  int result = kImageOk;
  for (int row = 0; row < h.height && result == kImageOk; ++row) {
    for (int i = 0; i < h.bytesPerLine; ++i) {
      if (runLeft == 0) {
        if (at >= end) {
          result = kImageBadData;
          break;
        }
        const uint8_t b = d[at++];
        if ((b & 0xC0) == 0xC0) {
          if (at >= end) {
            result = kImageBadData;
            break;
          }
          // The low six bits are the count: C5 07 gives five pixels of value 7.
          runLeft = b & 0x3F;
          runValue = d[at++];
          if (runLeft == 0) {
            // Undoes the loop's increment, so the same pixel is tried again with the next byte.
            --i;  // an empty run holds no pixel
            continue;
          }
        } else {
          runLeft = 1;
          runValue = b;
        }
      }
      line[i] = runValue;
      --runLeft;
    }
    if (result != kImageOk) break;
    const int y = y0 + row;
    // Rows outside the surface are skipped after decoding, not before, since the next row's data
    // starts where this one ends.
    if (!target.pixels || y < 0 || y >= target.height) continue;
    // Source columns c0..c1-1 are the visible ones. With x0 -3, width 10 and a target 5 wide, c0
    // is 3 and c1 is 8, so columns 3..7 land at 0..4. Padding past the width is never copied.
    const int c0 = std::max(0, -x0), c1 = std::min(h.width, target.width - x0);
    if (c0 < c1) std::memcpy(target.Row(y) + x0 + c0, line.data() + c0, c1 - c0);
  }
  // This also runs after the pixel data ended early: the rows finished by then stay drawn and the
  // palette is still loaded.
  if (palette && !(options & kKeepPalette)) {
    uint8_t pal6[kPaletteBytes];
    const uint8_t* src = d.data() + d.size() - (kPaletteTrailer - 1);
    // Components go from 8 bits to the 6 of the display palette, so 255 becomes 63.
    for (int i = 0; i < kPaletteBytes; ++i) pal6[i] = src[i] >> 2;
    SetDacs(0, kPaletteColours, pal6);
  }
  return result;
}

int PcxDisplay(std::FILE* file, long budget, int options) {
  std::vector<uint8_t> bytes;
  if (!ReadImageBytes(file, budget, bytes)) return kImageReadError;
  return PcxDecode(bytes, options, Screen());
}

int PcxLoad(std::FILE* file, long budget, int options) {
  std::vector<uint8_t> bytes;
  if (!ReadImageBytes(file, budget, bytes)) return kImageReadError;
  return PcxDecode(bytes, options, Target());
}

int PcxLoadFile(const std::string& dosName, int options) {
  std::vector<uint8_t> bytes;
  if (!ReadImageFile(dosName, bytes)) return kImageReadError;
  return PcxDecode(bytes, options, Target());
}

std::vector<uint8_t> PcxEncode(const uint8_t* pixels, int width, int height,
                               const uint8_t* palette6) {
  std::vector<uint8_t> out(kHeaderBytes, 0);
  if (!pixels || width <= 0 || height <= 0 || width > 65535 || height > 65535) return {};
  // A width of 5 gives 6 bytes, and 6 stays 6.
  const int bytesPerLine = (width + 1) & ~1;  // lines hold an even number of bytes
  out[0] = 0x0A;
  out[1] = 5;
  out[2] = 1;
  out[3] = 8;
  // The origin stays at 0, so the inclusive right and bottom edges are the size less 1.
  SetLe16(out, 8, width - 1);
  SetLe16(out, 10, height - 1);
  SetLe16(out, 12, 72);
  SetLe16(out, 14, 72);
  out[65] = 1;
  SetLe16(out, 66, bytesPerLine);
  SetLe16(out, 68, 1);
  SetLe16(out, 70, width);
  SetLe16(out, 72, height);
  // The padding byte of an odd width stays 0, as the copy below overwrites only width bytes.
  std::vector<uint8_t> line(bytesPerLine, 0);
  for (int y = 0; y < height; ++y) {
    std::memcpy(line.data(), pixels + static_cast<long>(y) * width, width);
    for (int i = 0; i < bytesPerLine;) {
      // Runs end at the line's end, although PcxDecode would accept one that goes on into the
      // next.
      int n = 1;
      while (i + n < bytesPerLine && n < 63 && line[i + n] == line[i]) ++n;
      AppendRun(out, line[i], n);
      i += n;
    }
  }
  out.push_back(0x0C);
  // 63 is stored as 252, which the decoder's shift turns back into 63, so palettes survive a round
  // trip.
  for (int i = 0; i < kPaletteBytes; ++i) out.push_back(static_cast<uint8_t>((palette6[i] & 63) << 2));
  return out;
}

int SavePcx(const std::string& dosName, const Rect& area) {
  const Surface s = Screen();
  const int x1 = std::max(area.minx, 0), x2 = std::min(area.maxx, s.width - 1);
  const int y1 = std::max(area.miny, 0), y2 = std::min(area.maxy, s.height - 1);
  // An area wholly off the screen fails here, before any file is touched.
  if (x1 > x2 || y1 > y2) return -1;
  const int w = x2 - x1 + 1, h = y2 - y1 + 1;
  std::vector<uint8_t> pixels(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) std::memcpy(&pixels[static_cast<size_t>(y) * w], s.Row(y1 + y) + x1, w);
  const std::vector<uint8_t> bytes = PcxEncode(pixels.data(), w, h, DisplayPalette());
  return ReplaceFile(dosName, bytes) ? 0 : -1;
}

}  // namespace platform
