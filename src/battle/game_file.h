#pragma once
// Game files: "SCENARIO\" + stem + the extension of the game type. A file is made by its first
// SaveTurn and grows by one turn record at every later one; LoadTurn reads the newest.
#include <cstdint>
#include <string>
#include <vector>

#include "services/file_names.h"

inline constexpr const char* kGameDirectory = "SCENARIO\\";
inline constexpr int kTitleEntryRoom = 29;  // characters of a title typed when saving
inline constexpr size_t kListTitleRoom = 30;

// Reads the newest turn record of the current game type's file with this stem into a new
// Status and ShipHdr. A file that cannot be read or is damaged ends the program.
int LoadTurn(const char* stem);

// Appends the current battle (Status, ShipHdr) to the current file, making the file and its
// header first when it does not exist yet.
void SaveTurn();

// The save dialogue: 1 saved, 255 cancelled (or no free file name left).
uint8_t SaveGame();

// The first free stem TOLM0000..TOLM9999 for the current game type (".scn" while the
// preferences do not exist yet), written into `stem` (9 bytes). False, with the stem left
// as it was, when all ten thousand names are taken.
bool UniqueFileName(char* stem);

// Game files of one extension.
struct FileListEntry {
  char title[kListTitleRoom + 1] = {};
  char fileName[13] = {};
  bool readable = true;  // false: the file could not be read; its title is left empty
};
uint16_t CountFiles(const char* extension);
// What the file lists show of a game file: its header and, when asked for, the nations of
// the two sides in its first turn record.
inline constexpr uint8_t kNoNation = 255;  // a side without a ship
struct GameFileSummary {
  std::string title;
  std::string description;  // scenarios only
  uint8_t nation1 = 0, nation2 = 0;
};
// Reads the summary of "SCENARIO\" + fileName for a game type. Never fatal: false when the
// file cannot be opened, is short or damaged, or its title is longer than a list holds.
bool ReadGameFileSummary(const std::string& fileName, int8_t gameType, bool withSides, GameFileSummary& summary);
// The first `count` files found (sorted by name), each with the title from its header.
std::vector<FileListEntry> FileList(int count, const char* extension);
// The first entry whose title is exactly `title`, or -1; in a campaign, entries of the
// current stem do not count.
int16_t TitleExists(const std::vector<FileListEntry>& list, const char* title, int count);

// Copies the campaign header and log of the old stem to the current stem, marked as a saved
// campaign. The campaign installs how (it owns those files).
void SetCampFiles(const char* oldStem);

namespace game_file {
using CampaignCopyFn = void (*)(const char* oldStem);
void SetCampaignCopy(CampaignCopyFn copy);
// Whether the scenario builder runs (then a save starts with an empty title).
using BuilderRunningFn = bool (*)();
void SetBuilderRunning(BuilderRunningFn running);
// The reserved word of e-mail files: set by loading one, written into new ones.
extern uint32_t EmailReserved;
}  // namespace game_file
