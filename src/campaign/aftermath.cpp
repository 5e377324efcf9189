// A campaign battle's result taken back into the cruise: victory points, the beaten British
// ships, and the cruise ended or the ship patched up to sail on.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>

#include "battle/globals.h"
#include "campaign/cruise.h"
#include "services/error.h"

namespace {

bool InPlay(const SHIPCLASS& ship) { return ship.state == 1; }

bool Hurt(const SHIPCLASS& s) {
  return s.crewLossPct != 0 || s.hullLossPct != 0 || s.riggingLossPct[0] != 0 || s.riggingLossPct[1] != 0 ||
         s.riggingLossPct[2] != 0 || s.cannonLossPct[0] != 0 || s.carronadeLossPct[0] != 0 ||
         s.cannonLossPct[1] != 0 || s.carronadeLossPct[1] != 0;
}

// Add 0.5 and cut toward zero.
int Round(double v) { return static_cast<int>(std::trunc(v + 0.5)); }

// Ignores case and treats the end of a name as a character of its own: "Aj" equals "AJ" but not
// "Aja". The cast matters because toupper must not be given a negative char.
bool SameFirstThree(const std::string& a, const std::string& b) {
  for (size_t i = 0; i < 3; ++i) {
    const int x = i < a.size() ? std::toupper(static_cast<unsigned char>(a[i])) : 0;
    const int y = i < b.size() ? std::toupper(static_cast<unsigned char>(b[i])) : 0;
    if (x != y) return false;
    if (x == 0) return true;
  }
  return true;
}

// Parts and total change together here and in the two helpers below; writing a part directly would
// leave the total wrong. A negative value takes away.
void AddRigging(ShipStrength& s, int mast, int value) {
  s.rigging[mast] = static_cast<int8_t>(s.rigging[mast] + value);
  s.riggingTotal = static_cast<int8_t>(s.riggingTotal + value);
}

void AddCannon(ShipStrength& s, int side, int value) {
  s.cannon[side] = static_cast<int8_t>(s.cannon[side] + value);
  s.cannonTotal = static_cast<uint8_t>(s.cannonTotal + value);
}

void AddCarronades(ShipStrength& s, int side, int value) {
  s.carronades[side] = static_cast<int8_t>(s.carronades[side] + value);
  s.carronadeTotal = static_cast<uint8_t>(s.carronadeTotal + value);
}

}  // namespace

bool Cruise::ShipTooDamaged() const {
  // Ship 0 is the player's own; the enemies follow from 1.
  const SHIPCLASS& s = ShipHdr->ships[0];
  // The crew counts one point for 25 men, rounded here but cut in the original sum: 240 men give
  // 10 now and 9 there.
  const int16_t now = static_cast<int16_t>(s.current.hull + s.current.riggingTotal + Round(s.current.crew * 0.04) +
                                           s.current.cannonTotal + s.current.carronadeTotal);
  const int16_t was = static_cast<int16_t>(s.original.crew / 25 + s.original.hull + s.original.riggingTotal +
                                           s.original.cannonTotal + s.original.carronadeTotal);
  // An original strength of zero counts as too damaged and keeps the division below from dividing
  // by zero.
  if (was <= 0) return true;
  // The small addition keeps a quotient that falls just under a whole percent from being cut to
  // the one below. With an original sum of 100, 25 points left end the cruise and 26 do not.
  const int condition = static_cast<int>(std::trunc(static_cast<double>(now) / was * 100 + 0.005));
  return condition < 26;
}

void Cruise::ClampToOriginal() {
  ShipStrength& now = ShipHdr->ships[0].current;
  const ShipStrength& was = ShipHdr->ships[0].original;
  if (now.hull > was.hull) now.hull = was.hull;
  for (int m = 0; m < 3; ++m)
    if (now.rigging[m] > was.rigging[m]) AddRigging(now, m, was.rigging[m] - now.rigging[m]);
  for (int side = 0; side < 2; ++side) {
    if (now.cannon[side] > was.cannon[side]) AddCannon(now, side, was.cannon[side] - now.cannon[side]);
    if (now.carronades[side] > was.carronades[side])
      AddCarronades(now, side, was.carronades[side] - now.carronades[side]);
  }
}

