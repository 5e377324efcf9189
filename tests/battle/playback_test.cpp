#include "battle/playback.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "battle/default_moves.h"
#include "battle/fouling.h"
#include "battle/rules_geometry.h"
#include "battle/shot_effects.h"
#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/sound_timer.h"
#include "rules_fixture.h"

namespace {

class CountingView : public PlaybackView {
 public:
  void DrawEffect(uint8_t kind, uint8_t, int, Point) override { ++effects[kind]; }
  void DrawBall(Point) override { ++balls; }
  void FlashPalette() override { ++flashes; }
  void ShowFrame() override {
    ++frames;
    PlaybackView::ShowFrame();
  }
  int effects[5] = {0, 0, 0, 0, 0};
  int balls = 0, flashes = 0, frames = 0;
};

class Playback : public RulesTest {
 protected:
  void SetUp() override {
    RulesTest::SetUp();
    platform::SetBackendForTest(platform::BackendKind::Headless);
    InstallPlaybackView(&view);
    Status->windDirection = NORTH;
    Status->windStrength = 3;
    TPI_FACTOR = 20;
  }
  void TearDown() override {
    InstallPlaybackView(nullptr);
    RulesTest::TearDown();
  }
  static PathStone Stone(int16_t move, Point at, uint8_t heading, uint8_t knots = 10) {
    PathStone s;
    s.moveType = move;
    s.position = at;
    s.heading = heading;
    s.knots = knots;
    s.legState = LEG_NEW;
    return s;
  }
  CountingView view;
};

TEST_F(Playback, TurnLengthByShipsAndMachine) {
  const struct {
    int ships, speedClass, factor;
  } cases[] = {{8, 2, 25}, {3, 0, 21}, {0, 1, 20}, {5, 2, 20}, {7, 0, 30}, {12, 1, 35}, {25, 2, 35}, {16, 0, 50}};
  for (const auto& c : cases) EXPECT_EQ(ChooseTpiFactor(c.ships, c.speedClass), c.factor) << c.ships;
  TPI_FACTOR = 25;
  EXPECT_FLOAT_EQ(ComputeStepInterval(10, EAST, 6), 15.0f);
  EXPECT_FLOAT_EQ(ComputeStepInterval(10, NORTH_EAST, 6), 15.0f * 1.414f);
  EXPECT_GT(ComputeStepInterval(0, EAST, 6), 1e20f);  // a ship making no way never moves
}

TEST_F(Playback, ObjectsListNorthToSouthAndLevelOnesInArrivalOrder) {
  ANIMATOR list;
  auto make = [](int y, int tag) {
    return new OBJStruct(tag, 0, 0, 0, nullptr, kObjSplash, {0, y}, 0, 0, 0, 0);
  };
  OBJStruct* a = make(5, 0);
  OBJStruct* b = make(10, 1);
  OBJStruct* c = make(5, 2);
  OBJStruct* d = make(7, 3);
  for (OBJStruct* o : {a, b, c, d}) list.Insert(o);
  auto order = [&] {
    std::vector<int> tags;
    for (OBJStruct* o = list.first; o; o = o->next) tags.push_back(o->ship);
    return tags;
  };
  EXPECT_EQ(order(), (std::vector<int>{1, 3, 0, 2}));
  EXPECT_EQ(list.active, 4);
  b->y = 6;
  list.Reorder(b);
  EXPECT_EQ(order(), (std::vector<int>{3, 1, 0, 2}));
  list.Remove(c, true);
  EXPECT_EQ(order(), (std::vector<int>{3, 1, 0}));
  EXPECT_EQ(list.last, a);
  EXPECT_EQ(list.active, 3);
}

TEST_F(Playback, AShipTakesATurnInTheSameStepAndKeepsTheOvershoot) {
  MakeBattle({{1, {0, 0}, NORTH}});
  Path& path = *Ship(0).path;
  path.count = 0;
  path.Push(Stone(NO_MOVE, {0, 0}, NORTH));
  path.Push(Stone(FORWARD, {0, 10}, NORTH));
  path.Push(Stone(STBD_TURN, {0, 10}, NORTH_EAST));
  path.Push(Stone(FORWARD, {30, 40}, NORTH_EAST));
  ANIMATOR list;
  auto* ship = new OBJStruct(0, 0, 5, 6, MoveShipStep, kObjShip, {0, 0}, 0, 1, 0, 0);
  list.Insert(ship);
  MoveShipStep(*ship, list);
  EXPECT_EQ((Point{ship->x, ship->y}), (Point{0, 6}));
  list.ticks = 5;
  MoveShipStep(*ship, list);
  EXPECT_EQ(ship->counter, 3);
  EXPECT_EQ(Ship(0).heading, NORTH_EAST);
  EXPECT_EQ((Point{ship->x, ship->y}), (Point{6, 12}));  // 2 yards north left over, x untouched so far
  EXPECT_EQ(Ship(0).position, (Point{6, 12}));
  MoveShipStep(*ship, list);  // not yet due again
  EXPECT_EQ((Point{ship->x, ship->y}), (Point{6, 12}));

  // Up to the last stone: the ship stops and no longer counts.
  for (int t = 10; t < 200; t += 5) {
    list.ticks = t;
    MoveShipStep(*ship, list);
  }
  EXPECT_EQ((Point{ship->x, ship->y}), (Point{30, 40}));
  EXPECT_EQ(list.active, 0);
  EXPECT_FLOAT_EQ(ship->due, 100000.0f);
}

TEST_F(Playback, StopsAtACarriedOverStone) {
  MakeBattle({{1, {0, 0}, NORTH}});
  Path& path = *Ship(0).path;
  path.count = 0;
  path.Push(Stone(NO_MOVE, {0, 0}, NORTH));
  path.Push(Stone(FORWARD, {0, 12}, NORTH));
  PathStone later = Stone(FORWARD, {0, 100}, NORTH);
  later.legState = CARRY_OVER;
  path.Push(later);
  ANIMATOR list;
  auto* ship = new OBJStruct(0, 0, 1, 6, MoveShipStep, kObjShip, {0, 0}, 0, 1, 0, 0);
  list.Insert(ship);
  for (int t = 0; t < 5; ++t) {
    list.ticks = t;
    MoveShipStep(*ship, list);
  }
  EXPECT_EQ(Ship(0).position, (Point{0, 12}));
  EXPECT_EQ(list.active, 0);
}

TEST_F(Playback, AShipWithOnlyItsOriginStoneStopsAtOnceAndTheTurnEndsEarly) {
  MakeBattle({{1, {0, 0}, EAST}});
  Ship(0).path->Push(Stone(NO_MOVE, {0, 0}, EAST));
  const uint32_t before = platform::Millis();
  PlayTurnAnimation();
  EXPECT_LT(view.frames, 100);
  EXPECT_LT(platform::Millis() - before, 1000u);
  EXPECT_EQ(Ship(0).position, (Point{0, 0}));
  EXPECT_EQ(Ship(0).path->count, 0);  // nothing carried over
  EXPECT_EQ(RunningAnimator, nullptr);
  EXPECT_EQ(ui.refreshes, 1);
}

TEST_F(Playback, AShipCoversItsSpeedTimesAHundredYardsInATurn) {
  MakeBattle({{1, {0, 0}, EAST}});  // beam reach in a Normal Breeze: 5 knots
  ASSERT_EQ(ShipSpeed(Ship(0)), 5);
  Path& path = *Ship(0).path;
  path.Push(Stone(NO_MOVE, {0, 0}, EAST, 5));
  path.Push(Stone(FORWARD, {800, 0}, EAST, 5));
  PathStone carried = Stone(FORWARD, {900, 0}, EAST, 5);
  carried.legState = CARRY_OVER;
  path.Push(carried);  // never reached: the turn runs out first
  PlayTurnAnimation();
  EXPECT_EQ(TPI_FACTOR, 18);
  EXPECT_LE(Ship(0).position.x, 500);
  EXPECT_GE(Ship(0).position.x, 500 - 4);  // less than one more step short
  EXPECT_EQ(Ship(0).position.y, 0);
  EXPECT_GE(view.frames, 1800);
  ASSERT_EQ(path.count, 2);  // the carried-over leg starts the next turn
  EXPECT_EQ(path.stones[0].legState, LEG_DONE);
  EXPECT_EQ(path.stones[1].position, (Point{900, 0}));
}

TEST_F(Playback, ShipsThatFoulDriftForTheRestOfTheTurn) {
  MakeBattle({{1, {0, 0}, EAST}, {2, {300, 0}, WEST}});
  AssignDefaultMoves();  // both sail straight at each other
  for (int i : {0, 1}) Ship(i).port.loaded = Ship(i).starboard.loaded = 0;
  random_for_test::Script({});
  PlayTurnAnimation();
  EXPECT_TRUE(IsFouled(Ship(0)));
  EXPECT_TRUE(IsFouled(Ship(1)));
  EXPECT_EQ(Ship(0).fouledThisTurn, 1);
  EXPECT_LT(Ship(0).position.x, Ship(1).position.x);
  // The drift leg runs downwind (the wind blows from the North) at one knot.
  EXPECT_LT(Ship(0).position.y, 0);
  EXPECT_GE(Ship(0).position.y, -50);
  EXPECT_EQ(random_for_test::DrawCount(), 0u);  // fouled ships draw no fall-off
}

TEST_F(Playback, AShipThatCannotSailDriftsDownwindAndKeepsItsGunsInPlay) {
  // Ship 0 heads East, dismasted; the enemy lies 300 yards off its port beam and sails on.
  MakeBattle({{1, {0, 0}, EAST}, {2, {0, 300}, EAST}});
  Ship(0).current.riggingTotal = 0;
  Ship(0).current.rigging[0] = Ship(0).current.rigging[1] = Ship(0).current.rigging[2] = 0;
  ASSERT_EQ(ShipSpeed(Ship(0)), 0);
  AssignDefaultMoves();
  ASSERT_GE(Ship(0).path->count, 2);
  EXPECT_EQ(StartingKnots(Ship(0)), 1);  // the drift leg's knot
  EXPECT_EQ(StartingKnots(Ship(1)), ShipSpeed(Ship(1)));
  const int16_t enemyCrew = Ship(1).current.crew;
  const int8_t enemyHull = Ship(1).current.hull;
  PlayTurnAnimation();
  // A whole turn of drift in a Normal Breeze from the North: 50 yards South.
  EXPECT_EQ(Ship(0).position.x, 0);
  EXPECT_LT(Ship(0).position.y, 0);
  EXPECT_GE(Ship(0).position.y, -50);
  EXPECT_EQ(Ship(0).port.loaded, 0);  // its port broadside fired
  EXPECT_TRUE(Ship(1).current.crew < enemyCrew || Ship(1).current.hull < enemyHull);
}

TEST_F(Playback, BroadsideFlashesSendBallsThatSplashOrExplode) {
  MakeBattle({{1, {0, 0}, NORTH, 5}, {2, {300, 0}, NORTH}});
  for (bool hit : {false, true}) {
    SeedRandom(7);
    view = CountingView{};
    ANIMATOR list;
    RunningAnimator = &list;
    StartBroadsideAnimation(0, 1, 1, hit);
    EXPECT_EQ(list.active, 6);  // a rate-5 ship fires six guns
    EXPECT_EQ(list.first->column, 2);  // heading North, starboard smoke blows East
    for (int t = 0; t < 600 && list.active > 0; ++t) {
      list.ticks = t;
      WalkObjects(list);
    }
    RunningAnimator = nullptr;
    EXPECT_EQ(list.active, 0);
    EXPECT_EQ(view.effects[kObjGunFlash], 6 * 3);
    EXPECT_EQ(view.balls, 6 * 4);
    // Landing balls sound 3 on the target and 4 in the sea.
    const auto landed = [&](int effect) { return std::count(ui.effects.begin(), ui.effects.end(), effect); };
    EXPECT_EQ(landed(3) + landed(4), 6);
    if (hit) {
      EXPECT_GE(landed(3), 3);
      EXPECT_GT(view.effects[kObjExplosion], 0);
    } else {
      EXPECT_EQ(landed(3), 0);
      EXPECT_EQ(view.effects[kObjExplosion], 0);
    }
    ui.effects.clear();
  }
  EXPECT_EQ(SmokeColumn(NORTH, -1), 6);
  EXPECT_EQ(SmokeColumn(WEST, 1), 0);
  EXPECT_EQ(SmokeColumn(SOUTH_EAST, -1), 1);
}

TEST_F(Playback, FlashesStandAlongTheFiringSide) {
  MakeBattle({{1, {1000, 1000}, NORTH, 7}, {2, {0, 0}, EAST, 7}});
  // Rate 7 heading North: corner 1 (996, 1022), corner 2 (1004, 1022).
  EXPECT_EQ(FlashPosition(0, -1, 10), (Point{996 - 15, 1022 - 10}));
  EXPECT_EQ(FlashPosition(0, 1, 10), (Point{1004, 1022 - 10}));
  // Rate 7 heading East at the origin: corner 2 (22, -4).
  EXPECT_EQ(FlashPosition(1, 1, 10), (Point{22 - 10, -4 - 15}));
}

}  // namespace

