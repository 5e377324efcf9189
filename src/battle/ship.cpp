/*
 * Keeps the ship records of a battle and works out the rules that need whole records: losses, crew
 * strength, points, distances and whether both sides can still fight. A record owns its path and
 * computer state, and both point back at it, so moves, copies and resets must keep those pointers
 * right. ShipItem is the checked way into the table. The stored percentages are derived values and
 * stay stale until UpdateDamagePctg or UpdateCrewPctg runs again. The side queries rely on side
 * 1's ships filling the first indexes, with side 2's following directly.
 */
#include "battle/ship.h"

#include <cmath>

#include "battle/byte_io.h"
#include "battle/globals.h"
#include "battle/records.h"
#include "services/error.h"
#include "services/notice.h"

SHIPCLASS::SHIPCLASS(SHIPCLASS&& other) noexcept { *this = std::move(other); }

// Every field that is a plain value, the same in a move and in a copy; the owned parts (name,
// path, fouled-with set, computer record) and the critical-hit code are each caller's own.
void SHIPCLASS::AssignValues(const SHIPCLASS& other) {
  // The base-class assignment carries the class data from type to guns. A plain field added to
  // SHIPCLASS itself needs its own line below, or moves and copies both lose it.
  static_cast<SHIPFILESTRUCT&>(*this) = other;
  sailSetting = other.sailSetting;
  boardMarks = other.boardMarks;
  orders = other.orders;
  position = other.position;
  heading = other.heading;
  spare = other.spare;
  redraw = other.redraw;
  speedAdjust = other.speedAdjust;
  sailChangeDistance = other.sailChangeDistance;
  classIndex = other.classIndex;
  lastTurnSide = other.lastTurnSide;
  lastMoveType = other.lastMoveType;
  helmFlag = other.helmFlag;
  side = other.side;
  aiControl = other.aiControl;
  state = other.state;
  selectedBroadside = other.selectedBroadside;
  loadsLeft = other.loadsLeft;
  grapplePending = other.grapplePending;
  grappleTarget = other.grappleTarget;
  grappleFailures = other.grappleFailures;
  fouledThisTurn = other.fouledThisTurn;
  original = other.original;
  current = other.current;
  crewLossPct = other.crewLossPct;
  hullLossPct = other.hullLossPct;
  std::copy(std::begin(other.riggingLossPct), std::end(other.riggingLossPct), riggingLossPct);
  std::copy(std::begin(other.cannonLossPct), std::end(other.cannonLossPct), cannonLossPct);
  std::copy(std::begin(other.carronadeLossPct), std::end(other.carronadeLossPct), carronadeLossPct);
  std::copy(std::begin(other.stationMen), std::end(other.stationMen), stationMen);
  std::copy(std::begin(other.stationShare), std::end(other.stationShare), stationShare);
  port = other.port;
  starboard = other.starboard;
  sailOrder = other.sailOrder;
  sailOrderCrewPct = other.sailOrderCrewPct;
  sailOrderTurns = other.sailOrderTurns;
  speedChange = other.speedChange;
  sailChangeWait = other.sailChangeWait;
}

SHIPCLASS& SHIPCLASS::operator=(SHIPCLASS&& other) noexcept {
  // A self-move stops here, since moving `name` onto itself would leave its text unspecified.
  if (this == &other) return *this;
  AssignValues(other);
  // The owned parts move with the record and point back at their new owner.
  path = std::move(other.path);
  // The path holds a raw pointer to its ship. When the ship vector relocates its records, a
  // pointer not renewed here would still name the old, destroyed record.
  if (path) path->ship = this;
  name = std::move(other.name);
  fouledWith = std::move(other.fouledWith);
  ai = std::move(other.ai);
  // The crew pool inside the computer record has a back pointer of its own, so both are renewed
  // together.
  if (ai) ai->ship = ai->crewPool.ship = this;
  lastCritical = other.lastCritical;
  return *this;
}

void SHIPCLASS::Copy(const SHIPCLASS& other) {
  if (this == &other) return;
  AssignValues(other);
  // The owner is set after Path::Copy, so it is this record whatever that call carried over. When
  // `other` has no path, this record keeps the one it had.
  if (other.path) {
    if (!path) CreatePath();
    path->Copy(*other.path);
    path->ship = this;
  }
  SetName(other.name);
  fouledWith.reset();
  ai.reset();
}

void SHIPCLASS::CreateAI() {
  if (ai) return;
  ai.reset(MakeOr<AI_VALS>("* MEMORY - Unable to allocate AI object for ship!\n", this));
}