// Compares the ship with the snapshot in `state` and gives back 65 percent of each loss, then
// makes the result the new snapshot. The return value tells of hull, rigging or gun losses; losing
// only crew returns false.
bool Cruise::RestoreBattleLosses() {
  SHIPCLASS& ship = ShipHdr->ships[0];
  ShipStrength& now = ship.current;
  ShipSnapshot& snap = state.ship;
  // Only real losses count and are made good; what repairs won back in the battle stays.
  const auto loss = [](uint8_t before, int after) { return std::max(0, static_cast<int8_t>(before) - after); };
  // The snapshot keeps bytes that are read back as signed numbers, to match the signed strength
  // values.
  const int hullLoss = loss(snap.hull, now.hull);
  int mastLoss[3], cannonLoss[2], carronadeLoss[2];
  bool lost = hullLoss > 0;
  // The non-short-circuit |= matters here: with || the losses after the first one found would
  // never be filled in.
  for (int m = 0; m < 3; ++m) lost |= (mastLoss[m] = loss(snap.rigging[m], now.rigging[m])) > 0;
  for (int side = 0; side < 2; ++side) {
    lost |= (cannonLoss[side] = loss(snap.cannon[side], now.cannon[side])) > 0;
    lost |= (carronadeLoss[side] = loss(snap.carronades[side], now.carronades[side])) > 0;
  }
  if (lost) {
    // Hull 40 beaten down to 20 is a loss of 20, so 13 come back and it stands at 33. A loss of 1
    // gives 0.65, which rounds to 1 and is made good in full.
    const auto gain = [](int difference) { return Round(difference * 65 * 0.01); };
    now.hull = static_cast<int8_t>(now.hull + gain(hullLoss));
    for (int m = 0; m < 3; ++m) AddRigging(now, m, gain(mastLoss[m]));
    for (int side = 0; side < 2; ++side) {
      AddCannon(now, side, gain(cannonLoss[side]));
      AddCarronades(now, side, gain(carronadeLoss[side]));
    }
    ClampToOriginal();
    // Follows the clamp, so the percentages are worked out from the final values.
    UpdateDamagePctg(ship);
    // Without this new baseline the same loss would be counted and partly repaired again after the
    // next battle.
    snap.hull = static_cast<uint8_t>(now.hull);
    for (int m = 0; m < 3; ++m) snap.rigging[m] = static_cast<uint8_t>(now.rigging[m]);
    for (int side = 0; side < 2; ++side) {
      snap.cannon[side] = static_cast<uint8_t>(now.cannon[side]);
      snap.carronades[side] = static_cast<uint8_t>(now.carronades[side]);
    }
  }
  if (snap.crew > now.crew) {
    // Returning men never lift the crew above its original size. From 200 down to 160, 40 are lost
    // and 26 return, which makes 186.
    const int room = std::max(0, ship.original.crew - now.crew);
    const int men = std::min(Round((snap.crew - now.crew) * 65 * 0.01), room);
    now.crew = static_cast<int16_t>(now.crew + men);
    // The men returned to the crew are also given a station, so the two counts grow alike.
    ship.stationMen[0] = static_cast<int16_t>(ship.stationMen[0] + men);
    UpdateCrewPctg(ship);
    snap.crew = now.crew;
  }
  return lost;
}

void Cruise::AddBeatenShips(size_t first) {
  // Cuts the list back to `first` before adding, so a repeated call with the same start replaces
  // this battle's ships and does not list them twice.
  beaten.resize(first);
  for (int k = 1; k < ShipHdr->count; ++k) {
    const SHIPCLASS& ship = ShipHdr->ships[static_cast<size_t>(k)];
    const bool defeated = !InPlay(ship);
    // Enemies still in play are listed too if they were hurt, with `defeated` at 0; unhurt ones
    // are left out.
    if (!defeated && !Hurt(ship)) continue;
    CONQUERED_SHIPS entry;
    entry.name = ship.name.substr(0, kBeatenNameRoom);
    entry.guns = static_cast<int16_t>(std::clamp<int32_t>(ship.guns, 0, std::numeric_limits<int16_t>::max()));
    entry.type = ship.type;
    entry.defeated = defeated ? 1 : 0;
    beaten.push_back(entry);
    view_.AddBeatenShipLine(entry);
  }
  state.beatenCount = static_cast<int32_t>(beaten.size());
}

