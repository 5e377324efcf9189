#pragma once
// Reading the generated image libraries in the data tests: their directories, and a picture
// by its name-file reference, decoded.
#include <cstring>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "platform/pcx.h"
#include "services/fgi_format.h"
#include "services/library.h"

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


struct LibraryPicture {
  std::string name;
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;  // rows top first
  int At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// The picture named `name` in the library STEM (a path without extension); false when the
// entry or the picture cannot be read.
inline bool ReadNamedPicture(const std::string& stem, const std::string& name, LibraryPicture& picture) {
  std::ifstream in(stem + ".FGI", std::ios::binary);
  const std::string fgi((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  picture.name = name;
  uint8_t key[kFgiNameBytes];
  FgiNameKey(name, key);
  for (const FgiEntry& e : Directory(fgi)) {
    if (std::memcmp(e.name, key, kFgiNameBytes) != 0) continue;
    if (e.type != kFgiPcx || static_cast<size_t>(e.offset) + e.length > fgi.size()) return false;
    const std::span<const uint8_t> data(reinterpret_cast<const uint8_t*>(fgi.data()) + e.offset, e.length);
    if (!platform::PcxSize(data, picture.width, picture.height)) return false;
    picture.pixels.assign(static_cast<size_t>(picture.width) * picture.height, 0);
    return platform::PcxDecode(data, platform::kKeepPalette,
                               platform::Surface{picture.pixels.data(), picture.width, picture.height}) == 0;
  }
  return false;
}

// The picture at `reference` of the library STEM (a path without extension); false when the
// name, the entry or the picture cannot be read.
inline bool ReadLibraryPicture(const std::string& stem, long reference, LibraryPicture& picture) {
  ImageLib libraries;
  const char* names[1] = {stem.c_str()};
  libraries.Open(names, 1);
  return ReadNamedPicture(stem, libraries.GetName(0, reference), picture);
}
