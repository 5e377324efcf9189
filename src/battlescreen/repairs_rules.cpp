/*
 * Decides from a ship's strengths and stored loss percentages what can be mended, and mends it.
 * CountRepairable and LabelFor apply the same priority, cannon before carronades on each side, so
 * the count and the labels must be changed together. ApplyRepair does not check that priority; it
 * raises the strength, rebuilds the total and refreshes the percentages the other functions read.
 */
#include "battlescreen/repairs_rules.h"

#include <cstdio>

#include "battle/ship.h"

namespace repairs {

namespace {

// Label pictures.
constexpr int32_t kMayRepairMast[3] = {64, 102, 114};
constexpr int32_t kMastGone[3] = {76, 126, 152};
// Indexed by side * 2, plus 1 for carronades, with side 0 being port.
constexpr int32_t kMayRepairGuns[4] = {206, 193, 231, 218};  // port cannon, port carronades, stbd cannon, stbd carr.
constexpr int32_t kCannonFirst = 140;
constexpr int32_t kMayRepairHull = 90;
constexpr int32_t kNoDamage = 180;
constexpr int32_t kNoSuchItem = 166;

// A value raised by one, never past its undamaged value.
void RaiseOne(int8_t& value, int8_t undamaged) {
  // The sum is computed as int, hence the cast; the test keeps it within the undamaged value.
  if (value < undamaged) value = static_cast<int8_t>(value + 1);
}

Label CannonLabel(const SHIPCLASS& ship, int side) {
  if (ship.original.cannon[side] == 0) return {kNoSuchItem, false};
  if (ship.cannonLossPct[side] != 0) return {kMayRepairGuns[side * 2], true};
  return {kNoDamage, false};
}

Label CarronadeLabel(const SHIPCLASS& ship, int side) {
  if (ship.original.carronades[side] == 0) return {kNoSuchItem, false};
  if (ship.carronadeLossPct[side] == 0) return {kNoDamage, false};
  // Damaged cannon on the same side block the carronades. With losses of 10 and 20 percent the
  // label is 140 and no click is accepted; once the cannon loss is 0, starboard shows 218.
  if (ship.cannonLossPct[side] != 0) return {kCannonFirst, false};
  return {kMayRepairGuns[side * 2 + 1], true};
}

}  // namespace

const char* ItemName(int item) {
  static const char* const kNames[] = {"",           "Fore mast",        "Main mast",
                                       "Mizzen mast", "Port Cannon",      "Port Carronade",
                                       "Starboard Cannon", "Starboard Carronade", "ship's hull"};
  return item >= kFore && item <= kHull ? kNames[item] : "";
}

// The share is in tenths of a percent and the division drops the rest: 300 gives 30 and passes,
// 299 gives 29 and fails.
bool MendsThisTurn(const SHIPCLASS& ship) { return ship.stationShare[3] / 10 >= kRepairsPercent; }

// Each side adds at most one item, so the count never exceeds six. last follows the search order,
// guns, masts, hull, and is only a unique answer when the count is 1.
int CountRepairable(const SHIPCLASS& ship, int& last) {
  int count = 0;
  last = kNoItem;
  auto found = [&](int item) { ++count, last = item; };
  for (int side = 0; side < 2; ++side) {
    if (ship.cannonLossPct[side] != 0) found(side == 0 ? kPortCannon : kStbdCannon);
    else if (ship.carronadeLossPct[side] != 0) found(side == 0 ? kPortCarronades : kStbdCarronades);
  }
  for (int mast = 0; mast < 3; ++mast)
    if (ship.current.rigging[mast] != 0 && ship.riggingLossPct[mast] != 0) found(kFore + mast);
  if (ship.hullLossPct != 0) found(kHull);
  return count;
}

Label LabelFor(const SHIPCLASS& ship, int item) {
  switch (item) {
    case kFore: case kMain: case kMizzen: {
      const int m = item - kFore;
      // Tested before the current rigging, because a mast the ship never had would otherwise be
      // reported as gone.
      if (ship.original.rigging[m] == 0) return {kNoSuchItem, false};
      if (ship.current.rigging[m] == 0) return {kMastGone[m], false};
      if (ship.riggingLossPct[m] == 0) return {kNoDamage, false};
      return {kMayRepairMast[m], true};
    }
    case kPortCannon: return CannonLabel(ship, 0);
    case kStbdCannon: return CannonLabel(ship, 1);
    case kPortCarronades: return CarronadeLabel(ship, 0);
    case kStbdCarronades: return CarronadeLabel(ship, 1);
    case kHull: return ship.hullLossPct != 0 ? Label{kMayRepairHull, true} : Label{kNoDamage, false};
    default: return {kNoDamage, false};
  }
}

void ApplyRepair(SHIPCLASS& ship, int item) {
  ShipStrength& c = ship.current;
  const ShipStrength& o = ship.original;
  switch (item) {
    case kFore: case kMain: case kMizzen:
      RaiseOne(c.rigging[item - kFore], o.rigging[item - kFore]);
      // Rebuilt from the parts, since RaiseOne may have left the value unchanged.
      c.riggingTotal = static_cast<int8_t>(c.rigging[0] + c.rigging[1] + c.rigging[2]);
      break;
    case kPortCannon: case kStbdCannon: {
      const int side = item == kPortCannon ? 0 : 1;
      RaiseOne(c.cannon[side], o.cannon[side]);
      c.cannonTotal = static_cast<uint8_t>(c.cannon[0] + c.cannon[1]);
      break;
    }
    case kPortCarronades: case kStbdCarronades: {
      const int side = item == kPortCarronades ? 0 : 1;
      RaiseOne(c.carronades[side], o.carronades[side]);
      c.carronadeTotal = static_cast<uint8_t>(c.carronades[0] + c.carronades[1]);
      break;
    }
    case kHull: RaiseOne(c.hull, o.hull); break;
    default: break;
  }
  UpdateDamagePctg(ship);
}

std::string RepairNotice(int item, const std::string& shipName) {
  char text[160];
  // A notice longer than 159 characters is cut off, still properly terminated.
  std::snprintf(text, sizeof text, "Repairing the %s on the %s.", ItemName(item), shipName.c_str());
  return text;
}

}  // namespace repairs
