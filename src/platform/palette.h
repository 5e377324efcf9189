#pragma once
// The display palette: the 256 colour registers the screen is shown through, 6 bits a
// component (0..63). It is apart from the program's own palette copy, which only the
// services keep.
#include <cstdint>
#include <vector>

namespace platform {

inline constexpr int kPaletteColours = 256;
inline constexpr int kPaletteBytes = 768;

// Loads `count` colours from `first` (3 bytes each, values masked to 6 bits) into the display
// palette; colours past 255 are dropped. Waits for the display refresh: the window shows a
// frame at once. Headless, the load is recorded.
void SetDacs(int first, int count, const uint8_t* values);
// Reads display colours (3 bytes each).
void ReadDacs(int first, int count, uint8_t* values);
// All 768 bytes of the display palette.
const uint8_t* DisplayPalette();

// The display palette loads since the last clear, oldest first (kept in both backends; the
// oldest are dropped past a few thousand).
struct DacLoad {
  int first = 0;
  int count = 0;
  std::vector<uint8_t> values;  // count x 3 bytes
};
const std::vector<DacLoad>& DacLoads();
void ClearDacLoads();

}  // namespace platform
