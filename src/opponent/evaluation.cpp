/*
 * Turns the situation of one computer ship into action codes and flags in its AI_VALS. Evaluate
 * wipes the last results, records fouling, builds the target list and then settles grappling,
 * movement, gunnery, sails and repairs in that order. The first entry of the target list is the
 * enemy against which grappling and movement are judged, so the list must be built before those
 * decisions. Control bits limit the work to the stations the computer holds, and fouling cuts the
 * sequence short.
 */
#include "opponent/evaluation.h"

#include <cmath>

#include "battle/fire_arcs.h"
#include "battle/fouling.h"
#include "battle/globals.h"
#include "battle/path.h"
#include "battle/turn.h"
#include "opponent/combat_orders.h"
#include "opponent/plan.h"
#include "opponent/rules_bridge.h"
#include "services/error.h"

namespace {

constexpr int kWarshipTypes = 6;  // types 0..5 are warships
// A ratio against a side without strength: the other side is simply overwhelming.
constexpr int kNoStrengthRatio = 999;

// The 0.005 is half a percent, so the cut to an integer rounds to the nearest percent: 2 against 3
// gives 0.6717 and thus 67.
int Ratio(double own, double other) {
  if (other <= 0) return kNoStrengthRatio;
  return static_cast<int>((own / other + 0.005) * 100);
}

// The strength of a ship together with the ships of its side in its fouled group; the ship
// itself counts once even though its own set holds it.
double GroupStrength(const SHIPCLASS& ship) {
  double sum = CrewStrength(ship);
  if (!ship.fouledWith) return sum;
  const int self = IndexOf(ship);
  for (int i = FirstShip(ship.side); i <= LastShip(ship.side); ++i)
    if (i != self && ship.fouledWith->Test(static_cast<uint32_t>(i))) sum += CrewStrength(*ShipItem(ShipHdr.get(), i));
  return sum;
}

}  // namespace

SHIPCLASS* FirstTargetOf(const SHIPCLASS& ship) {
  if (!ship.ai || ship.ai->targets.count <= 0) return nullptr;
  const int index = ship.ai->targets.entry[0].ship;
  if (index < 0 || index >= ShipHdr->count) return nullptr;
  return ShipItem(ShipHdr.get(), index);
}

int32_t YardsBetween(const SHIPCLASS& a, const SHIPCLASS& b) {
  const int64_t dx = static_cast<int64_t>(a.position.x) - b.position.x;
  const int64_t dy = static_cast<int64_t>(a.position.y) - b.position.y;
  return static_cast<int32_t>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
}

double CrewLeftPercent(const SHIPCLASS& ship) {
  if (ship.original.crew <= 0) return 0;
  return static_cast<double>(ship.current.crew) / ship.original.crew * 100.0;
}

int CompareCrews(const SHIPCLASS& ship, const SHIPCLASS& other) {
  return Ratio(CrewStrength(ship), CrewStrength(other));
}

int CompareGroupCrews(const SHIPCLASS& ship, const SHIPCLASS& target) {
  return Ratio(GroupStrength(ship), GroupStrength(target));
}

// The limits mirror each other, since 100 / 130 is about 77: in the middle band neither group is
// stronger by 30 percent or more.
int DetGrappleAction(AI_VALS& vals, const SHIPCLASS& target) {
  const int r = CompareGroupCrews(*vals.ship, target);
  if (r < 77) return GRAPPLE_AVOID;
  if (r < 130) return GRAPPLE_AVOID_AVOID;
  return GRAPPLE_GRAPPLE;
}

// Below 60 percent the ship keeps away only if the target's helm is under computer control or the
// target means to grapple this very ship. Otherwise even a weak ship closes.
int DetMovementAction(AI_VALS& vals, const SHIPCLASS& target) {
  const int r = CompareGroupCrews(*vals.ship, target);
  if (r >= 200) return MOVE_CHARGE_AVOID;
  if (r >= 60) return MOVE_CHARGE_CHARGE;
  if ((target.aiControl & AI_HELM) || ShipNumber(target.grappleTarget) == IndexOf(*vals.ship)) return MOVE_AVOID_CHARGE;
  return MOVE_CHARGE_CHARGE;
}

int CheckRepairOperations(AI_VALS& vals) {
  const SHIPCLASS& s = *vals.ship;
  return LossPercent(s) >= 20 && CrewLeftPercent(s) >= 30 ? ACT_REPAIR : 0;
}

int CheckSailsOperations(AI_VALS& vals) {
  SHIPCLASS& s = *vals.ship;
  if (CrewLeftPercent(s) < 20) return 0;
  // Weather comes first: when sail must be reduced, matching the enemy is not considered. If
  // neither calls for a change, the setting ends as 0.
  const int n = NeedsSailReduction(IndexOf(s));
  vals.sailSetting = static_cast<uint8_t>(n);
  if (n != 0) return SAIL_REASON_WEATHER;
  const SHIPCLASS* target = FirstTargetOf(s);
  const int m = target ? MatchSailOrder(IndexOf(s), IndexOf(*target)) : 0;
  vals.sailSetting = static_cast<uint8_t>(m);
  return m != 0 ? SAIL_REASON_ENEMY : 0;
}

