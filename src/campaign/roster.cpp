/*
 * Reads the ship reference file into rosters indexed by slot, rolls which British ships are met,
 * and sets up the battle against them. The picking functions return roster indexes; AddEnemyShips
 * turns such indexes into ships, places them around the player and saves the turn. All of this
 * works on the global ShipHdr and Status, where ship 0 is the player and must exist before a
 * battle is built. Enemies follow from index 1 and are added in ascending order, because each new
 * name is compared with those before it.
 */
#include "campaign/roster.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "battle/game_file.h"
#include "battle/globals.h"
#include "battle/sailing.h"
#include "battle/ship_ref.h"
#include "services/error.h"
#include "services/random.h"

namespace {

// A roster entry's changes common to both lists: the eighth rate sails as a fifth, privateers
// are named so, and other warships keep only the first word of their class.
void MakeRosterEntry(READ_SHIPREF& entry, int list) {
  // The changes are made on the roster's copy, so the file's records stay as read. Merchantmen,
  // whose slots start at kBritishWarships, keep their full class name.
  if (entry.data.rate == 8) entry.data.rate = 5;
  if (!entry.className.empty() && entry.className[0] == 'P') {
    entry.className = "Privateer";
  } else if (entry.data.costOrSlot < kBritishWarships) {
    const size_t blank = entry.className.find(' ');
    if (blank != std::string::npos) entry.className.resize(blank);
  }
  if (list == kRosterBritish) {
    // The old word is wiped first so that nothing of a longer one remains after "Crack".
    // AddRosterShip later reads the first letter as the crew's quality.
    std::fill(std::begin(entry.data.quality), std::end(entry.data.quality), '\0');
    std::copy_n("Crack", 5, entry.data.quality);
  }
}

// Each list shuts out just the other side's letter, so a record with another letter, or with no
// country at all, belongs to both.
bool BelongsTo(const READ_SHIPREF& record, int list) {
  const char first = record.country.empty() ? '\0' : record.country[0];
  return list == kRosterUs ? first != 'B' : first != 'A';
}

// The heading `points` compass points from `heading`, never the wind's own.
uint8_t HeadingAwayFromWind(uint8_t wind, const std::function<uint8_t()>& draw) {
  uint8_t heading = draw();
  // Each draw misses the wind seven times in eight; a run of 64 misses is not going to happen,
  // but the loop must end even then.
  for (int tries = 0; heading == wind && tries < 64; ++tries) heading = draw();
  // Four of the eight points from the wind is the opposite direction, which is certain to differ
  // from it.
  if (heading == wind) heading = TurnDirection(wind, 4);
  return heading;
}

// cos and sin of a multiple of 45 degrees, exact where they are 0 or 1.
void RotationOf(int degrees, double& c, double& s) {
  static const double kHalfRoot = std::sqrt(0.5);
  static const double kCos[8] = {1, kHalfRoot, 0, -kHalfRoot, -1, -kHalfRoot, 0, kHalfRoot};
  const int step = ((degrees / 45) % 8 + 8) % 8;
  c = kCos[step];
  s = kCos[(step + 6) % 8];  // sin a = cos(a - 90)
}

int16_t ToShort(double v) {
  v = std::trunc(v);
  return static_cast<int16_t>(std::clamp(v, -32768.0, 32767.0));
}

}  // namespace

// Fills the roster by each record's own slot, not by file order, so a slot that no record names
// keeps its default entry. Of two records with the same slot the later one stays. Reading ends
// once as many records were taken as the roster has places.
std::vector<READ_SHIPREF> LoadShipRoster(int list) {
  const int size = list == kRosterUs ? kUsRosterSize : kBritishRosterSize;
  std::vector<READ_SHIPREF> roster(static_cast<size_t>(size));
  ShipRefFile file;
  std::string problem;
  if (!ReadShipRef(kShipRefFile, file, problem)) {
    if (problem.rfind("cannot open", 0) == 0) ErrorExit(1, "Unable to open reference data file ship.ref\n");
    ErrorExit(1, "The reference data file ship.ref is damaged: %s.\n", problem.c_str());
  }
  int taken = 0;
  for (const READ_SHIPREF& record : file.records) {
    if (taken >= size) break;
    if (record.data.kind != 'C') continue;
    const int slot = record.data.costOrSlot;
    if (slot < 0 || slot >= size) ErrorExit(1, "Invalid ndx[%d] into READ_SHIPREF array of size [%d]!\n", slot, size);
    if (!BelongsTo(record, list)) continue;
    READ_SHIPREF& entry = roster[static_cast<size_t>(slot)];
    entry = record;
    MakeRosterEntry(entry, list);
    ++taken;
  }
  return roster;
}

