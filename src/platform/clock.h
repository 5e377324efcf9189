#pragma once
// The millisecond clock counted from program start. Under the headless backend time is
// virtual: it stands still until an input poll or a sleep moves it on, so timed loops run
// at once and the same way every run.
#include <cstdint>

namespace platform {

// Virtual milliseconds that one input poll takes under the headless backend.
inline constexpr uint32_t kHeadlessPollStepMs = 1;
// The random generator's seed of every headless run.
inline constexpr int32_t kHeadlessStartSeed = 1;

uint32_t Millis();
void SleepMillis(uint32_t ms);
// Called by every input poll: the headless clock moves on by kHeadlessPollStepMs.
void NotePoll();
// What the game seeds its random generator with when it starts: the calendar clock's
// seconds, so that each game differs; under the headless backend always the same number,
// so that a scripted run plays the same game every time.
int32_t StartSeed();
// Headless only: moves virtual time on (scripted waits, tests).
void AdvanceVirtualTime(uint32_t ms);
// Tests start the clock again from zero.
void ResetClockForTest();

}  // namespace platform
