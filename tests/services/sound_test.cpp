// The sound manager: the keys Poll answers, the error report, and the tick timer.
#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/sound_timer.h"
#include "services/sound.h"
#include "test_support.h"

namespace {

// Passing a control makes Poll ignore its keys and return 0; only the pointer being non-null
// matters here. A volume key moves one channel by 20, so 255 drops to 235, while the key for
// louder leaves 255 where it is. Each case makes a new DWsound so that the volumes start at 255.
TEST(SoundTest, PollAnswersItsKeysOnlyWithoutAControl) {
  struct Case {
    int key;
    bool control;
    int result;
    int channel;  // whose volume changed, -1 none
    int volume;
  } cases[] = {
      {27, false, -3, -1, 0},     {27, true, 0, -1, 0},       {32, false, -4, -1, 0},
      {10, false, -2, -1, 0},     {'a', false, 0, -1, 0},     {0x4100, false, 0, 0, 235},
      {0x4200, false, 0, 0, 255}, {0x6400, false, 0, 1, 235}, {0x6500, true, 0, -1, 0},
      {0x6E00, false, 0, 2, 235}, {0x6F00, false, 0, 2, 255},
  };
  int control = 0;
  for (const Case& c : cases) {
    DWsound sound;
    EXPECT_EQ(sound.Poll(c.control ? &control : nullptr, c.key, nullptr, 0), c.result) << c.key;
    for (int ch = 0; ch < 3; ++ch) {
      EXPECT_EQ(sound.volumes[ch], ch == c.channel ? c.volume : 255) << c.key << " channel " << ch;
    }
  }
  DWsound sound;
  sound.SetVolume(-40, 0, 1);
  EXPECT_EQ(sound.volumes[1], 0);
}

TEST(SoundTest, KeyTenStopsTheEffects) {
  DWsound sound;
  // Set by hand because Init is not called here.
  sound.soundAvailable = 1;
  sound.PlayEffect(3);
  EXPECT_TRUE(sound.effects[3].playing);
  EXPECT_EQ(sound.Poll(nullptr, 10, nullptr, 0), -2);
  EXPECT_FALSE(sound.effects[3].playing);
}

TEST(SoundTest, ErrorReports) {
  test_support::CatchFatal catcher;
  ReportSoundError(0, 0, 1);  // no error
  // Level 1 makes an error fatal, which CatchFatal turns into an exception; level 0 only prints
  // the text and returns.
  try {
    ReportSoundError(3, 0, 1);
    ADD_FAILURE() << "error 3 at level 1 must end the program";
  } catch (const test_support::FatalEnd& end) {
    EXPECT_EQ(end.code, 1);
    EXPECT_EQ(fatal::LastFatalText(), "Error(3) listed in err");
  }
  testing::internal::CaptureStdout();
  ReportSoundError(55, 0, 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "DWS: I'm confused!  Where am I?  HOW DID I GET HERE????\n     The ERROR number is: 55\n");
}

TEST(SoundTest, SuspendFreezesTheTicks) {
  platform::ResetClockForTest();
  {
    DWsound sound;
    sound.Init();
    platform::AdvanceVirtualTime(500);
    const uint32_t at = platform::TheSoundTimer().Ticks();
    // 500 ms give 50 ticks, so one tick lasts 10 ms. The 1000 ms spent suspended are lost, not
    // caught up on: the next 100 ms add just 10.
    EXPECT_EQ(at, 50u);
    sound.Suspend();
    platform::AdvanceVirtualTime(1000);
    EXPECT_EQ(platform::TheSoundTimer().Ticks(), at);
    sound.Resume();
    platform::AdvanceVirtualTime(100);
    EXPECT_EQ(platform::TheSoundTimer().Ticks(), at + 10);
  }
  EXPECT_FALSE(platform::TheSoundTimer().Running());
}

}  // namespace
