/*
 * Plans the path of a computer ship for one turn. HM checks that the ship can sail, takes its
 * first target, works out the seconds left and then lets it run on, break off, pursue or follow a
 * chosen manoeuvre. The course functions pick a heading and a side to turn without crossing the
 * wind, and the turning and sailing steps add stones to the ship's path. The remaining seconds in
 * the move state are the shared clock: they are recounted from the path after steps, and planning
 * stops when they reach zero.
 */
#include "opponent/helm.h"

#include <algorithm>
#include <cmath>

#include "battle/globals.h"
#include "opponent/interpreter.h"
#include "opponent/manoeuvres.h"
#include "opponent/moves_def.h"
#include "opponent/plan.h"
#include "battle/fouling.h"
#include "services/error.h"
#include "services/random.h"

namespace {

constexpr int kMoveFillTurn = 6;
constexpr int kSailsStation = 2;  // index of the sails station in the crew arrays
// A loop of the helm never goes round more often than a path has stones.
constexpr int kMaxRounds = Path::kCapacity;

SHIPCLASS* FirstTarget(const SHIPCLASS& ship) {
  if (!ship.ai || ship.ai->targets.count <= 0) return nullptr;
  const int index = ship.ai->targets.entry[0].ship;
  if (index < 0 || index >= ShipHdr->count) return nullptr;
  return ShipItem(ShipHdr.get(), index);
}

float Distance2D(const Point& a, const Point& b) {
  const double dx = static_cast<double>(a.x) - b.x;
  const double dy = static_cast<double>(a.y) - b.y;
  return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

}  // namespace

// Keeps the two newest distances to one target. After 400, 350 and 280 yards it holds 350 and 280,
// with a mean of 315. Another target starts afresh with one sample, so distances to different
// ships are never averaged.
void MoveMemory::Record(int target, const Point& own, const Point& other) {
  const float d = Distance2D(own, other);
  const uint8_t index = static_cast<uint8_t>(target);
  if (samples == 0 || sample[0].target != index) {
    sample[0] = {index, d};
    samples = 1;
  } else if (samples == 1) {
    sample[1] = {index, d};
    samples = 2;
  } else {
    sample[0].distance = sample[1].distance;
    sample[1].distance = d;
  }
}

float MoveMemory::MeanDistance() const {
  if (samples == 0) return 0;
  if (samples == 1) return sample[0].distance;
  return (sample[0].distance + sample[1].distance) / 2;
}

float AIMovement::TimeLeft() const {
  float used = 0;
  if (ship->path) {
    const Path& path = *ship->path;
    // A stone holds the speed and state of the leg that leads to it, while the length of that leg
    // is on the stone before. The count therefore starts at 1.
    for (int i = 1; i < path.count; ++i) {
      const PathStone& stone = path.stones[static_cast<size_t>(i)];
      if (stone.moveType != FORWARD) continue;
      // Legs are sailed in order, so the first unfinished one ends the sum.
      if (stone.legState != LEG_DONE) break;
      if (stone.knots == 0) continue;  // a leg of no speed takes no time
      used += path.stones[static_cast<size_t>(i - 1)].distanceToNext / (stone.knots * kSailYardsPerKnotSecond);
    }
  }
  return kTurnSeconds - used;
}

// Counts the forward legs whether sailed or not, at the planning rate of yards per knot, and so
// tells how much of the turn is still unplanned. Turns cost no time here.
float AIMovement::PlannedTimeLeft() const {
  float used = 0;
  if (ship->path) {
    const Path& path = *ship->path;
    for (int i = 1; i < path.count; ++i) {
      const PathStone& stone = path.stones[static_cast<size_t>(i)];
      if (stone.moveType != FORWARD || stone.knots == 0) continue;
      used += path.stones[static_cast<size_t>(i - 1)].distanceToNext / (stone.knots * kPlanYardsPerKnotSecond);
    }
  }
  return kTurnSeconds - used;
}

void AIMovement::SetOrderMode() {
  if (!ship->ai) return;
  switch (ship->ai->movementAction) {
    case MOVE_AVOID_CHARGE: orderMode = MODE_KEEP_AWAY; break;
    case MOVE_CHARGE_AVOID: orderMode = MODE_CLOSE; break;
    case MOVE_CHARGE_CHARGE: orderMode = MODE_CLOSE_FAST; break;
    // Any other action leaves the mode as it was.
    default: break;
  }
}

// Gives the new value of the countdown, where 0 lets the ship plan again. Far from the target it
// drops by one each time.
int AIMovement::RunCountdown() {
  const int countdown = ship->helmFlag;
  if (countdown == 0) return 0;
  const double d = Distance2D(ship->position, target->position);
  if (d <= 1000) {
    closeRange = 1;
    // The division comes first, so the chance moves in steps of 10 for each 100 yards. At 450
    // yards it is 550 / 100 = 5, then 5 * 10 + 10 = 60; draws of 61 to 99 keep the countdown
    // going, and the other 61 of 100 end it.
    const int chance = (1000 - static_cast<int>(d)) / 100 * 10 + 10;
    return lrand() % 100 > chance ? countdown - 1 : 0;
  }
  // Once the target has been within 1000 yards, drawing apart again ends the countdown at once.
  return closeRange ? 0 : countdown - 1;
}

int AIMovement::EnemyStaysClose() const {
  return ship->ai && ship->ai->moveMemory.samples == 2 && ship->ai->moveMemory.MeanDistance() < 300 ? 1 : 0;
}

int AIMovement::SailCrewBits() const {
  int p = ship->stationShare[kSailsStation] / 10;
  if ((ship->aiControl & AI_HELM) && ship->ai) {
    const int x = ship->current.riggingTotal + ship->ai->crewPool.freeCrew;
    if (x != 0 && ship->original.crew != 0) p = (x * 10000 / ship->original.crew + 5) / 10;
  }
  int bits = 0;
  // The abilities add up: a value of 12 allows backing sails and double turns, but not tacking.
  if (p >= 5) bits |= CREW_BACK_SAILS;
  if (p >= 10) bits |= CREW_DOUBLE_TURN;
  if (p >= 20) bits |= CREW_TACK;
  return bits;
}

// A target under computer helm is met with a chosen manoeuvre in any mode. Against other targets
// only the closing modes steer by pursuit, and a mode outside the three plans nothing.
void AIMovement::SelectPlan() {
  if (target->aiControl & AI_HELM) {
    aiHDM(*this);
    return;
  }
  if (orderMode == MODE_KEEP_AWAY)
    aiHDM(*this);
  else if (orderMode == MODE_CLOSE || orderMode == MODE_CLOSE_FAST)
    Pursue();
}

// Alternates a step with a turn of one point until the heading is reached, the time is used up or
// the wind is in the way. The clock is recounted after each step, before the next turn is added.
void AIMovement::TurnTo(uint8_t heading, int side) {
  if (side != PORT_TURN && side != STBD_TURN) return;
  Path& path = PathOf(*ship);
  StartPlan(path);
  for (int round = 0; round < kMaxRounds && state.SecondsLeft > 0 && path.Last().heading != heading; ++round) {
    PPMCommand(OP_STEP, *ship, target, sailCrewBits, state, 0);
    timeLeft = state.SecondsLeft = PlannedTimeLeft();
    if (state.SecondsLeft <= 0) break;
    // The plan never turns into the wind: it stops one point short of it.
    const uint8_t next = TurnDirection(path.Last().heading, side == PORT_TURN ? -1 : 1);
    if (next == Status->windDirection) break;
    if (!path.HasRoom(1)) {
      // With no room for another stone the clock is set to zero, so that callers, which test the
      // seconds left, add nothing more.
      timeLeft = state.SecondsLeft = 0;
      break;
    }
    path.AddMove(static_cast<int16_t>(side), 0, std::nullopt, 0, LEG_NEW);
    state.LastTurn = static_cast<uint8_t>(side);
    state.Heading = path.Last().heading;
  }
}

// Turns toward the end of the enemy's plan, sails on, then turns toward the opposite heading and
// spends the remaining time running straight.
void AIMovement::BreakOff() {
  int side = 0, count = 0;
  uint8_t chosen = 0;
  uint8_t h = CourseToTarget(*ship, PlanEndPosition(*target), side, count, chosen);
  if (h != 0) TurnTo(h, side);
  PPMCommand(OP_STEPS, *ship, target, 0, state, 0);
  timeLeft = state.SecondsLeft = PlannedTimeLeft();
  const uint8_t reverse = TurnDirection(state.Heading, 4);
  // Cleared so that an edge picked for the first course does not decide the second. The -1 says
  // there is no exact bearing, which leaves a tie to chance.
  chosen = 0;
  h = CourseToHeading(state.Heading, reverse, side, count, chosen, -1);
  if (h != 0 && state.SecondsLeft > 0) TurnTo(h, side);
  if (state.SecondsLeft > 0) MoveAhead(*ship, INT32_MAX, state.SecondsLeft);
}

void AIMovement::Pursue() {
  if (state.SecondsLeft <= 0) return;
  // The chase aims at where the enemy is expected to be; the enemy's own plan is not touched.
  const Point aim = (target->path && target->path->count > 0) ? PredictPosition(*target) : PlanEndPosition(*target);
  int side = 0, count = 0;
  uint8_t chosen = 0;
  uint8_t h = CourseToTarget(*ship, aim, side, count, chosen);
  if (h != 0) TurnTo(h, side);
  const float distance = Distance2D(PlanEndPosition(*ship), aim);
  int32_t step = ForwardStepLength(ship->rate);
  if (step < 1) step = INT32_MAX;
  // A target closer than a yard would give steps of no length, which use no time.
  if (distance >= 1) step = std::min(step, static_cast<int32_t>(distance));
  Path& path = PathOf(*ship);
  for (int round = 0; round < kMaxRounds && state.SecondsLeft > 0; ++round) {
    MoveAhead(*ship, step, state.SecondsLeft);
    // A leg cut by the clock has used the turn up; the recount would only find the fraction
    // of a second lost to whole yards.
    if (path.Last().legState == CARRY_OVER || state.SecondsLeft <= 0) {
      timeLeft = state.SecondsLeft = 0;
      break;
    }
    // Recounting from the stones keeps both clocks in agreement with the path before the course is
    // corrected from its new end.
    timeLeft = state.SecondsLeft = PlannedTimeLeft();
    if (state.SecondsLeft > 0) {
      chosen = 0;
      h = CourseToTarget(*ship, aim, side, count, chosen);
      if (h != 0) TurnTo(h, side);
    }
  }
}

// The early results leave the path alone. Past the target test both the target and the ship's AI
// values are known to exist, and the code below relies on that.
int HM(AIMovement& movement) {
  SHIPCLASS& ship = *movement.ship;
  if (!(ship.aiControl & AI_HELM)) return HM_NO_HELM;
  if (ship.state != 1 || ship.current.riggingTotal == 0) return HM_OUT_OF_PLAY;
  if (Status->windStrength == 0) return HM_BECALMED;
  if (ship.heading == Status->windDirection) return HM_INTO_WIND;
  movement.target = FirstTarget(ship);
  if (!movement.target) return HM_PLANNED;  // no enemy to plan against: no plan this turn
  movement.timeLeft = movement.TimeLeft();
  ship.helmFlag = static_cast<uint8_t>(movement.RunCountdown());
  // While the countdown runs the ship holds its course for all the time left, and no new plan is
  // made.
  if (ship.helmFlag != 0) {
    MoveAhead(ship, INT32_MAX, movement.timeLeft);
    return HM_PLANNED;
  }
  movement.state.Init(ship, movement.timeLeft, 0, 0, 0);
  movement.SetOrderMode();
  movement.sailCrewBits = static_cast<uint8_t>(movement.SailCrewBits());
  // The sample is taken before the test below, so this turn counts as one of the two it needs.
  // Planning in any other mode forgets the samples, and two new ones are then needed before the
  // ship breaks off.
  if (movement.orderMode == MODE_KEEP_AWAY)
    ship.ai->moveMemory.Record(ship.ai->targets.entry[0].ship, PlanEndPosition(ship), PlanEndPosition(*movement.target));
  else
    ship.ai->moveMemory.samples = 0;
  if (movement.orderMode == MODE_KEEP_AWAY && movement.EnemyStaysClose()) {
    movement.BreakOff();
    return HM_PLANNED;
  }
  // Method 1 uses chosen manoeuvres throughout, 2 and 3 may also pursue, and other values plan
  // nothing.
  switch (Status->helmMethod) {
    case 1: aiHDM(movement); break;
    case 2:
    case 3: movement.SelectPlan(); break;
    default: break;
  }
  return HM_PLANNED;
}

int aiHDM(AIMovement& movement) {
  SHIPCLASS& ship = *movement.ship;
  SHIPCLASS& target = *movement.target;
  const int bits = movement.sailCrewBits;
  int choice = 0;
  // A fouled target, unless the ship is keeping away, calls for its own procedure, and the usual
  // choice is not consulted.
  if (movement.orderMode != MODE_KEEP_AWAY && IsFouledWith(IndexOf(target), -1))
    choice = kSpecialProc6;
  else
    choice = ChooseManoeuvre(movement.orderMode, ship, target, bits & CREW_DOUBLE_TURN);
  if (choice == kNoChoice || choice == kBecalmed) return 0;
  MoveState& state = movement.state;
  switch (choice) {
    case kSpecialProc3: SpecialProc3(ship, target, bits, state); break;
    case kSpecialProc4: SpecialProc4(ship, target, bits, state); break;
    case kSpecialProc5: SpecialProc5(ship, target, bits, state); break;
    case kSpecialProc6: SpecialProc6(ship, target, bits, state); break;
    default:
      // Negative numbers are reserved for the special procedures, so an unknown one is an error;
      // zero and above are manoeuvre numbers.
      if (choice < 0) {
        ErrorExit(1, "* ERROR - aiHDM - Unknown Special Index %d\n", choice);
        return 0;
      }
      PPM(choice, ship, &target, bits, state, 0);
      break;
  }
  // Time the manoeuvre did not use is filled with a further one, so that the ship does not end its
  // plan early.
  if (state.SecondsLeft > 0) PPM(kMoveFillTurn, ship, &target, bits, state, 0);
  return 1;
}

// Guesses where a ship will be. Of four equal draws, 0 takes the end of its real plan, and 1, 2
// and 3 take a run one point to port, straight ahead or one point to starboard. A run into the
// wind is drawn again. At speed 6 the run is 600 yards.
Point PredictPosition(const SHIPCLASS& ship) {
  if (!ship.path || ship.path->count == 0) return ship.position;
  for (int draw = 0; draw < kMaxRounds; ++draw) {
    const int r = lrand() % 4;
    if (r == 0) break;
    const uint8_t heading = TurnDirection(ship.heading, r - 2);
    if (heading == Status->windDirection) continue;
    const int yards = ShipSpeed(ship, heading, -1) * 100;
    return MovedAlong(ship.position, heading, static_cast<float>(yards));
  }
  return ship.path->Last().position;
}

// Returns 0 when the ship already heads for the aim, so 0 means no turn and is not a heading.
uint8_t CourseToTarget(const SHIPCLASS& ship, const Point& aim, int& side, int& count, uint8_t& chosen) {
  const uint8_t from = PlanEndHeading(ship);
  const double b = Bearing(PlanEndPosition(ship), aim);
  const uint8_t wanted = DegreesToDir(b);
  if (wanted == from) {
    side = 0;
    count = 0;
    return 0;
  }
  return CourseToHeading(from, wanted, side, count, chosen, static_cast<int>(b));
}

uint8_t CourseToHeading(uint8_t from, uint8_t wanted, int& side, int& count, uint8_t& chosen, int angle) {
  side = 0;
  count = 0;
  if (from == wanted) return 0;
  const uint8_t wind = Status->windDirection;
  if (wanted != wind) {
    chosen = 0;
    const uint8_t hi = std::max(from, wanted);
    const uint8_t lo = std::min(from, wanted);
    // Picks the arc that does not cross the wind, even when it is the longer one; this relies on
    // heading codes rising clockwise. With the wind at point 2, going from 1 to 3 turns to port
    // through six points, not to starboard through two.
    side = (wind > lo && wind <= hi) ? STBD_TURN : PORT_TURN;
    if (wanted == hi) side = side == PORT_TURN ? STBD_TURN : PORT_TURN;
    const int clockwise = (DirIndex(wanted) - DirIndex(from) + 8) % 8;
    count = side == STBD_TURN ? clockwise : 8 - clockwise;
    return wanted;
  }
  // The wanted heading is the wind itself, which cannot be sailed, so the course ends one point
  // short on the nearer side. With the wind at point 0 and the ship at 3, a is 3 and b is 5: two
  // points to port bring it to 1. From 6, one point to starboard brings it to 7.
  const int a = (DirIndex(from) - DirIndex(wind) + 8) % 8;  // points counter-clockwise to the wind
  const int b = 8 - a;
  const uint8_t clockwiseOfWind = TurnDirection(wind, 1);
  const uint8_t counterOfWind = TurnDirection(wind, -1);
  if (a < b) {
    // Already one point off the wind, the ship can come no closer and needs no turn.
    if (a == 1) return 0;
    if (a == 0) {
      side = STBD_TURN;
      count = b;
      return counterOfWind;
    }
    side = PORT_TURN;
    count = a - 1;
    return clockwiseOfWind;
  }
  if (a > b) {
    if (b == 1) return 0;
    side = STBD_TURN;
    count = b - 1;
    return counterOfWind;
  }
  count = 3;  // the wind dead astern
  if (chosen != 0) {
    side = chosen == clockwiseOfWind ? PORT_TURN : STBD_TURN;
    return wanted;
  }
  const int g = DirToDegrees(wind);
  uint8_t result = 0;
  // Without an exact bearing, or with one straight into the wind, neither side is better and
  // chance decides.
  if (angle < 0 || angle == g) {
    if (lrand() % 2 == 1) {
      side = PORT_TURN;
      result = clockwiseOfWind;
    } else {
      side = STBD_TURN;
      result = counterOfWind;
    }
  } else if (angle > g) {
    side = STBD_TURN;
    result = clockwiseOfWind;
  } else {
    side = PORT_TURN;
    result = counterOfWind;
  }
  chosen = result;
  return result;
}
