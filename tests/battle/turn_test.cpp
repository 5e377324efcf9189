/*
 * Drives the steps of a battle turn one by one, then whole turns through ExecuteTurn, and checks
 * the ship, wind and battle state they leave behind. Where chance matters the draws are mostly
 * scripted, so an expected result holds only if the code draws in the same order and number;
 * several tests count the draws for that reason. The wind dice are the scripted value plus one,
 * but mast loss compares the value as it stands. A turn has its melee before the playback and the
 * ships' own steps, and a battle that ends in the melee skips both.
 */
#include "battle/turn.h"

#include "battle/default_moves.h"
#include "battle/fouling.h"
#include "platform/backend.h"
#include "rules_fixture.h"

namespace {

// The base SetUp comes first because the lines after it write to Status and lay out the ships. The
// two ships, one to a side, are 1000 yards apart, within the 3000 that keep a battle going.
class Turn : public RulesTest {
 protected:
  void SetUp() override {
    RulesTest::SetUp();
    Status->running = 1;
    MakeBattle({{1, {0, 0}, EAST}, {2, {0, 1000}, EAST}});
  }
};

TEST_F(Turn, MastLossChances) {
  // Between wind 4 and 6 a step of wind adds 10, sail 4 adds 10 over sail 2, and rates 6 and 7 add
  // 10 over the lower ones, with 0 as the floor: rate 6 with sail 4 goes 10, 20, 30, and rate 5
  // goes 0, 10, 20. Outside those winds, at sail 1, or for rates 0 and 8, the chance is 0.
  const struct {
    int rate, sail, wind, chance;
  } cases[] = {
      {1, 2, 4, 0},  {1, 2, 5, 0},  {5, 2, 6, 10}, {1, 4, 4, 0},  {3, 4, 5, 10}, {5, 4, 6, 20},
      {6, 2, 4, 0},  {6, 2, 5, 10}, {7, 2, 6, 20}, {6, 4, 4, 10}, {7, 4, 5, 20}, {6, 4, 6, 30},
      {6, 1, 6, 0},  {6, 4, 3, 0},  {6, 4, 7, 0},  {8, 4, 6, 0},  {0, 4, 6, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(MastLossChance(c.rate, c.sail, c.wind), c.chance) << c.rate << "/" << c.sail << "/" << c.wind;

  // The second of two draws decides: 1 in 10 for 10%, 1..3 for 30%.
  const struct {
    int rate, d;
    bool lost;
  } rolls[] = {{3, 1, true}, {3, 2, false}, {3, 0, false}, {6, 3, true}, {6, 4, false}};
  Status->windStrength = 6;
  for (const auto& r : rolls) {
    MakeBattle({{1, {0, 0}, EAST, r.rate}, {2, {0, 1000}, EAST}});
    // In wind 6, rate 3 with sail 2 has a chance of 10 and rate 6 with sail 4 one of 30, the two
    // chances the rolls are written for.
    Ship(0).sailSetting = r.rate == 3 ? 2 : 4;
    random_for_test::Script({99, r.d});
    CheckMastLoss(0);
    EXPECT_EQ(Ship(0).current.rigging[1] == 0, r.lost) << r.rate << " d " << r.d;
    EXPECT_EQ(random_for_test::DrawCount(), 2u);
  }
}

TEST_F(Turn, WhichMastGoes) {
  Status->windStrength = 6;
  SHIPCLASS& s = Ship(0);
  s.sailSetting = 2;
  s.SetName("Lively");
  // The main mast goes first while any of it stands, even at 2 against 3. After that the larger of
  // fore and mizzen goes, the fore mast on a tie. A mast falls whole, to 0, and the total follows.
  // With no mast left nothing changes and no notice appears.
  const struct {
    int fore, main, mizzen;
    int foreAfter, mainAfter, mizzenAfter;
    const char* text;
  } cases[] = {
      {3, 2, 3, 3, 0, 3, "The Lively has lost its Main mast!"},
      {3, 0, 3, 0, 0, 3, "The Lively has lost its Fore mast!"},
      {2, 0, 3, 2, 0, 0, "The Lively has lost its Mizzen mast!"},
      {0, 0, 0, 0, 0, 0, nullptr},
  };
  for (const auto& c : cases) {
    s.current.rigging[0] = static_cast<int8_t>(c.fore);
    s.current.rigging[1] = static_cast<int8_t>(c.main);
    s.current.rigging[2] = static_cast<int8_t>(c.mizzen);
    notice::ClearRecorded();
    random_for_test::Script({0, 1});
    CheckMastLoss(0);
    EXPECT_EQ(s.current.rigging[0], c.foreAfter);
    EXPECT_EQ(s.current.rigging[1], c.mainAfter);
    EXPECT_EQ(s.current.rigging[2], c.mizzenAfter);
    EXPECT_EQ(s.current.riggingTotal, c.foreAfter + c.mainAfter + c.mizzenAfter);
    if (c.text) {
      ASSERT_EQ(notice::Recorded().size(), 1u);
      EXPECT_EQ(notice::Recorded()[0].title, "Sail Damage");
      EXPECT_EQ(notice::Recorded()[0].text, c.text);
    } else {
      EXPECT_TRUE(notice::Recorded().empty());
    }
  }
  // With this value the mast is still lost, but no notice is put up.
  AIPlaysAll = 7;
  s.current.rigging[1] = 5;
  notice::ClearRecorded();
  random_for_test::Script({0, 1});
  CheckMastLoss(0);
  EXPECT_EQ(s.current.rigging[1], 0);
  EXPECT_TRUE(notice::Recorded().empty());
}

TEST_F(Turn, ReloadingAndTheSelectedBroadside) {
  SHIPCLASS& s = Ship(0);
  // Port is -1 and starboard 1. Port needs two updates: the first leaves it unloaded and moves the
  // selection to starboard, the second loads it and brings the selection back.
  s.port.loaded = 0;
  s.port.reloadTurns = 2;
  s.port.shotType = 3;
  s.starboard.loaded = 0;
  s.starboard.shotType = 0;
  s.selectedBroadside = -1;
  UpdateReloading(0);
  EXPECT_EQ(s.port.loaded, 0);
  EXPECT_EQ(s.selectedBroadside, 1);  // handed over though starboard is not loaded either
  EXPECT_EQ(s.port.loadedShot, 3);
  EXPECT_EQ(s.port.newLoad, 0);
  EXPECT_EQ(s.starboard.newLoad, 1);
  EXPECT_EQ(s.loadsLeft, 1);
  UpdateReloading(0);
  EXPECT_EQ(s.port.loaded, 1);
  EXPECT_EQ(s.selectedBroadside, -1);

  s.current.cannon[1] = 0;  // starboard has lost every gun
  s.starboard.target = 1;
  s.starboard.maxRange = 2000;
  // 7 is neither side, so the update leaves it alone while it clears the gunless broadside's
  // target and range.
  s.selectedBroadside = 7;
  UpdateReloading(0);
  EXPECT_EQ(ShipNumber(s.starboard.target), kNoShip);
  EXPECT_EQ(s.starboard.maxRange, 0);
  EXPECT_EQ(s.starboard.active, 1);
  EXPECT_EQ(s.starboard.newLoad, 1);
  EXPECT_EQ(s.selectedBroadside, 7);
}

TEST_F(Turn, SailOrdersTakeEffectWhenTheirCountdownRunsOut) {
  SHIPCLASS& s = Ship(0);
  s.sailSetting = 1;
  s.sailOrder = 4;
  // A countdown of 3 means that the third update carries out the order: sail 4 is set, the order
  // goes back to -1 for none, and the crew share falls from 35 to 20. A fourth update finds
  // nothing to do.
  s.sailOrderTurns = 3;
  s.sailOrderCrewPct = 35;
  UpdateSailChange(0);
  UpdateSailChange(0);
  EXPECT_EQ(s.sailSetting, 1);
  UpdateSailChange(0);
  EXPECT_EQ(s.sailSetting, 4);
  EXPECT_EQ(s.sailOrder, -1);
  EXPECT_EQ(s.sailOrderCrewPct, 20);
  EXPECT_EQ(s.sailOrderTurns, 0);
  UpdateSailChange(0);
  EXPECT_EQ(s.sailSetting, 4);
}

TEST_F(Turn, TheWindChangesOnTheDice) {
  // The first die must reach the threshold, or the wind stays as it is. Then come one die for
  // strength and one for direction, drawn even if neither changes anything. In the second row 6
  // reaches 6, 1 lowers strength 3 to 2 and 7 turns North to North-East: two changes, but one
  // redraw.
  const struct {
    int threshold, strength;
    uint8_t direction;
    std::vector<int32_t> draws;
    int changes, strengthAfter;
    uint8_t directionAfter;
  } cases[] = {
      {6, 3, NORTH, {4}, 0, 3, NORTH},                // 5 is below 6: one draw only
      {6, 3, NORTH, {5, 0, 6}, 2, 2, NORTH_EAST},     // 1 lowers; 7 turns one point clockwise
      {1, 0, NORTH, {0, 0, 7}, 1, 0, NORTH_WEST},     // already becalmed; 8 counter-clockwise
      {1, 7, NORTH, {0, 9, 8}, 1, 7, EAST},           // a Hurricane rises no further; 9: two clockwise
      {1, 6, NORTH, {0, 7, 9}, 2, 7, WEST},           // 8 raises; 10: two counter-clockwise
      {1, 3, NORTH, {0, 4, 5}, 0, 3, NORTH},
  };
  for (const auto& c : cases) {
    Status->windThreshold = static_cast<int8_t>(c.threshold);
    Status->windStrength = static_cast<int8_t>(c.strength);
    Status->windDirection = c.direction;
    ui.windRedraws = 0;
    random_for_test::Script(c.draws);
    EXPECT_EQ(ChangeWind(), c.changes);
    EXPECT_EQ(random_for_test::DrawCount(), c.draws.size());
    EXPECT_EQ(Status->windStrength, c.strengthAfter);
    EXPECT_EQ(Status->windDirection, c.directionAfter);
    EXPECT_EQ(ui.windRedraws, c.changes ? 1 : 0);
  }
}

TEST_F(Turn, WeatherRulesForTheComputersSailOrders) {
  // These are not the figures of MastLossChance: rate 6 with sail 4 in wind 6 is 20 here and 30
  // there.
  const struct {
    int wind, rate, sail, risk;
  } risks[] = {{3, 7, 4, 0}, {4, 7, 4, 10}, {4, 7, 2, 0}, {4, 3, 4, 0}, {5, 3, 4, 10}, {5, 6, 2, 10},
               {6, 6, 4, 20}, {6, 3, 2, 0},  {7, 1, 2, 100}, {7, 1, 1, 0}};
  SHIPCLASS& s = Ship(0);
  for (const auto& r : risks) {
    Status->windStrength = static_cast<int8_t>(r.wind);
    s.rate = static_cast<int16_t>(r.rate);
    s.sailSetting = static_cast<uint8_t>(r.sail);
    EXPECT_EQ(WeatherSailRisk(0), r.risk) << r.wind << "/" << r.rate << "/" << r.sail;
    s.sailOrder = -1;
    // A risk calls for the next setting down, 4 to 2 or 2 to 1. 0 means no new order, which is
    // also the answer while one is pending.
    EXPECT_EQ(NeedsSailReduction(0), r.risk == 0 ? 0 : r.sail == 4 ? 2 : 1);
    s.sailOrder = 2;
    EXPECT_EQ(NeedsSailReduction(0), 0);
  }

  // A's setting, A's pending order, B's pending order, the wind; the order that follows B.
  const struct {
    int a, aOrder, bOrder, wind, result;
  } matches[] = {
      {2, -1, 1, 4, 0}, {2, -1, 1, 0, 0}, {2, -1, -1, 2, 0}, {2, -1, 2, 2, 0}, {2, 4, 4, 2, 0},
      {4, -1, 1, 2, 2}, {2, -1, 1, 2, 1}, {1, -1, 1, 2, 0}, {4, 2, 1, 2, 1},  {4, 4, 1, 2, 2},
      {1, -1, 2, 2, 2}, {4, 1, 2, 2, 2},  {4, 4, 2, 2, 2},
      {1, -1, 4, 2, 2}, {2, -1, 4, 2, 4}, {1, 1, 4, 2, 2},  {1, 2, 4, 2, 4},
      {4, -1, 0, 2, 2}, {2, -1, 0, 2, 1}, {2, 1, 0, 2, 0},  // B's order 0
  };
  for (const auto& m : matches) {
    Status->windStrength = static_cast<int8_t>(m.wind);
    Ship(0).sailSetting = static_cast<uint8_t>(m.a);
    Ship(0).sailOrder = static_cast<int8_t>(m.aOrder);
    Ship(1).sailSetting = 2;
    Ship(1).sailOrder = static_cast<int8_t>(m.bOrder);
    EXPECT_EQ(MatchSailOrder(0, 1), m.result) << m.a << "/" << m.aOrder << "/" << m.bOrder << "/" << m.wind;
  }
}

TEST_F(Turn, AMeleeThatEndsTheBattleSkipsThePlaybackAndTheShipsSteps) {
  platform::SetBackendForTest(platform::BackendKind::Headless);
  MakeBattle({{1, {0, 0}, EAST}, {2, {0, 0}, EAST}});
  // The ships' steps would change these: the port reload would run down and fouledThisTurn would
  // be cleared. Finding them untouched shows that the turn stopped after the melee's single draw.
  Ship(0).port.reloadTurns = 1;
  Ship(0).lastCritical = 1313;
  Ship(0).fouledThisTurn = 1;
  FoulGroup({0, 1});
  AIPlaysAll = 7;
  random_for_test::Script({24});  // side 1 captures side 2
  ExecuteTurn();
  EXPECT_FALSE(Status->running);
  EXPECT_EQ(random_for_test::DrawCount(), 1u);
  EXPECT_EQ(Ship(0).port.reloadTurns, 1);
  EXPECT_EQ(Ship(0).fouledThisTurn, 1);
  EXPECT_EQ(Ship(0).lastCritical, -1);  // cleared as the turn begins
  EXPECT_EQ(ui.refreshes, 0);           // no playback
}

TEST_F(Turn, AWholeTurnEndsWithEveryShipsSteps) {
  platform::SetBackendForTest(platform::BackendKind::Headless);
  Status->windStrength = 4;  // two mast-loss draws per ship, struck ships included
  Ship(1).state = 4;
  Ship(1).port.reloadTurns = 1;
  Ship(0).grappleFailures = 1;
  Ship(0).lastCritical = 1313;
  for (int i : {0, 1}) Ship(i).port.loaded = Ship(i).starboard.loaded = 0;
  Ship(1).state = 1;
  SeedRandom(5);
  ExecuteTurn();
  EXPECT_TRUE(Status->running);
  // Two ships at two draws each make 4, so no other step of this turn draws.
  EXPECT_EQ(random_for_test::DrawCount(), 4u);
  EXPECT_EQ(Ship(1).port.loaded, 1);
  EXPECT_EQ(Ship(0).grappleFailures, 0);
  EXPECT_EQ(Ship(0).lastCritical, -1);
  EXPECT_EQ(ui.refreshes, 1);
}

TEST_F(Turn, TheBattleEndsAtTheThirdTurnEndApart) {
  MakeBattle({{1, {0, 0}, EAST}, {2, {0, 3001}, EAST}});
  // The caller keeps the count of turn ends apart, and GameOverTest raises or clears it. Two at
  // 3001 yards, one at 3000 that resets it, then three more in a row: only the last ends the
  // battle and puts up the notice.
  uint8_t apart = 0;
  EXPECT_FALSE(GameOverTest(apart));
  EXPECT_FALSE(GameOverTest(apart));
  Ship(1).position.y = 3000;  // within range again: the count starts over
  EXPECT_FALSE(GameOverTest(apart));
  EXPECT_EQ(apart, 0);
  Ship(1).position.y = 3001;
  EXPECT_FALSE(GameOverTest(apart));
  EXPECT_FALSE(GameOverTest(apart));
  EXPECT_TRUE(notice::Recorded().empty());
  EXPECT_TRUE(GameOverTest(apart));
  EXPECT_FALSE(Status->running);
  ASSERT_EQ(notice::Recorded().size(), 1u);
  EXPECT_EQ(notice::Recorded()[0].title, "Game Over");
  EXPECT_EQ(notice::Recorded()[0].text, "Teams have sailed and remained too far apart.");

  // A campaign battle ends without the box.
  Status->running = 1;
  GameSetup = std::make_unique<GAMESETUP>();
  GameSetup->gameType = kGameCampaign;
  // Two turn ends are already counted, so the next call is the third.
  apart = 2;
  notice::ClearRecorded();
  EXPECT_TRUE(GameOverTest(apart));
  EXPECT_TRUE(notice::Recorded().empty());
}

TEST_F(Turn, TheBattleEndsWhenASideOrBothHaveNoShipInPlay) {
  uint8_t apart = 0;
  EXPECT_FALSE(GameOverTest(apart));
  Ship(0).state = 4;
  Ship(1).state = 3;
  EXPECT_TRUE(GameOverTest(apart));  // both gone at once: over all the same
  EXPECT_FALSE(Status->running);
}

}  // namespace

namespace {

TEST_F(Turn, AGrappleInOneTurnBringsAMeleeInTheNext) {
  platform::SetBackendForTest(platform::BackendKind::Headless);
  Status->windDirection = EAST;  // both reach North on the beam
  MakeBattle({{1, {0, 0}, NORTH}, {2, {30, 0}, NORTH}});
  Ship(0).grappleTarget = 1;
  Ship(0).orders = 2;
  for (int i : {0, 1}) Ship(i).port.loaded = Ship(i).starboard.loaded = 0;
  AssignDefaultMoves();
  // The grapple die (4: enough), then the unfouling die of the group (10: they stay fouled).
  random_for_test::Script({3, 9});
  ExecuteTurn();
  EXPECT_EQ(random_for_test::DrawCount(), 2u);
  ASSERT_TRUE(IsFouled(Ship(0)));
  EXPECT_TRUE(IsFouled(Ship(1)));
  ASSERT_EQ(notice::Recorded().size(), 1u);
  EXPECT_EQ(notice::Recorded()[0].text, "The S0, and the S1 have grappled.");
  EXPECT_EQ(Ship(0).fouledThisTurn, 0);  // cleared with the turn's end
  // Both drift for the rest of the turn: far short of a whole turn's run.
  EXPECT_LT(Ship(0).position.y, ShipSpeed(Ship(0)) * 50);

  AssignDefaultMoves();  // fouled ships are left alone
  random_for_test::Script({24, 9});  // the melee: side 1 wins and captures
  ExecuteTurn();
  EXPECT_EQ(notice::Recorded().back().title, "Melee Results");
  // State 3 marks the captured ship; it was the only one on side 2, so the battle ends with it.
  EXPECT_EQ(Ship(1).state, 3);
  EXPECT_FALSE(Status->running);
}

}  // namespace
