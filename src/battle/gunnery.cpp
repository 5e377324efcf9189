/*
 * Settles broadsides and writes their damage into the target's record. CheckBroadsides finds a
 * target for a loaded order that has none, FireBroadside tests range and field of fire, and
 * InflictDamage turns table modifiers, gun count, range and a die into a number of hits. Those
 * hits are sorted into hull, gun, crew and rigging hits, which a critical hit may still change, so
 * the critical roll comes before the counts are applied. Station men, totals and percentages in
 * the record are brought up to date along the way.
 */
#include "battle/gunnery.h"

#include <algorithm>

#include "battle/battle_ui.h"
#include "battle/fire_arcs.h"
#include "battle/globals.h"
#include "battle/rules_geometry.h"
#include "battle/shot_effects.h"
#include "services/error.h"
#include "services/random.h"

namespace {

constexpr int kGrape = 4;
constexpr int kChain = 3;
constexpr int kHullAim = 2;
constexpr int kRiggingAim = 1;
constexpr int kCarronadeReach = 600;
constexpr int kMenPerCrewHit = 25;

SHIPCLASS& Ship(int i) { return *ShipItem(ShipHdr.get(), i); }

// Gun rows by guns firing (at most 25): 1-3 guns row 0 ... 25 guns row 8.
int GunRow(int guns) { return (std::min(guns, 25) + 2) / 3 - 1; }

// Larger broadsides suffer more from missing men. Rows 0 to 3 are up to 12 guns, rows 4 and 5 up
// to 18, the rest more. Example: 20 guns give row 6, and 60 percent falls in band 2, so the result
// is -2.
int CrewOnGunsModifier(int row, int percent) {
  static const int kByBand[3][6] = {
      {1, 0, -1, -2, -3, -4},
      {2, 0, -1, -2, -3, -4},
      {2, 0, -2, -3, -4, -5},
  };
  const int group = row <= 3 ? 0 : row <= 5 ? 1 : 2;
  const int band = percent >= 96 ? 0 : percent >= 76 ? 1 : percent >= 56 ? 2 : percent >= 36 ? 3 : percent >= 16 ? 4 : 5;
  return kByBand[group][band];
}

// The row must be 0 to 8, which GunRow gives for one gun or more; no guns would give -1, so
// InflictDamage returns before it gets here.
int CrewQualityModifier(int row, int quality) {
  static const int kByRow[9][5] = {
      {-1, 0, 0, 1, 1}, {-1, 0, 0, 1, 1}, {-1, 0, 0, 1, 2}, {-1, 0, 0, 1, 2}, {-1, 0, 0, 2, 2},
      {-1, -1, 0, 2, 2}, {-2, -1, 0, 2, 2}, {-2, -1, 0, 2, 2}, {-2, -1, 0, 2, 3},
  };
  if (quality < 1 || quality > 5) return 0;  // loaders keep qualities in 1..5
  return kByRow[row][quality - 1];
}

// The column is the shot type less one, and a type outside 1 to 4 changes nothing. Type 4 lowers
// the hits in each row, type 2 raises them.
int AmmunitionModifier(int row, int shot) {
  static const int kByRow[9][4] = {
      {0, 1, 1, -1}, {0, 1, 1, -1}, {0, 1, 1, -2}, {0, 1, 1, -2}, {0, 2, 2, -3},
      {0, 2, 2, -3}, {0, 2, 2, -4}, {0, 2, 2, -4}, {0, 3, 2, -4},
  };
  if (shot < 1 || shot > 4) return 0;
  return kByRow[row][shot - 1];
}

void DamageRigging(SHIPCLASS& t, int hits) {
  int8_t* mast = t.current.rigging;
  for (int h = 0; h < hits; ++h) {
    // The search goes aft only. With masts 2, 0, 0 and a roll of 1 it passes the main and mizzen
    // and ends the loop, so the hits still to come are dropped as well.
    int m = RandomMod(3);
    while (m < 3 && mast[m] == 0) ++m;  // a bare mast passes the hit aft
    if (m == 3) break;                  // it ran into a bare mizzen
    --mast[m];
  }
  t.current.riggingTotal = static_cast<int8_t>(mast[0] + mast[1] + mast[2]);
}

// The divisor guns must not be zero; InflictDamage has already returned for a broadside without
// guns. A hit that does not fall to the facing cannon goes to the facing carronades, then to the
// far side's cannon, then to its carronades.
void DamageGuns(int target, const SHIPCLASS& attacker, int hits, int guns) {
  SHIPCLASS& t = Ship(target);
  const int facing = FacingSide(target, attacker.position) == -1 ? 0 : 1;
  const int other = 1 - facing;
  ShipStrength& c = t.current;
  const int cannonShare = c.cannon[facing] * 1000 / guns;
  for (int h = 0; h < hits; ++h) {
    if (c.cannon[0] + c.cannon[1] + c.carronades[0] + c.carronades[1] <= 0) break;
    const int roll = RandomMod(1000) + 1;
    if (roll < cannonShare && c.cannon[facing] > 0)
      --c.cannon[facing];
    else if (c.carronades[facing] > 0)
      --c.carronades[facing];
    else if (c.cannon[other] > 0)
      --c.cannon[other];
    else if (c.carronades[other] > 0)
      --c.carronades[other];
  }
  // The totals are derived from the two sides, so they are rebuilt once the losses are settled.
  c.cannonTotal = static_cast<uint8_t>(c.cannon[0] + c.cannon[1]);
  c.carronadeTotal = static_cast<uint8_t>(c.carronades[0] + c.carronades[1]);
}

}  // namespace

