#pragma once
// The campaign's high-score table "HISCORES" and the exchange files "1.~hi", "2.~hi", ...
// that a finished cruise leaves for the campaign screen to merge.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

inline constexpr const char* kHiScoreFile = "HISCORES";
inline constexpr int kHiScoreEntries = 11;  // in memory; 10 are shown
inline constexpr size_t kHiScoreNameRoom = 30;

struct HiScoreEntry {
  int16_t score = 0;
  char name[kHiScoreNameRoom + 1] = {};
};

// Layout: a count byte k, k scores, then k names (32-bit length and bytes).
std::vector<uint8_t> EncodeHiScores(const HiScoreEntry* entries, int count);
// Fills up to `capacity` entries (a name of length 0 leaves the entry's name as it was) and
// sets `stored` to the count the file gives. False when the bytes fall short or a name is
// longer than its room (`badLength` then holds that length as stored, signed).
bool DecodeHiScores(const std::vector<uint8_t>& bytes, HiScoreEntry* table, int capacity, int& stored,
                    std::optional<long long>& badLength);

// Mode 1 writes "HISCORES", any other mode a new exchange file.
void SaveHiScores(const HiScoreEntry* entries, int count, int mode);
// Mode 1 reads "HISCORES", mode 2 the first exchange file found (deleted after reading).
// Returns the entries read, at most `capacity`; 0 when there is no readable file.
int LoadHiScores(HiScoreEntry* table, int mode, int capacity = kHiScoreEntries);
