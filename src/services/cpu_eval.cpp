#include "services/cpu_eval.h"

#include "services/globals.h"

void CPU_Eval::Evaluate() {
  // Every machine this runs on is fast by the game's measure.
  speedClass = 2;
  speedIndex = 0;
  if (!GameSettings) return;
  if (GameSettings->scrollSpeed == kSpeedUnset) GameSettings->scrollSpeed = static_cast<uint8_t>(speedIndex);
  if (GameSettings->plotSpeed == kSpeedUnset) GameSettings->plotSpeed = static_cast<uint8_t>(speedIndex);
}