namespace {

TEST_F(Playback, AContactCutsThePathIntoADriftForTheSecondsLeft) {
  Status->windStrength = 5;  // a Gale from the North
  MakeBattle({{1, {0, 0}, NORTH}, {2, {10, 20}, NORTH}});  // already touching
  Ship(0).port.loaded = Ship(0).starboard.loaded = 0;
  Path& path = *Ship(0).path;
  path.Push(Stone(NO_MOVE, {0, 0}, NORTH));
  path.Push(Stone(FORWARD, {0, 100}, NORTH));
  path.Push(Stone(FORWARD, {0, 300}, NORTH));
  ANIMATOR list;
  auto* ship = new OBJStruct(0, 0, 10, 6, MoveShipStep, kObjShip, {0, 0}, 0, 1, 0, 0);
  list.Insert(ship);
  random_for_test::Script({});
  MoveShipStep(*ship, list);
  EXPECT_EQ(ship->drifted, 1);
  // Due at 10 of 2000 ticks: 179 seconds left, 99 yards of drift from where it stands.
  ASSERT_EQ(path.count, 3);
  EXPECT_EQ(path.stones[1].position, (Point{0, 6}));
  EXPECT_FLOAT_EQ(path.stones[1].distanceToNext, 99);
  EXPECT_EQ(path.stones[2].position, (Point{0, 6 - 99}));
  EXPECT_EQ(path.stones[2].knots, 1);
  EXPECT_EQ(random_for_test::DrawCount(), 0u);

  // From then on the ship drifts at one knot and makes no further contact checks.
  Ship(0).fouledWith.reset();
  Ship(1).fouledWith.reset();
  Ship(0).grappleTarget = 1;
  Ship(0).orders = 2;
  for (int t = 10; t < 200; t += 10) {
    list.ticks = t;
    MoveShipStep(*ship, list);
  }
  EXPECT_FALSE(Ship(0).fouledWith);
  EXPECT_LT(ship->y, 6);
  EXPECT_EQ(ship->step, StepForKnots(1));
}

}  // namespace

