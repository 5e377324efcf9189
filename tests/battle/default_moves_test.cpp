#include "battle/default_moves.h"

#include "battle/fouling.h"
#include "rules_fixture.h"

namespace {

class DefaultMoves : public RulesTest {
 protected:
  void SetUp() override {
    RulesTest::SetUp();
    Status->windDirection = NORTH;  // blows to the South
    Status->windStrength = 5;
    MakeBattle({{1, {0, 0}, EAST}, {2, {5000, 0}, WEST}});
  }
  static PathStone Stone(int16_t move, Point at, uint8_t heading, uint8_t leg, float toNext = 0) {
    PathStone s;
    s.moveType = move;
    s.position = at;
    s.heading = heading;
    s.knots = 5;
    s.legState = leg;
    s.distanceToNext = toNext;
    return s;
  }
};

TEST_F(DefaultMoves, DriftByWindAndTimeLeft) {
  const struct {
    int wind, seconds, yards;
  } cases[] = {{5, 180, 100}, {7, 180, 100}, {4, 90, 50}, {1, 180, 50}, {3, 179, 49}, {0, 180, 10}, {0, 17, 0}};
  for (const auto& c : cases) {
    Status->windStrength = static_cast<int8_t>(c.wind);
    EXPECT_EQ(DriftDistance(c.seconds), c.yards) << c.wind << " for " << c.seconds;
  }
}

TEST_F(DefaultMoves, ADriftLegRunsDownwindAtOneKnot) {
  SHIPCLASS& s = Ship(0);
  s.sailChangeDistance = 40;
  s.sailChangeWait = 30;
  random_for_test::Script({2});  // no fall-off
  DriftShip(0, 180, -1, {10, 20});
  const Path& path = *s.path;
  ASSERT_EQ(path.count, 2);
  EXPECT_EQ(path.stones[0].position, (Point{10, 20}));
  EXPECT_EQ(path.stones[0].moveType, NO_MOVE);
  EXPECT_EQ(path.stones[0].heading, EAST);
  EXPECT_FLOAT_EQ(path.stones[0].distanceToNext, 100);
  EXPECT_EQ(path.stones[1].position, (Point{10, -80}));
  EXPECT_EQ(path.stones[1].moveType, FORWARD);
  EXPECT_EQ(path.stones[1].knots, 1);
  EXPECT_EQ(s.sailChangeDistance, 0);
  EXPECT_EQ(s.sailChangeWait, 0);

  Status->windDirection = SOUTH_EAST;  // the drift runs North-West
  Status->windStrength = 2;
  s.heading = EAST;
  random_for_test::Script({1});  // a starboard fall-off would face the wind: refused
  DriftShip(0, 180, -1, {0, 0});
  ASSERT_EQ(s.path->count, 2);
  EXPECT_EQ(s.path->stones[1].position, (Point{-35, 35}));
  random_for_test::Script({0});  // to port it is taken, before the drift leg: a whole
  DriftShip(0, 180, -1, {0, 0});  // turn's drift fills the turn, so a turn after it is never sailed
  ASSERT_EQ(s.path->count, 3);
  EXPECT_EQ(s.path->stones[1].moveType, PORT_TURN);
  EXPECT_EQ(s.path->stones[1].heading, NORTH_EAST);
  EXPECT_FLOAT_EQ(s.path->stones[1].distanceToNext, 50);
  EXPECT_EQ(s.path->stones[2].moveType, FORWARD);
  EXPECT_EQ(s.path->stones[2].heading, NORTH_EAST);
  EXPECT_EQ(s.path->stones[2].position, (Point{-35, 35}));
  EXPECT_EQ(s.heading, EAST);  // the ship turns when it sails the path
}

TEST_F(DefaultMoves, DriftKeepsThePathUpToTheCutAndAFullPathStopsGrowing) {
  SHIPCLASS& s = Ship(0);
  Path& path = *s.path;
  for (int i = 0; i < 5; ++i) path.Push(Stone(i ? FORWARD : NO_MOVE, {i * 10, 0}, EAST, LEG_NEW, 10));
  FoulGroup({0, 1});
  random_for_test::Script({});
  DriftShip(0, 90, 3, {20, 0});
  EXPECT_EQ(random_for_test::DrawCount(), 0u);  // fouled: no fall-off
  ASSERT_EQ(path.count, 4);
  EXPECT_FLOAT_EQ(path.stones[2].distanceToNext, 50);
  EXPECT_EQ(path.stones[3].position, (Point{20, -50}));

  path.count = 0;
  for (int i = 0; i < Path::kCapacity; ++i) path.Push(Stone(FORWARD, {i, 0}, EAST, LEG_NEW));
  DriftShip(0, 90, Path::kCapacity, {0, 0});
  EXPECT_EQ(path.count, Path::kCapacity);
  DriftShip(0, 90, 400, {0, 0});  // a cut past the stones never lengthens the path
  EXPECT_EQ(path.count, Path::kCapacity);
}

TEST_F(DefaultMoves, ShipsWithoutOrdersSailStraightOnOrDrift) {
  SHIPCLASS& s = Ship(0);  // East on a beam reach in a Gale
  s.sailChangeDistance = 1000;
  Path& path = *s.path;
  path.Push(Stone(NO_MOVE, {0, 0}, EAST, LEG_DONE));
  path.Push(Stone(FORWARD, {300, 0}, EAST, LEG_DONE));  // one leg carried over: no orders
  Ship(1).heading = NORTH;  // head to wind: it drifts
  SeedRandom(9);
  AssignDefaultMoves();
  const int knots = ShipSpeed(s);
  ASSERT_GT(knots, 0);
  ASSERT_EQ(path.count, 2);
  EXPECT_EQ(path.stones[0].legState, LEG_NEW);
  EXPECT_EQ(path.stones[1].moveType, FORWARD);
  EXPECT_EQ(path.stones[1].knots, knots);
  EXPECT_NEAR(path.stones[1].position.x, knots * 100, 1);
  EXPECT_EQ(path.stones[1].position.y, 0);
  EXPECT_NEAR(s.sailChangeDistance, 1000 - knots * 100, 1);
  EXPECT_EQ(Ship(1).path->count >= 2, true);
  EXPECT_EQ(Ship(1).path->Last().position, (Point{5000, -100}));
  EXPECT_EQ(Ship(1).path->Last().knots, 1);
  EXPECT_EQ(random_for_test::DrawCount(), 1u);
}

TEST_F(DefaultMoves, FouledShipsKeepTheirPaths) {
  FoulGroup({0, 1});
  Ship(1).path->Push(Stone(NO_MOVE, {5000, 0}, WEST, LEG_NEW));
  Ship(1).path->Push(Stone(FORWARD, {4800, 0}, WEST, LEG_NEW));
  Ship(1).sailChangeDistance = 12;
  Ship(1).sailChangeWait = 3;
  random_for_test::Script({});
  AssignDefaultMoves();
  EXPECT_EQ(Ship(0).path->count, 0);
  EXPECT_EQ(Ship(1).path->count, 2);
  EXPECT_EQ(Ship(1).sailChangeDistance, 0);
  EXPECT_EQ(Ship(1).sailChangeWait, 0);
  EXPECT_EQ(random_for_test::DrawCount(), 0u);
}

TEST_F(DefaultMoves, APlotThatTurnsIntoTheWindDriftsFromThere) {
  Path& path = *Ship(0).path;  // East 180 yards at 5 knots (65 s), a turn to port, a leg of nothing North
  path.Push(Stone(NO_MOVE, {0, 0}, EAST, LEG_NEW, 180));
  path.Push(Stone(FORWARD, {180, 0}, EAST, LEG_NEW, 0));
  path.Push(Stone(PORT_TURN, {180, 0}, NORTH_EAST, LEG_NEW, 0));
  path.Push(Stone(PORT_TURN, {180, 0}, NORTH, LEG_NEW, 0));
  path.Push(Stone(FORWARD, {180, 0}, NORTH, LEG_NEW, 0));
  Ship(1).path->Push(Stone(NO_MOVE, {5000, 0}, WEST, LEG_NEW));
  Ship(1).path->Push(Stone(FORWARD, {4000, 0}, WEST, LEG_NEW));
  random_for_test::Script({2});
  AssignDefaultMoves();
  ASSERT_EQ(path.count, 5);  // stones up to the last turn, then the drift
  EXPECT_FLOAT_EQ(path.stones[3].distanceToNext, 63);  // 115 s of the turn left in a Gale
  EXPECT_EQ(path.stones[4].position, (Point{180, -63}));
  EXPECT_EQ(path.stones[4].knots, 1);
  EXPECT_EQ(Ship(1).path->count, 2);
}

// Only a leg of no length on the wind's own heading starts the drift: a heading into the
// wind after a real leg, or a leg of nothing on a sailing heading, keeps the plot.
TEST_F(DefaultMoves, BothHalvesOfTheIntoTheWindTestMustHold) {
  const struct {
    uint8_t heading;
    int legEnd;  // the last leg runs from (180, 0) to (180, legEnd)
    bool drifts;
  } cases[] = {{NORTH, 0, true}, {NORTH, 50, false}, {NORTH_EAST, 0, false}};
  for (const auto& c : cases) {
    Path& path = *Ship(0).path;
    path.count = 0;
    path.Push(Stone(NO_MOVE, {0, 0}, EAST, LEG_NEW, 180));
    path.Push(Stone(FORWARD, {180, 0}, EAST, LEG_NEW, static_cast<float>(c.legEnd)));
    path.Push(Stone(FORWARD, {180, c.legEnd}, c.heading, LEG_NEW, 0));
    random_for_test::Script({2, 2});
    AssignDefaultMoves();
    const bool drifted = path.Last().knots == 1 && path.Last().position.y < 0;
    EXPECT_EQ(drifted, c.drifts) << int(c.heading) << " " << c.legEnd;
    if (!c.drifts) {
      EXPECT_EQ(path.count, 3);
    }
  }
}

TEST_F(DefaultMoves, TakenAbackShipsFallOffAtRandom) {
  MakeBattle({{1, {0, 0}, NORTH}, {1, {500, 0}, NORTH}, {2, {1000, 0}, NORTH}, {2, {2000, 0}, EAST}});
  FoulGroup({1});
  random_for_test::Script({0, 2});
  ResolveTakenAback();
  EXPECT_EQ(Ship(0).heading, NORTH_WEST);
  EXPECT_EQ(Ship(1).heading, NORTH);  // fouled ships stay
  EXPECT_EQ(Ship(2).heading, NORTH);  // the draw said nothing
  EXPECT_EQ(Ship(3).heading, EAST);
  EXPECT_EQ(random_for_test::DrawCount(), 2u);
  random_for_test::Script({1});
  ResolveTakenAback();
  EXPECT_EQ(Ship(2).heading, NORTH_EAST);
}

}  // namespace
