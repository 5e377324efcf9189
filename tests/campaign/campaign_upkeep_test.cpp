/*
 * Checks the housekeeping around campaigns: which leftover files a purge removes, and how new
 * scores enter the high-score table. The file tests plant their files in a scratch directory, run
 * the upkeep call, then look at what remains. The merge test works on tables in memory, where the
 * fill count has to travel along with the table.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "campaign/campaign_upkeep.h"
#include "campaign/cruise_data.h"
#include "campaign_support.h"
#include "platform/host_files.h"

namespace {

HiScoreEntry Score(int score, const char* name) {
  HiScoreEntry e;
  e.score = static_cast<int16_t>(score);
  std::strncpy(e.name, name, kHiScoreNameRoom);
  return e;
}

TEST(CampaignUpkeep, OnlySavedCampaignsOfTheGamesOwnNamesStay) {
  CampaignScratch scratch;
  // Plants one campaign's files. A negative `saved` stops after the .cpn file, leaving a campaign
  // without header or log. The stem is set first because `SaveHdr` takes its file name from it.
  const auto campaign = [&](const char* stem, int saved) {
    CampaignScratch::SetStem(stem);
    scratch.Write(std::string("SCENARIO/") + stem + ".cpn", {1});
    if (saved < 0) return;
    CruiseData cruise;
    cruise.state.saved = static_cast<uint8_t>(saved);
    cruise.SaveHdr();
    scratch.Write(std::string("SCENARIO/") + stem + ".log", {4, 0, 0, 0, 0, 0, 0, 0});
  };
  campaign("TOLM0001", 1);   // saved: stays
  campaign("TOLM0002", 0);   // a working copy left behind
  campaign("TOLM0003", -1);  // no header
  // These names don't have the form of TOLM and four digits, so they stay although no valid saved
  // header vouches for them.
  scratch.Write("SCENARIO/ab.cpn", {1});
  scratch.Write("SCENARIO/ab.hdr", {1});
  scratch.Write("SCENARIO/TOLM00012.cpn", {1});
  CampaignScratch::SetStem("TOLM0009");
  PurgeCampaignFiles();
  // The purge must leave the player's current stem as it found it.
  EXPECT_STREQ(GameSettings->fileStem, "TOLM0009");
  for (const char* kept : {"TOLM0001.cpn", "TOLM0001.hdr", "TOLM0001.log", "ab.cpn", "ab.hdr", "TOLM00012.cpn"})
    EXPECT_TRUE(std::filesystem::exists(scratch.dir() / "SCENARIO" / kept)) << kept;
  for (const char* gone : {"TOLM0002.cpn", "TOLM0002.hdr", "TOLM0002.log", "TOLM0003.cpn"})
    EXPECT_FALSE(std::filesystem::exists(scratch.dir() / "SCENARIO" / gone)) << gone;

  EXPECT_EQ(CampaignStem("TOLM0042.CPN"), std::optional<std::string>("TOLM0042"));
  EXPECT_EQ(CampaignStem("TOLM004.cpn"), std::nullopt);
}

TEST(CampaignUpkeep, ScoresMergeBehindEqualOnesAndTheEleventhDropsOut) {
  HiScoreEntry table[kHiScoreEntries] = {Score(50, "a"), Score(40, "b"), Score(10, "c")};
  int filled = 3;
  // The new 40 goes behind the old one, to index 2; the 25 then goes between it and the 10.
  MergeHighScore(table, filled, Score(40, "d"));
  MergeHighScore(table, filled, Score(25, "e"));
  const int expected[] = {50, 40, 40, 25, 10};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(table[i].score, expected[i]) << i;
  EXPECT_STREQ(table[2].name, "d");
  EXPECT_EQ(filled, 5);

  HiScoreEntry empty[kHiScoreEntries];
  int none = 0;
  MergeHighScore(empty, none, Score(7, "x"));
  EXPECT_EQ(empty[0].score, 7);

  HiScoreEntry full[kHiScoreEntries];
  for (int i = 0; i < kHiScoreEntries; ++i) full[i] = Score(100 - i, "f");
  int all = kHiScoreEntries;
  // The new 95 joins the one at index 5, so the scores from 94 down move one place and index 10
  // holds 91.
  MergeHighScore(full, all, Score(95, "g"));
  EXPECT_EQ(full[5].score, 95);
  EXPECT_EQ(full[10].score, 91);  // 90 is pushed out
  MergeHighScore(full, all, Score(1, "h"));  // lower than all ten shown: no place
  EXPECT_EQ(full[10].score, 91);
}

TEST(CampaignUpkeep, PendingScoresAreMergedOnceAndBadOnesSkipped) {
  CampaignScratch scratch;
  HiScoreEntry one = Score(40, "Hull");
  SaveHiScores(&one, 1, 2);
  HiScoreEntry two[2] = {Score(99, "x"), Score(98, "y")};  // an exchange file holds one entry
  SaveHiScores(two, 2, 2);
  HiScoreEntry three = Score(25, "Bainbridge");
  SaveHiScores(&three, 1, 2);
  HiScoreEntry table[kHiScoreEntries];
  // The result is the number of filled places in the table, not of files merged, so the second
  // call returns 2 as well. The refused file is removed along with the others.
  EXPECT_EQ(UpdateHighScores(table), 2);
  EXPECT_EQ(table[0].score, 40);
  EXPECT_EQ(table[1].score, 25);
  EXPECT_EQ(UpdateHighScores(table), 2);  // nothing pending any more
  EXPECT_TRUE(platform::FindFiles("", "*.~hi").empty());
}

}  // namespace