namespace {

TEST_F(Playback, ShipsStillFouledWhenTheTurnStartsDriftTogetherAndFightTheirGroup) {
  Status->windDirection = WEST;  // a Normal Breeze: a whole turn drifts them 50 yards East
  MakeBattle({{1, {0, 0}, NORTH}, {2, {40, 0}, NORTH}});
  FoulGroup({0, 1});
  const int16_t crew[2] = {Ship(0).current.crew, Ship(1).current.crew};
  AssignDefaultMoves();  // fouled ships without orders are left alone
  ASSERT_EQ(Ship(0).path->count, 0);
  PlayTurnAnimation();
  for (int i : {0, 1}) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(IsFouled(Ship(i)));
    EXPECT_EQ(Ship(i).heading, NORTH);  // fouled ships never fall off
    EXPECT_GE(Ship(i).position.x, (i ? 40 : 0) + 45);
    EXPECT_LE(Ship(i).position.x, (i ? 40 : 0) + 50);
    EXPECT_EQ(Ship(i).position.y, 0);
  }
  // Each fired its facing broadside at the other.
  EXPECT_EQ(Ship(0).starboard.loaded, 0);
  EXPECT_EQ(Ship(1).port.loaded, 0);
  EXPECT_EQ(Ship(0).port.loaded, 1);
  EXPECT_LT(Ship(0).current.crew + Ship(0).current.hull, crew[0] + 50);
  EXPECT_LT(Ship(1).current.crew + Ship(1).current.hull, crew[1] + 50);
}

