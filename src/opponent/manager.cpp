/*
 * Carries out the computer opponent's turn in a fixed order: refresh the ships' percentages,
 * evaluate those under computer control, weigh groups of ships that may grapple, then give orders.
 * The steps hand results on through bit sets indexed by ship number and through each ship's AI
 * record, which evaluation creates and the later steps rely on. Group decisions overwrite actions
 * in the records, so they must come after evaluation and before the orders.
 */
#include "opponent/manager.h"

#include <cmath>

#include "battle/fouling.h"
#include "battle/globals.h"
#include "battle/sailing.h"
#include "opponent/evaluation.h"
#include "opponent/plan.h"
#include "services/error.h"

namespace {

constexpr int kWarshipTypes = 6;

// The size is fixed when the manager is made, so the ship table has to be loaded by then.
std::unique_ptr<bitVector> MakeSet(const char* text) {
  const uint32_t ships = ShipHdr ? static_cast<uint32_t>(ShipHdr->count) : 0;
  return std::unique_ptr<bitVector>(MakeOr<bitVector>(text, ships));
}

SHIPCLASS& Ship(int index) { return *ShipItem(ShipHdr.get(), index); }
bool IsWarship(const SHIPCLASS& ship) { return ship.type < kWarshipTypes; }
bool In(const bitVector& set, int i) { return set.Test(static_cast<uint32_t>(i)) != 0; }

// Points the computer's record at its ship (records move with the ship table), and empties
// the stations of a record just made.
void BindRecord(SHIPCLASS& s, bool made) {
  AI_VALS& vals = *s.ai;
  vals.ship = &s;
  vals.crewPool.ship = &s;
  if (vals.combatOrder) vals.combatOrder->ship = &s;
  if (made) vals.crewPool.Release();
}

}  // namespace

AIManager::AIManager()
    : hasaicontrol(MakeSet("* MEMORY: Unable to allocate 'hasaicontrol'\n")),
      aicombatable(MakeSet("* MEMORY: Unable to allocate 'aicombatable'\n")),
      propGroup(MakeSet("* MEMORY: Unable to allocate 'propGroup'\n")),
      HasGrappleOrder(MakeSet("* MEMORY: Unable to allocate 'HasGrappleOrder'\n")) {}

AIManager::~AIManager() = default;

void AIManager::HandleAssignOrders() {
  Status->helmMethod = 2;
  RecomputeShips();
  EvaluateShips();
  HandleGroupGrapple();
  AssignAIOrders();
}

void AIManager::RecomputeShips() {
  auto recompute = [](SHIPCLASS& s) {
    UpdateDamagePctg(s);
    UpdateCrewPctg(s);
  };
  if (SeaNet && SeaNet->First()) {
    for (SEAOBJECT* node = SeaNet->First(); node; node = node->next)
      if (node->ship < ShipHdr->count) recompute(Ship(node->ship));
  } else {
    // Without a sea net (tests of the opponent alone) the table order serves: each ship's
    // percentages depend on that ship alone.
    for (int i = 0; i < ShipHdr->count; ++i) recompute(Ship(i));
  }
  // EvaluateShips only sets bits, so without this a ship that has lost computer control would
  // still count as controlled.
  hasaicontrol->ClearAll();
}

void AIManager::EvaluateShips() {
  for (int side = 1; side <= 2; ++side)
    for (int i = FirstShip(side); i <= LastShip(side); ++i) {
      SHIPCLASS& s = Ship(i);
      if (s.state != 1) continue;
      if (s.aiControl != 0) {
        hasaicontrol->Set(static_cast<uint32_t>(i));
        if (!s.ai) {
          s.CreateAI();
          BindRecord(s, true);
        }
        BindRecord(s, false);
        s.ai->Evaluate();
      } else if (s.ai) {
        s.ai.reset();
      }
    }
}

// Bits are added and never cleared here, so the caller empties the set first; both sides then
// share it. The count also includes ships the computer does not run.
int16_t AIManager::CountPlayableShips(int side, bitVector& set) {
  int16_t count = 0;
  for (int i = FirstShip(side); i <= LastShip(side); ++i) {
    const SHIPCLASS& s = Ship(i);
    if (s.state != 1) continue;
    ++count;
    if (In(*hasaicontrol, i) && (s.aiControl & AI_GUNNERY)) set.Set(static_cast<uint32_t>(i));
  }
  return count;
}

void AIManager::HandleGroupGrapple() {
  aicombatable->ClearAll();
  HasGrappleOrder->ClearAll();
  const int side1 = CountPlayableShips(1, *aicombatable);
  const int side2 = CountPlayableShips(2, *aicombatable);
  if (side1 <= 1 && side2 <= 1) return;
  const int count = ShipHdr->count;
  for (int i = 0; i < count; ++i) {
    SHIPCLASS& s = Ship(i);
    if (!In(*aicombatable, i) || In(*HasGrappleOrder, i) || !IsWarship(s) || FouledSides(i) == 0 || !s.fouledWith) continue;
    const bitVector cluster = *s.fouledWith;
    *propGroup = cluster;
    // Fouled ships form a ready group; the limit of 1 adds only ships whose target is in this
    // cluster and whose estimate is 0 or 1 turns.
    groupTurnLimit = 1;
    AddGroupMembers(cluster);
    CompareGroups(s.side);
  }
  bitVector seeds(static_cast<uint32_t>(count));
  for (int side = 1; side <= 2; ++side)
    for (int i = FirstShip(side); i <= LastShip(side); ++i) {
      SHIPCLASS& s = Ship(i);
      if (!In(*aicombatable, i) || In(*HasGrappleOrder, i) || FouledSides(i) != 0 || !IsWarship(s)) continue;
      const SHIPCLASS* target = FirstTargetOf(s);
      if (!target) continue;
      const int t = IndexOf(*target);
      // The ship's own estimate is the limit for the others: if it needs 3 turns, one that needs 4
      // is not added.
      groupTurnLimit = EstTurns(s, target->position);
      propGroup->ClearAll();
      propGroup->Set(static_cast<uint32_t>(i));
      propGroup->Set(static_cast<uint32_t>(t));
      seeds.Set(static_cast<uint32_t>(i));
      seeds.Set(static_cast<uint32_t>(t));
      AddGroupMembers(seeds);
      CompareGroups(side);
    }
}

