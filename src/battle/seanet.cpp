/*
 * Keeps one node per ship in a singly linked list, ordered from north to south and, at equal y,
 * from west to east. Build makes the nodes from ShipHdr and must run before the queries can find
 * anything. Positions live in the ship records, not in the nodes, so a position changed other than
 * through MoveShip leaves the list out of order. Collides walks the list and reports the first
 * hull that touches a polygon; Centre measures the area the ships cover.
 */
#include "battle/seanet.h"

#include <algorithm>
#include <cmath>

#include "battle/globals.h"
#include "battle/hull.h"
#include "battle/sailing.h"
#include "battle/ship.h"

namespace {

// Ship index 255 marks a node without a ship. Callers must expect nullptr for it, and for an index
// beyond the ship list.
SHIPCLASS* ShipOf(const SEAOBJECT* node) {
  if (!node || node->ship == 255 || !ShipHdr || node->ship >= ShipHdr->ships.size()) return nullptr;
  return &ShipHdr->ships[node->ship];
}

// Whether `a` comes later in the order than `b`: further south, or as far south and east of it.
bool LiesAfter(const Point& a, const Point& b) { return a.y < b.y || (a.y == b.y && a.x > b.x); }

// A closed box, wide enough that no corner sum can overflow.
struct Box {
  int64_t minX, maxX, minY, maxY;
  bool Meets(const Box& other) const {
    return minX <= other.maxX && other.minX <= maxX && minY <= other.maxY && other.minY <= maxY;
  }
  bool Holds(const Point& p) const { return minX <= p.x && p.x <= maxX && minY <= p.y && p.y <= maxY; }
};

Box BoxAround(const Point* points, int count) {
  Box box{0, 0, 0, 0};
  for (int k = 0; k < count; ++k) {
    const Point& p = points[k];
    // The first point seeds the box; otherwise the origin would count as one of the points.
    if (k == 0) box = Box{p.x, p.x, p.y, p.y};
    box.minX = std::min<int64_t>(box.minX, p.x);
    box.maxX = std::max<int64_t>(box.maxX, p.x);
    box.minY = std::min<int64_t>(box.minY, p.y);
    box.maxY = std::max<int64_t>(box.maxY, p.y);
  }
  return box;
}

}  // namespace

SEANET::~SEANET() {
  while (first_) Remove(first_);
}

void SEANET::CreateNodes(int n) {
  // The list must be emptied before the array is replaced, because its links point into the old
  // array. Node pointers held elsewhere become invalid here as well.
  first_ = nullptr;
  nodeCount_ = std::max(n, 0);
  nodes_ = std::make_unique<SEAOBJECT[]>(static_cast<size_t>(nodeCount_));
}

void SEANET::Build() {
  const int n = ShipHdr ? std::min<int>(std::max<int>(ShipHdr->count, 0), static_cast<int>(ShipHdr->ships.size())) : 0;
  CreateNodes(n);
  for (int i = 0; i < n; ++i) {
    nodes_[static_cast<size_t>(i)].ship = static_cast<uint8_t>(i);
    Insert(&nodes_[static_cast<size_t>(i)]);
  }
}

// The node must not be in the list already, as its `next` is overwritten. It goes before the first
// ship that lies after it, so ships on the same spot keep the order in which they were inserted.
// With ships at y 100 and 50, one at y 70 lands between them.
void SEANET::Insert(SEAOBJECT* node) {
  if (!node) return;
  const SHIPCLASS* ship = ShipOf(node);
  const Point at = ship ? ship->position : Point{};
  SEAOBJECT** link = &first_;
  while (*link) {
    const SHIPCLASS* other = ShipOf(*link);
    if (other && LiesAfter(other->position, at)) break;
    link = &(*link)->next;
  }
  node->next = *link;
  *link = node;
}

SEAOBJECT* SEANET::Remove(SEAOBJECT* node) {
  // Walking the links instead of the nodes lets the first node be unhooked like any other.
  for (SEAOBJECT** link = &first_; *link; link = &(*link)->next) {
    if (*link == node) {
      *link = node->next;
      node->next = nullptr;
      return node;
    }
  }
  return nullptr;
}

void SEANET::MoveShip(SEAOBJECT* node, int32_t x, int32_t y) {
  SHIPCLASS* ship = ShipOf(node);
  if (!ship) return;
  // The position has to be set before Insert, which reads it from the ship's record. Remove
  // compares only pointers, so it still finds the node after the change.
  ship->position = Point{x, y};
  if (Remove(node)) Insert(node);
}

SEAOBJECT* SEANET::FindShip(int ship, bool wantPrevious, SEAOBJECT** previous) const {
  if (ship == -1) ship = Status ? Status->currentShip : -1;
  if (previous) *previous = nullptr;
  if (!first_) return nullptr;
  if (!first_->next) {
    if (previous) *previous = first_;
    return first_;
  }
  SEAOBJECT* before = nullptr;
  for (SEAOBJECT* node = first_; node; before = node, node = node->next) {
    if (node->ship != ship) continue;
    if (wantPrevious && previous) {
      // The list counts as a ring here: the predecessor of the first node is the last one.
      if (!before) {
        before = first_;
        while (before->next) before = before->next;
      }
      *previous = before;
    }
    return node;
  }
  return nullptr;
}

