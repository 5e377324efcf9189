#pragma once
// Gunnery: broadsides that fire during the turn playback and the damage they do.
#include <cstdint>

#include "battle/ship.h"

// Critical-hit codes kept in the target's record.
inline constexpr int32_t kCritMainMast = 808;
inline constexpr int32_t kCritForeMast = 1010;
inline constexpr int32_t kCritMizzenMast = 909;
inline constexpr int32_t kCritExtraRigging = 1212;
inline constexpr int32_t kCritDoubleDamage = 1111;
inline constexpr int32_t kCritTripleDamage = 1919;
inline constexpr int32_t kCritNoTack = 1313;
inline constexpr int32_t kCritQualityOne = 1414;
inline constexpr int32_t kCritQualityTwo = 1717;
inline constexpr int32_t kCritQualityThree = 1818;

// Checks and fires the port, then the starboard broadside: bit 0 port fired, bit 1 starboard.
int CheckBroadsides(int ship);
// Fires the order (side -1 port, 1 starboard) when its target is in range and is the nearest
// ship in the field of fire; true when it fired. The order must have a target.
bool FireBroadside(int ship, BroadsideOrder& order, int side, int cannon, int carronades);
// Settles one broadside's damage on the target; the number of hits.
int InflictDamage(int attacker, int target, int range, int aim, int shot, int guns);
// One broadside in ten that hits: may change the gun, crew and rigging hits.
void CalculateCriticalHits(int attacker, int target, int range, int aim, int& gunHits, int& crewHits,
                           int& riggingHits, int hits);
// Shoots away the main mast, else the fore, else the mizzen: 808, 1010, 909, or -1.
int32_t DestroyMainMast(SHIPCLASS& ship);
// Lowers the crew quality, not below 1 ("POOR").
void ReduceCrewQuality(SHIPCLASS& ship, int steps);
// Takes the loss from the first station down to 0, then from the next, and so on.
void TakeCrewLosses(int loss, int16_t* first, int16_t* second, int16_t* third, int16_t* fourth);
