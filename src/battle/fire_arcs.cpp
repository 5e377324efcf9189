/*
 * Works out which ships a broadside can reach and turns the choice of a target into range and aim.
 * A field of fire is a quadrilateral built from two hull corners and the same corners pushed
 * outward through DirectionOffsets, so InitDirectionTable must run before arcs are asked for. The
 * searches walk that area with FirstCollision and keep the nearest ship, with CanFireAt deciding
 * what fouled groups allow. Accepted picks are written to the order in the ship table, and marks
 * on the target ships follow them.
 */
#include "battle/fire_arcs.h"

#include <cmath>

#include "battle/fouling.h"
#include "battle/globals.h"
#include "battle/rules_geometry.h"
#include "battle/sailing.h"

// Holds zeros until InitDirectionTable runs; until then PushPoint moves nothing and a field of
// fire collapses to the ship's side.
Point DirectionOffsets[4][4];

namespace {

constexpr int kRoundShot = 1;
constexpr int kHullAim = 2;
constexpr int kRiggingAim = 1;

SHIPCLASS& Ship(int i) { return *ShipItem(ShipHdr.get(), i); }

bool InTable(int i) { return i >= 0 && i < ShipHdr->count; }

int ShipCount() { return ShipHdr ? ShipHdr->count : 0; }

}  // namespace

void InitDirectionTable() {
  static const Point table[4][4] = {
      {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}},
      {{-1, 0}, {0, 1}, {1, 0}, {0, -1}},
      {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}},
      {{0, 1}, {1, 0}, {0, -1}, {-1, 0}},
  };
  for (int o = 0; o < 4; ++o)
    for (int c = 0; c < 4; ++c) DirectionOffsets[o][c] = table[o][c];
}

void PushPoint(int n, uint8_t heading, Point& point, int corner) {
  int orientation = DirIndex(heading) - 1;
  if (orientation < 0) return;  // no heading, no push
  // The table covers four headings; the opposite four reuse its rows with the corner turned half
  // round. For a ship heading South, corner 1 becomes 3 and reads {1, -1} from the North row,
  // which is where its port bow points.
  if (orientation >= 4) {
    orientation -= 4;
    corner = (corner + 2) % 4;
  }
  const Point& d = DirectionOffsets[orientation][corner & 3];
  point.x += n * d.x;
  point.y += n * d.y;
}

int GetRangeOffset(const BroadsideOrder& order, uint8_t /*heading*/) { return order.maxRange; }

BroadsideOrder& OrderOf(SHIPCLASS& ship, int side) { return side == -1 ? ship.port : ship.starboard; }

// Corners 1 and 0 are bow and stern to port, 2 and 3 to starboard. The points run round the
// outline: outer bow, bow, stern, outer stern. The pushes spread fore and aft, so the area widens
// with distance: heading North with a reach of 600, the outer port bow point lies 600 yards west
// and 600 north of the hull corner.
void GetFiringArc(int ship, int side, Point arc[4]) {
  SHIPCLASS& s = Ship(ship);
  const int bowCorner = side == -1 ? 1 : 2;
  const int sternCorner = side == -1 ? 0 : 3;
  const int reach = GetRangeOffset(OrderOf(s, side), s.heading);
  const Point bow = ShortHullCorner(ship, bowCorner);
  const Point stern = ShortHullCorner(ship, sternCorner);
  arc[0] = bow;
  PushPoint(reach, s.heading, arc[0], bowCorner);
  arc[1] = bow;
  arc[2] = stern;
  arc[3] = stern;
  PushPoint(reach, s.heading, arc[3], sternCorner);
}

int NearestInArc(int ship, int side) {
  Point arc[4];
  GetFiringArc(ship, side, arc);
  const Point from = Ship(ship).position;
  int nearest = kNoShip;
  int32_t best = 0;
  for (int other = FirstCollision(arc, 4, kNoShip, ship); other >= 0;
       other = FirstCollision(arc, 4, other, ship)) {
    const int32_t d = Distance(from, Ship(other).position);
    if (nearest == kNoShip || d < best) {
      nearest = other;
      best = d;
    }
  }
  // Friends and ships out of play took part in the search, so one that lies nearest hides an enemy
  // behind it and the result is kNoShip. ChooseArcTarget skips such ships instead.
  if (nearest == kNoShip) return kNoShip;
  const SHIPCLASS& found = Ship(nearest);
  if (found.side == Ship(ship).side || found.state != 1) return kNoShip;
  return nearest;
}

int ChooseArcTarget(int ship, int side) {
  Point arc[4];
  GetFiringArc(ship, side, arc);
  const SHIPCLASS& s = Ship(ship);
  int chosen = kNoShip;
  int32_t best = 0;
  for (int other = FirstCollision(arc, 4, kNoShip, ship); other >= 0;
       other = FirstCollision(arc, 4, other, ship)) {
    const SHIPCLASS& o = Ship(other);
    if (o.side == s.side || o.state != 1 || !CanFireAt(ship, other)) continue;
    const int32_t d = Distance(s.position, o.position);
    if (chosen == kNoShip || d < best) {
      chosen = other;
      best = d;
    }
  }
  return chosen;
}

int CanFireAt(int ship, int other) {
  if (!ShipHdr || !InTable(ship) || !InTable(other)) return 0;
  const SHIPCLASS& s = Ship(ship);
  const SHIPCLASS& o = Ship(other);
  // The set of a fouled ship holds its whole group, so this one test confines its fire to the
  // melee.
  if (IsFouled(s)) return s.fouledWith->Test(static_cast<uint32_t>(other));
  if (!IsFouled(o)) return 1;
  // A group with both sides in it is closed to fire from outside; a group of one side can still be
  // fired at.
  for (int i = 0; i < ShipCount(); ++i)
    if (o.fouledWith->Test(static_cast<uint32_t>(i)) && Ship(i).side != o.side) return 0;
  return 1;
}

