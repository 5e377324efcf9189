// tolm-sim --scenario FILE --seed S --side-screen crew|repairs|options|endgame [--turns N]:
// opens one of the battle's side screens over the loaded battle, for scripted headless runs
// (TOLM_BACKEND=headless, TOLM_SCRIPT) that take shots of it. The current directory must be a
// game directory (its pictures, fonts, messages and tolm.prf are used). With --turns the
// computer first plays N turns of the battle, so that there is damage to see.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "frontend/startup.h"
#include "battle/globals.h"
#include "battle/ship.h"
#include "battlescreen/crew_screen.h"
#include "battlescreen/endgame.h"
#include "battlescreen/options.h"
#include "battlescreen/repairs.h"
#include "commands.h"
#include "frontend/shell.h"
#include "opponent/computer_battle.h"
#include "opponent/moves_def.h"
#include "platform/display.h"
#include "platform/headless/script.h"
#include "platform/input.h"
#include "platform/host_files.h"
#include "services/error.h"
#include "services/globals.h"
#include "services/palettes.h"
#include "services/random.h"
#include "toolkit/msgbox.h"

namespace {

void PrintStations(const SHIPCLASS& s) {
  std::printf("ship %s: guns %d aloft %d boarding %d repairs %d (crew %d)\n", s.name.c_str(), s.stationMen[0],
              s.stationMen[2], s.stationMen[1], s.stationMen[3], s.current.crew);
}

// Hull, rigging and guns left: what a repair raises.
int UnitsLeft(int side) {
  int units = 0;
  for (int i = 0; i < ShipHdr->count; ++i) {
    const SHIPCLASS& s = *ShipItem(ShipHdr.get(), i);
    const ShipStrength& c = s.current;
    if ((i < ShipHdr->side1Count ? 1 : 2) == side)
      units += c.hull + c.rigging[0] + c.rigging[1] + c.rigging[2] + c.cannon[0] + c.cannon[1] + c.carronades[0] +
               c.carronades[1];
  }
  return units;
}

void PrintDamage(const SHIPCLASS& s) {
  const ShipStrength& c = s.current;
  std::printf("ship %s: hull %d rigging %d/%d/%d cannon %d/%d carronades %d/%d\n", s.name.c_str(), c.hull,
              c.rigging[0], c.rigging[1], c.rigging[2], c.cannon[0], c.cannon[1], c.carronades[0], c.carronades[1]);
}

// The developer's stand-in for a crew order: 30% of each side-1 ship's original crew on the
// repairs station, taken from the boarding party first, then from the guns.
void MenToRepairs() {
  for (int i = 0; i < ShipHdr->side1Count && i < ShipHdr->count; ++i) {
    SHIPCLASS& s = *ShipItem(ShipHdr.get(), i);
    int want = (s.original.crew * 3 + 9) / 10 - s.stationMen[3];
    for (int from : {1, 0}) {
      const int take = std::min<int>(want, s.stationMen[from]);
      if (take <= 0) continue;
      s.stationMen[from] = static_cast<int16_t>(s.stationMen[from] - take);
      s.stationMen[3] = static_cast<int16_t>(s.stationMen[3] + take);
      want -= take;
    }
    UpdateCrewPctg(s);
  }
}

}  // namespace

int RunSideScreen(const SimArgs& args) {
  std::string path, screen;
  long long seed = 0, turns = 0;
  const bool turnsGiven = FindFlag(args, "--turns");
  if (!FlagText(args, "--scenario", path) || !FlagNumber(args, "--seed", seed) ||
      !FlagText(args, "--side-screen", screen) || (turnsGiven && (!FlagNumber(args, "--turns", turns) || turns < 0)) ||
      (screen != "crew" && screen != "repairs" && screen != "options" && screen != "endgame")) {
    std::fputs("usage: tolm-sim --scenario FILE --seed S --side-screen crew|repairs|options|endgame [--turns N]\n",
               stderr);
    return 2;
  }
  if (!platform::FileExists("STATSCRN.FGI")) {
    std::fputs("tolm-sim: --side-screen runs in a game directory (build/game or a copy of it)\n", stderr);
    return 2;
  }
  platform::SetPlatformFatal([](int code, const char* text) { ErrorExit(code, "%s", text); });
  std::atexit(CloseDownSystem);
  LoadMovesDef("moves.def");
  if (!LoadBattleFile(path)) return 1;
  SeedRandom(static_cast<int32_t>(seed));
  if (turns > 0) {
    ComputerPlaysAll();
    uint8_t farApart = 0;
    for (long long t = 0; t < turns && Status->running; ++t) PlayComputerTurn(farApart);
    // The turns' playback polled the input; the script starts afresh with the screen.
    platform::headless::ResetScriptForTest();
    platform::ClearKeys();
  }
  GameSettings = std::make_unique<GAMESETTINGS>();
  theSystem = std::make_unique<System>();
  theSystem->Init(kImageLibraryNames, kServiceListLength, kFontNames, kServiceListLength);
  msgbox::Install();
  SoundSys = std::make_unique<DWsound>();
  SoundSys->Init();
  MsgFile = std::make_unique<Message>(GameSettings->language);

  if (screen == "crew") {
    ShowCrewStatus(kCrewFromBattle);
    PrintStations(*ShipItem(ShipHdr.get(), Status->currentShip));
  } else if (screen == "repairs") {
    MenToRepairs();
    const int before = UnitsLeft(1);
    RepairResolution(1);
    for (int i = 0; i < ShipHdr->side1Count; ++i) PrintDamage(*ShipItem(ShipHdr.get(), i));
    std::printf("units mended: %d\n", UnitsLeft(1) - before);
  } else if (screen == "options") {
    // The dialog opens over the battle screen, in its palette.
    SetPalette(1);
    FadePalette(1, 0, 256, 1);
    HandleOptions("TOLM Options");
    const GAMESETTINGS& s = *GameSettings;
    std::printf("music %d orders %d combat %d grid %d scroll %d plot %d\n", s.musicVolume, s.orderVolume,
                s.combatVolume, s.grid, s.scrollSpeed, s.plotSpeed);
  } else {
    ENDGAME end;
    end.Show();
    end.Handle();
    std::printf("winner side %d\n", WinningSide(PlayableTeams()));
  }
  return 0;
}
