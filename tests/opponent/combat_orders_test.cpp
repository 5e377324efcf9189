#include <gtest/gtest.h>

#include "opponent/combat_orders.h"
#include "opponent/evaluation.h"
#include "opponent_fixture.h"

namespace {

class CombatOrders : public OpponentTest {
 protected:
  AICombatOrder& OrderFor(int i) {
    AI_VALS& vals = Computer(i);
    vals.BuildTargetList();
    vals.CreateCombatOrder();
    return *vals.combatOrder;
  }
};

TEST_F(CombatOrders, FireTargetAndShotByRangeAndNation) {
  MakeBattle({{1, {0, 0}}, {2, {900, 0}}});
  struct Case {
    int range, nation, fireAt, shot;
  } cases[] = {
      {200, 0, FIRE_HULL, 1},      {201, 0, FIRE_HULL, 1},   {201, 2, FIRE_RIGGING, 3},
      {600, 3, FIRE_RIGGING, 3},   {601, 3, FIRE_RIGGING, 1}, {1199, 1, FIRE_HULL, 1},
      {1200, 1, FIRE_RIGGING, 1},  {199, 2, FIRE_HULL, 4},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DetFireTarget(c.range, c.nation), c.fireAt) << c.range;
    EXPECT_EQ(DetShotType(c.range, c.nation, Ship(1)), c.shot) << c.range;
  }
  // A wreck with men aboard close by gets round or double shot at random.
  Ship(1).hullLossPct = 80;
  Ship(1).crewLossPct = 59;
  random_for_test::Script({1, 0});
  EXPECT_EQ(DetShotType(150, 0, Ship(1)), 1);
  EXPECT_EQ(DetShotType(150, 0, Ship(1)), 2);
  EXPECT_EQ(FatalTextOf([] { DetFireTarget(500, 4); }), "XXX   DetFireTarget, invalid nationality: 4\n");
}

TEST_F(CombatOrders, OneArmedShipCloseByFiresGrapeAtTheHull) {
  MakeBattle({{1, {0, 0}}, {2, {150, 0}}});
  Ship(0).current.cannon[1] = 0;  // port cannon only
  AICombatOrder& order = OrderFor(0);
  EXPECT_EQ(DetCombatOrder(order), kCombatOrdered);
  EXPECT_EQ(order.pFireAtWhat, FIRE_HULL);
  EXPECT_EQ(order.pShot, 4);
  EXPECT_EQ(order.pFireDist, 200);
  EXPECT_EQ(order.pTarget, 255);
  EXPECT_EQ(order.sShot, 0);
}

TEST_F(CombatOrders, FrenchShipOnTheFirstTurnLoadsChainOnBothSides) {
  MakeBattle({{1, {0, 0}}, {2, {450, 0}}});
  Ship(0).nation = 2;
  AICombatOrder& order = OrderFor(0);
  EXPECT_EQ(DetCombatOrder(order), kCombatOrdered);
  EXPECT_EQ(order.pShot, 3);
  EXPECT_EQ(order.sShot, 3);
  EXPECT_EQ(order.pFireAtWhat, FIRE_RIGGING);
  EXPECT_EQ(order.sFireDist, 600);
}

TEST_F(CombatOrders, LaterWithNothingLoadedAndNoEnemyInAnArcOneSideLoads) {
  MakeBattle({{1, {0, 0}, NORTH}, {2, {0, 1500}, SOUTH}});  // dead ahead: in neither arc
  Status->turn = 5;
  Ship(0).port.loaded = Ship(0).starboard.loaded = 0;
  AICombatOrder& order = OrderFor(0);
  random_for_test::Script({1});
  EXPECT_EQ(DetCombatOrder(order), kCombatOrdered);
  EXPECT_EQ(order.pShot, 1);
  EXPECT_EQ(order.sShot, 0);
  random_for_test::Script({0});
  DetCombatOrder(order);
  EXPECT_EQ(order.pShot, 0);
  EXPECT_EQ(order.sShot, 1);
}

