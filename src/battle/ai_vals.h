#pragma once
// The computer opponent's state for one ship. The ship record owns it; the game file stores
// its MoveMemory for every ship under computer control.
#include <cstdint>

// 11 bytes in a game file: how many samples, then two (target ship, distance in yards).
struct MoveMemory {
  uint8_t samples = 0;
  struct Sample {
    uint8_t target = 255;
    float distance = 0;
  } sample[2];
};

struct AI_VALS {
  MoveMemory moveMemory;
};
