#pragma once
// A ship's planned movement for one turn: a chain of path stones from where the plan starts
// to where it ends. Game files store every path whole (all 161 stones).
#include <cstdint>
#include <vector>

#include "battle/point.h"

struct SHIPCLASS;

// Leg states of a stone.
inline constexpr uint8_t LEG_NEW = 1;
inline constexpr uint8_t CARRY_OVER = 2;
inline constexpr uint8_t LEG_DONE = 4;

// One stone, 18 bytes in a game file.
struct PathStone {
  uint8_t knots = 0;         // speed on the straight leg that ends here
  uint8_t legState = 0;      // LEG_NEW, CARRY_OVER or LEG_DONE; 0 past the count
  int16_t moveType = 0;      // manoeuvre code of this stone
  uint8_t lastTurnSide = 0;  // 2 port, 4 starboard: side of the latest turn so far
  uint8_t heading = 0;       // compass bit after this stone's manoeuvre
  Point position;
  float distanceToNext = 0;  // yards to the next stone
};

class Path {
 public:
  static constexpr int16_t kCapacity = 161;

  explicit Path(SHIPCLASS* owner = nullptr) : stones(kCapacity), ship(owner) {}

  std::vector<PathStone> stones;  // always kCapacity long
  int16_t capacity = kCapacity;
  int16_t reserved = 0;
  SHIPCLASS* ship = nullptr;  // the owner
  int16_t count = 0;          // stones in use
};
