#include <gtest/gtest.h>

#include "opponent/plan.h"
#include "opponent/turn_tables.h"
#include "opponent_fixture.h"

namespace {

class TurnTables : public OpponentTest {};

uint8_t Bit(int number) { return static_cast<uint8_t>(1u << (number - 1)); }

TEST_F(TurnTables, RotateHeadingsTurnsAllThreeSoTheFirstPointsNorth) {
  uint8_t a = EAST, b = NORTH, c = SOUTH_WEST;
  RotateHeadings(a, b, c);
  EXPECT_EQ(a, NORTH);
  EXPECT_EQ(b, WEST);
  EXPECT_EQ(c, SOUTH_EAST);
  uint8_t none = 0;
  a = NORTH_WEST;
  b = NORTH_WEST;
  RotateHeadings(a, b, none);
  EXPECT_EQ(b, NORTH);
  EXPECT_EQ(none, 0);
}

TEST_F(TurnTables, GttGivesTheTurnThatKeepsOffTheWind) {
  struct Case {
    uint8_t wind, heading, wanted;
    int move;
  } cases[] = {
      {SOUTH_WEST, NORTH, NORTH_EAST, 30},  // one point to starboard
      {NORTH_EAST, NORTH, EAST, 41},        // six points to port, round the far side
      {SOUTH_WEST, NORTH, EAST, 32},
      {NORTH, NORTH, EAST, -1},             // heading into the wind: no turn
      {NORTH, EAST, NORTH, -1},             // into the wind is never wanted
      {NORTH, EAST, EAST, -1},
  };
  for (const Case& c : cases) {
    Status->windDirection = c.wind;
    EXPECT_EQ(GTT(c.heading, c.wanted), c.move) << int(c.wind) << " " << int(c.heading) << " " << int(c.wanted);
  }
  Status->windStrength = 0;
  Status->windDirection = SOUTH_WEST;
  EXPECT_EQ(GTT(NORTH, EAST), -1);
}

TEST_F(TurnTables, EveryGttTurnReachesTheWantedHeadingWithoutPassingTheWind) {
  for (int w = 1; w <= 8; ++w)
    for (int h = 1; h <= 8; ++h)
      for (int k = 1; k <= 8; ++k) {
        if (h == w || k == w || h == k) continue;
        Status->windDirection = Bit(w);
        const int move = GTT(Bit(h), Bit(k));
        ASSERT_GE(move, 30);
        ASSERT_LE(move, 41);
        const int points = (move - 28) / 2;
        const int step = move % 2 == 0 ? 1 : -1;
        uint8_t heading = Bit(h);
        for (int p = 0; p < points; ++p) {
          heading = TurnDirection(heading, step);
          ASSERT_NE(heading, Bit(w)) << "wind " << w << " from " << h << " to " << k;
        }
        EXPECT_EQ(heading, Bit(k));
      }
}

TEST_F(TurnTables, Gtt2TacksWhereItCanAndPicksWhereTheTableDoes) {
  // Rotated wind South, wanted South-East: a pick of three.
  Status->windDirection = SOUTH;
  for (auto [draw, move] : {std::pair{0, 42}, {1, 47}, {2, 34}}) {
    random_for_test::Script({draw});
    EXPECT_EQ(GTT2(NORTH, SOUTH_EAST), move);
  }
  // In another frame: heading East, wind West (rotated South), wanted South-West (rotated SE).
  Status->windDirection = WEST;
  random_for_test::Script({1});
  EXPECT_EQ(GTT2(EAST, SOUTH_WEST), 47);
  // Single cells draw nothing.
  Status->windDirection = NORTH_EAST;
  random_for_test::Script({});
  EXPECT_EQ(GTT2(NORTH, EAST), 48);
  EXPECT_EQ(GTT2(NORTH, SOUTH_WEST), 35);
  EXPECT_EQ(random_for_test::DrawCount(), 0u);
}

TEST_F(TurnTables, MirrorMovePairsTheManoeuvres) {
  const int expected[] = {27, 26, 25, 24, 23, 22, 21};
  for (int m = 21; m <= 27; ++m) EXPECT_EQ(MirrorMove(m), expected[m - 21]);
  EXPECT_EQ(MirrorMove(20), -1);
  EXPECT_EQ(MirrorMove(30), -1);
}

TEST_F(TurnTables, PickReverseMoveByHowTheWindStandsToTheReverseCourse) {
  MakeBattle({{1, {0, 0}, NORTH}, {2, {0, 3000}, SOUTH}});
  // Heading North, so the reverse course is South; the wind sets the case.
  struct Case {
    uint8_t wind;
    int move;
  } cases[] = {
      {SOUTH_WEST, 18}, {SOUTH_EAST, 12},  // close-hauled, wind clockwise / counter-clockwise
      {WEST, 17},       {EAST, 13},        // beam
      {NORTH_WEST, 16}, {NORTH_EAST, 14},  // quarter
      {NORTH, 15},                         // before the wind
  };
  for (const Case& c : cases) {
    Status->windDirection = c.wind;
    EXPECT_EQ(PickReverseMove(Ship(0)), c.move) << int(c.wind);
  }
  // Straight into the wind a draw chooses the side.
  Status->windDirection = SOUTH;
  random_for_test::Script({1, 0});
  EXPECT_EQ(PickReverseMove(Ship(0)), 18);
  EXPECT_EQ(PickReverseMove(Ship(0)), 12);
  // The plan's end counts, not the ship's heading.
  Status->windDirection = NORTH_EAST;
  PathOfShip(0).AddMove(NO_MOVE, 0, std::nullopt, 0, LEG_NEW);
  PathOfShip(0).AddMove(STBD_TURN, 0, std::nullopt, 0, LEG_NEW);  // now North-East
  EXPECT_EQ(PickReverseMove(Ship(0)), 15);
}

}  // namespace
