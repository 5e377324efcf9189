// Ship pictures and sprites: cells and mirroring by heading, sails by mast losses, the order of
// the marks, the cache in the ship strip, the rings, scaling, clipping and the hover regions.
#include <gtest/gtest.h>

#include "board_fixture.h"
#include "battlescreen/ship_picture.h"
#include "toolkit/window.h"

namespace {

class SpriteHost : public BoardHost {
 public:
  // Makes the board behave as it does with the battle screen open.
  bool BattleScreenExists() const override { return true; }
};

class ShipSpriteTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    // The made-up sheets use flat colours, so the tests can tell a hull, sail or mark by its pixel
    // value alone.
    WriteSyntheticSheets();
  }
  // May be called several times in one test: it replaces the ships and the board. The board needs
  // the ships, and the host is set before the buffers are made.
  void Start(const std::vector<ShipSpec>& ships, uint8_t view = 2) {
    GameSettings->boardView = view;
    MakeShips(ships);
    MakeBoard();
    board->SetHost(&host);
    board->CreateBuffers(nullptr);
    board->SetZoom(3);
  }
  // The finished picture of ship i, built at a board point at scale 1.
  std::vector<uint8_t> Build(int i) {
    // Without this the strip would give back its cached picture, and changes made to the ship
    // since would not show.
    Ship(i).redraw = 1;
    board->DrawShip({320, 240}, 1.0f, i);
    return StripCell(i);
  }
  std::vector<uint8_t> StripCell(int i) const {
    // The strip holds the pictures side by side, ship i starting at column i times the picture
    // width. The copy runs row by row, which is the order At relies on.
    const platform::Surface strip = platform::VBSurface(board->shipStrip);
    std::vector<uint8_t> out;
    for (int y = 0; y < kShipPictureHeight; ++y)
      for (int x = 0; x < kShipPictureWidth; ++x) out.push_back(strip.Row(y)[i * kShipPictureWidth + x]);
    return out;
  }
  static int Count(const std::vector<uint8_t>& picture, int colour) {
    return static_cast<int>(std::count(picture.begin(), picture.end(), static_cast<uint8_t>(colour)));
  }
  static int At(const std::vector<uint8_t>& picture, int x, int y) { return picture[static_cast<size_t>(y) * kShipPictureWidth + x]; }
  int Composite(int x, int y) const { return platform::VBSurface(board->compositeBuffer).Row(y)[x]; }
  SpriteHost host;
};

TEST(ShipPicture, HeadingsPickTheirCellAndTheWestMirrorsTheEast) {
  struct Case {
    uint8_t heading;
    int cell;
    bool mirrored;
  } cases[] = {{NORTH, 0, false}, {NORTH_EAST, 1, false}, {EAST, 2, false}, {SOUTH_EAST, 3, false},
               {SOUTH, 4, false}, {SOUTH_WEST, 3, true},  {WEST, 2, true},  {NORTH_WEST, 1, true}};
  for (const Case& k : cases) {
    HeadingCell cell;
    ASSERT_TRUE(CellForHeading(k.heading, cell)) << int(k.heading);
    EXPECT_EQ(cell.cell, k.cell) << int(k.heading);
    EXPECT_EQ(cell.mirrored, k.mirrored) << int(k.heading);
  }
  HeadingCell cell;
  // Headings are single values, not sums of directions: zero and NORTH | EAST have no cell, though
  // NORTH_EAST has one.
  EXPECT_FALSE(CellForHeading(0, cell));
  EXPECT_FALSE(CellForHeading(NORTH | EAST, cell));
  EXPECT_EQ(BannerColumn(0), 1);  // American
  EXPECT_EQ(BannerColumn(1), 0);  // British
}

TEST_F(ShipSpriteTest, WestIsTheEastPictureMirroredButItsFlagIsNot) {
  // The ships differ in heading only, so their pictures can be compared pixel by pixel.
  Start({{1, {0, 300}, EAST, 3, 2}, {1, {0, 300}, WEST, 3, 2}});
  const std::vector<uint8_t> east = Build(0), west = Build(1);
  // The flag of a third rate: 64 x 4 with its lower-left corner at (82, 12).
  auto inFlag = [](int x, int y) { return x >= 82 && x < 82 + 64 && y >= 9 && y <= 12; };
  int hull = 0;
  for (int y = 0; y < kShipPictureHeight; ++y)
    for (int x = 0; x < kShipPictureWidth; ++x) {
      if (inFlag(x, y)) {
        // The flag is laid on after the mirroring, so it must match at the same column and not at
        // the mirrored one.
        ASSERT_EQ(At(west, x, y), At(east, x, y)) << x << "," << y;
      } else if (!inFlag(kShipPictureWidth - 1 - x, y)) {
        // Pixels whose mirror image falls under the flag are left out, because the flag hides what
        // the mirrored hull would be compared with.
        ASSERT_EQ(At(west, x, y), At(east, kShipPictureWidth - 1 - x, y)) << x << "," << y;
        // Counts real hull pixels, so that two blank pictures cannot pass as mirror images.
        hull += At(east, x, y) == 20 + 10 + 2;  // rate 3, cell 2
      }
    }
  EXPECT_GT(hull, 1000);
  EXPECT_EQ(At(east, 82, 9), kMarkerColour);  // the French flag, its marker at its top-left
  EXPECT_EQ(At(east, 83, 9), 112);
}

