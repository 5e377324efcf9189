#pragma once
// A ship of the battle and the battle's ship table. Game files store each SHIPCLASS as a
// 153-byte record (the codec is in records.h); in memory the record owns its name, path,
// fouled-with set and computer-opponent state.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/ai_vals.h"
#include "battle/path.h"
#include "battle/point.h"
#include "toolkit/vector.h"

// The class data of a ship, the first 13 bytes of its record.
struct SHIPFILESTRUCT {
  uint8_t type = 0;    // 0 BRIG .. 11 TRANSPORT; 0..5 are warships
  uint8_t nation = 0;  // 0 American, 1 British, 2 French, 3 Spanish
  int16_t rate = 0;    // 1..7
  int16_t sailRate = 0;
  int16_t victoryPoints = 0;
  uint8_t crewQuality = 0;  // 1 POOR .. 5 ELITE
  int32_t guns = 0;
};

// The fire order of one broadside, 12 bytes.
struct BroadsideOrder {
  int8_t shotType = 1;  // ordered: 0 none, 1 round, 2 double, 3 chain, 4 grape
  int8_t active = 1;
  int8_t loaded = 1;
  int8_t target = -1;  // ship index, -1 (255) none
  int8_t aim = 0;      // 1 rigging, 2 hull, 0 not set
  int8_t reloadTurns = 0;
  int8_t newLoad = 1;
  int8_t loadedShot = 0;  // shot type of the load in the guns
  int16_t range = 2000;
  int16_t maxRange = 2000;

  // The order of a broadside that has no gun left: nothing ordered, loaded or aimed.
  void Empty() {
    shotType = 0;
    active = 1;
    loaded = 0;
    target = -1;
    aim = 0;
    reloadTurns = 0;
    newLoad = 1;
    loadedShot = 0;
    range = 0;
    maxRange = 0;
  }
};

// Crew, hull, rigging and guns: the undamaged strength, and again what is left.
struct ShipStrength {
  int16_t crew = 0;
  int8_t hull = 0;
  int8_t rigging[3] = {0, 0, 0};  // fore, main, mizzen
  int8_t riggingTotal = 0;
  int8_t cannon[2] = {0, 0};  // port, starboard
  uint8_t cannonTotal = 0;
  int8_t carronades[2] = {0, 0};
  uint8_t carronadeTotal = 0;
};

struct SHIPCLASS : SHIPFILESTRUCT {
  SHIPCLASS() = default;
  SHIPCLASS(const SHIPCLASS&) = delete;
  SHIPCLASS& operator=(const SHIPCLASS&) = delete;
  // A moved record takes its path along, so the path's owner is set to the new place.
  SHIPCLASS(SHIPCLASS&& other) noexcept;
  SHIPCLASS& operator=(SHIPCLASS&& other) noexcept;
  ~SHIPCLASS() = default;

  // Makes this record a copy of `other`: every field but the critical-hit code; the name is
  // duplicated, the path's stones copied into this record's own path, and this record's
  // fouled-with set and computer state are released.
  void Copy(const SHIPCLASS& other);
  // The plain values of `other`, shared by a move and a copy.
  void AssignValues(const SHIPCLASS& other);
  void SetName(const std::string& text) { name = text; }
  // The computer opponent's record for this ship, made when it has none.
  void CreateAI();
  // Resets the ship's path, or gives it a new one.
  void CreatePath();
  // Makes a campaign ship ready for its next battle; position, heading, damage and crew stay.
  void Reset();

