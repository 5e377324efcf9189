/*
 * Decides what a computer-run ship fires, at what and how far, and writes it into the ship's
 * broadsides. DetCombatOrder handles a free ship and DetGrappledCombatOrder a fouled one; both
 * clear the order and fill it side by side from the distance, the nation and the target's state.
 * NeedToLoad then compares the ordered shot with the one in the guns, reloads where they differ
 * and copies the order to the ship. A shot of 0 means no order for that side.
 */
#include "opponent/combat_orders.h"

#include <cmath>

#include "battle/fire_arcs.h"
#include "battle/fouling.h"
#include "battle/globals.h"
#include "opponent/evaluation.h"
#include "opponent/plan.h"
#include "opponent/rules_bridge.h"
#include "services/error.h"
#include "services/random.h"

namespace {

constexpr int SHOT_ROUND = 1, SHOT_DOUBLE = 2, SHOT_CHAIN = 3, SHOT_GRAPE = 4;
// Results of ReadyBroadside. Both sides is -2, so compare with the names: a test of the sign would
// take it for port.
constexpr int kPortOnly = -1, kStarboardOnly = 1, kBoth = -2;
constexpr int kPort = -1, kStarboard = 1;
constexpr int kGunsStation = 0;

bool FrenchOrSpanish(int nation) { return nation == 2 || nation == 3; }

// Distance raised to the shot's reach, as a fire distance is.
int16_t FireDistance(int distance, int shot) {
  const int16_t reach = RangeOfShot(shot);
  return static_cast<int16_t>(distance < reach ? reach : distance);
}

SHIPCLASS& Ship(int index) { return *ShipItem(ShipHdr.get(), index); }

// Which side takes the newly chosen shot; the other keeps what it has. Undecided is settled later
// by comparing shots.
enum class Choice { PortNew, StarboardNew, BothNew, Undecided };

}  // namespace

// The nation matters only between 201 and 1199 yards, so only there can an invalid one end the
// program. At 700 yards nation 1 aims at the hull and nation 2 at the rigging.
int DetFireTarget(int range, int nation) {
  if (range <= 200) return FIRE_HULL;
  if (range >= 1200) return FIRE_RIGGING;
  switch (nation) {
    case 0:
    case 1: return FIRE_HULL;
    case 2:
    case 3: return FIRE_RIGGING;
    default:
      ErrorExit(1, "XXX   DetFireTarget, invalid nationality: %d\n", nation);
      return FIRE_HULL;
  }
}

// Grape is for less than 200 yards; at exactly 200 the choice is already between chain and round.
// Chain needs nation 2 or 3 and at most 600 yards.
int DetShotType(int range, int nation, const SHIPCLASS& target) {
  if (range < 200) {
    // A wreck with men still aboard is finished with shot rather than swept with grape.
    if (target.hullLossPct >= 80 && target.crewLossPct < 60) return lrand() % 2 == 1 ? SHOT_ROUND : SHOT_DOUBLE;
    return SHOT_GRAPE;
  }
  if (range <= 600 && FrenchOrSpanish(nation)) return SHOT_CHAIN;
  return SHOT_ROUND;
}

// The ship's own target list goes first, in its order. Only if no ship on it is free are the
// enemy's ships searched, and CompareTargets ranks those. Returns -1 when no target is free.
int PickTarget(AICombatOrder& order) {
  const SHIPCLASS& s = *order.ship;
  const int self = IndexOf(s);
  const TargetList& list = s.ai->targets;
  for (int i = 0; i < list.count; ++i)
    if (IsFreeTarget(self, list.entry[i].ship)) return list.entry[i].ship;
  const int enemySide = s.side == 1 ? 2 : 1;
  TargetEntry best;
  bool found = false;
  for (int e = FirstShip(enemySide); e <= LastShip(enemySide); ++e) {
    const SHIPCLASS& enemy = Ship(e);
    if (enemy.state != 1 || !IsFreeTarget(self, e)) continue;
    const double dx = static_cast<double>(enemy.position.x) - s.position.x;
    const double dy = static_cast<double>(enemy.position.y) - s.position.y;
    // Rounds to the nearest whole number: offsets of 1 and 1 give 1.41, so 1. The cap at 32767
    // below keeps the value within the entry's 16 bits.
    const double d = std::floor(std::sqrt(dx * dx + dy * dy) + 0.5);
    const TargetEntry candidate{static_cast<int16_t>(e), static_cast<int16_t>(d > 32767 ? 32767 : d), 0};
    if (!found || CompareTargets(candidate, best, s.rate) < 0) {
      best = candidate;
      found = true;
    }
  }
  return found ? best.ship : -1;
}

