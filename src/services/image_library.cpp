/*
 * Keeps a table of open library files, finds a picture by name in a file's chained directory, and
 * draws or loads it according to its type. The three picture calls go through Show, where Lookup
 * leaves the file positioned at the picture's data and the type then picks the decoder or run
 * drawer. One directory block is cached for all libraries together, so a lookup that ends in the
 * first block costs no directory read when that block is still cached.
 */
#include "services/image_library.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>
#include <vector>

#include "platform/draw.h"
#include "platform/fli.h"
#include "platform/gif.h"
#include "platform/host_files.h"
#include "platform/pcx.h"
#include "platform/video.h"
#include "services/fgi_format.h"

namespace {

// Only a first block is worth reusing, because each walk starts there; firstBlock tells it from a
// later block of the same library.
struct DirectoryCache {
  uint8_t block[kFgiBlockBytes] = {};
  int handle = 0;  // 0: holds nothing
  bool firstBlock = false;
};

DirectoryCache cache;
// Closed entries stay in place, so the other handles keep their meaning.
std::vector<std::FILE*> libraries;  // handle h is libraries[h - 1]; nullptr when closed
uint64_t blockReads = 0;

std::FILE* FileOf(int handle) {
  if (handle <= 0 || static_cast<size_t>(handle) > libraries.size()) return nullptr;
  return libraries[handle - 1];
}

bool ReadBlock(std::FILE* file, long offset, int handle, bool first) {
  ++blockReads;
  // Cleared before the read, so a failure halfway cannot leave a partly overwritten block marked
  // as valid.
  cache.handle = 0;
  if (std::fseek(file, offset, SEEK_SET) != 0) return false;
  if (std::fread(cache.block, 1, kFgiBlockBytes, file) != static_cast<size_t>(kFgiBlockBytes)) return false;
  cache.handle = handle;
  cache.firstBlock = first;
  return true;
}

// Finds the entry and positions the file at its data.
int Lookup(const char* name, int handle, FgiEntry& found) {
  std::FILE* file = FileOf(handle);
  if (!file) return kFgiReadFailed;
  uint8_t key[kFgiNameBytes];
  FgiNameKey(name ? name : "", key);
  if (!(cache.handle == handle && cache.firstBlock) && !ReadBlock(file, 0, handle, true)) return kFgiReadFailed;
  // A chain that comes back to a block it passed, or a block without a link, ends the walk.
  std::unordered_set<uint32_t> visited{0};
  for (;;) {
    bool linked = false;
    for (int s = 0; s < kFgiSlotsPerBlock; ++s) {
      const uint8_t* slot = cache.block + s * kFgiSlotBytes;
      if (IsFgiLink(slot)) {
        const uint32_t next = FgiLinkTarget(slot);
        // Block 0 counts as visited from the start, so a link to it ends the walk too.
        if (next == 0 || !visited.insert(next).second) return kFgiNoSuchName;
        if (!ReadBlock(file, static_cast<long>(next), handle, false)) return kFgiReadFailed;
        linked = true;
        break;
      }
      if (std::memcmp(slot, key, kFgiNameBytes) == 0) {
        found = DecodeFgiEntry(slot);
        // Show passes the file on without seeking, so the position set here is where the decoder
        // starts.
        if (std::fseek(file, static_cast<long>(found.offset), SEEK_SET) != 0) return kFgiReadFailed;
        return 0;
      }
    }
    if (!linked) return kFgiNoSuchName;
  }
}

// Hands out the pixels of a run-length picture row by row, bottom row first.
class SpanWriter {
 public:
  explicit SpanWriter(int width)
      : x0_(platform::GetCursor().x), y_(platform::GetCursor().y), x_(x0_), right_(x0_ + width - 1) {}
  // A run may cross row ends. With a width of 10 and 7 pixels already drawn, a run of 5 fills the
  // last 3 pixels, then 2 at the left of the row above.
  void Run(int colour, int count) {
    while (count > 0) {
      const int end = std::min(x_ + count - 1, right_);
      platform::SetColor(colour);
      platform::FillRect(platform::Rect{x_, end, y_, y_});
      count -= end - x_ + 1;
      x_ = end + 1;
      if (x_ > right_) {
        x_ = x0_;
        --y_;
      }
    }
  }

