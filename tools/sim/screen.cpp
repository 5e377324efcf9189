// tolm-sim --scenario FILE --seed S --screen [--side 1|2] [--opponent computer|face|email]:
// starts the game's services the way the game does, sets the game file up as a new scenario
// with that human side and opponent, and runs the battle screen with whatever backend is
// chosen (a headless input script drives it, a window shows it under SDL).
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "battle/fire_arcs.h"
#include "battle/game_file.h"
#include "battle/globals.h"
#include "battle/hull.h"
#include "battlescreen/globals.h"
#include "commands.h"
#include "frontend/startup.h"
#include "frontend/globals.h"
#include "frontend/shell.h"
#include "opponent/moves_def.h"
#include "platform/display.h"
#include "services/error.h"
#include "services/globals.h"
#include "services/random.h"
#include "toolkit/msgbox.h"

namespace {

int Usage() {
  std::fputs("usage: tolm-sim --scenario FILE --seed S --screen [--side 1|2] [--opponent computer|face|email]\n", stderr);
  return 2;
}

// "SCENARIO/TOLM0003.scn" gives the stem "TOLM0003" and the game type of ".scn".
bool StemAndType(const std::string& path, std::string& stem, int8_t& type) {
  const size_t slash = path.find_last_of("/\\");
  const std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t dot = file.rfind('.');
  if (dot == std::string::npos || dot == 0 || dot > 8) return false;
  stem = file.substr(0, dot);
  const std::string ext = file.substr(dot);
  for (int8_t t : {kGameScenario, kGameSaved, kGameEmail, kGameCampaign})
    if (ext == GameTypeExtension(t)) {
      type = t;
      return true;
    }
  return false;
}

}  // namespace

int RunScreen(const SimArgs& args) {
  std::string path, opponentName = "computer";
  long long seed = 0, side = 1;
  if (!FlagText(args, "--scenario", path) || !FlagNumber(args, "--seed", seed)) return Usage();
  if (FindFlag(args, "--side") && (!FlagNumber(args, "--side", side) || (side != 1 && side != 2))) return Usage();
  if (FindFlag(args, "--opponent") && !FlagText(args, "--opponent", opponentName)) return Usage();
  const int8_t opponent = opponentName == "computer" ? kOpponentComputer
                          : opponentName == "face"   ? kOpponentFaceToFace
                          : opponentName == "email"  ? kOpponentEmail
                                                     : 0;
  std::string stem;
  int8_t gameType = kGameScenario;
  if (opponent == 0 || !StemAndType(path, stem, gameType)) return Usage();

  StartGameServices(static_cast<int32_t>(seed));

  std::snprintf(GameSettings->fileStem, sizeof GameSettings->fileStem, "%s", stem.c_str());
  GameSetup.reset(MakeOr<GAMESETUP>("Unable to allocate the game set-up."));
  GameSetup->mode = kModeNewScenario;
  GameSetup->gameType = gameType;
  GameSetup->humanSide = static_cast<int8_t>(side);
  GameSetup->opponent = opponent;
  SeaNet.reset(MakeOr<SEANET>("Unable to allocate the sea net.\n"));
  SetupBoard(*GameSetup, kModeNewScenario);
  // The battle set-up above chose the game type a new battle is saved as; the screen starts
  // from the scenario as it was chosen.
  GameSetup->mode = kModeNewScenario;

  GameWin.reset(MakeOr<GAMEWIN>("Unable to allocate the battle screen."));
  GameWin->Init();
  GameWin->Run();
  SeaNet.reset();
  ShipHdr.reset();
  Status.reset();
  GameWin.reset();
  GameSetup.reset();
  return 0;
}
