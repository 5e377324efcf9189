/*
 * Turns a busy-loop measurement into a speed class and an index that runs the opposite way, then
 * fills only preferences still at kSpeedUnset.
 */
#include "services/cpu_eval.h"

#include "platform/video.h"
#include "services/globals.h"

namespace {
constexpr int32_t kFastAbove = 15000;
constexpr int32_t kMediumAbove = 7000;
}  // namespace

void CPU_Eval::Evaluate() { Classify(platform::CalibrateDelay()); }

void CPU_Eval::Classify(int32_t units) {
  unitsPerTick = units;
  // Both limits are exclusive: 15000 is still medium and 7000 is slow.
  if (units > kFastAbove) {
    speedClass = 2;
    speedIndex = 0;
  } else if (units > kMediumAbove) {
    speedClass = 1;
    speedIndex = 1;
  } else {
    speedClass = 0;
    speedIndex = 2;
  }
  if (!GameSettings) return;
  if (GameSettings->scrollSpeed == kSpeedUnset) GameSettings->scrollSpeed = speedIndex;
  if (GameSettings->plotSpeed == kSpeedUnset) GameSettings->plotSpeed = speedIndex;
}