 private:
  int x0_, y_, x_, right_;
};

// Reads the budget in chunks of whole units (a multiple of both unit sizes).
template <typename Units>
int DrawRuns(std::FILE* file, long budget, int width, Units units) {
  // With a width of 0, Run would never reduce its count and would loop forever.
  if (width <= 0) return kFgiWrongType;
  const int savedColour = platform::GetColor();
  const platform::Point savedCursor = platform::GetCursor();
  SpanWriter spans(width);
  // 4092 bytes are 2046 pairs or 1364 triples, so a full chunk never splits a unit between two
  // reads.
  uint8_t chunk[4092];
  while (budget > 0) {
    const size_t want = static_cast<size_t>(std::min<long>(budget, sizeof chunk));
    const size_t got = std::fread(chunk, 1, want, file);
    if (got == 0) break;
    units(spans, chunk, got);
    budget -= static_cast<long>(got);
    // A file that ends early leaves the picture partly drawn, and the result is still 0.
    if (got < want) break;
  }
  platform::SetColor(savedColour);
  platform::MoveTo(savedCursor.x, savedCursor.y);
  return 0;
}

// A decoder that could not read its bytes is a failed read; anything else it refuses is -3.
int DecoderResult(int result) {
  if (result == platform::kImageOk) return 0;
  return result == platform::kImageReadError ? kFgiReadFailed : kFgiWrongType;
}

// With anyType false, every type but PCX is refused before any drawing. toScreen matters for PCX
// alone; the other types have one route each.
int Show(const char* name, int options, int handle, bool anyType, bool toScreen) {
  FgiEntry entry;
  const int found = Lookup(name, handle, entry);
  if (found != 0) return found;
  std::FILE* file = FileOf(handle);
  const long budget = static_cast<long>(entry.length);
  if (!anyType && entry.type != kFgiPcx) return kFgiWrongType;
  switch (entry.type) {
    case kFgiPcx:
      return DecoderResult(toScreen ? platform::PcxDisplay(file, budget, options)
                                    : platform::PcxLoad(file, budget, options));
    case kFgiGif:
      return DecoderResult(platform::GifDisplay(file, budget, options));
    case kFgiByteRuns:
      return ByteRunImage(file, budget, entry.width);
    case kFgiNibbleRuns:
      return NibbleRunImage(file, budget, entry.width);
    case kFgiFli:
    case kFgiFlc:
      return DecoderResult(platform::FliPlayAll(file, budget, options));
    default:
      return kFgiWrongType;
  }
}

}  // namespace

int OpenImageLibrary(const char* fileName) {
  std::FILE* file = platform::OpenFile(fileName, "rb");
  if (!file) return 0;
  // The lowest closed entry is reused first, so a handle number can later stand for another file.
  auto freeSlot = std::find(libraries.begin(), libraries.end(), nullptr);
  int handle;
  if (freeSlot == libraries.end()) {
    libraries.push_back(file);
    handle = static_cast<int>(libraries.size());
  } else {
    *freeSlot = file;
    handle = static_cast<int>(freeSlot - libraries.begin()) + 1;
  }
  // Reading the first block now rejects an unreadable file at once and leaves the cache ready for
  // the first lookup.
  if (!ReadBlock(file, 0, handle, true)) {
    CloseImageLibrary(handle);
    return 0;
  }
  return handle;
}

void CloseImageLibrary(int handle) {
  std::FILE* file = FileOf(handle);
  if (!file) return;
  std::fclose(file);
  libraries[handle - 1] = nullptr;
  // The handle number may be given out again, so a block cached under it must not outlive its
  // file.
  if (cache.handle == handle) cache.handle = 0;
}

int fgi_display(const char* name, int options, int handle) {
  return Show(name, options, handle, true, !platform::VBActive());
}
int fgi_showpcx(const char* name, int options, int handle) { return Show(name, options, handle, false, true); }
int fgi_loadpcx(const char* name, int options, int handle) { return Show(name, options, handle, false, false); }

int ByteRunImage(std::FILE* file, long budget, int width) {
  return DrawRuns(file, budget, width, [](SpanWriter& spans, const uint8_t* at, size_t n) {
    // Each pair is a colour and a count; a count of 0 draws nothing, and an odd last byte is
    // ignored.
    for (size_t i = 0; i + 1 < n; i += 2) spans.Run(at[i], at[i + 1]);
  });
}

int NibbleRunImage(std::FILE* file, long budget, int width) {
  return DrawRuns(file, budget, width, [](SpanWriter& spans, const uint8_t* at, size_t n) {
    // Each triple holds two colours in its first byte, then their counts: 0x3A, 5, 2 draws 5
    // pixels of colour 3, then 2 of colour 10.
    for (size_t i = 0; i + 2 < n; i += 3) {
      spans.Run(at[i] >> 4, at[i + 1]);
      spans.Run(at[i] & 0x0F, at[i + 2]);
    }
  });
}

namespace image_library_for_test {
uint64_t BlockReads() { return blockReads; }
}  // namespace image_library_for_test
