/*
 * Works out how many men a station may give up, carries out the move, and turns shares and counts
 * into texts, colours and icon numbers. Shares are held in tenths of a percent of the original
 * crew, so 125 means 12.5 percent, while amounts and floors are whole percents or men. SpareCrew
 * limits what can be typed, and MoveCrew enforces the floors again through ReduceStation. After a
 * move, the men at the four stations are meant to add up to the current crew.
 */
#include "battlescreen/crew_screen_rules.h"

#include <algorithm>
#include <cstdio>

#include "battle/path.h"
#include "battle/ship.h"
#include "toolkit/key_routing.h"

namespace crew {

namespace {

constexpr int kAltG = 0x2200, kAltA = 0x1E00, kAltB = 0x3000, kAltR = 0x1300;

// Guns keep 6% of the original crew; aloft 20% while a sail order waits.
constexpr int kGunsFloor = 6;
constexpr int kSailOrderFloor = 20;

bool SailOrderPending(const SHIPCLASS& ship) { return ship.sailOrder != -1; }

// Rounds to the nearest man by adding a half and truncating: 6 percent of 110 is 6.6, which gives
// 7.
int RoundedMen(int original, double fraction) { return static_cast<int>(original * fraction + 0.5); }

}  // namespace

// Maps a station id to its place in stationMen and stationShare. An unknown id gives -1, which
// callers must test before indexing.
int StationIndex(int station) {
  switch (station) {
    case kGuns: return 0;
    case kBoarding: return 1;
    case kAloft: return 2;
    case kRepairs: return 3;
    default: return -1;
  }
}

int CrewLeftPercent(const SHIPCLASS& ship) {
  const int original = ship.original.crew;
  if (original <= 0) return 0;
  // Truncates, so 199 men left of 200 count as 99 percent.
  return static_cast<int>(static_cast<double>(ship.current.crew) / original * 100.0);
}

// The larger of the path's need and, while a sail order waits, 20 percent.
int AloftNeed(const SHIPCLASS& ship) {
  int need = RatePathTurns(ship);
  if (SailOrderPending(ship) && need < kSailOrderFloor) need = kSailOrderFloor;
  return need;
}

// Returns the men who stay at the giving station, not the number moved. With 200 original crew and
// guns at 125, taking 10 percent leaves 2.5, which the floor lifts to 6 percent, or 12 men. The
// guns and sail-order floors apply only while the ship still has that percentage of its crew.
int ReduceStation(const SHIPCLASS& ship, int station, bool percent, int value, int amount) {
  const int original = ship.original.crew;
  if (original <= 0) return 0;
  const int left = CrewLeftPercent(ship);
  const int pathNeed = RatePathTurns(ship);
  const bool pending = SailOrderPending(ship);
  if (percent) {
    float p = static_cast<float>(value) * 0.1f;
    if (static_cast<int>(p) < amount) p = 0;
    else p -= static_cast<float>(amount);
    if (station == kGuns && p < kGunsFloor && left >= kGunsFloor) p = kGunsFloor;
    if (station == kAloft) {
      if (pending && p < kSailOrderFloor && left >= kSailOrderFloor) p = kSailOrderFloor;
      // The path's need is applied last and whatever crew is left, so the result can exceed what
      // the station held; MoveCrew limits it.
      if (static_cast<float>(pathNeed) > p) p = static_cast<float>(pathNeed);
    }
    return RoundedMen(original, 0.01 * p);
  }
  int men = value < amount ? 0 : value - amount;
  auto share = [original](int m) { return static_cast<double>(m) / original * 100.0; };
  if (station == kGuns && share(men) < kGunsFloor && left >= kGunsFloor) men = RoundedMen(original, 0.06);
  if (station == kAloft) {
    if (pending && share(men) < kSailOrderFloor && left >= kSailOrderFloor) men = RoundedMen(original, 0.2);
    if (pathNeed > share(men)) men = RoundedMen(original, pathNeed * 0.01);
  }
  return men;
}

// Gives the most the station can spare in the chosen unit, never below 0. Guns at 255 with 51 of
// 200 men can spare 25 - 6 = 19 percent, or 51 - 12 = 39 men.
int SpareCrew(const SHIPCLASS& ship, int station, bool percent) {
  const int index = StationIndex(station);
  if (index < 0) return 0;
  int spare = percent ? ship.stationShare[index] / 10 : ship.stationMen[index];
  const int original = ship.original.crew;
  if (percent) {
    if (station == kGuns) spare -= kGunsFloor;
    if (station == kAloft) spare -= AloftNeed(ship);
  } else {
    if (station == kGuns) spare -= RoundedMen(original, 0.06);
    if (station == kAloft) spare -= RoundedMen(original, AloftNeed(ship) * 0.01);
  }
  return spare < 0 ? 0 : spare;
}

bool MoveCrew(SHIPCLASS& ship, int source, int target, bool percent, int amount) {
  const int from = StationIndex(source), to = StationIndex(target);
  if (from < 0 || to < 0 || from == to || ship.original.crew <= 0) return false;
  const int value = percent ? ship.stationShare[from] : ship.stationMen[from];
  int given = ReduceStation(ship, source, percent, value, amount);
  int others = 0;  // the two stations that take no part
  for (int k = 0; k < 4; ++k)
    if (k != from && k != to) others += ship.stationMen[k];
  const int crewLeft = ship.current.crew;
  // A floor that pulls men back can take no more than the receiver holds.
  if (given > crewLeft - others) given = crewLeft - others;
  if (given < 0) given = 0;
  ship.stationMen[from] = static_cast<int16_t>(given);
  // The receiver gets whatever is left over rather than the requested amount. With 180 men aboard,
  // 60 at the other stations and guns cut from 100 to 75, it ends up with 45.
  const int rest = crewLeft - others - given;
  ship.stationMen[to] = static_cast<int16_t>(rest < 0 ? 0 : rest);
  // The shares must follow the new counts, because the next move in percent starts from them.
  UpdateCrewPctg(ship);
  return true;
}

int AmountOfButtons(int buttons, bool percent) {
  if (buttons == 1) return 1;
  if (buttons == 2) return percent ? 10 : 25;
  return 0;
}

int AmountOfKey(int key, bool percent) {
  switch (key) {
    case 'a': case 'b': case 'g': case 'r': return 1;
    case kAltA: case kAltB: case kAltG: case kAltR: return percent ? 10 : 25;
    default: return 0;
  }
}

// Returns whether the key belongs to the entry, even when it is refused: a leading zero, or any
// first digit with nothing to spare, leaves it closed. Up to three digits build up, and a further
// one replaces the last, so 123 then 7 gives 127. Erasing a single digit closes the entry.
bool AmountEntry::Key(int key, int spare) {
  const bool digit = key >= '0' && key <= '9';
  const bool erase = key == keys::kBackspace || key == keys::kDel;
  if (!digit && !erase) return false;
  if (!open) {
    if (!digit || key == '0' || spare < 1) return true;
    open = true;
    amount = key - '0';
  } else if (digit) {
    const int d = key - '0';
    amount = amount < 100 ? amount * 10 + d : amount / 10 * 10 + d;
  } else if (amount >= 10) {
    amount /= 10;
  } else {
    Close();
    return true;
  }
  Cap(spare);
  return true;
}

void AmountEntry::Cap(int spare) {
  if (open && amount > spare) amount = spare;
}

// Above 15 percent each further 20 adds a marker: 16 to 35 gives 2, 36 to 55 gives 3, and so on up
// to 6 from 96.
int FirePowerMarkers(int gunsShare) {
  const int g = static_cast<int>(gunsShare * 0.1);
  if (g <= 5) return 0;
  if (g <= 15) return 1;
  if (g >= 96) return 6;
  return 2 + (g - 16) / 20;
}

// Too few men aloft outranks everything else. The last three words light up only when the path's
// need equals their own figure exactly.
uint8_t SailWordColour(SailWord word, int aloftShare, int pathNeed, bool sailOrderPending) {
  const int s = aloftShare / 10;
  switch (word) {
    case kChangeSails: return s < 20 ? kShortOfMen : sailOrderPending ? kNeededNow : kPlain;
    case kTack: return s < 20 ? kShortOfMen : pathNeed == 20 ? kNeededNow : kPlain;
    case kManeuverability: return s < 10 ? kShortOfMen : pathNeed == 10 ? kNeededNow : kPlain;
    case kBackSails: return s < 5 ? kShortOfMen : pathNeed == 5 ? kNeededNow : kPlain;
  }
  return kPlain;
}

uint8_t RepairStateColour(int repairsShare) {
  return static_cast<int>(repairsShare * 0.1) < 30 ? kShortOfMen : kNeededNow;
}

std::string StationText(int share, int men, bool percent) {
  char text[16];
  if (percent) std::snprintf(text, sizeof text, "%.1f%%", static_cast<double>(static_cast<float>(share) / 10.0f));
  else std::snprintf(text, sizeof text, "%d", men);
  return text;
}

std::string OutOfActionText(int original, int current, bool percent) {
  char text[16];
  // The test on original avoids dividing by zero. With 200 original and 170 current the text is
  // 15.0%.
  if (percent && original > 0)
    std::snprintf(text, sizeof text, "%.1f%%",
                  static_cast<double>(static_cast<float>(original - current) / static_cast<float>(original) * 100.0f));
  else if (percent)
    std::snprintf(text, sizeof text, "0.0%%");
  else
    std::snprintf(text, sizeof text, "%d", original - current);
  return text;
}

// Row k must describe the same item as case k in TallyCounts. The icon rows are the first rows
// listed in kStripIcons, so the two tables have to change together.
const TallyItem kTallies[8] = {
    {{209, 339, 37, 18, 6}, 38, 0, 19, 19},    // hull
    {{4, 2, 28, 24, 10}, 29, 38, 63, 25},      // fore mast
    {{179, 26, 28, 24, 10}, 29, 38, 63, 25},   // main mast
    {{354, 2, 28, 24, 10}, 29, 38, 63, 25},    // mizzen mast
    {{0, 259, 32, 12, 7}, 33, 88, 101, 13},    // port cannon
    {{415, 259, 32, 12, 7}, 33, 114, 127, 13}, // starboard cannon
    {{228, 259, 20, 12, 3}, 21, 140, 153, 13}, // port carronades
    {{351, 259, 20, 12, 3}, 21, 166, 179, 13}, // starboard carronades
};

void TallyCounts(const SHIPCLASS& ship, int k, int& undamaged, int& current) {
  const ShipStrength& o = ship.original;
  const ShipStrength& c = ship.current;
  switch (k) {
    case 0: undamaged = o.hull, current = c.hull; break;
    case 1: case 2: case 3: undamaged = o.rigging[k - 1], current = c.rigging[k - 1]; break;
    case 4: undamaged = o.cannon[0], current = c.cannon[0]; break;
    case 5: undamaged = o.cannon[1], current = c.cannon[1]; break;
    case 6: undamaged = o.carronades[0], current = c.carronades[0]; break;
    case 7: undamaged = o.carronades[1], current = c.carronades[1]; break;
    default: undamaged = current = 0; break;
  }
  // Negative strengths count as none, so the drawing loop never works with a negative number of
  // icons.
  if (current < 0) current = 0;
  if (undamaged < 0) undamaged = 0;
}

// Reads only the stored loss percentages, so they must be brought up to date with UpdateDamagePctg
// beforehand.
bool ShipHasDamage(const SHIPCLASS& ship) {
  return ship.cannonLossPct[0] || ship.cannonLossPct[1] || ship.carronadeLossPct[0] || ship.carronadeLossPct[1] ||
         ship.riggingLossPct[0] || ship.riggingLossPct[1] || ship.riggingLossPct[2] || ship.hullLossPct;
}

std::string CutName(const std::string& name, size_t room) { return name.substr(0, std::min(name.size(), room)); }

}  // namespace crew