void SHIPCLASS::CreatePath() {
  // An existing Path object is reused, so pointers to it stay valid across the call.
  if (path) {
    path->Reset(this);
    return;
  }
  Path* made = new (std::nothrow) Path(this);
  if (!made) ErrorExit(1, "Unable to create Ship Path! [%d,%s]", 269, "ship");
  path.reset(made);
}

void SHIPCLASS::Reset() {
  redraw = 1;
  state = 1;
  speedAdjust = 0;
  speedChange = 0;
  sailChangeDistance = 0;
  sailChangeWait = 0;
  grappleTarget = -1;
  grappleFailures = 0;
  fouledThisTurn = 0;
  // A reset record differs from a newly constructed one: helmFlag is 0 here but 2 by default, and
  // sailSetting becomes 1 instead of 0.
  helmFlag = 0;
  aiControl = 0;
  boardMarks = 0;
  orders = 0;
  grapplePending = 0;
  selectedBroadside = -1;
  loadsLeft = 0;
  sailSetting = 1;
  fouledWith.reset();
  // Dropping the path first makes CreatePath build a new one instead of resetting the old, so
  // pointers to the old path end here.
  path.reset();
  CreatePath();
  ai.reset();
  sailOrder = -1;
  sailOrderCrewPct = 20;
  sailOrderTurns = 0;
  port = BroadsideOrder{};
  starboard = BroadsideOrder{};
}

// A size below 1 leaves the table empty with count 0; 127 is the most that the int8_t count can
// hold.
SHIPCLASSHDR::SHIPCLASSHDR(int n) {
  if (n >= 1) {
    if (n > 127) ErrorExit(1, "Unable to create SHIPCLASS array %s,%d", "ship", 600);
    ships.resize(static_cast<size_t>(n));
    count = static_cast<int8_t>(n);
  }
}

bool SHIPCLASSHDR::ReadShips(ByteReader& in) {
  // The caller sets `count` before the call, and the array must already be that large. A count
  // byte of 200 reads as -56 in the int8_t and is refused.
  if (count < 0 || static_cast<size_t>(count) > ships.size()) return false;
  for (int i = 0; i < count; ++i) {
    SHIPCLASS& ship = ships[static_cast<size_t>(i)];
    // A reused record may still own parts of its former ship, so they go before the decoding. A
    // failure partway leaves the earlier records decoded.
    ship.name.clear();
    ship.path.reset();
    ship.fouledWith.reset();
    ship.ai.reset();
    if (!DecodeShipClass(in, ship)) return false;
  }
  return true;
}

SHIPCLASS* ShipItem(SHIPCLASSHDR* table, int n) {
  if (!table || table->ships.empty()) ErrorExit(1, "Tried to access ShipItem before being allocated\n");
  // The unsigned casts turn a negative n into a huge value, so one comparison catches both ends.
  // With 25 records and a count of 3, n = 3 passes and 4 is fatal; with a count of 25, n = 25
  // passes the first test but fails the second.
  if (static_cast<uint32_t>(n) > static_cast<uint32_t>(static_cast<uint8_t>(table->count)) ||
      static_cast<size_t>(static_cast<uint32_t>(n)) >= table->ships.size())
    ErrorExit(1, "Tried to access ShipItem element (%d) out of scope!\n", n);
  return &table->ships[static_cast<size_t>(n)];
}

namespace {
// Percent lost, 100 - current x 100 / undamaged; nothing to lose counts as nothing lost.
int LostPct(int current, int undamaged) { return undamaged == 0 ? 0 : 100 - current * 100 / undamaged; }
}  // namespace

void UpdateDamagePctg(SHIPCLASS& s) {
  const ShipStrength& o = s.original;
  const ShipStrength& c = s.current;
  // Crew and hull losses become 0 when the original strength is 0, while the guarded percentages
  // below keep their previous value. Integer division rounds a loss up: 2 left of 3 gives 100 - 66
  // = 34.
  s.crewLossPct = static_cast<int16_t>(LostPct(c.crew, o.crew));
  s.hullLossPct = static_cast<uint8_t>(LostPct(c.hull, o.hull));
  for (int m = 0; m < 3; ++m)
    if (o.rigging[m]) s.riggingLossPct[m] = static_cast<uint8_t>(LostPct(c.rigging[m], o.rigging[m]));
  if (o.riggingTotal) s.riggingLossPct[3] = static_cast<uint8_t>(LostPct(c.riggingTotal, o.riggingTotal));
  for (int k = 0; k < 2; ++k) {
    if (o.cannon[k]) s.cannonLossPct[k] = static_cast<uint8_t>(LostPct(c.cannon[k], o.cannon[k]));
    if (o.carronades[k])
      s.carronadeLossPct[k] = static_cast<uint8_t>(LostPct(c.carronades[k], o.carronades[k]));
  }
  if (o.cannonTotal) s.cannonLossPct[2] = static_cast<uint8_t>(LostPct(c.cannonTotal, o.cannonTotal));
  if (o.carronadeTotal)
    s.carronadeLossPct[2] = static_cast<uint8_t>(LostPct(c.carronadeTotal, o.carronadeTotal));
}

