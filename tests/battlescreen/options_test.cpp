// The options dialog: the marks of the stored preferences, the sliders and the volumes sent,
// the speeds taking effect at once, the tick counter standing still, and how it closes.
#include <gtest/gtest.h>

#include "battlescreen/options.h"
#include "battlescreen/options_dialog.h"
#include "platform/sound_timer.h"
#include "side_screen_fixture.h"

namespace {

// Points inside the dialog's controls (the box's top-left corner is at 135, 66).
constexpr int kBoxX = 135, kBoxY = 66;
std::string ClickAt(int boxX, int boxY) {
  const std::string at = std::to_string(kBoxX + boxX) + " " + std::to_string(kBoxY + boxY);
  return "move " + at + "\nwait 50\ndown\nwait 20\nup\nwait 50\n";
}
// A drag along the music slider from its middle to x.
std::string DragMusicTo(int x) {
  return "move 330 179\nwait 50\ndown\nwait 20\nmove " + std::to_string(x) + " 179\nwait 20\nup\nwait 50\n";
}

int scrollStep = 0, plotSteps = 0, refreshed = 0;
bool pausedWhileOpen = false;

class OptionsTest : public side_test::SideScreenTest {
 protected:
  void SetUp() override {
    SideScreenTest::SetUp();
    scrollStep = plotSteps = refreshed = 0;
    pausedWhileOpen = false;
    side_screens::BattleScreenHooks hooks = side_screens::Hooks();
    hooks.setScrollStep = [](int step) {
      scrollStep = step;
      pausedWhileOpen = platform::TheSoundTimer().Paused();
    };
    hooks.setPlotSteps = [](int steps) { plotSteps = steps; };
    hooks.refreshBoard = [] { ++refreshed; };
    side_screens::InstallBattleScreenHooks(hooks);
  }
  static void Run(const std::string& script) {
    Script("wait 100\n" + script);
    HandleOptions("TOLM Options");
  }
};

TEST(OptionsMarksTest, TheStoredPreferencesChooseTheMarks) {
  GAMESETTINGS s;
  s.musicVolume = 0, s.musicKind = 2, s.orderVolume = 0, s.combatVolume = 3, s.grid = 1;
  s.scrollSpeed = 1, s.plotSpeed = kSpeedUnset;
  SettingsMarks m = MarksOf(s);
  EXPECT_FALSE(m.midi);
  EXPECT_FALSE(m.digital);
  EXPECT_FALSE(m.orders);
  EXPECT_TRUE(m.combat);
  EXPECT_TRUE(m.gridOn);
  EXPECT_EQ(m.scroll, 1);
  EXPECT_EQ(m.assign, 2);
  s.musicVolume = 4, s.musicKind = 1;
  EXPECT_TRUE(MarksOf(s).midi);
  s.musicKind = 2;
  EXPECT_TRUE(MarksOf(s).digital);
}

TEST(OptionsMarksTest, SliderPositionsVolumesAndSpeeds) {
  const int volumes[][2] = {{280, 0}, {303, 0}, {308, 0}, {309, 1}, {333, 5}, {362, 9}, {363, 10}, {400, 10}};
  for (const auto& v : volumes) EXPECT_EQ(SliderVolume(v[0]), v[1]) << v[0];
  EXPECT_EQ(SliderPosition(0), 3);
  EXPECT_EQ(SliderPosition(10), 63);
  EXPECT_EQ(SliderPosition(12), 63);
  EXPECT_EQ(ScrollStepOfSpeed(0), 12);
  EXPECT_EQ(ScrollStepOfSpeed(1), 20);
  EXPECT_EQ(ScrollStepOfSpeed(2), 32);
  EXPECT_EQ(PlotStepsOfSpeed(0), 1);
  EXPECT_EQ(PlotStepsOfSpeed(2), 3);
}

TEST_F(OptionsTest, TheMusicSliderStoresAndSendsItsVolume) {
  Run(DragMusicTo(300) + "key Enter\n");
  EXPECT_EQ(GameSettings->musicVolume, 0);
  EXPECT_EQ(SoundSys->volumes[1], 50);
  EXPECT_EQ(SoundSys->volumes[2], 50);
  Run(DragMusicTo(363) + "key Enter\n");
  EXPECT_EQ(GameSettings->musicVolume, 10);
  EXPECT_EQ(SoundSys->volumes[1], 250);
  EXPECT_EQ(SoundSys->volumes[2], 250);
  EXPECT_EQ(SoundSys->volumes[0], 255);  // the effect sliders send nothing
}

TEST_F(OptionsTest, TheEffectSlidersStoreTheirVolumes) {
  Run("move 330 224\nwait 50\ndown\nwait 20\nmove 305 224\nwait 20\nup\nwait 50\n"
      "move 330 239\nwait 50\ndown\nwait 20\nmove 350 239\nwait 20\nup\nwait 50\nkey Enter\n");
  EXPECT_EQ(GameSettings->orderVolume, 0);
  EXPECT_EQ(GameSettings->combatVolume, 7);
  EXPECT_EQ(SoundSys->volumes[1], 255);
}

TEST_F(OptionsTest, SpeedsAndGridTakeEffectAtOnceWithTheTicksStill) {
  ASSERT_TRUE(platform::TheSoundTimer().Running());
  Run(ClickAt(225, 232) + ClickAt(165, 247) + ClickAt(170, 202) + "wait 100\nshot options.pcx\nkey Enter\n");
  EXPECT_EQ(GameSettings->scrollSpeed, 2);
  EXPECT_EQ(scrollStep, 32);
  EXPECT_TRUE(pausedWhileOpen);
  EXPECT_FALSE(platform::TheSoundTimer().Paused());
  EXPECT_EQ(GameSettings->plotSpeed, 0);
  EXPECT_EQ(plotSteps, 1);
  EXPECT_EQ(GameSettings->grid, 1);
  EXPECT_EQ(refreshed, 1);  // the board shows the grid once the dialog is closed
  CheckGolden("options");
}

TEST_F(OptionsTest, EscAndTheMusicKindChangeNothingAndEnterCloses) {
  const uint8_t kind = GameSettings->musicKind;
  // Esc leaves the dialog open: the click after it still sets the grid off.
  GameSettings->grid = 1;
  Run("key Esc\nwait 50\n" + ClickAt(70, 112) + ClickAt(120, 112) + ClickAt(200, 202) + "key Enter\n");
  EXPECT_EQ(GameSettings->musicKind, kind);
  EXPECT_EQ(GameSettings->grid, 0);
  // OK closes as Enter does.
  Run(ClickAt(90, 353));
  EXPECT_EQ(refreshed, 2);
}

}  // namespace