int CheckBroadsides(int ship) {
  int fired = 0;
  SHIPCLASS& s = Ship(ship);
  for (int side : {-1, 1}) {
    BroadsideOrder& order = OrderOf(s, side);
    if (!order.loaded) continue;
    // A target already in the order is kept. One chosen here is written into the order itself, so
    // it stays there if the broadside then holds its fire.
    if (ShipNumber(order.target) == kNoShip) {
      const int target = ChooseArcTarget(ship, side);
      if (target == kNoShip) continue;
      order.target = static_cast<int8_t>(target);
      SetFireAim(order, s.nation, ship);
    }
    const int i = side == -1 ? 0 : 1;
    if (FireBroadside(ship, order, side, s.current.cannon[i], s.current.carronades[i])) fired |= side == -1 ? 1 : 2;
  }
  return fired;
}

// Returning false leaves the order loaded, so a later check can try it again. Damage comes before
// the animation, which needs to know whether anything hit, and the order is emptied last because
// its aim and shot type are used first.
bool FireBroadside(int ship, BroadsideOrder& order, int side, int cannon, int carronades) {
  SHIPCLASS& s = Ship(ship);
  const int target = ShipNumber(order.target);
  if (target == kNoShip) ErrorExit(1, "Attacker %s  Orders->target == NO_SELECTION\n", s.name.c_str());
  const int32_t d = Distance(s.position, Ship(target).position);
  if (order.range < d) return false;
  if (NearestInArc(ship, side) != target) return false;
  // Carronades count up to and including 600 yards: 10 cannon and 4 carronades fire 14 guns at 600
  // but 10 at 601.
  const int guns = d <= kCarronadeReach ? cannon + carronades : cannon;
  const int hits = InflictDamage(ship, target, d, order.aim, order.shotType, guns);
  StartBroadsideAnimation(ship, target, side, hits > 0);
  order.Empty();
  return true;
}

int InflictDamage(int attacker, int target, int range, int aim, int shot, int guns) {
  SHIPCLASS& a = Ship(attacker);
  SHIPCLASS& t = Ship(target);
  // The share is held in tenths of a percent. A share below 60, that is 5 percent or less after
  // the division, does no damage at all.
  const int percent = a.stationShare[0] / 10;
  if (percent <= 5 || guns <= 0) return 0;

  const int row = GunRow(guns);
  const int m = CrewOnGunsModifier(row, percent) + CrewQualityModifier(row, a.crewQuality) + AmmunitionModifier(row, shot);
  const int capped = std::min(guns, 25);
  const int x = (capped + 4) / 5;
  const int y = std::min(5, (range + 199) / 200);
  // Example: 20 guns with 80 percent of the crew share, quality 3 and shot type 1 give m = 0. Then
  // x is 24 / 5 = 4, and a range of 350 makes y 549 / 200 = 2, so hits start at 0 + 4 - 2 + 1 = 3.
  int hits = m + x - y + 1;
  // A sum of 2 is lifted to 3, while 3 itself stays as it is.
  if (hits < 3) hits += 1;
  if (a.sailSetting == 4) hits -= 4;
  if (a.sailSetting == 2) hits -= 2;
  // The target's sail setting helps the attacker only when the rigging is aimed at; the attacker's
  // own setting above costs hits whatever the aim.
  if (aim == kRiggingAim) {
    if (t.sailSetting == 4) hits += 4;
    if (t.sailSetting == 2) hits += 2;
  }
  const int die = RandomMod(10);
  if (die == 0) hits += 1;
  if (die == 6 || die == 7) hits -= 1;
  if (die == 8 || die == 9) hits -= 2;
  // Leaving here keeps the target untouched, with no critical roll either.
  if (hits <= 0) return 0;

  int hullHits = 0, gunHits = 0, crewHits = 0, riggingHits = 0;
  if (shot == kGrape) {
    crewHits = hits;
  } else {
    for (int h = 0; h < hits; ++h) {
      const int roll = RandomMod(100);
      // Hull aim splits 50, 25, 20 and 5 percent among hull, guns, crew and rigging. Any other
      // aim, including 0, uses 10, 10, 15 and 65.
      if (aim == kHullAim) {
        if (roll < 50) ++hullHits; else if (roll < 75) ++gunHits; else if (roll < 95) ++crewHits; else ++riggingHits;
      } else {
        if (roll < 10) ++hullHits; else if (roll < 20) ++gunHits; else if (roll < 35) ++crewHits; else ++riggingHits;
      }
    }
    // Chain shot's hull and gun hits are thrown away, not rolled again, yet the returned number
    // still counts them.
    if (shot == kChain) hullHits = gunHits = 0;
  }
  // Rolls 90 to 99 bring a critical. It must run before the damage below, since it changes the
  // counts by reference.
  if (RandomMod(100) >= 90) CalculateCriticalHits(attacker, target, range, aim, gunHits, crewHits, riggingHits, hits);

  // The hull stops at 0: a struck ship has nothing more to lose.
  t.current.hull = static_cast<int8_t>(std::max(0, t.current.hull - hullHits));
  if (t.current.hull <= 0) {
    t.state = 4;
    ++t.redraw;
  }
  {
    const int loss = crewHits * kMenPerCrewHit;
    t.current.crew = static_cast<int16_t>(t.current.crew - loss);
    // This check follows the hull check, so a ship that loses both its hull and its crew ends in
    // state 3, not 4.
    if (t.current.crew < 1) {
      t.current.crew = 0;
      t.state = 3;
      ++t.redraw;
    }
    int16_t* st = t.stationMen;
    // The aim decides which station pays first: station 2 for aim 0, otherwise station 0, the men
    // serving the guns.
    if (aim == 0)
      TakeCrewLosses(loss, &st[2], &st[0], &st[1], &st[3]);
    else
      TakeCrewLosses(loss, &st[0], &st[1], &st[2], &st[3]);
    UpdateCrewPctg(t);
  }
  DamageRigging(t, riggingHits);
  DamageGuns(target, a, gunHits, guns);
  UpdateDamagePctg(t);
  return hits;
}

