#pragma once
// What the picture decoders share: their option bits, result codes, and the reading of a
// picture's bytes within its byte budget, from a position inside a library file or from a
// whole plain file.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace platform {

// Option bits of the decoders.
inline constexpr int kKeepPalette = 1;   // leave the display palette as it is
inline constexpr int kAtCursor = 2;      // place at the graphics cursor (upper-left corner)

// Results: 0 done, negative on failure.
inline constexpr int kImageOk = 0;
inline constexpr int kImageReadError = -1;   // the bytes could not be read
inline constexpr int kImageBadData = -2;     // not a picture of this format, or damaged
inline constexpr int kImageUnsupported = -3; // a valid variant we do not decode
inline constexpr int kImageNoRoom = -4;      // too large, or no handle left

// No picture of the game comes near this; a larger budget is refused.
inline constexpr long kMaxImageBytes = 64L << 20;

// Reads `budget` bytes from the file's current position. False (out emptied) on a short
// read, a negative or too large budget.
bool ReadImageBytes(std::FILE* file, long budget, std::vector<uint8_t>& out);
// Reads a whole file of the game directory by its DOS name.
bool ReadImageFile(const std::string& dosName, std::vector<uint8_t>& out);

}  // namespace platform
