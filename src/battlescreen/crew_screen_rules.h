#pragma once
// The arithmetic of the crew screen, apart from its drawing: the four stations, how many men
// a pick moves, the floors that keep men on the guns and aloft, the typed amount, and what
// the screen shows of fire power, sail handling and repairs.
#include <cstdint>
#include <string>

#include "services/palette_tables.h"

struct SHIPCLASS;

namespace crew {

// The screen's station numbers (not the indices of the ship record).
enum Station : int8_t { kGuns = 1, kAloft = 2, kBoarding = 3, kRepairs = 4, kNoStation = 12 };

// The index of a station (1..4) in the ship's stationMen and stationShare: guns 0, boarding
// party 1, aloft 2, repairs 3; -1 for anything else.
int StationIndex(int station);

// Whole percent of the original crew still aboard (0 without an original crew).
int CrewLeftPercent(const SHIPCLASS& ship);
// The share the plotted path needs aloft (0, 5, 10, 20), raised to 20 while a sail order waits.
int AloftNeed(const SHIPCLASS& ship);

// The giving station's new number of men when `amount` (percent points or men, by the
// display) is taken from its `value` (share in tenths of a percent, or men), after the floors:
// guns keep 6% and aloft 20% (with a sail order waiting) and what the plotted path needs,
// while the ship has that much crew left.
int ReduceStation(const SHIPCLASS& ship, int station, bool percent, int value, int amount);
// The most the station may give, in percent points or men by the display; never negative.
int SpareCrew(const SHIPCLASS& ship, int station, bool percent);
// Moves `amount` from `source` to `target`: the source is reduced (ReduceStation) and the
// target takes the rest of the current crew. A floor may pull men back from the target, but
// never below 0: the source then gets only what the target had, so the four stations sum to
// the crew. Shares are brought up to date. False when nothing could be moved (no station, no
// original crew).
bool MoveCrew(SHIPCLASS& ship, int source, int target, bool percent, int amount);

// The amount picked by a mouse button (1 left, 2 right) or a station key: 1 for a plain pick,
// 10 percent points or 25 men for the right button or an Alt key; 0 for anything else.
int AmountOfButtons(int buttons, bool percent);
int AmountOfKey(int key, bool percent);

// The typed amount: the first digit 1..9 opens it (when the source can spare a man), further
// digits append (a fourth replaces the last), Backspace and Del take the last one off and
// close it when none is left. The amount never exceeds the spare.
struct AmountEntry {
  bool open = false;
  int amount = 0;
  // Returns true when the key was an entry key (a digit, Backspace or Del).
  bool Key(int key, int spare);
  void Cap(int spare);
  void Close() { open = false, amount = 0; }
};

// The number of fire-power markers (0..6) for a guns share in tenths of a percent.
int FirePowerMarkers(int gunsShare);

// Colours of the screen's words.
inline constexpr uint8_t kShortOfMen = colour::kShortHanded;
inline constexpr uint8_t kNeededNow = 246;
inline constexpr uint8_t kPlain = 255;

// The four sail-handling words and the colour each shows in.
enum SailWord { kChangeSails, kTack, kManeuverability, kBackSails };
uint8_t SailWordColour(SailWord word, int aloftShare, int pathNeed, bool sailOrderPending);
// "REPAIRS INITIATED": short of men below 30%.
uint8_t RepairStateColour(int repairsShare);

// A station's figure: "28.5%" for a share of 285, or the men.
std::string StationText(int share, int men, bool percent);
// Men out of action: in men, or as a percentage of the original crew.
std::string OutOfActionText(int original, int current, bool percent);

// The damage tallies: one icon a unit, the lost ones first, rows of `perRow` from (x0, y0) on
// steps (dx, dy); an icon's lower-left corner for unit i (0-based).
struct Tally {
  int x0, y0, dx, dy, perRow;
};
inline int TallyX(const Tally& t, int i) { return t.x0 + (i % t.perRow) * t.dx; }
inline int TallyY(const Tally& t, int i) { return t.y0 + (i / t.perRow) * t.dy + t.dy; }
// Lost units of an item, never negative.
inline int LostUnits(int undamaged, int current) { return undamaged > current ? undamaged - current : 0; }

// The eight tallies in the order hull, fore, main, mizzen, port cannon, starboard cannon,
// port carronades, starboard carronades, with their icons' rows in the icon strip.
struct TallyItem {
  Tally place;
  int width;       // icon columns used, from x 0 of the strip
  int intactRow;   // first row of the intact icon in the strip
  int lostRow;     // first row of the lost icon
  int height;      // icon rows
};
extern const TallyItem kTallies[8];
// The undamaged and current count of tally k of a ship.
void TallyCounts(const SHIPCLASS& ship, int k, int& undamaged, int& current);
// Whether any loss percentage (guns, rigging, hull) shows damage.
bool ShipHasDamage(const SHIPCLASS& ship);

// Cuts a ship's name to the room of a screen before it is measured.
std::string CutName(const std::string& name, size_t room);

}  // namespace crew
