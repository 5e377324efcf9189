/*
 * Checks how a computer-controlled ship divides its men among its stations and how the manager
 * gives such ships their orders and plans. The crew tests draw men from a pool, directly or
 * through the precedence chart, and read the result in the ship's station counts. The manager
 * tests either run the whole assignment or call its phases one by one: recompute the ships,
 * evaluate them, then settle the grappling of groups. That order matters, since the group phase
 * adjusts what the evaluation left in each ship's record. Random draws are scripted where the
 * outcome depends on them.
 */
#include <gtest/gtest.h>

#include <functional>

#include "opponent/evaluation.h"
#include "opponent/manager.h"
#include "opponent_fixture.h"

namespace {

class Crew : public OpponentTest {
 protected:
  void SetUp() override {
    OpponentTest::SetUp();
    // The ships lie about 1273 yards apart. Ship 0 has 300 men, all free, and the expected counts
    // below rest on that.
    MakeBattle({{1, {0, 0}, EAST}, {2, {900, 900}, WEST}});
  }
  // The index is the place in stationMen: 0 guns, 1 melee, 2 sails, 3 repairs. It is not the
  // STATION_ value that the pool functions take.
  int Men(int station) { return Ship(0).stationMen[station]; }
};

// The steps build on one another, so their order counts: 300 free men, less 250 for the guns, less
// 45 for the sails, leave 5 for repairs and then none.
TEST_F(Crew, PoolOperationsPlaceWholeMenAndNeverMoreThanAreFree) {
  AI_VALS& vals = Computer(0);
  CrewPool pool(&Ship(0));
  ASSERT_EQ(pool.freeCrew, 300);
  EXPECT_EQ(NeedToAddForPctg(pool, STATION_SAILS, 20), 60);
  // The percentage is taken of the original crew, so changing that alone moves the need while the
  // pool keeps its 300 free men.
  Ship(0).original.crew = 301;  // 60.2 men rounds up
  EXPECT_EQ(NeedToAddForPctg(pool, STATION_SAILS, 20), 61);
  Ship(0).original.crew = 300;
  EXPECT_EQ(AddCrewMembers(pool, STATION_GUNS, 250), 1);
  EXPECT_EQ(Men(0), 250);
  // The share is in thousandths of the crew: 250 of 300 is 833.3, and the fraction is dropped.
  EXPECT_EQ(Ship(0).stationShare[0], 833);
  EXPECT_EQ(NeedToAddForPctg(pool, STATION_SAILS, 20), -1);  // 60 wanted, 50 free
  EXPECT_EQ(AddCrewMembers(pool, STATION_SAILS, 51), -1);
  EXPECT_EQ(pool.EnsurePctg(STATION_SAILS, 20, 20), 0);      // a short pool adds nothing
  EXPECT_EQ(Men(2), 0);
  // Of the two percentages the higher counts: 15 percent of 300 is 45, which the 50 free men can
  // cover.
  EXPECT_EQ(pool.EnsurePctg(STATION_SAILS, 10, 15), 1);      // the larger need, 45 men
  EXPECT_EQ(Men(2), 45);
  // A count of -1 takes whatever is left, here 300 - 250 - 45 = 5 men.
  EXPECT_EQ(AddCrewMembers(pool, STATION_REPAIRS, -1), 1);
  EXPECT_EQ(Men(3), 5);
  EXPECT_EQ(AddCrewMembers(pool, STATION_REPAIRS, -1), 0);   // empty pool
  // 3 is a good index into stationMen but no legal station value, so the two kinds of number must
  // not be mixed.
  EXPECT_EQ(FatalTextOf([&] { AddCrewMembers(pool, 3, 1); }), "Called AddCrewMembers with an illegal where value (3)\n");
  // The message writes the value in hexadecimal, so 16 appears as 10.
  EXPECT_EQ(FatalTextOf([&] { NeedToAddForPctg(pool, 16, 1); }),
            "Called NeedToAddForPctg with an illegal where value (10)\n");
  (void)vals;
}

TEST_F(Crew, PrecedenceChartPlacesTheFreeMenByTheActions) {
  struct Case {
    const char* what;
    uint8_t actions;
    // Runs late, once the battle and the record exist, because several setups write through
    // Ship(0).ai.
    std::function<void()> setup;
    int guns, melee, sails, repairs;
  } cases[] = {
      {"nothing to do", 0, [] {}, 300, 0, 0, 0},
      {"nothing, damaged", 0, [] { Damage(0, 40); }, 210, 0, 0, 90},
      {"sails", ACT_CHANGE_SAILS, [] {}, 240, 0, 60, 0},
      {"sails, damaged", ACT_CHANGE_SAILS, [] { Damage(0, 40); }, 150, 0, 60, 90},
      {"melee", ACT_MELEE, [] {}, 0, 300, 0, 0},
      {"repair", ACT_REPAIR, [] {}, 210, 0, 0, 90},
      {"sails and repair for the weather", ACT_CHANGE_SAILS | ACT_REPAIR,
       [] { Ship(0).ai->sailReason = SAIL_REASON_WEATHER; }, 0, 0, 60, 90},
      {"guns", ACT_COMBAT, [] {}, 300, 0, 0, 0},
      {"guns and sails", ACT_COMBAT | ACT_CHANGE_SAILS, [] {}, 240, 0, 60, 0},
      {"guns and sails for the weather near the enemy", ACT_COMBAT | ACT_CHANGE_SAILS,
       [] {
         // From (500, 500) the enemy is about 707 yards off instead of 1273. The 60 men that guns
         // and sails would otherwise send aloft then stay at the guns.
         Ship(0).ai->sailReason = SAIL_REASON_WEATHER;
         Ship(1).position = {500, 500};
       },
       300, 0, 0, 0},
      {"guns and repair, the enemy hurt far worse", ACT_COMBAT | ACT_REPAIR,
       [] {
         // A loss of 26 percent is 30 percent more than one of 20, and 90 men go to repairs. With
         // equal losses, as in the next case, none do.
         Damage(0, 29);  // 20 percent
         Damage(1, 22);  // 26 percent: q = 30
       },
       210, 0, 0, 90},
      {"guns and repair, the enemy no worse", ACT_COMBAT | ACT_REPAIR, [] { Damage(0, 29); Damage(1, 29); }, 300, 0, 0, 0},
      {"guns, sails and repair, nearly sunk", ACT_COMBAT | ACT_CHANGE_SAILS | ACT_REPAIR,
       [] { Ship(0).current.hull = 0, Ship(0).current.riggingTotal = 3, Ship(0).current.cannonTotal = 2; Ship(1).hullLossPct = 0; },
       300, 0, 0, 0},
      {"melee with the guns: board", ACT_MELEE | ACT_COMBAT, [] { Ship(0).ai->meleeAction = MELEE_CREW; }, 0, 300, 0, 0},
      {"melee with the guns: fire first", ACT_MELEE | ACT_COMBAT, [] { Ship(0).ai->meleeAction = MELEE_CREW_COMBAT; }, 300,
       0, 0, 0},
  };
  for (const Case& c : cases) {
    MakeBattle({{1, {0, 0}, EAST}, {2, {900, 900}, WEST}});
    AI_VALS& vals = Computer(0);
    vals.BuildTargetList();
    vals.actions = c.actions;
    // Must follow Computer, which makes a new record and would discard what the setup wrote.
    c.setup();
    CrewPool pool(&Ship(0));
    // The chart is run in two passes over one pool, and the men are counted after both, so a case
    // does not show which pass placed them.
    PrecedenceChart(Ship(0), pool, 0);
    PrecedenceChart(Ship(0), pool, 1);
    EXPECT_EQ(Men(0), c.guns) << c.what;
    EXPECT_EQ(Men(1), c.melee) << c.what;
    EXPECT_EQ(Men(2), c.sails) << c.what;
    EXPECT_EQ(Men(3), c.repairs) << c.what;
  }
}

TEST_F(Crew, SailsAndRepairAgainstTheEnemyDrawsEvenWhenOnlySailsAreFilled) {
  AI_VALS& vals = Computer(0);
  vals.actions = ACT_CHANGE_SAILS | ACT_REPAIR;
  vals.sailReason = SAIL_REASON_ENEMY;
  Damage(0, 31);  // 19 percent
  CrewPool pool(&Ship(0));
  random_for_test::Script({1});
  PrecedenceChart(Ship(0), pool, 0);
  // The number of draws is checked as well as the men, because an extra or missing draw would
  // shift every later random choice.
  EXPECT_EQ(random_for_test::DrawCount(), 1u);
  EXPECT_EQ(Men(2), 60);
  // With 60 men aloft 240 are still free, which is why the next pass draws again.
  EXPECT_EQ(Men(3), 0);
  // The second pass draws again while men are still free; with none free it draws nothing.
  PrecedenceChart(Ship(0), pool, 1);
  EXPECT_EQ(random_for_test::DrawCount(), 2u);
  // Emptying the pool by hand leaves the stations as they are, so only the free count can stop the
  // draw.
  pool.freeCrew = 0;
  PrecedenceChart(Ship(0), pool, 1);
  EXPECT_EQ(random_for_test::DrawCount(), 2u);
}

TEST_F(Crew, ABoardingPartyIsSizedAgainstTheTargetThatHasAShot) {
  MakeBattle({{1, {0, 0}, EAST}, {2, {30, 30}, WEST}, {2, {-30, 30}, WEST}});
  AI_VALS& vals = Computer(0);
  vals.BuildTargetList();
  vals.actions = ACT_MELEE | ACT_COMBAT;
  vals.meleeAction = MELEE_150;
  // Creates the order that the next lines fill in; without it the combatOrder pointer has nothing
  // to write to.
  vals.CreateCombatOrder();
  vals.combatOrder->pTarget = 1;  // no shot on this side
  vals.combatOrder->sTarget = 2;
  vals.combatOrder->sShot = 4;
  Ship(2).current.crew = 100;  // 2000 strength: 150 percent of a tenth of it over quality 3
  // A tenth of 2000 is 200, 150 percent of that is 300, and divided by 3 it gives 100 men.
  EXPECT_EQ(MeleeCrewForTargets(Ship(0), 150), 100);
  CrewPool pool(&Ship(0));
  // One pass is enough here: 100 men board and the other 200 go to the guns.
  PrecedenceChart(Ship(0), pool, 0);
  EXPECT_EQ(Men(1), 100);
  EXPECT_EQ(Men(0), 200);
  // Without a combat order the whole crew is the party.
  vals.combatOrder.reset();
  EXPECT_EQ(MeleeCrewForTargets(Ship(0), 150), 300);
}

class Manager : public OpponentTest {
 protected:
  void SetUp() override {
    OpponentTest::SetUp();
    // Must follow the base SetUp, which replaces the move table with an empty one.
    LoadShippedMoves();
  }
  // Each run uses a new manager, so whatever lasts from one run to the next is held by the ships
  // and Status.
  void Run() {
    AIManager manager;
    manager.HandleAssignOrders();
  }
};

TEST_F(Manager, EveryComputerShipGetsItsOrdersAndAPlan) {
  MakeBattle({{1, {0, 0}, EAST}, {2, {1500, 300}, WEST}});
  Ship(0).aiControl = AI_ALL;
  Ship(0).helmFlag = 0;
  Status->helmMethod = 1;
  Run();
  EXPECT_EQ(Status->helmMethod, 2);
  // Orders only: where the ship is, where it heads and how it sails stay for the turn.
  EXPECT_EQ(Ship(0).position, (Point{0, 0}));
  EXPECT_EQ(Ship(0).heading, EAST);
  EXPECT_EQ(Ship(0).sailSetting, 1);
  EXPECT_EQ(Ship(0).state, 1);
  ASSERT_NE(Ship(0).ai, nullptr);
  EXPECT_EQ(Ship(0).ai->ship, &Ship(0));
  // The first stone is only the starting point, so a real plan has more than one.
  EXPECT_GT(PathOfShip(0).count, 1);
  // The melee station is left out on purpose: men sent there would make the sum fall short of 300.
  EXPECT_EQ(Ship(0).stationMen[0] + Ship(0).stationMen[2] + Ship(0).stationMen[3], 300);
  EXPECT_EQ(Ship(1).ai, nullptr);
  // A ship that loses its computer control loses its record.
  Ship(0).aiControl = 0;
  Run();
  EXPECT_EQ(Ship(0).ai, nullptr);
}

TEST_F(Manager, OneShipASideHasNoGroupPhase) {
  MakeBattle({{1, {0, 0}, EAST}, {2, {900, 0}, WEST}});
  Ship(0).aiControl = Ship(1).aiControl = AI_ALL;
  // The large crew makes the ship's own evaluation choose to grapple, so the last check can show
  // that the group phase left that choice alone.
  Ship(0).current.crew = 1000;
  AIManager manager;
  manager.RecomputeShips();
  manager.EvaluateShips();
  manager.HandleGroupGrapple();
  EXPECT_FALSE(manager.HasGrappleOrder->Any());
  EXPECT_EQ(Ship(0).ai->grappleAction, GRAPPLE_GRAPPLE);  // the ship's own evaluation
}

TEST_F(Manager, ShipsClosingOnOneEnemyFormOneGroup) {
  MakeBattle({{1, {0, 0}, EAST}, {2, {2000, 0}, WEST}, {2, {1500, 0}, WEST}});
  Ship(1).aiControl = Ship(2).aiControl = AI_ALL;
  AIManager manager;
  manager.RecomputeShips();
  manager.EvaluateShips();
  manager.HandleGroupGrapple();
  // 600 men against 300: the pair grapples and closes, the human ship is left alone.
  for (int i : {1, 2}) {
    EXPECT_TRUE(manager.HasGrappleOrder->Test(static_cast<uint32_t>(i))) << i;
    EXPECT_EQ(Ship(i).ai->grappleAction, GRAPPLE_GRAPPLE) << i;
    EXPECT_EQ(Ship(i).ai->movementAction, MOVE_CHARGE_AVOID) << i;
  }
  // Ship 0 is not under computer control, so only its bit is checked.
  EXPECT_FALSE(manager.HasGrappleOrder->Test(0));
}

// The figure beside each case is the own crew as a percentage of the other. At 77 both sides get
// the same grapple action, at 76 the weaker avoids and the stronger grapples. At 60 both still get
// the same movement, at 59 only the stronger gets a new one.
TEST_F(Manager, GroupComparisonsAtTheirThresholds) {
  struct Case {
    int ownCrew;
    int ownGrapple, otherGrapple, ownMove, otherMove;
  } cases[] = {
      {770, GRAPPLE_AVOID_AVOID, GRAPPLE_AVOID_AVOID, MOVE_CHARGE_CHARGE, MOVE_CHARGE_CHARGE},  // 77
      {760, GRAPPLE_AVOID, GRAPPLE_GRAPPLE, MOVE_CHARGE_CHARGE, MOVE_CHARGE_CHARGE},            // 76
      {1300, GRAPPLE_GRAPPLE, GRAPPLE_AVOID, MOVE_CHARGE_CHARGE, MOVE_CHARGE_CHARGE},           // 130
      {600, GRAPPLE_AVOID, GRAPPLE_GRAPPLE, MOVE_CHARGE_CHARGE, MOVE_CHARGE_CHARGE},            // 60
      {590, GRAPPLE_AVOID, GRAPPLE_GRAPPLE, 99, MOVE_CHARGE_AVOID},                            // 59
      {2000, GRAPPLE_GRAPPLE, GRAPPLE_AVOID, MOVE_CHARGE_AVOID, 99},                           // 200
  };
  for (const Case& c : cases) {
    MakeBattle({{1, {0, 0}}, {2, {500, 0}}});
    // 99 is a marker: where it is still there afterwards, the comparison did not touch the
    // movement.
    Computer(0).movementAction = 99;
    Computer(1).movementAction = 99;
    Ship(0).current.crew = static_cast<int16_t>(c.ownCrew);
    Ship(1).current.crew = 1000;
    AIManager manager;
    // No earlier phase has run on this manager, so the sets that the comparison reads are filled
    // by hand.
    manager.hasaicontrol->Set(0);
    manager.hasaicontrol->Set(1);
    manager.aicombatable->Set(0);
    manager.aicombatable->Set(1);
    manager.propGroup->Set(0);
    manager.propGroup->Set(1);
    manager.CompareGroups(1);
    EXPECT_EQ(Ship(0).ai->grappleAction, c.ownGrapple) << c.ownCrew;
    EXPECT_EQ(Ship(1).ai->grappleAction, c.otherGrapple) << c.ownCrew;
    EXPECT_EQ(Ship(0).ai->movementAction, c.ownMove) << c.ownCrew;
    EXPECT_EQ(Ship(1).ai->movementAction, c.otherMove) << c.ownCrew;
  }
}

TEST_F(Manager, BecalmedShipsGetNoPlanAndForgetTheirDistances) {
  MakeBattle({{1, {0, 0}, EAST}, {2, {900, 0}, WEST}});
  Ship(0).aiControl = AI_ALL;
  Ship(0).CreateAI();
  // Starts above zero so that the 0 after the run proves the memory was cleared.
  Ship(0).ai->moveMemory.samples = 2;
  Status->windStrength = 0;
  Run();
  EXPECT_EQ(PathOfShip(0).count, 0);
  EXPECT_EQ(Ship(0).ai->moveMemory.samples, 0);
}

TEST_F(Manager, AShipWithNothingToDoKeepsItsStations) {
  MakeBattle({{1, {0, 0}, EAST}, {1, {10, 0}, EAST}, {2, {900, 0}, WEST}});
  FoulGroup({0, 1});
  Computer(0);
  // For a ship without actions the chart would send all 300 men to the guns, so a surviving 123
  // shows that the manager left the stations alone.
  Ship(0).stationMen[0] = 123;
  Ship(0).port.target = 2;
  Run();
  EXPECT_EQ(Ship(0).ai->actions, 0);
  EXPECT_EQ(Ship(0).stationMen[0], 123);
  EXPECT_EQ(Ship(0).port.target, -1);  // the evaluation has cleared the fire orders
}

TEST_F(Manager, NoSailOrderWithoutTwentyPercentOfTheCrewAloft) {
  MakeBattle({{1, {0, 0}, EAST}, {2, {1500, 0}, WEST}});
  Status->windStrength = 5;
  // Men kept at guns and repairs leave the rest for the sails. Keeping 243 leaves 57, which is 19
  // percent and too few; keeping 240 leaves 60, exactly 20 percent, and the order is given.
  for (auto [kept, ordered] : {std::pair{243, false}, {240, true}}) {
    Ship(0).rate = 6;  // a small ship must shorten sail in a gale
    Ship(0).sailSetting = 2;
    // Both rounds use the same battle, so an order from an earlier round must not be taken for a
    // new one.
    Ship(0).sailOrder = -1;
    Ship(0).helmFlag = 0;
    Computer(0, AI_HELM);
    Ship(0).stationMen[0] = static_cast<int16_t>(kept - 40);
    Ship(0).stationMen[3] = 40;
    Run();
    EXPECT_TRUE(Ship(0).ai->actions & ACT_CHANGE_SAILS);
    EXPECT_EQ(Ship(0).sailOrder == 1, ordered) << kept;
    EXPECT_EQ(Ship(0).stationMen[2], 300 - kept);
  }
}

TEST_F(Manager, EstTurnsBySpeedTowardThePoint) {
  MakeBattle({{1, {0, 0}, EAST}, {2, {900, 0}, WEST}});
  Ship(0).sailSetting = 4;
  // Whole turns at knots x 100 yards a turn.
  const int knots = ShipSpeed(Ship(0), EAST, -1);
  // The extra 50 yards are less than a turn's sailing and are dropped.
  EXPECT_EQ(EstTurns(Ship(0), {knots * 100 * 3 + 50, 0}), 3);
  // Straight upwind the estimate takes the point beside the wind.
  const int upwind = ShipSpeed(Ship(0), NORTH_EAST, -1);
  EXPECT_EQ(EstTurns(Ship(0), {0, upwind * 100 * 2}), 2);
  Status->windStrength = 0;
  // Without wind the ship has no speed to divide by, and 999 stands for a point out of reach.
  // Straight upwind the result is 50 instead, which is 5000 yards at the 100 a turn of a single
  // knot.
  EXPECT_EQ(EstTurns(Ship(0), {5000, 0}), 999);
  EXPECT_EQ(EstTurns(Ship(0), {0, 5000}), 50);
}

}  // namespace
