/*
 * Derives ticks on demand from the millisecond clock, less the start reading and the summed
 * pauses, so nothing runs between calls.
 */
#include "platform/sound_timer.h"

#include "platform/clock.h"

namespace platform {

void SoundTimer::Start(int /*rateCode*/) {
  running_ = true;
  paused_ = false;
  startMs_ = Millis();
  pausedMs_ = 0;
  stoppedTicks_ = 0;
}

void SoundTimer::Stop() {
  if (!running_) return;
  // Read while running_ is still true: afterwards Ticks() would only return the old stoppedTicks_.
  stoppedTicks_ = Ticks();
  running_ = false;
  paused_ = false;
}

void SoundTimer::Pause() {
  if (!running_ || paused_) return;
  paused_ = true;
  pauseBegan_ = Millis();
}

void SoundTimer::Resume() {
  if (!running_ || !paused_) return;
  pausedMs_ += Millis() - pauseBegan_;
  paused_ = false;
}

uint32_t SoundTimer::ElapsedMs() const {
  const uint32_t now = paused_ ? pauseBegan_ : Millis();
  return now - startMs_ - pausedMs_;
}

uint32_t SoundTimer::Ticks() const {
  if (!running_) return stoppedTicks_;
  // Widened because 32 bits would overflow past 42,949,672 ms; 1,234 ms gives 123 ticks.
  return static_cast<uint32_t>(static_cast<uint64_t>(ElapsedMs()) * kTicksPerSecond / 1000);
}

SoundTimer& TheSoundTimer() {
  // Never destroyed: the exit handler still uses it after main has returned.
  static SoundTimer& timer = *new SoundTimer;
  return timer;
}

}  // namespace platform
