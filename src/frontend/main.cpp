// The program: start the services in their fixed order, run the intro, then alternate
// between the front end and battles until the player quits.
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "battle/fire_arcs.h"
#include "battle/game_file.h"
#include "battle/globals.h"
#include "battle/hull.h"
#include "battlescreen/globals.h"
#include "campaign/cruise_data.h"
#include "frontend/globals.h"
#include "frontend/intro.h"
#include "frontend/startup.h"
#include "frontend/shell.h"
#include "opponent/moves_def.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "services/error.h"
#include "services/globals.h"
#include "toolkit/msgbox.h"
#include "services/random.h"

namespace {

int RunProgram() {
  // The platform's own fatal conditions (a window closed, a test script used up) end through
  // the game's exit path, so the exit handler runs for them too.
  platform::SetPlatformFatal([](int code, const char* text) { ErrorExit(code, "%s", text); });
  // A game saved while the scenario builder runs starts with an empty title.
  game_file::SetBuilderRunning([] { return BuildScen != nullptr; });
  // Saving a campaign copies its header and log, which the campaign owns.
  campaign::InstallFileHooks();
  RandomSeed = platform::StartSeed();
  SeedRandom(RandomSeed);
  std::atexit(CloseDownSystem);
  LoadMovesDef("moves.def");

  GameSettings.reset(new (std::nothrow) GAMESETTINGS);
  if (!GameSettings) {
    std::puts("Error allocating memory for Game Settings.");
    ErrorExit(1, "Error allocating memory for Game Settings.");
  }
  theSystem.reset(MakeOr<System>("Unable to allocate the display system."));
  theSystem->Init(kImageLibraryNames, kServiceListLength, kFontNames, kServiceListLength);
  msgbox::Install();  // notices and fatal texts are shown in message boxes from now on
  SoundSys.reset(MakeOr<DWsound>("Can't create the sound system."));
  SoundSys->Init();
  CpuEval.reset(MakeOr<CPU_Eval>("can't new CPU_Eval class\n"));
  CpuEval->Evaluate();

  BlackPalette();
  theSystem->mouse->Show(0);
  RunIntro();
  theSystem->mouse->Show(1);
  MsgFile.reset(MakeOr<Message>("Unable to allocate the message file.", GameSettings->language));
  BuildHullTables();
  BuildShortHullTables();
  InitDirectionTable();

  GameSetup.reset(new (std::nothrow) GAMESETUP);
  while (GameSetup && GameSetup->mode != kModeQuit) {
    GameSetup->Run();
    if (GameSetup->mode != kModeQuit) {
      GameWin.reset(new (std::nothrow) GAMEWIN);
      if (GameWin) {
        GameWin->Init();
        GameWin->Run();
        SeaNet.reset();
        ShipHdr.reset();
        Status.reset();
        GameWin.reset();
      } else {
        GameSetup->mode = kModeQuit;
      }
    }
    FreeSeaNet();
  }
  GameSetup.reset();
  FreeMovesDef();
  return 0;
}

}  // namespace

int main() {
  // Nothing may escape main: an escaping exception would skip the exit handler, and with it
  // the preferences and the restoring of the screen and the serial line.
  try {
    return RunProgram();
  } catch (const std::exception& e) {
    ErrorExit(1, "Unexpected failure: %s\n", e.what());
  } catch (...) {
    ErrorExit(1, "Unexpected failure.\n");
  }
  return 1;
}
