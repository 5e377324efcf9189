/*
 * Converts directory slots to and from fixed little-endian bytes and assembles a whole library in
 * memory. BuildFgiFile() reserves a zeroed block, appends each image's data while filling its
 * slot, and writes the link last, when the position of the next block is known. Working byte by
 * byte makes the layout independent of the host's byte order and alignment.
 */
#include "services/fgi_format.h"

#include <algorithm>
#include <cstring>

namespace {
void Put32(uint8_t* at, uint32_t v) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(v >> (8 * i));
}
uint32_t Get32(const uint8_t* at) {
  return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 | static_cast<uint32_t>(at[2]) << 16 |
         static_cast<uint32_t>(at[3]) << 24;
}
}  // namespace

// A name of 12 or more characters leaves no terminating zero, so keys must be compared as 12
// bytes, not as strings.
void FgiNameKey(const std::string& name, uint8_t key[kFgiNameBytes]) {
  std::memset(key, 0, kFgiNameBytes);
  for (size_t i = 0; i < name.size() && i < kFgiNameBytes; ++i) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    key[i] = (c >= 'a' && c <= 'z') ? static_cast<uint8_t>(c - 'a' + 'A') : c;
  }
}

void EncodeFgiEntry(const FgiEntry& entry, uint8_t slot[kFgiSlotBytes]) {
  std::memset(slot, 0, kFgiSlotBytes);
  std::memcpy(slot, entry.name, kFgiNameBytes);
  Put32(slot + 12, entry.offset);
  Put32(slot + 16, entry.length);
  slot[20] = entry.type;
  slot[22] = static_cast<uint8_t>(entry.width);
  slot[23] = static_cast<uint8_t>(entry.width >> 8);
}

FgiEntry DecodeFgiEntry(const uint8_t slot[kFgiSlotBytes]) {
  FgiEntry entry;
  std::memcpy(entry.name, slot, kFgiNameBytes);
  entry.offset = Get32(slot + 12);
  entry.length = Get32(slot + 16);
  entry.type = slot[20];
  entry.width = static_cast<uint16_t>(slot[22] | slot[23] << 8);
  return entry;
}

void EncodeFgiLink(uint32_t nextBlock, uint8_t slot[kFgiSlotBytes]) {
  std::memset(slot, 0, kFgiSlotBytes);
  slot[0] = kFgiLinkMark;
  Put32(slot + 12, nextBlock);
}

bool IsFgiLink(const uint8_t slot[kFgiSlotBytes]) { return slot[0] == kFgiLinkMark; }
uint32_t FgiLinkTarget(const uint8_t slot[kFgiSlotBytes]) { return Get32(slot + 12); }

std::vector<uint8_t> BuildFgiFile(const std::vector<FgiImage>& images) {
  constexpr size_t kPerBlock = kFgiSlotsPerBlock - 1;
  std::vector<uint8_t> file;
  size_t done = 0;
  // Runs once even for an empty list, giving a single block whose first slot is the closing link.
  do {
    const size_t blockAt = file.size();
    const size_t inBlock = std::min(kPerBlock, images.size() - done);
    file.resize(blockAt + kFgiBlockBytes, 0);
    for (size_t i = 0; i < inBlock; ++i) {
      const FgiImage& image = images[done + i];
      FgiEntry entry;
      FgiNameKey(image.name, entry.name);
      // The file's size before the append is where this data will start: 792 for the first image.
      entry.offset = static_cast<uint32_t>(file.size());
      entry.length = static_cast<uint32_t>(image.data.size());
      entry.type = image.type;
      entry.width = image.width;
      // The address is worked out anew each time because growing the vector can move its buffer.
      EncodeFgiEntry(entry, file.data() + blockAt + i * kFgiSlotBytes);
      file.insert(file.end(), image.data.begin(), image.data.end());
    }
    done += inBlock;
    const uint32_t next = done < images.size() ? static_cast<uint32_t>(file.size()) : 0;
    // With 40 images the first block links onward from slot 32, and the second ends with a zero
    // link in slot 8.
    EncodeFgiLink(next, file.data() + blockAt + inBlock * kFgiSlotBytes);
  } while (done < images.size());
  return file;
}
