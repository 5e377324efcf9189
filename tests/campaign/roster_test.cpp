#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "battle/battle_file.h"
#include "battle/game_file.h"
#include "battle/sailing.h"
#include "campaign/roster.h"
#include "campaign_support.h"
#include "services/random.h"

namespace {

TEST(CampaignRoster, BothListsComeFromTheCampaignRecordsOfTheirNation) {
  CampaignScratch scratch;
  const std::vector<READ_SHIPREF> us = LoadShipRoster(kRosterUs);
  const std::vector<READ_SHIPREF> british = LoadShipRoster(kRosterBritish);
  ASSERT_EQ(us.size(), 16u);
  ASSERT_EQ(british.size(), 34u);
  for (size_t slot = 0; slot < us.size(); ++slot) {
    EXPECT_EQ(us[slot].country[0], 'A') << slot;
    EXPECT_EQ(us[slot].data.costOrSlot, static_cast<int16_t>(slot));
    EXPECT_NE(us[slot].data.rate, 8);
  }
  for (size_t slot = 0; slot < british.size(); ++slot) {
    const READ_SHIPREF& e = british[slot];
    EXPECT_EQ(e.country[0], 'B') << slot;
    EXPECT_STREQ(e.data.quality, "Crack");
    EXPECT_EQ(e.data.costOrSlot, static_cast<int16_t>(slot));
    if (slot < static_cast<size_t>(kBritishWarships) && e.className != "Privateer") {
      EXPECT_EQ(e.className.find(' '), std::string::npos) << e.className;
    }
  }
}

TEST(CampaignRoster, AnEntryBecomesABattleShip) {
  CampaignScratch scratch;
  READ_SHIPREF entry;
  entry.country = "British";
  entry.className = "Sloop";
  entry.name = "Alert";
  entry.data.kind = 'C';
  entry.data.rate = 6;
  entry.data.sailRate = 2;
  entry.data.guns = 20;
  entry.data.victoryPoints = 12;
  entry.data.crew = 101;
  entry.data.hull = 0x0110;  // only the low byte counts
  entry.data.rigging[0] = 5;
  entry.data.rigging[1] = 6;
  entry.data.rigging[2] = 4;
  entry.data.cannonPort = 8;
  entry.data.cannonStarboard = 9;
  entry.data.carronadesPort = 2;
  entry.data.carronadesStarboard = 1;
  std::memcpy(entry.data.quality, "Crack", 5);
  ShipHdr = std::make_unique<SHIPCLASSHDR>(4);
  for (int i = 1; i <= 3; ++i) AddRosterShip(entry, i);

  const SHIPCLASS& s = ShipHdr->ships[1];
  EXPECT_EQ(s.type, 5);  // sloop
  EXPECT_EQ(s.nation, 1);
  EXPECT_EQ(s.heading, NORTH);
  EXPECT_EQ(s.sailSetting, 1);
  EXPECT_EQ(s.side, 1);
  EXPECT_EQ(s.original.hull, 0x10);
  EXPECT_EQ(s.original.riggingTotal, 15);
  EXPECT_EQ(s.original.cannon[0], 8);
  EXPECT_EQ(s.original.cannon[1], 9);
  EXPECT_EQ(s.original.cannonTotal, 17);
  EXPECT_EQ(s.original.carronadeTotal, 3);
  EXPECT_EQ(s.current.crew, 101);
  EXPECT_EQ(s.stationMen[0], 90);  // nine men in ten at the guns
  EXPECT_EQ(s.stationMen[2], 11);
  ASSERT_NE(s.path, nullptr);
  // Three ships of one entry: the name, then the name with 1 and with 2.
  EXPECT_EQ(ShipHdr->ships[1].name, "Alert");
  EXPECT_EQ(ShipHdr->ships[2].name, "Alert 1");
  EXPECT_EQ(ShipHdr->ships[3].name, "Alert 2");
}

TEST(CampaignEnemies, WarshipPicksFollowTheDie) {
  struct Case {
    int roll, index;
  };
  for (const Case& c : {Case{-9, 12}, Case{-1, 27}, Case{0, 2}, Case{1, 10}, Case{10, 10}, Case{11, 5}, Case{34, 9},
                        Case{66, 25}, Case{67, 0}, Case{76, 4}, Case{95, 11}, Case{99, 21}, Case{100, 23},
                        Case{-10, -1}, Case{101, -1}})
    EXPECT_EQ(WarshipForRoll(c.roll), c.index) << c.roll;

  // A sixth rate, ten off every roll, never meets the ships of the top ten rolls and meets
  // each of those of rolls -9..0 on one roll more than another ship would.
  std::map<int, int> plain, sixth;
  for (int roll = 1; roll <= 100; ++roll) {
    ++plain[WarshipForRoll(roll)];
    ++sixth[WarshipForRoll(roll - 10)];
  }
  for (int index : {19, 22, 11, 3, 16, 17, 21, 23}) EXPECT_EQ(sixth[index], 0) << index;
  for (int index : {12, 13, 14, 15, 26, 25, 0, 1, 27, 2}) EXPECT_EQ(sixth[index], plain[index] + 1) << index;

  for (int i = 0; i < 50; ++i) {
    const int m = PickMerchantman();
    EXPECT_GE(m, 28);
    EXPECT_LE(m, 33);
  }
}

// The player's ship and n British ships, ready to be placed.
void Fleet(uint8_t playerHeading, int n) {
  Status = std::make_unique<GAMESTATUS>();
  Status->windDirection = WEST;
  ShipHdr = std::make_unique<SHIPCLASSHDR>(n + 1);
  for (int i = 0; i <= n; ++i) {
    FitOut(ShipHdr->ships[static_cast<size_t>(i)], i == 0 ? 5 : 6, Point{1000, -2000}, i == 0 ? playerHeading : 1,
           static_cast<int8_t>(i == 0 ? 1 : 2));
  }
}

TEST(CampaignEnemies, FormationsStandAroundThePlayersShip) {
  CampaignScratch scratch;
  // Formation 0, shift 3+2 (North, clockwise): a line ahead at 600, 712 and 824 yards; the
  // strongest ship (fewest rate) nearest.
  Fleet(NORTH, 3);
  ShipHdr->ships[3].rate = 4;
  random_for_test::Script({0, 2});
  BritishShipPlacement(3);
  EXPECT_EQ(ShipHdr->ships[3].position, (Point{1000, -1400}));
  EXPECT_EQ(ShipHdr->ships[1].position, (Point{1000, -1288}));
  EXPECT_EQ(ShipHdr->ships[2].position, (Point{1000, -1176}));
  EXPECT_EQ(ShipHdr->ships[1].heading, SOUTH_WEST);

  struct Case {
    uint8_t player;
    int shiftDraw;
    uint8_t british;
    Point first;  // the first ship's offset from the player
  };
  // Headed East the line lies to the East; SouthEast turned 5 points clockwise is North;
  // South turned 5 points the other way is NorthWest.
  for (const Case& c : {Case{EAST, 0, SOUTH_WEST, {600, 0}}, Case{SOUTH_EAST, 2, NORTH, {424, -424}},
                        Case{SOUTH, 2, NORTH_WEST, {0, -600}}, Case{NORTH_WEST, 0, SOUTH, {-424, 424}}}) {
    Fleet(c.player, 1);
    random_for_test::Script({0, c.shiftDraw});
    BritishShipPlacement(1);
    EXPECT_EQ(ShipHdr->ships[1].heading, c.british) << int{c.player};
    EXPECT_EQ(ShipHdr->ships[1].position, (Point{1000 + c.first.x, -2000 + c.first.y})) << int{c.player};
  }

  // A British heading into the wind is drawn again.
  Fleet(NORTH, 1);
  Status->windDirection = SOUTH_EAST;  // North + 3
  random_for_test::Script({0, 0, 1});
  BritishShipPlacement(1);
  EXPECT_EQ(ShipHdr->ships[1].heading, SOUTH);
}

TEST(CampaignEnemies, TheBattleIsWrittenToTheCampaignFile) {
  CampaignScratch scratch;
  const std::vector<READ_SHIPREF> british = LoadShipRoster(kRosterBritish);
  Fleet(NORTH, 0);
  ShipHdr->ships[0].name = "Essex";
  ShipHdr->ships[0].CreatePath();
  AddEnemyShips(british, {28, 28, 5});

  ASSERT_EQ(LoadTurn("TOLM0007"), 1);
  ASSERT_EQ(ShipHdr->count, 4);
  EXPECT_EQ(Status->side1Ships, 1);
  EXPECT_EQ(Status->side2Ships, 3);
  EXPECT_EQ(Status->windStrength, 3);
  EXPECT_EQ(Status->turn, 1);
  EXPECT_EQ(ShipHdr->ships[0].name, "ESSEX");  // game files keep names in capitals
  EXPECT_EQ(ShipHdr->ships[0].position, (Point{0, 0}));
  EXPECT_NE(ShipHdr->ships[0].heading, Status->windDirection);
  EXPECT_EQ(ShipHdr->ships[1].name, "SERINGAPATAM");
  EXPECT_EQ(ShipHdr->ships[2].name, "SERINGAPATAM 1");
  for (int i = 1; i <= 3; ++i) {
    const SHIPCLASS& s = ShipHdr->ships[static_cast<size_t>(i)];
    EXPECT_EQ(s.side, 2);
    EXPECT_EQ(s.nation, 1);
    EXPECT_EQ(s.aiControl, 7);
    EXPECT_NE(s.heading, Status->windDirection);
    EXPECT_GE(Distance(s.position, Point{0, 0}), 600);
  }
}

}  // namespace