// After the first turn the loaded broadsides and the enemies in the two fields of fire decide
// which side gets a new shot. The ship is French: chain shot within 600 yards, round beyond.
TEST_F(CombatOrders, LaterTurnsChooseTheSideToLoadByWhatIsLoadedAndWhatLiesInTheArcs) {
  const struct {
    const char* what;
    bool portLoaded, starboardLoaded;
    bool enemyToPort, enemyToStarboard;  // 400 yards off the port beam, 900 off the starboard
    int portShot, starboardShot;         // what each broadside holds now
    int wantPort, wantStarboard;
    int wantPortDistance, wantStarboardDistance;
  } cases[] = {
      // One broadside loaded: the other gets the new shot for the first target (400 yards off,
      // chain); the loaded one keeps its round shot, which reaches 2000 yards.
      {"port loaded", true, false, true, true, 1, 1, 1, 3, 2000, 600},
      {"starboard loaded", false, true, true, true, 1, 1, 3, 1, 600, 2000},
      // Nothing loaded, an enemy in the port field only: the starboard side loads for the target.
      {"port arc only", false, false, true, false, 2, 2, 2, 3, 400, 600},
      // Both loaded, each field with its own enemy: only the side whose best shot differs changes.
      {"both loaded, two targets", true, true, true, true, 1, 1, 3, 1, 600, 2000},
      {"both loaded, both keep", true, true, true, true, 3, 1, 3, 1, 600, 2000},
  };
  for (const auto& c : cases) {
    std::vector<ShipAt> ships = {{1, {0, 0}, NORTH}};
    if (c.enemyToPort) ships.push_back({2, {-400, 0}, NORTH});
    if (c.enemyToStarboard) ships.push_back({2, {900, 0}, NORTH});
    if (!c.enemyToStarboard) ships.push_back({2, {0, 1500}, SOUTH});  // dead ahead: in no field
    MakeBattle(ships);
    Status->turn = 4;
    SHIPCLASS& s = Ship(0);
    s.nation = 2;
    s.port.loaded = c.portLoaded;
    s.starboard.loaded = c.starboardLoaded;
    s.port.shotType = static_cast<int8_t>(c.portShot);
    s.starboard.shotType = static_cast<int8_t>(c.starboardShot);
    AICombatOrder& order = OrderFor(0);
    random_for_test::Script({});
    ASSERT_EQ(DetCombatOrder(order), kCombatOrdered) << c.what;
    EXPECT_EQ(random_for_test::DrawCount(), 0u) << c.what;
    EXPECT_EQ(order.pShot, c.wantPort) << c.what;
    EXPECT_EQ(order.sShot, c.wantStarboard) << c.what;
    EXPECT_EQ(order.pFireDist, c.wantPortDistance) << c.what;
    EXPECT_EQ(order.sFireDist, c.wantStarboardDistance) << c.what;
    EXPECT_EQ(order.pTarget, 255) << c.what;
    EXPECT_EQ(order.sTarget, 255) << c.what;
  }
}

TEST_F(CombatOrders, WithoutAFreeTargetOrCannonOrMenNoOrder) {
  MakeBattle({{1, {0, 0}}, {1, {310, 0}}, {2, {300, 0}}});
  FoulGroup({1, 2});  // the only enemy is tied up with a friend
  AICombatOrder& order = OrderFor(0);
  EXPECT_EQ(PickTarget(order), -1);
  EXPECT_EQ(DetCombatOrder(order), kCombatFriendsOnly);
  Ship(0).current.cannon[0] = Ship(0).current.cannon[1] = 0;
  EXPECT_EQ(DetCombatOrder(order), kCombatNoCannon);
  Ship(0).current.crew = 17;  // below 6 percent of 300
  EXPECT_EQ(DetCombatOrder(order), kCombatFewMen);
}

