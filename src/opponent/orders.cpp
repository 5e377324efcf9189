// Turning a computer ship's evaluation into orders: grapple, crew on the stations, the
// movement plan, loading and fire, and the sail order.
#include <cmath>
#include <cstdio>
#include <memory>

#include "battle/globals.h"
#include "opponent/combat_orders.h"
#include "opponent/evaluation.h"
#include "opponent/helm.h"
#include "opponent/manager.h"
#include "services/error.h"
#include "services/random.h"

namespace {

constexpr int kRest = -1;  // every free man

// Passes one figure as both arguments of EnsurePctg, so a rule names a single percentage per
// station.
void To(CrewPool& pool, int station, int percent) { pool.EnsurePctg(station, percent, percent); }
void RestTo(CrewPool& pool, int station) { AddCrewMembers(pool, station, kRest); }

bool AllComputer(const SHIPCLASS& ship) { return ship.aiControl == AI_ALL; }

// Sails come first in either case. A ship run wholly by the computer then puts 30 percent on
// repairs if it has losses and the remainder on the guns, while a partly computer-run ship sends
// the remainder aloft.
void SailsRule(SHIPCLASS& ship, CrewPool& pool) {
  To(pool, STATION_SAILS, 20);
  if (AllComputer(ship)) {
    if (LossPercent(ship) > 0) To(pool, STATION_REPAIRS, 30);
    RestTo(pool, STATION_GUNS);
  } else {
    RestTo(pool, STATION_SAILS);
  }
}

// Men come from one shared pool, so the order of the two calls decides which station is served
// first when crew is short. Nobody is sent to the guns here, and men left over stay free.
void SailsRepairRule(SHIPCLASS& ship, CrewPool& pool) {
  if (ship.ai->sailReason != SAIL_REASON_ENEMY) {
    To(pool, STATION_SAILS, 20);
    To(pool, STATION_REPAIRS, 30);
    return;
  }
  // Drawn before the loss is looked at, so this branch uses one random number whatever the loss;
  // moving it would shift the later draws. The toss matters only from 20 to 89 percent loss.
  const int c = lrand() % 2;
  const int loss = LossPercent(ship);
  if (loss < 20) {
    To(pool, STATION_SAILS, 20);
  } else if (loss >= 90 || c == 1) {
    To(pool, STATION_REPAIRS, 30);
    To(pool, STATION_SAILS, 20);
  } else {
    To(pool, STATION_SAILS, 20);
    To(pool, STATION_REPAIRS, 30);
  }
}

// Withholds the sail crew in one case only: the change is for weather and the first target is
// nearer than 1000 yards. The guns then get every free man.
void CombatSailsRule(SHIPCLASS& ship, CrewPool& pool) {
  const SHIPCLASS* target = FirstTargetOf(ship);
  const bool weatherNearEnemy =
      ship.ai->sailReason == SAIL_REASON_WEATHER && target && YardsBetween(ship, *target) < 1000;
  if (!weatherNearEnemy) To(pool, STATION_SAILS, 20);
  RestTo(pool, STATION_GUNS);
}

void CombatRepairRule(SHIPCLASS& ship, CrewPool& pool) {
  const int loss = LossPercent(ship);
  if (loss >= 20) {
    const SHIPCLASS* target = FirstTargetOf(ship);
    const double theirs = target ? LossPercent(*target) : 0;
    // How much worse the target's loss is than our own, in percent. With theirs 60 and ours 40, q
    // is 50 and repairs get men; without a target it is -100 and they don't. The test for 20 above
    // also keeps the divisor from being zero.
    const int q = static_cast<int>((theirs / loss - 1) * 100);
    if (q >= 20) To(pool, STATION_REPAIRS, 30);
  }
  RestTo(pool, STATION_GUNS);
}

void MeleeCombatRule(SHIPCLASS& ship, CrewPool& pool) {
  switch (ship.ai->meleeAction) {
    case MELEE_CREW: RestTo(pool, STATION_MELEE); return;
    case MELEE_CREW_COMBAT: RestTo(pool, STATION_GUNS); return;
    default: break;
  }
  // The men still lacking for 150 percent of the estimate. If 40 are needed and 30 are free, all
  // 30 go to the melee and none are left for the guns.
  const int need = MeleeCrewForTargets(ship, 150) - ship.stationMen[0];
  if (need > 0) AddCrewMembers(pool, STATION_MELEE, pool.freeCrew <= need ? kRest : need);
  RestTo(pool, STATION_GUNS);
}

}  // namespace

// Sets or clears the order bit and the target index together, so an old target never outlasts its
// order. A ship with only the friend flag is refused; with both flags or neither, grappling goes
// ahead. The ship must have its evaluation, as ship.ai is used unchecked.
void SetGrappleAction(SHIPCLASS& ship) {
  const AI_VALS& vals = *ship.ai;
  const bool friendsOnly = (vals.aiFlags & AIF_GRAP_FRIEND) && !(vals.aiFlags & AIF_GRAP_ENEMY);
  const SHIPCLASS* target = FirstTargetOf(ship);
  if (vals.grappleAction == GRAPPLE_GRAPPLE && !friendsOnly && target) {
    ship.orders |= 2;
    ship.grappleTarget = static_cast<int8_t>(vals.targets.entry[0].ship);
  } else {
    ship.orders &= static_cast<uint8_t>(~2u);
    ship.grappleTarget = -1;
  }
}

