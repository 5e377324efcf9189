#pragma once
// What tests that draw with the game's own data share: the image libraries and fonts that main
// opens, in its order, and reading a whole file.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "frontend/startup.h"

inline const char* const (&kGameLibraries)[kServiceListLength] = kImageLibraryNames;
inline const char* const (&kGameFonts)[kServiceListLength] = kFontNames;

inline std::vector<uint8_t> ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
