// The sea net's order and searches, and the hull outlines.
#include <gtest/gtest.h>

#include <cstdlib>

#include "battle_support.h"
#include "battle/hull.h"
#include "battle/sailing.h"
#include "battle/seanet.h"

namespace {

std::vector<int> Order(const SEANET& net) {
  std::vector<int> ships;
  for (SEAOBJECT* n = net.First(); n; n = n->next) ships.push_back(n->ship);
  return ships;
}

// Places the ships before Build, so the net is ordered by these positions: ship 2 farthest North
// at y 300, then ships 0 and 1 level at y 100 with x 0 and 50. Tests that shift a ship later use
// MoveShip, which takes the new place and puts the node where it belongs.
class SeaNetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeBattle(2, 1);
    ShipHdr->ships[0].position = {0, 100};
    ShipHdr->ships[1].position = {50, 100};
    ShipHdr->ships[2].position = {-20, 300};
    SeaNet = std::make_unique<SEANET>();
    SeaNet->Build();
  }
  BattleScratch scratch;
};

TEST_F(SeaNetTest, OrderedNorthToSouthThenWestToEast) {
  EXPECT_EQ(Order(*SeaNet), (std::vector<int>{2, 0, 1}));
  SeaNet->MoveShip(SeaNet->Node(2), -20, 50);
  EXPECT_EQ(Order(*SeaNet), (std::vector<int>{0, 1, 2}));
  SeaNet->MoveShip(SeaNet->Node(1), 0, 100);  // the same place as ship 0: after it
  EXPECT_EQ(Order(*SeaNet), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(SeaNet->Remove(SeaNet->Node(0)), SeaNet->Node(0));
  EXPECT_EQ(SeaNet->Remove(SeaNet->Node(0)), nullptr);
  EXPECT_EQ(Order(*SeaNet), (std::vector<int>{1, 2}));
}

// The order here is 2, 0, 1. The search also hands back the node before the one found; ship 2 has
// none before it, so it gets the last node, ship 1. A ship number of -1 stands for the current
// ship, and an unknown number gives null.
TEST_F(SeaNetTest, FindShipWrapsToTheLastForTheFirstsPrevious) {
  SEAOBJECT* previous = nullptr;
  EXPECT_EQ(SeaNet->FindShip(2, true, &previous), SeaNet->Node(2));
  EXPECT_EQ(previous, SeaNet->Node(1));
  EXPECT_EQ(SeaNet->FindShip(1, true, &previous), SeaNet->Node(1));
  EXPECT_EQ(previous, SeaNet->Node(0));
  Status->currentShip = 0;
  EXPECT_EQ(SeaNet->FindShip(-1), SeaNet->Node(0));
  EXPECT_EQ(SeaNet->FindShip(7), nullptr);
}

TEST_F(SeaNetTest, CollidesWalksEveryTouchingShip) {
  // A box round ships 0 and 1 but not ship 2.
  const Point box[4] = {{-100, 0}, {-100, 200}, {150, 200}, {150, 0}};
  std::vector<int> found;
  // The third argument is the ship to go on after, with 255 to start from the head. Passing back
  // the last find moves the search on; without it ship 0 would be found again without end. A
  // negative result ends the walk.
  for (int ship = SeaNet->Collides(box, 4, 255, 255); ship >= 0; ship = SeaNet->Collides(box, 4, ship, 255))
    found.push_back(ship);
  EXPECT_EQ(found, (std::vector<int>{0, 1}));
  // The last argument is a ship to leave out, so with ship 0 skipped the first hit is ship 1.
  EXPECT_EQ(SeaNet->Collides(box, 4, 255, 0), 1);
  Point centre;
  // x runs from -20 to 50 and y from 100 to 300; the diagonal of 70 by 200 is 211.9, truncated to
  // 211, and the middle is (15, 200).
  EXPECT_EQ(SeaNet->Centre(centre), 211);  // the box is 70 by 200 yards
  EXPECT_EQ(centre, (Point{15, 200}));

  EXPECT_EQ(SeaNet->ShipCollides(0), -1);  // 50 yards apart abeam: clear
  SeaNet->MoveShip(SeaNet->Node(1), 8, 110);
  EXPECT_EQ(SeaNet->ShipCollides(0), 1);
  EXPECT_EQ(SeaNet->ShipCollides(2), -1);
}

TEST_F(SeaNetTest, CollidesFindsShapesThatOnlyJustTouch) {
  // Ship 0 (rate 1, heading North, at (0, 100)) reaches 9 yards abeam and 33 fore and aft.
  ShipHdr->ships[0].rate = 1;
  ShipHdr->ships[0].heading = NORTH;
  struct Case {
    const char* what;
    Point shape[4];
    int count;
    int found;
  };
  // The hull covers x -9 to 9 and y 67 to 133, so the rows either side of a limit differ by one
  // yard: x 9 touches and 10 does not. The field's edges all lie outside the hull, and the line
  // across it lies wholly inside, so a search for crossing edges alone would miss both.
  const Case cases[] = {
      {"a corner on the hull's side", {{9, 100}, {20, 90}, {30, 100}, {20, 110}}, 4, 0},
      {"a yard clear of the side", {{10, 100}, {20, 90}, {30, 100}, {20, 110}}, 4, -1},
      {"the bow corner on an edge", {{-20, 133}, {-20, 140}, {0, 140}, {0, 133}}, 4, 0},
      {"a yard clear of the bow", {{-20, 134}, {-20, 140}, {0, 140}, {0, 134}}, 4, -1},
      {"a field round the whole hull", {{-500, -400}, {-500, 250}, {40, 250}, {40, -400}}, 4, 0},
      {"a line across the hull", {{-5, 100}, {5, 100}}, 2, 0},
      {"a line a yard astern", {{-5, 66}, {5, 66}}, 2, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(SeaNet->Collides(c.shape, c.count, 255, 1), c.found) << c.what;
  EXPECT_EQ(SeaNet->Collides(cases[0].shape, 0, 255, 1), -1);
  EXPECT_EQ(SeaNet->Collides(nullptr, 4, 255, 1), -1);
}

TEST_F(SeaNetTest, TurnShip) {
  const std::pair<int, uint8_t> turns[] = {{32, SOUTH_WEST}, {8, SOUTH_EAST}, {2, NORTH_WEST},
                                           {4, NORTH_EAST},  {16, SOUTH},     {64, NORTH}};
  for (auto [order, heading] : turns) {
    // These turns are relative to the present heading, so each row has to start from North again
    // or the turns would add up.
    ShipHdr->ships[0].heading = NORTH;
    TurnShip(SeaNet->Node(0), order, true);
    EXPECT_EQ(ShipHdr->ships[0].heading, heading) << order;
  }
  TurnShip(SeaNet->Node(0), WEST, false);
  EXPECT_EQ(ShipHdr->ships[0].heading, WEST);
  TurnShip(SeaNet->Node(0), 3, false);
  EXPECT_EQ(ShipHdr->ships[0].heading, WEST);
}

TEST(Hull, CornerTables) {
  BattleScratch scratch;
  SHIPCLASS s;
  FitOut(s, 7, {1000, 1000}, NORTH, 1);
  // Corners run from the port quarter to the port bow, the starboard bow and the starboard
  // quarter. Rate 7 heading North reaches 4 yards abeam and 22 fore and aft.
  const Point full[4] = {{996, 978}, {996, 1022}, {1004, 1022}, {1004, 978}};
  for (int k = 0; k < 4; ++k) {
    Point c;
    EXPECT_TRUE(GetShipCorner(s, c, k));
    EXPECT_EQ(c, full[k]) << k;
  }
  Point c;
  // The short outline draws in both ends by 3 yards: 978 becomes 981 aft and 1022 becomes 1019
  // forward.
  GetShortShipCorner(s, c, 0);
  EXPECT_EQ(c.y, 981);
  GetShortShipCorner(s, c, 1);
  EXPECT_EQ(c.y, 1019);
  // South is the North outline with its corners turned by two.
  s.heading = SOUTH;
  GetShipCorner(s, c, 1);
  EXPECT_EQ(c, (Point{1004, 978}));

  FitOut(s, 1, {0, 0}, NORTH_EAST, 1);
  GetShipCorner(s, c, 1);
  EXPECT_EQ(c, (Point{16, 29}));

  // e and g of the diagonal outlines, by rate, full and shortened.
  const int e[7] = {29, 25, 23, 23, 21, 19, 18}, g[7] = {16, 12, 12, 13, 13, 14, 12};
  const int se[7] = {26, 22, 20, 20, 19, 16, 16}, sg[7] = {13, 9, 9, 10, 10, 11, 10};
  for (int rate = 1; rate <= 7; ++rate) {
    Point o;
    HullCornerOffset(false, rate, NORTH_EAST, 2, o);
    EXPECT_EQ(o, (Point{e[rate - 1], g[rate - 1]})) << rate;
    HullCornerOffset(true, rate, NORTH_EAST, 2, o);
    EXPECT_EQ(o, (Point{se[rate - 1], sg[rate - 1]})) << rate;
  }
  // Records that cannot have an outline are refused, never read outside the tables.
  Point o;
  // Each call spoils one argument: a rate above 7, two headings joined, no heading, and a corner
  // above 3.
  EXPECT_FALSE(HullCornerOffset(false, 8, NORTH, 0, o));
  EXPECT_FALSE(HullCornerOffset(false, 3, NORTH | EAST, 0, o));
  EXPECT_FALSE(HullCornerOffset(false, 3, 0, 0, o));
  EXPECT_FALSE(HullCornerOffset(false, 3, NORTH, 4, o));
}

// Bad rates and headings are tried along with good ones: both functions must agree on success, and
// on the point they give when they refuse. Rates 0 and 8 have a reach of 0, so there the refused
// corner has to be the ship's own position.
TEST(Hull, OutlineIsTheFourCornersWithinTheRatesReach) {
  BattleScratch scratch;
  for (int rate = 0; rate <= 8; ++rate) {
    for (int heading = 0; heading < 256; ++heading) {
      SHIPCLASS s;
      FitOut(s, rate, {-7000, 4000}, static_cast<uint8_t>(heading), 1);
      Point outline[4];
      const bool ok = GetShipOutline(s, outline);
      for (int k = 0; k < 4; ++k) {
        Point corner;
        EXPECT_EQ(GetShipCorner(s, corner, k), ok) << rate << " " << heading;
        EXPECT_EQ(outline[k], corner) << rate << " " << heading << " " << k;
        EXPECT_LE(std::abs(corner.x - s.position.x), HullReach(rate)) << rate << " " << heading;
        EXPECT_LE(std::abs(corner.y - s.position.y), HullReach(rate)) << rate << " " << heading;
      }
    }
  }
  EXPECT_EQ(HullReach(1), 33);  // North: the half-length
  EXPECT_EQ(HullReach(0), 0);
  EXPECT_EQ(HullReach(8), 0);
}

TEST(Hull, PointsOnAnEdgeCountInside) {
  const Point square[4] = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
  EXPECT_TRUE(PointInPolygon({5, 5}, square, 4));
  EXPECT_TRUE(PointInPolygon({0, 5}, square, 4));
  EXPECT_TRUE(PointInPolygon({10, 10}, square, 4));
  EXPECT_FALSE(PointInPolygon({11, 5}, square, 4));
  EXPECT_FALSE(PointInPolygon({5, -1}, square, 4));
}

TEST(Hull, OverlapAndFacing) {
  BattleScratch scratch;
  SHIPCLASS a, b;
  FitOut(a, 5, {0, 0}, NORTH, 1);
  FitOut(b, 5, {10, 20}, EAST, 2);
  EXPECT_TRUE(ShipsOverlap(a, b));
  b.position = {62, 0};  // beyond a + b + a + b = 62 of two rate-5 hulls
  EXPECT_FALSE(ShipsOverlap(a, b));
  b.position = {20, 0};  // within reach, but the outlines do not touch
  b.heading = NORTH;
  EXPECT_FALSE(ShipsOverlap(a, b));
  EXPECT_EQ(SideFacing(a, {-100, 0}), -1);
  EXPECT_EQ(SideFacing(a, {100, 0}), 1);
  EXPECT_EQ(SideFacing(a, {0, 100}), -1);  // dead ahead counts as port
}

}  // namespace
