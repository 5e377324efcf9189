#pragma once
// The machine's speed class, measured once at start-up in busy-loop units per 55 ms clock
// tick: it picks the playback's timing tables and fills the scroll and plotting speed
// preferences that are still unset.
#include <cstdint>

class CPU_Eval {
 public:
  void Evaluate();
  // The same from a given measurement (tests use it directly).
  void Classify(int32_t unitsPerTick);

  int32_t unitsPerTick = 0;
  uint8_t speedClass = 2;  // 0 slow, 1 medium, 2 fast
  uint8_t speedIndex = 0;  // 0 fast, 1 medium, 2 slow
};
