#include <gtest/gtest.h>

#include "opponent/interpreter.h"
#include "opponent/plan.h"
#include "opponent_fixture.h"

namespace {

class Interpreter : public OpponentTest {
 protected:
  void SetUp() override {
    OpponentTest::SetUp();
    // Rate 3, sail rate 2, reduced sail: 5 knots on a beam reach (heading East, wind North).
    MakeBattle({{1, {0, 0}, EAST}, {2, {0, 3000}, SOUTH}});
  }
  MoveState Fresh(float seconds = 180) {
    MoveState state;
    state.Init(Ship(0), seconds, 0, 0, 0);
    return state;
  }
  Point End() { return PlanEndPosition(Ship(0)); }
};

TEST_F(Interpreter, MoveAheadLaysTheAskedLegAndTakesItsTimeAtThePlanningRate) {
  float seconds = 40;
  MoveAhead(Ship(0), 100, seconds);  // 5 knots: 9 yards a second, reach 360
  EXPECT_EQ(End(), (Point{100, 0}));
  EXPECT_NEAR(seconds, 40 - 100.0 / 9, 1e-4);
  EXPECT_EQ(PathOfShip(0).Last().moveType, FORWARD);
  EXPECT_EQ(PathOfShip(0).Last().knots, 5);
}

TEST_F(Interpreter, MoveAheadCutByTheClockUsesTheTurnUpExactly) {
  float seconds = 10;
  MoveAhead(Ship(0), 1000, seconds);
  EXPECT_EQ(End(), (Point{90, 0}));
  EXPECT_EQ(seconds, 0.0f);
  // Diagonals move 0.7071067 of the distance on both axes.
  Ship(0).heading = SOUTH_EAST;
  Ship(0).CreatePath();
  seconds = 180;
  MoveAhead(Ship(0), 100, seconds);
  EXPECT_EQ(End(), (Point{70, -70}));
}

TEST_F(Interpreter, MoveAheadIntoTheWindEndsThePlanWithALegOfNoLength) {
  Ship(0).heading = NORTH;
  float seconds = 180;
  MoveAhead(Ship(0), 500, seconds);
  EXPECT_EQ(seconds, 0.0f);
  EXPECT_EQ(End(), (Point{0, 0}));
  EXPECT_EQ(PathOfShip(0).Last().knots, 0);
  // Becalmed or without time nothing is laid at all.
  Status->windStrength = 0;
  Ship(0).CreatePath();
  seconds = 180;
  MoveAhead(Ship(0), 500, seconds);
  EXPECT_EQ(PathOfShip(0).count, 0);
}

TEST_F(Interpreter, AStepAfterAForwardLegAddsNothing) {
  DefinedMoves->Set(0, {OP_STEP, OP_STEP});
  MoveState state = Fresh();
  PPM(0, Ship(0), &Ship(1), 0, state, 0);
  EXPECT_EQ(End(), (Point{60, 0}));  // one rate-3 step
  EXPECT_EQ(PathOfShip(0).count, 2);
}

TEST_F(Interpreter, RepeatRunsTheLoopCountTimesAndAtLeastOnce) {
  for (auto [count, yards] : {std::pair{3, 3}, {1, 1}, {0, 1}, {-2, 1}}) {
    DefinedMoves->Set(0, {OP_REPEAT, static_cast<int16_t>(count), OP_YARD, OP_LOOP});
    Ship(0).CreatePath();
    MoveState state = Fresh();
    PPM(0, Ship(0), &Ship(1), 0, state, 0);
    EXPECT_EQ(End().x, yards) << "count " << count;
  }
  // A loop without a mark does nothing.
  DefinedMoves->Set(0, {OP_YARD, OP_LOOP});
  Ship(0).CreatePath();
  MoveState state = Fresh();
  PPM(0, Ship(0), &Ship(1), 0, state, 0);
  EXPECT_EQ(End().x, 1);
}

TEST_F(Interpreter, WithoutForceAMoveStopsOnceTheSecondsAreUsedUp) {
  DefinedMoves->Set(0, {OP_ALL_TIME, OP_STBD});
  MoveState state = Fresh();
  PPM(0, Ship(0), &Ship(1), 0, state, 0);
  EXPECT_EQ(PathOfShip(0).Last().heading, EAST);
  EXPECT_EQ(state.SecondsLeft, 0.0f);
  // With force on it runs to its end.
  DefinedMoves->Set(0, {OP_FORCE_ON, OP_ALL_TIME, OP_STBD});
  Ship(0).CreatePath();
  state = Fresh();
  PPM(0, Ship(0), &Ship(1), 0, state, 0);
  EXPECT_EQ(PathOfShip(0).Last().heading, SOUTH_EAST);
  EXPECT_EQ(state.LastTurn, STBD_TURN);
  // A move with no time left to plan does nothing, not even the origin stone.
  Ship(0).CreatePath();
  state = Fresh(0);
  PPM(0, Ship(0), &Ship(1), 0, state, 0);
  EXPECT_EQ(PathOfShip(0).count, 0);
}

TEST_F(Interpreter, DistancesToTheTargetAndStepMultiples) {
  // The target is 3000 yards North: half way 1500, a quarter 750 (0.25 d + 0.75 truncated).
  Ship(0).heading = SOUTH_EAST;  // sails; the target's bearing does not matter
  for (auto [op, yards] : {std::pair{OP_HALF_WAY, 1500}, {OP_QUARTER_WAY, 750}}) {
    DefinedMoves->Set(0, {op});
    Ship(0).CreatePath();
    MoveState state = Fresh();
    PPM(0, Ship(0), &Ship(1), 0, state, 0);
    EXPECT_EQ(End(), MovedAlong({0, 0}, SOUTH_EAST, static_cast<float>(yards))) << op;
  }
  // Steps: own 60 against the target's 20 (rate 7): m = 3, multiple 2 x (draw mod 3) + 2.
  Ship(1).rate = 7;
  Ship(0).heading = EAST;
  Ship(0).CreatePath();
  random_for_test::Script({2});
  MoveState state = Fresh();
  PPMCommand(OP_STEPS, Ship(0), &Ship(1), 0, state, 0);
  EXPECT_EQ(End().x, 6 * 60);
  // A bigger target gives a single step and draws nothing.
  Ship(1).rate = 1;
  Ship(0).CreatePath();
  random_for_test::Script({});
  state = Fresh();
  PPMCommand(OP_STEPS, Ship(0), &Ship(1), 0, state, 0);
  EXPECT_EQ(End().x, 60);
  EXPECT_EQ(random_for_test::DrawCount(), 0u);
}

TEST_F(Interpreter, CallsRunOtherMovesAndEndlessCallsStop) {
  DefinedMoves->Set(1, {OP_STBD});
  DefinedMoves->Set(0, {OP_CALL, 1, OP_STEP});
  MoveState state = Fresh();
  PPM(0, Ship(0), &Ship(1), 0, state, 0);
  EXPECT_EQ(PathOfShip(0).Last().heading, SOUTH_EAST);
  EXPECT_EQ(state.LastTurn, STBD_TURN);
  // A move that calls itself ends at the depth limit, quietly.
  DefinedMoves->Set(2, {OP_STBD, OP_CALL, 2});
  Ship(0).CreatePath();
  state = Fresh();
  EXPECT_EQ(FatalTextOf([&] { PPM(2, Ship(0), &Ship(1), 0, state, 0); }), "");
  EXPECT_EQ(PathOfShip(0).count, 1 + kMaxMoveDepth);
}

TEST_F(Interpreter, AFullPathEndsThePlanInsteadOfTheProgram) {
  DefinedMoves->Set(0, {OP_FORCE_ON, OP_REPEAT, 400, OP_STBD, OP_YARD, OP_LOOP});
  MoveState state = Fresh();
  EXPECT_EQ(FatalTextOf([&] { PPM(0, Ship(0), &Ship(1), 0, state, 0); }), "");
  EXPECT_LE(PathOfShip(0).count, Path::kCapacity);
  EXPECT_EQ(state.SecondsLeft, 0.0f);
}

TEST_F(Interpreter, OrdersLayManoeuvresAtTheShipsOwnSpeed) {
  DefinedMoves->Set(0, {OP_STEP, OP_ORDER, TACK180, STBD_TURN});
  MoveState state = Fresh();
  PPM(0, Ship(0), &Ship(1), 0, state, 0);
  const Path& path = PathOfShip(0);
  EXPECT_EQ(path.count, 2 + 7);
  EXPECT_EQ(path.Last().heading, WEST);
  EXPECT_EQ(path.Last().knots, 5);
}

TEST_F(Interpreter, RandomManoeuvresPickAmongTheAllowedOnes) {
  // The helm's own state has no men aloft and no forward leg: nothing is allowed, no draw.
  DefinedMoves->Set(0, {OP_ANY_TURN});
  MoveState state = Fresh();
  random_for_test::Script({});
  PPM(0, Ship(0), &Ship(1), 0, state, 0);
  EXPECT_EQ(PathOfShip(0).count, 1);
  EXPECT_EQ(random_for_test::DrawCount(), 0u);
  // After a forward leg both turns are allowed; the draw picks the second (starboard).
  state.LastMove = FORWARD;
  state.CrewAloft = 10;
  random_for_test::Script({1});
  PPM(0, Ship(0), &Ship(1), 0, state, 0);
  EXPECT_EQ(PathOfShip(0).Last().moveType, STBD_TURN);
  EXPECT_EQ(state.LastTurn, STBD_TURN);
}

TEST_F(Interpreter, InvalidMovesAndCommandsAreInternalErrors) {
  MoveState state = Fresh();
  EXPECT_EQ(FatalTextOf([&] { PPM(54, Ship(0), &Ship(1), 0, state, 0); }), "* ERROR - PPM called with invalid index 54\n");
  EXPECT_EQ(FatalTextOf([&] { PPMCommand(-1, Ship(0), &Ship(1), 0, state, 0); }),
            "* ERROR - PPM called with invalid movement command -1\n");
  // An empty slot plans nothing beyond the origin.
  PPM(5, Ship(0), &Ship(1), 0, state, 0);
  EXPECT_EQ(PathOfShip(0).count, 1);
}

}  // namespace
