/*
 * Extends the battle scratch directory so that campaign code, which finds its files by the global
 * stem, works there, while the helpers let tests plant and inspect raw file bytes.
 */
#pragma once
// A scratch game directory for campaign tests: SCENARIO/, the game's ship.ref, preferences
// with a stem, and the battle's globals reset afterwards.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "battle/battle_support.h"
#include "battle/game_setup.h"
#include "services/globals.h"

class CampaignScratch : public BattleScratch {
 public:
  CampaignScratch() {
    std::filesystem::copy_file(std::filesystem::path(TOLM_GAME_DIR) / "ship.ref", dir() / "ship.ref");
    GameSettings = std::make_unique<GAMESETTINGS>();
    SetStem("TOLM0007");
    GameSetup = std::make_unique<GAMESETUP>();
    GameSetup->gameType = kGameCampaign;
  }
  // Clears the field first, so a shorter stem leaves no old letters behind, and copies at most 8
  // characters.
  static void SetStem(const char* stem) {
    std::memset(GameSettings->fileStem, 0, sizeof GameSettings->fileStem);
    std::memcpy(GameSettings->fileStem, stem, std::min<size_t>(std::strlen(stem), 8));
  }
  // A file that can't be opened gives an empty vector, the same as an empty file.
  std::vector<uint8_t> Bytes(const std::string& relative) const {
    std::vector<uint8_t> bytes;
    std::FILE* f = std::fopen((dir() / relative).c_str(), "rb");
    if (!f) return bytes;
    int c;
    while ((c = std::fgetc(f)) != EOF) bytes.push_back(static_cast<uint8_t>(c));
    std::fclose(f);
    return bytes;
  }
  void Write(const std::string& relative, const std::vector<uint8_t>& bytes) const {
    std::FILE* f = std::fopen((dir() / relative).c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
};

// Lowest byte first: 8, 0, 0, 0 reads as 8. Four bytes must exist from `at` on.
inline uint32_t WordAt(const std::vector<uint8_t>& b, size_t at) {
  return uint32_t{b[at]} | uint32_t{b[at + 1]} << 8 | uint32_t{b[at + 2]} << 16 | uint32_t{b[at + 3]} << 24;
}