// Looks at ships 1 to n - 1 only: the player's name at index 0 does not count, and slot n is the
// one being named.
bool ShipNameUsed(const std::string& name, int n) {
  if (!ShipHdr) return false;
  const int last = std::min<int>(n, static_cast<int>(ShipHdr->ships.size()));
  for (int i = 1; i < last; ++i)
    if (ShipHdr->ships[static_cast<size_t>(i)].name == name) return true;
  return false;
}

// Returns at most 23 characters for a free name. A taken one is cut to 21 to leave room for a
// blank and a digit: a second "Shannon" becomes "Shannon 1" and a third "Shannon 2".
std::string UniqueShipName(const std::string& name, int n) {
  if (!ShipNameUsed(name, n)) return name.substr(0, 23);
  const std::string base = name.substr(0, 21);
  for (int i = 1;; ++i) {
    std::string candidate = base + " " + std::to_string(i);
    if (!ShipNameUsed(candidate, n)) return candidate;
  }
}

// Fills ship n from a roster entry as a fresh, undamaged ship: the current strength starts equal
// to the original and all losses are 0. Strength is set before the crew is sent to stations. Side
// and control are defaults here, which AddEnemyShips replaces for an enemy.
void AddRosterShip(const READ_SHIPREF& entry, int n) {
  SHIPCLASS& ship = *ShipItem(ShipHdr.get(), n);
  const SHIPFILEFORMAT& d = entry.data;
  ship.guns = d.guns;
  ship.victoryPoints = d.victoryPoints;
  ship.rate = d.rate;
  ship.sailRate = d.sailRate;
  ship.crewQuality = CrewQualityFromLetter(d.quality[0]);
  ship.nation = NationFromLetter(entry.country.empty() ? '\0' : entry.country[0]);
  ship.heading = NORTH;
  ship.side = 1;
  ship.sailSetting = 1;
  ship.name = UniqueShipName(entry.name, n);
  const int type = CampaignShipType(entry.className);
  // An unknown class gives a negative type, and the ship then keeps the type she had.
  if (type >= 0) ship.type = static_cast<uint8_t>(type);

  ship.original = StrengthOfRecord(d);
  ship.current = ship.original;

  ship.crewLossPct = 0;
  ship.hullLossPct = 0;
  std::fill(std::begin(ship.riggingLossPct), std::end(ship.riggingLossPct), 0);
  std::fill(std::begin(ship.cannonLossPct), std::end(ship.cannonLossPct), 0);
  std::fill(std::begin(ship.carronadeLossPct), std::end(ship.carronadeLossPct), 0);
  ManStationsForBattle(ship);
  ship.aiControl = 0;
  ship.CreatePath();
}

int PickMerchantman() { return kBritishWarships + RandomMod(6); }

// Maps a roll of -9 to 100 to a roster index, or gives -1 outside that range. Each band holds its
// highest roll, so the first that is not below the roll wins and the table must stay in ascending
// order. A roll of 37 passes 34, stops at 38 and gives 7; a roll of -9 gives kLow[0], which is 12.
int WarshipForRoll(int roll) {
  struct Band {
    int last;
    int index;
  };
  // Rolls below 1 happen only to sixth rates (ten off the die): the small ships they meet.
  static const int kLow[10] = {12, 13, 14, 15, 26, 25, 0, 1, 27, 2};  // rolls -9..0
  static const Band kBands[] = {{10, 10}, {20, 5},  {30, 6},  {34, 9},  {38, 7},  {42, 8},  {46, 12}, {50, 13},
                                {54, 14}, {58, 15}, {62, 26}, {66, 25}, {70, 0},  {74, 1},  {76, 4},  {78, 27},
                                {80, 2},  {82, 24}, {86, 18}, {90, 20}, {92, 19}, {94, 22}, {95, 11}, {96, 3},
                                {97, 16}, {98, 17}, {99, 21}, {100, 23}};
  if (roll >= -9 && roll <= 0) return kLow[roll + 9];
  for (const Band& band : kBands)
    if (roll >= 1 && roll <= band.last) return band.index;
  return -1;
}

int DetermineEnemyWarShips() {
  int roll = Die(100);
  // A sixth rate's rolls run from -9 to 90, so she does not meet the ships in the bands above 90.
  if (ShipHdr && !ShipHdr->ships.empty() && ShipHdr->ships[0].rate == 6) roll -= 10;
  const int index = WarshipForRoll(roll);
  if (index < 0)
    ErrorExit(1, "Improper value [%d] was passed to function DetermineEnemyWarShips() in Logbook!\n", roll);
  return index;
}

