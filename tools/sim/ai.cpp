// tolm-sim --scenario FILE --seed S --ai [--turns N]: the computer plays every ship, turn by
// turn in the battle screen's order, until the rules end the battle or N turns have passed.
#include <cstdio>
#include <filesystem>
#include <string>

#include "battle/globals.h"
#include "battle/turn.h"
#include "commands.h"
#include "opponent/computer_battle.h"
#include "opponent/moves_def.h"
#include "platform/host_files.h"
#include "services/random.h"

namespace {

constexpr long long kDefaultTurns = 200;

void PrintResult(int turns) {
  const int playable = PlayableTeams();
  const int winner = playable == 1 ? 1 : playable == 2 ? 2 : 0;
  int inPlay[3] = {0, 0, 0}, struck[3] = {0, 0, 0}, lost[3] = {0, 0, 0}, points[3] = {0, 0, 0};
  for (int i = 0; i < ShipHdr->count; ++i) {
    const SHIPCLASS& s = *ShipItem(ShipHdr.get(), i);
    const int side = s.side == 1 ? 1 : 2;
    if (s.state == 1)
      ++inPlay[side];
    else if (s.state == 4)
      ++struck[side];
    else
      ++lost[side];
    // What a ship out of play yields goes to the side that took it.
    if (s.state != 1) points[3 - side] += static_cast<uint8_t>(s.victoryPoints);
  }
  std::printf("result: winner=%d turns=%d", winner, turns);
  for (int side : {1, 2})
    std::printf(" side%d: in_play=%d struck=%d lost=%d points=%d", side, inPlay[side], struck[side], lost[side],
                winner == 0 ? 0 : points[side]);
  std::printf("\n");
}

}  // namespace

int RunAi(const SimArgs& args) {
  std::string path;
  long long seed = 0, turns = kDefaultTurns;
  const bool turnsGiven = FindFlag(args, "--turns");
  if (!FlagText(args, "--scenario", path) || !FlagNumber(args, "--seed", seed) ||
      (turnsGiven && (!FlagNumber(args, "--turns", turns) || turns < 0))) {
    std::fputs("usage: tolm-sim --scenario FILE --seed S --ai [--turns N]\n", stderr);
    return 2;
  }
  // The moves of the current directory when it is a game directory, else the build's.
  std::error_code error;
  const std::filesystem::path binDir = std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
  const std::string built = (binDir / ".." / "game" / "moves.def").string();
  LoadMovesDef(platform::FileExists("moves.def") ? "moves.def" : built.c_str());
  if (!LoadBattleFile(path)) return 1;
  SeedRandom(static_cast<int32_t>(seed));
  ComputerPlaysAll();
  uint8_t farApart = 0;
  int played = 0;
  for (; played < turns && Status->running; ++played) {
    const int turn = Status->turn;
    PlayComputerTurn(farApart);
    PrintBattleTurn(turn);
  }
  PrintResult(played);
  SeaNet.reset();
  ShipHdr.reset();
  Status.reset();
  FreeMovesDef();
  return 0;
}