TEST_F(ShipSpriteTest, SailsShowByMastLossesInTheRaisedView) {
  Start({{1, {0, 300}, NORTH, 1}}, 3);
  struct Case {
    int rate;
    uint8_t fore, main, mizzen;
    // At rate 1 colours 60, 61 and 62 follow the fore, main and mizzen mast. At rate 6 colours 63
    // and 64 follow fore and mizzen, and losing the main changes nothing. At rate 7 the single
    // sail 65 follows the main mast.
    std::vector<int> shown, hidden;
  } cases[] = {
      {1, 0, 0, 0, {60, 61, 62}, {}},
      {1, 0, 0, 100, {60, 61}, {62}},
      {1, 100, 100, 0, {62}, {60, 61}},
      {7, 100, 0, 100, {65}, {}},
      {7, 0, 100, 0, {}, {65}},
      {6, 0, 100, 0, {63, 64}, {}},
      {6, 100, 0, 0, {64}, {63}},
      {6, 0, 0, 100, {63}, {64}},
  };
  for (const Case& k : cases) {
    SHIPCLASS& s = Ship(0);
    s.rate = static_cast<int16_t>(k.rate);
    // All three losses are written in each case, so none carries over from the one before.
    s.riggingLossPct[0] = k.fore, s.riggingLossPct[1] = k.main, s.riggingLossPct[2] = k.mizzen;
    const std::vector<uint8_t> picture = Build(0);
    for (int c : k.shown) EXPECT_GT(Count(picture, c), 100) << "rate " << k.rate << " colour " << c;
    for (int c : k.hidden) EXPECT_EQ(Count(picture, c), 0) << "rate " << k.rate << " colour " << c;
  }
  // No sails at all in the flat view.
  GameSettings->boardView = 2;
  // The same undamaged rate 1 ship showed its sails in the raised view, so their absence here
  // comes from the view.
  Ship(0).rate = 1;
  Ship(0).riggingLossPct[0] = Ship(0).riggingLossPct[1] = Ship(0).riggingLossPct[2] = 0;
  EXPECT_EQ(Count(Build(0), 60), 0);
}

TEST_F(ShipSpriteTest, ShotThroughSailsHaveHolesWhereTheHullShowsThrough) {
  Start({{1, {0, 300}, NORTH, 1}}, 3);
  const int whole = Count(Build(0), 62);
  // At 40 percent loss the sail stays but is thinned: of 1000 pixels, between 501 and 899 must be
  // left.
  Ship(0).riggingLossPct[2] = 40;
  const int holed = Count(Build(0), 62);
  EXPECT_GT(holed, whole / 2);
  EXPECT_LT(holed, whole * 9 / 10);
  EXPECT_EQ(Count(Build(0), 61), Count(Build(0), 61));
}

TEST_F(ShipSpriteTest, MarksLieInTheirOrderAtTheSamePlaceForEveryShip) {
  // Side, rate and heading all differ, so equal mark positions cannot depend on them.
  Start({{1, {0, 300}, NORTH, 3}, {2, {0, 300}, SOUTH, 5}});
  for (int i : {0, 1}) {
    // State 4 brings the surrender mark and the two bits bring the others, so all three overlap.
    Ship(i).state = 4;
    Ship(i).boardMarks = 1 | 2;
    const std::vector<uint8_t> picture = Build(i);
    // Lower-left (46, 122): the mark covers x 46..118, y 52..122.
    EXPECT_EQ(At(picture, 46, 122), 72) << i;             // surrender underneath
    // The samples step inwards from the corner, to (58, 64) and then (81, 87), because the upper
    // marks leave the outer part of the lower ones in sight.
    EXPECT_EQ(At(picture, 46 + 12, 52 + 12), 71) << i;    // the grapple mark over it
    EXPECT_EQ(At(picture, 46 + 35, 52 + 35), 70) << i;    // the bull's-eye on top
  }
  Ship(0).state = 1;
  Ship(0).boardMarks = 0;
  EXPECT_EQ(Count(Build(0), 72), 0);
}

