#pragma once
// The byte layouts of the battle's stored records, one codec per record. Every reader and
// writer of the game (and of the tools) goes through these; a struct is never copied to or
// from a file as it lies in memory.
#include <cstddef>
#include <cstdint>
#include <string>

#include "battle/ai_vals.h"
#include "battle/byte_io.h"
#include "battle/game_status.h"
#include "battle/path.h"

struct SHIPCLASS;

inline constexpr size_t kShipClassBytes = 153;
inline constexpr size_t kGameStatusBytes = 13;
inline constexpr size_t kPathStoneBytes = 18;
inline constexpr size_t kMoveMemoryBytes = 11;
inline constexpr size_t kShipFileFormatBytes = 39;

// SHIPCLASS: the pointer slots (path, name, fouled-with set, computer record) are written as
// zeros and skipped on reading; the owned parts of `ship` are left as they are.
void EncodeShipClass(const SHIPCLASS& ship, ByteWriter& out);
bool DecodeShipClass(ByteReader& in, SHIPCLASS& ship);

void EncodeGameStatus(const GAMESTATUS& status, ByteWriter& out);
bool DecodeGameStatus(ByteReader& in, GAMESTATUS& status);

void EncodePathStone(const PathStone& stone, ByteWriter& out);
bool DecodePathStone(ByteReader& in, PathStone& stone);

void EncodeMoveMemory(const MoveMemory& memory, ByteWriter& out);
bool DecodeMoveMemory(ByteReader& in, MoveMemory& memory);

// One record of the ship reference data "ship.ref": the 39 bytes, then country, class text
// and name.
struct SHIPFILEFORMAT {
  char kind = 0;          // 'C' campaign roster; the builder's second era starts at 'R'
  int16_t rate = 0;
  int16_t sailRate = 0;
  int16_t hull = 0;       // low byte used
  int16_t rigging[3] = {0, 0, 0};  // fore, main, mizzen (low bytes)
  int16_t unused = 0;
  int16_t guns = 0;
  int16_t victoryPoints = 0;
  int16_t costOrSlot = 0;  // builder classes: cost; campaign records: roster slot
  int16_t crew = 0;
  int16_t cannonStarboard = 0;
  int16_t cannonPort = 0;
  int16_t carronadesStarboard = 0;
  int16_t carronadesPort = 0;
  char quality[8] = {};  // crew-quality word, first letter counts
};

struct ShipRefRecord {
  SHIPFILEFORMAT data;
  std::string country;
  std::string className;
  std::string name;
};

void EncodeShipFileFormat(const SHIPFILEFORMAT& record, ByteWriter& out);
bool DecodeShipFileFormat(ByteReader& in, SHIPFILEFORMAT& record);

// A ship.ref string: a 32-bit length that counts the stored terminating zero, then the bytes.
inline constexpr size_t kShipRefTextRoom = 64;
void EncodeShipRefText(const std::string& text, ByteWriter& out);
// Fails on a length of 0 or above kShipRefTextRoom; the text ends at its first zero.
bool DecodeShipRefText(ByteReader& in, std::string& text);

void EncodeShipRefRecord(const ShipRefRecord& record, ByteWriter& out);
bool DecodeShipRefRecord(ByteReader& in, ShipRefRecord& record);

// A game file's counted string: 32-bit length and the bytes, no terminator. Reading fails on
// a length above `room`.
void EncodeCountedText(const std::string& text, ByteWriter& out);
bool DecodeCountedText(ByteReader& in, std::string& text, size_t room);
