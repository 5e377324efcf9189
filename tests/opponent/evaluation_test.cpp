/*
 * Checks how a computer-run ship sizes up its battle: which enemies it lists, whether it grapples,
 * closes or keeps away, and whether it repairs. A test lays out ships by side and position, takes
 * the record of one of them, and calls either a single step or the whole evaluation. Results are
 * read from the record and from the ship itself, since evaluation writes to both. Many tests
 * change a ship and call again on the same record, so a step has to work from the present state of
 * the ships, and later checks build on values set earlier in the same test.
 */
#include <gtest/gtest.h>

#include "opponent/evaluation.h"
#include "opponent_fixture.h"

namespace {

class Evaluation : public OpponentTest {
 protected:
  // Gives the ship indices in list order, reading only the entries that count covers.
  std::vector<int> Targets(const AI_VALS& vals) {
    std::vector<int> list;
    for (int i = 0; i < vals.targets.count; ++i) list.push_back(vals.targets.entry[i].ship);
    return list;
  }
};

TEST_F(Evaluation, TheTargetListKeepsTheThreeBestFreeEnemiesNearestFirst) {
  MakeBattle({{1, {0, 0}}, {2, {900, 0}}, {2, {0, 400}}, {2, {1200, 0}}, {2, {-400, 0}}});
  AI_VALS& vals = Computer(0);
  vals.BuildTargetList();
  // The distances are 900, 400, 1200 and 400 yards for ships 1 to 4. Ship 3 is the farthest and
  // drops out; ships 2 and 4 tie and come out in index order.
  EXPECT_EQ(Targets(vals), (std::vector<int>{2, 4, 1}));
  EXPECT_EQ(vals.targets.entry[0].distance, 400);
  EXPECT_TRUE(vals.aiFlags & AIF_TARGETABLE);
  // Fouled with a friend, nobody is a free target: the best three in play all the same.
  MakeBattle({{1, {0, 0}}, {1, {10, 0}}, {2, {900, 0}}, {2, {0, 400}}, {2, {1200, 0}}, {2, {-400, 0}}});
  FoulGroup({0, 1});
  AI_VALS& fouled = Computer(0);
  // Set beforehand, so the check below proves that building the list clears the flag and not
  // merely that it was never set.
  fouled.aiFlags = AIF_TARGETABLE;
  fouled.BuildTargetList();
  // The same enemies as before, each one index higher because of the added friend.
  EXPECT_EQ(Targets(fouled), (std::vector<int>{3, 5, 2}));
  EXPECT_FALSE(fouled.aiFlags & AIF_TARGETABLE);
}

TEST_F(Evaluation, AtEqualDistanceOnlyAWreckSortsBehind) {
  MakeBattle({{1, {0, 0}}, {2, {500, 0}}, {2, {-500, 0}}});
  // At 95 percent hull loss ship 1 falls behind an equally distant enemy. At 85 against 80 below,
  // the difference no longer counts and index order returns.
  Ship(1).hullLossPct = 95;
  AI_VALS& vals = Computer(0);
  vals.BuildTargetList();
  EXPECT_EQ(Targets(vals), (std::vector<int>{2, 1}));
  Ship(1).hullLossPct = 85;
  Ship(2).hullLossPct = 80;
  // Building again replaces the list: two entries come back, not four.
  vals.BuildTargetList();
  EXPECT_EQ(Targets(vals), (std::vector<int>{1, 2}));
  // Then a stronger rate first, then the lower rate number, then fewer victory points.
  Ship(2).rate = 2;  // stronger than the searching rate-3 ship
  vals.BuildTargetList();
  EXPECT_EQ(Targets(vals), (std::vector<int>{2, 1}));
  // Both enemies now have rate 2, which leaves the victory points to decide.
  Ship(1).rate = 2;
  Ship(1).victoryPoints = 10;
  Ship(2).victoryPoints = 20;
  vals.BuildTargetList();
  EXPECT_EQ(Targets(vals), (std::vector<int>{1, 2}));
}

TEST_F(Evaluation, FarShipsKeepTheLargestDistanceAndIllegalIndicesAreFatal) {
  MakeBattle({{1, {0, 0}}, {2, {60000, 0}}, {2, {0, 2000}}});
  AI_VALS& vals = Computer(0);
  vals.BuildTargetList();
  EXPECT_EQ(Targets(vals), (std::vector<int>{2, 1}));
  // 60000 yards does not fit a signed 16-bit distance, so it is held at 32767 and still sorts last
  // instead of wrapping to a negative, nearest value.
  EXPECT_EQ(vals.targets.entry[1].distance, 32767);
  // Three ships have indices 0 to 2, so 3 is the first one outside the battle.
  EXPECT_EQ(FatalTextOf([&] { vals.targets.Add(3, 0, 0, 3); }), "* ERROR: Trying to add ship with illegal index 3\n");
}

TEST_F(Evaluation, FouledWithAFriendOnlyTheShipBreaksAwayAndDoesNothingElse) {
  MakeBattle({{1, {0, 0}}, {1, {10, 0}}, {2, {900, 0}}});
  FoulGroup({0, 1});
  AI_VALS& vals = Computer(0);
  vals.Evaluate();
  EXPECT_EQ(vals.grappleAction, GRAPPLE_BREAK_AWAY);
  EXPECT_EQ(vals.meleeAction, MELEE_BREAK_AWAY);
  EXPECT_EQ(vals.actions, 0);
  // Looks at the two lowest flag bits only, and of these just the friend bit may be set.
  EXPECT_EQ(vals.aiFlags & 3, AIF_GRAP_FRIEND);
  EXPECT_EQ(vals.combatOrder, nullptr);
}

TEST_F(Evaluation, AMerchantAvoidsAndOrdersNoGrapple) {
  MakeBattle({{1, {0, 0}, EAST}, {2, {900, 900}}});
  Ship(0).type = 7;  // INDIAMAN
  AI_VALS& vals = Computer(0);
  vals.Evaluate();
  EXPECT_EQ(vals.grappleAction, GRAPPLE_MERCHANT);
  EXPECT_EQ(vals.movementAction, MOVE_AVOID_CHARGE);
  EXPECT_TRUE(vals.actions & ACT_MOVEMENT);
}

// The number behind each case is own crew as a percentage of the enemy's, for example 295 x 100 /
// 500 = 59. The step functions are called directly, so no other part of the evaluation can change
// the crews in between.
TEST_F(Evaluation, CrewRatiosChooseGrappleAndMovement) {
  MakeBattle({{1, {0, 0}}, {2, {900, 0}}});
  AI_VALS& vals = Computer(0);
  struct Case {
    int ownCrew, theirCrew;
    bool theyHelm;
    int grapple, movement;
  } cases[] = {
      {300, 500, true, GRAPPLE_AVOID, MOVE_CHARGE_CHARGE},  // 60
      {295, 500, true, GRAPPLE_AVOID, MOVE_AVOID_CHARGE},   // 59 against a computer helm
      {295, 500, false, GRAPPLE_AVOID, MOVE_CHARGE_CHARGE}, // 59 against a human helm
      {385, 500, false, GRAPPLE_AVOID_AVOID, MOVE_CHARGE_CHARGE},  // 77
      {650, 500, false, GRAPPLE_GRAPPLE, MOVE_CHARGE_CHARGE},      // 130
      {1000, 500, false, GRAPPLE_GRAPPLE, MOVE_CHARGE_AVOID},      // 200
  };
  for (const Case& c : cases) {
    Ship(0).current.crew = static_cast<int16_t>(c.ownCrew);
    Ship(1).current.crew = static_cast<int16_t>(c.theirCrew);
    Ship(1).aiControl = c.theyHelm ? AI_HELM : 0;
    EXPECT_EQ(DetGrappleAction(vals, Ship(1)), c.grapple) << c.ownCrew;
    EXPECT_EQ(DetMovementAction(vals, Ship(1)), c.movement) << c.ownCrew;
  }
  // A human enemy that means to grapple this ship is avoided too.
  Ship(0).current.crew = 295;
  // Index 0 is the ship under test. The enemy still has a human helm and 500 men, which at 59
  // percent meant closing in the third case, so this field alone turns the answer.
  Ship(1).grappleTarget = 0;
  EXPECT_EQ(DetMovementAction(vals, Ship(1)), MOVE_AVOID_CHARGE);
  // No strength on the other side gives a defined, overwhelming ratio.
  Ship(1).current.crew = 0;
  EXPECT_EQ(CompareCrews(Ship(0), Ship(1)), 999);
}

TEST_F(Evaluation, GroupStrengthCountsFouledFriendsOnce) {
  MakeBattle({{1, {0, 0}}, {1, {10, 0}}, {2, {20, 0}}});
  FoulGroup({0, 1, 2});
  // 300 + 300 men of one side against 300: 200 percent, each ship counted once.
  EXPECT_EQ(CompareGroupCrews(Ship(0), Ship(2)), 200);
}

TEST_F(Evaluation, RepairsNeedTwentyPercentLossAndThirtyPercentOfTheCrew) {
  MakeBattle({{1, {0, 0}}, {2, {900, 0}}});
  AI_VALS& vals = Computer(0);
  // Puts the crew limit at exactly 300 men: 300 of 1000 may repair, 299 may not.
  Ship(0).original.crew = 1000;
  Damage(0, 29);  // 83 of 104 points left: 20 percent lost
  for (auto [crew, repairs] : {std::pair{300, ACT_REPAIR}, {299, 0}}) {
    Ship(0).current.crew = static_cast<int16_t>(crew);
    EXPECT_EQ(CheckRepairOperations(vals), repairs) << crew;
  }
  // One more point stays, 84 of 104. The loss is 20 / 104, or 19 percent, and even a full crew
  // then orders no repairs.
  Damage(0, 30);  // 19 percent
  Ship(0).current.crew = 1000;
  EXPECT_EQ(CheckRepairOperations(vals), 0);
}

TEST_F(Evaluation, ANewRecordEmptiesTheStationsItsBitsHandOver) {
  MakeBattle({{1, {0, 0}}, {2, {900, 0}}});
  AI_VALS& all = Computer(0);
  for (int station = 0; station < 4; ++station) EXPECT_EQ(Ship(0).stationMen[station], 0);
  EXPECT_EQ(all.crewPool.freeCrew, 300);
  // Gunnery only: sails and repairs stay, the unfouled ship's boarding party comes home.
  Ship(1).stationMen[0] = 150;
  // The four stations add up to the whole crew of 300, so any free men found afterwards were
  // released by the new record: 150 from station 0 and 50 from station 1.
  Ship(1).stationMen[1] = 50;
  Ship(1).stationMen[2] = 60;
  Ship(1).stationMen[3] = 40;
  AI_VALS& guns = Computer(1, AI_GUNNERY);
  EXPECT_EQ(guns.crewPool.freeCrew, 300 - 60 - 40);
  EXPECT_EQ(Ship(1).stationMen[2], 60);
}

TEST_F(Evaluation, EvaluationClearsLastTurnsOrdersAndCutsThePlan) {
  MakeBattle({{1, {0, 0}, EAST}, {2, {900, 900}}});
  AI_VALS& vals = Computer(0);
  // Orders, gun target and path are filled with leftovers first, to show that evaluation removes
  // them before it decides anew.
  Ship(0).orders = 3;
  Ship(0).port.target = 1;
  Path& path = PathOfShip(0);
  path.AddMove(NO_MOVE, 0, std::nullopt, 0, LEG_DONE);
  path.AddMove(FORWARD, 5, Point{100, 0}, 0, LEG_DONE);
  vals.Evaluate();
  EXPECT_EQ(Ship(0).orders, 0);
  EXPECT_EQ(Ship(0).port.target, -1);
  EXPECT_EQ(path.count, 0);
  EXPECT_TRUE(vals.actions & ACT_COMBAT);
  EXPECT_TRUE(vals.actions & ACT_MOVEMENT);
  ASSERT_NE(vals.combatOrder, nullptr);
  // Out of play nothing is touched.
  Ship(0).state = 4;
  // A value that evaluation would overwrite if it went past its check of the ship's state.
  vals.actions = 99;
  vals.Evaluate();
  EXPECT_EQ(vals.actions, 99);
}

}  // namespace
