// The intro's screens: which keys end which screen with which result, how long each lasts by
// itself, and the songs when the player leaves with Esc.
#include <gtest/gtest.h>

#include <functional>

#include "frontend/front_fixture.h"
#include "frontend/intro.h"
#include "platform/clock.h"
#include "platform/headless/script.h"
#include "platform/sound_timer.h"
#include "services/globals.h"

namespace {
using front_test::FrontTest;

class Intro : public FrontTest {
 protected:
  // Runs a screen on a script; its result and the virtual time it took.
  std::pair<uint8_t, uint32_t> Run(const std::function<uint8_t()>& screen, const std::string& script) {
    Script(script);
    const uint32_t start = platform::Millis();
    const uint8_t result = screen();
    return {result, platform::Millis() - start};
  }
};

TEST_F(Intro, KeysEndEachScreenAsItTakesThem) {
  const struct {
    const char* name;
    std::function<uint8_t()> screen;
    uint8_t onLineFeed;
  } screens[] = {
      {"first logo", ShowFirstLogo, kIntroNext},  // key 10 is ignored: the logo ends by itself
      {"chess", ShowChessIntro, kIntroLineFeed},
      {"title", ShowTitleAnimation, kIntroLineFeed},
      {"credits", ShowCredits, kIntroLineFeed},
  };
  for (const auto& s : screens) {
    SCOPED_TRACE(s.name);
    EXPECT_EQ(Run(s.screen, "key Esc").first, kIntroEsc);
    EXPECT_EQ(Run(s.screen, "key Space").first, kIntroNext);
    const auto [result, ms] = Run(s.screen, "key 0x000A");
    EXPECT_EQ(result, s.onLineFeed);
    if (s.onLineFeed == kIntroNext) EXPECT_GE(platform::TheSoundTimer().Ticks(), 250u);
    else EXPECT_LT(ms, 200u);  // at once
  }
}

TEST_F(Intro, EachScreenEndsByItselfAfterItsTime) {
  // The first logo lasts 250 ticks of 10 ms.
  auto [logo, logoMs] = Run(ShowFirstLogo, "");
  EXPECT_EQ(logo, kIntroNext);
  EXPECT_GE(logoMs, 2500u);
  EXPECT_LT(logoMs, 2600u);
  // The chess game's 320 frames, then 26 passes of the second logo.
  auto [chess, chessMs] = Run(ShowChessIntro, "");
  EXPECT_EQ(chess, kIntroNext);
  EXPECT_GE(chessMs, 320u * 40 + 26 * kIntroPassMs);
  EXPECT_LT(chessMs, 320u * 45 + 27 * kIntroPassMs + 500);
  // The title's 45 frames at 40 ms, then one pass.
  auto [title, titleMs] = Run(ShowTitleAnimation, "");
  EXPECT_EQ(title, kIntroNext);
  EXPECT_GE(titleMs, 44u * 40);
  EXPECT_LT(titleMs, 46u * 40 + 2 * kIntroPassMs);
  // The credits: groups at 75 ticks, then 100, 100 and 200 ticks after each fade.
  auto [credits, creditsMs] = Run(ShowCredits, "");
  EXPECT_EQ(credits, kIntroNext);
  EXPECT_GE(creditsMs, 4750u);
  EXPECT_LT(creditsMs, 4850u);
}

TEST_F(Intro, WithSoundTheSecondLogoStaysUntilAKey) {
  SoundSys->soundAvailable = 1;
  auto [result, ms] = Run(ShowChessIntro, "wait 60000\nkey Space");
  EXPECT_EQ(result, kIntroNext);
  EXPECT_GE(ms, 60000u);
  // And the title stays a hundred passes longer.
  auto [title, titleMs] = Run(ShowTitleAnimation, "");
  EXPECT_EQ(title, kIntroNext);
  EXPECT_GE(titleMs, 44u * 40 + 100 * kIntroPassMs);
}

TEST_F(Intro, EscOnTheFirstScreensAsksForTheThemeAndTheIntroGoesRoundUntilEsc) {
  SoundSys->soundAvailable = 1;
  // Esc on the first logo: the logo's own song (0) gives way to the theme.
  Script("key Esc");
  RunIntro();
  EXPECT_EQ(SoundSys->song.song, 1);
  EXPECT_TRUE(SoundSys->song.playing);
  // Space goes on screen by screen, and after the credits the first logo comes again.
  Script("key Space\nwait 5\nkey Space\nwait 5\nkey Space\nwait 5\nkey Space\nwait 5\nkey Esc");
  RunIntro();
  EXPECT_TRUE(platform::headless::ScriptFinished());
}

}  // namespace