void UpdateCrewPctg(SHIPCLASS& s) {
  for (int k = 0; k < 4; ++k) {
    const int32_t crew = s.original.crew;
    // Works in hundredths of a percent and adds 5 before dividing by 10, which rounds to the
    // nearest tenth: 2 men of 3 give 6666, then 6671 / 10 = 667, or 66.7%.
    s.stationShare[k] = crew == 0 ? 0 : static_cast<int16_t>((s.stationMen[k] * 10000 / crew + 5) / 10);
  }
}

void AddToTally4(int8_t* rigging, int mastCode, int value) {
  int mast = -1;
  if (mastCode == 1) mast = 0;
  if (mastCode == 2) mast = 1;
  if (mastCode == 4) mast = 2;
  // An unknown mast code changes nothing. Otherwise mast and total move by the same value,
  // negative for a loss, so the total stays the sum of the masts.
  if (mast < 0) return;
  rigging[mast] = static_cast<int8_t>(rigging[mast] + value);
  rigging[3] = static_cast<int8_t>(rigging[3] + value);
}

void AddToTally3(int8_t* guns, uint8_t& total, int sideCode, int value) {
  // The side code less one is the index into `guns`, so any other code must be turned away before
  // the array is touched.
  if (sideCode != 1 && sideCode != 2) return;
  guns[sideCode - 1] = static_cast<int8_t>(guns[sideCode - 1] + value);
  total = static_cast<uint8_t>(total + value);
}

int32_t CrewStrength(const SHIPCLASS& s) {
  static const int kFactor[] = {10, 15, 20, 25, 30};
  // A quality outside 1..5 counts as POOR. The factors are tenths of a man's worth scaled by ten:
  // 100 men of quality 3 give 100 x 20 = 2000.
  const int q = s.crewQuality >= 1 && s.crewQuality <= 5 ? s.crewQuality : 1;
  return s.current.crew * kFactor[q - 1];
}

int LossPercent(const SHIPCLASS& s) {
  // Crew is left out of this measure. The division is in floating point and the loss is truncated,
  // so 60 left of 90 gives 33, where the integer rule of the damage percentages would give 34.
  const int now = s.current.hull + s.current.riggingTotal + s.current.cannonTotal + s.current.carronadeTotal;
  const int was = s.original.hull + s.original.riggingTotal + s.original.cannonTotal + s.original.carronadeTotal;
  if (was <= 0) return 0;
  return static_cast<int>(100.0 - 100.0 * now / was);
}

uint8_t ShipVictoryPoints(const SHIPCLASS& s) {
  // A ship out of play yields its full value; one in play yields half of what it has lost, with 25
  // men counting as one point. Losses of 10 hull, 4 rigging, 2 cannon and 60 crew make 10 + 4 + 2
  // + 2 = 18, so 9 points.
  if (s.state != 1) return static_cast<uint8_t>(s.victoryPoints & 0xFF);
  const int lost = (s.original.hull - s.current.hull) + (s.original.riggingTotal - s.current.riggingTotal) +
                   (s.original.cannonTotal - s.current.cannonTotal) +
                   (s.original.carronadeTotal - s.current.carronadeTotal) + (s.original.crew - s.current.crew) / 25;
  return static_cast<uint8_t>(static_cast<int16_t>(lost) / 2);
}

int32_t Distance(const Point& a, const Point& b) {
  // The subtraction is done in doubles because the difference of two int32_t values can overflow;
  // a result too large for the return type is capped.
  const double dx = static_cast<double>(a.x) - b.x;
  const double dy = static_cast<double>(a.y) - b.y;
  const double d = std::sqrt(dx * dx + dy * dy);
  return d >= 2147483647.0 ? INT32_MAX : static_cast<int32_t>(d);
}

namespace {
int SideCount(int side) {
  if (!Status) return 0;
  return side == 1 ? Status->side1Ships : Status->side2Ships;
}
bool SidesDefined(int& missing) {
  // Reports the first side without ships, or 0 when both have some. Without a Status both counts
  // are 0, so a true result also means that Status exists.
  missing = SideCount(1) <= 0 ? 1 : (SideCount(2) <= 0 ? 2 : 0);
  return missing == 0;
}
}  // namespace

