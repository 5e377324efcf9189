/*
 * Works out how headings, wind and sails combine into speed, step offsets and permitted
 * manoeuvres. Directions are single bits that DirIndex turns into 1..8, so turning and comparing
 * headings is arithmetic modulo 8. The wind direction is the point the wind blows from, so a
 * heading equal to it is head to wind. ShipSpeed takes its point of sailing from PointOfSail and
 * adds two table values, while AllowedMoves filters manoeuvre codes for a MoveState that Init must
 * have filled first.
 */
#include "battle/sailing.h"

#include <bit>
#include <cmath>

#include "battle/globals.h"
#include "battle/ship.h"

namespace {

// Without a Status there is a calm and no wind direction, so ShipSpeed and AllowedMoves both give
// 0.
int WindStrength() { return Status ? Status->windStrength : 0; }
uint8_t WindDirection() { return Status ? Status->windDirection : 0; }

// Column of the speed tables for a point of sailing: no wind, quarter, before the wind,
// beam, close-hauled, head to wind.
int PointColumn(int pointOfSail) {
  switch (pointOfSail) {
    case POS_QUARTER: return 1;
    case POS_BEFORE_WIND: return 2;
    case POS_BEAM: return 3;
    case POS_CLOSE_HAULED: return 4;
    case POS_HEAD_TO_WIND: return 5;
    default: return 0;
  }
}

// Knots by sail setting (rows 0, 1, 2, 4), point of sailing and sail rate 1..4.
const int8_t SailSpeedTable[4][6][4] = {
    {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
    {{0, 0, 0, 0}, {8, 8, 6, 5}, {7, 6, 5, 4}, {6, 5, 4, 3}, {2, 2, 2, 2}, {0, 0, 0, 0}},
    {{0, 0, 0, 0}, {10, 9, 7, 6}, {9, 8, 6, 5}, {8, 7, 5, 4}, {3, 3, 3, 3}, {0, 0, 0, 0}},
    {{0, 0, 0, 0}, {12, 11, 8, 7}, {11, 10, 7, 6}, {10, 9, 6, 5}, {4, 4, 3, 3}, {0, 0, 0, 0}},
};

// Knots added by wind strength 0..7, rate class 0..3 and point of sailing.
#define W(q, b, m, c) {0, q, b, m, c, 0}
// Strength 3 leaves the knots of SailSpeedTable unchanged for every rate class. At strength 7 even
// the best table speed sinks far below zero, 12 - 128 = -116, and it is left to ShipSpeed's lower
// limit to make it 1 knot.
const int8_t WindSpeedTable[8][4][6] = {
    {W(0, 0, 0, 0), W(0, 0, 0, 0), W(0, 0, 0, 0), W(0, 0, 0, 0)},
    {W(-6, -5, -4, -3), W(-5, -5, -4, -2), W(-5, -4, -3, -2), W(-4, -3, -2, -1)},
    {W(-3, -3, -2, -1), W(-3, -2, -2, -3), W(-2, -1, -1, 0), W(-1, -1, 0, 0)},
    {W(0, 0, 0, 0), W(0, 0, 0, 0), W(0, 0, 0, 0), W(0, 0, 0, 0)},
    {W(0, 0, 0, 0), W(-1, -1, -1, 0), W(-3, -2, -2, -1), W(-4, -3, -3, -2)},
    {W(-2, -1, -1, 0), W(-3, -2, -2, -1), W(-3, -2, -2, -2), W(-5, -5, -4, -3)},
    {W(-4, -3, -2, -1), W(-5, -5, -4, -2), W(-6, -5, -4, -2), W(-6, -6, -5, -4)},
    {{-128, -128, -128, -128, -128, -128},
     {-128, -128, -128, -128, -128, -128},
     {-128, -128, -128, -128, -128, -128},
     {-128, -128, -128, -128, -128, -128}},
};
#undef W

// A setting such as 3 has no row; the -1 makes ShipSpeed return 0 before any table is read.
int SailRow(int sail) {
  switch (sail) {
    case 0: return 0;
    case 1: return 1;
    case 2: return 2;
    case 4: return 3;
    default: return -1;
  }
}

int RateClass(int rate) {
  if (rate == 1 || rate == 2) return 0;
  if (rate == 3) return 1;
  if (rate == 4 || rate == 5) return 2;
  if (rate == 6 || rate == 7) return 3;
  return -1;
}

// Whether a turn by `points` would end facing the wind, which is the same as the wind lying that
// many points clockwise. Heading NORTH with the wind EAST is true for 2; negative points test the
// port side.
bool WindClockwise(uint8_t heading, int points) { return TurnDirection(heading, points) == WindDirection(); }

}  // namespace

int DirIndex(uint8_t direction) {
  // The number of the highest bit set, 1..8; 0 for none.
  return std::bit_width(static_cast<unsigned>(direction));
}

// Indexes run 1..8 and wrap once: NORTH_WEST is 8, and one point to starboard gives 9, which
// becomes 1, NORTH. One point to port of NORTH gives 0, which becomes 8.
uint8_t TurnDirection(uint8_t direction, int points) {
  int n = DirIndex(direction) + points;
  if (n > 8) n -= 8;
  if (n < 1) n += 8;
  if (n < 1 || n > 8) return NO_DIRECTION;  // turns of more than a full circle do not occur
  return static_cast<uint8_t>(1u << (n - 1));
}

// direction & (direction - 1) clears the lowest set bit, so something remains when two or more are
// set: 6 & 5 = 4. Zero needs its own test, as it would pass this one.
bool IsCompassBit(uint8_t direction) { return direction != 0 && (direction & (direction - 1)) == 0; }

int DirToDegrees(uint8_t direction) {
  static const int kDegrees[] = {90, 45, 0, 315, 270, 225, 180, 135};
  // Keeps 0 from indexing the table at -1, and a value of several bits from passing as its highest
  // one.
  if (!IsCompassBit(direction)) return -1;
  return kDegrees[DirIndex(direction) - 1];
}

// Each direction owns the 45 degrees centred on it, lower edge included, so 22.5 is already
// NORTH_EAST. EAST straddles 0 and is therefore the fall-through, which also catches values
// outside [0, 360).
uint8_t DegreesToDir(double d) {
  if (d >= 22.5 && d < 67.5) return NORTH_EAST;
  if (d >= 67.5 && d < 112.5) return NORTH;
  if (d >= 112.5 && d < 157.5) return NORTH_WEST;
  if (d >= 157.5 && d < 202.5) return WEST;
  if (d >= 202.5 && d < 247.5) return SOUTH_WEST;
  if (d >= 247.5 && d < 292.5) return SOUTH;
  if (d >= 292.5 && d < 337.5) return SOUTH_EAST;
  return EAST;
}

double Bearing(const Point& from, const Point& to) {
  // Subtracted as doubles, since the difference of two far-apart int32_t coordinates could
  // overflow.
  const double dx = static_cast<double>(to.x) - from.x;
  const double dy = static_cast<double>(to.y) - from.y;
  // Avoids the division by zero. Two equal points end up here too and give 270.
  if (dx == 0) return dy > 0 ? 90.0 : 270.0;
  // atan covers only -90..90, so the sign of dx picks the half: for dx = -10 and dy = 10 it gives
  // -45, and adding 180 makes 135, north-west.
  const double a = std::atan(dy / dx) * 180.0 / M_PI;
  if (dx > 0) return dy >= 0 ? a : a + 360.0;
  return a + 180.0;
}

int PointOfSail(uint8_t heading) {
  if (WindStrength() == 0) return POS_NO_WIND;
  if (heading == WindDirection()) return POS_HEAD_TO_WIND;
  int d = DirIndex(heading) - DirIndex(WindDirection());
  // Brings the difference to the short way round: heading NORTH_WEST, 8, with the wind NORTH_EAST,
  // 2, gives 6, then -2, so the wind is two points off and on the beam.
  if (d > 4) d -= 8;
  if (d < -4) d += 8;
  switch (d < 0 ? -d : d) {
    case 1: return POS_CLOSE_HAULED;
    case 2: return POS_BEAM;
    case 3: return POS_QUARTER;
    case 4: return POS_BEFORE_WIND;
    default: return POS_NO_WIND;
  }
}

int PointOfSailSide(uint8_t heading, int32_t& side) {
  side = 0;
  if (WindDirection() == 0) return POS_NO_WIND;
  if (heading == WindDirection()) return POS_HEAD_TO_WIND;
  static const int kCodes[] = {POS_CLOSE_HAULED, POS_BEAM, POS_QUARTER};
  // Searches outward from the bow, one point at a time on both sides. A wind not found within
  // three points is astern, and gets side -1 by convention.
  for (int k = 1; k <= 3; ++k) {
    if (WindClockwise(heading, k)) {
      side = 1;
      return kCodes[k - 1];
    }
    if (WindClockwise(heading, -k)) {
      side = -1;
      return kCodes[k - 1];
    }
  }
  side = -1;
  return POS_BEFORE_WIND;
}

int HeadingVsWind(uint8_t heading) {
  if (WindStrength() == 0 || heading == WindDirection()) return 0;
  for (int k = 1; k <= 3; ++k)
    if (WindClockwise(heading, k)) return 1;
  return WindClockwise(heading, 4) ? 0 : -1;
}

int ShipSpeed(const SHIPCLASS& ship, uint8_t heading, int sail) {
  const int strength = WindStrength();
  // A ship with no rigging left makes no way at all, whereas any that passes the checks below
  // makes at least 1 knot, even with sail setting 0.
  if (strength == 0 || heading == WindDirection() || ship.current.riggingTotal == 0) return 0;
  if (sail == -1) sail = ship.sailSetting;
  if (heading == 255) heading = ship.heading;
  // Tested again because a heading of 255 has only now become the ship's own.
  if (heading == WindDirection()) return 0;
  // Values no record of ours holds give no speed rather than a read outside the tables.
  const int row = SailRow(sail);
  const int rateClass = RateClass(ship.rate);
  if (row < 0 || rateClass < 0 || ship.sailRate < 1 || ship.sailRate > 4 || strength < 0 || strength > 7) return 0;
  if (ship.original.riggingTotal <= 0) return 0;
  const int column = PointColumn(PointOfSail(heading));
  // Rate 3, sail rate 2, sail 4, wind on the beam at strength 5: 9 - 2 = 7 knots. With half the
  // rigging left, 7 * 0.5 + 0.5 = 4.
  int speed = SailSpeedTable[row][column][ship.sailRate - 1] + WindSpeedTable[strength][rateClass][column];
  const float r = static_cast<float>(ship.current.riggingTotal) / static_cast<float>(ship.original.riggingTotal);
  if (r < 1.0f) speed = static_cast<int>(static_cast<float>(speed) * r + 0.5f);
  // An adjustment that would leave nothing is dropped, not cut short: 2 knots with -3 stay 2.
  if (speed + ship.speedAdjust > 0) speed += ship.speedAdjust;
  if (speed < 1) speed = 1;
  return speed;
}

int ForwardStepLength(int rate) {
  static const int kLength[] = {70, 70, 60, 50, 40, 30, 20};
  return rate >= 1 && rate <= 7 ? kLength[rate - 1] : 0;
}

int ForwardStepOffset(int rate, uint8_t heading, Point& offset) {
  // The step length divided by the square root of 2 and rounded up: 60 gives 42.4, stored as 43.
  static const int kDiagonal[] = {50, 50, 43, 36, 29, 22, 15};
  offset = Point{};
  const int length = ForwardStepLength(rate);
  if (length == 0) return 0;
  const int d = kDiagonal[rate - 1];
  switch (heading) {
    case NORTH: offset = {0, length}; break;
    case NORTH_EAST: offset = {d, d}; break;
    case EAST: offset = {length, 0}; break;
    case SOUTH_EAST: offset = {d, -d}; break;
    case SOUTH: offset = {0, -length}; break;
    case SOUTH_WEST: offset = {-d, -d}; break;
    case WEST: offset = {-length, 0}; break;
    case NORTH_WEST: offset = {-d, d}; break;
    default: break;
  }
  return length;
}

void MoveState::Init(const SHIPCLASS& ship, float secondsLeft, int16_t crewAloft, uint8_t noSailWork,
                     uint8_t mayFaceWind) {
  SecondsLeft = secondsLeft;
  CrewAloft = crewAloft;
  NoSailWork = noSailWork;
  MayFaceWind = mayFaceWind;
  // Stones already plotted take precedence over the ship's record, so that the next order
  // continues from the end of the path. A lone stone supplies the heading, but the last move still
  // comes from the ship.
  if (ship.path && ship.path->count >= 1) {
    const PathStone last = ship.path->Last();
    Heading = last.heading;
    LastMove = ship.path->count >= 2 ? last.moveType : ship.lastMoveType;
    LastTurn = ship.path->LastTurn();
  } else {
    Heading = ship.heading;
    LastMove = ship.lastMoveType;
    LastTurn = ship.lastTurnSide;
  }
}

uint16_t AllowedMoves(const MoveState& s, uint16_t asked) {
  asked &= 0xFF;
  if (s.SecondsLeft == 0 || WindStrength() == 0 || s.Heading == WindDirection()) return 0;
  const bool forward = s.LastMove == FORWARD;
  const int p = PointOfSail(s.Heading);
  constexpr uint16_t kTacks = TACK135 | TACK180 | TACK225;
  bool windStarboard = false;
  if (asked & kTacks) {
    // All tacks share these conditions: the last move was forward, the ship is not close-hauled,
    // and at least 20 percent of the crew are free for the sails.
    const bool possible = forward && p != POS_CLOSE_HAULED && s.CrewAloft >= 20 && s.NoSailWork == 0;
    if (!possible) {
      asked &= static_cast<uint16_t>(~kTacks);
    } else {
      for (int k = 1; k <= 4; ++k)
        if (WindClockwise(s.Heading, k)) windStarboard = true;
    }
  }
  const uint8_t wind = WindDirection();
  // Whether a tack that ends `points` clockwise of the heading would end head to wind; with
  // the wind on the port side the test is mirrored.
  auto endsHeadToWind = [&](int points) {
    return TurnDirection(s.Heading, windStarboard ? points : -points) == wind;
  };
  uint16_t allowed = 0;
  // Tries each asked bit in turn. The counter must be wider than 8 bits, since it leaves the loop
  // at 256.
  for (uint16_t code = 1; code <= 128; code = static_cast<uint16_t>(code << 1)) {
    if (!(asked & code)) continue;
    bool ok = false;
    switch (code) {
      case FORWARD: ok = true; break;
      case PORT_TURN:
        // A turn must follow a forward move. With under 10 percent aloft the ship cannot turn
        // twice running to the same side, and it may not end head to wind unless MayFaceWind is
        // set.
        ok = forward && !(s.CrewAloft < 10 && s.LastTurn == PORT_TURN) &&
             !(TurnDirection(s.Heading, -1) == wind && s.MayFaceWind == 0);
        break;
      case STBD_TURN:
        ok = forward && !(s.CrewAloft < 10 && s.LastTurn == STBD_TURN) &&
             !(TurnDirection(s.Heading, 1) == wind && s.MayFaceWind == 0);
        break;
      case TACK135: ok = !(s.MayFaceWind == 0 && endsHeadToWind(3)); break;
      // Half a circle from running before the wind ends head to wind.
      case TACK180: ok = !(p == POS_BEFORE_WIND && s.MayFaceWind == 0); break;
      case TACK225: ok = !(s.MayFaceWind == 0 && endsHeadToWind(5)); break;
      case BACK_SAIL:
      case UNBACK_SAIL: ok = s.NoSailWork == 0 && s.CrewAloft >= 5; break;
      default: break;
    }
    if (ok) allowed |= code;
  }
  return allowed;
}

uint16_t AllAllowedMoves(const MoveState& state) { return AllowedMoves(state, 255); }
