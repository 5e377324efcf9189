// The running battle screen answers the side screens: on their way out the whole screen comes
// back as it was (panel view and map-only view), their cursors take the battle screen's shapes,
// and the options' speeds reach the map view and the plotter at once. With the battle screen
// gone nothing is left for them to call.
#include <algorithm>
#include <string>
#include <vector>

#include "battlescreen/assign_move.h"
#include "battlescreen/board_link.h"
#include "battlescreen/cursors.h"
#include "battlescreen/side_screen_hooks.h"
#include "platform/draw.h"
#include "screen_fixture.h"

namespace {

std::vector<uint8_t> ScreenCopy() {
  const platform::Surface screen = platform::Screen();
  return std::vector<uint8_t>(screen.pixels, screen.pixels + screen.width * screen.height);
}

// How many pixels differ, and the rectangle around them.
std::string Diff(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  int count = 0, x1 = 639, x2 = 0, y1 = 479, y2 = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
    if (a[i] == b[i]) continue;
    const int x = static_cast<int>(i % 640), y = static_cast<int>(i / 640);
    ++count;
    x1 = std::min(x1, x), x2 = std::max(x2, x), y1 = std::min(y1, y), y2 = std::max(y2, y);
  }
  return std::to_string(count) + " pixels differ in (" + std::to_string(x1) + ", " + std::to_string(y1) + ")-(" +
         std::to_string(x2) + ", " + std::to_string(y2) + ")";
}

void PaintOver() {
  platform::SetColor(0);
  platform::FillRect({0, 639, 0, 479});
}

TEST_F(ScreenTest, LeavingASideScreenShowsTheBattleScreenAgain) {
  BuildScreen();
  const auto& hooks = side_screens::Hooks();
  ASSERT_NE(hooks.composeBattleScreen, nullptr);

  // The screen as the player last saw it: the board on the current ship, the panel beside it.
  Board().CenterOnShip(Status->currentShip);
  RefreshBoardOnScreen();
  const std::vector<uint8_t> panelView = ScreenCopy();
  PaintOver();
  hooks.composeBattleScreen(false);
  EXPECT_TRUE(ScreenCopy() == panelView) << Diff(ScreenCopy(), panelView);
  PaintOver();
  hooks.composeBattleScreen(true);
  EXPECT_TRUE(ScreenCopy() == panelView) << Diff(ScreenCopy(), panelView);

  // The map-only view (the crew screen's "s" there) comes back without the panel.
  GameWin->SetView(0, gw::kMapViewX2, 0, 479);
  RefreshBoardOnScreen();
  const std::vector<uint8_t> mapView = ScreenCopy();
  ASSERT_TRUE(mapView != panelView);
  PaintOver();
  hooks.composeBattleScreen(false);
  EXPECT_TRUE(ScreenCopy() == mapView) << Diff(ScreenCopy(), mapView);
}

TEST_F(ScreenTest, SideScreensUseTheBattleScreensCursorsAndSpeeds) {
  BuildScreen();
  const struct {
    side_screens::Cursor asked;
    BattleCursor shown;
  } kCursors[] = {{side_screens::Cursor::kSailor, BattleCursor::kSailor},
                  {side_screens::Cursor::kThreeSails, BattleCursor::kSails},
                  {side_screens::Cursor::kFilledCross, BattleCursor::kFilledCross},
                  {side_screens::Cursor::kProhibition, BattleCursor::kProhibition},
                  {side_screens::Cursor::kArrow, BattleCursor::kArrow}};
  for (const auto& c : kCursors) {
    side_screens::SetCursor(c.asked);
    EXPECT_EQ(CurrentBattleCursor(), c.shown) << static_cast<int>(c.asked);
  }

  side_screens::Hooks().setScrollStep(32);
  EXPECT_EQ(World->scrollStep, 32);
  ASSERT_NE(GameWin->plotter, nullptr);
  side_screens::Hooks().setPlotSteps(3);
  EXPECT_EQ(GameWin->plotter->stepsPerPass, 3);

  GameWin.reset();
  EXPECT_EQ(side_screens::Hooks().composeBattleScreen, nullptr);
  EXPECT_EQ(side_screens::Hooks().setCursor, nullptr);
}

}  // namespace
