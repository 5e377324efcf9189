// tolm-sim --battle FILE: the battle screen itself on one game file of the game directory (the
// current directory), as the game starts it after the front end: a new scenario (".scn"), a
// saved game (".res") or an e-mail game (".pbe"). With TOLM_BACKEND=headless and TOLM_SCRIPT
// the player's input comes from the script, so whole battles are fought by scripts.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "battle/fire_arcs.h"
#include "battle/globals.h"
#include "battle/hull.h"
#include "battlescreen/globals.h"
#include "commands.h"
#include "frontend/startup.h"
#include "frontend/shell.h"
#include "opponent/moves_def.h"
#include "platform/display.h"
#include "services/error.h"
#include "services/globals.h"
#include "services/random.h"
#include "toolkit/msgbox.h"

namespace {

int8_t ModeOfExtension(const std::string& extension, int8_t& gameType) {
  if (extension == ".scn") return gameType = kGameScenario, kModeNewScenario;
  if (extension == ".res") return gameType = kGameSaved, kModeResume;
  if (extension == ".pbe") return gameType = kGameEmail, kModeEmail;
  return -1;
}

}  // namespace


int RunBattle(const SimArgs& args) {
  std::string file;
  if (!FlagText(args, "--battle", file)) {
    std::fputs("tolm-sim: --battle needs a game file of SCENARIO/\n", stderr);
    return 2;
  }
  long long seed = 1, opponent = kOpponentComputer, side = 1;
  FlagNumber(args, "--seed", seed);
  FlagNumber(args, "--opponent", opponent);
  FlagNumber(args, "--side", side);
  if (opponent < kOpponentComputer || opponent > kOpponentEmail || side < 1 || side > 2) {
    std::fputs("tolm-sim: --opponent is 1, 2 or 3 and --side 1 or 2\n", stderr);
    return 2;
  }
  const std::filesystem::path path(file);
  int8_t gameType = kGameScenario;
  const int8_t mode = ModeOfExtension(path.extension().string(), gameType);
  const std::string stem = path.stem().string();
  if (mode < 0 || stem.empty() || stem.size() > 8) {
    std::fprintf(stderr, "tolm-sim: %s is no scenario, saved or e-mail game\n", file.c_str());
    return 2;
  }
  if (!std::filesystem::exists(std::filesystem::path("SCENARIO") / path.filename())) {
    std::fprintf(stderr, "tolm-sim: SCENARIO/%s not found in the game directory\n", path.filename().string().c_str());
    return 2;
  }

  StartGameServices(static_cast<int32_t>(seed));
  std::snprintf(GameSettings->fileStem, sizeof GameSettings->fileStem, "%s", stem.c_str());
  GameSetup.reset(MakeOr<GAMESETUP>("Unable to allocate the game set-up."));
  GameSetup->mode = mode;
  GameSetup->gameType = gameType;
  GameSetup->opponent = static_cast<int8_t>(opponent);
  GameSetup->humanSide = static_cast<int8_t>(side);
  SeaNet.reset(MakeOr<SEANET>("Unable to allocate the sea net.\n"));
  SetupBoard(*GameSetup, mode);

  GameWin.reset(MakeOr<GAMEWIN>("Unable to allocate the battle screen."));
  GameWin->Init();
  GameWin->Run();
  GameWin.reset();
  PrintBattleTurn(Status->turn);
  PrintBattleResult();
  return 0;
}
