#pragma once
// The sound service's tick counter: the intro and the turn playback count their time in
// its ticks. Started at rate code 2 it counts kTicksPerSecond ticks a second from zero,
// derived from the millisecond clock (virtual under the headless backend).
#include <cstdint>

namespace platform {

inline constexpr uint32_t kTicksPerSecond = 100;
inline constexpr int kTickRateCode = 2;

class SoundTimer {
 public:
  // Restarts the count from zero and runs it. Only rate code 2 is known; others run at it too.
  void Start(int rateCode);
  void Stop();
  // Freezes the count; paused time does not count. Pausing twice needs one resume.
  void Pause();
  void Resume();
  uint32_t Ticks() const;
  bool Running() const { return running_; }
  bool Paused() const { return paused_; }

 private:
  uint32_t ElapsedMs() const;

  bool running_ = false;
  bool paused_ = false;
  uint32_t startMs_ = 0;     // clock reading when the count last started
  uint32_t pausedMs_ = 0;    // total paused time since the start
  uint32_t pauseBegan_ = 0;  // clock reading when the current pause began
  uint32_t stoppedTicks_ = 0;
};

// The one tick counter the sound service runs.
SoundTimer& TheSoundTimer();

}  // namespace platform
