/*
 * Turns the wind bytes of a GAMESTATUS into three table indices and back, steps an index round its
 * table and gives the word for it. FromStatus forces each value into range, so what ToStatus later
 * writes may differ from what was read.
 */
#include "frontend/builder_wind.h"

#include <algorithm>

#include "battle/game_status.h"

namespace {
const char* const kVelocityNames[] = {"Becalmed",     "Light Breeze", "Medium Breeze", "Normal Breeze",
                                      "Heavy Breeze", "Gale",         "Storm",         "Hurricane"};
const char* const kDirectionNames[] = {"North", "NorthEast", "East", "SouthEast",
                                       "South", "SouthWest", "West", "NorthWest"};
const char* const kChangeNames[] = {"1", "2", "3", "4", "5", "6"};

template <size_t N>
const char* Name(const char* const (&names)[N], int index) {
  return names[std::clamp(index, 0, static_cast<int>(N) - 1)];
}
}  // namespace

void WINDCOND::FromStatus(const GAMESTATUS& status) {
  velocity = std::clamp<int>(status.windStrength, 0, kLastVelocity);
  // A threshold of 4 gives index 3. Thresholds 0 and 1 both give index 0, which ToStatus stores as
  // 1.
  change = std::clamp<int>(status.windThreshold - 1, 0, kLastChange);
  // The lowest bit set gives the direction; a byte of no bit at all is taken as North.
  direction = 0;
  // For 0x0C, bits 2 and 3, the loop stops at 2, East, and ToStatus then writes 0x04.
  for (int bit = 0; bit <= kLastDirection; ++bit)
    if (status.windDirection & (1u << bit)) {
      direction = bit;
      break;
    }
}

void WINDCOND::ToStatus(GAMESTATUS& status) const {
  status.windThreshold = static_cast<int8_t>(change + 1);
  status.windStrength = static_cast<int8_t>(velocity);
  status.windDirection = static_cast<uint8_t>(1u << direction);
}

// With last 7, up from 7 gives 0 and down from 0 gives 7. A stray 9 goes to 0 or 7.
int WINDCOND::Step(bool up, int value, int last) {
  if (up) return value >= last || value < 0 ? 0 : value + 1;
  return value <= 0 || value > last ? last : value - 1;
}

const char* WINDCOND::VelocityName(int index) { return Name(kVelocityNames, index); }
const char* WINDCOND::DirectionName(int index) { return Name(kDirectionNames, index); }
const char* WINDCOND::ChangeName(int index) { return Name(kChangeNames, index); }
