// The shipped "moves.def", run through the real interpreter in every wind and heading: each
// move must end where the tables that name it expect, never head to wind, and never step
// ahead while pointing into the wind.
#include <gtest/gtest.h>

#include <set>

#include "opponent/interpreter.h"
#include "opponent/plan.h"
#include "opponent/turn_tables.h"
#include "opponent_fixture.h"

namespace {

uint8_t Bit(int number) { return static_cast<uint8_t>(1u << (number - 1)); }

class ShippedMoves : public OpponentTest {
 protected:
  void SetUp() override {
    OpponentTest::SetUp();
    LoadShippedMoves();
    MakeBattle({{1, {0, 0}, NORTH}, {2, {5000, 5000}, SOUTH}});
    Ship(0).sailSetting = 4;
  }
  // A fresh plan for ship 0 from `heading`.
  MoveState Start(uint8_t heading) {
    Ship(0).heading = heading;
    Ship(0).CreatePath();
    StartPlan(PathOfShip(0));
    MoveState state;
    state.Init(Ship(0), 180, 0, 0, 0);
    return state;
  }
  // Whether the plan ever steps ahead while pointing into the wind; the end heading.
  ::testing::AssertionResult Sound(const std::string& what) {
    const Path& path = PathOfShip(0);
    for (int i = 1; i < path.count; ++i) {
      const PathStone& s = path.stones[static_cast<size_t>(i)];
      if (s.moveType == FORWARD && (s.heading == Status->windDirection || s.knots == 0))
        return ::testing::AssertionFailure() << what << ": steps ahead into the wind at stone " << i;
    }
    if (path.Last().heading == Status->windDirection) return ::testing::AssertionFailure() << what << ": ends head to wind";
    return ::testing::AssertionSuccess();
  }
};

TEST_F(ShippedMoves, EverySlotIsFilledAndTheWindMovesStandAlone) {
  for (int m = 0; m < DEFINED_MOVES; ++m) {
    const std::vector<int16_t>* words = DefinedMoves->Words(m);
    ASSERT_NE(words, nullptr) << m;
    ASSERT_GE((*words)[0], 1) << m;
    for (int i = 1; i <= (*words)[0]; ++i) {
      const int16_t op = (*words)[static_cast<size_t>(i)];
      // The moves calling nothing cannot call themselves; force and the random manoeuvres
      // (which read no plan of their own) are not used.
      EXPECT_NE(op, OP_CALL) << m;
      EXPECT_NE(op, OP_FORCE_ON) << m;
      EXPECT_NE(op, OP_ANY_MOVE) << m;
      EXPECT_NE(op, OP_ANY_TURN) << m;
      // The wind headings start from the ship's own heading, so they only open a plan: the
      // first word of a decision move.
      if (op >= OP_WIND_PLUS_1 && op <= OP_WIND_MINUS_1) {
        EXPECT_TRUE(m >= 21 && m <= 27 && i == 1) << m;
      }
      i += OperandCount(op);
    }
  }
}

TEST_F(ShippedMoves, DecisionMovesSteerTheirHeadingOffTheWindInEveryWind) {
  // Move 24 steers for the enemy (the test below); the other six are points of sailing.
  const int points[] = {1, 2, 3, 0, -3, -2, -1};
  for (int w = 1; w <= 8; ++w)
    for (int h = 1; h <= 8; ++h)
      for (int move = 21; move <= 27; ++move)
        for (int bits : {0, CREW_TACK})
          for (int draw = 0; draw < 3; ++draw) {
            if (h == w || move == 24) continue;
            Status->windDirection = Bit(w);
            MoveState state = Start(Bit(h));
            random_for_test::Script({draw, draw});
            PPM(move, Ship(0), &Ship(1), bits, state, 0);
            PPM(6, Ship(0), &Ship(1), bits, state, 0);
            const std::string what = "move " + std::to_string(move) + " wind " + std::to_string(w) + " heading " +
                                     std::to_string(h) + " bits " + std::to_string(bits);
            ASSERT_TRUE(Sound(what));
            EXPECT_EQ(PathOfShip(0).Last().heading, TurnDirection(Bit(w), points[move - 21])) << what;
            EXPECT_EQ(state.SecondsLeft, 0.0f) << what;
          }
}

// Near its enemy a ship on a point of sailing yaws two points away from the wind for one step,
// so that its broadside bears on an enemy ahead or astern, and comes back onto its course.
TEST_F(ShippedMoves, NearTheEnemyDecisionMovesYawAwayFromTheWindAndComeBack) {
  const int points[] = {1, 2, 3, 0, -3, -2, -1};
  for (int w = 1; w <= 8; ++w)
    for (int h = 1; h <= 8; ++h)
      for (int move = 21; move <= 27; ++move) {
        if (h == w || move == 24) continue;
        Status->windDirection = Bit(w);
        Ship(1).position = {300, 300};
        MoveState state = Start(Bit(h));
        PPM(move, Ship(0), &Ship(1), 0, state, 0);
        PPM(6, Ship(0), &Ship(1), 0, state, 0);
        const std::string what = "move " + std::to_string(move) + " wind " + std::to_string(w) + " heading " +
                                 std::to_string(h);
        ASSERT_TRUE(Sound(what));
        const int course = points[move - 21];
        const uint8_t yawed = TurnDirection(Bit(w), course + (course > 0 ? 2 : -2));
        const Path& path = PathOfShip(0);
        bool steppedYawed = false;
        for (int k = 1; k < path.count; ++k)
          steppedYawed = steppedYawed || (path.stones[k].moveType == FORWARD && path.stones[k].heading == yawed &&
                                          path.stones[k - 1].distanceToNext > 0);
        EXPECT_TRUE(steppedYawed) << what;
        EXPECT_EQ(path.Last().heading, TurnDirection(Bit(w), course)) << what;
        EXPECT_EQ(state.SecondsLeft, 0.0f) << what;
      }
}

// The charge of the decision tables: from every heading, in every wind, move 24 brings the
// bow onto the enemy, or one point off it when the enemy lies dead to windward.
TEST_F(ShippedMoves, TheChargeMoveBringsTheBowOntoTheEnemy) {
  const Point away[] = {{0, 3000}, {3000, 3000}, {3000, 0}, {3000, -3000}, {0, -3000}, {-3000, -3000}, {-3000, 0}, {-3000, 3000}};
  // How many points a heading lies off the enemy's bearing (0 to 4).
  auto pointsOff = [](uint8_t heading, int enemy) {
    int off = 0;
    while (TurnDirection(heading, off) != Bit(enemy) && TurnDirection(heading, -off) != Bit(enemy)) ++off;
    return off;
  };
  for (int w = 1; w <= 8; ++w)
    for (int h = 1; h <= 8; ++h)
      for (int e = 1; e <= 8; ++e)
        for (int bits : {0, CREW_TACK})
          for (int draw = 0; draw < 3; ++draw) {
            if (h == w) continue;
            Status->windDirection = Bit(w);
            Ship(1).position = away[e - 1];
            MoveState state = Start(Bit(h));
            random_for_test::Script({draw, draw});
            PPM(24, Ship(0), &Ship(1), bits, state, 0);
            const std::string what = "wind " + std::to_string(w) + " heading " + std::to_string(h) + " enemy " +
                                     std::to_string(e) + " bits " + std::to_string(bits);
            ASSERT_TRUE(Sound(what));
            const uint8_t end = PathOfShip(0).Last().heading;
            EXPECT_EQ(pointsOff(end, e), e == w ? 1 : 0) << what;
          }
}

TEST_F(ShippedMoves, TurnTableMovesEndOnTheWantedHeading) {
  for (int w = 1; w <= 8; ++w)
    for (int h = 1; h <= 8; ++h)
      for (int k = 1; k <= 8; ++k)
        for (int bits : {0, CREW_TACK})
          for (int draw = 0; draw < 3; ++draw) {
            if (h == w || k == w || h == k) continue;
            Status->windDirection = Bit(w);
            random_for_test::Script({draw});
            const int move = bits ? GTT2(Bit(h), Bit(k)) : GTT(Bit(h), Bit(k));
            ASSERT_GE(move, 30);
            MoveState state = Start(Bit(h));
            PPM(move, Ship(0), &Ship(1), bits, state, 0);
            const std::string what = "move " + std::to_string(move) + " wind " + std::to_string(w) + " from " +
                                     std::to_string(h) + " to " + std::to_string(k);
            ASSERT_TRUE(Sound(what));
            EXPECT_EQ(PathOfShip(0).Last().heading, Bit(k)) << what;
          }
}

TEST_F(ShippedMoves, ReverseMovesComeRoundWithoutEndingInTheWind) {
  for (int w = 1; w <= 8; ++w)
    for (int h = 1; h <= 8; ++h)
      for (int draw = 0; draw < 2; ++draw) {
        Status->windDirection = Bit(w);
        MoveState state = Start(Bit(h));
        // The longer procedures reverse after a straight leg.
        if (h != w) MoveAhead(Ship(0), 1000, state.SecondsLeft);
        random_for_test::Script({draw});
        const int move = PickReverseMove(Ship(0));
        ASSERT_GE(move, 12);
        ASSERT_LE(move, 18);
        state.SecondsLeft = 180;
        PPM(move, Ship(0), &Ship(1), 0, state, 0);
        const std::string what = "move " + std::to_string(move) + " wind " + std::to_string(w) + " heading " +
                                 std::to_string(h);
        ASSERT_TRUE(Sound(what));
        const int turned = move == 12 ? -3 : move == 18 ? 3 : 4;
        EXPECT_EQ(PathOfShip(0).Last().heading, TurnDirection(Bit(h), turned)) << what;
      }
}

TEST_F(ShippedMoves, TheOpeningMoveTurnsTowardTheEnemy) {
  // Enemy due East; wind North. Move 11 brings the ship round to East from every heading.
  Ship(1).position = {3000, 0};
  for (int h = 2; h <= 8; ++h) {
    MoveState state = Start(Bit(h));
    PPM(11, Ship(0), &Ship(1), 0, state, 0);
    EXPECT_TRUE(Sound("heading " + std::to_string(h)));
    EXPECT_EQ(PathOfShip(0).Last().heading, EAST) << h;
  }
  // An enemy straight upwind: a draw picks the point either side of the wind.
  Ship(1).position = {0, 3000};
  for (auto [draw, heading] : {std::pair{1, NORTH_WEST}, {0, NORTH_EAST}}) {
    MoveState state = Start(SOUTH);
    random_for_test::Script({draw});
    PPM(11, Ship(0), &Ship(1), 0, state, 0);
    EXPECT_EQ(PathOfShip(0).Last().heading, heading);
  }
}

}  // namespace
