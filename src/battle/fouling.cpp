/*
 * Keeps the groups of ships that lie fouled or grappled, and takes them apart again. A group has
 * no object of its own: each member's fouledWith set lists all members, itself included, so
 * whatever forms or ends a group must update every set. FoulShips and TryGrapple lead into Pair
 * for two free ships or JoinGroup for a ship meeting a group, while ResolveUnfouling rolls for
 * each group and hands those that part to UnfoulGroup. Grappling and unfouling also move the
 * hulls.
 */
#include "battle/fouling.h"

#include <cstdlib>

#include "battle/battle_ui.h"
#include "battle/fire_arcs.h"
#include "battle/globals.h"
#include "battle/rules_geometry.h"
#include "services/error.h"
#include "services/notice.h"
#include "services/random.h"

namespace {

constexpr uint8_t kGrappleOrder = 2;  // bit of the order flags
constexpr int kGrappleReach = 50;     // yards between the nearest hull corners
constexpr int kCloseEnough = 118;     // yards between the centres on either axis
constexpr int kUnfoulStep = 90;       // yards per ring of unfouling moves

SHIPCLASS& Ship(int i) { return *ShipItem(ShipHdr.get(), i); }
int ShipCount() { return ShipHdr ? ShipHdr->count : 0; }
bool HasGrappleOrder(const SHIPCLASS& s) { return (s.orders & kGrappleOrder) != 0; }

// The ship's set, made (empty) when it has none.
bitVector& SetOf(int i) {
  SHIPCLASS& s = Ship(i);
  if (!s.fouledWith) {
    auto* made = new (std::nothrow) bitVector(static_cast<uint32_t>(ShipCount()));
    if (!made) ErrorExit(1, "Unable to allocate for Fouled object in ship index %d!\n", i);
    s.fouledWith.reset(made);
  }
  return *s.fouledWith;
}

// s joins the group that o already belongs to: every member and o hold s, s holds them all.
void JoinGroup(int s, int o) {
  bitVector& joined = SetOf(s);
  joined.Set(static_cast<uint32_t>(s));
  // A copy, because the loop also writes to the set of o; the walk has to follow the membership as
  // it was before s joined.
  const bitVector group = *Ship(o).fouledWith;
  for (int i = 0; i < ShipCount(); ++i) {
    if (!group.Test(static_cast<uint32_t>(i)) || i == s) continue;
    SetOf(i).Set(static_cast<uint32_t>(s));
    Ship(i).fouledThisTurn = 1;
    joined.Set(static_cast<uint32_t>(i));
  }
  SetOf(o).Set(static_cast<uint32_t>(s));
  Ship(o).fouledThisTurn = 1;
  Ship(s).fouledThisTurn = 1;
}

// Two unfouled ships make a new group.
void Pair(int s, int t) {
  for (int i : {s, t}) {
    // Both ships go into both sets, so a set also holds its owner. Counting members and listing
    // names from a single set depend on that.
    SetOf(i).Set(static_cast<uint32_t>(s));
    SetOf(i).Set(static_cast<uint32_t>(t));
    Ship(i).fouledThisTurn = 1;
  }
}

// The northernmost corner; of corners level with it the easternmost, or the westernmost
// when `westernmost`.
int TopCorner(int ship, bool westernmost) {
  int best = 0;
  Point top = HullCorner(ship, 0);
  for (int c = 1; c < 4; ++c) {
    const Point p = HullCorner(ship, c);
    const bool further = westernmost ? p.x < top.x : p.x > top.x;
    if (p.y > top.y || (p.y == top.y && further)) {
      best = c;
      top = p;
    }
  }
  return best;
}

// The area astern of a ship: its two stern corners and the same pushed 50 yards outward.
void SternArea(int ship, Point area[4]) {
  const uint8_t heading = Ship(ship).heading;
  // The points run round the outline, near edge first and then back along the pushed edge, so that
  // the polygon does not cross itself.
  area[0] = HullCorner(ship, 0);
  area[1] = HullCorner(ship, 3);
  area[2] = area[1];
  PushPoint(kGrappleReach, heading, area[2], 3);
  area[3] = area[0];
  PushPoint(kGrappleReach, heading, area[3], 0);
}

// Whether `ship` overlaps the polygon, or (with `who` -1) whether any ship but the two
// left out does.
bool AnyInArea(const Point* area, int leaveOut, int also, int who) {
  for (int o = FirstCollision(area, 4, kNoShip, leaveOut); o >= 0; o = FirstCollision(area, 4, o, leaveOut)) {
    if (who >= 0 ? o == who : o != also) return true;
  }
  return false;
}

void MoveBy(int ship, int dx, int dy) {
  const Point p = Ship(ship).position;
  PlaceShip(ship, {p.x + dx, p.y + dy});
}

}  // namespace

