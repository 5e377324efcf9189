/*
 * Keeps the computer opponent's working record of one ship: free men, ranked targets and broadside
 * orders. Creating an AI_VALS first releases the crew through its pool, then empties the target
 * list and installs CompareTargets as the ranking that Add uses. The station counts belong to the
 * ship itself, so creating a record for a ship changes that ship.
 */
#include "battle/ai_vals.h"

#include "battle/globals.h"
#include "battle/ship.h"
#include "services/error.h"

CrewPool::CrewPool(SHIPCLASS* owner) : ship(owner) {
  if (ship) Release();
}

// Needs a ship. With 170 men stationed 90, 20, 30 and 30, only gunnery under computer control and
// no fouling, the first two stations are emptied and 170 - 30 - 30 = 110 men are free.
void CrewPool::Release() {
  SHIPCLASS& s = *ship;
  int16_t* men = s.stationMen;
  int free = s.current.crew;
  if (s.aiControl & AI_GUNNERY) {
    men[0] = 0;
    men[1] = 0;
  } else {
    free -= men[0];
    // A boarding party stays aboard the enemy while the ships are fouled.
    if (s.fouledWith && s.fouledWith->Any())
      free -= men[1];
    else
      men[1] = 0;
  }
  if (s.aiControl & AI_HELM)
    men[2] = 0;
  else
    free -= men[2];
  if (s.aiControl & AI_REPAIR)
    men[3] = 0;
  else
    free -= men[3];
  freeCrew = static_cast<int16_t>(free);
}

int CompareTargets(const TargetEntry& a, const TargetEntry& b, int rate) {
  if (a.distance != b.distance) return a.distance < b.distance ? -1 : 1;
  const SHIPCLASS& sa = *ShipItem(ShipHdr.get(), a.ship);
  const SHIPCLASS& sb = *ShipItem(ShipHdr.get(), b.ship);
  // Only a wreck is passed over for a sounder ship at the same distance.
  if ((sa.hullLossPct > 90 || sb.hullLossPct > 90) && sa.hullLossPct != sb.hullLossPct)
    return sa.hullLossPct < sb.hullLossPct ? -1 : 1;
  const bool aStronger = sa.rate < rate;
  const bool bStronger = sb.rate < rate;
  if (aStronger != bStronger) return aStronger ? -1 : 1;
  if (sa.rate != sb.rate) return sa.rate < sb.rate ? -1 : 1;
  if (sa.victoryPoints != sb.victoryPoints) return sa.victoryPoints < sb.victoryPoints ? -1 : 1;
  return 0;
}

void TargetList::Add(int index, int distance, int turns, int rate) {
  if (index < 0 || !ShipHdr || index >= ShipHdr->count) {
    ErrorExit(1, "* ERROR: Trying to add ship with illegal index %d\n", index);
    return;
  }
  const TargetEntry added{static_cast<int16_t>(index), static_cast<int16_t>(distance), static_cast<int16_t>(turns)};
  if (!compare || count == 0) {
    if (count < kRoom) entry[count++] = added;
    return;
  }
  for (int i = 0; i < count; ++i) {
    // An equal entry does not give way, so of two equals the one added first stays ahead.
    if (compare(added, entry[i], rate) >= 0) continue;
    // In a full list the shift starts at the last slot, so the worst entry is overwritten and
    // drops out.
    const int last = count < kRoom ? count : kRoom - 1;
    for (int j = last; j > i; --j) entry[j] = entry[j - 1];
    entry[i] = added;
    if (count < kRoom) ++count;
    return;
  }
  if (count < kRoom) entry[count++] = added;
}

void AICombatOrder::Clear() {
  pFireAtWhat = sFireAtWhat = FIRE_NOTHING;
  pShot = sShot = 0;
  pTarget = sTarget = 255;
  pFireDist = sFireDist = 0;
}

AI_VALS::AI_VALS(SHIPCLASS* owner) : crewPool(owner), ship(owner) { ResetTargets(); }

AI_VALS::~AI_VALS() {
  combatOrder.reset();
  targets.count = 0;
}

void AI_VALS::ResetTargets() {
  targets.count = 0;
  targets.compare = CompareTargets;
}
