#include "battle/gunnery.h"

#include "rules_fixture.h"

namespace {

class Gunnery : public RulesTest {
 protected:
  void SetUp() override {
    RulesTest::SetUp();
    MakeBattle({{1, {0, 0}, NORTH}, {2, {300, 0}, NORTH}});
    SHIPCLASS& a = Ship(0);
    a.crewQuality = 5;  // ELITE
    a.stationShare[0] = 1000;
  }
};

TEST_F(Gunnery, TooFewMenOnTheGunsDoNothingAndDrawNothing) {
  Ship(0).stationShare[0] = 59;  // 5.9%: 5 in whole percent
  random_for_test::Script({});
  EXPECT_EQ(InflictDamage(0, 1, 150, 2, 1, 25), 0);
  EXPECT_EQ(InflictDamage(0, 1, 150, 2, 1, 0), 0);
  EXPECT_EQ(random_for_test::DrawCount(), 0u);
  EXPECT_EQ(Ship(1).current.hull, 50);
}

TEST_F(Gunnery, HitsFromTheTablesAndTheDie) {
  // 25 ELITE guns fully crewed with round shot at 150 yards: m = 2 + 3 + 0, x = 5, y = 1,
  // so 10 hits before the die; every hit then lands on the hull (rolls of 0).
  const struct {
    int die, range, hits;
  } cases[] = {{1, 150, 10}, {0, 150, 11}, {6, 150, 9}, {8, 150, 8}, {1, 1000, 6}, {1, 5000, 6}, {1, 801, 6}, {1, 800, 7}};
  for (const auto& c : cases) {
    Ship(1).current.hull = 50;
    std::vector<int32_t> draws = {c.die};
    draws.insert(draws.end(), static_cast<size_t>(c.hits), 0);
    draws.push_back(0);  // no critical
    random_for_test::Script(draws);
    EXPECT_EQ(InflictDamage(0, 1, c.range, 2, 1, 25), c.hits) << c.die << " at " << c.range;
    EXPECT_EQ(Ship(1).current.hull, 50 - c.hits);
    EXPECT_EQ(random_for_test::DrawCount(), draws.size());
  }
}

// The hits at the edges of the modifier tables: crew on the guns at 96% and 16%, the extra hit
// below 3, GREEN crews from gun row 5. Every hit is scripted onto the hull.
TEST_F(Gunnery, HitsAtTheEdgesOfTheTables) {
  const struct {
    int share;  // tenths of a percent on the guns
    int quality, guns, range, hits;
  } cases[] = {
      {1000, 5, 25, 150, 10}, {960, 5, 25, 150, 10}, {959, 5, 25, 150, 8},  // +2 from 96%, 0 below
      {160, 5, 25, 150, 4},   {159, 5, 25, 150, 3},                        // -4 from 16%, -5 below
      {160, 5, 25, 350, 3},   {159, 5, 25, 350, 3},                        // 3 stays, 2 becomes 3
      {1000, 2, 15, 150, 5},  {1000, 2, 16, 150, 5},                       // GREEN: 0 at row 4, -1 at row 5
      {1000, 3, 16, 150, 6},  {1000, 2, 30, 150, 6},                       // past 25 guns fire as 25
  };
  for (const auto& c : cases) {
    Ship(0).stationShare[0] = static_cast<int16_t>(c.share);
    Ship(0).crewQuality = static_cast<uint8_t>(c.quality);
    Ship(1).current.hull = 50;
    std::vector<int32_t> draws = {1};
    draws.insert(draws.end(), static_cast<size_t>(c.hits), 0);
    draws.push_back(0);
    random_for_test::Script(draws);
    EXPECT_EQ(InflictDamage(0, 1, c.range, 2, 1, c.guns), c.hits)
        << c.share << " quality " << c.quality << " guns " << c.guns << " at " << c.range;
    EXPECT_EQ(Ship(1).current.hull, 50 - c.hits);
  }
}

// Where a hit lands by its d100 roll, at each edge of both aims: ten hits, all with one roll.
TEST_F(Gunnery, EveryHitLandsByItsRollAtTheEdges) {
  enum Where { kHull, kGun, kCrew, kRigging };
  const struct {
    int aim, roll;
    Where where;
  } cases[] = {
      {2, 49, kHull}, {2, 50, kGun},  {2, 74, kGun},  {2, 75, kCrew},  {2, 94, kCrew},  {2, 95, kRigging},
      {1, 9, kHull},  {1, 10, kGun},  {1, 19, kGun},  {1, 20, kCrew},  {1, 34, kCrew},  {1, 35, kRigging},
  };
  for (const auto& c : cases) {
    MakeBattle({{1, {0, 0}, NORTH}, {2, {300, 0}, NORTH}});
    Ship(0).crewQuality = 5;
    Ship(0).stationShare[0] = 1000;
    std::vector<int32_t> draws = {1};
    draws.insert(draws.end(), 10, c.roll);
    draws.push_back(0);                  // no critical
    draws.insert(draws.end(), 10, 0);    // gun or mast picks
    random_for_test::Script(draws);
    ASSERT_EQ(InflictDamage(0, 1, 150, c.aim, 1, 25), 10);
    const ShipStrength& t = Ship(1).current;
    EXPECT_EQ(t.hull, c.where == kHull ? 40 : 50) << c.aim << " " << c.roll;
    EXPECT_EQ(t.cannonTotal, c.where == kGun ? 14 : 24) << c.aim << " " << c.roll;
    EXPECT_EQ(t.crew, c.where == kCrew ? 50 : 300) << c.aim << " " << c.roll;
    EXPECT_EQ(t.riggingTotal, c.where == kRigging ? 20 : 30) << c.aim << " " << c.roll;
  }
}

TEST_F(Gunnery, OneBroadsideInTenRollsForACriticalAndASailRateStopsAtThree) {
  const struct {
    int roll, extra;  // the critical roll, then the d6 when it rolls
    int sailRateBefore;
    int32_t code;
    int sailRateAfter;
  } cases[] = {
      {89, -1, 2, -1, 2},    // no critical roll
      {90, 2, 2, 1111, 2},   // 12: gun and crew damage doubled
      {90, 1, 2, -1, 3},     // 11: the sail rate worsens by one,
      {90, 1, 4, -1, 3},     // and ends at 3
      {90, 1, 3, -1, 3},
  };
  for (const auto& c : cases) {
    MakeBattle({{1, {0, 0}, NORTH}, {2, {300, 0}, NORTH}});
    Ship(0).crewQuality = 5;
    Ship(0).stationShare[0] = 1000;
    Ship(1).sailRate = static_cast<int16_t>(c.sailRateBefore);
    std::vector<int32_t> draws = {1};
    draws.insert(draws.end(), 10, 0);  // every hit on the hull
    draws.push_back(c.roll);
    if (c.extra >= 0) draws.push_back(c.extra);
    random_for_test::Script(draws);
    ASSERT_EQ(InflictDamage(0, 1, 150, 2, 1, 25), 10);
    EXPECT_EQ(random_for_test::DrawCount(), draws.size()) << c.roll;
    EXPECT_EQ(Ship(1).lastCritical, c.code) << c.roll << " " << c.extra;
    EXPECT_EQ(Ship(1).sailRate, c.sailRateAfter) << c.sailRateBefore;
  }
}

// f = the facing side's cannon x 1000 / the guns firing, uncapped: with 30 guns and 12 cannon
// facing, a roll of 450 takes a carronade (it would take a cannon were 25 guns counted).
TEST_F(Gunnery, TheFacingSideShareCountsEveryGunFiring) {
  Ship(1).current.carronades[0] = Ship(1).current.carronades[1] = 4;
  std::vector<int32_t> draws = {1};
  draws.insert(draws.end(), 8, 0);   // hull
  draws.insert(draws.end(), 2, 60);  // two gun hits
  draws.push_back(0);                // no critical
  draws.insert(draws.end(), {449, 398});
  random_for_test::Script(draws);
  ASSERT_EQ(InflictDamage(0, 1, 150, 2, 1, 30), 10);
  const ShipStrength& t = Ship(1).current;
  EXPECT_EQ(t.carronades[0], 3);  // port faces the attacker to the West
  EXPECT_EQ(t.cannon[0], 11);     // 399 is below 400
  EXPECT_EQ(t.cannon[1], 12);
}

TEST_F(Gunnery, CarronadesReachSixHundredYardsExactly) {
  for (const int x : {600, 601}) {
    MakeBattle({{1, {0, 0}, NORTH}, {2, {x, 0}, NORTH}});
    Ship(0).crewQuality = 5;
    Ship(0).stationShare[0] = 1000;
    Ship(0).current.cannon[1] = 0;
    Ship(0).current.carronades[1] = 10;
    SeedRandom(4);
    BroadsideOrder& order = Ship(0).starboard;
    order.target = 1;
    order.aim = 2;
    ASSERT_TRUE(FireBroadside(0, order, 1, 0, 10)) << x;  // it fires either way
    EXPECT_EQ(Ship(1).current.hull < 50 || Ship(1).current.crew < 300, x == 600) << x;
  }
}

TEST_F(Gunnery, SailsAndAimChangeTheHits) {
  Ship(0).sailSetting = 4;  // full sail: -4
  Ship(1).sailSetting = 2;  // plain sail, aimed at the rigging: +2
  random_for_test::Script({1, 99, 99, 99, 99, 99, 99, 99, 99, 0, 1, 1, 1, 1, 1, 1, 1, 1});
  EXPECT_EQ(InflictDamage(0, 1, 150, 1, 1, 25), 8);
  random_for_test::Script({9});  // a small broadside that the die brings to nothing
  Ship(0).crewQuality = 1;
  Ship(0).stationShare[0] = 100;
  EXPECT_EQ(InflictDamage(0, 1, 1000, 2, 4, 2), 0);
  EXPECT_EQ(random_for_test::DrawCount(), 1u);
}

TEST_F(Gunnery, ShotTypesShareTheHitsOut) {
  // Grape: every hit kills 25 men, no distribution rolls.
  random_for_test::Script({1, 0});
  const int grapeHits = InflictDamage(0, 1, 150, 2, 4, 25);
  EXPECT_EQ(grapeHits, 6);  // ammunition -4
  EXPECT_EQ(Ship(1).current.crew, 300 - 6 * 25);
  EXPECT_EQ(Ship(1).stationMen[0], 0);
  EXPECT_EQ(Ship(1).stationMen[1], 50 - 0);  // guns took 150 men
  EXPECT_EQ(Ship(1).current.hull, 50);

  // Chain: hull and gun hits are lost; crew and rigging count.
  random_for_test::Script({1, 0, 60, 80, 99, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, /*critical*/ 0, /*rigging*/ 0});
  const int chainHits = InflictDamage(0, 1, 150, 2, 3, 25);
  EXPECT_EQ(chainHits, 12);  // ammunition +2
  EXPECT_EQ(Ship(1).current.hull, 50);
  EXPECT_EQ(Ship(1).current.cannonTotal, 24);
  EXPECT_EQ(Ship(1).current.crew, 150 - 25);
  EXPECT_EQ(Ship(1).current.rigging[0], 9);
}

TEST_F(Gunnery, RiggingHitsPassAftAndStopAtABareMizzen) {
  SHIPCLASS& t = Ship(1);
  t.current.rigging[1] = 0;
  t.current.rigging[2] = 0;
  // Aimed at the rigging (hits 35+ go aloft): 10 hits, then three rigging rolls.
  std::vector<int32_t> draws = {1};
  draws.insert(draws.end(), 10, 99);
  draws.push_back(0);                 // no critical
  draws.insert(draws.end(), {0, 3, 1});  // fore, fore, main (bare): passes to a bare mizzen
  random_for_test::Script(draws);
  EXPECT_EQ(InflictDamage(0, 1, 150, 1, 1, 25), 10);
  EXPECT_EQ(t.current.rigging[0], 8);
  EXPECT_EQ(t.current.riggingTotal, 8);
  EXPECT_EQ(random_for_test::DrawCount(), draws.size());  // the rest of the hits are lost
}

TEST_F(Gunnery, GunHitsTakeTheFacingSideFirst) {
  SHIPCLASS& t = Ship(1);  // heading North, attacker to the West: the port side faces it
  t.current.carronades[0] = 1;
  // 10 gun hits (rolls 50..74); 1000 x 12 / 25 = 480: rolls of 1..479 take port cannon.
  std::vector<int32_t> draws = {1};
  draws.insert(draws.end(), 10, 60);
  draws.push_back(0);
  draws.insert(draws.end(), {0, 478, 479, 999, 999, 0, 0, 0, 0, 0});
  random_for_test::Script(draws);
  EXPECT_EQ(InflictDamage(0, 1, 150, 2, 1, 25), 10);
  // Rolls 1 and 479 take port cannon; 480 is not below 480 and takes the port carronade;
  // with none left 1000 falls on the starboard cannon (twice); five 1s take port cannon.
  EXPECT_EQ(t.current.carronades[0], 0);
  EXPECT_EQ(t.current.cannon[0], 5);
  EXPECT_EQ(t.current.cannon[1], 10);
  EXPECT_EQ(t.current.cannonTotal, 15);
  EXPECT_EQ(t.cannonLossPct[0], 59);
}

TEST_F(Gunnery, AShipRunsOutOfGunsAndTheRollsStop) {
  SHIPCLASS& t = Ship(1);
  t.current.cannon[0] = 1;
  t.current.cannon[1] = 0;
  std::vector<int32_t> draws = {1};
  draws.insert(draws.end(), 10, 60);
  draws.push_back(0);
  draws.push_back(0);  // the only gun goes; no roll for the other nine hits
  random_for_test::Script(draws);
  EXPECT_EQ(InflictDamage(0, 1, 150, 2, 1, 25), 10);
  EXPECT_EQ(t.current.cannonTotal, 0);
  EXPECT_EQ(random_for_test::DrawCount(), draws.size());
}

TEST_F(Gunnery, HullAndCrewAtZeroStrikeOrLoseTheShip) {
  SHIPCLASS& t = Ship(1);
  t.current.hull = 5;
  std::vector<int32_t> draws = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  random_for_test::Script(draws);
  InflictDamage(0, 1, 150, 2, 1, 25);
  EXPECT_EQ(t.current.hull, 0);
  EXPECT_EQ(t.state, 4);

  t.current.hull = 5;
  t.current.crew = 20;
  t.state = 1;
  random_for_test::Script({1, 0, 0, 0, 0, 0, 0, 0, 0, 80, 80, 0});
  InflictDamage(0, 1, 150, 2, 1, 25);
  EXPECT_EQ(t.current.crew, 0);
  EXPECT_EQ(t.state, 3);  // the crew lost in the same broadside decides
}

TEST_F(Gunnery, CriticalHitsByAimAndValue) {
  const struct {
    int aim, c, range;
    int32_t code;
    int gunHits, crewHits, riggingHits, mainMast, quality, sailRate;
  } cases[] = {
      {1, 3, 100, kCritExtraRigging, 2, 2, 4, 10, 3, 2},
      {1, 9, 100, kCritMainMast, 2, 2, 2, 0, 3, 2},
      {1, 4, 100, -1, 2, 2, 2, 10, 3, 2},
      {2, 1, 600, kCritDoubleDamage, 4, 4, 2, 10, 3, 2},
      {2, 1, 601, -1, 2, 2, 2, 10, 3, 2},
      {2, 7, 100, kCritNoTack, 2, 2, 2, 10, 3, 2},
      {2, 8, 100, kCritQualityOne, 2, 2, 2, 10, 2, 2},
      {2, 11, 100, -1, 2, 2, 2, 10, 3, 3},
      {2, 17, 100, kCritDoubleDamage, 4, 4, 2, 10, 3, 2},
      {2, 20, 100, kCritQualityTwo, 2, 2, 2, 10, 1, 2},
      {2, 22, 100, kCritTripleDamage, 6, 6, 2, 10, 3, 2},
      {2, 25, 100, kCritQualityThree, 2, 2, 2, 10, 1, 2},
      {2, 13, 100, -1, 2, 2, 2, 10, 3, 2},
  };
  for (const auto& c : cases) {
    SHIPCLASS& t = Ship(1);
    t.lastCritical = -1;
    t.current.rigging[1] = 10;
    t.crewQuality = 3;
    t.sailRate = 2;
    ui.criticalHits = 0;
    const int hits = std::max(1, c.c - 3);
    random_for_test::Script({c.c - hits});
    int gun = 2, crew = 2, rig = 2;
    CalculateCriticalHits(0, 1, c.range, c.aim, gun, crew, rig, hits);
    EXPECT_EQ(t.lastCritical, c.code) << c.aim << "/" << c.c;
    EXPECT_EQ(gun, c.gunHits) << c.aim << "/" << c.c;
    EXPECT_EQ(crew, c.crewHits) << c.aim << "/" << c.c;
    EXPECT_EQ(rig, c.riggingHits) << c.aim << "/" << c.c;
    EXPECT_EQ(t.current.rigging[1], c.mainMast) << c.aim << "/" << c.c;
    EXPECT_EQ(t.crewQuality, c.quality) << c.aim << "/" << c.c;
    EXPECT_EQ(t.sailRate, c.sailRate) << c.aim << "/" << c.c;
    EXPECT_EQ(ui.criticalHits, c.code == -1 ? 0 : 1) << c.aim << "/" << c.c;
  }
}

TEST_F(Gunnery, NoTackStaysOnTheRecordAndMastsGoInOrder) {
  SHIPCLASS& t = Ship(1);
  t.lastCritical = kCritNoTack;
  random_for_test::Script({3});
  int gun = 1, crew = 1, rig = 1;
  CalculateCriticalHits(0, 1, 100, 2, gun, crew, rig, 5);  // c = 8
  EXPECT_EQ(t.lastCritical, kCritNoTack);
  EXPECT_EQ(t.crewQuality, 2);

  EXPECT_EQ(DestroyMainMast(t), kCritMainMast);
  EXPECT_EQ(DestroyMainMast(t), kCritForeMast);
  EXPECT_EQ(DestroyMainMast(t), kCritMizzenMast);
  EXPECT_EQ(DestroyMainMast(t), -1);
  EXPECT_EQ(t.current.riggingTotal, 0);
  ReduceCrewQuality(t, 5);
  EXPECT_EQ(t.crewQuality, 1);
}

TEST_F(Gunnery, CrewLossesEmptyTheStationsInOrder) {
  int16_t a = 10, b = 20, c = 30, d = 5;
  TakeCrewLosses(35, &a, &b, &c, &d);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(c, 25);
  TakeCrewLosses(100, &a, &b, &c, &d);
  EXPECT_EQ(c, 0);
  EXPECT_EQ(d, 0);

  // Aim 0 takes the sails first.
  SHIPCLASS& t = Ship(1);
  random_for_test::Script({1, 0});
  EXPECT_EQ(InflictDamage(0, 1, 150, 0, 4, 1), 3);  // one gun of grape: three crew hits, 75 men
  EXPECT_EQ(t.stationMen[2], 0);
  EXPECT_EQ(t.stationMen[0], 150 - 15);
  EXPECT_EQ(t.stationMen[1], 50);
}

TEST_F(Gunnery, BroadsidesFireAtTheNearestEnemyInTheirField) {
  SHIPCLASS& a = Ship(0);
  Status->running = 1;
  // The target lies 300 yards East: the starboard field of a North-bound ship.
  random_for_test::Script({1});
  const int fired = CheckBroadsides(0);
  EXPECT_EQ(fired, 2);
  EXPECT_EQ(ShipNumber(a.starboard.target), kNoShip);
  EXPECT_EQ(a.starboard.loaded, 0);
  EXPECT_EQ(a.starboard.shotType, 0);
  EXPECT_EQ(a.starboard.newLoad, 1);
  EXPECT_EQ(a.port.loaded, 1);  // nothing in the port field
  EXPECT_LT(Ship(1).current.hull + Ship(1).current.crew, 350);

  // Carronades only, beyond 600 yards: the broadside fires and must be reloaded, but harms nobody.
  MakeBattle({{1, {0, 0}, NORTH}, {2, {700, 0}, NORTH}});
  Ship(0).stationShare[0] = 1000;
  Ship(0).current.cannon[1] = 0;
  Ship(0).current.carronades[1] = 10;
  random_for_test::Script({});
  EXPECT_EQ(CheckBroadsides(0), 2);
  EXPECT_EQ(Ship(1).current.hull, 50);
  EXPECT_EQ(random_for_test::DrawCount(), 0u);
  EXPECT_EQ(Ship(0).starboard.loaded, 0);
}

TEST_F(Gunnery, AnOrderBeyondItsRangeOrBehindAnotherShipHoldsFire) {
  SHIPCLASS& a = Ship(0);
  a.starboard.target = 1;
  a.starboard.range = 299;
  EXPECT_FALSE(FireBroadside(0, a.starboard, 1, 12, 0));
  a.starboard.range = 300;
  MakeBattle({{1, {0, 0}, NORTH}, {1, {150, 0}, NORTH}, {2, {300, 0}, NORTH}});
  Ship(0).starboard.target = 2;
  Ship(0).starboard.range = 2000;
  EXPECT_FALSE(FireBroadside(0, Ship(0).starboard, 1, 12, 0));
  EXPECT_EQ(Ship(0).starboard.loaded, 1);
}

TEST_F(Gunnery, AnOrderWithoutATargetIsFatal) {
  EXPECT_EXIT(
      {
        Ship(0).port.target = -1;
        FireBroadside(0, Ship(0).port, -1, 12, 0);
      },
      ::testing::ExitedWithCode(1), "Attacker S0  Orders->target == NO_SELECTION");
}

}  // namespace
