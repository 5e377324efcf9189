/*
 * Runs predefined moves as small programs: lists of words whose instructions append turns, orders
 * and straight legs to a ship's path. RunMove reads the words and handles calls, repeats and
 * operands; Perform carries out the rest and may start another move through the turn tables. One
 * Run record is shared by all nested moves, so the seconds left and the depth carry through them.
 * MoveAhead charges legs against those seconds, and zero seconds is the signal that ends a plan
 * unless force is on.
 */
#include "opponent/interpreter.h"

#include <cmath>

#include "battle/globals.h"
#include "battle/sailing.h"
#include "opponent/moves_def.h"
#include "opponent/plan.h"
#include "opponent/turn_tables.h"
#include "services/error.h"
#include "services/random.h"

namespace {

// Shared by one outside call and the moves it leads to. `target` may be null, so instructions that
// need it test it first; `state` belongs to the caller, who sees the seconds spent here.
struct Run {
  SHIPCLASS& ship;
  SHIPCLASS* target;
  int bits;
  MoveState& state;
  int depth;
};

void RunMove(int move, Run& run, int force);

// A plan that has filled its path ends: what is planned stays, nothing more is laid.
bool RoomFor(Run& run, int stones) {
  if (PathOf(run.ship).HasRoom(stones)) return true;
  run.state.SecondsLeft = 0;
  return false;
}

void Turn(Run& run, int16_t type) {
  if (!RoomFor(run, 1)) return;
  PathOf(run.ship).AddMove(type, 0, std::nullopt, 0, LEG_NEW);
  run.state.LastTurn = static_cast<uint8_t>(type);
}

double DistanceToTarget(const Run& run) {
  const Point from = PathOf(run.ship).Last().position;
  const double dx = static_cast<double>(run.target->position.x) - from.x;
  const double dy = static_cast<double>(run.target->position.y) - from.y;
  return std::sqrt(dx * dx + dy * dy);
}

void RunByTable(Run& run, uint8_t heading, uint8_t wanted, int force) {
  const int move = (run.bits & CREW_TACK) ? GTT2(heading, wanted) : GTT(heading, wanted);
  if (move < 0) return;
  RunMove(move, run, force);
  // Read back from the path because an order inside the nested move does not set LastTurn in the
  // state.
  run.state.LastTurn = PathOf(run.ship).LastTurn();
}

// Each set bit is one move code, and one allowed code is drawn at random. Asking 6, binary 110,
// offers codes 2 and 4, so with both allowed each comes up about half the time.
void PickManoeuvre(Run& run, uint16_t asked) {
  const uint16_t allowed = AllowedMoves(run.state, asked);
  if (allowed == 0) return;
  int16_t codes[16];
  int n = 0;
  for (int bit = 0; bit < 16; ++bit)
    if (allowed & (1u << bit)) codes[n++] = static_cast<int16_t>(1u << bit);
  const int16_t chosen = codes[lrand() % n];
  if (!RoomFor(run, Path::kLargestOrder)) return;
  PathOf(run.ship).AddMove(chosen, 0, std::nullopt, 0, LEG_NEW);
  run.state.LastTurn = static_cast<uint8_t>(chosen);
}

// One instruction without operands.
void Perform(int op, Run& run, int force) {
  SHIPCLASS& ship = run.ship;
  Path& path = PathOf(ship);
  float& seconds = run.state.SecondsLeft;
  switch (op) {
    case OP_STEP:
      if (path.Last().moveType != FORWARD) {
        Point offset;
        MoveAhead(ship, ForwardStepOffset(ship.rate, path.Last().heading, offset), seconds);
      }
      break;
    case OP_HALF_WAY:
      if (run.target) MoveAhead(ship, static_cast<int32_t>(DistanceToTarget(run) * 0.5 + 0.5), seconds);
      break;
    case OP_YARD:
      MoveAhead(ship, 1, seconds);
      break;
    case OP_QUARTER_WAY:
      if (run.target) MoveAhead(ship, static_cast<int32_t>(DistanceToTarget(run) * 0.25 + 0.75), seconds);
      break;
    case OP_ALL_TIME:
      MoveAhead(ship, INT32_MAX, seconds);
      break;
    case OP_STEPS: {
      const int own = ForwardStepLength(ship.rate);
      const int theirs = run.target ? ForwardStepLength(run.target->rate) : 0;
      int multiple = 1;
      if (theirs > 0 && own >= theirs) {
        const int m = static_cast<int>(static_cast<double>(own) / theirs + 0.5);
        // With an own step of 300 and theirs of 100, m is 3 and the leg is 2, 4 or 6 own steps.
        // Since own is at least theirs here, m is at least 1 and the remainder is defined.
        multiple = 2 * (lrand() % m) + 2;
      }
      MoveAhead(ship, multiple * own, seconds);
      break;
    }
    case OP_ANY_MOVE:
      PickManoeuvre(run, (run.bits & CREW_TACK) ? 62 : 6);
      break;
    case OP_ANY_TURN:
      PickManoeuvre(run, 6);
      break;
    case OP_TOWARD: {
      if (!run.target) break;
      const PathStone last = path.Last();
      uint8_t wanted = DegreesToDir(Bearing(last.position, run.target->position));
      if (wanted == Status->windDirection) wanted = TurnDirection(wanted, lrand() % 2 == 1 ? -1 : 1);
      RunByTable(run, last.heading, wanted, force);
      break;
    }
    case OP_STBD:
      Turn(run, STBD_TURN);
      break;
    case OP_PORT:
      Turn(run, PORT_TURN);
      break;
    default:
      if (op >= OP_WIND_PLUS_1 && op <= OP_WIND_MINUS_1) {
        static const int kPoints[] = {1, 2, 3, 4, -3, -2, -1};
        if (Status->windDirection == NO_DIRECTION) break;
        const uint8_t wanted = TurnDirection(Status->windDirection, kPoints[op - OP_WIND_PLUS_1]);
        RunByTable(run, ship.heading, wanted, force);
      }
      break;  // 0, 9 and unknown words do nothing
  }
}

void Order(Run& run, int16_t type, int16_t tackSide) {
  if (!RoomFor(run, Path::kLargestOrder)) return;
  const float yardsPerSecond = static_cast<float>(ShipSpeed(run.ship, run.ship.heading ? run.ship.heading : 255, -1)) *
                               100.0f / 180.0f;
  // A speed of 9 makes 5 yards a second, then 90, then 9 again. The 0.1 keeps a float just under a
  // whole number from being cut to the number below.
  const int knots = static_cast<int>(yardsPerSecond * 18.0f + 0.1f) / 10;
  PathOf(run.ship).AddMove(type, static_cast<uint8_t>(knots), std::nullopt, static_cast<uint8_t>(tackSide), LEG_NEW);
}

// `force` is passed by value, so a move that switches it affects itself and the moves it calls
// afterwards, not its caller. The index `i` also steps over operands, so each case must leave it
// on the last word it used.
void RunMove(int move, Run& run, int force) {
  if (move < 0 || move >= DEFINED_MOVES) {
    ErrorExit(1, "* ERROR - PPM called with invalid index %d\n", move);
    return;
  }
  if (!force && run.state.SecondsLeft <= 0) return;
  if (run.depth >= kMaxMoveDepth) {
    ErrorExit(0, "* PPM: move %d called too deep; the plan stops here\n", move);
    return;
  }
  StartPlan(PathOf(run.ship));
  const std::vector<int16_t>* words = DefinedMoves ? DefinedMoves->Words(move) : nullptr;
  if (!words) return;  // an empty slot plans nothing
  const std::vector<int16_t>& w = *words;
  const int n = w[0];
  ++run.depth;
  int counter = 0;
  int mark = -1;
  for (int i = 1; i <= n; ++i) {
    const int16_t op = w[static_cast<size_t>(i)];
    // The loader refused moves with missing operands, so the operands are there.
    if (i + OperandCount(op) > n) break;
    switch (op) {
      case OP_FORCE_ON: force = 1; break;
      case OP_FORCE_OFF: force = 0; break;
      case OP_CALL:
        RunMove(w[static_cast<size_t>(++i)], run, force);
        run.state.LastTurn = PathOf(run.ship).LastTurn();
        break;
      case OP_REPEAT:
        counter = w[static_cast<size_t>(++i)];
        if (counter < 0) counter = 0;
        mark = i;
        break;
      case OP_LOOP:
        // A count of 3 runs the body three times: the counter falls to 2 and 1 with a jump back,
        // then to 0 and on. A count of 0 still runs it once. Each running move has one counter and
        // one mark of its own, so a called move does not disturb its caller's repeat.
        if (counter > 0 && --counter != 0 && mark >= 0) i = mark;
        break;
      case OP_SKIP: ++i; break;
      case OP_ORDER: {
        const int16_t type = w[static_cast<size_t>(i + 1)];
        const int16_t side = w[static_cast<size_t>(i + 2)];
        i += 2;
        Order(run, type, side);
        break;
      }
      default: Perform(op, run, force); break;
    }
    // With force on, later turns and orders are still laid after the clock has run out; MoveAhead
    // refuses legs then in either case.
    if (!force && run.state.SecondsLeft <= 0) break;
  }
  --run.depth;
}

}  // namespace

