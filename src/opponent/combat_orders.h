#pragma once
// The fire and boarding decisions of a computer ship's gunnery, and how they become the
// loading and fire fields of its two broadside orders.
struct SHIPCLASS;
struct AICombatOrder;

// Codes of a combat decision.
inline constexpr int kCombatFewMen = 1;       // too few men to fight the guns
inline constexpr int kCombatOrdered = 2;      // a fire order was made
inline constexpr int kCombatCrewMelee = 4;    // no fire: the free crew boards
inline constexpr int kCombatCrewCombat = 8;   // guns before boarding
inline constexpr int kCombatParty150 = 16;    // fire, and a party for 150 percent superiority
inline constexpr int kCombatFriendsOnly = 64; // no free target (or fouled with friends only)
inline constexpr int kCombatNoCannon = 128;

// 2 hull or 1 rigging, by range and the firing ship's nation.
int DetFireTarget(int range, int nation);
// 1 round, 2 double, 3 chain, 4 grape.
int DetShotType(int range, int nation, const SHIPCLASS& target);
// A free enemy to fire at, or -1.
int PickTarget(AICombatOrder& order);
int DetCombatOrder(AICombatOrder& order);
int DetGrappledCombatOrder(AICombatOrder& order);
// 4 Crew Melee, 8 Crew Combat or 16 150 Crew Melee against a fouled enemy.
int DetMeleeAction(AICombatOrder& order, int enemy);
// Writes the order into the ship's broadsides: what to load and how to fire; 0 when nothing
// was written.
int NeedToLoad(AICombatOrder& order, int checkCrew);
