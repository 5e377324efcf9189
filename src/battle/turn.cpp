/*
 * Plays out one turn of the battle and rolls the chances that follow it. Melees come first, then
 * the playback while the battle still runs, and after that the wear on each ship: masts,
 * reloading, sail orders. The steps work directly on the shared ship table and Status, so their
 * order decides what the next one sees. The wind and the end-of-battle test are separate calls,
 * and the sail advice functions change nothing.
 */
#include "battle/turn.h"

#include "battle/fire_arcs.h"
#include "battle/fouling.h"
#include "battle/battle_ui.h"
#include "battle/globals.h"
#include "battle/melee.h"
#include "battle/playback.h"
#include "battle/sailing.h"
#include "services/notice.h"
#include "services/random.h"

namespace {

SHIPCLASS& Ship(int i) { return *ShipItem(ShipHdr.get(), i); }

}  // namespace

void ExecuteTurn() {
  if (!ShipHdr || !Status) return;
  // A critical hit stays on the record until the next turn is played, so that the crew
  // screen of the orders phase can show it.
  for (int i = 0; i < ShipHdr->count; ++i) Ship(i).lastCritical = -1;
  ResolveMelees();
  CheckPlayableTeams();
  if (Status->running) PlayTurnAnimation();
  CheckPlayableTeams();
  // If the battle has stopped by now, the end-of-turn steps are skipped and no reload or sail
  // order counts down.
  if (!Status->running) return;
  ResolveUnfouling();
  for (int i = 0; i < ShipHdr->count; ++i) {
    if (Status->windStrength >= 4) CheckMastLoss(i);
    UpdateReloading(i);
    UpdateSailChange(i);
    Ship(i).fouledThisTurn = 0;
    Ship(i).grappleFailures = 0;
  }
}

// Rates 6 and 7 use the second table row, and the wind picks the column. Rate 6 under sail 4 in
// wind 5 reads kFull[1][1], a chance of 20. Anything outside the tables gives 0.
int MastLossChance(int rate, int sail, int wind) {
  if (rate < 1 || rate > 7 || wind < 4 || wind > 6) return 0;
  const bool small = rate >= 6;
  static const int kPlain[2][3] = {{0, 0, 10}, {0, 10, 20}};
  static const int kFull[2][3] = {{0, 10, 20}, {10, 20, 30}};
  if (sail == 2) return kPlain[small][wind - 4];
  if (sail == 4) return kFull[small][wind - 4];
  return 0;
}

void CheckMastLoss(int ship) {
  SHIPCLASS& s = Ship(ship);
  lrand();  // the first of the two draws is thrown away
  const int d = RandomMod(10);
  const int chance = MastLossChance(s.rate, s.sailSetting, Status->windStrength);
  // A chance of 20 loses a mast on a draw of 1 or 2. A draw of 0 is a miss, so a chance of 0
  // cannot hit.
  if (d < 1 || d > chance / 10) return;
  int8_t* mast = s.current.rigging;  // fore, main, mizzen
  const char* lost = nullptr;
  if (mast[1] != 0) {
    mast[1] = 0;
    lost = "The %s has lost its Main mast!";
  } else if (mast[0] != 0 && mast[0] >= mast[2]) {
    mast[0] = 0;
    lost = "The %s has lost its Fore mast!";
  } else if (mast[2] != 0) {
    mast[2] = 0;
    lost = "The %s has lost its Mizzen mast!";
  }
  if (lost && !AIPlaysAll) ShowMessage("Sail Damage", lost, s.name.c_str());
  s.current.riggingTotal = static_cast<int8_t>(mast[0] + mast[1] + mast[2]);
  UpdateDamagePctg(s);
}

void UpdateReloading(int ship) {
  SHIPCLASS& s = Ship(ship);
  BroadsideOrder* orders[2] = {&s.port, &s.starboard};
  // The broadside becomes loaded just as the count reaches 0; one already at 0 is left alone.
  for (BroadsideOrder* order : orders)
    if (order->reloadTurns > 0 && --order->reloadTurns == 0) order->loaded = 1;
  // The index pairs orders with the gun arrays, so port must stay first in both.
  for (int i = 0; i < 2; ++i)
    if (s.current.cannon[i] + s.current.carronades[i] <= 0) orders[i]->Empty();
  for (BroadsideOrder* order : orders) {
    order->newLoad = order->shotType == 0 ? 1 : 0;
    if (order->shotType != 0) order->loadedShot = order->shotType;
  }
  s.loadsLeft = 1;
  if (s.selectedBroadside == -1 && !s.port.loaded)
    s.selectedBroadside = 1;
  else if (s.selectedBroadside == 1 && !s.starboard.loaded)
    s.selectedBroadside = -1;
}

