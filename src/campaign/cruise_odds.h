#pragma once
// The rolls of a cruise, each drawn from the game's one generator (a die of N faces is the
// draw modulo N, plus 1).
#include <vector>

#include "campaign/cruise_records.h"
#include "campaign/roster.h"

struct SHIPCLASS;

// Sighting kinds 1..8; 255 none.
inline constexpr int kNoEncounter = 255;
// Contact outcomes: a friendly US warship, another vessel, then K + 2 for K merchantmen and
// K + 8 for K warships.
inline constexpr int kContactFriend = 1;
inline constexpr int kContactVessel = 2;

bool CruiseEnds(int turn);
int DailyEncounter();
// 1 the sighted ship is not met, 2 contact.
int ApproachOdds(const SHIPCLASS& player);
int SailAwayOdds(const SHIPCLASS& player);
int ContactOdds(int kind);
// The enemies are the British roster entries of arguments 1..n of the contact entry.
bool BattleAccepted(const std::vector<READ_SHIPREF>& british, const LogRecord& contact, int n, const SHIPCLASS& player);
bool FleeSucceeds(const std::vector<READ_SHIPREF>& british, const LogRecord& contact, int n, const SHIPCLASS& player);