// Fills the order for a ship that is not grappled. The clear comes first, so a side given no shot
// carries nothing over from an earlier turn. The other return codes say why no order was made.
int DetCombatOrder(AICombatOrder& order) {
  SHIPCLASS& s = *order.ship;
  order.Clear();
  if (CrewLeftPercent(s) < 6) return kCombatFewMen;
  const int self = IndexOf(s);
  const int ready = ReadyBroadside(self, nullptr);
  if (ready != kPortOnly && ready != kStarboardOnly && ready != kBoth) return kCombatNoCannon;
  const int t = PickTarget(order);
  if (t < 0) return kCombatFriendsOnly;
  // With a single side ready there is nothing to weigh: that side gets the best shot for the
  // target.
  if (ready != kBoth) {
    const int d = YardsBetween(s, Ship(t));
    const uint8_t fireAt = static_cast<uint8_t>(DetFireTarget(d, s.nation));
    const uint8_t shot = static_cast<uint8_t>(DetShotType(d, s.nation, Ship(t)));
    if (ready == kPortOnly) {
      order.pFireAtWhat = fireAt;
      order.pShot = shot;
      order.pFireDist = FireDistance(d, shot);
    } else {
      order.sFireAtWhat = fireAt;
      order.sShot = shot;
      order.sFireDist = FireDistance(d, shot);
    }
    return kCombatOrdered;
  }
  // Both sides start with the picked target; an enemy found in a side's own arc replaces it below.
  int portAim = t, starboardAim = t;
  const bool portLoaded = s.port.loaded != 0;
  const bool starboardLoaded = s.starboard.loaded != 0;
  Choice choice = Choice::Undecided;
  // The loaded side keeps its shot and the empty one gets the new choice.
  if (portLoaded && !starboardLoaded) {
    choice = Choice::StarboardNew;
  } else if (starboardLoaded && !portLoaded) {
    choice = Choice::PortNew;
  } else if (Status->turn == 1) {
    choice = Choice::BothNew;
  } else {
    const int e = ChooseArcTarget(self, kPort);
    const int f = ChooseArcTarget(self, kStarboard);
    const bool portArc = e != kNoShip;
    const bool starboardArc = f != kNoShip;
    if (portArc) portAim = e;
    if (starboardArc) starboardAim = f;
    // The side with an enemy in its arc keeps its shot, ready to fire, and the idle side takes the
    // new one.
    if (portArc && !starboardArc) choice = Choice::StarboardNew;
    if (starboardArc && !portArc) choice = Choice::PortNew;
  }
  const int portDistance = YardsBetween(s, Ship(portAim));
  const int starboardDistance = YardsBetween(s, Ship(starboardAim));
  const int portBest = DetShotType(portDistance, s.nation, Ship(portAim));
  const int starboardBest = DetShotType(starboardDistance, s.nation, Ship(starboardAim));
  int portShot = 0, starboardShot = 0;
  switch (choice) {
    case Choice::PortNew:
      portShot = portBest;
      starboardShot = s.starboard.shotType;
      break;
    case Choice::StarboardNew:
      portShot = s.port.shotType;
      starboardShot = starboardBest;
      break;
    case Choice::BothNew:
      portShot = portBest;
      starboardShot = starboardBest;
      break;
    case Choice::Undecided:
      // The cases of one loaded side were settled above, so an empty port side here means that
      // starboard is empty too.
      if (!portLoaded) {  // neither is loaded: one side, at random
        if (lrand() % 2 == 1)
          portShot = portBest;
        else
          starboardShot = starboardBest;
      } else {
        // Both sides are loaded. At most one changes its shot, at random if both would gain, so
        // the other can still fire what it holds.
        const bool portDiffers = portBest != s.port.shotType;
        const bool starboardDiffers = starboardBest != s.starboard.shotType;
        portShot = s.port.shotType;
        starboardShot = s.starboard.shotType;
        if (portDiffers && starboardDiffers) {
          if (lrand() % 2 == 1)
            portShot = portBest;
          else
            starboardShot = starboardBest;
        } else if (portDiffers) {
          portShot = portBest;
        } else if (starboardDiffers) {
          starboardShot = starboardBest;
        }
      }
      break;
  }
  if (portShot != 0) {
    order.pShot = static_cast<uint8_t>(portShot);
    order.pFireAtWhat = static_cast<uint8_t>(DetFireTarget(portDistance, s.nation));
    order.pFireDist = FireDistance(portDistance, portShot);
  }
  if (starboardShot != 0) {
    order.sShot = static_cast<uint8_t>(starboardShot);
    order.sFireAtWhat = static_cast<uint8_t>(DetFireTarget(starboardDistance, s.nation));
    order.sFireDist = FireDistance(starboardDistance, starboardShot);
  }
  return kCombatOrdered;
}