TEST_F(Playback, GrappledShipsStayAlongsideForTheRestOfTheTurn) {
  Status->windDirection = WEST;
  MakeBattle({{1, {0, 0}, NORTH}, {2, {150, 0}, NORTH}});
  for (int i : {0, 1}) {
    Ship(i).port.loaded = Ship(i).starboard.loaded = 0;
    Ship(i).orders = 2;  // grapple
    Ship(i).grappleTarget = static_cast<uint8_t>(1 - i);
  }
  ASSERT_EQ(HullsTouch(0, 1), 0);  // out of reach where they start
  AssignDefaultMoves();            // side by side on a beam reach: each sails North
  Ship(1).path->stones[1].position.x -= 120;  // ship 1 closes on ship 0
  random_for_test::Script({0});    // the grapple holds
  PlayTurnAnimation();
  ASSERT_TRUE(IsFouled(Ship(0)));
  ASSERT_TRUE(IsFouled(Ship(1)));
  // Pulled together corner to corner, they drift as one: the hulls lie within a few yards.
  int32_t nearest = INT32_MAX;
  for (int a = 0; a < 4; ++a)
    for (int b = 0; b < 4; ++b) nearest = std::min(nearest, Distance(HullCorner(0, a), HullCorner(1, b)));
  EXPECT_LE(nearest, 10);
}

TEST_F(Playback, BecalmedShipsStillFireTheBroadsidesThatBear) {
  Status->windStrength = 0;
  Status->windDirection = WEST;
  // Beam to beam, 300 yards apart, with no wind to move either.
  MakeBattle({{1, {0, 0}, NORTH}, {2, {300, 0}, NORTH}});
  AssignDefaultMoves();
  const int16_t crew[2] = {Ship(0).current.crew, Ship(1).current.crew};
  PlayTurnAnimation();
  for (int i : {0, 1}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Ship(i).position, (Point{i * 300, 0}));
    EXPECT_LT(Ship(i).current.crew + Ship(i).current.hull, crew[i] + 50);
  }
  EXPECT_EQ(Ship(0).starboard.loaded, 0);
  EXPECT_EQ(Ship(1).port.loaded, 0);
  EXPECT_EQ(Ship(0).port.loaded, 1);  // nothing bears to port: it is kept
}