// Ships join when their target is in `set`, not when it is in the growing propGroup, so one call
// does not follow chains of attackers.
void AIManager::AddGroupMembers(const bitVector& set) {
  for (int i = 0; i < ShipHdr->count; ++i) {
    const SHIPCLASS& s = Ship(i);
    if (!In(*aicombatable, i) || In(*HasGrappleOrder, i) || !IsWarship(s)) continue;
    const SHIPCLASS* target = FirstTargetOf(s);
    if (!target || !In(set, IndexOf(*target))) continue;
    if (EstTurns(s, target->position) <= groupTurnLimit) propGroup->Set(static_cast<uint32_t>(i));
  }
}

void AIManager::CompareGroups(int side) {
  const int other = side == 1 ? 2 : 1;
  double own = 0, theirs = 0;
  for (int i = 0; i < ShipHdr->count; ++i) {
    if (!In(*propGroup, i)) continue;
    const SHIPCLASS& s = Ship(i);
    if (s.side == side) own += CrewStrength(s);
    if (s.side == other) theirs += CrewStrength(s);
  }
  // A group of one side alone has nothing to compare; its ships stay free for a later group.
  if (own <= 0 || theirs <= 0) return;
  // Own strength as a percentage of theirs, rounded: 90 against 120 gives 0.755 * 100, cut to 75.
  // That is under 77, so the own side gets GRAPPLE_AVOID and the other GRAPPLE_GRAPPLE, yet it
  // lies between 60 and 200, so both get MOVE_CHARGE_CHARGE.
  const int r = static_cast<int>((own / theirs + 0.005) * 100);
  uint8_t ownGrapple = 0, otherGrapple = 0, ownMove = 0, otherMove = 0;  // 0: unchanged
  if (r < 77) {
    ownGrapple = GRAPPLE_AVOID;
    otherGrapple = GRAPPLE_GRAPPLE;
  } else if (r < 130) {
    ownGrapple = otherGrapple = GRAPPLE_AVOID_AVOID;
  } else {
    ownGrapple = GRAPPLE_GRAPPLE;
    otherGrapple = GRAPPLE_AVOID;
  }
  if (r < 60)
    otherMove = MOVE_CHARGE_AVOID;
  else if (r < 200)
    ownMove = otherMove = MOVE_CHARGE_CHARGE;
  else
    ownMove = MOVE_CHARGE_AVOID;
  // Strength was summed over the whole group, but only computer-gunnery ships without a group
  // order are changed. Marking them here keeps a later group from overruling this one.
  auto settle = [&](int whichSide, uint8_t grapple, uint8_t move) {
    for (int i = FirstShip(whichSide); i <= LastShip(whichSide); ++i) {
      if (!In(*aicombatable, i) || !In(*propGroup, i) || In(*HasGrappleOrder, i)) continue;
      HasGrappleOrder->Set(static_cast<uint32_t>(i));
      // Ships in aicombatable are also in hasaicontrol, and EvaluateShips gave each of those a
      // record, so the pointer is set.
      AI_VALS& vals = *Ship(i).ai;
      vals.grappleAction = grapple;
      if (move != 0) vals.movementAction = move;
    }
  };
  settle(side, ownGrapple, ownMove);
  settle(other, otherGrapple, otherMove);
}

void AIManager::AssignAIOrders() {
  for (int side = 1; side <= 2; ++side)
    for (int i = FirstShip(side); i <= LastShip(side); ++i) {
      if (!In(*hasaicontrol, i)) continue;
      SHIPCLASS& s = Ship(i);
      if (s.ai && s.ai->actions != 0) s.ai->AssignOrders();
    }
}

int EstTurns(const SHIPCLASS& ship, const Point& point) {
  const uint8_t d = DegreesToDir(Bearing(ship.position, point));
  const double dx = static_cast<double>(point.x) - ship.position.x;
  const double dy = static_cast<double>(point.y) - ship.position.y;
  const float distance = static_cast<float>(std::sqrt(dx * dx + dy * dy));
  if (Status->windStrength != 0) {
    // A point straight to windward is timed at the speed one direction off the wind; the distance
    // is not lengthened for the detour.
    const uint8_t h = d == Status->windDirection ? TurnDirection(d, 1) : d;
    const int speed = ShipSpeed(ship, h, -1);
    // A ship that cannot make way toward the point will not get there.
    if (speed <= 0) return 999;
    // Speed counts hundreds of yards a turn and the fraction is cut: 1900 yards at speed 5 gives
    // 3, and anything under a turn gives 0.
    return static_cast<int>(distance / (static_cast<float>(speed) * 100.0f));
  }
  if (d == Status->windDirection) return static_cast<int>(distance * 0.01f);
  return 999;
}
