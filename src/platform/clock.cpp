/*
 * Takes the time from one of two sources, chosen by IsHeadless() at each call: the steady clock
 * measured from `start`, or the counter `virtualMs`, which sleeps, polls and explicit advances
 * move on.
 */
#include "platform/clock.h"

#include <chrono>
#include <ctime>
#include <thread>

#include "platform/backend.h"

namespace platform {
namespace {
using Steady = std::chrono::steady_clock;
Steady::time_point start = Steady::now();
uint64_t virtualMs = 0;
}  // namespace

uint32_t Millis() {
  if (IsHeadless()) return static_cast<uint32_t>(virtualMs);
  auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Steady::now() - start);
  // The cast wraps after 2^32 ms, about 49.7 days, so compare readings by their signed difference.
  return static_cast<uint32_t>(elapsed.count());
}

void SleepMillis(uint32_t ms) {
  if (IsHeadless()) {
    virtualMs += ms;
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void NotePoll() {
  if (IsHeadless()) virtualMs += kHeadlessPollStepMs;
}

int32_t StartSeed() {
  if (IsHeadless()) return kHeadlessStartSeed;
  return static_cast<int32_t>(std::time(nullptr));
}

void AdvanceVirtualTime(uint32_t ms) { virtualMs += ms; }

void ResetClockForTest() {
  start = Steady::now();
  virtualMs = 0;
}

}  // namespace platform
