// Ship records, the ship table and the rules over whole records.
#include <gtest/gtest.h>

#include "battle_support.h"
#include "battle/ship.h"

namespace {

// An index must not exceed the count, and the array must hold that record. The full table of 3
// refuses 3 for want of a record; the table of 25 with a count of 2 accepts 2 and refuses 3,
// though record 3 exists.
TEST(ShipTable, ShipItemAcceptsTheCountOnlyWhereARecordIsThere) {
  SHIPCLASSHDR table(3);
  EXPECT_EQ(ShipItem(&table, 2), &table.ships[2]);
  EXPECT_EQ(FatalText([&] { ShipItem(&table, 3); }), "Tried to access ShipItem element (3) out of scope!\n");
  EXPECT_EQ(FatalText([&] { ShipItem(&table, 4); }), "Tried to access ShipItem element (4) out of scope!\n");
  EXPECT_EQ(FatalText([&] { ShipItem(&table, -1); }), "Tried to access ShipItem element (-1) out of scope!\n");

  // The builder's table of 25 with two ships placed: the next free record is there.
  SHIPCLASSHDR builder(25);
  builder.count = 2;
  EXPECT_EQ(ShipItem(&builder, 2), &builder.ships[2]);
  EXPECT_EQ(FatalText([&] { ShipItem(&builder, 3); }), "Tried to access ShipItem element (3) out of scope!\n");

  SHIPCLASSHDR empty;
  EXPECT_EQ(empty.side1Count, 255);
  EXPECT_EQ(FatalText([&] { ShipItem(&empty, 0); }), "Tried to access ShipItem before being allocated\n");
}

TEST(ShipRecord, CopyDuplicatesOwnedPartsAndKeepsItsCriticalHit) {
  SHIPCLASS a;
  a.SetName("Java");
  a.CreatePath();
  a.path->AddMove(0, 0, std::nullopt, 0, 1);
  a.fouledWith = std::make_unique<bitVector>(3);
  a.CreateAI();
  a.lastCritical = 909;
  a.current.hull = 11;
  SHIPCLASS b;
  // b gets its own fouling set and AI first, so the empty pointers afterwards show that Copy drops
  // what the target had, not merely that it leaves these parts uncopied.
  b.fouledWith = std::make_unique<bitVector>(3);
  b.CreateAI();
  b.lastCritical = -1;
  b.Copy(a);
  EXPECT_EQ(b.name, "Java");
  ASSERT_TRUE(b.path);
  EXPECT_NE(b.path.get(), a.path.get());
  // The copied path must point back to its new owner; otherwise b's path would still refer to a.
  EXPECT_EQ(b.path->ship, &b);
  EXPECT_EQ(b.path->count, 1);
  EXPECT_FALSE(b.fouledWith);
  EXPECT_FALSE(b.ai);
  EXPECT_EQ(b.lastCritical, -1);
  EXPECT_EQ(b.current.hull, 11);
  a.name = "Changed";
  a.path->count = 0;
  EXPECT_EQ(b.name, "Java");
  EXPECT_EQ(b.path->count, 1);
}

// State, orders, grapple target, fouling and AI go back to their starting values, while hull
// damage and position stay. The ship still has a path afterwards, but an empty one.
TEST(ShipRecord, ResetReadiesACampaignShipAndKeepsItsDamage) {
  SHIPCLASS s;
  FitOut(s, 5, {10, 20}, 4, 1);
  s.current.hull = 3;
  s.state = 4;
  s.aiControl = 7;
  s.grappleTarget = 2;
  s.port.loaded = 0;
  s.sailOrder = 2;
  s.CreateAI();
  s.fouledWith = std::make_unique<bitVector>(2);
  s.CreatePath();
  s.path->count = 5;
  s.Reset();
  EXPECT_EQ(s.state, 1);
  EXPECT_EQ(s.aiControl, 0);
  EXPECT_EQ(s.grappleTarget, -1);
  EXPECT_EQ(s.port.loaded, 1);
  EXPECT_EQ(s.sailOrder, -1);
  EXPECT_EQ(s.sailSetting, 1);
  EXPECT_EQ(s.helmFlag, 0);
  EXPECT_FALSE(s.ai);
  EXPECT_FALSE(s.fouledWith);
  ASSERT_TRUE(s.path);
  EXPECT_EQ(s.path->count, 0);
  EXPECT_EQ(s.current.hull, 3);
  EXPECT_EQ(s.position, (Point{10, 20}));
}

TEST(ShipRules, LossAndCrewPercentages) {
  SHIPCLASS s;
  FitOut(s, 5, {}, 1, 1);
  s.original.carronades[0] = s.original.carronades[1] = 0;
  s.original.carronadeTotal = 0;
  s.carronadeLossPct[0] = 77;
  s.current.hull = 5;
  s.current.crew = 150;
  s.current.cannon[1] = 0;
  UpdateDamagePctg(s);
  EXPECT_EQ(s.hullLossPct, 75);
  EXPECT_EQ(s.crewLossPct, 25);
  EXPECT_EQ(s.cannonLossPct[1], 100);
  EXPECT_EQ(s.carronadeLossPct[0], 77);  // no carronades: left alone

  // Nothing to lose counts as nothing lost, never a division by zero.
  SHIPCLASS bare;
  UpdateDamagePctg(bare);
  EXPECT_EQ(bare.hullLossPct, 0);
  EXPECT_EQ(LossPercent(bare), 0);
  UpdateCrewPctg(bare);
  EXPECT_EQ(bare.stationShare[0], 0);

  s.original.crew = 200;
  s.stationMen[0] = 57;
  UpdateCrewPctg(s);
  // Shares are in thousandths, not per cent: 57 men of 200 give 57 x 1000 / 200 = 285.
  EXPECT_EQ(s.stationShare[0], 285);
}

TEST(ShipRules, StrengthAndVictoryPoints) {
  SHIPCLASS s;
  FitOut(s, 5, {}, 1, 1);
  s.crewQuality = 4;
  s.current.crew = 150;
  EXPECT_EQ(CrewStrength(s), 3750);

  s.current = s.original;
  // The losses are 10 hull, 5 rigging and 2 gun points, 17 together; the 60 men lost are not among
  // the points that LossPercent counts.
  s.current.hull = static_cast<int8_t>(s.current.hull - 10);
  s.current.riggingTotal = static_cast<int8_t>(s.current.riggingTotal - 5);
  s.current.cannonTotal = static_cast<uint8_t>(s.current.cannonTotal - 2);
  s.current.crew = static_cast<int16_t>(s.current.crew - 60);
  EXPECT_EQ(ShipVictoryPoints(s), 9);
  // The same damage now scores 44 instead of 9, with the ship out of play and a value of 300 of
  // its own.
  s.state = 4;
  s.victoryPoints = 300;
  EXPECT_EQ(ShipVictoryPoints(s), 44);

  // 17 of 78 points gone: 100 - 100 x 61 / 78 = 21.8, truncated
  s.current.carronadeTotal = s.original.carronadeTotal;
  EXPECT_EQ(LossPercent(s), 21);
}

TEST(ShipRules, TalliesTouchOnlyKnownCodes) {
  int8_t rigging[4] = {5, 6, 7, 18};
  // Code 4 picks element 2 (7 + 2 = 9), and element 3 is the running total (18 + 2 = 20). Code 3
  // matches no element and leaves both as they were.
  AddToTally4(rigging, 4, 2);
  AddToTally4(rigging, 3, 9);
  EXPECT_EQ(rigging[2], 9);
  EXPECT_EQ(rigging[3], 20);
  int8_t guns[2] = {3, 4};
  uint8_t total = 7;
  // Here the total is kept outside the array: code 2 takes one from guns[1], 4 to 3, and one from
  // the total, 7 to 6. Code 4 has no element in this shorter tally and changes nothing.
  AddToTally3(guns, total, 2, -1);
  AddToTally3(guns, total, 4, 5);
  EXPECT_EQ(guns[1], 3);
  EXPECT_EQ(total, 6);
}

TEST(SideQueries, FirstLastAndPlayable) {
  BattleScratch scratch;
  MakeBattle(2, 3);
  EXPECT_EQ(FirstShip(2), 2);
  EXPECT_EQ(LastShip(1), 1);
  EXPECT_EQ(LastShip(2), 4);
  // The result is a set of bits, 1 for side 1 and 2 for side 2, so 3 means that both have a ship
  // in play. States 3 and 4 both take a ship out.
  EXPECT_EQ(PlayableTeams(), 3);
  ShipHdr->ships[0].state = 4;
  ShipHdr->ships[1].state = 3;
  EXPECT_EQ(PlayableTeams(), 2);
  CheckPlayableTeams();
  EXPECT_EQ(Status->running, 0);

  // With no ships on side 2 the queries fail even for team 1, and the message names team 2.
  Status->side2Ships = 0;
  EXPECT_EQ(FatalText([] { FirstShip(1); }), "* ERROR * FirstShip - Team 2 does not have ships defined for it!\n");
  ASSERT_FALSE(notice::Recorded().empty());
  EXPECT_EQ(notice::Recorded().back().title, "Error");
  EXPECT_EQ(FatalText([] { LastShip(1); }), "* ERROR * LastShip - Team 2 does not have ships defined for it!\n");
}

TEST(SideQueries, BothSidesOutOfPlayEndTheBattleAfterTheNotice) {
  BattleScratch scratch;
  MakeBattle(1, 1);
  ShipHdr->ships[0].state = 4;
  ShipHdr->ships[1].state = 4;
  CheckPlayableTeams();
  ASSERT_EQ(notice::Recorded().size(), 1u);
  EXPECT_EQ(notice::Recorded()[0].title, "Debug Msg");
  EXPECT_EQ(notice::Recorded()[0].text, "Neither team is playable!  Both destroyed!?!");
  EXPECT_EQ(Status->running, 0);
}

TEST(SideQueries, TeamsTooFarApart) {
  BattleScratch scratch;
  MakeBattle(1, 1);
  // The limit is on the straight-line distance, and exactly 3000 is still together: 1800 and 2400
  // yards make 3000. The last row's squares are beyond 32 bits and must still count as apart.
  struct Case {
    Point other;
    bool apart;
  } cases[] = {{{3000, 0}, false}, {{3001, 0}, true}, {{1800, 2400}, false}, {{2000000000, -2000000000}, true}};
  for (const Case& c : cases) {
    ShipHdr->ships[1].position = c.other;
    EXPECT_EQ(TeamsTooFarApart(), c.apart) << c.other.x;
  }
  ShipHdr->ships[1].state = 4;
  EXPECT_FALSE(TeamsTooFarApart());
}

TEST(LetterCodes, NationsAndQualities) {
  // An unknown letter falls back to a default: nation 0, the same as A, and quality 1, the same as
  // P.
  const std::pair<char, int> nations[] = {{'A', 0}, {'a', 0}, {'B', 1}, {'b', 1}, {'F', 2}, {'f', 2},
                                          {'S', 3}, {'s', 3}, {'X', 0}, {'\0', 0}};
  for (auto [letter, nation] : nations) EXPECT_EQ(NationFromLetter(letter), nation) << letter;
  const std::pair<char, int> qualities[] = {{'P', 1}, {'g', 2}, {'A', 3}, {'c', 4}, {'E', 5}, {'Z', 1}};
  for (auto [letter, quality] : qualities) EXPECT_EQ(CrewQualityFromLetter(letter), quality) << letter;
}

}  // namespace
