#pragma once
// The evaluation of one computer ship each turn: whom it fights, how its crew compares, and
// what it means to do (grapple, close or keep away, fire, board, change sail, repair).
#include <cstdint>

struct SHIPCLASS;
struct AI_VALS;

int DetGrappleAction(AI_VALS& vals, const SHIPCLASS& target);
int DetMovementAction(AI_VALS& vals, const SHIPCLASS& target);
// Crew strength of one ship against another, in whole percent (999 against no strength).
int CompareCrews(const SHIPCLASS& ship, const SHIPCLASS& other);
// The same for each ship together with the ships of its side it is fouled with.
int CompareGroupCrews(const SHIPCLASS& ship, const SHIPCLASS& target);
// 4 (Repair) or 0.
int CheckRepairOperations(AI_VALS& vals);
// 0, 1 (for the weather) or 2 (to match the enemy); sets the sail setting to order.
int CheckSailsOperations(AI_VALS& vals);
// The combat code of this turn (codes of the combat orders).
int DetCombatOperations(AI_VALS& vals);

// The ship's first target, or nullptr with an empty target list.
SHIPCLASS* FirstTargetOf(const SHIPCLASS& ship);
// Straight-line distance in whole yards, squares in 64 bits.
int32_t YardsBetween(const SHIPCLASS& a, const SHIPCLASS& b);
// Current crew in percent of the original crew (0 without an original crew).
double CrewLeftPercent(const SHIPCLASS& ship);
