/*
 * Plans turns for a ship heading East, with the wind from the North and an enemy ahead, and judges
 * the plan by the path it leaves. The fixture fills in by hand what the helm reads from the ship's
 * record: the target list and the movement action. Some tests run the whole planner, others call
 * one step of it, such as the countdown, the choice of course or the time left. A path opens with
 * an origin stone, so one leg makes a count of two. The helm flag and the remembered distances
 * outlast a plan, so tests set them before planning.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "opponent/helm.h"
#include "opponent/interpreter.h"
#include "opponent/plan.h"
#include "opponent_fixture.h"

namespace {

class Helm : public OpponentTest {
 protected:
  void SetUp() override {
    OpponentTest::SetUp();
    LoadShippedMoves();
    MakeBattle({{1, {0, 0}, EAST}, {2, {3000, 0}, WEST}});
    Ship(0).aiControl = AI_ALL;
    Ship(0).sailSetting = 4;
    Ship(0).CreateAI();
    Ship(0).ai->ship = &Ship(0);
    // Names ship 1 at 3000 yards, in step with the positions above. The list is not rebuilt here,
    // so a test that moves the enemy leaves this distance as it is.
    Ship(0).ai->targets.entry[0] = {1, 3000, 0};
    Ship(0).ai->targets.count = 1;
    Ship(0).ai->movementAction = MOVE_CHARGE_CHARGE;
    Status->helmMethod = 2;
  }
  int Plan() {
    // Starts an empty path, so a second call in the same test does not add to the first plan.
    Ship(0).CreatePath();
    AIMovement movement(&Ship(0));
    return HM(movement);
  }
  // Hands out the live memory by reference, letting a test both seed it and see what a plan
  // recorded.
  MoveMemory& Memory() { return Ship(0).ai->moveMemory; }
};

// Each obstacle is removed before the next is set, so every answer has a single cause.
TEST_F(Helm, ShipsThatCannotBePlannedSayWhy) {
  Ship(0).aiControl = AI_GUNNERY;
  EXPECT_EQ(Plan(), HM_NO_HELM);
  Ship(0).aiControl = AI_ALL;
  Ship(0).current.riggingTotal = 0;
  EXPECT_EQ(Plan(), HM_OUT_OF_PLAY);
  Ship(0).current.riggingTotal = 30;
  Status->windStrength = 0;
  EXPECT_EQ(Plan(), HM_BECALMED);
  Status->windStrength = 3;
  Ship(0).heading = NORTH;
  EXPECT_EQ(Plan(), HM_INTO_WIND);
  EXPECT_EQ(PathOfShip(0).count, 0);
}

TEST_F(Helm, ANewShipRunsStraightInItsFirstTurnAndManoeuvresInTheNext) {
  // The flag counts the straight turns down: 2 before the first plan, 1 after it, 0 after the
  // second, which is free to manoeuvre.
  ASSERT_EQ(Ship(0).helmFlag, 2);
  // At 3000 yards the enemy is too far off to cut the run short, so no draw may be taken.
  random_for_test::Script({});
  EXPECT_EQ(Plan(), HM_PLANNED);
  EXPECT_EQ(Ship(0).helmFlag, 1);
  EXPECT_EQ(PathOfShip(0).count, 2);  // one straight leg for the whole turn
  EXPECT_EQ(PathOfShip(0).Last().heading, EAST);
  EXPECT_EQ(random_for_test::DrawCount(), 0u);
  EXPECT_EQ(Plan(), HM_PLANNED);
  EXPECT_EQ(Ship(0).helmFlag, 0);
}

TEST_F(Helm, AnEnemyCloseByMayEndTheStraightRun) {
  Ship(1).position = {200, 0};  // chance (800 / 100) x 10 + 10 = 90
  // A draw of 90 still ends the run and 91 does not, leaving the flag one lower at 1. 190 ends it
  // too, so the draw is brought into range before it is compared.
  for (auto [draw, countdown] : {std::pair{0, 0}, {90, 0}, {91, 1}, {190, 0}}) {
    // The countdown changes the flag, so it is put back to 2 for each draw.
    Ship(0).helmFlag = 2;
    AIMovement movement(&Ship(0));
    movement.target = &Ship(1);
    random_for_test::Script({draw});
    EXPECT_EQ(movement.RunCountdown(), countdown) << draw;
    EXPECT_EQ(movement.closeRange, 1);
  }
}

// What counts is the mean of the two remembered distances: 250 and 320 give 285 and the ship
// breaks off, 250 and 360 give 305 and it holds on.
TEST_F(Helm, AKeepAwayShipBreaksOffWhenTheEnemyStaysWithin300Yards) {
  Ship(0).helmFlag = 0;
  Ship(0).ai->movementAction = MOVE_AVOID_CHARGE;
  for (auto [second, breaksOff] : {std::pair{320, true}, {360, false}}) {
    Memory() = MoveMemory();
    Memory().samples = 1;
    Memory().sample[0] = {1, 250};
    // The ship lies at the origin, so this is also the distance the plan will record as its second
    // sample.
    Ship(1).position = {second, 0};
    Plan();
    EXPECT_EQ(Memory().samples, 2);
    EXPECT_FLOAT_EQ(Memory().sample[1].distance, static_cast<float>(second));
    // Breaking off turns toward the enemy, steps, then runs on the reverse course.
    const bool reversed = PathOfShip(0).Last().heading == WEST;
    EXPECT_EQ(reversed, breaksOff) << second;
    AIMovement check(&Ship(0));
    // Whether or not it breaks off, the plan must fill the turn to within half a second.
    EXPECT_LE(check.PlannedTimeLeft(), 0.5f);
  }
}

TEST_F(Helm, OnlyKeepingAwayRemembersDistances) {
  Ship(0).helmFlag = 0;
  Memory().samples = 2;
  Plan();  // closing: the memory is emptied
  EXPECT_EQ(Memory().samples, 0);
  Ship(0).ai->movementAction = MOVE_AVOID_CHARGE;
  Plan();
  EXPECT_EQ(Memory().samples, 1);
  EXPECT_EQ(Memory().sample[0].target, 1);
  // Samples against another target start afresh; two samples shift.
  Memory().Record(1, {0, 0}, {100, 0});
  // The plan above left a sample of 3000 yards. Recording 100 fills the second place and 200
  // pushes the 3000 out, so the mean is (100 + 200) / 2 = 150.
  Memory().Record(1, {0, 0}, {200, 0});
  EXPECT_FLOAT_EQ(Memory().sample[0].distance, 100);
  EXPECT_FLOAT_EQ(Memory().MeanDistance(), 150);
  // Target 3 is not target 1, so both old samples go and the mean is the new distance alone.
  Memory().Record(3, {0, 0}, {0, 50});
  EXPECT_EQ(Memory().samples, 1);
  EXPECT_FLOAT_EQ(Memory().MeanDistance(), 50);
}

TEST_F(Helm, AChaseStepsAndReAimsAtAHumanHelmedEnemy) {
  Ship(0).helmFlag = 0;
  Ship(1).aiControl = 0;
  Ship(1).position = {1500, 300};  // ahead at first, then off the bow as the ship closes
  Plan();
  const Path& path = PathOfShip(0);
  int turns = 0;
  // Starts at 1 because stone 0 is the origin, not a leg.
  for (int i = 1; i < path.count; ++i)
    if (path.stones[static_cast<size_t>(i)].moveType == PORT_TURN || path.stones[static_cast<size_t>(i)].moveType == STBD_TURN)
      ++turns;
  EXPECT_EQ(path.stones[1].moveType, FORWARD);
  EXPECT_GE(turns, 2);
  // North is dead into the wind, where the ship would make no way, so no leg may point there.
  for (int i = 1; i < path.count; ++i) EXPECT_NE(path.stones[static_cast<size_t>(i)].heading, NORTH);
  AIMovement check(&Ship(0));
  EXPECT_LE(check.PlannedTimeLeft(), 1.0f);
}

TEST_F(Helm, AComputerHelmedEnemyIsMetWithTheTables) {
  Ship(0).helmFlag = 0;
  Ship(1).aiControl = AI_ALL;
  // The tables may pick at random and no draws are scripted, so the checks ask only what must hold
  // for any pick: the turn is used up and the ship does not end facing the wind.
  for (int action : {MOVE_AVOID_CHARGE, MOVE_CHARGE_AVOID, MOVE_CHARGE_CHARGE}) {
    Ship(0).ai->movementAction = static_cast<uint8_t>(action);
    Plan();
    AIMovement check(&Ship(0));
    EXPECT_LE(check.PlannedTimeLeft(), 1.0f) << action;
    EXPECT_NE(PathOfShip(0).Last().heading, NORTH);
  }
}

TEST_F(Helm, CourseToHeadingNeverPassesTheWind) {
  int side = 0, count = 0;
  uint8_t chosen = 0;
  // From West to North and back, the short way runs over North-West and never meets a wind from
  // the North-East.
  Status->windDirection = NORTH_EAST;
  EXPECT_EQ(CourseToHeading(WEST, NORTH, side, count, chosen, -1), NORTH);
  EXPECT_EQ(side, STBD_TURN);
  EXPECT_EQ(CourseToHeading(NORTH, WEST, side, count, chosen, -1), WEST);
  EXPECT_EQ(side, PORT_TURN);
  // Into the wind the course stops one point short of it, on the near side.
  Status->windDirection = NORTH;
  EXPECT_EQ(CourseToHeading(EAST, NORTH, side, count, chosen, -1), NORTH_EAST);
  EXPECT_EQ(side, PORT_TURN);
  // North-West is already one point from the wind, so there is no course left to turn to and the
  // result is 0.
  EXPECT_EQ(CourseToHeading(NORTH_WEST, NORTH, side, count, chosen, -1), 0);
  // Dead astern a draw picks the side.
  random_for_test::Script({1, 0});
  chosen = 0;
  EXPECT_EQ(CourseToHeading(SOUTH, NORTH, side, count, chosen, -1), NORTH_EAST);
  EXPECT_EQ(side, PORT_TURN);
  // Passed by reference, so it goes back to 0 to give both calls the same input; only the draw
  // then differs, 1 for port and 0 for starboard.
  chosen = 0;
  EXPECT_EQ(CourseToHeading(SOUTH, NORTH, side, count, chosen, -1), NORTH_WEST);
  EXPECT_EQ(side, STBD_TURN);
}

TEST_F(Helm, TurnToStopsShortOfTheWind) {
  Ship(0).heading = EAST;
  AIMovement movement(&Ship(0));
  movement.state.Init(Ship(0), 180, 0, 0, 0);
  movement.TurnTo(NORTH, PORT_TURN);
  EXPECT_EQ(PathOfShip(0).Last().heading, NORTH_EAST);
}

TEST_F(Helm, TimeLeftCountsLegsAtTheirRatesAndSkipsLegsOfNoSpeed) {
  Path& path = PathOfShip(0);
  path.AddMove(NO_MOVE, 0, std::nullopt, 0, LEG_DONE);
  path.AddMove(FORWARD, 10, Point{180, 0}, 0, LEG_DONE);
  // A leg of no length at no speed. Dividing its distance by its speed would give 0 / 0 and spoil
  // the whole sum, hence the check for NaN below.
  path.AddMove(FORWARD, 0, Point{180, 0}, 0, LEG_NEW);
  AIMovement movement(&Ship(0));
  // The two functions use different rates for the same 180 yards. Here 10 knots count as 5.56
  // yards a second, or 32.4 seconds; the planning rate is 18 yards a second, or 10 seconds, which
  // leaves 170.
  EXPECT_NEAR(movement.TimeLeft(), 180 - 180 / (10 * 5.0 / 9), 1e-3);
  EXPECT_NEAR(movement.PlannedTimeLeft(), 170, 1e-3);
  EXPECT_FALSE(std::isnan(movement.PlannedTimeLeft()));
}

TEST_F(Helm, SailCrewBitsCountRiggingAndFreeMenAgainstTheCrew) {
  // Rigging points and free men together, in tenths of a percent of a crew of 300.
  AIMovement movement(&Ship(0));
  Ship(0).ai->crewPool.freeCrew = 0;
  // With no free men, 1 point is 3 tenths of a percent of 300, 2 points are 6, 3 points are 10 and
  // 6 points are 20. More bits come on as the share grows, and 30 points add nothing beyond 7.
  for (auto [rigging, bits] : {std::pair{1, 0}, {2, 2}, {3, 3}, {6, 7}, {30, 7}}) {
    Ship(0).current.riggingTotal = static_cast<int8_t>(rigging);
    EXPECT_EQ(movement.SailCrewBits(), bits) << rigging;
  }
  // Nothing to count: the sails station's own share in whole percent.
  Ship(0).current.riggingTotal = 0;
  Ship(0).stationMen[2] = 15;
  // The share is stored on the ship, so it must be refreshed after the men change: 15 of 300 is 5
  // percent, and the 60 below are 20 percent.
  UpdateCrewPctg(Ship(0));
  EXPECT_EQ(movement.SailCrewBits(), CREW_BACK_SAILS);
  Ship(0).stationMen[2] = 60;
  UpdateCrewPctg(Ship(0));
  EXPECT_EQ(movement.SailCrewBits(), 7);
}

}  // namespace
