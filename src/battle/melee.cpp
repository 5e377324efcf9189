/*
 * Fights out hand-to-hand combat among ships that are fouled together. ResolveMelees takes each
 * fouled group, keeps those that hold both sides and at least one boarder, and has Resolve compare
 * strengths and roll. The roll sets both the winner and the loss percentages, and ApplyLosses then
 * writes the losses into the ship records. Strengths are summed before any losses are taken, and a
 * report is shown unless the computer plays every ship.
 */
#include "battle/melee.h"

#include <algorithm>
#include <cstdio>

#include "battle/battle_ui.h"
#include "battle/fouling.h"
#include "battle/globals.h"
#include "services/notice.h"
#include "services/random.h"

namespace {

// A loss of 100 percent doubles as the mark for a captured ship, so the report and the unfouling
// test compare against it.
constexpr int kCaptured = 100;

SHIPCLASS& Ship(int i) { return *ShipItem(ShipHdr.get(), i); }
int ShipCount() { return ShipHdr ? ShipHdr->count : 0; }

std::string Format(const char* format, int value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// What one side lost, as the report tells it.
std::string LossSentence(const std::vector<int>& ships, const std::vector<int>& losses, int percent) {
  if (percent == kCaptured)
    return "The entire crew of the " + JoinNames(ships, false) + " has been captured and taken prisoner!";
  if (percent == 0) return "The " + JoinNames(ships, false) + " did not lose any crew members.";
  std::string text;
  // The two lists run in step: losses[i] belongs to ships[i], because Resolve fills both in the
  // group's order.
  for (size_t i = 0; i < ships.size(); ++i) {
    text += i == 0 ? "The " : "  The ";
    text += Ship(ships[i]).name;
    text += Format(losses[i] == 1 ? " suffered %d crew casualty." : " suffered %d crew casualties.", losses[i]);
  }
  return text;
}

}  // namespace

int32_t MeleeStrength(int ship) {
  const SHIPCLASS& s = Ship(ship);
  const int q = s.crewQuality;
  const int rest = s.stationMen[0] + s.stationMen[2] + s.stationMen[3];
  // Example: quality 3 with 20 boarders and 101 other men gives 60 + 152 = 212, the half-weighted
  // 151.5 being rounded up.
  return q * s.stationMen[1] + static_cast<int32_t>(q * 0.5 * rest + 0.5);
}

int MELEESHIPS::Collect(int first) {
  ships.clear();
  side1Count = 0;
  const SHIPCLASS& lead = Ship(first);
  // The lead ship goes in first and is skipped in the search, so it is not listed twice.
  ships.push_back(static_cast<int16_t>(first));
  for (int i = 0; i < ShipCount(); ++i)
    if (i != first && lead.fouledWith && lead.fouledWith->Test(static_cast<uint32_t>(i)))
      ships.push_back(static_cast<int16_t>(i));
  for (int16_t i : ships)
    if (Ship(i).side == 1) ++side1Count;
  total = static_cast<uint8_t>(ships.size());
  // Both sides are present when side 1 has some of the ships but not the whole group.
  return side1Count > 0 && side1Count < total ? 1 : 0;
}

// The bands must agree with the winner limits in Resolve: the stronger side is captured up to 15,
// the weaker from 35 on. Between them both sides lose men and nobody wins.
void MELEESHIPS::CasualtyPcts(int t, int& stronger, int& weaker) {
  if (t <= 13) { stronger = 100; weaker = 5; }
  else if (t <= 15) { stronger = 100; weaker = 10; }
  else if (t <= 17) { stronger = 20; weaker = 10; }
  else if (t <= 20) { stronger = 15; weaker = 10; }
  else if (t <= 30) { stronger = 10; weaker = 10; }
  else if (t <= 32) { stronger = 10; weaker = 15; }
  else if (t <= 34) { stronger = 10; weaker = 20; }
  else if (t <= 36) { stronger = 10; weaker = 100; }
  else if (t <= 47) { stronger = 5; weaker = 100; }
  else { stronger = 0; weaker = 100; }
}

int MELEESHIPS::ApplyLosses(int ship, int percent) {
  SHIPCLASS& s = Ship(ship);
  int16_t* st = s.stationMen;
  const int onStations = st[0] + st[1] + st[2] + st[3];
  int loss = 0;
  if (percent == kCaptured) {
    loss = onStations;
    std::fill(st, st + 4, int16_t{0});
    s.state = 3;
    ++s.redraw;
  } else if (percent != 0) {
    // The added 1 means that a percentage above zero costs at least one man: 10 percent of 250 is
    // 26.
    loss = static_cast<int>(percent * onStations * 0.01 + 1);
    if (st[1] >= loss) {
      st[1] = static_cast<int16_t>(st[1] - loss);
    } else {
      // Boarders pay first, and the other stations share the remainder by size. With 100, 40 and
      // 60 men left and 20 to find, they lose 10, 4 and 6. Rounding can shift the sum slightly,
      // while the full loss still comes off the crew.
      const int rest = loss - st[1];
      st[1] = 0;
      const int others = st[0] + st[2] + st[3];
      // Empty stations would otherwise divide by zero.
      if (others > 0)
        for (int i : {0, 2, 3}) {
          const int taken = static_cast<int>(static_cast<double>(st[i]) / others * rest + 0.5);
          st[i] = static_cast<int16_t>(std::max(0, st[i] - taken));
        }
    }
  }
  // However the stations fell, the crew never goes below nobody.
  s.current.crew = static_cast<int16_t>(std::max(0, s.current.crew - loss));
  UpdateDamagePctg(s);
  UpdateCrewPctg(s);
  return loss;
}

int MELEESHIPS::Resolve() {
  std::vector<int> side[3];
  int32_t strength[3] = {0, 0, 0};
  for (int16_t i : ships) {
    const int sd = Ship(i).side == 1 ? 1 : 2;
    side[sd].push_back(i);
    strength[sd] += MeleeStrength(i);
  }
  // Equal strengths make side 1 the strong side.
  const int strongSide = strength[1] >= strength[2] ? 1 : 2;
  const int weakSide = 3 - strongSide;
  const double strong = strength[strongSide], weak = strength[weakSide];
  int ratio = 0;
  // The ratio is in tenths and stops at 20, a strength of two to one. Strengths of 300 and 200
  // give 150 / 10 = 15, so t falls between 16 and 45 and the stronger side cannot be captured.
  if (weak != 0) ratio = std::min(20, static_cast<int>(strong / weak * 100 + 0.5) / 10);
  const int t = ratio + 1 + RandomMod(30);
  int winner = 255;
  if (t <= 15) {
    winner = weakSide;
    Ui().PlayEffect(5);
  } else if (t >= 35) {
    winner = strongSide;
    Ui().PlayEffect(6);
  }
  int strongPct = 0, weakPct = 0;
  CasualtyPcts(t, strongPct, weakPct);
  std::vector<int> losses[3];
  // Going through the ships in the same order as above keeps each loss beside its ship's name.
  for (int16_t i : ships) {
    const int sd = Ship(i).side == 1 ? 1 : 2;
    losses[sd].push_back(ApplyLosses(i, sd == strongSide ? strongPct : weakPct));
  }

  const std::vector<int>& strongShips = side[strongSide];
  const std::vector<int>& weakShips = side[weakSide];
  std::string report;
  if (winner == 255) {
    report = "The" + JoinNames(strongShips) + " ships engaged in hand-to-hand combat with the" + JoinNames(weakShips) + ".";
  } else {
    const std::vector<int>& lost = winner == strongSide ? weakShips : strongShips;
    const std::vector<int>& won = winner == strongSide ? strongShips : weakShips;
    report = "The" + JoinNames(lost) + (lost.size() > 1 ? " were" : " was") + " boarded and captured by the" +
             JoinNames(won) + ".";
  }
  report += "  " + LossSentence(strongShips, losses[strongSide], strongPct);
  report += "  " + LossSentence(weakShips, losses[weakSide], weakPct);
  if (!AIPlaysAll) ShowMessage("Melee Results", "%s", report.c_str());

  CheckPlayableTeams();
  // The running flag is read after the team check, so a captured group is unfouled only if the
  // battle is still going then.
  if ((strongPct == kCaptured || weakPct == kCaptured) && Status->running) UnfoulGroup(ships.front());
  return winner;
}

void ResolveMelees() {
  for (int first : FindFouledGroups()) {
    MELEESHIPS melee;
    if (!melee.Collect(first)) continue;
    // One man on station 1 of any ship, on either side, is enough to start the fight.
    bool boarders = false;
    for (int16_t i : melee.ships)
      if (Ship(i).stationMen[1] > 0) boarders = true;
    if (boarders) melee.Resolve();
  }
}