// A set that exists but is empty counts as not fouled, so SetOf alone does not foul a ship.
bool IsFouled(const SHIPCLASS& ship) { return ship.fouledWith && ship.fouledWith->Any(); }

int IsFouledWith(int ship, int index) {
  const SHIPCLASS& s = Ship(ship);
  if (!s.fouledWith) return 0;
  if (index < 0) return s.fouledWith->Any();
  return s.fouledWith->Test(static_cast<uint32_t>(index));
}

int FouledSides(int ship) {
  const SHIPCLASS& s = Ship(ship);
  if (!IsFouled(s)) return 0;
  int sides = 0;
  for (int i = 0; i < ShipCount(); ++i)
    if (s.fouledWith->Test(static_cast<uint32_t>(i))) sides |= Ship(i).side == s.side ? 1 : 2;
  // The set includes the ship itself, so a group formed here gives at least 1: 1 when all are
  // friends, 3 when an enemy is among them.
  return sides;
}

int IsFreeTarget(int ship, int other) {
  const SHIPCLASS& o = Ship(other);
  if (o.state != 1) return 0;
  const bool shipFouled = IsFouled(Ship(ship));
  const bool otherFouled = IsFouled(o);
  if (!shipFouled && !otherFouled) return 1;
  // Stricter than CanFireAt: a ship that is itself fouled finds no free target, not even in its
  // own group.
  if (shipFouled) return 0;
  for (int i = 0; i < ShipCount(); ++i)
    if (o.fouledWith->Test(static_cast<uint32_t>(i)) && Ship(i).side != o.side) return 0;
  return 1;
}

std::vector<int> FindFouledGroups() {
  std::vector<int> groups;
  bitVector marked(static_cast<uint32_t>(ShipCount()));
  for (int i = 0; i < ShipCount(); ++i) {
    const SHIPCLASS& s = Ship(i);
    if (marked.Test(static_cast<uint32_t>(i)) || !IsFouled(s)) continue;
    groups.push_back(i);
    // Since the set lists the whole group, marking its members from the first one met keeps the
    // others from starting a second entry. Lower indexes have been passed already.
    for (int j = i; j < ShipCount(); ++j)
      if (s.fouledWith->Test(static_cast<uint32_t>(j))) marked.Set(static_cast<uint32_t>(j));
  }
  return groups;
}

bool FoulShips(int s) {
  // A ship already in a group reports true without looking for a new contact, which keeps
  // JoinGroup from being called for a member of another group.
  if (IsFouled(Ship(s))) return true;
  const int o = FirstContact(s);
  if (o < 0) return false;
  if (IsFouled(Ship(o)))
    JoinGroup(s, o);
  else
    Pair(s, o);
  return true;
}

bool TryGrapple(int s) {
  SHIPCLASS& ship = Ship(s);
  const int target = ShipNumber(ship.grappleTarget);
  // This test comes before the fouled one, so a ship without a grapple target gives false even
  // when it is fouled.
  if (target == kNoShip) return false;
  if (IsFouled(ship)) return true;
  if (!HasGrappleOrder(ship)) return false;
  if (target >= ShipCount() || !HullsTouch(s, target)) return false;
  if (!AIPlaysAll) ShowMessage("Ships Grappled", "The%s have grappled.", JoinShipNames(s).c_str());
  return true;
}

