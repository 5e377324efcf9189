#include "battle/fouling.h"

#include <algorithm>

#include "battle/hull.h"
#include "rules_fixture.h"

namespace {

using Fouling = RulesTest;

std::vector<int> Members(int ship) {
  std::vector<int> members;
  const SHIPCLASS& s = *ShipItem(ShipHdr.get(), ship);
  for (int i = 0; i < ShipHdr->count; ++i)
    if (s.fouledWith && s.fouledWith->Test(static_cast<uint32_t>(i))) members.push_back(i);
  return members;
}

TEST_F(Fouling, TouchingHullsFormOneGroupThatEveryMemberHolds) {
  MakeBattle({{1, {0, 0}}, {2, {10, 0}}, {2, {20, 0}}, {2, {500, 0}}});
  EXPECT_FALSE(FoulShips(3));
  ASSERT_TRUE(FoulShips(0));
  EXPECT_EQ(Members(0), (std::vector<int>{0, 1}));
  EXPECT_EQ(Members(1), (std::vector<int>{0, 1}));
  ASSERT_TRUE(FoulShips(2));  // touches ship 1 and joins its group
  for (int i : {0, 1, 2}) {
    EXPECT_EQ(Members(i), (std::vector<int>{0, 1, 2})) << i;
    EXPECT_EQ(Ship(i).fouledThisTurn, 1) << i;
  }
  EXPECT_TRUE(FoulShips(0));  // a fouled ship reports contact at once
  EXPECT_EQ(FindFouledGroups(), (std::vector<int>{0}));
  EXPECT_EQ(FouledSides(0), 3);
  EXPECT_EQ(FouledSides(3), 0);
  EXPECT_EQ(IsFouledWith(0, 2), 1);
  EXPECT_EQ(IsFouledWith(0, 3), 0);
  EXPECT_EQ(IsFouledWith(0, -1), 1);
  EXPECT_EQ(IsFouledWith(3, -1), 0);
}

TEST_F(Fouling, GroupsAndFreeTargets) {
  MakeBattle({{1, {0, 0}}, {1, {1000, 0}}, {2, {2000, 0}}, {2, {3000, 0}}, {2, {4000, 0}}});
  FoulGroup({1, 3});
  FoulGroup({2, 4});
  EXPECT_EQ(FindFouledGroups(), (std::vector<int>{1, 2}));
  EXPECT_EQ(FouledSides(2), 1);
  EXPECT_EQ(IsFreeTarget(0, 3), 0);  // tied up with ship 1 of side 1
  EXPECT_EQ(IsFreeTarget(0, 2), 1);  // fouled only with its own side
  EXPECT_EQ(IsFreeTarget(1, 2), 0);  // the choosing ship is fouled itself
  EXPECT_EQ(IsFreeTarget(0, 0), 1);
  Ship(4).state = 4;
  EXPECT_EQ(IsFreeTarget(0, 4), 0);
}

class Grappling : public Fouling {
 protected:
  // s heading North at the origin, t alongside to the East; 14 yards between the hulls.
  void SetUp() override {
    Fouling::SetUp();
    MakeBattle({{1, {0, 0}}, {2, {30, 0}}});
    Ship(0).grappleTarget = 1;
    Ship(0).orders = 2;
  }
};

TEST_F(Grappling, ADieOfTenDecidesAndAFailureEndsTheTurnsTries) {
  random_for_test::Script({3});  // 4: enough against a target without a grapple order
  ASSERT_TRUE(TryGrapple(0));
  EXPECT_EQ(Members(0), (std::vector<int>{0, 1}));
  EXPECT_EQ(Members(1), (std::vector<int>{0, 1}));
  EXPECT_EQ(Ship(0).position, (Point{7, 0}));  // each moved half the gap between the corners
  EXPECT_EQ(Ship(1).position, (Point{23, 0}));
  EXPECT_EQ(ui.refreshes, 1);
  ASSERT_EQ(notice::Recorded().size(), 1u);
  EXPECT_EQ(notice::Recorded()[0].title, "Ships Grappled");
  EXPECT_EQ(notice::Recorded()[0].text, "The S0, and the S1 have grappled.");

  MakeBattle({{1, {0, 0}}, {2, {30, 0}}});
  Ship(0).grappleTarget = 1;
  Ship(0).orders = 2;
  AIPlaysAll = 7;
  random_for_test::Script({4, 0});  // 5 fails; the next try would succeed but is never made
  EXPECT_FALSE(TryGrapple(0));
  EXPECT_EQ(Ship(0).grappleFailures, 1);
  EXPECT_FALSE(TryGrapple(0));
  EXPECT_EQ(random_for_test::DrawCount(), 1u);

  MakeBattle({{1, {0, 0}}, {2, {30, 0}}});
  Ship(0).grappleTarget = 1;
  Ship(0).orders = 2;
  Ship(1).orders = 2;  // both want it: 9 in 10
  random_for_test::Script({8});
  EXPECT_TRUE(TryGrapple(0));
  EXPECT_TRUE(notice::Recorded().size() == 1u);  // AI plays all: nothing more shown
}

TEST_F(Grappling, TryGrappleNeedsATargetAndAnOrder) {
  Ship(0).orders = 0;
  EXPECT_FALSE(TryGrapple(0));
  Ship(0).grappleTarget = -1;
  Ship(0).orders = 2;
  EXPECT_FALSE(TryGrapple(0));
  FoulGroup({0, 1});
  EXPECT_FALSE(TryGrapple(0));  // no target: false even when fouled
  Ship(0).grappleTarget = 1;
  Ship(0).orders = 0;
  EXPECT_TRUE(TryGrapple(0));  // fouled: true without an order
  EXPECT_EQ(random_for_test::DrawCount(), 0u);
}

TEST_F(Grappling, GeometricGatesComeBeforeTheDie) {
  const struct {
    Point target;
    uint8_t heading;
    int expected;
  } cases[] = {
      {{119, 0}, NORTH, 0},   // centres too far apart on an axis
      {{71, 0}, NORTH, 0},    // nearest corners 55 yards apart
      {{58, 0}, NORTH, 1},    // 42 yards
      {{66, 0}, NORTH, 1},    // 50 yards: just within reach
      {{67, 0}, NORTH, 0},    // 51 yards
      {{-17, 33}, EAST, 1},   // bow corners meet: 0 yards
      {{0, -60}, NORTH, 0},   // right astern
      {{0, 60}, NORTH, 0},    // s lies astern of t
  };
  for (const auto& c : cases) {
    MakeBattle({{1, {0, 0}}, {2, c.target, c.heading}});
    random_for_test::Script({0});
    EXPECT_EQ(HullsTouch(0, 1), c.expected) << c.target.x << "," << c.target.y;
    EXPECT_EQ(random_for_test::DrawCount(), c.expected ? 1u : 0u);
  }
}

TEST_F(Grappling, AThirdShipBetweenBlocksTheGrapple) {
  for (int side : {1, 2}) {
    std::vector<ShipAt> ships = {{1, {0, 0}}, {2, {40, 0}}};
    ships.insert(ships.begin() + (side == 1 ? 1 : 2), {side, {20, 0}, NORTH, 7});
    MakeBattle(ships);
    const int s = 0, t = side == 1 ? 2 : 1;
    random_for_test::Script({0});
    EXPECT_EQ(HullsTouch(s, t), 0) << "third ship of side " << side;
    EXPECT_EQ(random_for_test::DrawCount(), 0u);
  }
}

// Ships heading North or South have two northernmost corners. Which of them bounds the area
// between the hulls depends on where the ships lie: the western one when exactly one of "the
// target lies east" and "the target lies south" holds, else the eastern one. A third ship is
// put where only one of the two choices reaches, so a wrong choice either lets the grapple
// through or blocks it. All hulls are 16 by 50 yards.
TEST_F(Grappling, ALevelTopCornerIsTheEasternOrWesternOneByWhereTheShipsLie) {
  const struct {
    Point target;
    bool westernmost;
    Point reachedOnlyByChoice;  // a third ship's place inside the area of the right choice only
    Point reachedOnlyByOther;   // ... and of the other choice only
  } cases[] = {
      {{30, 0}, true, {-11, 47}, {33, 47}},
      {{-30, 0}, false, {11, 47}, {-33, 47}},
      {{30, -10}, false, {33, 37}, {-11, 47}},
      {{-30, -10}, true, {-33, 37}, {11, 47}},
  };
  for (const uint8_t heading : {NORTH, SOUTH}) {
    for (const auto& c : cases) {
      for (const bool inTheArea : {true, false}) {
        SCOPED_TRACE(testing::Message() << "heading " << int(heading) << " target " << c.target.x << ","
                                        << c.target.y << (c.westernmost ? " western" : " eastern") << " corners"
                                        << (inTheArea ? ", third ship inside" : ", third ship outside"));
        const Point third = inTheArea ? c.reachedOnlyByChoice : c.reachedOnlyByOther;
        MakeBattle({{1, {0, 0}, heading}, {2, c.target, heading}, {2, third, NORTH}});
        random_for_test::Script({0});
        EXPECT_EQ(HullsTouch(0, 1), inTheArea ? 0 : 1);
        EXPECT_EQ(random_for_test::DrawCount(), inTheArea ? 0u : 1u);
      }
    }
  }
}

TEST_F(Grappling, JoiningAFouledTargetMovesOnlyTheGrappler) {
  MakeBattle({{1, {0, 0}}, {2, {30, 0}}, {2, {60, 0}}});
  FoulGroup({1, 2});
  random_for_test::Script({});
  ASSERT_EQ(HullsTouch(0, 1), 1);
  EXPECT_EQ(random_for_test::DrawCount(), 0u);
  EXPECT_EQ(Ship(0).position, (Point{14, 0}));  // its corner now meets the target's
  EXPECT_EQ(Ship(1).position, (Point{30, 0}));
  for (int i : {0, 1, 2}) EXPECT_EQ(Members(i), (std::vector<int>{0, 1, 2})) << i;
  EXPECT_EQ(JoinShipNames(2), " S0, the S1, and the S2");
}

TEST_F(Fouling, NamesJoinAsTheNoticesReadThem) {
  MakeBattle({{1, {0, 0}}, {1, {200, 0}}, {2, {400, 0}}, {2, {600, 0}}});
  for (int i = 0; i < 4; ++i) Ship(i).SetName(std::string(1, static_cast<char>('A' + i)));
  EXPECT_EQ(JoinNames({0}), " A");
  EXPECT_EQ(JoinNames({0, 1}), " A, and the B");
  EXPECT_EQ(JoinNames({0, 1, 2, 3}), " A, the B, the C, and the D");
  EXPECT_EQ(JoinNames({2, 3}, false), "C, and the D");
}

TEST_F(Fouling, UnfoulingOddsByGroup) {
  // sides of the members, which of them hold a grapple order, and the odds out of ten.
  const struct {
    std::vector<int> sides;
    std::vector<int> orders;
    int odds;
  } cases[] = {
      {{1, 2}, {}, 9},
      {{1, 1}, {1, 1}, 9},  // no enemy
      {{1, 2}, {1, 1}, 0},  // every member grapples
      {{1, 2}, {1, 0}, 6},
      {{1, 1, 2, 2}, {1, 0, 0, 0}, 5},
      {{1, 1, 2, 2, 2}, {1, 0, 0, 0, 0}, 4},
      {{1, 1, 1, 2, 2, 2}, {1, 0, 0, 0, 0, 0}, 3},
      {{1, 2, 2, 2, 2, 2}, {}, 6},
  };
  for (const auto& c : cases) {
    for (int offset : {0, 1}) {
      std::vector<ShipAt> ships;
      std::vector<int> members;
      for (size_t i = 0; i < c.sides.size(); ++i) {
        ships.push_back({c.sides[i], {static_cast<int>(i) * 20, 0}});
        members.push_back(static_cast<int>(i));
      }
      MakeBattle(ships);
      for (size_t i = 0; i < c.orders.size(); ++i) Ship(static_cast<int>(i)).orders = c.orders[i] ? 2 : 0;
      FoulGroup(members);
      random_for_test::Script({c.odds - 1 + offset});  // a die of odds separates, one more does not
      ResolveUnfouling();
      const bool apart = !Ship(0).fouledWith;
      EXPECT_EQ(apart, c.odds > 0 && offset == 0) << "odds " << c.odds << " die " << c.odds + offset;
      EXPECT_EQ(random_for_test::DrawCount(), c.odds > 0 ? 1u : 0u) << "odds " << c.odds;
    }
  }
}

// Every point of the first ring is taken: the ship goes out to the second ring, starting again
// from the north-west.
TEST_F(Fouling, UnfoulingGoesOutRingByRing) {
  std::vector<ShipAt> ships = {{1, {0, 0}}, {2, {0, 0}}};
  const Point ring[8] = {{-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}};
  for (const Point& d : ring) ships.push_back({1, {d.x * 90, d.y * 90}});
  // Side 1's ships come first in the table.
  std::stable_partition(ships.begin(), ships.end(), [](const ShipAt& a) { return a.side == 1; });
  MakeBattle(ships);
  const int moved = static_cast<int>(ships.size()) - 1;  // the side-2 ship, last
  FoulGroup({0, moved});
  UnfoulGroup(0);
  EXPECT_EQ(Ship(0).position, (Point{0, 0}));
  EXPECT_EQ(Ship(moved).position, (Point{-180, 180}));
  for (int i = 0; i < moved; ++i) EXPECT_FALSE(ShipsOverlap(Ship(i), Ship(moved))) << i;
}

TEST_F(Fouling, UnfoulingPushesTheOthersClearAroundTheFirst) {
  MakeBattle({{1, {0, 0}}, {2, {0, 0}}, {2, {0, 0}}, {2, {5, 5}}});
  FoulGroup({0, 1, 2, 3});
  UnfoulGroup(0);
  EXPECT_EQ(Ship(0).position, (Point{0, 0}));
  EXPECT_EQ(Ship(1).position, (Point{-90, 90}));
  EXPECT_EQ(Ship(2).position, (Point{0, 90}));
  EXPECT_EQ(Ship(3).position, (Point{95, 95}));
  for (int i = 0; i < 4; ++i) {
    EXPECT_FALSE(Ship(i).fouledWith) << i;
    for (int j = i + 1; j < 4; ++j) EXPECT_FALSE(ShipsOverlap(Ship(i), Ship(j))) << i << "," << j;
  }
  // The sea net follows the moves: the northernmost ship is listed first.
  EXPECT_EQ(SeaNet->First()->ship, 3);
}

}  // namespace