  uint8_t sailSetting = 0;  // 0 none, 1, 2 plain, 4 full
  uint8_t boardMarks = 0;   // bit 0 broadside target, bit 1 grapple target
  uint8_t orders = 0;       // bit 0 rake, bit 1 grapple
  Point position;
  uint8_t heading = 255;  // one compass bit
  uint8_t spare = 7;
  uint8_t redraw = 1;
  int8_t speedAdjust = 0;
  float sailChangeDistance = 0;
  std::unique_ptr<Path> path;
  uint8_t classIndex = 0;
  uint8_t lastTurnSide = 0;  // 2 port, 4 starboard
  uint8_t lastMoveType = 0;
  uint8_t helmFlag = 2;
  std::string name;
  int8_t side = -1;         // 1 or 2
  uint8_t aiControl = 0;    // computer-control bits: 1 gunnery, 2 helm, 4 repair
  int16_t state = 1;        // 1 in play, 3 crew lost or captured, 4 struck
  int8_t selectedBroadside = -1;  // -1 port, 1 starboard
  uint8_t loadsLeft = 0;
  uint8_t grapplePending = 0;
  int8_t grappleTarget = -1;
  uint8_t grappleFailures = 0;
  uint8_t fouledThisTurn = 0;
  std::unique_ptr<bitVector> fouledWith;  // none while fouled with nobody
  ShipStrength original;
  ShipStrength current;
  int16_t crewLossPct = 0;
  uint8_t hullLossPct = 0;
  uint8_t riggingLossPct[4] = {0, 0, 0, 0};  // fore, main, mizzen, total
  uint8_t cannonLossPct[3] = {0, 0, 0};      // port, starboard, total
  uint8_t carronadeLossPct[3] = {0, 0, 0};
  int16_t stationMen[4] = {0, 0, 0, 0};    // guns, melee party, sails, repairs
  int16_t stationShare[4] = {0, 0, 0, 0};  // tenths of a percent of the original crew
  std::unique_ptr<AI_VALS> ai;
  BroadsideOrder port;
  BroadsideOrder starboard;
  int8_t sailOrder = -1;  // -1 none, else the setting ordered
  uint8_t sailOrderCrewPct = 20;
  uint8_t sailOrderTurns = 0;
  int8_t speedChange = 0;
  float sailChangeWait = 0;
  int32_t lastCritical = -1;
};

// The battle's ship table; side 1's ships come first. The array holds exactly the records it
// was made with; the scenario builder makes 25 and fills the record at the count before it
// raises the count.
class ByteReader;

struct SHIPCLASSHDR {
  explicit SHIPCLASSHDR(int n = 0);

  // Decodes `count` stored records into the array; the owned parts (name, path, set,
  // computer record) are left empty for the loader to rebuild. False when the bytes fall short.
  bool ReadShips(ByteReader& in);

  int8_t count = 0;
  uint8_t side1Count = 255;
  std::string description;  // scenario background, at most 4095 characters
  std::vector<SHIPCLASS> ships;
};

inline constexpr size_t kDescriptionRoom = 4095;  // characters of a scenario background
inline constexpr int kMaxShips = 25;              // ships in one battle

// The record of ship n of the table. n may equal the count only while the array has a
// record there (the builder's next free one); anything else is fatal.
SHIPCLASS* ShipItem(SHIPCLASSHDR* table, int n);

// Rules over whole records.
void UpdateDamagePctg(SHIPCLASS& ship);
void UpdateCrewPctg(SHIPCLASS& ship);
// Mast codes 1 fore, 2 main, 4 mizzen; `rigging` is fore, main, mizzen, total.
void AddToTally4(int8_t* rigging, int mastCode, int value);
// Side codes 1 port, 2 starboard; `guns` is port, starboard and the (unsigned) total.
void AddToTally3(int8_t* guns, uint8_t& total, int sideCode, int value);
int32_t CrewStrength(const SHIPCLASS& ship);
int LossPercent(const SHIPCLASS& ship);
uint8_t ShipVictoryPoints(const SHIPCLASS& ship);

// Straight-line distance in whole yards, without overflow for any pair of positions.
int32_t Distance(const Point& a, const Point& b);

// Side queries over Status and ShipHdr.
int FirstShip(int side);
int LastShip(int side);
int PlayableTeams();
void CheckPlayableTeams();
bool TeamsTooFarApart();

// Letter codes of the ship reference data.
uint8_t NationFromLetter(char letter);
uint8_t CrewQualityFromLetter(char letter);
// "American", "British", "French", "Spanish"; "" for an unknown code.
const char* NationName(int nation);
// "POOR" .. "ELITE"; "" for an unknown code.
const char* CrewQualityName(int quality);
// "BRIG" .. "TRANSPORT"; "" for an unknown code.
const char* ShipTypeName(int type);