// Negative when ship a goes before ship b: the lower rate number first, then the lower sailRate,
// then more guns, then the larger crew. Full equals give 0, and the stable sort leaves them in the
// order they were picked.
int CompareShipStrength(int a, int b) {
  const SHIPCLASS& x = ShipHdr->ships[static_cast<size_t>(a)];
  const SHIPCLASS& y = ShipHdr->ships[static_cast<size_t>(b)];
  if (x.rate != y.rate) return x.rate < y.rate ? -1 : 1;
  if (x.sailRate != y.sailRate) return x.sailRate < y.sailRate ? -1 : 1;
  const int gunsX = x.original.cannonTotal + x.original.carronadeTotal;
  const int gunsY = y.original.cannonTotal + y.original.carronadeTotal;
  if (gunsX != gunsY) return gunsX > gunsY ? -1 : 1;
  if (x.original.crew != y.original.crew) return x.original.crew > y.original.crew ? -1 : 1;
  return 0;
}

// Lines up ships 1 to n in one of five formations, the strongest nearest the player. Offsets are
// written for a player heading North and turned to her real heading: at point 2 the angle is 270,
// so (0, 600) becomes (600, 0) and the second ship's (0, 712) becomes (712, 0). Her position and
// heading and the wind must be set beforehand.
void BritishShipPlacement(int n) {
  std::vector<int> order;
  for (int i = 1; i <= n; ++i) order.push_back(i);
  std::stable_sort(order.begin(), order.end(), [](int a, int b) { return CompareShipStrength(a, b) < 0; });

  struct Formation {
    int x0, y0, dx, dy;
  };
  static const Formation kFormations[5] = {
      {0, 600, 0, 112}, {-277, 670, -43, 104}, {277, 670, 43, 104}, {-601, 601, -79, 79}, {601, 601, 79, 79}};
  const Formation& f = kFormations[RandomMod(5)];

  SHIPCLASS& player = ShipHdr->ships[0];
  const int point = std::max(0, DirIndex(player.heading) - 1);  // 0 North .. 7 NorthWest
  double c, s;
  RotationOf(360 - 45 * point, c, s);

  const bool clockwise = point <= 3;
  const uint8_t heading = HeadingAwayFromWind(Status->windDirection, [&] {
    // Three to five points from the player's heading turns the enemies roughly against her; one
    // draw serves the whole line, so they sail parallel.
    const int shift = 3 + RandomMod(3);
    return TurnDirection(player.heading, clockwise ? shift : -shift);
  });

  for (size_t k = 0; k < order.size(); ++k) {
    const double x = f.dx * static_cast<double>(k) + f.x0;
    const double y = f.dy * static_cast<double>(k) + f.y0;
    SHIPCLASS& ship = ShipHdr->ships[static_cast<size_t>(order[k])];
    ship.position.x = player.position.x + ToShort(x * c - y * s);
    ship.position.y = player.position.y + ToShort(x * s + y * c);
    ship.heading = heading;
  }
}

// Replaces the ships in memory with the player and one enemy for each pick, then saves the
// battle's first turn. The same index may be picked twice, since UniqueShipName tells the ships
// apart.
void AddEnemyShips(const std::vector<READ_SHIPREF>& british, const std::vector<int>& picks) {
  const int n = static_cast<int>(picks.size());
  SHIPCLASS player;
  // The player is copied out first because resetting ShipHdr destroys the header she is stored in.
  player.Copy(ShipHdr->ships[0]);
  ShipHdr.reset(MakeOr<SHIPCLASSHDR>("LOGBOOK: Unable to create ShipHdr to add enemies in Campaign!\n", n + 1));
  ShipHdr->side1Count = 1;

  if (!Status) Status.reset(MakeOr<GAMESTATUS>("LOGBOOK: Unable to create the battle's status in Campaign!\n"));
  // A direction is one bit of eight, for the wind and for headings alike. The wind is drawn before
  // any heading, since every heading is checked against it.
  Status->windDirection = static_cast<uint8_t>(1u << RandomMod(8));
  Status->side1Ships = 1;
  Status->side2Ships = static_cast<int8_t>(n);
  Status->opponent = kOpponentComputer;
  Status->side = 1;
  Status->running = 1;
  Status->turn = 1;
  Status->windThreshold = 5;
  Status->windStrength = 3;

  SHIPCLASS& first = ShipHdr->ships[0];
  first.Copy(player);
  first.position = Point{0, 0};
  first.heading = HeadingAwayFromWind(Status->windDirection, [] { return static_cast<uint8_t>(1u << RandomMod(8)); });

  for (int i = 1; i <= n; ++i) {
    const int pick = picks[static_cast<size_t>(i - 1)];
    if (pick < 0 || pick >= static_cast<int>(british.size()))
      ErrorExit(1, "Invalid ndx[%d] into READ_SHIPREF array of size [%d]!\n", pick, static_cast<int>(british.size()));
    AddRosterShip(british[static_cast<size_t>(pick)], i);
    SHIPCLASS& ship = ShipHdr->ships[static_cast<size_t>(i)];
    // These lines must follow AddRosterShip, which has just set the nation from the record and the
    // side to 1.
    ship.nation = 1;
    ship.side = 2;
    ship.aiControl = 7;
    ship.helmFlag = 0;
  }
  BritishShipPlacement(n);
  SaveTurn();
}