// A hull of 3 or more gives kCombatCrewMelee, which the caller takes as no gunfire at that ship.
// Below 3 the crews decide: a comparison of 150 or more gives kCombatParty150.
int DetMeleeAction(AICombatOrder& order, int enemy) {
  const SHIPCLASS& other = Ship(enemy);
  if (other.current.hull >= 3) return kCombatCrewMelee;
  return CompareCrews(*order.ship, other) >= 150 ? kCombatParty150 : kCombatCrewCombat;
}

// A side gets a fire order only if it is ready, the nearest ship in its arc is one this ship is
// fouled with, and DetMeleeAction allows it. If neither side qualifies, the answer is
// kCombatCrewMelee and the order stays clear.
int DetGrappledCombatOrder(AICombatOrder& order) {
  SHIPCLASS& s = *order.ship;
  order.Clear();
  if (CrewLeftPercent(s) < 6) return kCombatCrewMelee;
  const int self = IndexOf(s);
  const int ready = ReadyBroadside(self, nullptr);
  const int portShip = (ready == kPortOnly || ready == kBoth) ? NearestInArc(self, kPort) : kNoShip;
  const int starboardShip = (ready == kStarboardOnly || ready == kBoth) ? NearestInArc(self, kStarboard) : kNoShip;
  int portMode = kCombatCrewMelee, starboardMode = kCombatCrewMelee;
  // Also stores the side's mode, which the result below needs.
  auto counts = [&](int arcShip, int& mode) {
    if (arcShip == kNoShip || !s.fouledWith || !s.fouledWith->Test(static_cast<uint32_t>(arcShip))) return false;
    mode = DetMeleeAction(order, arcShip);
    return mode != kCombatCrewMelee;
  };
  const bool portCounts = counts(portShip, portMode);
  const bool starboardCounts = counts(starboardShip, starboardMode);
  if (!portCounts && !starboardCounts) return kCombatCrewMelee;
  // If the sides disagree, kCombatCrewCombat wins over kCombatParty150.
  const int result = ((portCounts && portMode == kCombatCrewCombat) || (starboardCounts && starboardMode == kCombatCrewCombat))
                         ? kCombatCrewCombat
                         : kCombatParty150;
  if (portCounts) {
    const int d = YardsBetween(s, Ship(portShip));
    order.pTarget = static_cast<uint8_t>(portShip);
    order.pFireAtWhat = static_cast<uint8_t>(DetFireTarget(d, s.nation));
    order.pShot = static_cast<uint8_t>(DetShotType(d, s.nation, Ship(portShip)));
    order.pFireDist = FireDistance(d, order.pShot);
  }
  if (starboardCounts) {
    const int d = YardsBetween(s, Ship(starboardShip));
    order.sTarget = static_cast<uint8_t>(starboardShip);
    order.sFireAtWhat = static_cast<uint8_t>(DetFireTarget(d, s.nation));
    order.sShot = static_cast<uint8_t>(DetShotType(d, s.nation, Ship(starboardShip)));
    order.sFireDist = FireDistance(d, order.sShot);
  }
  return result;
}

