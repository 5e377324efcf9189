/*
 * Plays FLI and FLC animations held whole in memory. Opening checks the header and the first
 * frame, then puts the Animation in a free slot of `open`, whose index is the handle. Playing
 * finds the next frame with FrameAt, waits until it is due, lets DecodeFrame apply its chunks to
 * the animation's own pixels and palette, and copies the picture to the drawing target before it
 * is shown. A frame can hold just the differences from the picture before it, so frames must be
 * decoded in order and the pixels kept between calls.
 */
#include "platform/fli.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#include "platform/byte_codec.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/palette.h"

namespace platform {
namespace {

constexpr uint16_t kFliMagic = 0xAF11, kFlcMagic = 0xAF12;
constexpr uint16_t kFrameMagic = 0xF1FA, kPrefixMagic = 0xF100;
constexpr size_t kHeaderBytes = 128, kFrameHeader = 16, kChunkHeader = 6;
enum Chunk : uint16_t {
  kColour256 = 4, kDeltaFlc = 7, kColour64 = 11, kDeltaFli = 12, kBlack = 13, kByteRun = 15,
  kCopy = 16, kStamp = 18
};
constexpr int kMaxSide = 4096;
constexpr uint32_t kMaxFrameMs = 1000;

struct Animation {
  std::vector<uint8_t> data;
  int width = 0, height = 0, frames = 0;
  uint32_t frameMs = 0;
  size_t first = 0;    // offset of frame 1
  size_t next = 0;     // offset of the frame to play next
  int played = 0;      // frames played since frame 1
  uint32_t due = 0;    // clock reading when the next frame is due
  bool started = false;
  std::vector<uint8_t> pixels;
  // Components are 6-bit, 0 to 63, as Colours stores them.
  std::array<uint8_t, kPaletteBytes> palette{};
};

std::array<std::unique_ptr<Animation>, kMaxAnimations> open;

// A bounded reader over one chunk's bytes.
struct Cursor {
  std::span<const uint8_t> d;
  size_t at = 0;
  // Stays set after the first short read. Reads then may return 0, so the decoders test it in
  // their loops and before reporting success.
  bool bad = false;
  uint8_t U8() {
    if (at + 1 > d.size()) return bad = true, 0;
    return d[at++];
  }
  uint16_t U16() {
    if (at + 2 > d.size()) return bad = true, 0;
    const uint16_t v = Le16(d, at);
    at += 2;
    return v;
  }
  bool Take(size_t n, const uint8_t*& p) {
    if (at + n > d.size()) return !(bad = true);
    p = d.data() + at;
    at += n;
    return true;
  }
};

// Each packet skips some colours and then sets a run; skips count from the end of the previous
// run. `shift` brings components to 6 bits: 2 turns 255 into 63, and 0 keeps values that are 6-bit
// already.
bool Colours(Animation& a, std::span<const uint8_t> body, int shift) {
  Cursor c{body};
  const int packets = c.U16();
  int colour = 0;
  for (int p = 0; p < packets && !c.bad; ++p) {
    colour += c.U8();
    int count = c.U8();
    // A count byte cannot hold 256, so 0 stands for the full palette.
    if (count == 0) count = 256;
    const uint8_t* rgb = nullptr;
    if (colour + count > kPaletteColours || !c.Take(static_cast<size_t>(count) * 3, rgb)) return false;
    for (int i = 0; i < count * 3; ++i) a.palette[colour * 3 + i] = static_cast<uint8_t>((rgb[i] >> shift) & 63);
    colour += count;
  }
  return !c.bad;
}

// Rebuilds the whole picture line by line, each line ending when its width is filled. A positive
// count repeats one byte and a negative one copies that many, so 03 07 FE 01 02 gives 7 7 7 1 2.
// The delta decoders use the signs the other way round.
bool ByteRun(Animation& a, std::span<const uint8_t> body) {
  Cursor c{body};
  for (int y = 0; y < a.height; ++y) {
    uint8_t* line = &a.pixels[static_cast<size_t>(y) * a.width];
    c.U8();  // packet count, unreliable for wide pictures
    for (int x = 0; x < a.width && !c.bad;) {
      // A count of 0 draws nothing but still uses up a byte, so the loop ends at the latest when
      // the data runs out.
      const int8_t count = static_cast<int8_t>(c.U8());
      if (count > 0) {
        const uint8_t v = c.U8();
        if (x + count > a.width) return false;
        std::memset(line + x, v, count);
        x += count;
      } else if (count < 0) {
        const uint8_t* src = nullptr;
        if (x - count > a.width || !c.Take(-count, src)) return false;
        std::memcpy(line + x, src, -count);
        x -= count;
      }
    }
    if (c.bad) return false;
  }
  return true;
}

// Changes a band of consecutive lines starting at y; pixels that no packet covers keep the
// previous frame's value. Here a positive count copies bytes and a negative one repeats a byte.
bool DeltaFli(Animation& a, std::span<const uint8_t> body) {
  Cursor c{body};
  int y = c.U16();
  const int lines = c.U16();
  for (int l = 0; l < lines && !c.bad; ++l, ++y) {
    if (y >= a.height) return false;
    uint8_t* line = &a.pixels[static_cast<size_t>(y) * a.width];
    const int packets = c.U8();
    int x = 0;
    for (int p = 0; p < packets && !c.bad; ++p) {
      x += c.U8();
      const int8_t count = static_cast<int8_t>(c.U8());
      if (count >= 0) {
        const uint8_t* src = nullptr;
        if (x + count > a.width || !c.Take(count, src)) return false;
        std::memcpy(line + x, src, count);
        x += count;
      } else {
        const uint8_t v = c.U8();
        if (x - count > a.width) return false;
        std::memset(line + x, v, -count);
        x -= count;
      }
    }
  }
  return !c.bad;
}

// Like DeltaFli, but counts are in pairs of bytes and untouched lines can be skipped anywhere.
// `lines` counts the lines that carry packets, not the skipped ones.
bool DeltaFlc(Animation& a, std::span<const uint8_t> body) {
  Cursor c{body};
  const int lines = c.U16();
  int y = 0;
  for (int l = 0; l < lines && !c.bad; ++l, ++y) {
    uint16_t word = c.U16();
    // Words with the top bit set come before the packet count. With the next bit set too they skip
    // lines: 0xFFFE moves y down by 65536 - 65534 = 2. Otherwise the low byte is the line's last
    // pixel, which pairs cannot reach when the width is odd.
    while ((word & 0x8000) && !c.bad) {
      if (word & 0x4000) {
        y += 65536 - word;  // lines skipped
      } else {
        if (y >= a.height) return false;
        a.pixels[static_cast<size_t>(y) * a.width + a.width - 1] = static_cast<uint8_t>(word);
      }
      word = c.U16();
    }
    if (y >= a.height) return false;
    uint8_t* line = &a.pixels[static_cast<size_t>(y) * a.width];
    int x = 0;
    for (int p = 0; p < word && !c.bad; ++p) {
      x += c.U8();
      const int8_t count = static_cast<int8_t>(c.U8());
      if (count >= 0) {
        const uint8_t* src = nullptr;
        // A count of 3 copies 6 bytes; both the line's width and the data left are checked before
        // anything is written.
        if (x + 2 * count > a.width || !c.Take(2 * count, src)) return false;
        std::memcpy(line + x, src, 2 * count);
        x += 2 * count;
      } else {
        const uint8_t lo = c.U8(), hi = c.U8();
        if (x - 2 * count > a.width) return false;
        for (int i = 0; i < -count; ++i, x += 2) {
          line[x] = lo;
          line[x + 1] = hi;
        }
      }
    }
  }
  return !c.bad;
}

// Applies one frame's chunks; false on damaged data. `paletteChanged` says whether a colour
// chunk came.
bool DecodeFrame(Animation& a, std::span<const uint8_t> frame, bool& paletteChanged) {
  // Chunks change the animation in place, so those applied before a damaged one remain in its
  // pixels and palette.
  const int chunks = Le16(frame, 6);
  size_t at = kFrameHeader;
  for (int i = 0; i < chunks; ++i) {
    if (at + kChunkHeader > frame.size()) return false;
    const uint32_t size = Le32(frame, at);
    const uint16_t type = Le16(frame, at + 4);
    // The size includes the chunk's own header. Comparing with what is left, rather than adding to
    // `at`, cannot overflow, and the lower limit keeps the body length from wrapping below zero.
    if (size < kChunkHeader || size > frame.size() - at) return false;
    const std::span<const uint8_t> body = frame.subspan(at + kChunkHeader, size - kChunkHeader);
    bool ok = true;
    switch (type) {
      case kColour256: ok = Colours(a, body, 2); paletteChanged = true; break;
      case kColour64: ok = Colours(a, body, 0); paletteChanged = true; break;
      case kByteRun: ok = ByteRun(a, body); break;
      case kDeltaFli: ok = DeltaFli(a, body); break;
      case kDeltaFlc: ok = DeltaFlc(a, body); break;
      case kBlack: std::fill(a.pixels.begin(), a.pixels.end(), 0); break;
      case kCopy:
        if (body.size() < a.pixels.size()) return false;
        std::memcpy(a.pixels.data(), body.data(), a.pixels.size());
        break;
      default: break;  // postage stamps and chunks we do not show
    }
    if (!ok) return false;
    at += size;
  }
  return true;
}

// The frame at `at`: its bytes, or an empty span when there is no valid frame there.
std::span<const uint8_t> FrameAt(const Animation& a, size_t at) {
  const std::span<const uint8_t> d(a.data);
  // At most four chunks are looked at, so up to three prefixes can stand before the frame.
  for (int guard = 0; guard < 4 && at + kFrameHeader <= d.size(); ++guard) {
    const uint32_t size = Le32(d, at);
    if (size < kFrameHeader || size > d.size() - at) return {};
    if (Le16(d, at + 4) == kFrameMagic) return d.subspan(at, size);
    if (Le16(d, at + 4) != kPrefixMagic) return {};
    at += size;  // a prefix chunk before the first frame
  }
  return {};
}

void Show(const Animation& a, int options) {
  const Surface t = Target();
  if (!t.pixels) return;
  const Point at = (options & kAtCursor) ? GetCursor() : Point{};
  // c0 and c1 bound the picture's columns that fall on the target. A 320-wide picture at x -10 on
  // a 640-wide target copies columns 10 to 319 to target columns 0 to 309.
  const int c0 = std::max(0, -at.x), c1 = std::min(a.width, t.width - at.x);
  if (c0 >= c1) return;
  for (int y = 0; y < a.height; ++y) {
    const int ty = at.y + y;
    if (ty < 0 || ty >= t.height) continue;
    std::memcpy(t.Row(ty) + at.x + c0, &a.pixels[static_cast<size_t>(y) * a.width + c0], c1 - c0);
  }
}

int Open(std::vector<uint8_t>&& bytes) {
  const std::span<const uint8_t> d(bytes);
  if (d.size() < kHeaderBytes) return kImageBadData;
  const uint16_t magic = Le16(d, 4);
  if (magic != kFliMagic && magic != kFlcMagic) return kImageBadData;
  auto a = std::make_unique<Animation>();
  a->frames = Le16(d, 6);
  a->width = Le16(d, 8);
  a->height = Le16(d, 10);
  // A depth field of 0 is accepted as 8 bits per pixel.
  if (Le16(d, 12) != 8 && Le16(d, 12) != 0) return kImageUnsupported;
  if (a->frames <= 0 || a->width <= 0 || a->height <= 0 || a->width > kMaxSide || a->height > kMaxSide)
    return kImageBadData;
  // The FLI header gives the delay in 1/70 s and the FLC header in milliseconds: an FLI speed of 5
  // becomes 5000 / 70 = 71 ms. The cap below keeps a wild value from stalling playback.
  a->frameMs = magic == kFliMagic ? Le16(d, 16) * 1000u / 70u : Le32(d, 16);
  a->frameMs = std::min(a->frameMs, kMaxFrameMs);
  a->first = kHeaderBytes;
  // An offset inside the header or past the end is ignored, and the first frame is then looked for
  // right after the header.
  if (magic == kFlcMagic && Le32(d, 80) >= kHeaderBytes && Le32(d, 80) < d.size()) a->first = Le32(d, 80);
  a->data = std::move(bytes);
  // Checked before the pixels are allocated and a slot is taken, so a failed open leaves `open`
  // unchanged.
  if (FrameAt(*a, a->first).empty()) return kImageBadData;
  a->next = a->first;
  a->pixels.assign(static_cast<size_t>(a->width) * a->height, 0);
  // The lowest free slot is used, so a closed handle's number can come back for another animation.
  for (int h = 0; h < kMaxAnimations; ++h) {
    if (open[h]) continue;
    open[h] = std::move(a);
    return h;
  }
  return kImageNoRoom;
}

Animation* Find(int handle) {
  return handle >= 0 && handle < kMaxAnimations ? open[handle].get() : nullptr;
}

}  // namespace

int FliOpen(std::FILE* file, long budget) {
  std::vector<uint8_t> bytes;
  if (!ReadImageBytes(file, budget, bytes)) return kImageReadError;
  return Open(std::move(bytes));
}

int FliOpenFile(const std::string& dosName) {
  std::vector<uint8_t> bytes;
  if (!ReadImageFile(dosName, bytes)) return kImageReadError;
  return Open(std::move(bytes));
}

// Returns the number of frames played, 0 when `frames` is not positive, or an error even if
// earlier frames were already shown. The position is kept in the animation, so the next call goes
// on from there.
int FliPlay(int handle, int frames, int options) {
  Animation* a = Find(handle);
  if (!a) return kImageBadData;
  int played = 0;
  for (; played < frames; ++played) {
    if (a->played >= a->frames) {  // round to the first frame again
      // The pixels are not cleared, so the first frame is decoded over the last picture.
      a->next = a->first;
      a->played = 0;
    }
    const std::span<const uint8_t> frame = FrameAt(*a, a->next);
    if (frame.empty()) return kImageBadData;
    if (a->started) {
      // The signed difference holds when the clock wraps: due 5 against a reading of 2^32 - 5
      // gives a wait of 10 ms. A late frame gives a negative value and plays at once.
      const int32_t wait = static_cast<int32_t>(a->due - Millis());
      if (wait > 0) SleepMillis(static_cast<uint32_t>(wait));
    }
    bool paletteChanged = false;
    if (!DecodeFrame(*a, frame, paletteChanged)) return kImageBadData;
    Show(*a, options);
    // Show has to come first, so that the new pixels are in the target by the time the palette is
    // loaded or the frame presented.
    if (paletteChanged && !(options & kKeepPalette)) SetDacs(0, kPaletteColours, a->palette.data());
    else PresentNow();
    a->started = true;
    // The delay counts from now, not from the old due time, so a late frame pushes the later ones
    // back instead of making them rush to catch up.
    a->due = Millis() + a->frameMs;
    a->next += frame.size();
    ++a->played;
  }
  return played;
}

void FliClose(int handle) {
  if (Find(handle)) open[handle].reset();
}

// Plays the animation through once and frees its slot whether or not playing failed. The frame
// count from FliPlay is turned into kImageOk.
int FliPlayAll(std::FILE* file, long budget, int options) {
  const int h = FliOpen(file, budget);
  if (h < 0) return h;
  const int result = FliPlay(h, open[h]->frames, options);
  FliClose(h);
  return result < 0 ? result : kImageOk;
}

int FliWidth(int handle) { return Find(handle) ? Find(handle)->width : 0; }
int FliHeight(int handle) { return Find(handle) ? Find(handle)->height : 0; }
int FliFrameCount(int handle) { return Find(handle) ? Find(handle)->frames : 0; }

}  // namespace platform
