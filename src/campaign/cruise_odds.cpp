/*
 * Holds the dice tables and chances of the cruise. Each day one roll may end the cruise and
 * another gives the kind of sighting; an approach or avoidance roll then decides whether the ships
 * meet, and the kind selects the table for what they prove to be. The last two functions settle an
 * offered battle or a flight from the ships named in the log entry.
 */
#include "campaign/cruise_odds.h"

#include <algorithm>

#include "battle/ship.h"
#include "services/error.h"
#include "services/random.h"

namespace {

int LowByte(int v) { return v & 0xFF; }

// The roster entry of argument i, or none for an index that is not in the roster.
const READ_SHIPREF* Enemy(const std::vector<READ_SHIPREF>& british, const LogRecord& contact, int i) {
  if (i < 1 || i >= kLogArguments) return nullptr;
  const int index = contact.arguments[static_cast<size_t>(i)];
  if (index < 0 || index >= static_cast<int>(british.size())) return nullptr;
  return &british[static_cast<size_t>(index)];
}

// Merchantmen follow the warships in the roster. Looking at the first ship is enough because a
// contact holds only one sort.
bool FirstIsMerchantman(const LogRecord& contact) { return contact.arguments[1] >= kBritishWarships; }

}  // namespace

bool CruiseEnds(int turn) {
  if (turn <= 5) return false;
  // Turns 6 to 29 end the cruise only on a 50. Turn 30 adds 1, so 49 is enough, and from turn 53
  // the bonus stays at 24, which ends it on 26 or more.
  const int bonus = turn >= 30 ? std::min(turn - 29, 24) : 0;
  return Die(50) + bonus >= 50;
}

int DailyEncounter() {
  const int roll = Die(50);
  if (roll <= 20) return kNoEncounter;
  if (roll <= 23) return 2;
  if (roll <= 28) return 1;
  if (roll <= 38) return 3;
  if (roll <= 44) return 4;
  if (roll == 45) return 6;
  if (roll <= 47) return 5;
  if (roll <= 49) return 7;
  return 8;
}

int ApproachOdds(const SHIPCLASS& player) {
  const int lost = player.riggingLossPct[3];
  // An undamaged ship misses on 1 to 3; losses of 20 to 39 % widen that to 1 to 6, and 40 % or
  // more to 1 to 9.
  const int penalty = lost > 39 ? 6 : (lost > 19 ? 3 : 0);
  return Die(20) - penalty < 4 ? 1 : 2;
}

// A failed approach roll means being caught, so rigging losses make escape harder.
int SailAwayOdds(const SHIPCLASS& player) { return ApproachOdds(player) == 1 ? 2 : 1; }

int ContactOdds(int kind) {
  // For each kind the highest d20 of each outcome, in order.
  struct Band {
    int last;
    int outcome;
  };
  // The first band whose limit reaches the roll wins, so limits must rise and end at 20. Kind 5
  // with a roll of 12 passes 8, stops at 14 and gives outcome 10.
  static const std::vector<Band> kTables[8] = {
      {{2, 1}, {4, 2}, {9, 3}, {20, 9}},
      {{2, 1}, {3, 2}, {7, 3}, {20, 9}},
      {{1, 1}, {4, 2}, {14, 3}, {20, 9}},
      {{1, 1}, {4, 2}, {17, 3}, {20, 9}},
      {{1, 1}, {2, 2}, {4, 4}, {6, 5}, {8, 6}, {14, 10}, {19, 11}, {20, 12}},
      {{1, 1}, {2, 2}, {3, 4}, {4, 5}, {5, 6}, {13, 10}, {18, 11}, {20, 12}},
      {{2, 2}, {5, 4}, {8, 5}, {11, 6}, {14, 7}, {17, 10}, {19, 11}, {20, 12}},
      {{2, 1}, {5, 4}, {8, 5}, {11, 6}, {14, 7}, {17, 8}, {19, 10}, {20, 11}},
  };
  if (kind < 1 || kind > 8) ErrorExit(1, "Improper value [%d] was passed to function ContactOdds() in Logbook!\n", kind);
  const int roll = Die(20);
  for (const Band& band : kTables[kind - 1])
    if (roll <= band.last) return band.outcome;
  return kContactVessel;
}

bool BattleAccepted(const std::vector<READ_SHIPREF>& british, const LogRecord& contact, int n, const SHIPCLASS& player) {
  if (FirstIsMerchantman(contact) || n >= 2) return true;
  const READ_SHIPREF* enemy = Enemy(british, contact, 1);
  if (!enemy) return true;
  if (player.rate >= enemy->data.rate) return true;
  const int d = LowByte(enemy->data.sailRate) - LowByte(player.sailRate);
  // With equal sail rates the enemy accepts on 1 to 4; a rate 2 above the player's widens that to
  // 1 to 6.
  return Die(10) - d < 5;
}

bool FleeSucceeds(const std::vector<READ_SHIPREF>& british, const LogRecord& contact, int n, const SHIPCLASS& player) {
  if (FirstIsMerchantman(contact)) return true;
  const int roll = Die(10);
  int lowest = 255;
  // The lowest enemy sail rate decides, being the hardest to escape: if it equals the player's, a
  // roll of 5 or more gets away.
  for (int i = 1; i <= n; ++i)
    if (const READ_SHIPREF* enemy = Enemy(british, contact, i)) lowest = std::min(lowest, LowByte(enemy->data.sailRate));
  if (lowest == 255) return true;
  return lowest - LowByte(player.sailRate) + roll >= 5;
}