int FindNearestShip(int ship, bool fireableOnly, bool otherSide) {
  const SHIPCLASS& s = Ship(ship);
  const int wanted = otherSide ? (s.side == 1 ? 2 : 1) : s.side;
  int nearest = kNoShip;
  int32_t best = 0;
  for (int i = 0; i < ShipCount(); ++i) {
    const SHIPCLASS& o = Ship(i);
    if (o.side != wanted || o.state != 1) continue;
    if (fireableOnly && !CanFireAt(ship, i)) continue;
    const int32_t d = Distance(s.position, o.position);
    if (nearest == kNoShip || d < best) {
      nearest = i;
      best = d;
    }
  }
  return nearest;
}

// Needs a running battle, an enemy target, one selected broadside and an active order; otherwise
// nothing changes. Bit 1 of boardMarks marks the target of a broadside and is taken off the former
// target before the new one gets it.
bool SetBroadsideTarget(int ship, int target) {
  if (!Status || !Status->running) return false;
  if (!InTable(ship) || !InTable(target)) return false;
  SHIPCLASS& s = Ship(ship);
  if (s.side == Ship(target).side) return false;
  if (s.selectedBroadside != -1 && s.selectedBroadside != 1) return false;
  BroadsideOrder& order = OrderOf(s, s.selectedBroadside);
  if (!order.active) return false;
  const int old = ShipNumber(order.target);
  if (old != kNoShip && old != target && InTable(old)) {
    Ship(old).redraw = 1;
    Ship(old).boardMarks &= static_cast<uint8_t>(~1u);
  }
  order.target = static_cast<int8_t>(target);
  Ship(target).redraw = 1;
  Ship(target).boardMarks |= 1;
  // Must follow the assignment of order.target, because SetFireAim measures the distance to that
  // ship.
  SetFireAim(order, s.nation, ship);
  return true;
}

void SetFireAim(BroadsideOrder& order, int nation, int ship) {
  const int32_t d = Distance(Ship(ship).position, Ship(ShipNumber(order.target)).position);
  // The range is a band, not the measured distance. Round shot at 800 yards gives 1199, just under
  // the 1200 limit, so the aim is the hull; nations 2 and 3 aim at the rigging there because 1199
  // is over 200.
  order.range = (order.shotType == kRoundShot && d < 1200) ? 1199 : order.maxRange;
  if (order.range < 1200) {
    order.aim = kHullAim;
    if ((nation == 2 || nation == 3) && order.range > 200) order.aim = kRiggingAim;
  } else {
    order.aim = kRiggingAim;
  }
}

// Between 201 and 1199 yards both aims are open, so the one already in the order stays.
void SetAimByRange(BroadsideOrder& order) {
  if (order.range >= 1200)
    order.aim = kRiggingAim;
  else if (order.range <= 200)
    order.aim = kHullAim;
}

// Follows the same steps as SetBroadsideTarget but uses bit 2 of boardMarks, so a ship can carry
// both marks at once.
bool SetGrappleTarget(int ship, int target) {
  if (!InTable(ship) || !InTable(target)) return false;
  SHIPCLASS& s = Ship(ship);
  if (s.side == Ship(target).side) return false;
  const int old = ShipNumber(s.grappleTarget);
  if (old != kNoShip && old != target && InTable(old)) {
    Ship(old).redraw = 1;
    Ship(old).boardMarks &= static_cast<uint8_t>(~2u);
  }
  s.grappleTarget = static_cast<int8_t>(target);
  Ship(target).boardMarks |= 2;
  Ship(target).redraw = 1;
  return true;
}

int CountActiveShips(int side) {
  const int looked = side == 1 ? 2 : 1;
  const int first = looked == 1 ? 0 : Status->side1Ships;
  const int count = looked == 1 ? Status->side1Ships : Status->side2Ships;
  if (count == 1) return -(first + 1);
  int inPlay = 0;
  int last = -1;
  for (int i = first; i < first + count && i < ShipCount(); ++i)
    if (Ship(i).state == 1) {
      ++inPlay;
      last = i;
    }
  // The index is shifted by one so that ship 0 gives -1 and can be told from 0, which means none
  // in play.
  return inPlay == 1 ? -(last + 1) : inPlay;
}

int ReadyBroadside(int ship, const Point* point) {
  const SHIPCLASS& s = Ship(ship);
  int d = 2000;
  if (point) {
    const double dx = static_cast<double>(point->x) - s.position.x;
    const double dy = static_cast<double>(point->y) - s.position.y;
    d = static_cast<int>(std::sqrt(dx * dx + dy * dy) + 0.5);
  }
  auto ready = [&](int i) {
    // Carronades count up to 600 yards, beyond that cannon alone. The distance is rounded to whole
    // yards, so 600.4 still counts as 600. Index 0 is port, 1 starboard.
    return d <= 600 ? s.current.cannon[i] + s.current.carronades[i] > 0 : s.current.cannon[i] > 0;
  };
  const bool port = ready(0), starboard = ready(1);
  if (port && starboard) return -2;
  if (port) return -1;
  return starboard ? 1 : 0;
}

// The shot type is not touched.
void ClearFireOrders(int ship) {
  for (BroadsideOrder* order : {&Ship(ship).port, &Ship(ship).starboard}) {
    order->target = -1;
    order->maxRange = 0;
    order->aim = 0;
    order->active = 0;
    order->range = 0;
  }
}
