/*
 * Picks a manoeuvre from the movement mode, the distance, and the headings and bearing relative to
 * the wind, and lays the procedures that take more than one predefined move. ChooseManoeuvre only
 * answers with a table move or a code; the procedures change the path. They share the caller's
 * MoveState, open with the same move and lay legs while its seconds last, with a limit on rounds
 * where they loop.
 */
#include "opponent/manoeuvres.h"

#include <cmath>

#include "battle/globals.h"
#include "battle/sailing.h"
#include "opponent/interpreter.h"
#include "opponent/plan.h"
#include "opponent/turn_tables.h"
#include "services/error.h"

namespace {

// Predefined moves the procedures use.
constexpr int kMoveOpening = 11;
// No loop of a procedure goes round more often than a path has stones.
constexpr int kMaxRounds = Path::kCapacity;

void BackAndForth(SHIPCLASS& ship, SHIPCLASS& target, int bits, MoveState& state, int32_t leg) {
  if (Status->windStrength == 0) return;
  PPM(kMoveOpening, ship, &target, bits, state, 0);
  for (int round = 0; state.SecondsLeft > 0 && round < kMaxRounds; ++round) {
    MoveAhead(ship, leg, state.SecondsLeft);
    // The clock is tested again so that no reversal is picked after a leg that used up the turn.
    if (state.SecondsLeft > 0) PPM(PickReverseMove(ship), ship, &target, bits, state, 0);
  }
}

}  // namespace

// Expects 0 to 359. Sectors 1 to 4 run downward from 90 through 0 to 270 in steps of about 45
// degrees, and 5 to 8 go on down from 269 to 91.
int BearingSector(int b) {
  if (b >= 45 && b <= 90) return 1;
  if (b >= 0 && b <= 44) return 2;
  if (b >= 315) return 3;
  if (b >= 270) return 4;
  if (b >= 225) return 5;
  if (b >= 180) return 6;
  if (b >= 135) return 7;
  return 8;
}

int ChooseManoeuvre(int mode, const SHIPCLASS& ship, const SHIPCLASS& target, int flag) {
  if (Status->windStrength == 0) return kBecalmed;
  const int64_t dx = static_cast<int64_t>(target.position.x) - ship.position.x;
  const int64_t dy = static_cast<int64_t>(target.position.y) - ship.position.y;
  const double d = std::sqrt(static_cast<double>(dx * dx + dy * dy));
  int b = static_cast<int>(Bearing(ship.position, target.position));
  uint8_t wind = Status->windDirection;
  uint8_t own = PlanEndHeading(ship);
  uint8_t theirs = PlanEndHeading(target);
  RotateHeadings(wind, own, theirs);
  // Each wind direction past the first adds 45 degrees: with the wind at East, index 3, a bearing
  // of 300 becomes 390, then 30, which is sector 2.
  b = (b + 45 * (DirIndex(Status->windDirection) - 1)) % 360;
  const int sector = BearingSector(b);
  const int key = own * 256 + theirs;
  switch (static_cast<uint8_t>(mode)) {
    case MODE_KEEP_AWAY:
      return d < 1000 ? ManoeuvreTable1Near(key, sector, flag) : ManoeuvreTable1Far(key, sector, flag);
    case MODE_CLOSE:
      if (d < 1000) return ManoeuvreTable2Near(key, sector, flag);
      return d <= 2000 ? ManoeuvreTable2Mid(key, sector, flag) : kSpecialProc5;
    case MODE_CLOSE_FAST:
      // Exactly 1000 yards counts as near here, while the two table modes read it from the farther
      // table.
      if (d <= 1000) return kSpecialProc3;
      return d <= 2000 ? kSpecialProc4 : kSpecialProc5;
    default:
      ErrorExit(1, "Illegal Movement Type\n");
      return kNoChoice;
  }
}

void SpecialProc3(SHIPCLASS& ship, SHIPCLASS& target, int bits, MoveState& state) {
  BackAndForth(ship, target, bits, state, 1000);
}

void SpecialProc4(SHIPCLASS& ship, SHIPCLASS& target, int bits, MoveState& state) {
  BackAndForth(ship, target, bits, state, 2000);
}

void SpecialProc5(SHIPCLASS& ship, SHIPCLASS& target, int bits, MoveState& state) {
  if (Status->windStrength == 0) return;
  PPM(kMoveOpening, ship, &target, bits, state, 0);
  if (state.SecondsLeft > 0) MoveAhead(ship, INT32_MAX, state.SecondsLeft);
}

void SpecialProc6(SHIPCLASS& ship, SHIPCLASS& target, int bits, MoveState& state) {
  // Becalmed, no advance would use time; the helm never plans such a ship anyway.
  if (Status->windStrength == 0) return;
  int32_t step = ForwardStepLength(ship.rate);
  // A step of nothing would use no time, so the whole remaining turn is taken as one leg instead.
  if (step < 1) step = INT32_MAX;
  for (int round = 0; state.SecondsLeft > 0 && round < kMaxRounds; ++round) {
    PPM(kMoveOpening, ship, &target, bits, state, 0);
    if (state.SecondsLeft > 0) MoveAhead(ship, step, state.SecondsLeft);
  }
}

