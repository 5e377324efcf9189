/*
 * Plays a battle as text: it loads a scenario, seeds the random numbers, runs up to the given
 * number of turns on default moves, then prints a tally for each side. The functions share the
 * global Status and ShipHdr, so the battle must be loaded before any of them runs. RunPlay
 * releases both at the end.
 */
#include <cstdio>
#include <cstdlib>
#include <string>

#include "battle/default_moves.h"
#include "battle/fire_arcs.h"
#include "battle/globals.h"
#include "battle/turn.h"
#include "commands.h"
#include "services/random.h"

void PrintBattleTurn(int turn) {
  std::printf("turn %d wind %d/%d", turn, Status->windStrength, Status->windDirection);
  for (int i = 0; i < ShipHdr->count; ++i) {
    const SHIPCLASS& s = *ShipItem(ShipHdr.get(), i);
    std::printf(" | %d (%d,%d) h%d hull %d rig %d crew %d guns %d+%d st %d", i, s.position.x, s.position.y, s.heading,
                s.current.hull, s.current.riggingTotal, s.current.crew, s.current.cannonTotal,
                s.current.carronadeTotal, s.state);
  }
  std::printf("\n");
}

void PrintBattleResult() {
  // Indexed by side number, 1 or 2; slot 0 stays unused.
  int inPlay[3] = {0, 0, 0}, out[3] = {0, 0, 0}, won[3] = {0, 0, 0};
  for (int i = 0; i < ShipHdr->count; ++i) {
    const SHIPCLASS& s = *ShipItem(ShipHdr.get(), i);
    // Any value other than 1 counts as side 2, which keeps the indexes in range.
    const int side = s.side == 1 ? 1 : 2;
    (s.state == 1 ? inPlay : out)[side]++;
    won[3 - side] += ShipVictoryPoints(s);  // what a ship yields goes to the other side
  }
  std::printf("result");
  for (int side : {1, 2})
    std::printf(" | side %d: %d in play, %d struck, %d points", side, inPlay[side], out[side], won[side]);
  std::printf("\n");
}

void PlayDefaultTurns(long long turns, bool print) {
  AIPlaysAll = 7;  // nobody is there to read the notices
  uint8_t farApart = 0;
  for (long long n = 0; n < turns && Status->running; ++n) {
    // Saved because Status->turn may advance before the turn just played is printed.
    const int turn = Status->turn;
    AssignDefaultMoves();
    ExecuteTurn();
    GameOverTest(farApart);
    if (Status->running) {
      ++Status->turn;
      // Tested after the increment: finishing turn 4 makes it 5, so the wind may change and turn
      // 4's line shows the new wind.
      if (Status->turn % 5 == 0 && ChangeWind() > 0) ResolveTakenAback();
    }
    if (print) PrintBattleTurn(turn);
  }
}

int RunPlay(const SimArgs& args) {
  std::string path;
  long long seed = 0, turns = 0;
  if (!FlagText(args, "--scenario", path) || !FlagNumber(args, "--seed", seed) ||
      !FlagNumber(args, "--turns", turns) || turns < 0) {
    std::fputs("usage: tolm-sim --scenario FILE --seed S --turns N\n", stderr);
    return 2;
  }
  if (!LoadBattleFile(path)) return 1;
  SeedRandom(static_cast<int32_t>(seed));
  PlayDefaultTurns(turns, true);
  PrintBattleResult();
  SeaNet.reset();
  ShipHdr.reset();
  Status.reset();
  return 0;
}
