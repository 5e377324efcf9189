/*
 * Takes the sound calls through a silent headless backend, an SDL driver that does not exist and
 * SDL's dummy driver, and expects failure to come back as a result and not to end the run. Each
 * test starts headless; those that need SDL switch the backend and set SDL_AUDIODRIVER before
 * AudioOpen, because the driver is picked when the device opens.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "fixture.h"
#include "platform/audio.h"
#include "platform/display.h"

using namespace platform;

namespace {

class Audio : public platform_test::Headless {
 protected:
  // The environment outlives a test within one process, so the driver name has to go or it would
  // steer the next AudioOpen.
  void TearDown() override {
    AudioClose();
    unsetenv("SDL_AUDIODRIVER");
    Headless::TearDown();
  }
};

TEST_F(Audio, HeadlessStaysSilentAndEveryRequestIsHarmless) {
  EXPECT_FALSE(AudioOpen());
  EXPECT_FALSE(AudioPlayMusic("theme.dwm"));
  EXPECT_FALSE(AudioSongUsable("theme.dwm"));
  EXPECT_FALSE(AudioLoadEffect("ROUND.dwd"));
  EXPECT_FALSE(AudioPlayEffect("ROUND.dwd", 275));
  AudioStopEffects();
  AudioStopMusic();
  AudioSetMusicVolume(-20);
  EXPECT_FALSE(AudioMusicPlaying());
  EXPECT_EQ(AudioEffectsPlaying(), 0);
}

TEST_F(Audio, NoDeviceIsNeverFatal) {
  SetBackendForTest(BackendKind::Sdl);
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  EXPECT_FALSE(AudioOpen());
  EXPECT_FALSE(AudioAvailable());
  EXPECT_FALSE(AudioPlayEffect("ROUND.dwd", kMaxVolume));
}

TEST_F(Audio, DeviceThatOpensPlaysNothingFromMissingFiles) {
  SetBackendForTest(BackendKind::Sdl);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (!AudioOpen()) GTEST_SKIP() << "no dummy audio driver here";
  EXPECT_TRUE(AudioAvailable());
  testing::internal::CaptureStderr();
  EXPECT_FALSE(AudioPlayEffect("missing.wav", kMaxVolume));
  EXPECT_FALSE(AudioPlayEffect("missing.wav", kMaxVolume));
  EXPECT_FALSE(AudioPlayMusic("missing.mid"));
  const std::string said = testing::internal::GetCapturedStderr();
  // Three failed requests name two files: the second try at missing.wav adds no line, which leaves
  // 2.
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 2) << said;  // once a file
  Shutdown();
  EXPECT_FALSE(AudioAvailable());
}

TEST_F(Audio, ShutdownIsSafeTwiceAndWithNothingOpen) {
  Shutdown();
  Shutdown();
  SUCCEED();
}

}  // namespace