TEST_F(CombatOrders, FouledWithAnEnemyBoardOrFireByItsHullAndStrength) {
  MakeBattle({{1, {0, 0}, NORTH}, {2, {40, 0}, NORTH}});
  FoulGroup({0, 1});
  AICombatOrder& order = OrderFor(0);
  Ship(1).current.hull = 10;
  EXPECT_EQ(DetGrappledCombatOrder(order), kCombatCrewMelee);
  EXPECT_EQ(order.sShot, 0);
  Ship(1).current.hull = 2;
  Ship(1).current.crew = 200;  // 300 against 200: 150 percent
  EXPECT_EQ(DetGrappledCombatOrder(order), kCombatParty150);
  EXPECT_EQ(order.sTarget, 1);
  EXPECT_EQ(order.sShot, 4);
  EXPECT_EQ(order.pShot, 0);
  Ship(1).current.crew = 201;
  EXPECT_EQ(DetGrappledCombatOrder(order), kCombatCrewCombat);
}

class Loading : public CombatOrders {
 protected:
  void SetUp() override {
    CombatOrders::SetUp();
    MakeBattle({{1, {0, 0}}, {2, {900, 0}}});
    order = &OrderFor(0);
    Ship(0).stationMen[0] = 100;
    UpdateCrewPctg(Ship(0));
  }
  AICombatOrder* order = nullptr;
};

TEST_F(Loading, ADoubleStillLoadingOnOneSideBlocksANewLoadOnTheOther) {
  Status->turn = 4;
  Ship(0).starboard.shotType = 2;
  Ship(0).starboard.reloadTurns = 1;
  Ship(0).port.shotType = 1;
  order->pShot = 2;
  order->pFireDist = 900;
  order->pFireAtWhat = FIRE_HULL;
  EXPECT_EQ(NeedToLoad(*order, 1), 1);
  const BroadsideOrder& port = Ship(0).port;
  EXPECT_EQ(port.shotType, 1);  // the round shot stays
  EXPECT_EQ(port.maxRange, 2000);
  EXPECT_EQ(port.range, 900);
  // Grape in the guns and double refused: the 900 yards are cut to grape's reach.
  Ship(0).port.shotType = 4;
  order->pShot = 2;
  order->pFireDist = 900;
  NeedToLoad(*order, 1);
  EXPECT_EQ(port.range, 200);
  EXPECT_EQ(port.aim, FIRE_HULL);
  EXPECT_EQ(port.active, 4);
}

TEST_F(Loading, NewShotsOnBothSidesLoadAtOnceDoubleIncluded) {
  Status->turn = 7;
  order->pShot = 2;
  order->sShot = 3;
  order->pFireDist = 200;
  order->sFireDist = 600;
  order->pFireAtWhat = FIRE_HULL;
  order->sFireAtWhat = FIRE_RIGGING;
  NeedToLoad(*order, 1);
  EXPECT_EQ(Ship(0).port.shotType, 2);
  EXPECT_EQ(Ship(0).port.loaded, 1);
  EXPECT_EQ(Ship(0).port.reloadTurns, 0);
  EXPECT_EQ(Ship(0).starboard.shotType, 3);
  EXPECT_EQ(Ship(0).starboard.range, 600);
  EXPECT_EQ(Ship(0).starboard.aim, FIRE_RIGGING);
  EXPECT_EQ(Ship(0).starboard.active, 3);
  // One new double on a later turn takes a turn to load and does not fire yet.
  order->sShot = 3;
  order->pShot = 1;
  NeedToLoad(*order, 1);
  EXPECT_EQ(Ship(0).port.shotType, 1);
  order->pShot = 2;
  Ship(0).port.range = 1234;
  NeedToLoad(*order, 1);
  EXPECT_EQ(Ship(0).port.loaded, 0);
  EXPECT_EQ(Ship(0).port.reloadTurns, 1);
  EXPECT_EQ(Ship(0).port.range, 1234);
  EXPECT_EQ(Ship(0).port.active, 2);
}

TEST_F(Loading, TooFewGunnersOrNoShotWritesNothing) {
  order->pShot = 1;
  Ship(0).stationMen[0] = 17;  // 5.6 percent
  UpdateCrewPctg(Ship(0));
  EXPECT_EQ(NeedToLoad(*order, 1), 0);
  EXPECT_EQ(NeedToLoad(*order, 0), 1);
  order->pShot = 0;
  EXPECT_EQ(NeedToLoad(*order, 0), 0);
}

}  // namespace
