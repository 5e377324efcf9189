/*
 * Keeps tables of hull corner offsets and answers questions of shape from them: where a ship's
 * corners lie, whether two hulls overlap and which side faces a point. Both build functions must
 * run before their tables are used; until then the offsets and HullReach are 0. Lookups turn rate
 * and heading into a table row, and the ship's position is added afterwards. An unusable rate or
 * heading yields the position itself and a false result.
 */
#include "battle/hull.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "battle/sailing.h"
#include "battle/ship.h"

namespace {

const int kHalfLength[7] = {33, 27, 25, 26, 25, 24, 22};
const int kHalfBeam[7] = {9, 9, 8, 7, 6, 4, 4};

// [rate - 1][orientation][corner]; orientations North, NorthEast, East, SouthEast.
Point fullHull[7][4][4];
Point shortHull[7][4][4];
int fullHullReach[7];

// Shortening takes 15 percent, rounded, off the half-length and leaves the beam alone: 33 becomes
// 28. On the diagonals c and d are the axis parts of length and beam. For rate 1 they are about
// 23.3 and 6.3, so e is 29 and g is 16 after truncation.
void BuildTable(Point (&table)[7][4][4], bool shortened) {
  for (int r = 0; r < 7; ++r) {
    int a = kHalfLength[r];
    const int b = kHalfBeam[r];
    if (shortened) a -= static_cast<int>(a * 0.15 + 0.5);
    const float c = std::sqrt(static_cast<float>(a * a / 2));
    const float d = std::sqrt(static_cast<float>(b * b / 2));
    const int e = static_cast<int>(c + d);
    const int g = static_cast<int>(c - d);
    Point(&row)[4][4] = table[r];
    // Offsets have y growing to the north: heading North, the stern corners have negative y and
    // the port corners negative x.
    row[0][0] = {-b, -a}; row[0][1] = {-b, a}; row[0][2] = {b, a};   row[0][3] = {b, -a};
    row[1][0] = {-e, -g}; row[1][1] = {g, e};  row[1][2] = {e, g};   row[1][3] = {-g, -e};
    row[2][0] = {-a, b};  row[2][1] = {a, b};  row[2][2] = {a, -b};  row[2][3] = {-a, -b};
    row[3][0] = {-g, e};  row[3][1] = {e, -g}; row[3][2] = {g, -e};  row[3][3] = {-e, g};
  }
}

bool ShipCorner(bool shortened, const SHIPCLASS& ship, Point& corner, int number) {
  Point offset;
  const bool ok = HullCornerOffset(shortened, ship.rate, ship.heading, number, offset);
  corner = Point{ship.position.x + offset.x, ship.position.y + offset.y};
  return ok;
}

// Whether p lies on the segment a-b (64-bit, so world-sized coordinates cannot overflow).
bool OnSegment(const Point& p, const Point& a, const Point& b) {
  // A zero cross product puts p on the endless line through a and b; the bounds test then limits
  // it to the segment.
  const int64_t cross = (int64_t{b.x} - a.x) * (int64_t{p.y} - a.y) - (int64_t{b.y} - a.y) * (int64_t{p.x} - a.x);
  if (cross != 0) return false;
  return p.x >= std::min(a.x, b.x) && p.x <= std::max(a.x, b.x) && p.y >= std::min(a.y, b.y) &&
         p.y <= std::max(a.y, b.y);
}

}  // namespace

int HullHalfLength(int rate) { return rate >= 1 && rate <= 7 ? kHalfLength[rate - 1] : 0; }
int HullHalfBeam(int rate) { return rate >= 1 && rate <= 7 ? kHalfBeam[rate - 1] : 0; }

void BuildHullTables() {
  BuildTable(fullHull, false);
  // Four orientations are enough, because the opposite headings use the same corner points under
  // other numbers.
  for (int r = 0; r < 7; ++r) {
    int reach = 0;
    for (const auto& orientation : fullHull[r])
      for (const Point& corner : orientation) reach = std::max({reach, std::abs(corner.x), std::abs(corner.y)});
    fullHullReach[r] = reach;
  }
}