TEST_F(Playback, AShipThatHasSailedItsPathWatchesUntilItsGunsBear) {
  // Ship 0 stops at once; the enemy sails across its starboard beam later in the turn.
  MakeBattle({{1, {0, 0}, NORTH}, {2, {300, -400}, NORTH}});
  Ship(0).path->Push(Stone(NO_MOVE, {0, 0}, NORTH));
  Ship(1).port.loaded = Ship(1).starboard.loaded = 0;
  Ship(1).path->Push(Stone(NO_MOVE, {300, -400}, NORTH));
  Ship(1).path->Push(Stone(FORWARD, {300, 600}, NORTH));
  PlayTurnAnimation();
  EXPECT_EQ(Ship(0).position, (Point{0, 0}));
  EXPECT_EQ(Ship(0).starboard.loaded, 0);

  // With nobody within reach a ship at rest stops for good and the turn may end early.
  MakeBattle({{1, {0, 0}, NORTH}, {2, {5000, 0}, NORTH}});
  for (int i : {0, 1}) Ship(i).path->Push(Stone(NO_MOVE, {i * 5000, 0}, NORTH));
  view = CountingView{};
  PlayTurnAnimation();
  EXPECT_LT(view.frames, 100);
  EXPECT_EQ(Ship(0).starboard.loaded, 1);
}

TEST_F(Playback, AContactDuringATackIsTestedOnceTheShipIsThrough) {
  // Wind from the North; ship 0 tacks from NorthEast through North to NorthWest where it
  // lies, touching ship 1: it must come out of the tack, not stop pointing into the wind.
  MakeBattle({{1, {0, 0}, NORTH_EAST}, {2, {13, 23}, NORTH}});
  for (int i : {0, 1}) Ship(i).port.loaded = Ship(i).starboard.loaded = 0;
  Path& path = *Ship(0).path;
  path.Push(Stone(NO_MOVE, {0, 0}, NORTH_EAST));
  path.Push(Stone(FORWARD, {3, 3}, NORTH_EAST));
  path.Push(Stone(PORT_TURN, {3, 3}, NORTH));
  path.Push(Stone(PORT_TURN, {3, 3}, NORTH_WEST));
  path.Push(Stone(FORWARD, {-200, 200}, NORTH_WEST));
  ANIMATOR list;
  auto* ship = new OBJStruct(0, 0, 10, 6, MoveShipStep, kObjShip, {0, 0}, 0, 1, 0, 0);
  list.Insert(ship);
  MoveShipStep(*ship, list);
  EXPECT_EQ(Ship(0).heading, NORTH_WEST);
  EXPECT_GE(ship->counter, 4);
}

TEST_F(Playback, AShipHeadToWindFallsOffInTheTurnTheFallOffIsDrawn) {
  Status->windStrength = 5;  // a Gale from the North
  MakeBattle({{1, {0, 0}, NORTH}});
  Ship(0).port.loaded = Ship(0).starboard.loaded = 0;
  random_for_test::Script({1});  // a starboard fall-off
  AssignDefaultMoves();
  PlayTurnAnimation();
  EXPECT_EQ(Ship(0).heading, NORTH_EAST);
  EXPECT_EQ(Ship(0).position.x, 0);
  EXPECT_LT(Ship(0).position.y, -50);  // and drifts South
  EXPECT_GE(Ship(0).position.y, -100);
}

TEST_F(Playback, EveryLegIsSailedAtItsOwnSpeed) {
  // A 5-knot leg, then a leg at another speed laid after the NO_MOVE with which a plot that
  // extends a carried-over path begins (or, for comparison, after a turn).
  const struct {
    int16_t between;
    uint8_t secondKnots;
    int endX;
  } cases[] = {
      {NO_MOVE, 10, 200 + 600},  // 72 s at 5 knots, then 108 s at 10 knots
      {STBD_TURN, 10, 200 + 600},
      {NO_MOVE, 3, 200 + 180},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.secondKnots);
    MakeBattle({{1, {0, 0}, EAST}});  // a beam reach in a Normal Breeze: 5 knots
    Ship(0).port.loaded = Ship(0).starboard.loaded = 0;
    Path& path = *Ship(0).path;
    path.Push(Stone(NO_MOVE, {0, 0}, EAST, 5));
    path.Push(Stone(FORWARD, {200, 0}, EAST, 5));
    path.Push(Stone(c.between, {200, 0}, EAST, 0));
    path.Push(Stone(FORWARD, {5000, 0}, EAST, c.secondKnots));
    PlayTurnAnimation();
    EXPECT_LE(Ship(0).position.x, c.endX + 2);
    EXPECT_GE(Ship(0).position.x, c.endX - 12);  // within a step or so of the turn's end
  }
}