void CalculateCriticalHits(int attacker, int target, int range, int aim, int& gunHits, int& crewHits,
                           int& riggingHits, int hits) {
  SHIPCLASS& t = Ship(target);
  // The sum runs from hits to hits + 5. With 6 hits it is 6 to 11, so without rigging aim a roll
  // of 1 gives 7, "no tack".
  const int c = RandomMod(6) + hits;
  int32_t code = -1;
  if (aim == kRiggingAim) {
    if (c == 3 || c == 5) {
      riggingHits += 2;
      code = kCritExtraRigging;
    } else if (c == 9 || c == 12 || c == 15 || c == 17 || c == 20 || c == 22 || c == 25) {
      code = DestroyMainMast(t);
    }
  } else if (c == 1 && range <= kCarronadeReach) {
    gunHits *= 2;
    crewHits *= 2;
    code = kCritDoubleDamage;
  } else if (c == 7) {
    code = kCritNoTack;
  } else if (c == 8) {
    ReduceCrewQuality(t, 1);
    code = kCritQualityOne;
  } else if (c == 11 || c == 16 || c == 21) {
    t.sailRate = static_cast<int16_t>(std::min(t.sailRate + 1, 3));
  } else if (c == 12 || c == 17) {
    gunHits *= 2;
    crewHits *= 2;
    code = kCritDoubleDamage;
  } else if (c == 15 || c == 20) {
    ReduceCrewQuality(t, 2);
    code = kCritQualityTwo;
  } else if (c == 22) {
    gunHits *= 3;
    crewHits *= 3;
    code = kCritTripleDamage;
  } else if (c == 25) {
    ReduceCrewQuality(t, 3);
    code = kCritQualityThree;
  }
  // Results without a code, such as the sail rate change or no mast left to lose, are neither
  // recorded nor signalled.
  if (code == -1) return;
  // "No tack" stays on the record once given.
  if (t.lastCritical != kCritNoTack) t.lastCritical = code;
  Ui().CriticalHit();
}

int32_t DestroyMainMast(SHIPCLASS& ship) {
  int8_t* mast = ship.current.rigging;
  int32_t code = -1;
  if (mast[1] != 0) {
    mast[1] = 0;
    code = kCritMainMast;
  } else if (mast[0] != 0) {
    mast[0] = 0;
    code = kCritForeMast;
  } else if (mast[2] != 0) {
    mast[2] = 0;
    code = kCritMizzenMast;
  }
  // The total must stay the sum of the three masts, as DamageRigging also leaves it.
  ship.current.riggingTotal = static_cast<int8_t>(mast[0] + mast[1] + mast[2]);
  return code;
}

void ReduceCrewQuality(SHIPCLASS& ship, int steps) {
  ship.crewQuality = static_cast<uint8_t>(std::max(1, ship.crewQuality - steps));
}

// The argument order is the order of sacrifice. A loss of 60 on stations of 40 and 50 leaves 0 and
// 30; whatever exceeds all four is dropped. A negative station counts as empty.
void TakeCrewLosses(int loss, int16_t* first, int16_t* second, int16_t* third, int16_t* fourth) {
  for (int16_t* station : {first, second, third, fourth}) {
    if (loss <= 0) return;
    const int taken = std::min<int>(loss, std::max<int>(*station, 0));
    *station = static_cast<int16_t>(*station - taken);
    loss -= taken;
  }
}
