/*
 * Brings up the services a battle needs, one after another, each stored in a program-wide pointer
 * that the exit handler later frees. The order matters where one step uses another: the message
 * file, for instance, takes its language from the settings made earlier.
 */
#include "frontend/startup.h"

#include <cstdlib>

#include "battle/fire_arcs.h"
#include "battle/globals.h"
#include "battle/hull.h"
#include "frontend/shell.h"
#include "opponent/moves_def.h"
#include "platform/display.h"
#include "services/error.h"
#include "services/globals.h"
#include "services/random.h"
#include "toolkit/msgbox.h"

// The position in the table is the index used elsewhere: entry 1, "SCRN", is kScrnLibrary.
const char* const kImageLibraryNames[kServiceListLength] = {"CABN",     "SCRN",     "ENGLISH",  "BATLWIN",
                                                            "MSGBXRES", "SCENARIO", "SHIPICON", "STATSCRN"};
const char* const kFontNames[kServiceListLength] = {"GOTHIC24", "SIMPLE12", "ROYAL15", "REGAL18",
                                                    "MTCORS16", "SNAME11",  "COGNAC10", "TRADIT08"};

void StartGameServices(int32_t seed) {
  // Set first, so that a platform failure in any later step ends through ErrorExit.
  platform::SetPlatformFatal([](int code, const char* text) { ErrorExit(code, "%s", text); });
  RandomSeed = seed;
  SeedRandom(seed);
  // Registered before the objects are made; an exit halfway through still deletes those that
  // exist.
  std::atexit(CloseDownSystem);
  LoadMovesDef("moves.def");
  GameSettings.reset(MakeOr<GAMESETTINGS>("Error allocating memory for Game Settings."));
  theSystem.reset(MakeOr<System>("Unable to allocate the display system."));
  theSystem->Init(kImageLibraryNames, kServiceListLength, kFontNames, kServiceListLength);
  msgbox::Install();
  SoundSys.reset(MakeOr<DWsound>("Can't create the sound system."));
  SoundSys->Init();
  CpuEval.reset(MakeOr<CPU_Eval>("can't new CPU_Eval class\n"));
  CpuEval->Evaluate();
  MsgFile.reset(MakeOr<Message>("Unable to allocate the message file.", GameSettings->language));
  BuildHullTables();
  BuildShortHullTables();
  InitDirectionTable();
}