TEST_F(Playback, ABallInFlightLiesOnTheWholeCoordinateTruncated) {
  class BallView : public PlaybackView {
   public:
    void DrawBall(Point at) override { seen.push_back(at); }
    std::vector<Point> seen;
  } balls;
  InstallPlaybackView(&balls);
  MakeBattle({{1, {0, 0}, NORTH}, {2, {300, 0}, NORTH}});
  ANIMATOR list;
  // From (10, 10) toward (5, 21): a quarter of the way is (8.75, 12.75).
  OBJStruct ball(0, 0, 0.25f, 5, ShotFlightCallback, kObjBall, {10, 10}, 0, 21, 0, 1);
  for (int frame = 0; frame < 4; ++frame) ShotFlightCallback(ball, list);
  InstallPlaybackView(&view);
  ASSERT_EQ(balls.seen.size(), 4u);
  EXPECT_EQ(balls.seen[0], (Point{8, 12}));
  EXPECT_EQ(balls.seen[1], (Point{7, 15}));
  EXPECT_EQ(balls.seen[2], (Point{6, 18}));
  EXPECT_EQ(balls.seen[3], (Point{5, 21}));
}

}  // namespace

namespace {

TEST_F(Playback, StepBandsAtTheirEdgesAndFlashesByRate) {
  const struct {
    int knots, step;
  } bands[] = {{0, 3}, {2, 3}, {3, 4}, {5, 4}, {6, 5}, {8, 5}, {9, 6}, {10, 6}, {11, 7}, {20, 7}};
  for (const auto& b : bands) EXPECT_EQ(StepForKnots(b.knots), b.step) << b.knots;

  // Ships of rate 4 and above fire eight flashes a broadside, rates 5 to 7 six.
  for (const auto& [rate, flashes] : {std::pair{1, 8}, std::pair{4, 8}, std::pair{5, 6}, std::pair{7, 6}}) {
    MakeBattle({{1, {0, 0}, NORTH, rate}, {2, {300, 0}, NORTH}});
    ANIMATOR list;
    RunningAnimator = &list;
    StartBroadsideAnimation(0, 1, 1, false);
    RunningAnimator = nullptr;
    EXPECT_EQ(list.active, flashes) << rate;
  }
}

// The splash shows six frames and the explosion five, one every 16 ticks; the explosion
// stays on its target as the target sails.
TEST_F(Playback, SplashesAndExplosionsRunTheirFramesAndFollowTheTarget) {
  class FrameView : public PlaybackView {
   public:
    void DrawEffect(uint8_t kind, uint8_t, int frame, Point at) override { drawn.push_back({kind, frame, at}); }
    struct Drawn {
      uint8_t kind;
      int frame;
      Point at;
    };
    std::vector<Drawn> drawn;
  } frames;
  InstallPlaybackView(&frames);
  MakeBattle({{1, {0, 0}, NORTH}, {2, {300, 0}, NORTH}});
  for (const uint8_t kind : {kObjSplash, kObjExplosion}) {
    frames.drawn.clear();
    ANIMATOR list;
    OBJStruct effect(0, 16, 0, 0, kind == kObjSplash ? SplashCallback : ExplosionCallback, kind, {50, 60}, 0, 0,
                     kind == kObjExplosion, 1);
    int finishedAt = -1;
    for (int t = 0; t < 500 && finishedAt < 0; ++t) {
      list.ticks = t;
      Ship(1).position = {300 + t, 0};  // the target sails East a yard a tick
      if (effect.callback(effect, list) == 1) finishedAt = t;
    }
    const int count = kind == kObjSplash ? 6 : 5;
    EXPECT_EQ(finishedAt, 16 * count) << int(kind);
    ASSERT_FALSE(frames.drawn.empty());
    EXPECT_EQ(frames.drawn.front().frame, 0);
    EXPECT_EQ(frames.drawn.back().frame, count - 1) << int(kind);
    const Point last = kind == kObjSplash ? Point{50, 60} : Point{300 + finishedAt - 19, -19};
    EXPECT_EQ(frames.drawn.back().at, last) << int(kind);
    const Point first = kind == kObjSplash ? Point{50, 60} : Point{300 - 19, -19};
    EXPECT_EQ(frames.drawn.front().at, first) << int(kind);
  }
  InstallPlaybackView(&view);
}

// A flash sounds the cannon effect by the tick it fires at (tick modulo 3); effect 0 also
// flashes the palette.
TEST_F(Playback, AFlashSoundsByItsTickAndEffectZeroFlashesThePalette) {
  MakeBattle({{1, {0, 0}, NORTH}, {2, {300, 0}, NORTH}});
  for (int tick : {30, 31, 32}) {
    ui.effects.clear();
    view.flashes = 0;
    ANIMATOR list;
    list.ticks = tick;
    OBJStruct flash(0, static_cast<float>(tick), -2.0f, 10, GunFlashCallback, kObjGunFlash, {0, 0}, 0, 0, 0, 1);
    GunFlashCallback(flash, list);
    ASSERT_EQ(ui.effects.size(), 1u);
    EXPECT_EQ(ui.effects[0], tick % 3);
    EXPECT_EQ(view.flashes, tick % 3 == 0 ? 1 : 0);
  }
}

}  // namespace

