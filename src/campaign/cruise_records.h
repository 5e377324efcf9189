#pragma once
// The records of a cruise as the logbook keeps them and as the campaign's header (".hdr") and
// log (".log") files store them, one codec per record, little-endian field by field.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "battle/byte_io.h"

inline constexpr size_t kCruiseDateBytes = 6;
inline constexpr size_t kCruiseStateBytes = 32;
inline constexpr size_t kLogRecordBytes = 60;
inline constexpr size_t kConqueredShipBytes = 8;
inline constexpr size_t kBeatenNameRoom = 48;  // bytes of a beaten ship's stored name
inline constexpr int kLogArguments = 12;

struct CRUISE_DATE {
  uint8_t weekday = 0;    // 0 Sunday .. 6 Saturday
  uint8_t year = 0;       // years since 1812
  int32_t dayOfYear = 1;  // from 1; 152 is 31 May 1812
};

// What the player's ship was at the start of the last battle (or of the cruise).
struct ShipSnapshot {
  uint8_t hull = 0;
  uint8_t rigging[3] = {0, 0, 0};     // fore, main, mizzen
  uint8_t cannon[2] = {0, 0};         // port, starboard
  uint8_t carronades[2] = {0, 0};     // port, starboard
  int16_t crew = 0;
};

struct CRUISE_STATE {
  uint8_t state = 1;            // 1..11, the step of the cruise
  uint8_t answer = 0;           // the last choice: 1 Accept, 2 Decline
  uint8_t sighting = 255;       // kind 1..8, 255 none
  uint8_t homePort = 0;         // 0 Boston, 1 New York, 2 Norfolk
  uint8_t saved = 0;            // 1 in a saved copy, 0 in a working copy
  uint8_t battlePending = 255;  // see the logbook's page turning
  int32_t beatenCount = 0;
  int32_t turn = 0;             // two-day steps sailed
  int32_t logCount = 0;         // entries in the log file
  int32_t pageShown = 0;        // entry number of the page on the screen
  ShipSnapshot ship;
};

struct LogRecord {
  CRUISE_DATE date;
  uint32_t messageId = 0;  // byte offset of the first message in CAMPAIGN.msg
  // Argument 0: the second message's id or -1; 1..count: the first message's; from 9: the
  // second message's.
  std::array<int32_t, kLogArguments> arguments{};
  uint8_t argumentCount = 0;
  uint8_t secondKind = 0;
};

struct CONQUERED_SHIPS {
  std::string name;  // not stored in the entry itself: the header keeps names after the entries
  uint8_t type = 0;  // ship type code
  uint8_t defeated = 0;  // 1 out of play at the battle's end, 0 damaged
  int16_t guns = 0;
};

void EncodeCruiseDate(const CRUISE_DATE& date, ByteWriter& out);
bool DecodeCruiseDate(ByteReader& in, CRUISE_DATE& date);
void EncodeCruiseState(const CRUISE_STATE& state, ByteWriter& out);
bool DecodeCruiseState(ByteReader& in, CRUISE_STATE& state);
void EncodeLogRecord(const LogRecord& record, ByteWriter& out);
bool DecodeLogRecord(ByteReader& in, LogRecord& record);
// The 8 bytes of an entry; the name slot is written as zero and skipped on reading.
void EncodeConqueredShip(const CONQUERED_SHIPS& ship, ByteWriter& out);
bool DecodeConqueredShip(ByteReader& in, CONQUERED_SHIPS& ship);

// The whole header file: date, state, the beaten ships' entries, then their names.
struct CruiseHeader {
  CRUISE_DATE date;
  CRUISE_STATE state;
  std::vector<CONQUERED_SHIPS> beaten;
};
std::vector<uint8_t> EncodeCruiseHeader(const CruiseHeader& header);
// False with `problem` set when the bytes fall short, the beaten count is negative or more
// than the file can hold, a name is longer than its room, or bytes follow the last name.
// `nameTooLong` receives the length of a name over its room (0 otherwise).
bool DecodeCruiseHeader(const std::vector<uint8_t>& bytes, CruiseHeader& header, std::string& problem,
                        uint32_t* nameTooLong = nullptr);
