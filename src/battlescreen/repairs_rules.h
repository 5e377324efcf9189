#pragma once
// The rules of repairs between turns: which ships mend, which of their items may be mended
// now, what the repair screen's labels say about each item, and the repair itself.
#include <cstdint>
#include <string>

struct SHIPCLASS;

namespace repairs {

// Repair items; their codes are also the repair screen's region ids.
enum Item : int8_t { kNoItem = 0, kFore = 1, kMain, kMizzen, kPortCannon, kPortCarronades, kStbdCannon,
                     kStbdCarronades, kHull };

// "Fore mast" .. "ship's hull"; "" for anything else.
const char* ItemName(int item);

// A ship mends when 30% or more of its original crew is on the repairs station.
inline constexpr int kRepairsPercent = 30;
bool MendsThisTurn(const SHIPCLASS& ship);

// The items that may be mended now, counted from the ship's stored loss percentages: a side's
// cannon before its carronades, each mast with rigging left, the hull. `last` receives the
// last one found (kNoItem when none).
int CountRepairable(const SHIPCLASS& ship, int& last);

// What the repair screen shows for an item under the mouse: the label picture (library 7),
// and whether a click on it mends it.
struct Label {
  int32_t picture;
  bool mayRepair;
};
Label LabelFor(const SHIPCLASS& ship, int item);

// Mends one unit of the item and brings totals and loss percentages up to date; a value is
// never raised past its undamaged one. Anything but an item code only updates the percentages.
void ApplyRepair(SHIPCLASS& ship, int item);

// "Repairing the Port Carronade on the Wasp."
std::string RepairNotice(int item, const std::string& shipName);

}  // namespace repairs
