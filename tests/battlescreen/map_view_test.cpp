// The map view's handling of battle-screen events: edge scrolling and its countdown, the sea
// bands, the telescope, the range tape, grapple picks, right-click targets, the compass
// panel's drag and hover pictures, and cycling through the ships.
#include "battlescreen/cursors.h"
#include "battlescreen/world_pictures.h"
#include "platform/bitmap.h"
#include "screen_fixture.h"
#include "toolkit/button.h"
#include "toolkit/window.h"

namespace {

// With no buttons the event stands for a mouse resting on the edge, which has to wait out the
// countdown; with a button it stands for one held there.
WinEvent EdgeEvent(int edge, int buttons = 0) {
  WinEvent e;
  e.edge = edge;
  e.buttons = buttons;
  return e;
}

// Lets `ms` milliseconds of virtual time pass (each input poll is one).
void Pass(int ms) {
  // Time moves only by polling here, so the scroll interval can be tested exactly, whatever the
  // speed of the machine.
  for (int i = 0; i < ms; ++i) platform::PollInput();
}

WinEvent Click(int x, int y, int buttons = 1) {
  WinEvent e;
  e.buttons = buttons;
  e.x = x;
  e.y = y;
  return e;
}

TEST_F(ScreenTest, RestingOnTheEdgeScrollsAfterTheCountdown) {
  BuildScreen();
  const int start = Board().camera.sy;
  // The countdown starts at 1500 and each resting event takes one off, so these events use it up
  // and the next one is the first to scroll.
  for (int i = 0; i < 1500; ++i) {
    WinEvent e = EdgeEvent(kEdgeTop);
    World->HandleInput(nullptr, e, GameWin->WIN);
  }
  EXPECT_EQ(Board().camera.sy, start) << "1500 resting events scroll nothing";
  for (int step = 1; step <= 3; ++step) {
    WinEvent e = EdgeEvent(kEdgeTop);
    World->HandleInput(nullptr, e, GameWin->WIN);
    EXPECT_EQ(Board().camera.sy, start - 16 * step) << "then a step of the near band";
    // No time has passed since the last step, so this event falls within the same scroll interval
    // and must leave the camera alone.
    WinEvent soon = EdgeEvent(kEdgeTop);
    World->HandleInput(nullptr, soon, GameWin->WIN);
    EXPECT_EQ(Board().camera.sy, start - 16 * step) << "at most one a scroll interval";
    Pass(world::kScrollIntervalMs);
  }
  // Leaving the edge starts the countdown again.
  WinEvent away;
  World->HandleInput(nullptr, away, GameWin->WIN);
  // The full count matters for the next check as well: the button scrolls although the countdown
  // has just been refilled.
  EXPECT_EQ(World->edgeCountdown, 1500);
  // A button held on the edge scrolls at once, four times as far with the right button.
  WinEvent left = EdgeEvent(kEdgeRight, platform::kLeftButton);
  const int before = Board().camera.sx;
  World->HandleInput(nullptr, left, GameWin->WIN);
  EXPECT_EQ(Board().camera.sx, before - 16);
  // Without this pause the right button's event would fall into the interval of the left button's
  // scroll and move nothing.
  Pass(world::kScrollIntervalMs);
  const int sx = Board().camera.sx;
  WinEvent right = EdgeEvent(kEdgeRight, platform::kRightButton);
  World->HandleInput(nullptr, right, GameWin->WIN);
  // Four times the near band's 16 is 64, measured from the position read after the first scroll.
  EXPECT_EQ(Board().camera.sx, sx - 64);
}

TEST_F(ScreenTest, TheTapeRunsTheEdgeCountdownFiveTimesFaster) {
  BuildScreen();
  // The tape is set on the board directly, so no click or other event touches the countdown before
  // the loop.
  Board().tape = new MEASURE(Board(), World->tapePointer);
  const int start = Board().camera.sx;
  // Each event takes five off the countdown while the tape is out: 300 * 5 = 1500, so the 301st
  // event is the first to scroll.
  for (int i = 0; i < 300; ++i) {
    WinEvent e = EdgeEvent(kEdgeLeft);
    World->HandleInput(nullptr, e, GameWin->WIN);
  }
  EXPECT_EQ(Board().camera.sx, start);
  WinEvent e = EdgeEvent(kEdgeLeft);
  World->HandleInput(nullptr, e, GameWin->WIN);
  EXPECT_EQ(Board().camera.sx, start + 16);
}

TEST_F(ScreenTest, SeaBandsDriftAndWrap) {
  BuildScreen();
  // A reference to the board's own bands: writing to b, even a whole new SeaBands, changes what
  // Scroll works on.
  SeaBands& b = Board().bands;
  b.x[0] = 630;
  // A step of -1 stands for the stored scroll step. The band passes the width of 640 and comes
  // back in on the other side: 630 + 16 - 640 = 6.
  World->Scroll(world::kEast, 1, -1);  // step 20: the near band moves 16
  EXPECT_EQ(b.x[0], 6);
  b.y[1] = 3;
  World->Scroll(world::kSouth, 1, 12);
  // Southward the offset falls below 0 from 3, so it wraps round by the band's own height rather
  // than by the screen's.
  EXPECT_EQ(b.y[1], 101);
  struct Case {
    int step, nearest, farthest;
  };
  for (const Case c : {Case{12, 8, 3}, Case{20, 16, 11}, Case{32, 28, 23}}) {
    // The bands go back to 0 for each case, so a westward step shows as 640 less the distance
    // moved. The near band moves 4 less than the step and the far band 9 less: 20 gives 16 and 11.
    b = SeaBands{};
    World->Scroll(world::kWest, 1, c.step);
    EXPECT_EQ(b.x[0], 640 - c.nearest) << c.step;
    EXPECT_EQ(b.x[5], 640 - c.farthest) << c.step;
  }
  // Four times the far band's step still wraps into its height.
  b = SeaBands{};
  World->Scroll(world::kNorth, 2, 32);
  // The band moves 92 in a height of 40. Taking the height off once would leave 52, still outside,
  // so the wrap has to be a remainder: 12.
  EXPECT_EQ(b.y[5], (23 * 4) % 40);
}

TEST_F(ScreenTest, TheTelescopeZoomsByItsHalvesAndSwitchesTheBirdsEyeView) {
  BuildScreen();
  Region* scope = World->panelRegions[9];
  const int zoom = Board().camera.zoom;
  // The telescope's left half zooms in and its right half zooms out; x + 30 and x + 50 lie on
  // either side of the middle.
  WinEvent in = Click(World->px + 30, World->py + 95);
  World->HandleInput(scope, in, GameWin->WIN);
  EXPECT_EQ(Board().camera.zoom, zoom + 1);
  WinEvent out = Click(World->px + 50, World->py + 95);
  World->HandleInput(scope, out, GameWin->WIN);
  EXPECT_EQ(Board().camera.zoom, zoom);
  WinEvent bird = Click(World->px + 30, World->py + 95, platform::kRightButton);
  World->HandleInput(scope, bird, GameWin->WIN);
  // An empty zoom label is the sign of the bird's-eye view.
  EXPECT_TRUE(Board().zoomLabel.empty());
  const int birdsEye = Board().camera.zoom;
  WinEvent inBird = Click(World->px + 30, World->py + 95);
  World->HandleInput(scope, inBird, GameWin->WIN);
  EXPECT_EQ(Board().camera.zoom, birdsEye) << "the left button only centres in the bird's-eye view";
  WinEvent back = Click(World->px + 30, World->py + 95, platform::kRightButton);
  World->HandleInput(scope, back, GameWin->WIN);
  // Leaving the bird's-eye view brings back the zoom that was set before it, so that value has to
  // outlast the switch.
  EXPECT_EQ(Board().camera.zoom, zoom);
}

TEST_F(ScreenTest, WhileTheTapeIsOutEveryEventIsTaken) {
  BuildScreen();
  WinEvent take = Click(515, 165);
  // This click lands on the stadimeter and takes the tape out; everything up to the click on the
  // sea depends on it.
  EXPECT_EQ(World->HandleInput(GameWin->stadimeter, take, GameWin->WIN), world::kUsed);
  ASSERT_TRUE(World->TapeOn());
  EXPECT_EQ(CurrentBattleCursor(), BattleCursor::kRangeTape);
  WinEvent endTurn = Click(460, 450);
  // kUsed keeps the click from the End Turn button, so the turn can't be ended while measuring.
  // The same click gives kUnused at the end, once the tape is away.
  EXPECT_EQ(World->HandleInput(GameWin->EndTurn, endTurn, GameWin->WIN), world::kUsed);
  WinEvent key;
  key.key = 'q';
  EXPECT_EQ(World->HandleInput(nullptr, key, GameWin->WIN), world::kUsed);
  // A click on the open sea (no region under the mouse) puts the tape away.
  GameWin->WIN->hovered = nullptr;
  WinEvent sea = Click(100, 100);
  World->HandleInput(nullptr, sea, GameWin->WIN);
  EXPECT_FALSE(World->TapeOn());
  EXPECT_EQ(CurrentBattleCursor(), BattleCursor::kArrow);
  WinEvent again = Click(460, 450);
  EXPECT_EQ(World->HandleInput(GameWin->EndTurn, again, GameWin->WIN), world::kUnused);
}

TEST_F(ScreenTest, AnyOtherClickCancelsAGrapplePick) {
  BuildScreen();
  SHIPCLASS& ship = Ship(Status->currentShip);
  // A pending pick lives in three places: the ship's flag, bit 2 of its orders and the pressed
  // button. They are set by hand here, and cancelling must undo all three, or the button and the
  // orders would disagree.
  ship.grapplePending = 1;
  ship.orders |= 2;
  GameWin->SetButton(gw::kButtonGrapple, 1, 0);
  GameWin->WIN->hovered = World->panelRegions[0];
  WinEvent compass = Click(World->px + 40, World->py + 10);
  World->HandleInput(nullptr, compass, GameWin->WIN);
  EXPECT_EQ(ship.grapplePending, 0);
  EXPECT_EQ(ship.orders & 2, 0);
  EXPECT_EQ(GameWin->Grapple->pressed, 0);
}

TEST_F(ScreenTest, PicksOnAShipByButton) {
  BuildScreen();
  Status->currentShip = 0;
  // A click region over ship 2, the enemy; a board refresh may drop it, so it is put back.
  auto place = [] {
    // The board holds its regions as plain pointers, so the old one is deleted before it is
    // replaced. Deleting null does nothing, so this also works when a refresh has dropped the
    // region.
    delete Board().shipRegions[2];
    Board().shipRegions[2] = new Region(100, 100, 140, 140, gw::kShipRegionBase + 2, 0, ShipHover, 1);
  };
  place();
  World->shipUnderCursor = 2;
  GameWin->WIN->hovered = nullptr;
  Ship(0).selectedBroadside = -1;
  Ship(0).port.target = -1;
  WinEvent right = Click(120, 120, platform::kRightButton);
  // The result says which button picked a ship, not whether the target was accepted; that is
  // checked on its own below.
  EXPECT_EQ(World->HandleInput(nullptr, right, GameWin->WIN), world::kPickedRight);
  const bool accepted = Ship(0).port.target == 2;
  // Whether ship 2 can be fired at depends on the battle's layout, so the test asks only that the
  // target be set exactly when CanFireAt allows it.
  EXPECT_EQ(accepted, CanFireAt(0, 2) != 0);
  place();
  WinEvent both = Click(120, 120, platform::kLeftButton | platform::kRightButton);
  EXPECT_EQ(World->HandleInput(nullptr, both, GameWin->WIN), world::kUnused) << "both buttons pick nothing";
  // x = 100 is the region's own left border. The comparison is strict, so only points between the
  // borders count as a hit.
  WinEvent outside = Click(100, 120);
  EXPECT_EQ(World->HandleInput(nullptr, outside, GameWin->WIN), world::kUnused) << "the region's edge is outside";
  place();
  WinEvent left = Click(120, 120);
  EXPECT_EQ(World->HandleInput(nullptr, left, GameWin->WIN), world::kPickedLeft);
  EXPECT_EQ(Status->currentShip, 2);
  // A ship index the board has no region for is never looked up.
  World->shipUnderCursor = 90;
  WinEvent stray = Click(120, 120);
  EXPECT_EQ(World->HandleInput(nullptr, stray, GameWin->WIN), world::kUnused);
}

TEST_F(ScreenTest, MovingThePanelMovesItsRegionsAndTheArrows) {
  BuildScreen();
  const int x1 = World->panelRegions[8]->x1, y2 = World->panelRegions[8]->y2;
  const int ax = Board().arrowRegions[3]->x1, ay = Board().arrowRegions[3]->y1;
  // MovePanel takes the new top-left corner, not a distance. Regions and arrows must shift by the
  // same 50 and 20, or clicks would land beside the pictures.
  World->MovePanel(World->px - 50, World->py - 20);
  EXPECT_EQ(World->panelRegions[8]->x1, x1 - 50);
  EXPECT_EQ(World->panelRegions[8]->y2, y2 - 20);
  EXPECT_EQ(Board().arrowRegions[3]->x1, ax - 50);
  EXPECT_EQ(Board().arrowRegions[3]->y1, ay - 20);
  // A drag whose button is already up moves nothing.
  const int px = World->px;
  // Here -1, -1 is no position: read as one, it would throw the panel into the screen's corner.
  World->MovePanel(-1, -1);
  EXPECT_EQ(World->px, px);
}

// The pixels of a 88 x 88 buffer.
std::vector<uint8_t> Pixels(int handle) {
  const platform::Surface s = platform::VBSurface(handle);
  // Copies the bytes, so a result stays as it was when another picture is loaded into the same
  // buffer. It counts on rows that follow each other without gaps.
  return std::vector<uint8_t>(s.pixels, s.pixels + static_cast<size_t>(s.width) * s.height);
}

TEST_F(ScreenTest, CompassPointsLightUpUnderTheMouse) {
  BuildScreen();
  const int probe = MakeMapBuffer(88, 88, "probe");
  LoadMapPicture(probe, "CompNE.pcx", "probe");
  const std::vector<uint8_t> northEast = Pixels(probe);
  LoadMapPicture(probe, "Compass.pcx", "probe");
  const std::vector<uint8_t> plain = Pixels(probe);
  // If both pictures were equal, the checks below would pass whatever the hover did.
  ASSERT_NE(northEast, plain);
  Region* rNE = World->panelRegions[4];
  ASSERT_EQ(rNE->id, world::kNorthEast);
  // 0 reports the mouse entering the region and 1 reports it leaving, which must bring the plain
  // rose back.
  CompassHover(rNE, 0);
  std::vector<uint8_t> shown = Pixels(World->compassBuffer);
  // The heading picture sits in the middle of what was loaded; compare the rim.
  auto rim = [](const std::vector<uint8_t>& p) {
    std::vector<uint8_t> r;
    for (int y = 0; y < 88; ++y)
      for (int x = 0; x < 88; ++x)
        if (x < 28 || x > 59 || y < 28 || y > 59) r.push_back(p[static_cast<size_t>(y) * 88 + x]);
    return r;
  };
  EXPECT_EQ(rim(shown), rim(northEast));
  CompassHover(rNE, 1);
  EXPECT_EQ(rim(Pixels(World->compassBuffer)), rim(plain));
  platform::VBRelease(probe);
}

TEST_F(ScreenTest, NoWindLeavesTheRoseSeeThroughAndNoHeadingItsOwnMiddle) {
  BuildScreen();
  Status->windDirection = 0;
  World->DrawWind();
  // 6 is the see-through colour, so a wind buffer filled with it hides nothing of the rose. ASSERT
  // stops at the first wrong pixel instead of reporting up to 7744.
  for (uint8_t p : Pixels(World->windBuffer)) ASSERT_EQ(p, 6);
  // The middle of the plain rose, which a missing heading must show rather than a hole.
  const int probe = MakeMapBuffer(88, 88, "probe");
  LoadMapPicture(probe, "Compass.pcx", "probe");
  const std::vector<uint8_t> rose = Pixels(probe);
  platform::VBRelease(probe);
  std::vector<uint8_t> middle;
  // Takes the 32 x 32 middle row by row, the order in which the heading buffer stores its pixels,
  // so the two lists can be compared directly.
  for (int y = 28; y <= 59; ++y)
    for (int x = 28; x <= 59; ++x) middle.push_back(rose[static_cast<size_t>(y) * 88 + x]);
  // Both 255 and 0 count as no heading.
  for (uint8_t heading : {uint8_t{255}, uint8_t{0}}) {
    Ship(Status->currentShip).heading = heading;
    World->DrawHeading();
    EXPECT_EQ(Pixels(World->headingBuffer), middle) << int(heading);
  }
  Ship(Status->currentShip).heading = 4;
  World->DrawHeading();
  // A real heading must differ from the bare middle, or the two checks above would also pass if no
  // heading were ever drawn.
  EXPECT_NE(Pixels(World->headingBuffer), middle) << "a ship's heading is its own picture";
}

TEST_F(ScreenTest, ShipCyclingFollowsTheSeaNet) {
  BuildScreen();
  std::vector<int> order;
  // The expected order is read from the sea net itself, since cycling follows its links and not
  // the ship numbers.
  for (SEAOBJECT* n = SeaNet->First(); n; n = n->next) order.push_back(n->ship);
  ASSERT_EQ(order.size(), 3u);
  Status->currentShip = static_cast<int8_t>(order[0]);
  // 1 steps forwards through the net and 2 steps backwards; both wrap round at the ends.
  World->NextShip(1);
  EXPECT_EQ(Status->currentShip, order[1]);
  World->NextShip(1);
  EXPECT_EQ(Status->currentShip, order[2]);
  World->NextShip(1);
  EXPECT_EQ(Status->currentShip, order[0]) << "after the last comes the first";
  World->NextShip(2);
  EXPECT_EQ(Status->currentShip, order[2]) << "before the first comes the last";
  World->NextShipOfSide(2, 1);
  EXPECT_EQ(Status->currentShip, 2);
  World->NextShipOfSide(1, 0);
  EXPECT_EQ(Ship(Status->currentShip).side, 1);
}

TEST_F(ScreenTest, CyclingWithoutAShipOfTheSideStopsAtTheLastShipVisited) {
  MakeShips({{1, {0, 0}, NORTH}, {1, {0, 300}, NORTH}});
  GameWin = std::make_unique<GAMEWIN>();
  GameWin->Init();
  Status->currentShip = 0;
  // No ship belongs to side 2, so the search needs its limit of steps to end at all. An even
  // number of steps over two ships comes back to the start.
  World->NextShipOfSide(2, 0);
  // 26 steps over two ships end on ship 0 again: the walk leaves what it passed last.
  EXPECT_EQ(Status->currentShip, 0);
  ShipHdr->count = 1;
  SeaNet->Build();
}

TEST_F(ScreenTest, OneShipHasNoNextShip) {
  MakeShips({{1, {0, 0}, NORTH}});
  GameWin = std::make_unique<GAMEWIN>();
  GameWin->Init();
  // Selecting a ship would set redraw, so it is cleared first and serves as the sign that neither
  // direction selected the lone ship again.
  Ship(0).redraw = 0;
  World->NextShip(1);
  World->NextShip(2);
  EXPECT_EQ(Status->currentShip, 0);
  EXPECT_EQ(Ship(0).redraw, 0) << "nothing was selected";
}

TEST_F(ScreenTest, AltPTakesAScreenshot) {
  BuildScreen();
  WinEvent key;
  // Alt+P carries no character: the scan code 0x19 sits in the high byte and the low byte is 0.
  key.key = 0x1900;
  World->HandleInput(nullptr, key, GameWin->WIN);
  EXPECT_TRUE(std::filesystem::exists("TOLM__00.PCX"));
}

}  // namespace