int FirstShip(int side) {
  int missing;
  if (!SidesDefined(missing)) {
    const char* text = missing == 1 ? "* ERROR * FirstShip - Team 1 does not have ships defined for it!\n"
                                    : "* ERROR * FirstShip - Team 2 does not have ships defined for it!\n";
    ShowMessage("Error", "%s", text);
    ErrorExit(1, "%s", text);
  }
  // With 3 ships on side 1 and 4 on side 2, the first indexes are 0 and 3, and LastShip gives 2
  // and 6.
  return side == 1 ? 0 : Status->side1Ships;
}

int LastShip(int side) {
  int missing;
  if (!SidesDefined(missing)) {
    ErrorExit(1, missing == 1 ? "* ERROR * LastShip - Team 1 does not have ships defined for it!\n"
                              : "* ERROR * LastShip - Team 2 does not have ships defined for it!\n");
  }
  return side == 1 ? Status->side1Ships - 1 : Status->side1Ships + Status->side2Ships - 1;
}

int PlayableTeams() {
  if (!Status || !ShipHdr) return 0;
  // The result is a bit set: 1 for side 1, 2 for side 2, 3 when both have a ship with state 1.
  int result = 0;
  const int n1 = Status->side1Ships;
  const int n = n1 + Status->side2Ships;
  for (int i = 0; i < n && i < static_cast<int>(ShipHdr->ships.size()); ++i) {
    if (ShipHdr->ships[static_cast<size_t>(i)].state != 1) continue;
    result |= i < n1 ? 1 : 2;
  }
  return result;
}

void CheckPlayableTeams() {
  // A battle already stopped is left alone, so the message below is not repeated on later calls.
  if (!Status || Status->running == 0) return;
  const int p = PlayableTeams();
  if (p == 1 || p == 2) Status->running = 0;
  if (p == 0) {
    ShowMessage("Debug Msg", "Neither team is playable!  Both destroyed!?!");
    // With both sides out of play nothing can happen any more; the end screen judges.
    Status->running = 0;
  }
}

bool TeamsTooFarApart() {
  if (!ShipHdr) return false;
  const int n = std::min<int>(ShipHdr->count, static_cast<int>(ShipHdr->ships.size()));
  // The default side1Count of 255 is cut to n, which leaves side 2 empty and the answer false.
  const int n1 = std::min<int>(ShipHdr->side1Count, n);
  bool compared = false;
  for (int i = 0; i < n1; ++i) {
    const SHIPCLASS& a = ShipHdr->ships[static_cast<size_t>(i)];
    if (a.state != 1) continue;
    for (int j = n1; j < n; ++j) {
      const SHIPCLASS& b = ShipHdr->ships[static_cast<size_t>(j)];
      if (b.state != 1) continue;
      compared = true;
      // One pair in play within 3000 yards settles it. True therefore needs every such pair to be
      // farther apart, and at least one pair to exist.
      if (Distance(a.position, b.position) <= 3000) return false;
    }
  }
  return compared;
}

uint8_t NationFromLetter(char letter) {
  switch (letter) {
    case 'B': case 'b': return 1;
    case 'F': case 'f': return 2;
    case 'S': case 's': return 3;
    // An unknown letter yields American, not an error, so the caller cannot tell the two apart.
    default: return 0;
  }
}

uint8_t CrewQualityFromLetter(char letter) {
  switch (letter) {
    case 'G': case 'g': return 2;
    case 'A': case 'a': return 3;
    case 'C': case 'c': return 4;
    case 'E': case 'e': return 5;
    // POOR has no case of its own: 'P' and unknown letters alike end up here.
    default: return 1;
  }
}

const char* NationName(int nation) {
  static const char* const kNames[] = {"American", "British", "French", "Spanish"};
  return nation >= 0 && nation < 4 ? kNames[nation] : "";
}

const char* CrewQualityName(int quality) {
  static const char* const kNames[] = {"POOR", "GREEN", "AVERAGE", "CRACK", "ELITE"};
  return quality >= 1 && quality <= 5 ? kNames[quality - 1] : "";
}

const char* ShipTypeName(int type) {
  static const char* const kNames[] = {"BRIG",    "FRIGATE", "PRIVATEER", "SOL",    "SCHOONER", "SLOOP",
                                       "COLLIER", "INDIAMAN", "WHALER",   "XEBEC", "TENDER",   "TRANSPORT"};
  return type >= 0 && type < 12 ? kNames[type] : "";
}
