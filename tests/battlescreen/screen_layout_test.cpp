// The battle screen's layout: which controls each view holds, where the views put the compass
// panel and the wheel, the wheel's sectors and labels, and the hover cursors.
#include "battlescreen/cursors.h"
#include "battlescreen/wheel.h"
#include "screen_fixture.h"
#include "toolkit/bitmap_control.h"
#include "toolkit/button.h"
#include "toolkit/window.h"

namespace {

// Searches the window's own list by pointer, so a control that still exists but has been taken out
// of the window counts as absent. Its position plays no part.
bool InWindow(const CtrlHeader* c) {
  for (CtrlHeader* at = GameWin->WIN->Controls(); at; at = at->next)
    if (at == c) return true;
  return false;
}
// The edges are inclusive, so on a 640 by 480 screen an x2 of 639 passes and 640 fails. A control
// that is partly off fails too.
bool OnScreen(const CtrlHeader* c) { return c->x1 >= 0 && c->x2 < 640 && c->y1 >= 0 && c->y2 < 480; }

TEST_F(ScreenTest, EachViewHoldsItsControls) {
  BuildScreen();
  GAMEWIN& g = *GameWin;
  // These leave the window's list in the map view, which also silences their hot keys.
  const std::vector<CtrlHeader*> panelOnly = {g.AIgControl, g.AImControl, g.Options, g.EndTurn, g.Rake, g.Grapple,
                                              g.Save, g.Quit, g.rTopSail, g.rMidSail, g.rBotSail, g.rCrewArea,
                                              g.rPtShot, g.rStShot, g.rPtGun, g.rStGun, g.rHUL, g.rRIG, g.rBall,
                                              g.rRange, g.rROPE, g.stadimeter};
  // These stay in the list in both views. The ones a view does not show are moved off the screen
  // instead, which keeps their keys working.
  std::vector<CtrlHeader*> always = {g.rCHEST, g.shipinfo, g.Dimension, g.rWC};
  for (Region* r : g.rW) always.push_back(r);

  for (CtrlHeader* c : panelOnly) EXPECT_TRUE(InWindow(c) && OnScreen(c)) << int(c->id);
  for (CtrlHeader* c : always) EXPECT_TRUE(InWindow(c)) << int(c->id);
  // The chest is the reverse of the ship info and the 2D/3D control: it is off the screen in the
  // panel view and on it in the map view.
  EXPECT_FALSE(OnScreen(g.rCHEST));
  EXPECT_TRUE(OnScreen(g.shipinfo) && OnScreen(g.Dimension));

  g.SetView(0, gw::kMapViewX2, 0, 479);
  EXPECT_EQ(g.panelView, 0);
  for (CtrlHeader* c : panelOnly) EXPECT_FALSE(InWindow(c)) << int(c->id);
  for (CtrlHeader* c : always) EXPECT_TRUE(InWindow(c)) << int(c->id);
  EXPECT_TRUE(OnScreen(g.rCHEST));
  EXPECT_FALSE(OnScreen(g.shipinfo) || OnScreen(g.Dimension));
  // Off the screen, the next-ship and 2D/3D hot keys still reach their controls; the others' do not.
  EXPECT_EQ(g.WIN->FindByKey(0x1700, true), g.shipinfo);
  EXPECT_EQ(g.WIN->FindByKey(0x2000, true), g.Dimension);
  EXPECT_EQ(g.WIN->FindByKey(0x1800, true), nullptr);
  EXPECT_EQ(g.WIN->FindByKey(0x1200, true), nullptr);

  // Going back has to restore both the membership and the positions, so the opening checks are
  // repeated.
  g.SetView(0, gw::kPanelViewX2, 0, 479);
  for (CtrlHeader* c : panelOnly) EXPECT_TRUE(InWindow(c) && OnScreen(c)) << int(c->id);
  EXPECT_FALSE(OnScreen(g.rCHEST));
  EXPECT_TRUE(OnScreen(g.shipinfo) && OnScreen(g.Dimension));
}

TEST_F(ScreenTest, ViewsPlaceThePanelAndTheWheel) {
  BuildScreen();
  GAMEWIN& g = *GameWin;
  g.SetView(0, gw::kMapViewX2, 0, 479);
  // The panel's corner lies 140 in from the board's right and bottom edges: 639 - 140 = 499 and
  // 479 - 140 = 339. In the panel view the right edge is 439, which gives 299.
  EXPECT_EQ(World->px, 499);
  EXPECT_EQ(World->py, 339);
  EXPECT_EQ(Board().camera.x2, 639);
  // The wheel is moved away and the board view changed first, so the values expected after SetView
  // cannot be left over from BuildScreen.
  g.MoveWheel(300, 200);
  GameSettings->boardView = 3;
  g.SetView(0, gw::kPanelViewX2, 0, 479);
  EXPECT_EQ(World->px, 299);
  EXPECT_EQ(World->py, 339);
  EXPECT_EQ(Board().camera.x2, 439);
  EXPECT_EQ(g.wheelX, 510);
  EXPECT_EQ(g.wheelY, 291);
  EXPECT_EQ(g.Dimension->current, 1);
  // The compass panel's regions went along with it.
  EXPECT_EQ(World->panelRegions[0]->x1, 299 + 30);
  // Region offsets count from the panel's corner (299, 339), so this bottom edge is 440 and the
  // left edge above is 329.
  EXPECT_EQ(World->panelRegions[9]->y2, 339 + 101);
}

TEST_F(ScreenTest, TheBattleOpensWithThePanelWhereThePanelViewPutsIt) {
  BuildScreen();
  GAMEWIN& g = *GameWin;
  // Taken before any SetView call. The round trip through the map view must end on the same
  // numbers, or the panel would jump the first time the player comes back to it.
  const int px = World->px, py = World->py;
  const int region = World->panelRegions[0]->x1, arrow = Board().arrowRegions[0]->y1;
  g.SetView(0, gw::kMapViewX2, 0, 479);
  g.SetView(0, gw::kPanelViewX2, 0, 479);
  // A press on the telescope after the first End Turn finds it where it was at the start.
  EXPECT_EQ(World->px, px);
  EXPECT_EQ(World->py, py);
  EXPECT_EQ(World->panelRegions[0]->x1, region);
  EXPECT_EQ(Board().arrowRegions[0]->y1, arrow);
}

TEST_F(ScreenTest, MovingTheWheelMovesItsSectors) {
  BuildScreen();
  GAMEWIN& g = *GameWin;
  // The arguments are the wheel's centre and the sectors hang on it at fixed offsets: sector 0
  // starts at (288, 146), and the middle region ends 12 below the centre, at 212.
  g.MoveWheel(300, 200);
  EXPECT_EQ(g.rW[0]->x1, 300 - 12);
  EXPECT_EQ(g.rW[0]->y1, 200 - 54);
  EXPECT_EQ(g.rW[2]->x2, 300 + 54);
  EXPECT_EQ(g.rWC->y2, 200 + 12);
  EXPECT_EQ(g.rW[7]->x1, 300 - 42);
}

TEST(WheelOrders, EachSectorInEachState) {
  // The base state, in which the orders tried are allowed. The states below are copies with one
  // field changed, so a different answer comes from that field alone.
  WheelPlotState open;
  open.aheadOpen = true;
  open.allowedMask = 2 | 4 | 8 | 16 | 32;
  open.sailSuffix = " (-10)";
  open.pathStones = 1;
  WheelPlotState turnWait = open;
  turnWait.turnWait = 5;
  WheelPlotState sailWait = open;
  sailWait.sailChangeWait = 3;
  WheelPlotState noTack = open;
  noTack.allowedMask = 2 | 4;
  WheelPlotState closed = open;
  closed.aheadOpen = false;
  WheelPlotState fouled = open;
  fouled.fouled = true;
  struct Case {
    int id;
    // A reference, so the states have to outlive the table. They are locals declared before it.
    const WheelPlotState& state;
    const char* label;
    bool allowed;
  };
  // The two waits bar different orders: a turn wait of 5 refuses Stbd Turn but allows Back, and a
  // sail wait of 3 refuses UnBack but allows Tack 225. Being fouled replaces the label and refuses
  // even Cancel. With the way ahead closed, Ahead itself is still allowed.
  const Case cases[] = {
      {gw::kWheelAhead, closed, "Ahead", true},         {gw::kWheelStbdTurn, open, "Stbd Turn", true},
      {gw::kWheelStbdTurn, turnWait, "Stbd Turn", false}, {gw::kWheelPortTurn, closed, "Port Turn", false},
      {gw::kWheelTack135, noTack, "Tack 135", false},   {gw::kWheelTack180, open, "Tack 180", true},
      {gw::kWheelTack225, sailWait, "Tack 225", true},  {gw::kWheelBack, open, "Back (-10)", true},
      {gw::kWheelUnBack, open, "UnBack (-10)", true},   {gw::kWheelUnBack, sailWait, "UnBack (-10)", false},
      {gw::kWheelBack, turnWait, "Back (-10)", true},   {gw::kWheelCancel, open, "Cancel", true},
      {gw::kWheelCancel, closed, "", false},            {gw::kWheelAhead, fouled, "Fouled", false},
      {gw::kWheelCancel, fouled, "Fouled", false},
  };
  for (const Case& c : cases) {
    const WheelOrder order = DecideWheelOrder(c.id, c.state);
    EXPECT_EQ(order.label, c.label) << c.id;
    EXPECT_EQ(order.allowed, c.allowed) << c.id << " " << c.label;
  }
  // With the way ahead closed, Cancel had an empty label at one path stone. A second stone brings
  // the label back.
  WheelPlotState longPath = closed;
  longPath.pathStones = 2;
  EXPECT_EQ(DecideWheelOrder(gw::kWheelCancel, longPath).label, "Cancel");
  // An empty mask refuses Back, which the same state allows with the full mask.
  WheelPlotState noOrders = open;
  noOrders.allowedMask = 0;
  EXPECT_FALSE(DecideWheelOrder(gw::kWheelBack, noOrders).allowed);
}

TEST_F(ScreenTest, WheelSectorsShowTheOrderAndItsCursor) {
  BuildScreen();
  Status->currentShip = 0;
  // The test sets no bit in the vector: that the ship has one at all is enough for the Fouled
  // label.
  Ship(0).fouledWith = std::make_unique<bitVector>(3);
  WheelCallback(GameWin->rW[2], 0);
  EXPECT_EQ(GameWin->wheelLabel, "Fouled");
  EXPECT_EQ(CurrentBattleCursor(), BattleCursor::kProhibition);
  Ship(0).fouledWith.reset();
  WheelCallback(nullptr, 0);  // the sector entered last
  // The label is worked out anew on each call, so the same sector gives its sail order as soon as
  // the fouling is gone.
  EXPECT_EQ(GameWin->wheelLabel, "Back (0)");
  WheelCallback(GameWin->rW[0], 0);
  EXPECT_EQ(GameWin->wheelLabel, "Ahead");
  EXPECT_EQ(CurrentBattleCursor(), BattleCursor::kShipsWheel);
  // A second argument of 1 means leaving the sector, which clears the label and puts the arrow
  // back.
  WheelCallback(GameWin->rW[0], 1);
  EXPECT_EQ(GameWin->wheelLabel, "");
  EXPECT_EQ(CurrentBattleCursor(), BattleCursor::kArrow);
}

TEST_F(ScreenTest, TheWheelLabelLeavesOnlyTheWheelBehind) {
  BuildScreen();
  const GAMEWIN& g = *GameWin;
  // Reads a block of 118 by 124 pixels around the wheel's centre, rim included, so a remnant of a
  // label in that block shows up as a difference.
  const auto wheelPixels = [&g] {
    std::vector<int> pixels;
    for (int y = g.wheelY - 61; y <= g.wheelY + 62; ++y)
      for (int x = g.wheelX - 58; x <= g.wheelX + 59; ++x) pixels.push_back(ScreenPixel(x, y));
    return pixels;
  };
  const std::vector<int> bare = wheelPixels();
  WheelCallback(GameWin->rW[0], 0);
  const std::vector<int> ahead = wheelPixels();
  EXPECT_NE(ahead, bare) << "the label is shown";
  // A longer label, then the short one again: nothing of the longer one stays on the rim.
  WheelCallback(GameWin->rW[3], 0);
  WheelCallback(GameWin->rW[0], 0);
  EXPECT_EQ(wheelPixels(), ahead);
  // Leaving the wheel gives back the panel as it was, not the sea of the board behind it.
  WheelCallback(GameWin->rW[0], 1);
  EXPECT_EQ(wheelPixels(), bare);
}

TEST_F(ScreenTest, TypedRangeEditsWhereThePlayerLeftTheCaret) {
  BuildScreen();
  Status->running = 1;
  Status->side = 1;
  Status->currentShip = 0;
  // Keys typed into the range field of a port broadside at 1000 yards (2000 at most).
  const struct {
    // Keys are parted by bars and become one script line each, so "End|Backspace" turns into "key
    // End", "key Backspace" and the closing "key Enter".
    const char* keys;
    // Deleting at the end of 1000 leaves 100. In the capped case 3000 becomes 2000, Backspace
    // makes it 200, and the typed 1 makes 2001, which is capped to 2000 again. Esc brings back the
    // 1000 the field opened with.
    int range;
  } cases[] = {
      {"End|Backspace", 100},
      {"End|Up|Backspace", 100},  // the stepped range keeps the caret at its end
      {"End|PgDn|Backspace|Backspace|5", 95},
      {"Ctrl+X|1|5|0|0|Backspace", 150},
      {"Ctrl+X|3|0|0|0|Backspace|1", 2000},  // capped at the longest range, twice
      {"End|Backspace|5|Backspace|Esc", 1000},
  };
  for (const auto& c : cases) {
    SHIPCLASS& ship = Ship(0);
    // Set again for each case, because the case before has stored its own result in the ship's
    // range.
    ship.selectedBroadside = 0;
    ship.port.loaded = 1;
    ship.port.range = 1000;
    ship.port.maxRange = 2000;
    std::string script = "key ";
    for (const char* k = c.keys; *k; ++k) script += *k == '|' ? std::string("\nkey ") : std::string(1, *k);
    script += "\nkey Enter\n";
    // The keys must be waiting before EnterGunRange is called, since it returns only when the
    // entry is over.
    platform::headless::LoadScriptForTest(script);
    GameWin->EnterGunRange();
    EXPECT_EQ(ship.port.range, c.range) << c.keys;
  }
}

TEST_F(ScreenTest, PanelCursorsFollowTheSideGivingOrders) {
  BuildScreen();
  struct Case {
    Region* region;
    // The cursor expected on entering the region while ship 0 is current, and while ship 2 is.
    BattleCursor own, enemy;
  };
  GAMEWIN& g = *GameWin;
  const Case cases[] = {
      {g.rPtShot, BattleCursor::kCannon, BattleCursor::kArrow},     {g.rStGun, BattleCursor::kCannon, BattleCursor::kArrow},
      {g.rHUL, BattleCursor::kCrosshair, BattleCursor::kArrow},     {g.rRIG, BattleCursor::kCrosshair, BattleCursor::kArrow},
      {g.rBall, BattleCursor::kCannonBall, BattleCursor::kArrow},   {g.rCrewArea, BattleCursor::kSailor, BattleCursor::kSailor},
      {g.rMidSail, BattleCursor::kSails, BattleCursor::kArrow},     {g.rROPE, BattleCursor::kRopeArrow, BattleCursor::kRopeArrow},
      {g.rRange, BattleCursor::kFilledCross, BattleCursor::kArrow},
  };
  for (int current : {0, 2}) {
    Status->currentShip = static_cast<int8_t>(current);
    for (const Case& c : cases) {
      // Starting from the arrow, an expected arrow for the enemy means that entering the region
      // has put no other cursor up.
      SetBattleCursor(BattleCursor::kArrow);
      PanelHover(c.region, 0);
      EXPECT_EQ(CurrentBattleCursor(), current == 0 ? c.own : c.enemy) << int(c.region->id);
      // A cursor that none of the regions sets, so an arrow after leaving must come from the
      // leaving call.
      SetBattleCursor(BattleCursor::kGrapplingHook);
      PanelHover(c.region, 1);
      // Where the enemy's ship gets no cursor of its own on entering, the cursor after leaving is
      // not checked.
      if (current == 0 || c.enemy != BattleCursor::kArrow) {
        EXPECT_EQ(CurrentBattleCursor(), BattleCursor::kArrow);
      }
    }
  }
}

TEST_F(ScreenTest, ShipHoverNotesTheShipAndKeepsTheGrapplingHook) {
  BuildScreen();
  Status->currentShip = 0;
  // The ship's index travels in the region's id: the base plus 2 is ship 2.
  Region ship2(10, 10, 20, 20, gw::kShipRegionBase + 2, 0, ShipHover, 1);
  ShipHover(&ship2, 0);
  EXPECT_EQ(World->shipUnderCursor, 2);
  EXPECT_EQ(CurrentBattleCursor(), BattleCursor::kSails);
  // While a grapple is pending, leaving and entering a ship must not replace the hook with the
  // arrow or the sails, as the plain hover above did.
  Ship(0).grapplePending = 1;
  SetBattleCursor(BattleCursor::kGrapplingHook);
  ShipHover(&ship2, 1);
  ShipHover(&ship2, 0);
  EXPECT_EQ(CurrentBattleCursor(), BattleCursor::kGrapplingHook);
  // The id gives index 40, beyond the ships of this battle, so the ship noted before has to stay.
  Region stray(10, 10, 20, 20, gw::kShipRegionBase + 40, 0, ShipHover, 1);
  ShipHover(&stray, 0);
  EXPECT_EQ(World->shipUnderCursor, 2) << "an index past the table is not taken";
}

TEST(BattleCursors, HotSpotsAndFixedShapes) {
  for (int i = 0; i < static_cast<int>(BattleCursor::kCount); ++i) {
    const auto c = static_cast<BattleCursor>(i);
    const platform::CursorShape& s = CursorShapeOf(c);
    // The hot spot is the pixel that stands for the mouse position, so a wrong one shifts where
    // clicks seem to land.
    const int wantX = c == BattleCursor::kArrow ? 0 : c == BattleCursor::kRangeDrag ? 8 : 6;
    const int wantY = c == BattleCursor::kArrow || c == BattleCursor::kRangeDrag ? 0 : 6;
    EXPECT_TRUE(s.hotX == wantX && s.hotY == wantY) << i;
    // Every shape shows something: some pixel is not see-through.
    bool drawn = false;
    // A set bit in the screen mask keeps the pixel beneath, so a row of 0xFFFF blocks nothing out.
    for (int row = 0; row < 16; ++row) drawn = drawn || s.screenMask[static_cast<size_t>(row)] != 0xFFFF;
    EXPECT_TRUE(drawn) << i;
  }
  EXPECT_EQ(CursorShapeOf(BattleCursor::kPanelMove).screenMask[3], 0x0007);
  EXPECT_EQ(CursorShapeOf(BattleCursor::kPanelMove).cursorMask[4], 0x7FF0);
  EXPECT_EQ(CursorShapeOf(BattleCursor::kRangeTape).screenMask[8], 0xB18D);
  EXPECT_EQ(CursorShapeOf(BattleCursor::kRangeTape).cursorMask[6], 0x3D80);
}

TEST_F(ScreenTest, OpeningTargetsOfANewBattle) {
  // Mode and opponent must be set before Init, which hands out the targets according to them.
  GameSetup->mode = kModeNewScenario;
  Status->opponent = kOpponentFaceToFace;
  MakeShips({{1, {0, 0}, NORTH}, {2, {0, -500}, SOUTH}, {2, {0, -900}, SOUTH}});
  GameWin = std::make_unique<GAMEWIN>();
  GameWin->Init();
  // Ship 1 lies 500 away and ship 2 lies 900 away, so both broadsides take the nearer enemy.
  EXPECT_EQ(Ship(0).port.target, 1);
  EXPECT_EQ(Ship(0).starboard.target, 1);
  EXPECT_EQ(Ship(2).port.target, 0);
  EXPECT_NE(Ship(1).boardMarks & 1, 0) << "the current ship's target is marked";
  EXPECT_NE(Ship(0).port.range, 2000) << "range set from the distance";
}

TEST_F(ScreenTest, AComputerSideGetsNoOpeningTargets) {
  GameSetup->mode = kModeNewScenario;
  Status->opponent = kOpponentComputer;
  MakeShips({{1, {0, 0}, NORTH}, {2, {0, -500}, SOUTH}});
  GameWin = std::make_unique<GAMEWIN>();
  GameWin->Init();
  EXPECT_EQ(Ship(0).port.target, 1);
  // The computer's ship keeps -1, meaning no target, while the player's ship still gets one.
  EXPECT_EQ(Ship(1).port.target, -1);
}

TEST_F(ScreenTest, ASecondBattleScreenWhileAMapViewLivesIsFatal) {
  BuildScreen();
  EXPECT_THROW(
      {
        try {
          GAMEWIN second;
        } catch (const ScreenFatal& f) {
          // The text is checked here and the exception thrown on, because EXPECT_THROW sees only
          // the type.
          EXPECT_EQ(f.text, "The world has been created!");
          throw;
        }
      },
      ScreenFatal);
}

}  // namespace

namespace {

TEST_F(ScreenTest, DraggingTheWheelKeepsItEightyPixelsInsideTheBoard) {
  BuildScreen();
  GameWin->SetView(0, gw::kMapViewX2, 0, 479);
  GameWin->MoveWheel(300, 300);
  // Pressed at (300, 300), dragged towards the top-left corner and let go there.
  platform::MouseMove(300, 300);
  // The button has to be down before MoveWheel starts, as the drag lasts until the script's "up".
  platform::SetMouseButtons(platform::kLeftButton);
  platform::headless::LoadScriptForTest("wait 1\nmove 0 0\nwait 1\nup\nwait 100\n");
  // Negative coordinates start a drag that follows the mouse instead of placing the wheel. The
  // mouse ends at (0, 0), and the centre is held at (80, 80).
  GameWin->MoveWheel(-1, -1);
  EXPECT_EQ(GameWin->wheelX, 80);
  EXPECT_EQ(GameWin->wheelY, 80);
  EXPECT_EQ(GameWin->rWC->x1, 80 - 12);
  EXPECT_EQ(CurrentBattleCursor(), BattleCursor::kArrow);
  EXPECT_EQ(platform::MouseConfinement().maxx, 639) << "the mouse is free again";
}

}  // namespace