namespace {

// The unit step of each heading in yards (x East, y North), by heading number - 1.
const Point kAhead[8] = {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}};
const uint8_t kHeadings[8] = {NORTH, NORTH_EAST, EAST, SOUTH_EAST, SOUTH, SOUTH_WEST, WEST, NORTH_WEST};

// Every flash of a broadside, whatever the heading and the hull, stands abreast of the hull on
// the side that fires, and its smoke blows straight out from that side.
TEST_F(Playback, EveryFlashStandsAbreastOfTheHullOnTheFiringSide) {
  const Point centre{1000, -2000};
  for (const int rate : {1, 3, 7}) {
    for (int h = 0; h < 8; ++h) {
      for (const int side : {-1, 1}) {
        SCOPED_TRACE(testing::Message() << "rate " << rate << " heading " << int(kHeadings[h])
                                        << (side == 1 ? " starboard" : " port"));
        MakeBattle({{1, centre, kHeadings[h], rate}, {2, {0, 0}, NORTH}});
        const Point ahead = kAhead[h];
        const Point starboard{ahead.y, -ahead.x};  // the ahead step turned a right angle clockwise
        const double unit = std::hypot(ahead.x, ahead.y);

        const Point smoke = kAhead[SmokeColumn(kHeadings[h], side)];
        EXPECT_EQ(smoke, (Point{side * starboard.x, side * starboard.y}));

        ANIMATOR list;
        RunningAnimator = &list;
        StartBroadsideAnimation(0, 1, side, false);
        RunningAnimator = nullptr;
        list.ticks = 1000;  // every flash is due
        int flashes = 0;
        for (OBJStruct* o = list.first; o; o = o->next) {
          if (o->kind != kObjGunFlash) continue;
          ++flashes;
          GunFlashCallback(*o, list);  // its first frame places it
          const double dx = o->x - centre.x, dy = o->y - centre.y;
          const double abeam = side * (dx * starboard.x + dy * starboard.y) / unit;
          const double along = (dx * ahead.x + dy * ahead.y) / unit;
          EXPECT_GT(abeam, 0) << "flash at " << o->x << "," << o->y;
          EXPECT_LE(abeam, HullHalfBeam(rate) + 20) << "flash at " << o->x << "," << o->y;
          EXPECT_LE(std::abs(along), HullHalfLength(rate)) << "flash at " << o->x << "," << o->y;
        }
        EXPECT_EQ(flashes, rate > 4 ? 6 : 8);
      }
    }
  }
}

// Fake timed objects for the list walk: each records its tag (the object's ship field) and
// does what the test has laid down for that tag.
std::vector<int> walked;
std::function<int(OBJStruct&, ANIMATOR&)> onWalk;

int RecordWalk(OBJStruct& object, ANIMATOR& animator) {
  walked.push_back(object.ship);
  return onWalk ? onWalk(object, animator) : 0;
}

OBJStruct* Tagged(int tag, int y) { return new OBJStruct(tag, 0, 0, 0, RecordWalk, kObjSplash, {0, y}, 0, 0, 0, 0); }

class PlaybackWalk : public Playback {
 protected:
  void SetUp() override {
    Playback::SetUp();
    walked.clear();
    onWalk = nullptr;
    for (const auto& [tag, y] : {std::pair{1, 40}, std::pair{2, 30}, std::pair{3, 20}, std::pair{4, 10}})
      list.Insert(Tagged(tag, y));
  }
  void TearDown() override {
    onWalk = nullptr;
    Playback::TearDown();
  }
  std::vector<int> Frame() {
    walked.clear();
    WalkObjects(list);
    return walked;
  }
  ANIMATOR list;
};

TEST_F(PlaybackWalk, AnObjectAddedSouthOfTheOneActingIsWalkedNextAndOneAddedNorthNextFrame) {
  onWalk = [](OBJStruct& o, ANIMATOR& a) {
    if (o.ship == 2 && o.counter++ == 0) {
      a.Insert(Tagged(5, 25));
      a.Insert(Tagged(6, 35));
    }
    return 0;
  };
  EXPECT_EQ(Frame(), (std::vector<int>{1, 2, 5, 3, 4}));
  EXPECT_EQ(Frame(), (std::vector<int>{1, 6, 2, 5, 3, 4}));
  EXPECT_EQ(list.active, 6);
}

