/*
 * Answers where a ship's planned path ends, falling back on the ship itself while the path is
 * empty, and computes points further along a heading. PathOf creates the path on first use.
 */
#include "opponent/plan.h"

#include "battle/globals.h"
#include "battle/sailing.h"

// Works by pointer distance, so the ship must be an element of the table; a copy gives a
// meaningless index.
int IndexOf(const SHIPCLASS& ship) { return static_cast<int>(&ship - ShipHdr->ships.data()); }

Path& PathOf(SHIPCLASS& ship) {
  if (!ship.path) ship.CreatePath();
  return *ship.path;
}

uint8_t PlanEndHeading(const SHIPCLASS& ship) {
  if (ship.path && ship.path->count > 0) return ship.path->Last().heading;
  return ship.heading;
}

Point PlanEndPosition(const SHIPCLASS& ship) {
  if (ship.path && ship.path->count > 0) return ship.path->Last().position;
  return ship.position;
}

void StartPlan(Path& path) {
  if (path.count == 0) path.AddMove(NO_MOVE, 0, std::nullopt, 0, LEG_NEW);
}

Point MovedAlong(const Point& from, uint8_t heading, float yards) {
  const int32_t straight = static_cast<int32_t>(yards);
  // Truncation is toward zero: 100 yards give 70 on each axis, not 71.
  const int32_t diagonal = static_cast<int32_t>(yards * 0.7071067f);
  Point to = from;
  switch (heading) {
    case NORTH: to.y += straight; break;
    case EAST: to.x += straight; break;
    case SOUTH: to.y -= straight; break;
    case WEST: to.x -= straight; break;
    case NORTH_EAST: to.x += diagonal; to.y += diagonal; break;
    case SOUTH_EAST: to.x += diagonal; to.y -= diagonal; break;
    case SOUTH_WEST: to.x -= diagonal; to.y -= diagonal; break;
    case NORTH_WEST: to.x -= diagonal; to.y += diagonal; break;
    default: break;
  }
  return to;
}