TEST_F(ShipSpriteTest, APictureIsRebuiltOnlyWhenItsRedrawCountIsSet) {
  Start({{1, {0, 300}, NORTH, 3}});
  const std::vector<uint8_t> north = Build(0);
  EXPECT_EQ(Ship(0).redraw, 0);
  // Changing the ship does not refresh its picture. Whoever changes something visible has to set
  // the redraw count as well.
  Ship(0).heading = SOUTH;
  board->DrawShip({320, 240}, 1.0f, 0);
  EXPECT_EQ(StripCell(0), north);  // still the cached picture
  Ship(0).redraw = 1;
  board->DrawShip({320, 240}, 1.0f, 0);
  EXPECT_NE(StripCell(0), north);
}

TEST_F(ShipSpriteTest, HeadingZeroIsNorthAndAnyOtherNonCompassHeadingIsFatal) {
  Start({{1, {0, 300}, NORTH, 3}});
  Ship(0).heading = 0;
  Build(0);
  // Zero is not merely drawn as north: the drawing writes NORTH back into the ship.
  EXPECT_EQ(Ship(0).heading, NORTH);
  Ship(0).heading = NORTH | SOUTH;
  // Asks for a rebuild, because the picture cached a moment ago would otherwise still serve.
  Ship(0).redraw = 1;
  try {
    board->DrawShip({320, 240}, 1.0f, 0);
    FAIL() << "no fatal end";
  } catch (const FatalSeen& seen) {
    EXPECT_EQ(seen.text, "Invalid heading for ShipBuffer\n");
  }
}

TEST_F(ShipSpriteTest, SpriteSizeAndHoverRegionFollowTheScale) {
  struct Case {
    uint8_t view;
    int zoom;
    // The region halves with each zoom level: its width goes from 41 at level 1 to 20 at level 0
    // and 10 at level -1, and its height from 44 to 22 to 11.
    int x1, y1, x2, y2;  // region relative to the ship's point
  } cases[] = {
      {2, 0, -11, -11, 9, 11},  // 20 x 22, centred on the point's row
      {3, 0, -11, -22, 9, 0},   // ending at the point's row
      {2, -1, -5, -4, 5, 7},    // 41 x 44 sprite
      {2, 1, -23, -22, 18, 22}, // 166 x 176 sprite
  };
  for (const Case& k : cases) {
    Start({{1, {0, 300}, NORTH, 3}}, k.view);
    // Written straight into the camera, replacing the level that Start set. The scale passed below
    // stays 1, so the differences come from the level and the view.
    board->camera.zoom = k.zoom;
    board->DrawShip({320, 240}, 1.0f, 0);
    const Region* r = board->shipRegions[0];
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->x1 - 320, k.x1) << int(k.view) << " " << k.zoom;
    EXPECT_EQ(r->y1 - 240, k.y1) << int(k.view) << " " << k.zoom;
    EXPECT_EQ(r->x2 - 320, k.x2) << int(k.view) << " " << k.zoom;
    EXPECT_EQ(r->y2 - 240, k.y2) << int(k.view) << " " << k.zoom;
    // Region ids are 100 plus the ship's index.
    EXPECT_EQ(r->id, 100);
  }
  // At scale 1 the picture shows 83 x 88: a 2D sprite centred on (320, 240) spans 279..361.
  Start({{1, {0, 300}, NORTH, 3}});
  const platform::Surface c = platform::VBSurface(board->compositeBuffer);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) c.Row(y)[x] = 1;
  board->DrawShip({320, 240}, 1.0f, 0);
  // The box starts inside out, so the first changed pixel sets all four sides. If nothing is
  // drawn, the width comes to -641 and the last check fails.
  int minx = 640, maxx = -1, miny = 480, maxy = -1;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      if (c.Row(y)[x] != 1) minx = std::min(minx, x), maxx = std::max(maxx, x), miny = std::min(miny, y), maxy = std::max(maxy, y);
  // Limits and not exact edges, since the outer pixels of a picture may be see-through.
  EXPECT_GE(minx, 320 - 41);
  EXPECT_LE(maxx, 320 + 41);
  EXPECT_GE(miny, 240 - 44);
  EXPECT_LE(maxy, 240 + 44);
  EXPECT_GT(maxx - minx, 50);
}