namespace {

// No shot costs a turn here, not even double, unlike in Reload.
void LoadAtOnce(BroadsideOrder& side, int shot) {
  side.shotType = static_cast<int8_t>(shot);
  side.newLoad = 1;
  side.loaded = 1;
  side.reloadTurns = 0;
}

void Reload(BroadsideOrder& side, int shot) {
  side.shotType = static_cast<int8_t>(shot);
  side.newLoad = 1;
  // Double shot takes a turn to load.
  side.loaded = shot == SHOT_DOUBLE ? 0 : 1;
  side.reloadTurns = shot == SHOT_DOUBLE ? 1 : 0;
}

// Reload leaves this state behind for one turn of loading; NeedToLoad then refuses to reload the
// other side.
bool StillLoadingDouble(const BroadsideOrder& side) { return side.shotType == SHOT_DOUBLE && side.reloadTurns != 0; }

// Copies one side of the order to the ship. The aim and distance are references, so what is
// corrected here changes the order too. While reload turns remain, the old target, aim and range
// stay.
void WriteFireOrder(BroadsideOrder& side, uint8_t shot, uint8_t target, uint8_t& fireAt, int16_t& fireDist,
                    bool loadFailed, int nation) {
  if (shot == 0) return;
  side.newLoad = 1;
  side.active = side.reloadTurns == 0 ? 1 : 0;
  if (!side.active) return;
  side.target = static_cast<int8_t>(target);
  // Taken from the shot actually in the guns, which differs from the ordered one when the load
  // failed.
  side.maxRange = RangeOfShot(side.shotType);
  // The order was made for another shot. If the old one reaches 600, a distance of 900 is cut to
  // 600, and the aim is chosen again for 600.
  if (loadFailed) {
    if (fireDist > side.maxRange) fireDist = side.maxRange;
    fireAt = static_cast<uint8_t>(DetFireTarget(fireDist, nation));
  }
  side.aim = static_cast<int8_t>(fireAt);
  side.range = fireDist;
}

}  // namespace

// Returns 1 when orders were written, and 0 when neither side has a shot or the crew check fails.
int NeedToLoad(AICombatOrder& order, int checkCrew) {
  SHIPCLASS& s = *order.ship;
  BroadsideOrder& p = s.port;
  BroadsideOrder& sb = s.starboard;
  // The division drops the remainder: a share of 59 gives 5 and is refused, 60 gives 6 and passes.
  if (checkCrew && s.stationShare[kGunsStation] / 10 < 6) return 0;
  if (order.pShot == 0 && order.sShot == 0) return 0;
  const bool portNeeds = order.pShot != 0 && order.pShot != p.shotType;
  const bool starboardNeeds = order.sShot != 0 && order.sShot != sb.shotType;
  bool portFailed = false, starboardFailed = false;
  // When both sides change they are loaded at once, without a reload turn. A single change goes
  // through Reload and has to wait if the other side is still loading double shot.
  if (portNeeds && starboardNeeds) {
    LoadAtOnce(sb, order.sShot);
    LoadAtOnce(p, order.pShot);
  } else if (portNeeds) {
    if (StillLoadingDouble(sb))
      portFailed = true;
    else
      Reload(p, order.pShot);
  } else if (starboardNeeds) {
    if (StillLoadingDouble(p))
      starboardFailed = true;
    else
      Reload(sb, order.sShot);
  } else if (Status->turn == 1) {
    if (order.sShot != 0) LoadAtOnce(sb, order.sShot);
    if (order.pShot != 0) LoadAtOnce(p, order.pShot);
  }
  WriteFireOrder(p, order.pShot, order.pTarget, order.pFireAtWhat, order.pFireDist, portFailed, s.nation);
  WriteFireOrder(sb, order.sShot, order.sTarget, order.sFireAtWhat, order.sFireDist, starboardFailed, s.nation);
  p.active = p.shotType;
  sb.active = sb.shotType;
  return 1;
}