// Expects s to be unfouled, as TryGrapple ensures. The checks go from cheap to costly, and the die
// is rolled last, so an attempt refused for position is not counted as a failure. Once a roll has
// failed, grappleFailures refuses further attempts while it is not zero.
int HullsTouch(int s, int t) {
  SHIPCLASS& a = Ship(s);
  SHIPCLASS& b = Ship(t);
  if (a.grappleFailures) return 0;
  if (std::abs(a.position.x - b.position.x) > kCloseEnough || std::abs(a.position.y - b.position.y) > kCloseEnough)
    return 0;
  // Tries all 16 corner pairs and keeps the closest; that pair later sets how far the hulls are
  // moved.
  int keptS = -1, keptT = -1;
  int32_t nearest = 0;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      const int32_t d = Distance(HullCorner(s, i), HullCorner(t, j));
      if (keptS < 0 || d < nearest) {
        keptS = i;
        keptT = j;
        nearest = d;
      }
    }
  if (nearest > kGrappleReach) return 0;
  const Point cornerS = HullCorner(s, keptS);
  const Point cornerT = HullCorner(t, keptT);

  // Joining an existing group needs no die and none of the checks below. Only s moves, by the
  // whole gap, so the group stays where it lies.
  if (IsFouled(b)) {
    JoinGroup(s, t);
    MoveBy(s, cornerT.x - cornerS.x, cornerT.y - cornerS.y);
    Ui().RefreshBoard();
    return 1;
  }

  Point area[4];
  // Neither ship may lie in the strip astern of the other.
  SternArea(s, area);
  if (AnyInArea(area, s, -1, t)) return 0;
  SternArea(t, area);
  if (AnyInArea(area, t, -1, s)) return 0;
  // Matters when two corners share the top height. With t to the north-east of s it picks the
  // north-west corner, with t to the south-east the north-east one, so that the corner and its
  // opposite span the hull across the line between the ships.
  const bool westernmost = (a.position.x < b.position.x) != (b.position.y < a.position.y);
  const int topS = TopCorner(s, westernmost);
  const int topT = TopCorner(t, westernmost);
  const Point between[4] = {HullCorner(s, topS), HullCorner(s, (topS + 2) % 4), HullCorner(t, (topT + 2) % 4),
                            HullCorner(t, topT)};
  if (AnyInArea(between, s, t, -1)) return 0;

  const int roll = Die(10);
  // A roll up to 4 succeeds, or up to 9 when t has a grapple order too.
  if (roll > (HasGrappleOrder(b) ? 9 : 4)) {
    ++a.grappleFailures;
    return 0;
  }
  Pair(s, t);
  // Each ship covers half the gap. Division drops the odd yard: for a gap of (31, -20) each moves
  // 15 and 10 yards, and 1 yard stays open.
  const int halfX = (cornerT.x - cornerS.x) / 2;
  const int halfY = (cornerT.y - cornerS.y) / 2;
  MoveBy(s, halfX, halfY);
  MoveBy(t, -halfX, -halfY);
  Ui().RefreshBoard();
  return 1;
}

std::string JoinNames(const std::vector<int>& ships, bool leadingBlank) {
  std::string text = leadingBlank ? " " : "";
  for (size_t i = 0; i < ships.size(); ++i) {
    if (i > 0) text += i + 1 == ships.size() ? ", and the " : ", the ";
    text += Ship(ships[i]).name;
  }
  return text;
}

std::string JoinShipNames(int ship) {
  std::vector<int> members;
  const SHIPCLASS& s = Ship(ship);
  for (int i = 0; i < ShipCount(); ++i)
    if (s.fouledWith && s.fouledWith->Test(static_cast<uint32_t>(i))) members.push_back(i);
  // A ship without a set gives just the leading blank.
  return JoinNames(members);
}

void ResolveUnfouling() {
  for (int a : FindFouledGroups()) {
    const SHIPCLASS& first = Ship(a);
    int total = 0, orders = 0;
    bool enemy = false;
    for (int i = a; i < ShipCount(); ++i) {
      if (!first.fouledWith->Test(static_cast<uint32_t>(i))) continue;
      ++total;
      if (HasGrappleOrder(Ship(i))) ++orders;
      if (Ship(i).side != first.side) enemy = true;
    }
    // A group of one side, or one where nobody has a grapple order, parts on 9 or less; if all
    // have it the group holds, and in between the limit is 6. Size lowers it: five ships of both
    // sides, two with the order, need 6 - 2 = 4 or less. At 0 or below no die is rolled.
    int odds = (!enemy || orders == 0) ? 9 : orders == total ? 0 : 6;
    if (total == 4) odds -= 1;
    if (total == 5) odds -= 2;
    if (total >= 6) odds -= 3;
    if (odds > 0 && odds >= Die(10)) UnfoulGroup(a);
  }
}

// The argument must be the lowest index of the group, since the search for new places starts just
// after it.
void UnfoulGroup(int a) {
  static const Point kRing[8] = {{-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}};
  if (!Ship(a).fouledWith) return;
  const bitVector group = *Ship(a).fouledWith;
  for (int i = a + 1; i < ShipCount(); ++i) {
    if (!group.Test(static_cast<uint32_t>(i))) continue;
    const Point home = Ship(i).position;
    // Goes outward without a limit, 90 yards and then 180 and so on, trying eight directions per
    // ring until the hull is clear of all others. Members already moved count at their new places,
    // those still to come at their old ones.
    for (int distance = kUnfoulStep;; distance += kUnfoulStep) {
      bool clear = false;
      for (const Point& d : kRing) {
        PlaceShip(i, {home.x + distance * d.x, home.y + distance * d.y});
        clear = true;
        for (int other = 0; other < ShipCount() && clear; ++other)
          if (other != i && HullsOverlap(i, other)) clear = false;
        if (clear) break;
        PlaceShip(i, home);
      }
      if (clear) break;
    }
  }
  // The sets go only after all moves, and all of them together, so no member is left pointing at a
  // group that has ended.
  for (int i = 0; i < ShipCount(); ++i)
    if (i != a && group.Test(static_cast<uint32_t>(i))) Ship(i).fouledWith.reset();
  Ship(a).fouledWith.reset();
}
