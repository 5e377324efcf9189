#pragma once
// The entries of an image library's chained directory, read from the file's bytes.
#include <cstdint>
#include <string>
#include <vector>

#include "services/fgi_format.h"

// Every directory entry of a library file, read with the directory's own codec.
inline std::vector<FgiEntry> Directory(const std::string& bytes) {
  std::vector<FgiEntry> entries;
  size_t block = 0;
  for (int guard = 0; guard < 1000 && block + kFgiBlockBytes <= bytes.size(); ++guard) {
    const auto* at = reinterpret_cast<const uint8_t*>(bytes.data()) + block;
    uint32_t next = 0;
    for (int s = 0; s < kFgiSlotsPerBlock; ++s) {
      const uint8_t* slot = at + s * kFgiSlotBytes;
      if (IsFgiLink(slot)) {
        next = FgiLinkTarget(slot);
        break;
      }
      entries.push_back(DecodeFgiEntry(slot));
    }
    if (next == 0) break;
    block = next;
  }
  return entries;
}