void PPM(int move, SHIPCLASS& ship, SHIPCLASS* target, int sailCrewBits, MoveState& state, int force) {
  Run run{ship, target, sailCrewBits, state, 0};
  RunMove(move, run, force);
}

void PPMCommand(int command, SHIPCLASS& ship, SHIPCLASS* target, int sailCrewBits, MoveState& state, int force) {
  if (command < 0) {
    ErrorExit(1, "* ERROR - PPM called with invalid movement command %d\n", command);
    return;
  }
  if (!force && state.SecondsLeft <= 0) return;
  StartPlan(PathOf(ship));
  switch (command) {
    case OP_FORCE_ON: case OP_FORCE_OFF: case OP_NOTHING_9: case OP_CALL:
    case OP_REPEAT: case OP_LOOP: case OP_SKIP: case OP_ORDER:
      return;  // these need a move around them
    default:
      break;
  }
  if (command > OP_PORT) return;
  Run run{ship, target, sailCrewBits, state, 0};
  Perform(command, run, force);
}

void MoveAhead(SHIPCLASS& ship, int32_t yards, float& seconds) {
  // Without wind the seconds stay as they are, so a loop waiting for them to run out needs its own
  // stop.
  if (seconds <= 0 || Status->windStrength == 0) return;
  Path& path = PathOf(ship);
  StartPlan(path);
  if (!path.HasRoom(1)) {
    seconds = 0;
    return;
  }
  const PathStone last = path.Last();
  const int knots = ShipSpeed(ship, last.heading, -1);
  if (knots <= 0) {
    // Straight into the wind there is no way ahead: a leg of no length ends the plan.
    path.AddMove(FORWARD, 0, last.position, 0, LEG_NEW);
    seconds = 0;
    return;
  }
  const float speed = static_cast<float>(knots) * kPlanYardsPerKnotSecond;
  const float reach = seconds * speed;
  // A leg cut by the clock uses up the turn exactly, so no fraction of a second is left over
  // to start another round of the planning loops.
  const bool cut = static_cast<float>(yards) >= reach;
  // At 5 yards a second with 60 seconds left the reach is 300: asked for 400, the leg is 300 and
  // the time is gone; asked for 100, 40 seconds remain.
  const float d = cut ? reach : static_cast<float>(yards);
  path.AddMove(FORWARD, static_cast<uint8_t>(knots), MovedAlong(last.position, last.heading, d), 0, LEG_NEW);
  seconds = cut ? 0.0f : seconds - d / speed;
}
