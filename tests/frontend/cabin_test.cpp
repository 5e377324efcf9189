// The screen manager and the captain's cabin: hot areas and hotkeys to states, captions
// that light up and go again, songs and the end of the front end.
#include <gtest/gtest.h>

#include "battle/globals.h"
#include "frontend/cabin.h"
#include "frontend/front_fixture.h"
#include "frontend/screens.h"
#include "services/globals.h"

namespace {
using front_test::FrontTest;

class Cabin : public FrontTest {
 protected:
  SCREENS& Manager() { return *GameSetup->screens; }
  // Builds the cabin and runs it on the script; the state it chose.
  uint8_t RunCabin(const std::string& script) {
    Manager().state = kScreenCabin;
    Manager().cabin = std::make_unique<CAPTAINS_CABIN>();
    Manager().cabin->Init();
    Script(script);
    CabinHandle(*Manager().cabin);
    return Manager().state;
  }
};

TEST_F(Cabin, HotkeysAndClicksLeadToTheirScreens) {
  const struct {
    const char* script;
    uint8_t state;
  } cases[] = {
      {"key Alt+X", kScreenQuit},          {"key Alt+N", kScreenNewScenario}, {"key Alt+C", kScreenCampaign},
      {"key Alt+R", kScreenResume},        {"key Alt+E", kScreenModem},       {"click 50 200", kScreenQuit},
      {"click 370 200", kScreenNewScenario}, {"click 530 210", kScreenCampaign}, {"click 550 350", kScreenResume},
      {"click 240 250", kScreenModem},
      // A click outside every area, Esc and Space change nothing.
      {"click 150 420\nkey Esc\nkey Space\nkey Alt+N", kScreenNewScenario},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    EXPECT_EQ(RunCabin(c.script), c.state);
    Manager().cabin.reset();
  }
}

TEST_F(Cabin, HoveringShowsTheCaptionAndLeavingPutsThePictureBack) {
  RunCabin("key Alt+X");  // built and left; the window stays until the cabin goes
  CAPTAINS_CABIN& cabin = *Manager().cabin;
  const std::vector<uint8_t> before = ScreenPixels();
  Region* resume = cabin.areas[3];
  ASSERT_EQ(resume->id, 5);
  CabinRegionCallback(resume, 0);
  EXPECT_EQ(cabin.shown, 5);
  EXPECT_EQ(cabin.caption->Text(), MsgFile->Get(404));
  EXPECT_FALSE(cabin.caption->Text().empty());
  EXPECT_EQ(cabin.caption->x1, 473);
  EXPECT_EQ(cabin.caption->y1, 321);
  EXPECT_NE(ScreenPixels(), before);
  EXPECT_NE(Area(473, 321, cabin.caption->x2, cabin.caption->y2), std::vector<uint8_t>(before.size(), 0));
  CabinRegionCallback(resume, 1);
  EXPECT_EQ(cabin.shown, 0);
  EXPECT_EQ(ScreenPixels(), before);
}

TEST_F(Cabin, EveryCaptionFitsOnTheScreen) {
  RunCabin("key Alt+X");
  CAPTAINS_CABIN& cabin = *Manager().cabin;
  for (Region* area : cabin.areas) {
    SCOPED_TRACE(int(area->id));
    HandleText(cabin, area->id, true);
    EXPECT_FALSE(cabin.caption->Text().empty());
    EXPECT_TRUE(cabin.caption->InsideParent());
    HandleText(cabin, area->id, false);
  }
}

TEST_F(Cabin, TheManagerPlaysTheThemeInTheCabinAndStopsWhenLeaving) {
  SoundSys->soundAvailable = 1;
  Script("key Alt+X");
  Manager().state = kScreenCabin;
  Manager().Run();
  EXPECT_EQ(SoundSys->song.song, 1);
  EXPECT_FALSE(SoundSys->song.playing);  // stopped on the way out
  EXPECT_EQ(GameSetup->mode, kModeQuit);
  EXPECT_EQ(Manager().cabin, nullptr);
}

TEST_F(Cabin, AnUnknownStateEndsTheProgram) {
  Manager().state = 7;
  EXPECT_EQ(FatalText([&] { Manager().Run(); }), "Unknown screen state 7.\n");
}

TEST_F(Cabin, StateZeroLeavesTheFrontEndAndKeepsTheMode) {
  GameSetup->mode = kModeNewScenario;
  SoundSys->soundAvailable = 1;
  SoundSys->PlaySong(1);
  Manager().state = kScreenLeave;
  Manager().Run();
  EXPECT_EQ(GameSetup->mode, kModeNewScenario);
  EXPECT_FALSE(SoundSys->song.playing);
}

}  // namespace
