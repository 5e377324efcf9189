// The board's camera: scale shifts, the flat and raised projections, their inverses, the view
// margins, and the zoom commands with the bird's-eye view.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "board_fixture.h"
#include "battlescreen/camera.h"

namespace {

// A view angle of 90 degrees gives a tilt of 0, since the tilt is 90 less the angle. The zoom
// commands give the flat board the same angle.
Camera Flat(int zoom) {
  Camera c;
  c.zoom = zoom;
  c.SetView(100, 90);
  return c;
}

Camera Raised(int zoom) {
  // Indexed by zoom + 2, so only the levels -2 to 2 may be passed; anything else reads outside the
  // arrays. Level 0 picks 400 and 66, level 2 picks 500 and 62, the figures the raised board must
  // show after its zoom commands in RaisedViewTakesEachLevelsCamera.
  static const int kEye[5] = {300, 350, 400, 450, 500}, kAngle[5] = {70, 68, 66, 64, 62};
  Camera c;
  c.zoom = zoom;
  c.SetView(kEye[zoom + 2], kAngle[zoom + 2]);
  return c;
}

TEST(CameraScale, ShiftsLikeArithmeticShiftsAtEveryLevel) {
  // A negative level divides yards into pixels and multiplies pixels into yards; a positive level
  // does the reverse. The division rounds down, not toward zero: at level -2, -101 / 4 is -25.25
  // and gives -26, and at level 1, -13 / 2 gives -7.
  struct Case {
    int zoom;
    int64_t value;
    int32_t pixels, yards;
  } cases[] = {
      {-2, 100, 25, 400},  {-2, -101, -26, -404}, {-2, -30, -8, -120}, {-1, 7, 3, 14},  {-1, -7, -4, -14},
      {0, -5, -5, -5},     {1, 13, 26, 6},        {1, -13, -26, -7},   {2, -5, -20, -2}, {2, 25, 100, 6},
  };
  for (const Case& k : cases) {
    const Camera c = Flat(k.zoom);
    EXPECT_EQ(c.ToPixels(k.value), k.pixels) << "zoom " << k.zoom << " value " << k.value;
    EXPECT_EQ(c.ToYards(k.value), k.yards) << "zoom " << k.zoom << " value " << k.value;
  }
  // Values far outside any sea saturate instead of overflowing.
  const Camera c = Flat(2);
  // Shifted left by two, 2^40 becomes 2^42, which 64 bits hold but the 32-bit result does not, so
  // it is clamped at the end of the range.
  EXPECT_EQ(c.ToPixels(int64_t{1} << 40), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(Flat(-16).ToYards(-(int64_t{1} << 40)), std::numeric_limits<int32_t>::min());
}

TEST(CameraProjection, FlatViewRowsAreDistancesTimesTheScale) {
  for (int zoom = -2; zoom <= 2; ++zoom) {
    const Camera c = Flat(zoom);
    // With false the distance is taken as already scaled, so the level has no influence. The row
    // is not held to the board: 5000 gives row -4521.
    for (int a : {-300, -1, 0, 1, 17, 250, 479, 5000}) EXPECT_EQ(c.DistanceToRow(a, false), 479 - a);
  }
  // With true the distance passes through the scale first: 1000 yards at level -2 are 250 rows,
  // and 10 yards at level 2 are 40.
  EXPECT_EQ(Flat(-2).DistanceToRow(1000, true), 479 - 250);
  EXPECT_EQ(Flat(2).DistanceToRow(10, true), 479 - 40);
}

TEST(CameraProjection, RaisedViewHasItsHorizonAboveTheBoardAndShrinksTowardIt) {
  for (int zoom = -2; zoom <= 2; ++zoom) {
    const Camera c = Raised(zoom);
    // A negative row lies above the top edge, so the horizon stays out of the picture at all five
    // levels.
    EXPECT_LT(c.HorizonRow(), 0) << zoom;
    // Equal steps of distance take fewer rows the farther they are.
    const int near = c.DistanceToRow(0, false) - c.DistanceToRow(100, false);
    const int far = c.DistanceToRow(800, false) - c.DistanceToRow(900, false);
    EXPECT_GT(near, far) << zoom;
    // A lateral offset shrinks with distance.
    EXPECT_GT(c.LateralToColumn(100, 0, true) - c.centre, c.LateralToColumn(100, 600, true) - c.centre);
  }
  // The figure agrees with an eye of 400 and a tilt of 24 degrees: 400 / sin 24 is about 983, and
  // 479 - 983 is -504.
  EXPECT_NEAR(Raised(0).HorizonRow(), -504, 3);
}

TEST(CameraProjection, WorldAndBoardPointsConvertBackAndForth) {
  for (bool raised : {false, true}) {
    for (int zoom = -2; zoom <= 2; ++zoom) {
      Camera c = raised ? Raised(zoom) : Flat(zoom);
      // Unequal scroll offsets of opposite sign, so that swapping the two axes or dropping an
      // offset in one direction shows up in the round trip.
      c.sx = 37;
      c.sy = -52;
      for (int bx = 20; bx < 620; bx += 75)
        for (int by = 20; by < 470; by += 50) {
          // A board point comes back to within a yard's pixels and a little more (the raised
          // view's rows to distances is not quite the inverse of its distances to rows).
          const int pixels = (zoom > 0 ? 1 << zoom : 1) + (raised ? 3 : 1);
          const Point world = c.ScreenToWorld({bx, by});
          const Point back = c.WorldToScreen(world);
          EXPECT_NEAR(back.x, bx, pixels) << raised << " zoom " << zoom << " at " << bx << "," << by;
          EXPECT_NEAR(back.y, by, pixels) << raised << " zoom " << zoom << " at " << bx << "," << by;
          // A row of the raised view spans more yards the farther it lies, so no single bound in
          // yards would fit the whole board.
          if (raised) continue;
          // In the flat view a world point comes back to within a board pixel's yards.
          const int yards = (zoom < 0 ? 1 << -zoom : 1) * 2;
          const Point again = c.ScreenToWorld(back);
          EXPECT_NEAR(again.x, world.x, yards) << "zoom " << zoom << " at " << bx << "," << by;
          EXPECT_NEAR(again.y, world.y, yards) << "zoom " << zoom << " at " << bx << "," << by;
        }
    }
  }
}

TEST(CameraProjection, SidesKeepAFifteenYardMarginAndNearAndFarAreStrict) {
  for (bool raised : {false, true}) {
    const Camera c = raised ? Raised(0) : Flat(0);
    const int32_t distance = 200;
    const int32_t row = c.DistanceToRow(distance, true);
    const int32_t left = c.ColumnToLateral(c.x1, row), right = c.ColumnToLateral(c.x2, row);
    // The margin is strict on both sides: a point exactly 15 yards inside the edge of its row is
    // still out of view, and one at 16 yards is in.
    struct Case {
      int32_t x;
      bool in;
    } cases[] = {{left + 15, false}, {left + 16, true}, {right - 15, false}, {right - 16, true}};
    for (const Case& k : cases) {
      Point p{k.x, distance};
      EXPECT_EQ(c.Project(p, false) != 0, k.in) << raised << " x " << k.x;
    }
    // y2 is the near row and y1 the far one. Points lying exactly at either distance are rejected,
    // and a single yard past the near limit is enough to be seen.
    Point atNear{0, c.RowToDistance(c.y2)}, atFar{0, c.RowToDistance(c.y1)};
    EXPECT_EQ(c.Project(atNear, false), 0);
    EXPECT_EQ(c.Project(atFar, false), 0);
    Point justIn{0, c.RowToDistance(c.y2) + 1};
    // The result is the scale at that distance, about 1 at the near edge, or 0 when the point is
    // out of view. With true the point itself is overwritten with its board column and row, so a
    // lateral offset of 0 becomes the centre column.
    const float scale = c.Project(justIn, true);
    EXPECT_NEAR(scale, 1.0f, 0.05f);
    EXPECT_EQ(justIn.x, c.centre);
  }
}

TEST(CameraProjection, FarAndHugeValuesStayDefined) {
  // Conversion cuts toward zero, so -2.9 gives -2, unlike the scale shifts, which round down. NaN
  // becomes 0 and values beyond 32 bits stop at the limits.
  EXPECT_EQ(TruncToInt(std::nan("")), 0);
  EXPECT_EQ(TruncToInt(1e300), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(TruncToInt(-1e300), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(TruncToInt(-2.9), -2);
  for (bool raised : {false, true}) {
    Camera c = raised ? Raised(2) : Flat(2);
    // Scroll offsets at the limits of 32 bits, together with points two thousand million yards
    // away, would overflow plain int sums. The two conversions at the end have no expected value;
    // they only have to return, one of them for a point on the horizon itself.
    c.sx = std::numeric_limits<int32_t>::max();
    c.sy = std::numeric_limits<int32_t>::min();
    Point p = c.ToRelative({2000000000, -2000000000});
    EXPECT_EQ(c.Project(p, true), 0);
    (void)c.WorldToScreen({-2000000000, 2000000000});
    (void)c.ScreenToWorld({c.centre, c.HorizonRow()});
  }
}

TEST(CameraProjection, NegativeLevelsScrollInMultipliedYards) {
  Camera c = Flat(-2);
  // The scroll counts board pixels. At level -2 a pixel is 4 yards, so 100 pixels put the origin
  // 400 yards away, and projecting it scales those back to 100 rows above row 479.
  c.sy = 100;
  const Point r = c.ToRelative({0, 0});
  EXPECT_EQ(r.y, 400);
  Point p = r;
  EXPECT_GT(c.Project(p, true), 0);
  EXPECT_EQ(p.y, 479 - 100);
}

TEST(CameraCentring, CentringBringsThePointToTheMiddleOfTheView) {
  for (bool raised : {false, true})
    for (int zoom = -2; zoom <= 2; ++zoom) {
      Camera c = raised ? Raised(zoom) : Flat(zoom);
      const Point target{1234, -777};
      c.CenterOnPoint(target);
      const Point middle = c.CenterPoint();
      // Two pixels' worth of yards: 8 at level -2, 2 from level 0 upward. The raised view gets 4
      // more in depth, because its conversions between rows and distances are not exact inverses.
      const int tolerance = (zoom < 0 ? 1 << -zoom : 1) * 2;
      EXPECT_NEAR(middle.x, target.x, tolerance) << raised << zoom;
      EXPECT_NEAR(middle.y, target.y, tolerance + (raised ? 4 : 0)) << raised << zoom;
      // Scrolls the view until the world's origin lies under board point (100, 100), which the
      // inverse projection then confirms.
      c.KeepPointAt({0, 0}, {100, 100});
      const Point under = c.ScreenToWorld({100, 100});
      EXPECT_NEAR(under.x, 0, tolerance + (raised ? 4 : 0)) << raised << zoom;
      EXPECT_NEAR(under.y, 0, tolerance + (raised ? 4 : 0)) << raised << zoom;
    }
}

// ---- Zoom commands on a board.

class RecordingTelescope : public BoardHost {
 public:
  void LoadTelescope(const char* picture) override { telescopes.push_back(picture); }
  std::vector<std::string> telescopes;
};

class ZoomTest : public BoardTest {};

TEST_F(ZoomTest, CommandsStepThroughTheFiveLevelsAndStopAtTheEnds) {
  MakeShips({{1, {0, 0}}});
  MakeBoard();
  RecordingTelescope host;
  board->SetHost(&host);
  board->SetZoom(3);
  EXPECT_EQ(board->camera.zoom, 0);
  EXPECT_EQ(board->zoomLabel, "1 : 1");
  // Each step starts from the level the one before it left, so their order matters. Commands 1 and
  // 2 zoom in and out, repeating one at an end changes nothing, and 9 is no command and leaves all
  // as it was.
  struct Step {
    uint8_t command;
    int zoom;
    const char* label;
    int spacing;
  } steps[] = {{1, 1, "2 : 1", 50}, {1, 2, "4 : 1", 100}, {1, 2, "4 : 1", 100}, {2, 1, "2 : 1", 50},
               {2, 0, "1 : 1", 100}, {2, -1, "1 : 2", 50}, {2, -2, "1 : 4", 25}, {2, -2, "1 : 4", 25},
               {9, -2, "1 : 4", 25}};
  for (const Step& s : steps) {
    board->SetZoom(s.command);
    EXPECT_EQ(board->camera.zoom, s.zoom);
    EXPECT_EQ(board->zoomLabel, s.label);
    EXPECT_EQ(board->gridSpacing, s.spacing);
  }
  // Six of the nine steps change the level, two inward and four outward; with the restore that
  // makes 7 pictures.
  EXPECT_EQ(host.telescopes.size(), 7u);  // the first restore and each real change
}

TEST_F(ZoomTest, RaisedViewTakesEachLevelsCamera) {
  MakeShips({{1, {0, 0}}});
  MakeBoard();
  GameSettings->boardView = 3;
  board->SetZoom(3);
  EXPECT_EQ(board->camera.eye, 400);
  EXPECT_EQ(board->camera.viewAngle, 66);
  // The tilt is 90 - 66 = 24 degrees, turned into radians with the rounded factor 0.01745.
  EXPECT_DOUBLE_EQ(board->camera.tilt, 24 * 0.01745);
  board->SetZoom(1);
  board->SetZoom(1);
  EXPECT_EQ(board->camera.eye, 500);
  EXPECT_EQ(board->camera.viewAngle, 62);
  GameSettings->boardView = 2;
  board->SetZoom(3);
  EXPECT_EQ(board->camera.viewAngle, 90);
  EXPECT_EQ(board->camera.tilt, 0);
}

TEST_F(ZoomTest, BirdsEyeFitsEveryShipAndRestoreReturnsToTheLevelBefore) {
  struct Case {
    int32_t spread;
    // The view holds 440 pixels across. 880 yards halved just fit, while 881 need the next level;
    // the limit then doubles to 1760 and 3520. The grid spacing stops shrinking at 25.
    int zoom, spacing;
  } cases[] = {{880, -1, 50}, {881, -2, 25}, {1760, -2, 25}, {1761, -3, 25}, {3520, -3, 25}, {3521, -4, 25}};
  for (const Case& k : cases) {
    MakeShips({{1, {0, 0}}, {2, {k.spread, 0}}});
    MakeBoard();
    RecordingTelescope host;
    board->SetHost(&host);
    GameSettings->boardView = 3;
    board->SetZoom(3);
    board->SetZoom(2);  // level -1: a saved level that must not read as "none"
    board->SetZoom(4);
    EXPECT_EQ(board->camera.zoom, k.zoom) << k.spread;
    EXPECT_EQ(board->gridSpacing, k.spacing) << k.spread;
    // The bird's-eye view is flat even though the board's setting asks for the raised view.
    EXPECT_TRUE(board->camera.Flat());
    EXPECT_TRUE(board->zoomLabel.empty());
    EXPECT_EQ(host.telescopes.back(), "zxBIRD.pcx");
    const Point middle = board->CenterPoint();
    // The centre is midway between the two ships, to within one pixel's yards: 2 at level -1, 16
    // at level -4.
    EXPECT_NEAR(middle.x, k.spread / 2, 1 << -k.zoom);
    // Zooming is shut in the bird's-eye view.
    board->SetZoom(1);
    board->SetZoom(2);
    EXPECT_EQ(board->camera.zoom, k.zoom);
    board->SetZoom(3);
    EXPECT_EQ(board->camera.zoom, -1) << k.spread;
    EXPECT_EQ(board->zoomLabel, "1 : 2");
    EXPECT_EQ(board->verticalLineShift, 4);
    EXPECT_EQ(host.telescopes.back(), "zx3.pcx");
  }
}

TEST_F(ZoomTest, BirdsEyeLevelIsBounded) {
  // The ships lie 4,000,000,000 yards apart, more than 32 bits hold, so the search for a fitting
  // level must stop at its lowest bound. The centre is asked for afterwards just to see that it
  // can still be worked out.
  MakeShips({{1, {-2000000000, 0}}, {2, {2000000000, 0}}});
  MakeBoard();
  board->SetZoom(4);
  EXPECT_GE(board->camera.zoom, kLowestBirdsEyeZoom);
  (void)board->CenterPoint();
}

}  // namespace