// Returns 0 when the enemy is at least as strong, so 0 means that no number is offered, not that
// no men are needed. Otherwise it rounds up: a strength of 1000 at 150 percent with quality 4
// gives 150 / 4 = 37.5, so 38 men.
int MeleeCrewNeeded(const SHIPCLASS& ship, const SHIPCLASS& enemy, int percent) {
  const int32_t theirs = CrewStrength(enemy);
  if (theirs >= CrewStrength(ship)) return 0;
  const int quality = ship.crewQuality > 0 ? ship.crewQuality : 1;
  return static_cast<int>(std::ceil(percent * 0.01 * (theirs * 0.1) / quality));
}

// Takes the smaller of the two targets' needs, such as 25 out of 38 and 25. A 0 from one side
// drops that target, and if both are 0 the whole crew is the answer.
int MeleeCrewForTargets(const SHIPCLASS& ship, int percent) {
  const AICombatOrder* order = ship.ai ? ship.ai->combatOrder.get() : nullptr;
  if (!order) return ship.current.crew;
  auto needed = [&](uint8_t target, uint8_t shot) {
    // These tests must precede ShipItem, since 255 marks an empty target and a larger index than
    // the table holds can't be looked up.
    if (target == 255 || shot == 0 || target >= ShipHdr->count) return 0;
    return MeleeCrewNeeded(ship, *ShipItem(ShipHdr.get(), target), percent);
  };
  const int p = needed(order->pTarget, order->pShot);
  const int s = needed(order->sTarget, order->sShot);
  if (p == 0 && s == 0) return ship.current.crew;
  if (p != 0 && s != 0) return p < s ? p : s;
  return p != 0 ? p : s;
}

// Picks one crew rule from the action bits, with melee ahead of everything else. AssignOrders
// calls it twice, and an empty pool ends the call at once.
void PrecedenceChart(SHIPCLASS& ship, CrewPool& pool, int pass) {
  if (pool.freeCrew <= 0) return;
  const uint8_t actions = ship.ai->actions;
  if (actions & ACT_MELEE) {
    if (actions & ACT_COMBAT)
      MeleeCombatRule(ship, pool);
    else
      RestTo(pool, STATION_MELEE);
    return;
  }
  switch (actions & (ACT_CHANGE_SAILS | ACT_REPAIR | ACT_COMBAT)) {
    case 0:
      if (pass != 0) return;
      if (AllComputer(ship) && LossPercent(ship) > 0) To(pool, STATION_REPAIRS, 30);
      if (ship.aiControl & AI_GUNNERY)
        RestTo(pool, STATION_GUNS);
      else if (ship.aiControl & AI_HELM)
        RestTo(pool, STATION_SAILS);
      return;
    case ACT_CHANGE_SAILS: SailsRule(ship, pool); return;
    case ACT_REPAIR:
      To(pool, STATION_REPAIRS, 30);
      RestTo(pool, AllComputer(ship) ? STATION_GUNS : STATION_REPAIRS);
      return;
    case ACT_CHANGE_SAILS | ACT_REPAIR: SailsRepairRule(ship, pool); return;
    case ACT_COMBAT: RestTo(pool, STATION_GUNS); return;
    case ACT_COMBAT | ACT_CHANGE_SAILS: CombatSailsRule(ship, pool); return;
    case ACT_COMBAT | ACT_REPAIR: CombatRepairRule(ship, pool); return;
    // Reached only with all three bits set. Just one of the two side tasks is served: sails below
    // 90 percent loss, repairs from there on.
    default:  // combat, sails and repair
      if (LossPercent(ship) < 90)
        CombatSailsRule(ship, pool);
      else
        CombatRepairRule(ship, pool);
      return;
  }
}

// The order of steps is the order of claims on the crew: a few gunners, then the men the movement
// plan needs, then the chart for those left. The sail order comes last because it depends on the
// men actually placed.
void AI_VALS::AssignOrders() {
  SHIPCLASS& s = *ship;
  const bool combat = actions & ACT_COMBAT;
  const bool melee = actions & ACT_MELEE;
  if (combat) SetGrappleAction(s);
  CrewPool pool(&s);
  if (combat && combatOrder && !melee) pool.EnsurePctg(STATION_GUNS, 6, 6);
  if (!(s.aiControl & AI_HELM)) s.helmFlag = 0;
  if ((s.aiControl & AI_HELM) && !melee && Status->windStrength != 0) {
    char text[80];
    std::snprintf(text, sizeof text, "* MEMORY: Unable to create AI movement class [%s,%d]\n", "soa", __LINE__);
    std::unique_ptr<AIMovement> movement(MakeOr<AIMovement>(text, &s));
    HM(*movement);
    const int aloft = RatePathTurns(s);
    pool.EnsurePctg(STATION_SAILS, aloft, aloft);
  } else {
    // Without a plan this turn, the samples kept for movement are dropped.
    moveMemory.samples = 0;
  }
  if (combat && combatOrder) NeedToLoad(*combatOrder, 1);
  PrecedenceChart(s, pool, 0);
  PrecedenceChart(s, pool, 1);
  // The order is given only if the sails need no more men to reach 20 percent, so a rule that
  // withheld the sail crew can also hold back the sail change.
  if ((actions & ACT_CHANGE_SAILS) && !melee && Status->windStrength != 0 &&
      NeedToAddForPctg(pool, STATION_SAILS, 20) == 0) {
    s.sailOrder = static_cast<int8_t>(sailSetting);
    s.sailOrderTurns = 1;
  }
}
