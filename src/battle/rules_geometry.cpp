/*
 * Turns ship indexes into records for the hull routines, or passes them to the global sea net.
 * Without a net the collision queries answer -1, the same as for no hit.
 */
#include "battle/rules_geometry.h"

#include "battle/globals.h"
#include "battle/hull.h"

namespace {
// The pointer is dereferenced at once, so the index must name an existing ship.
SHIPCLASS& Ship(int i) { return *ShipItem(ShipHdr.get(), i); }
}  // namespace

Point HullCorner(int ship, int corner) {
  Point p;
  GetShipCorner(Ship(ship), p, corner);
  return p;
}

Point ShortHullCorner(int ship, int corner) {
  Point p;
  GetShortShipCorner(Ship(ship), p, corner);
  return p;
}

int FirstCollision(const Point* polygon, int points, int startAfter, int leaveOut) {
  return SeaNet ? SeaNet->Collides(polygon, points, startAfter, leaveOut) : -1;
}

int FirstContact(int ship) { return SeaNet ? SeaNet->ShipCollides(ship) : -1; }

bool HullsOverlap(int ship, int other) { return ShipsOverlap(Ship(ship), Ship(other)); }

int FacingSide(int ship, const Point& point) { return SideFacing(Ship(ship), point); }

void PlaceShip(int ship, const Point& at) {
  // MoveShip sets the position and relinks the node; without a matching node only the position is
  // written.
  SEAOBJECT* node = SeaNet ? SeaNet->Node(ship) : nullptr;
  if (node && node->ship == ship)
    SeaNet->MoveShip(node, at.x, at.y);
  else
    Ship(ship).position = at;
}
