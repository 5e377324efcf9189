/*
 * Clears out campaigns that cannot be resumed and folds waiting cruise scores into the high-score
 * table. The purge passes each .cpn name through a strict name check, then points the shared stem
 * in GameSettings at that campaign so that its header can be read. Scores arrive as exchange
 * files, are taken in one at a time and are placed by rank, until none is left or one refuses to
 * go away.
 */
#include "campaign/campaign_upkeep.h"

#include <cctype>
#include <cstring>

#include "battle/game_file.h"
#include "campaign/cruise_data.h"
#include "platform/host_files.h"
#include "services/globals.h"

namespace {

// Exchange files are named 1.~hi, 2.~hi, ... beside the table.
constexpr const char* kExchangePattern = "*.~hi";
// More pending scores than this in one opening means something keeps making them.
constexpr int kMostExchangeFiles = 1000;

// Zeroes the whole field and copies at most its size less one, so the stem always ends in a null.
void SetStem(const std::string& stem) {
  std::memset(GameSettings->fileStem, 0, sizeof GameSettings->fileStem);
  std::memcpy(GameSettings->fileStem, stem.data(), std::min(stem.size(), sizeof GameSettings->fileStem - 1));
}

}  // namespace

// The prefix must be in capitals but the extension may be in either case: "TOLM0042.CPN" passes,
// "tolm0042.cpn" does not.
std::optional<std::string> CampaignStem(const std::string& fileName) {
  if (fileName.size() != 12 || fileName.compare(0, 4, "TOLM") != 0) return std::nullopt;
  for (size_t i = 4; i < 8; ++i)
    if (!std::isdigit(static_cast<unsigned char>(fileName[i]))) return std::nullopt;
  std::string extension = fileName.substr(8);
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (extension != ".cpn") return std::nullopt;
  return fileName.substr(0, 8);
}

void DeleteCampaignFiles(const std::string& fileName) {
  const std::optional<std::string> stem = CampaignStem(fileName);
  if (!stem) return;
  for (const char* extension : {".hdr", ".log"}) platform::RemoveFile(kGameDirectory + *stem + extension);
}

void PurgeCampaignFiles() {
  if (!GameSettings) GameSettings = std::make_unique<GAMESETTINGS>();
  // LoadHdr reads the header of the current stem, so the loop borrows that field and the caller's
  // stem is put back at the end.
  const std::string kept(GameSettings->fileStem, strnlen(GameSettings->fileStem, sizeof GameSettings->fileStem));
  for (const std::string& name : platform::FindFiles(kGameDirectory, "*.cpn")) {
    const std::optional<std::string> stem = CampaignStem(name);
    if (!stem) continue;
    SetStem(*stem);
    CruiseData header;
    if (header.LoadHdr(0) == 1 || header.state.saved == 0) {
      platform::RemoveFile(kGameDirectory + name);
      DeleteCampaignFiles(name);
    }
  }
  SetStem(kept);
}

void MergeHighScore(HiScoreEntry* table, int& filled, const HiScoreEntry& entry) {
  constexpr int kShown = kHiScoreEntries - 1;
  if (filled == 0) {
    table[0] = entry;
    filled = 1;
    return;
  }
  // With scores 50, 30, 20 and a new 30, the first lower score is at index 2: the 20 moves down a
  // row, and whatever stood in the last row drops out.
  for (int at = 0; at < kShown; ++at) {
    if (table[at].score >= entry.score) continue;
    for (int i = kHiScoreEntries - 1; i > at; --i) table[i] = table[i - 1];
    table[at] = entry;
    filled = std::min(filled + 1, kHiScoreEntries);
    return;
  }
}

int UpdateHighScores(HiScoreEntry* table) {
  const int read = LoadHiScores(table, 1);
  // Rows beyond those read are blanked, so that the scan below stops at them.
  for (int i = read; i < kHiScoreEntries; ++i) table[i] = HiScoreEntry{};
  // The table is written whole; the rows in use are those before the first without a score.
  int filled = 0;
  while (filled < kHiScoreEntries && table[filled].score > 0) ++filled;
  for (int pass = 0; pass < kMostExchangeFiles; ++pass) {
    const size_t pending = platform::FindFiles("", kExchangePattern).size();
    if (pending == 0) break;
    HiScoreEntry incoming[2];
    if (LoadHiScores(incoming, 2, 2) == 1) {
      MergeHighScore(table, filled, incoming[0]);
      SaveHiScores(table, kHiScoreEntries, 1);
    }
    // A file the reader could not take away would be read again for ever.
    if (platform::FindFiles("", kExchangePattern).size() >= pending) break;
  }
  return filled;
}
