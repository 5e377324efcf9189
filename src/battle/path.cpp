/*
 * Builds and edits a ship's movement path, a fixed-size array of stones that each hold a move
 * type, speed, heading, position and the distance to the next stone. The first stone is the
 * origin, copied from the ship, and AddMove lays later ones from the stone before, with GetMoveEnd
 * working out where a move ends. Only the first count stones are valid; anything behind them is
 * left over. The leg state on each stone decides what is kept when a path is cut, split or carried
 * over.
 */
#include "battle/path.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "battle/globals.h"
#include "battle/sailing.h"
#include "battle/ship.h"
#include "platform/host_files.h"
#include "services/error.h"

namespace {

float StraightDistance(const Point& a, const Point& b) {
  // Subtracting and squaring as doubles keeps distant coordinates from overflowing an integer.
  const double dx = static_cast<double>(b.x) - a.x;
  const double dy = static_cast<double>(b.y) - a.y;
  return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

bool IsManoeuvre(int16_t type) {
  switch (type) {
    case NO_MOVE: case FORWARD: case PORT_TURN: case STBD_TURN: case TACK135: case TACK180:
    case TACK225: case BACK_SAIL: case UNBACK_SAIL:
      return true;
    default:
      return false;
  }
}

// Without a battle status the wind direction is 0, which is no compass bit.
uint8_t WindFrom() { return Status ? Status->windDirection : 0; }

bool IsTack(int16_t type) { return type == TACK135 || type == TACK180 || type == TACK225; }

[[noreturn]] void PathFull() {
  ErrorExit(1, "Movement Path already full!\n %s%d", "whereto", 282);
  std::_Exit(1);  // a test hook that returns must not go on writing past the stones
}

#ifdef NDEBUG
// This is only the starting value; path_dump::Enable can change it at run time in either build.
bool dumpsOn = false;
#else
bool dumpsOn = true;
#endif

}  // namespace

namespace path_dump {
void Enable(bool on) { dumpsOn = on; }
}  // namespace path_dump

// Blanks the whole stone array, whereas Reset keeps old stones and relies on the count to hide
// them.
void Path::Create(SHIPCLASS* owner) {
  count = 0;
  capacity = kCapacity;
  reserved = 0;
  ship = owner;
  stones.assign(kCapacity, PathStone{});
}

void Path::Reset(SHIPCLASS* owner) {
  count = 0;
  capacity = kCapacity;
  reserved = 0;
  ship = owner;
  if (stones.size() != static_cast<size_t>(kCapacity)) stones.assign(kCapacity, PathStone{});
}

// Returns a copy, so changing it does not change the path; an empty path gives a blank stone.
PathStone Path::Last() const { return count > 0 ? stones[static_cast<size_t>(count - 1)] : PathStone{}; }

// Returns the new stone's index, or -1 when there is no room. AddMove ignores this result, which
// is why it checks the room beforehand.
int Path::Push(const PathStone& stone) {
  if (count >= capacity || count >= static_cast<int>(stones.size())) return -1;
  stones[static_cast<size_t>(count)] = stone;
  return count++;
}

// Expects the stone to arrive with the heading and position of the stone before, and changes only
// what the move changes. A forward leg moves the position and a turn changes the heading on the
// spot. It also sets the previous stone's distance, which stays 0 unless the ship really moves.
void GetMoveEnd(Path& path, PathStone& stone, std::optional<Point> end, bool speedCheck) {
  if (path.count <= 0) ErrorExit(1, "* ERROR - GME called for Origin stone!\n");
  if (path.count <= 0) return;
  PathStone& last = path.stones[static_cast<size_t>(path.count - 1)];
  last.distanceToNext = 0;
  switch (stone.moveType) {
    case FORWARD: {
      // A ship that makes no speed on this heading stays where it is, even if an end point was
      // given.
      if (speedCheck && path.ship && ShipSpeed(*path.ship, stone.heading) == 0) {
        stone.position = last.position;
        break;
      }
      if (end) {
        stone.position = *end;
      } else {
        Point offset;
        ForwardStepOffset(path.ship ? path.ship->rate : 0, stone.heading, offset);
        stone.position = Point{last.position.x + offset.x, last.position.y + offset.y};
      }
      last.distanceToNext = StraightDistance(last.position, stone.position);
      break;
    }
    case PORT_TURN: stone.heading = TurnDirection(stone.heading, -1); break;
    case STBD_TURN: stone.heading = TurnDirection(stone.heading, 1); break;
    case NO_MOVE:
    case BACK_SAIL:
    case UNBACK_SAIL:
      break;
    default:
      // AddMove breaks a tack into single turns and forward legs, so a whole tack must not reach
      // this point.
      if (IsTack(stone.moveType)) ErrorExit(1, "Obsolete Tack Movement Type: %X\n", stone.moveType);
      ErrorExit(1, "Unknown Movement Type: %X\n", stone.moveType);
  }
}

int Path::AddMove(int16_t type, uint8_t knots, std::optional<Point> end, uint8_t tackSide, uint8_t legState) {
  // The first call on an empty path lays just the origin and ignores the requested move, so the
  // move needs a second call.
  if (count == 0) {
    PathStone origin;
    if (ship) {
      origin.knots = static_cast<uint8_t>(ShipSpeed(*ship, ship->heading, ship->sailSetting));
      origin.moveType = ship->lastMoveType;
      origin.lastTurnSide = ship->lastTurnSide;
      origin.heading = ship->heading;
      origin.position = ship->position;
    }
    origin.legState = LEG_NEW;
    Push(origin);
    return 1;
  }
  if (!IsManoeuvre(type)) return -1;
  const PathStone last = Last();
  // Two new forward legs at equal speed become one longer leg instead of two stones. A leg state
  // of 0 counts as new further down but does not merge here.
  const bool merges = last.moveType == FORWARD && last.legState == LEG_NEW && type == FORWARD &&
                      legState == LEG_NEW && knots == last.knots;
  // A tack is laid whole or not at all, so the path never ends half way round.
  const int needed = IsTack(type) ? (type == TACK180 ? 7 : 8) : 1;
  // A merge replaces the last stone, so it needs no free place.
  if (!merges && !HasRoom(needed)) PathFull();

  // Starting from a copy of the last stone carries its heading, position and last turn side into
  // the new one.
  PathStone stone = last;
  stone.legState = legState ? legState : LEG_NEW;
  stone.moveType = type;
  stone.knots = knots;
  PathStone popped = last;
  // The old end stone is taken off so that the new leg is measured from where the merged leg
  // began. The origin itself is never removed.
  if (merges && count > 1) {
    popped = stones[static_cast<size_t>(count - 1)];
    popped.distanceToNext = 0;
    stones[static_cast<size_t>(count - 1)] = PathStone{};
    --count;
  }

  switch (type) {
    case NO_MOVE:
    case BACK_SAIL:
    case UNBACK_SAIL:
      GetMoveEnd(*this, stone, std::nullopt, false);
      Push(stone);
      break;
    case FORWARD: {
      GetMoveEnd(*this, stone, end, true);
      // GetMoveEnd measured one step from the leg's start, so that step is added to the old end.
      // With a start at (0, 0), an old end at (0, 100) and a step of 50, the new end is (0, 150)
      // and the distance 150. An explicit end is already final.
      if (merges && !end) {
        PathStone& start = stones[static_cast<size_t>(count - 1)];
        const Point offset{stone.position.x - start.position.x, stone.position.y - start.position.y};
        stone.position = Point{popped.position.x + offset.x, popped.position.y + offset.y};
        start.distanceToNext = StraightDistance(start.position, stone.position);
      }
      Push(stone);
      break;
    }
    case PORT_TURN:
    case STBD_TURN:
      GetMoveEnd(*this, stone, std::nullopt, false);
      stone.lastTurnSide = static_cast<uint8_t>(type);
      Push(stone);
      break;
    default: {
      uint8_t swing = tackSide;
      // With no side given, the ship swings to port when the wind comes from one to three points
      // on the port side, otherwise to starboard.
      if (swing != PORT_TURN && swing != STBD_TURN) {
        const bool windToPort = TurnDirection(last.heading, -1) == WindFrom() ||
                                TurnDirection(last.heading, -2) == WindFrom() ||
                                TurnDirection(last.heading, -3) == WindFrom();
        swing = windToPort ? PORT_TURN : STBD_TURN;
      }
      // The four swings of 45 degrees make a half turn, with forward legs between them. TACK135
      // and TACK225 add one more turn, which is the eighth stone counted above.
      const int16_t steps[] = {swing, FORWARD, swing, FORWARD, swing, swing, FORWARD};
      auto lay = [&](int16_t moveType) {
        PathStone next = Last();
        next.moveType = moveType;
        next.knots = knots;
        next.legState = stone.legState;
        next.distanceToNext = 0;
        // The speed check is off here, so a tack's forward legs are laid even on a heading where
        // the ship would make no way.
        GetMoveEnd(*this, next, std::nullopt, false);
        next.lastTurnSide = swing;
        Push(next);
      };
      for (int16_t step : steps) lay(step);
      if (type == TACK135) lay(PORT_TURN);
      if (type == TACK225) lay(STBD_TURN);
      break;
    }
  }
  return 1;
}

// Searches from the end, so the latest turn wins. The ship's own record answers when no stone
// holds a turn.
uint8_t Path::LastTurn() const {
  for (int i = count - 1; i >= 0; --i) {
    const int16_t type = stones[static_cast<size_t>(i)].moveType;
    if (type & (PORT_TURN | STBD_TURN)) return static_cast<uint8_t>(type & (PORT_TURN | STBD_TURN));
  }
  return ship ? ship->lastTurnSide : 0;
}

// Copies the valid stones only. Both paths then refer to the same ship, and the clamp keeps a bad
// count from running past the array.
void Path::Copy(const Path& other) {
  if (stones.size() != static_cast<size_t>(kCapacity)) stones.assign(kCapacity, PathStone{});
  ship = other.ship;
  capacity = other.capacity;
  reserved = other.reserved;
  count = std::clamp<int16_t>(other.count, 0, kCapacity);
  std::copy_n(other.stones.begin(), std::min<size_t>(static_cast<size_t>(count), other.stones.size()),
              stones.begin());
}

// Mode 0 empties the path and mode 1 keeps the leading stones that are done. Mode 2 drops the
// leading new or done stones and puts the rest behind a fresh origin. With 6 stones of which the
// first 3 go, 3 are carried and the count becomes 4.
void Path::Truncate(int mode) {
  if (stones.empty()) return;
  if (mode == 0) {
    count = 0;
  } else if (mode == 1) {
    int16_t kept = 0;
    while (kept < count && stones[static_cast<size_t>(kept)].legState == LEG_DONE) ++kept;
    count = kept;
  } else if (mode == 2) {
    int first = 0;
    while (first < count && (stones[static_cast<size_t>(first)].legState == LEG_NEW ||
                             stones[static_cast<size_t>(first)].legState == LEG_DONE))
      ++first;
    // Nothing is left to carry over, so no origin is made and the next AddMove lays one.
    if (first >= count) {
      count = 0;
      return;
    }
    const int moved = count - first;
    // Moving toward the front: a carried stone never lands on one still to be moved.
    std::vector<PathStone> carried(stones.begin() + first, stones.begin() + count);
    // The fresh origin needs a place, so a full set of carried stones loses its last one.
    if (moved + 1 > kCapacity) carried.resize(kCapacity - 1);
    for (size_t k = 0; k < carried.size(); ++k) {
      // Marking the stones done lets a later cut in mode 1 keep them.
      carried[k].legState = LEG_DONE;
      stones[k + 1] = carried[k];
    }
    PathStone& origin = stones[0];
    const PathStone& next = stones[1];
    origin = PathStone{};
    origin.lastTurnSide = ship ? ship->lastTurnSide : 0;
    // The origin takes over the first carried stone's position, heading and speed, but its
    // distance is measured from where the ship is now. The carried stones must therefore be in
    // place first.
    origin.knots = next.knots;
    origin.heading = next.heading;
    origin.position = next.position;
    origin.legState = LEG_DONE;
    origin.moveType = NO_MOVE;
    origin.distanceToNext = ship ? StraightDistance(ship->position, next.position) : 0;
    count = static_cast<int16_t>(carried.size() + 1);
  }
}

// Splits a forward leg in two so that a tack can be put in at a point given by time, and returns
// the index of the new stone. The stones behind the split are marked as carried over.
int Path::InsertTack(int stonesBack, float secondsLeft) {
  Dump();
  if (count >= capacity) ErrorExit(1, "Insert CO node? array full\n");
  if (count >= capacity) return -1;
  const int n = count;
  int i = n - stonesBack;
  if (Last().moveType != FORWARD) --i;
  // The split needs the leg's start and the stone after its end.
  if (i < 0 || i > n - 2) return -1;
  // Going from the back keeps a stone from being overwritten before it has moved. Stone i ends up
  // twice, as the leg's start and as the raw copy for the split.
  for (int j = n - 1; j >= i; --j) {
    stones[static_cast<size_t>(j + 1)] = stones[static_cast<size_t>(j)];
    stones[static_cast<size_t>(j + 1)].legState = CARRY_OVER;
  }
  PathStone& start = stones[static_cast<size_t>(i)];
  PathStone& split = stones[static_cast<size_t>(i + 1)];
  const PathStone& after = stones[static_cast<size_t>(i + 2)];
  const float old = start.distanceToNext;
  // A knot counts as 5/9 yard a second. At 9 knots a leg of 100 takes 20 seconds, so 5 seconds
  // left gives f = 0.25 and parts of 25 and 75.
  const float legTime = start.knots > 0 ? old / (start.knots * 5.0f / 9.0f) : 0.0f;
  // A leg that takes no time splits at its start; the time left never reaches past its end.
  float f = legTime > 0 ? secondsLeft / legTime : 0.0f;
  f = std::clamp(f, 0.0f, 1.0f);
  start.distanceToNext = f * old;
  split.distanceToNext = old - f * old;
  split.position.x = start.position.x + static_cast<int32_t>(f * static_cast<float>(after.position.x - start.position.x));
  split.position.y = start.position.y + static_cast<int32_t>(f * static_cast<float>(after.position.y - start.position.y));
  split.moveType = FORWARD;
  // The shifting loop marked this stone as carried over; it has to be new again.
  split.legState = LEG_NEW;
  ++count;
  Dump();
  return i + 1;
}

void Path::Dump() const {
  if (!dumpsOn) return;
  std::FILE* f = platform::OpenFile("paths", "a");
  if (!f) return;
  // DirIndex turns a single bit into a place in these lists, with entry 0 for no bit, so their
  // order must follow the bit values.
  static const char* const kMoves[] = {"NO_MOVE",  "FORWARD",  "PORT_TURN", "STBD_TURN",  "TACK135",
                                       "TACK180",  "TACK225",  "BACK_SAIL", "UNBACK_SAIL"};
  static const char* const kDirections[] = {"NO_DIRECTION", "NORTH", "NORTH_EAST", "EAST",      "SOUTH_EAST",
                                            "SOUTH",        "SOUTH_WEST", "WEST", "NORTH_WEST"};
  std::fputs("* ==> Start Path\n", f);
  float total = 0;
  for (int i = 0; i < count; ++i) {
    const PathStone& s = stones[static_cast<size_t>(i)];
    float time = 0;
    if (i > 0 && s.moveType == FORWARD && s.knots > 0)
      time = stones[static_cast<size_t>(i - 1)].distanceToNext / (s.knots * 1.8f);
    total += time;
    std::fprintf(f,
                 "   [%2d]     qtv    move %s   dir %s  loc %d,%d  DistToNext %f\n    Speed %d, FLAG %d\n"
                 "     time %5.2f   tot %5.2f\n",
                 i, kMoves[DirIndex(static_cast<uint8_t>(s.moveType & 0xFF))], kDirections[DirIndex(s.heading)],
                 s.position.x, s.position.y, static_cast<double>(s.distanceToNext), s.knots, s.legState,
                 static_cast<double>(time), static_cast<double>(total));
  }
  std::fputs("  End Path <===\n", f);
  std::fclose(f);
}

void KeepCarryOverStones(SHIPCLASS& ship) {
  if (!ship.path) return;
  Path& p = *ship.path;
  int16_t n = 0;
  while (n < p.count && p.stones[static_cast<size_t>(n)].legState == CARRY_OVER) ++n;
  if (n < p.capacity) p.count = n;
}

// Grades a path by its worst feature: 20 for two turns to the same side in direct succession, 10
// for a repeat to that side with other stones between, 5 for backing sail, 0 otherwise. Origin,
// forward, port, forward, port gives 10.
int RatePathTurns(const SHIPCLASS& ship) {
  if (!ship.path) return 0;
  const Path& p = *ship.path;
  int result = 0;
  int16_t previousTurnSide = 0;
  // Starting at 2 leaves the origin out of the comparison; stone 1 serves only as the one before.
  for (int i = 2; i < p.count; ++i) {
    const PathStone& previous = p.stones[static_cast<size_t>(i - 1)];
    const PathStone& s = p.stones[static_cast<size_t>(i)];
    const bool turn = s.moveType == PORT_TURN || s.moveType == STBD_TURN;
    if (turn && previous.moveType == s.moveType) return 20;
    if (turn) {
      // A turn to the other side replaces the remembered side, so port, forward, starboard,
      // forward, port does not count as a repeat.
      if (s.moveType == previousTurnSide && result < 10) result = 10;
      previousTurnSide = s.moveType;
    }
    if (s.moveType == BACK_SAIL && result < 5) result = 5;
  }
  return result;
}