void UpdateSailChange(int ship) {
  SHIPCLASS& s = Ship(ship);
  if (s.sailOrder == -1) return;
  // An order with 2 turns left counts down to 1 in this call and takes effect in the next.
  if (s.sailOrderTurns <= 1) {
    s.sailSetting = static_cast<uint8_t>(s.sailOrder);
    s.sailOrder = -1;
    s.sailOrderCrewPct = 20;
    s.sailOrderTurns = 0;
  } else {
    --s.sailOrderTurns;
  }
}

int ChangeWind() {
  const int r = RandomMod(6) + 1;
  // With a threshold of 5, a roll of 5 or 6 lets the wind change.
  if (r < Status->windThreshold) return 0;
  const int strengthDie = Die(10);
  const int directionDie = Die(10);
  int changes = 0;
  int strength = Status->windStrength;
  // Strength falls on 1 to 3 and rises on 8 to 10, staying within 0 to 7.
  if (strengthDie <= 3 && strength > 0) {
    --strength;
    ++changes;
  } else if (strengthDie >= 8 && strength < 7) {
    ++strength;
    ++changes;
  }
  uint8_t direction = Status->windDirection;
  static const int kPoints[4] = {1, -1, 2, -2};  // dice 7 to 10
  if (directionDie >= 7) {
    direction = TurnDirection(direction, kPoints[directionDie - 7]);
    ++changes;
  }
  Status->windStrength = static_cast<int8_t>(strength);
  Status->windDirection = direction;
  if (changes) Ui().RedrawWind();
  return changes;
}

// Rate 6 under sail 4 in wind 5 risks 10 + 10 = 20. Sail setting 1 carries no risk, even in wind
// 7.
int WeatherSailRisk(int ship) {
  const SHIPCLASS& s = Ship(ship);
  const int wind = Status->windStrength;
  if (wind < 4 || s.sailSetting == 1) return 0;
  const bool small = s.rate == 6 || s.rate == 7;
  if (wind == 4) return small && s.sailSetting == 4 ? 10 : 0;
  if (wind == 5 || wind == 6) return (small ? 10 : 0) + (s.sailSetting == 4 ? 10 : 0);
  return 100;
}

int NeedsSailReduction(int ship) {
  const SHIPCLASS& s = Ship(ship);
  if (WeatherSailRisk(ship) == 0 || s.sailSetting == 1 || s.sailOrder != -1) return 0;
  if (s.sailSetting == 2) return 1;
  if (s.sailSetting == 4) return 2;
  return 0;
}

int MatchSailOrder(int shipA, int shipB) {
  const SHIPCLASS& A = Ship(shipA);
  const SHIPCLASS& B = Ship(shipB);
  const int a = A.sailSetting, b = B.sailSetting;
  const int wind = Status->windStrength;
  if (wind == 0 || wind >= 4 || a == 0 || b == 0) return 0;
  const int ordered = B.sailOrder;  // -1 none
  const int pending = A.sailOrder;
  // The other ship is ordered to setting 0: come down one step, 4 to 2 or 2 to 1.
  if (ordered == 0 && a > 1 && pending != 1) return a == 4 ? 2 : 1;
  if (ordered == -1 || ordered == a || pending == ordered) return 0;
  // Settings step through 1, 2 and 4. A ship at 1 with no order, matching an order for 4, gets 2
  // first.
  switch (ordered) {
    case 1:
      if (pending == -1) return a == 4 ? 2 : a == 2 ? 1 : 0;
      return pending == 2 ? 1 : pending == 4 ? 2 : 0;
    case 2:
      if (pending == -1) return a == 2 ? 0 : 2;
      return pending == 1 || pending == 4 ? 2 : 0;
    case 4:
      if (pending == -1) return a == 1 ? 2 : a == 2 ? 4 : 0;
      return pending == 1 ? 2 : pending == 2 ? 4 : 0;
    default:
      return 0;
  }
}

bool GameOverTest(uint8_t& farApartTurns) {
  if (!Status->running) return true;
  if (PlayableTeams() != 3) {
    // One side has no ship left in play, or neither has: the battle is over either way.
    Status->running = 0;
    return true;
  }
  if (!TeamsTooFarApart()) {
    farApartTurns = 0;
    return false;
  }
  // The counter goes 0, 1, 2 on the first two such turn ends, and the third ends the battle.
  if (farApartTurns < 2) {
    ++farApartTurns;
    return false;
  }
  if (!GameSetup || GameSetup->gameType != kGameCampaign)
    ShowMessage("Game Over", "Teams have sailed and remained too far apart.");
  Status->running = 0;
  return true;
}