int HullReach(int rate) { return rate >= 1 && rate <= 7 ? fullHullReach[rate - 1] : 0; }
void BuildShortHullTables() { BuildTable(shortHull, true); }

bool HullCornerOffset(bool shortened, int rate, uint8_t heading, int corner, Point& offset) {
  offset = Point{};
  if (rate < 1 || rate > 7 || !IsCompassBit(heading) || corner < 0 || corner > 3) return false;
  const int n = DirIndex(heading) - 1;  // 0..7
  const int orientation = n % 4;
  // Headings South to NorthWest are the same outline with the corner numbers turned by two.
  const int entry = n >= 4 ? (corner + 2) % 4 : corner;
  offset = (shortened ? shortHull : fullHull)[rate - 1][orientation][entry];
  return true;
}

bool GetShipCorner(const SHIPCLASS& ship, Point& corner, int number) { return ShipCorner(false, ship, corner, number); }
bool GetShortShipCorner(const SHIPCLASS& ship, Point& corner, int number) {
  return ShipCorner(true, ship, corner, number);
}

bool GetShipOutline(const SHIPCLASS& ship, Point outline[4]) {
  // The sea net asks for outlines many thousand times a turn, so the heading is looked up
  // once for all four corners instead of once per corner as GetShipCorner does.
  if (ship.rate < 1 || ship.rate > 7 || !IsCompassBit(ship.heading)) {
    // The outline is filled even on failure, so the caller never reads unset points.
    for (int k = 0; k < 4; ++k) outline[k] = ship.position;
    return false;
  }
  const int n = DirIndex(ship.heading) - 1;
  const Point(&offsets)[4] = fullHull[ship.rate - 1][n % 4];
  for (int k = 0; k < 4; ++k) {
    const Point& offset = offsets[n >= 4 ? (k + 2) % 4 : k];
    outline[k] = Point{ship.position.x + offset.x, ship.position.y + offset.y};
  }
  return true;
}

// Each edge crossed to the right of the point flips the answer. Points on an edge are settled
// first, since the crossing count alone could put them on either side.
bool PointInPolygon(const Point& p, const Point* polygon, int count) {
  if (count < 3) return false;
  bool inside = false;
  // Starting j at the last corner closes the polygon, so the first corner need not be repeated.
  for (int i = 0, j = count - 1; i < count; j = i++) {
    const Point& a = polygon[i];
    const Point& b = polygon[j];
    if (OnSegment(p, a, b)) return true;
    // Counting one end of the edge but not the other makes a shared corner count once, and it
    // skips level edges, which would divide by zero below.
    if ((a.y > p.y) != (b.y > p.y)) {
      const double x = a.x + (static_cast<double>(p.y) - a.y) * (static_cast<double>(b.x) - a.x) /
                                 (static_cast<double>(b.y) - a.y);
      if (p.x < x) inside = !inside;
    }
  }
  return inside;
}

bool ShipsOverlap(const SHIPCLASS& ship, const SHIPCLASS& other) {
  // No corner lies farther from the centre than half-length plus half-beam, so ships at least this
  // far apart need no outline test. Two ships of rate 1 give 33 + 9 + 33 + 9 = 84 yards.
  const int reach = HullHalfLength(ship.rate) + HullHalfBeam(ship.rate) + HullHalfLength(other.rate) +
                    HullHalfBeam(other.rate);
  if (Distance(ship.position, other.position) >= reach) return false;
  Point a[4], b[4];
  if (!GetShipOutline(ship, a) || !GetShipOutline(other, b)) return false;
  for (int k = 0; k < 4; ++k)
    if (PointInPolygon(a[k], b, 4) || PointInPolygon(b[k], a, 4)) return true;
  return false;
}

// Without a valid outline both corners are the ship's position, the distances tie and the answer
// is port.
int SideFacing(const SHIPCLASS& ship, const Point& point) {
  Point bowPort, bowStarboard;
  GetShipCorner(ship, bowPort, 1);
  GetShipCorner(ship, bowStarboard, 2);
  return Distance(point, bowStarboard) >= Distance(point, bowPort) ? -1 : 1;
}
