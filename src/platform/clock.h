#pragma once
// The millisecond clock counted from program start. Under the headless backend time is
// virtual: it stands still until an input poll or a sleep moves it on, so timed loops run
// at once and the same way every run.
#include <cstdint>

namespace platform {

// Virtual milliseconds that one input poll takes under the headless backend.
inline constexpr uint32_t kHeadlessPollStepMs = 1;

uint32_t Millis();
void SleepMillis(uint32_t ms);
// Called by every input poll: the headless clock moves on by kHeadlessPollStepMs.
void NotePoll();
// Headless only: moves virtual time on (scripted waits, tests).
void AdvanceVirtualTime(uint32_t ms);
// Tests start the clock again from zero.
void ResetClockForTest();

}  // namespace platform
