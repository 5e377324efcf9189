#include "battle/default_moves.h"

#include <cmath>

#include "battle/fouling.h"
#include "battle/globals.h"
#include "battle/sailing.h"
#include "services/random.h"

namespace {

SHIPCLASS& Ship(int i) { return *ShipItem(ShipHdr.get(), i); }

// The step of a run along a heading: `length` yards on an axis, length / sqrt 2 on each
// axis of a diagonal.
Point StepAlong(Point from, int length, uint8_t heading) {
  const int e = static_cast<int>(std::sqrt(static_cast<double>((length * length) >> 1)));
  switch (heading) {
    case NORTH: return {from.x, from.y + length};
    case NORTH_EAST: return {from.x + e, from.y + e};
    case EAST: return {from.x + length, from.y};
    case SOUTH_EAST: return {from.x + e, from.y - e};
    case SOUTH: return {from.x, from.y - length};
    case SOUTH_WEST: return {from.x - e, from.y - e};
    case WEST: return {from.x - length, from.y};
    case NORTH_WEST: return {from.x - e, from.y + e};
    default: return from;
  }
}

bool HasNoOrders(const SHIPCLASS& s) {
  if (!s.path || s.path->count == 0) return true;
  return s.path->count == 2 && s.path->stones[0].legState == LEG_DONE;
}

// A ship without orders sails straight on for the whole turn.
void SailStraightOn(SHIPCLASS& s) {
  const float yardsPerSecond = static_cast<float>(ShipSpeed(s, 255, -1)) * 100.0f / 180.0f;
  const int length = static_cast<int>(yardsPerSecond * 180.0f);
  const Point end = StepAlong(s.position, length, s.heading);
  if (!s.path) s.CreatePath();
  Path& path = *s.path;
  path.Truncate(0);
  path.AddMove(NO_MOVE, 0, std::nullopt, 0, LEG_NEW);
  const uint8_t knots = static_cast<uint8_t>(static_cast<int>(yardsPerSecond * 18.0f + 0.1f) / 10);
  path.AddMove(FORWARD, knots, end, 0, LEG_NEW);
  if (s.sailChangeDistance != 0) {
    const float leg = path.count >= 2 ? path.stones[path.count - 2].distanceToNext : 0.0f;
    s.sailChangeDistance = std::max(0.0f, s.sailChangeDistance - leg);
  }
}

// The plot turns the ship into the wind with a leg of no length: it drifts from there.
void DriftWhereThePlotFacesTheWind(int i) {
  const Path& path = *Ship(i).path;
  float seconds = 0;
  for (int k = 1; k < path.count; ++k) {
    const PathStone& stone = path.stones[k];
    if (stone.moveType != FORWARD) continue;
    const float leg = path.stones[k - 1].distanceToNext;
    if (stone.heading == Status->windDirection && leg == 0) {
      DriftShip(i, static_cast<int>(std::max(0.0f, 180.0f - seconds)), k, stone.position);
      return;
    }
    if (stone.legState == LEG_NEW && stone.knots > 0) seconds += leg / (stone.knots * 100.0f / 180.0f);
  }
}

}  // namespace

int DriftDistance(int seconds) {
  const double fraction = seconds / 180.0;
  const int strength = Status->windStrength;
  const int full = strength == 0 ? 10 : strength <= 3 ? 50 : 100;
  return static_cast<int>(full * fraction);
}

void AssignDefaultMoves() {
  if (!ShipHdr || !Status) return;
  for (int i = 0; i < ShipHdr->count; ++i) {
    SHIPCLASS& s = Ship(i);
    if (HasNoOrders(s)) {
      if (IsFouled(s)) continue;
      if (s.heading == Status->windDirection || s.current.riggingTotal == 0 || s.state != 1)
        DriftShip(i, 180, -1, s.position);
      else
        SailStraightOn(s);
    } else if (IsFouled(s)) {
      s.sailChangeDistance = 0;
      s.sailChangeWait = 0;
    } else {
      DriftWhereThePlotFacesTheWind(i);
    }
  }
}

void DriftShip(int ship, int seconds, int cut, Point from) {
  SHIPCLASS& s = Ship(ship);
  s.sailChangeDistance = 0;
  s.sailChangeWait = 0;
  const int distance = DriftDistance(seconds);
  const uint8_t wind = Status->windDirection;

  int16_t fallOff = NO_MOVE;
  if (!IsFouled(s)) {
    const int proposal = RandomMod(3);
    if (proposal == 0 && TurnDirection(s.heading, -1) != wind) fallOff = PORT_TURN;
    if (proposal == 1 && TurnDirection(s.heading, 1) != wind) fallOff = STBD_TURN;
  }

  if (!s.path) s.CreatePath();
  Path& path = *s.path;
  if (cut == -1)
    path.Truncate(0);
  else if (cut >= 0 && cut <= path.count && cut < path.capacity)
    path.count = static_cast<int16_t>(cut);
  if (path.count == 0) {
    // Drift starts where the ship lies, on its own heading.
    PathStone origin;
    origin.legState = LEG_NEW;
    origin.moveType = NO_MOVE;
    origin.lastTurnSide = s.lastTurnSide;
    origin.heading = s.heading;
    origin.position = from;
    path.Push(origin);
  }

  // The fall-off comes before the drift leg: a whole turn's drift takes the whole turn to
  // sail, so a turn laid after it would never be reached and the ship would lie head to wind
  // turn after turn.
  if (fallOff != NO_MOVE && path.HasRoom(2)) {
    path.AddMove(fallOff, 1, std::nullopt, 0, LEG_NEW);
    s.redraw = 1;
  }

  PathStone drift = path.Last();
  drift.position = StepAlong(from, distance, TurnDirection(wind, 4));
  drift.knots = 1;
  drift.moveType = FORWARD;
  drift.distanceToNext = 0;
  if (path.Push(drift) < 0) return;  // a full path stops growing
  path.stones[path.count - 2].distanceToNext = static_cast<float>(distance);
}

void ResolveTakenAback() {
  if (!ShipHdr || !Status) return;
  for (int i = 0; i < ShipHdr->count; ++i) {
    SHIPCLASS& s = Ship(i);
    if (s.heading != Status->windDirection || IsFouled(s)) continue;
    const int proposal = RandomMod(3);
    if (proposal == 2) continue;
    s.heading = TurnDirection(s.heading, proposal == 0 ? -1 : 1);
    s.redraw = 1;
  }
}