int DetCombatOperations(AI_VALS& vals) {
  const int fouled = FouledSides(IndexOf(*vals.ship));
  // This is an exact comparison, so a ship fouled with friends and enemies alike still goes on to
  // the grappled decision.
  if (fouled == AIF_GRAP_FRIEND) return kCombatFriendsOnly;
  // The order is made on first need and kept for later turns; Evaluate clears it before it is used
  // again.
  if (!vals.combatOrder) vals.CreateCombatOrder();
  if (fouled & AIF_GRAP_ENEMY) return DetGrappledCombatOrder(*vals.combatOrder);
  return DetCombatOrder(*vals.combatOrder);
}

void AI_VALS::CreateCombatOrder() {
  combatOrder.reset(MakeOr<AICombatOrder>("Unable to create AI Combat Order\n", ship));
}

void AI_VALS::BuildTargetList() {
  SHIPCLASS& s = *ship;
  const int self = IndexOf(s);
  const int enemySide = s.side == 1 ? 2 : 1;
  targets.count = 0;
  auto add = [&](int e) {
    const SHIPCLASS& enemy = *ShipItem(ShipHdr.get(), e);
    // Distances beyond what the list can hold are kept at its largest, never wrapped.
    const int32_t d = YardsBetween(s, enemy);
    targets.Add(e, d > 32767 ? 32767 : d, 0, s.rate);
  };
  // Tells an empty list because no enemy is left from one because none is free; only the second
  // case needs the fallback below.
  bool anyInPlay = false;
  for (int e = FirstShip(enemySide); e <= LastShip(enemySide); ++e) {
    if (ShipItem(ShipHdr.get(), e)->state != 1) continue;
    anyInPlay = true;
    if (!IsFreeTarget(self, e)) continue;
    aiFlags |= AIF_TARGETABLE;
    add(e);
  }
  // When no enemy is free, all those in play are listed after all, so that grappling and movement
  // still have a first target. The cleared flag records that none of them is a free one.
  if (targets.count == 0 && anyInPlay) {
    aiFlags &= static_cast<uint8_t>(~AIF_TARGETABLE);
    for (int e = FirstShip(enemySide); e <= LastShip(enemySide); ++e)
      if (ShipItem(ShipHdr.get(), e)->state == 1) add(e);
  }
}

void AI_VALS::Evaluate() {
  SHIPCLASS& s = *ship;
  const uint8_t bits = s.state == 1 ? s.aiControl : 0;
  // A ship out of play or without computer control keeps its earlier values untouched.
  if (!bits) return;
  actions = sailReason = meleeAction = grappleAction = movementAction = aiFlags = 0;
  if (combatOrder) combatOrder->Clear();
  const int self = IndexOf(s);
  // Fire orders are wiped only when the computer has the guns; otherwise orders given by a player
  // must survive.
  if (bits & AI_GUNNERY) {
    ClearFireOrders(self);
    s.orders &= static_cast<uint8_t>(~3u);
  }
  if (bits & AI_HELM) KeepCarryOverStones(s);
  const int fouled = FouledSides(self);
  // This must follow the reset of the flags above; building the target list changes only the
  // targetable bit.
  aiFlags |= static_cast<uint8_t>(fouled);
  BuildTargetList();
  // With no enemy in play there is nobody to decide about; the battle is about to end.
  if (targets.count == 0) return;
  if (fouled == AIF_GRAP_FRIEND) {
    grappleAction = GRAPPLE_BREAK_AWAY;
    meleeAction = MELEE_BREAK_AWAY;
    return;
  }
  const SHIPCLASS& first = *FirstTargetOf(s);
  // Other types never weigh crews: they take the merchant's grapple action and keep away.
  if (s.type >= kWarshipTypes) {
    grappleAction = GRAPPLE_MERCHANT;
    movementAction = MOVE_AVOID_CHARGE;
  } else {
    grappleAction = static_cast<uint8_t>(DetGrappleAction(*this, first));
    movementAction = static_cast<uint8_t>(DetMovementAction(*this, first));
  }
  if (bits & AI_GUNNERY) {
    switch (DetCombatOperations(*this)) {
      case kCombatCrewCombat: meleeAction = MELEE_CREW_COMBAT; actions |= ACT_COMBAT; break;
      case kCombatParty150: meleeAction = MELEE_150; actions |= ACT_COMBAT; break;
      case kCombatOrdered: actions |= ACT_COMBAT; break;
      case kCombatFewMen:
      case kCombatFriendsOnly:
      case kCombatNoCannon:
        break;
      // The remaining code is boarding by the free crew, which sets no combat action. The three
      // codes before it leave the melee action at 0.
      default: meleeAction = MELEE_CREW; break;
    }
    // Being fouled with an enemy means melee whatever the guns were told, even with too few men to
    // fight them.
    if (aiFlags & AIF_GRAP_ENEMY) actions |= ACT_MELEE;
  }
  // A fouled ship gets no movement, sail or repair action this turn.
  if (fouled != 0) return;
  if ((bits & AI_HELM) && s.current.riggingTotal != 0) {
    actions |= ACT_MOVEMENT;
    const int k = CheckSailsOperations(*this);
    if (k != 0) {
      actions |= ACT_CHANGE_SAILS;
      sailReason = static_cast<uint8_t>(k);
    }
  }
  if (bits & AI_REPAIR) actions |= static_cast<uint8_t>(CheckRepairOperations(*this));
}