// Scores and lists the enemies first, then decides between a lost cruise and sailing on, and ends
// both ways by offering the next step and saving the log.
void Cruise::ProcessBattleEnd() {
  if (Status) Status->side = 1;
  state.battlePending = 255;
  SHIPCLASS& player = ShipHdr->ships[0];
  int defeated = 0, damaged = 0;
  for (int k = 1; k < ShipHdr->count; ++k) {
    const SHIPCLASS& ship = ShipHdr->ships[static_cast<size_t>(k)];
    // The sum is made as int and held at 32767, since a larger one would turn negative in the
    // 16-bit field.
    player.victoryPoints = static_cast<int16_t>(
        std::min<int>(player.victoryPoints + ShipVictoryPoints(ship), std::numeric_limits<int16_t>::max()));
    if (!InPlay(ship)) {
      ++defeated;
    } else if (Hurt(ship)) {
      ++damaged;
    }
  }
  const size_t first = beaten.size();
  if (defeated + damaged > 0) AddBeatenShips(first);

  view_.ClearUpper();
  const int enemies = ShipHdr->count - 1;
  // Judged before RestoreBattleLosses, so the repairs cannot save a ship that is already too
  // damaged.
  if (!InPlay(player) || ShipTooDamaged()) {
    // Message 6 is for a player out of play; a ship too damaged to go on gets 79 if it defeated at
    // least one enemy, otherwise 76.
    const int message = !InPlay(player) ? 6 : (defeated > 0 ? 79 : 76);
    state.state = stID_CRUISE_LOST;
    current.argumentCount = 0;
    current.messageId = MessageId(message);
    view_.PostUpper(Texts().message ? Texts().message(message) : "");
    PostHighScore();
  } else {
    state.state = stID_AT_SEA;
    if (Status) Status->running = 1;
    const bool lost = RestoreBattleLosses();
    player.Reset();
    // Argument 0 is not a ship, so one is taken off the count. The clamp keeps the copy below
    // inside the argument array.
    const int n = std::clamp<int>(current.argumentCount - 1, 0, kLogArguments - 2);
    if (defeated == enemies) {
      current.messageId = MessageId(lost ? 77 : 78);
      // Tells the message whether one enemy was defeated (0) or several (1).
      Argument(std::clamp<int>(current.argumentCount, 0, kLogArguments - 1)) = defeated > 1 ? 1 : 0;
    } else {
      // The ships that sail on, named by the first of the battle's roster entries that bears
      // the same first three letters (the British names differ in them).
      const std::vector<int32_t> picks(current.arguments.begin() + 1, current.arguments.begin() + 1 + n);
      // The roster numbers were copied out first because the loop writes its results into the same
      // arguments.
      current.argumentCount = 0;
      for (int k = 1; k <= enemies; ++k) {
        const SHIPCLASS& ship = ShipHdr->ships[static_cast<size_t>(k)];
        if (!InPlay(ship)) continue;
        int found = -1;
        for (int i = 0; i < n && found < 0; ++i) {
          const int index = picks[static_cast<size_t>(i)];
          if (index >= 0 && index < static_cast<int>(british.size()) &&
              SameFirstThree(british[static_cast<size_t>(index)].name, ship.name))
            found = index;
        }
        // An enemy still in play that matches no roster entry ends the program, so a message never
        // names a wrong ship.
        if (found < 0)
          ErrorExit(1, "LOGBOOK_SCR::ProcessBattleEnd() tried to compare ndx[%d] when there is only [%d] positions!\n",
                    n, n - 1);
        // The count is raised before the write, so names start at argument 1: two ships fill 1 and
        // 2 and leave the count at 2. Ships beyond the last argument are dropped.
        if (current.argumentCount + 1 < kLogArguments) Argument(++current.argumentCount) = found;
      }
      current.messageId = MessageId(lost ? 73 : 74);
    }
    view_.PostUpper(FirstMessageText(Texts(), current));
  }
  // OK goes on: to the next days at sea, or to the closing page of a cruise that is over
  // (without it a lost ship's log could only be quit, never closed with its score).
  Offer();
  view_.DrawUpper();
  // Set only after the message text has been made from the arguments, and before the log is saved.
  Argument(0) = -1;
  SaveLog(0);
}