int SEANET::Collides(const Point* polygon, int count, int startAfter, int leaveOut) const {
  SEAOBJECT* node = first_;
  // Passing the ship last returned as startAfter continues the search behind it, so repeated calls
  // go through all the hits. A ship not found in the net restarts the search at the first node.
  if (startAfter != 255) {
    SEAOBJECT* start = FindShip(startAfter);
    node = start ? start->next : first_;
  }
  if (!polygon || count < 1) return -1;
  // A touch needs a point of one shape on or inside the other, and such a point lies within the
  // other's bounding box; so a hull whose box misses the polygon's box cannot touch it, and the
  // exact tests below are spared for it. The hull's box is first bounded by the ship's position
  // and its rate's reach, which is cheaper than building the outline.
  const Box area = BoxAround(polygon, count);
  for (; node; node = node->next) {
    if (node->ship == 255 || node->ship == leaveOut) continue;
    const SHIPCLASS* ship = ShipOf(node);
    if (!ship) continue;
    const int64_t reach = HullReach(ship->rate);
    const Box near{ship->position.x - reach, ship->position.x + reach, ship->position.y - reach,
                   ship->position.y + reach};
    if (!near.Meets(area)) continue;
    Point outline[4];
    if (!GetShipOutline(*ship, outline)) continue;
    const Box hull = BoxAround(outline, 4);
    if (!hull.Meets(area)) continue;
    // For the same reason a point outside the other shape's box is never inside that shape.
    bool touches = false;
    for (int k = 0; k < count && !touches; ++k)
      touches = hull.Holds(polygon[k]) && PointInPolygon(polygon[k], outline, 4);
    // The second pass is needed for a hull lying wholly inside a large polygon, where no polygon
    // point falls within the hull.
    for (int k = 0; k < 4 && !touches; ++k) touches = area.Holds(outline[k]) && PointInPolygon(outline[k], polygon, count);
    if (touches) return node->ship;
  }
  return -1;
}

int SEANET::ShipCollides(int ship) const {
  if (!ShipHdr || ship < 0 || static_cast<size_t>(ship) >= ShipHdr->ships.size()) return -1;
  Point outline[4];
  if (!GetShipOutline(ShipHdr->ships[static_cast<size_t>(ship)], outline)) return -1;
  // The ship is left out of its own search, since its outline would always touch itself.
  return Collides(outline, 4, 255, ship);
}

// Gives the middle of the box around all ships, not their average position, and returns the box's
// diagonal. Ships at (0, 0) and (300, 400) give the centre (150, 200) and 500. The result is 0
// both for a single ship and for none.
int32_t SEANET::Centre(Point& centre) const {
  centre = Point{};
  bool any = false;
  int64_t minX = 0, maxX = 0, minY = 0, maxY = 0;
  for (SEAOBJECT* node = first_; node; node = node->next) {
    const SHIPCLASS* ship = ShipOf(node);
    if (!ship) continue;
    const Point& p = ship->position;
    if (!any) {
      minX = maxX = p.x;
      minY = maxY = p.y;
      any = true;
    }
    minX = std::min<int64_t>(minX, p.x);
    maxX = std::max<int64_t>(maxX, p.x);
    minY = std::min<int64_t>(minY, p.y);
    maxY = std::max<int64_t>(maxY, p.y);
  }
  if (!any) return 0;
  centre = Point{static_cast<int32_t>(minX + ((maxX - minX) >> 1)), static_cast<int32_t>(minY + ((maxY - minY) >> 1))};
  const double w = static_cast<double>(maxX - minX), h = static_cast<double>(maxY - minY);
  // The diagonal of a box as wide as the coordinate range exceeds int32_t, so it is capped before
  // the cast.
  return static_cast<int32_t>(std::min(std::sqrt(w * w + h * h), 2147483647.0));
}

// Changes only the heading, so the order of the net is unaffected. An absolute order is a compass
// bit, a relative one a manoeuvre code; others are ignored.
void TurnShip(SEAOBJECT* node, int order, bool relative) {
  SHIPCLASS* ship = ShipOf(node);
  if (!ship) return;
  if (!relative) {
    // The range is tested before the cast, or 257 would be cut down to 1 and pass as NORTH.
    if (order >= 0 && order <= 255 && IsCompassBit(static_cast<uint8_t>(order))) ship->heading = static_cast<uint8_t>(order);
    return;
  }
  switch (order) {
    case PORT_TURN: ship->heading = TurnDirection(ship->heading, -1); break;
    case STBD_TURN: ship->heading = TurnDirection(ship->heading, 1); break;
    case TACK135: ship->heading = TurnDirection(ship->heading, 3); break;
    case TACK180: ship->heading = TurnDirection(ship->heading, 4); break;
    // 225 degrees clockwise is five points, the same as three counter-clockwise.
    case TACK225: ship->heading = TurnDirection(ship->heading, -3); break;
    default: break;
  }
}
