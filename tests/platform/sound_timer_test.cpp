/*
 * Checks the tick counter and the virtual clock beneath it. The headless backend is chosen and the
 * clock reset at the start of each test, because both are shared state and the expected counts
 * start from zero.
 */
#include "platform/sound_timer.h"

#include <gtest/gtest.h>

#include "platform/backend.h"
#include "platform/clock.h"

namespace {

TEST(SoundTimer, CountsAHundredTicksASecondOfVirtualTime) {
  platform::SetBackendForTest(platform::BackendKind::Headless);
  platform::ResetClockForTest();
  platform::SoundTimer timer;
  EXPECT_EQ(timer.Ticks(), 0u);
  platform::AdvanceVirtualTime(500);
  timer.Start(platform::kTickRateCode);  // from zero
  EXPECT_EQ(timer.Ticks(), 0u);
  platform::AdvanceVirtualTime(1000);
  EXPECT_EQ(timer.Ticks(), 100u);
  platform::AdvanceVirtualTime(15);
  EXPECT_EQ(timer.Ticks(), 101u);

  timer.Pause();
  timer.Pause();  // a second pause changes nothing
  platform::AdvanceVirtualTime(5000);
  EXPECT_EQ(timer.Ticks(), 101u);
  timer.Resume();
  // Running time is now 1000 + 15 + 995 = 2010 ms, or 201 ticks. The half tick pending at the
  // pause has to be kept; dropping it would give 200.
  platform::AdvanceVirtualTime(995);
  EXPECT_EQ(timer.Ticks(), 201u);

  timer.Stop();
  platform::AdvanceVirtualTime(1000);
  // Stop freezes the count, and only the next Start clears it.
  EXPECT_EQ(timer.Ticks(), 201u);
  timer.Start(platform::kTickRateCode);
  EXPECT_EQ(timer.Ticks(), 0u);
}

TEST(Clock, HeadlessTimeMovesOnlyWithPollsAndSleeps) {
  platform::SetBackendForTest(platform::BackendKind::Headless);
  platform::ResetClockForTest();
  EXPECT_EQ(platform::Millis(), 0u);
  platform::NotePoll();
  platform::NotePoll();
  EXPECT_EQ(platform::Millis(), 2 * platform::kHeadlessPollStepMs);
  platform::SleepMillis(250);
  EXPECT_EQ(platform::Millis(), 2 * platform::kHeadlessPollStepMs + 250);
}

}  // namespace
