#include "battle/fire_arcs.h"

#include "rules_fixture.h"

namespace {

using FireArcs = RulesTest;

TEST_F(FireArcs, PushPointFollowsTheCornerAwayFromTheHull) {
  struct Case {
    uint8_t heading;
    int corner;
    Point expected;
  } cases[] = {
      {NORTH, 0, {-10, -10}},     {NORTH, 2, {10, 10}},      {SOUTH, 1, {10, -10}},
      {NORTH_EAST, 1, {0, 10}},   {EAST, 3, {-10, -10}},     {NORTH_WEST, 2, {0, 10}},
      {NO_DIRECTION, 1, {0, 0}},  // no heading: nowhere to push
  };
  for (const Case& c : cases) {
    Point p;
    PushPoint(10, c.heading, p, c.corner);
    EXPECT_EQ(p, c.expected) << int(c.heading) << " corner " << c.corner;
  }
}

TEST_F(FireArcs, ArcStandsOutFromTheShortenedHullSide) {
  MakeBattle({{1, {0, 0}, EAST}, {2, {0, 5000}, NORTH}});
  Point arc[4];
  GetFiringArc(0, -1, arc);  // port of an East-bound rate 3: the North side
  EXPECT_EQ(arc[0], (Point{2021, 2008}));
  EXPECT_EQ(arc[1], (Point{21, 8}));
  EXPECT_EQ(arc[2], (Point{-21, 8}));
  EXPECT_EQ(arc[3], (Point{-2021, 2008}));

  Ship(0).heading = NORTH_EAST;  // pushed along the axes: about 0.71 of the reach straight out
  GetFiringArc(0, -1, arc);
  EXPECT_EQ(arc[0], (Point{9, 2020}));
  EXPECT_EQ(arc[3], (Point{-2020, -9}));

  Ship(0).port.maxRange = 200;
  Ship(0).heading = EAST;
  GetFiringArc(0, 1, arc);  // starboard: the South side, its own order's reach
  EXPECT_EQ(arc[0], (Point{2021, -2008}));
  GetFiringArc(0, -1, arc);
  EXPECT_EQ(arc[0], (Point{221, 208}));
}

TEST_F(FireArcs, NearestShipInTheArcDecidesTheTarget) {
  // Ship 0 heads East; its port field lies to the North.
  MakeBattle({{1, {0, 0}, EAST}, {1, {100, 400}, NORTH}, {2, {0, 900}, NORTH}, {2, {0, -500}, NORTH}});
  EXPECT_EQ(NearestInArc(0, -1), kNoShip);  // a friend is nearer than the enemy
  EXPECT_EQ(ChooseArcTarget(0, -1), 2);      // but the enemy can still be chosen
  EXPECT_EQ(NearestInArc(0, 1), 3);
  Ship(1).position = {5000, 5000};
  SeaNet->Build();
  EXPECT_EQ(NearestInArc(0, -1), 2);
  Ship(2).state = 4;
  EXPECT_EQ(NearestInArc(0, -1), kNoShip);  // the nearest has struck
  EXPECT_EQ(ChooseArcTarget(0, -1), kNoShip);
}

TEST_F(FireArcs, FouledShipsFireOnlyWithinTheirGroup) {
  MakeBattle({{1, {0, 0}}, {1, {1000, 0}}, {2, {0, 300}}, {2, {0, 600}}});
  EXPECT_EQ(CanFireAt(0, 2), 1);
  EXPECT_EQ(CanFireAt(0, 9), 0);
  EXPECT_EQ(CanFireAt(-1, 2), 0);
  FoulGroup({1, 2});  // a friend of ship 0 is fouled with the enemy ship 2
  EXPECT_EQ(CanFireAt(0, 2), 0);
  EXPECT_EQ(CanFireAt(0, 3), 1);
  EXPECT_EQ(CanFireAt(1, 2), 1);
  EXPECT_EQ(CanFireAt(1, 3), 0);  // a fouled ship fires only into its group
  FoulGroup({3});                 // a group of one side only is no obstacle
  EXPECT_EQ(CanFireAt(0, 3), 1);
  EXPECT_EQ(FindNearestShip(0, true, true), 3);
  EXPECT_EQ(FindNearestShip(0, false, true), 2);
  EXPECT_EQ(FindNearestShip(0, false, false), 0);  // own side, itself included
}

TEST_F(FireArcs, AimAndRangeFollowTheDistanceAndNation) {
  MakeBattle({{1, {0, 0}}, {2, {0, 800}}, {2, {0, 1500}}});
  struct Case {
    int target, nation, shot, maxRange;
    int range, aim;
  } cases[] = {
      {1, 1, 1, 2000, 1199, 2}, {1, 2, 1, 2000, 1199, 1}, {1, 3, 1, 2000, 1199, 1},
      {2, 1, 1, 2000, 2000, 1}, {2, 2, 1, 2000, 2000, 1},
      {1, 2, 2, 200, 200, 2},   // double shot: hull for every nation
      {1, 1, 3, 600, 600, 2},   {1, 2, 3, 600, 600, 1},
  };
  for (const Case& c : cases) {
    BroadsideOrder order;
    order.target = static_cast<int8_t>(c.target);
    order.shotType = static_cast<int8_t>(c.shot);
    order.maxRange = static_cast<int16_t>(c.maxRange);
    SetFireAim(order, c.nation, 0);
    EXPECT_EQ(order.range, c.range) << c.target << "/" << c.nation << "/" << c.shot;
    EXPECT_EQ(order.aim, c.aim) << c.target << "/" << c.nation << "/" << c.shot;
  }
  const struct {
    int range, before, after;
  } byRange[] = {{1200, 2, 1}, {1199, 0, 0}, {201, 1, 1}, {200, 1, 2}, {0, 0, 2}};
  for (const auto& c : byRange) {
    BroadsideOrder order;
    order.range = static_cast<int16_t>(c.range);
    order.aim = static_cast<int8_t>(c.before);
    SetAimByRange(order);
    EXPECT_EQ(order.aim, c.after) << c.range;
  }
}

TEST_F(FireArcs, CountActiveShipsLooksAtTheOtherSide) {
  MakeBattle({{1, {0, 0}}, {2, {0, 500}}, {2, {0, 900}}});
  EXPECT_EQ(CountActiveShips(1), 2);
  Ship(1).state = 4;
  EXPECT_EQ(CountActiveShips(1), -3);  // only ship 2 is left
  Ship(2).state = 3;
  EXPECT_EQ(CountActiveShips(1), 0);
  Ship(0).state = 4;
  EXPECT_EQ(CountActiveShips(2), -1);  // a side of one ship answers without looking
}

TEST_F(FireArcs, ReadyBroadsideCountsCarronadesWithin600Yards) {
  MakeBattle({{1, {0, 0}}, {2, {0, 600}}});
  Ship(0).current.cannon[0] = 0;  // port: carronades only
  Ship(0).current.carronades[0] = 6;
  const Point at600{0, 600}, at601{0, 601};
  EXPECT_EQ(ReadyBroadside(0, &at600), -2);
  EXPECT_EQ(ReadyBroadside(0, &at601), 1);
  EXPECT_EQ(ReadyBroadside(0, nullptr), 1);
  const Point nearly{360, 480};  // exactly 600
  EXPECT_EQ(ReadyBroadside(0, &nearly), -2);
  const Point rounded{25, 600};  // 600.52 yards: rounded, not truncated, to 601
  EXPECT_EQ(ReadyBroadside(0, &rounded), 1);
  Ship(0).current.cannon[1] = 0;
  EXPECT_EQ(ReadyBroadside(0, &at601), 0);
}

TEST_F(FireArcs, PlayerTargetAndGrapplePicks) {
  MakeBattle({{1, {0, 0}}, {1, {200, 0}}, {2, {0, 800}}, {2, {0, 1500}}});
  Status->running = 0;
  EXPECT_FALSE(SetBroadsideTarget(0, 2));
  Status->running = 1;
  EXPECT_FALSE(SetBroadsideTarget(0, 1));  // same side
  EXPECT_FALSE(SetBroadsideTarget(0, 4));  // index equal to the count
  EXPECT_FALSE(SetBroadsideTarget(0, -1));
  Ship(0).selectedBroadside = 0;
  EXPECT_FALSE(SetBroadsideTarget(0, 2));
  Ship(0).selectedBroadside = -1;
  Ship(0).port.active = 0;
  EXPECT_FALSE(SetBroadsideTarget(0, 2));
  Ship(0).port.active = 1;

  ASSERT_TRUE(SetBroadsideTarget(0, 2));
  EXPECT_EQ(Ship(0).port.target, 2);
  EXPECT_EQ(Ship(0).port.range, 1199);
  EXPECT_EQ(Ship(2).boardMarks, 1);
  ASSERT_TRUE(SetBroadsideTarget(0, 3));
  EXPECT_EQ(Ship(2).boardMarks, 0);
  EXPECT_EQ(Ship(3).boardMarks, 1);
  EXPECT_EQ(Ship(0).port.range, 2000);

  EXPECT_FALSE(SetGrappleTarget(0, 1));
  ASSERT_TRUE(SetGrappleTarget(0, 2));
  ASSERT_TRUE(SetGrappleTarget(0, 3));
  EXPECT_EQ(Ship(2).boardMarks, 0);
  EXPECT_EQ(Ship(3).boardMarks, 3);
  EXPECT_EQ(Ship(0).grappleTarget, 3);

  ClearFireOrders(0);
  EXPECT_EQ(ShipNumber(Ship(0).port.target), kNoShip);
  EXPECT_EQ(Ship(0).port.active, 0);
  EXPECT_EQ(Ship(0).starboard.maxRange, 0);
}

}  // namespace
