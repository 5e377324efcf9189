#pragma once
// The directory of an image library file "%s.FGI": blocks of 33 slots of 24 bytes. An image
// slot holds the name (upper case, zero-padded to 12), the data's offset and length, the type
// and, for the run-length types, the width. A slot whose first byte is 0xFF links to the
// next block (offset 0 in the last one); every block ends its images with such a link.
#include <cstdint>
#include <string>
#include <vector>

inline constexpr int kFgiSlotBytes = 24;
inline constexpr int kFgiSlotsPerBlock = 33;
inline constexpr int kFgiBlockBytes = kFgiSlotBytes * kFgiSlotsPerBlock;  // 792
inline constexpr int kFgiNameBytes = 12;
inline constexpr uint8_t kFgiLinkMark = 0xFF;

enum FgiType : uint8_t {
  kFgiPcx = 1,
  kFgiGif = 2,
  kFgiByteRuns = 3,
  kFgiNibbleRuns = 4,
  kFgiFli = 5,
  kFgiFlc = 6,
};

struct FgiEntry {
  uint8_t name[kFgiNameBytes] = {};
  uint32_t offset = 0;
  uint32_t length = 0;
  uint8_t type = 0;
  uint16_t width = 0;
};

// The 12 name bytes a lookup compares: capitals for 'a'..'z', zero-padded, cut at 12.
void FgiNameKey(const std::string& name, uint8_t key[kFgiNameBytes]);

void EncodeFgiEntry(const FgiEntry& entry, uint8_t slot[kFgiSlotBytes]);
FgiEntry DecodeFgiEntry(const uint8_t slot[kFgiSlotBytes]);
void EncodeFgiLink(uint32_t nextBlock, uint8_t slot[kFgiSlotBytes]);
bool IsFgiLink(const uint8_t slot[kFgiSlotBytes]);
uint32_t FgiLinkTarget(const uint8_t slot[kFgiSlotBytes]);

// A whole library file: the directory in blocks of at most 32 images, each block followed by
// the data of its images. Entries take their offsets from here.
struct FgiImage {
  std::string name;
  uint8_t type = kFgiPcx;
  uint16_t width = 0;
  std::vector<uint8_t> data;
};
std::vector<uint8_t> BuildFgiFile(const std::vector<FgiImage>& images);