TEST_F(PlaybackWalk, AFinishedObjectIsRemovedAndTheWalkGoesOnWithItsFollower) {
  onWalk = [](OBJStruct& o, ANIMATOR&) { return o.ship == 2 || o.ship == 4 ? 1 : 0; };
  EXPECT_EQ(Frame(), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(list.active, 2);
  EXPECT_EQ(list.last->ship, 3);
  EXPECT_EQ(Frame(), (std::vector<int>{1, 3}));
}

// Stopped ships stay listed but no longer count; once nothing counts the walk ends at once.
TEST_F(PlaybackWalk, TheWalkEndsWhenTheLastCountedObjectStops) {
  list.active = 2;  // as if two ships had stopped earlier
  onWalk = [](OBJStruct& o, ANIMATOR& a) {
    if (o.ship == 1 || o.ship == 3) --a.active;
    return 0;
  };
  EXPECT_EQ(Frame(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(list.active, 0);

  list.active = 1;
  onWalk = [](OBJStruct& o, ANIMATOR&) { return o.ship == 2 ? 1 : 0; };
  EXPECT_EQ(Frame(), (std::vector<int>{1, 2}));
  EXPECT_EQ(list.first->next->ship, 3);
}

// A broadside fired in a ship's step puts its flashes behind the ship; they follow it in the
// list and each shows its first frame in the same frame, once.
TEST_F(Playback, TheWalkShowsABroadsidesFlashesInTheFrameItFires) {
  MakeBattle({{1, {0, 0}, NORTH}, {2, {300, -30}, NORTH}});
  Ship(1).port.loaded = Ship(1).starboard.loaded = 0;
  Ship(0).path->Push(Stone(NO_MOVE, {0, 0}, NORTH));
  Ship(0).path->Push(Stone(FORWARD, {0, 500}, NORTH));
  ANIMATOR list;
  RunningAnimator = &list;
  list.Insert(new OBJStruct(0, 0, 100, 6, MoveShipStep, kObjShip, Ship(0).position, 0, 1, 0, 0));
  list.Insert(new OBJStruct(1, 100, 100, 6, MoveShipStep, kObjShip, Ship(1).position, 0, 1, 0, 0));
  random_for_test::Script(std::vector<int32_t>(100, 0));  // every flash is due at once
  WalkObjects(list);
  RunningAnimator = nullptr;
  EXPECT_EQ(Ship(0).starboard.loaded, 0);  // it fired
  std::vector<uint8_t> kinds;
  for (OBJStruct* o = list.first; o; o = o->next) {
    kinds.push_back(o->kind);
    if (o->kind == kObjGunFlash) {
      EXPECT_EQ(o->counter, 1);  // its first frame shown, once
    }
  }
  std::vector<uint8_t> expected(10, kObjGunFlash);
  expected.front() = expected.back() = kObjShip;
  EXPECT_EQ(kinds, expected);
  EXPECT_EQ(view.effects[kObjGunFlash], 8);
}

// A ship that sails south past another in its step goes on with what now follows it: the ship
// it passed was walked over and comes first in the next frame.
TEST_F(Playback, AfterAShipSailsSouthPastAnotherTheWalkGoesOnBelowIt) {
  class ShipOrder : public CountingView {
   public:
    void DrawShip(int ship, Point, uint8_t) override { drawn.push_back(ship); }
    std::vector<int> drawn;
  } ships;
  InstallPlaybackView(&ships);
  MakeBattle({{1, {0, 10}, SOUTH}, {2, {300, 5}, SOUTH}, {2, {600, 0}, SOUTH}});
  for (int i : {0, 1, 2}) Ship(i).port.loaded = Ship(i).starboard.loaded = 0;
  Ship(0).path->Push(Stone(NO_MOVE, {0, 10}, SOUTH));
  Ship(0).path->Push(Stone(FORWARD, {0, -500}, SOUTH));
  ANIMATOR list;
  for (int i : {0, 1, 2})
    list.Insert(new OBJStruct(i, i ? 1000.0f : 0.0f, 100, 6, MoveShipStep, kObjShip, Ship(i).position, 4, 1, 0, 0));
  WalkObjects(list);
  EXPECT_EQ(Ship(0).position, (Point{0, 4}));
  EXPECT_EQ(ships.drawn, (std::vector<int>{0, 2}));
  ships.drawn.clear();
  WalkObjects(list);
  EXPECT_EQ(ships.drawn, (std::vector<int>{1, 0, 2}));
  InstallPlaybackView(&view);
}

}  // namespace
