#pragma once
// The campaign screen's housekeeping: working copies and headerless campaigns left in
// SCENARIO/ are removed, and the scores of cruises that ended are merged into "HISCORES".
#include <optional>
#include <string>

#include "battle/hi_scores.h"

// The stem of a campaign file of the game's own form ("TOLM0042.cpn" gives "TOLM0042");
// nothing for any other name, so housekeeping never touches another campaign's files.
std::optional<std::string> CampaignStem(const std::string& fileName);
// Deletes every campaign whose header is missing or marks a working copy.
void PurgeCampaignFiles();
// Deletes the header and log of a campaign file.
void DeleteCampaignFiles(const std::string& fileName);

// Puts a score into a table of kHiScoreEntries (`filled` of them in use): ahead of the first
// lower score in the first ten places, pushing the rest down; an equal score stays ahead.
void MergeHighScore(HiScoreEntry* table, int& filled, const HiScoreEntry& entry);
// Reads "HISCORES", merges every pending exchange file (each holds exactly one entry) and
// writes the table back after each merge. Returns the entries in use.
int UpdateHighScores(HiScoreEntry* table);
