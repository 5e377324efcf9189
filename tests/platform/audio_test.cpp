#include <gtest/gtest.h>

#include <cstdlib>

#include "fixture.h"
#include "platform/audio.h"
#include "platform/display.h"

using namespace platform;

namespace {

class Audio : public platform_test::Headless {
 protected:
  void TearDown() override {
    AudioClose();
    unsetenv("SDL_AUDIODRIVER");
    Headless::TearDown();
  }
};

TEST_F(Audio, HeadlessStaysSilentAndEveryRequestIsHarmless) {
  EXPECT_FALSE(AudioOpen());
  EXPECT_FALSE(AudioPlayMusic("theme.dwm", true));
  EXPECT_FALSE(AudioPlayEffect("ROUND.dwd", 3));
  AudioStopEffects();
  AudioStopMusic();
  EXPECT_FALSE(AudioMusicPlaying());
  AudioSetVolume(1, 275);
  AudioSetVolume(2, -20);
  EXPECT_EQ(AudioVolume(1), kMaxVolume);
  EXPECT_EQ(AudioVolume(2), 0);
}

TEST_F(Audio, NoDeviceIsNeverFatal) {
  SetBackendForTest(BackendKind::Sdl);
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  EXPECT_FALSE(AudioOpen());
  EXPECT_FALSE(AudioAvailable());
  EXPECT_FALSE(AudioPlayEffect("ROUND.dwd", -1));
}

TEST_F(Audio, DeviceThatOpensPlaysNothingFromMissingFiles) {
  SetBackendForTest(BackendKind::Sdl);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (!AudioOpen()) GTEST_SKIP() << "no dummy audio driver here";
  EXPECT_TRUE(AudioAvailable());
  EXPECT_FALSE(AudioPlayEffect("missing.wav", 0));
  EXPECT_FALSE(AudioPlayEffect("missing.wav", kAudioChannels));
  EXPECT_FALSE(AudioPlayMusic("missing.mid", false));
  Shutdown();
  EXPECT_FALSE(AudioAvailable());
}

TEST_F(Audio, ShutdownIsSafeTwiceAndWithNothingOpen) {
  Shutdown();
  Shutdown();
  SUCCEED();
}

}  // namespace