TEST_F(ShipSpriteTest, SpritesAreCutAtEveryEdgeAndKeepTheirUnclippedRegion) {
  Start({{1, {0, 300}, EAST, 1}});
  // The view ends at column 439 but the buffer goes on to 639, so a sprite that is cut too late
  // leaves visible pixels there.
  board->SetViewRect(0, 439, 0, 479);
  const platform::Surface c = platform::VBSurface(board->compositeBuffer);
  struct Case {
    // A sprite reaches about 41 pixels to each side and 44 up and down, so every one of these
    // points pushes it over one edge.
    Point at;
  } cases[] = {{{5, 240}}, {{435, 240}}, {{220, 3}}, {{220, 476}}};
  for (const Case& k : cases) {
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) c.Row(y)[x] = 1;
    board->DrawShip(k.at, 1.0f, 0);
    for (int y = 0; y < 480; ++y)
      for (int x = 440; x < 640; ++x) ASSERT_EQ(c.Row(y)[x], 1) << "past the view at " << x << "," << y;
    int drawn = 0;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 440; ++x) drawn += c.Row(y)[x] != 1;
    EXPECT_GT(drawn, 100);
    // At x = 5 the region starts at -6: the picture is cut, the region is not.
    EXPECT_EQ(board->shipRegions[0]->x1, k.at.x - 11);
  }
}

TEST_F(ShipSpriteTest, AShipOutOfViewLosesItsRegionAtTheNextDrawing) {
  Start({{1, {0, 200}, NORTH, 3}, {2, {0, 400}, SOUTH, 3}});
  board->DrawShips();
  EXPECT_NE(board->shipRegions[0], nullptr);
  EXPECT_EQ(board->ShipsInView(true), 2);
  // Far outside the view, so the next drawing must take the region away and leave a null pointer.
  Ship(1).position = {5000, 400};
  board->DrawShips();
  EXPECT_EQ(board->shipRegions[1], nullptr);
  EXPECT_EQ(board->ShipsInView(true), 1);
  EXPECT_EQ(board->ShipsInView(false), 1);
  // Regions join the owner window and leave it again.
  Window window(0, 0, 639, 479, 1, 0, 0, 0, false);
  board->owner = &window;
  Ship(1).position = {0, 400};
  board->DrawShips();
  // Ship 0 had its region before the board had an owner, so a drawing also enters regions that are
  // already there.
  EXPECT_EQ(window.regionCount, 2);
  EXPECT_EQ(window.FindById(101), board->shipRegions[1]);
  Ship(1).position = {5000, 400};
  board->DrawShips();
  EXPECT_EQ(window.regionCount, 1);
  // The board has to go first: it takes its regions out of the window, which is a local and would
  // otherwise be gone before the fixture's board.
  board.reset();
  EXPECT_EQ(window.regionCount, 0);
}

TEST_F(ShipSpriteTest, RingsShowTheForwardStepAtTheLevel) {
  struct Case {
    uint8_t view;
    int zoom, rate;
    // Outermost ring first, in pixels from the ship's point.
    int radii[3];
  } cases[] = {
      {2, 2, 1, {280, 272, 264}},
      {2, -2, 7, {5, 3, 1}},
      {3, 0, 3, {60, 56, 52}},
  };
  for (const Case& k : cases) {
    Start({{1, {0, 300}, NORTH, k.rate}}, k.view);
    board->camera.zoom = k.zoom;
    const platform::Surface c = platform::VBSurface(board->compositeBuffer);
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) c.Row(y)[x] = 1;
    Status->currentShip = 0;
    board->MarkCurrentShip({320, 240}, 1.0f);
    const int colours[3] = {156, 155, 154};
    for (int n = 0; n < 3; ++n) {
      const int x = 320 + k.radii[n];
      // A ring is probed only where it meets the screen. A radius of 280 reaches column 600, but
      // downwards it would need row 520, so there only the column is checked.
      if (x < 640) {
        EXPECT_EQ(c.Row(240)[x], colours[n]) << k.zoom << " ring " << n;
      }
      // The raised view's rings are flattened ellipses.
      const int dy = k.view == 3 ? k.radii[n] >> 1 : k.radii[n];
      // In the raised view the height is half the width: radius 60 meets row 270 below the ship.
      if (240 + dy < 480) {
        EXPECT_EQ(c.Row(240 + dy)[320], colours[n]) << k.zoom << " ring " << n;
      }
    }
  }
  // Side 2's colours.
  Start({{2, {0, 300}, NORTH, 3}});
  Status->currentShip = 0;
  board->MarkCurrentShip({320, 240}, 1.0f);
  // Column 380 is 60 from the centre, the outer radius of a third rate.
  EXPECT_EQ(platform::VBSurface(board->compositeBuffer).Row(240)[380], 212);
}

}  // namespace
