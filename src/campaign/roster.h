#pragma once
// The campaign's ships: the US and British rosters read from the campaign records of
// "ship.ref", a roster entry made into a battle ship, the enemies of a contact, and the
// battle built around the player's ship.
#include <cstdint>
#include <string>
#include <vector>

#include "battle/records.h"

// One campaign record of "ship.ref": its 39 bytes with country, class text and name.
using READ_SHIPREF = ShipRefRecord;

inline constexpr int kUsRosterSize = 16;
inline constexpr int kBritishRosterSize = 34;
inline constexpr int kBritishWarships = 28;  // British slots 0..27; 28..33 are merchantmen
inline constexpr int kRosterUs = 1;
inline constexpr int kRosterBritish = 2;

// The roster of list 1 (US) or 2 (British), placed by each record's slot. A missing or
// damaged "ship.ref", or a slot outside the list, ends the program.
std::vector<READ_SHIPREF> LoadShipRoster(int list);

// Makes ship n of the ship table (which must hold it) from a roster entry.
void AddRosterShip(const READ_SHIPREF& entry, int n);
// Whether one of the ships 1 .. n-1 of the ship table has exactly this name.
bool ShipNameUsed(const std::string& name, int n);
// A name (at most 23 characters) that none of the ships 1 .. n-1 carries.
std::string UniqueShipName(const std::string& name, int n);

// A British roster index 28..33.
int PickMerchantman();
// A British roster index 0..27, by a d100 (ten less when the player sails a sixth rate).
int DetermineEnemyWarShips();
// The index a roll of -9..100 gives; -1 for any other roll.
int WarshipForRoll(int roll);

// Builds the battle of the player's ship (ship 0) against the British entries of `picks` and
// appends it to the campaign game file.
void AddEnemyShips(const std::vector<READ_SHIPREF>& british, const std::vector<int>& picks);
// Places ships 1..n in one of five formations around the player's ship.
void BritishShipPlacement(int n);
// Negative when ship a is the stronger (placed first), positive when b is, 0 when equal.
int CompareShipStrength(int a, int b);
