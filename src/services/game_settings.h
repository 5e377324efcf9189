#pragma once
// The player's preferences and the current game's stem and title, read from "tolm.prf" when
// made and written back when deleted (at every exit, fatal ones included).
#include <cstdint>
#include <vector>

inline constexpr const char* kPreferencesFile = "tolm.prf";

class GAMESETTINGS {
 public:
  GAMESETTINGS();   // reads the preferences file, or sets every default
  ~GAMESETTINGS();  // writes the preferences file; a failed write keeps the old file
  GAMESETTINGS(const GAMESETTINGS&) = delete;
  GAMESETTINGS& operator=(const GAMESETTINGS&) = delete;

  void SetDefaults();

  char language[8] = {};   // name of the main message file, at most 7 characters
  char fileStem[9] = {};   // stem of the current game file
  char title[40] = {};     // game title, or the captain's name in a campaign
  uint8_t musicVolume = 8;   // 0..10, 0 off
  uint8_t musicKind = 2;     // 1 MIDI, 2 digital
  uint8_t spare = 1;
  uint8_t orderVolume = 5;   // "Orders" sound effects
  uint8_t combatVolume = 10; // "Combat" sound effects
  uint8_t grid = 0;
  uint8_t scrollSpeed = 255; // 0 slow, 1 medium, 2 fast, 255 not yet set
  uint8_t plotSpeed = 255;
  uint8_t boardView = 2;     // 2 the 2D board, 3 the 3D board
};

inline constexpr uint8_t kSpeedUnset = 255;

// The bytes of the preferences file: the nine setting bytes, then language, stem and title,
// each a 32-bit little-endian length and its bytes.
std::vector<uint8_t> EncodePreferences(const GAMESETTINGS& settings);
// Fills `settings` from the file's bytes; false (settings untouched) when the bytes fall
// short or a length exceeds its field's room.
bool DecodePreferences(const std::vector<uint8_t>& bytes, GAMESETTINGS& settings);
