#pragma once
// The layout of a game file: a header written once when the file is made, then one turn
// record per save; the header's first word is the offset of the newest record.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/byte_io.h"
#include "battle/game_status.h"
#include "battle/ship.h"

inline constexpr size_t kStoredTitleRoom = 48;        // the longest title a file may hold
inline constexpr size_t kStoredDescriptionRoom = 4096;
inline constexpr size_t kStoredNameRoom = 48;         // the longest ship name a file may hold
inline constexpr uint32_t kNoRecordYet = 4;           // the first word while the file holds none

struct GameFileHeader {
  uint32_t newest = kNoRecordYet;
  uint32_t seed = 0;      // e-mail games only
  uint32_t reserved = 0;  // e-mail games only
  std::string title;
  std::string description;  // scenarios only
};

// Which parts a header has depends on the game type (1 scenario .. 4 campaign).
void EncodeGameFileHeader(const GameFileHeader& header, int8_t gameType, ByteWriter& out);

// Why a read failed: the field and, for the length checks, the stored length and the room.
struct ReadProblem {
  enum Kind { kNone, kShort, kTitleTooLong, kDescriptionTooLong, kNameTooLong, kBadValue } kind = kNone;
  long long length = 0;
  std::string what;
};

bool DecodeGameFileHeader(ByteReader& in, int8_t gameType, GameFileHeader& header, ReadProblem& problem);

// The battle as one turn record: the status, the ship records, then each ship's name (upper
// case), path, fouled-with set and movement memory.
void EncodeTurnRecord(const GAMESTATUS& status, const SHIPCLASSHDR& ships, ByteWriter& out);

// Reads one turn record into new objects; every count, length, index and code is checked
// first, so a damaged file leaves nothing half built. A campaign file (game type 4) may
// hold a record with no ship on side 2 (the cruise before its first battle).
bool DecodeTurnRecord(ByteReader& in, int8_t gameType, std::unique_ptr<GAMESTATUS>& status,
                      std::unique_ptr<SHIPCLASSHDR>& ships, ReadProblem& problem);

// No game file is larger: 25 ships with full paths take well under a megabyte.
inline constexpr size_t kLargestBattleFile = 64u * 1024 * 1024;

// The farthest a ship or a path stone may lie from the origin on either axis. The sea the
// game uses is a few thousand yards across; the bound keeps every sum and product the rules
// form from a position far inside what their numbers hold.
inline constexpr int32_t kSeaLimit = 1000000;
// Whether a point lies within kSeaLimit on both axes.
bool OnTheSea(const Point& p);

// The problem of a ship record read from a file, or "" when its values are usable.
std::string CheckShipValues(const SHIPCLASS& ship, int shipCount);
