// The battle screen: one pass of its event loop with nothing to do, one full refresh (board,
// compass panel and information panel), and beside them a plain 640x480 copy to the screen in
// the same run. Headless, with the game's own pictures and fonts in a scratch copy of the
// game directory, over a small battle of three frigates.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "battle/fire_arcs.h"
#include "battle/globals.h"
#include "battle/hull.h"
#include "battle/sailing.h"
#include "battlescreen/board.h"
#include "battlescreen/gamewin.h"
#include "battlescreen/globals.h"
#include "battlescreen/info_panel.h"
#include "battlescreen/world.h"
#include "platform/backend.h"
#include "platform/bitmap.h"
#include "platform/headless/script.h"
#include "platform/video.h"
#include "services/globals.h"
#include "toolkit/window.h"

namespace {

namespace fs = std::filesystem;
const char* const kLibraries[] = {"CABN", "SCRN", "ENGLISH", "BATLWIN", "MSGBXRES", "SCENARIO", "SHIPICON", "STATSCRN"};
const char* const kFonts[] = {"GOTHIC24", "SIMPLE12", "ROYAL15", "REGAL18", "MTCORS16", "SNAME11", "COGNAC10", "TRADIT08"};

// Builds the screen once per process: a set GameWin makes later calls return at once, so the
// benchmarks below share one battle, and whatever one of them changes in it is still there for the
// next. The working directory stays in the scratch copy afterwards.
void StartBattleScreen() {
  if (GameWin) return;
  // A writable array because mkdtemp replaces the X's in place; a string literal could not be
  // passed.
  char pattern[] = "/tmp/tolm-bench-XXXXXX";
  const fs::path dir = ::mkdtemp(pattern);
  for (const auto& entry : fs::directory_iterator(TOLM_GAME_DIR)) {
    const std::string ext = entry.path().extension().string();
    // The comparison is case-sensitive, so both spellings of the picture extension are listed.
    if (ext == ".FGF" || ext == ".FGI" || ext == ".nam" || ext == ".pcx" || ext == ".PCX")
      fs::copy_file(entry.path(), dir / entry.path().filename());
  }
  // Made current before theSystem->Init, so that relative file names resolve in the copy and not
  // in the game directory.
  fs::current_path(dir);
  platform::SetBackendForTest(platform::BackendKind::Headless);
  // One pointer move, then a very long wait, so the script does not run out while the loop is
  // being measured.
  platform::headless::LoadScriptForTest("move 200 200\nwait 2000000000\n");
  BuildHullTables();
  BuildShortHullTables();
  InitDirectionTable();
  theSystem = std::make_unique<System>();
  theSystem->Init(kLibraries, 8, kFonts, 8);
  GameSettings = std::make_unique<GAMESETTINGS>();
  GameSetup = std::make_unique<GAMESETUP>();
  GameSetup->mode = kModeResume;
  Status = std::make_unique<GAMESTATUS>();
  const Point places[3] = {{0, 0}, {300, 200}, {200, -500}};
  ShipHdr = std::make_unique<SHIPCLASSHDR>(3);
  for (int i = 0; i < 3; ++i) {
    SHIPCLASS& s = ShipHdr->ships[static_cast<size_t>(i)];
    // Ships 0 and 1 go to side 1 and ship 2 to side 2. Side 1 comes first in the array, and the
    // counts set after the loop, 2 and 1, have to agree with this split.
    s.side = static_cast<int8_t>(i < 2 ? 1 : 2);
    s.position = places[i];
    s.heading = i < 2 ? NORTH : SOUTH;
    s.rate = 5;
    s.type = 1;
    s.nation = static_cast<uint8_t>(i < 2 ? 0 : 1);
    s.guns = 44;
    s.crewQuality = 3;
    s.sailSetting = 2;
    // Original and current values are set equal here and below, so the ships start undamaged.
    s.original.crew = s.current.crew = 400;
    s.original.hull = s.current.hull = 24;
    s.original.riggingTotal = s.current.riggingTotal = 30;
    s.original.cannonTotal = s.current.cannonTotal = 40;
    s.SetName("Frigate " + std::to_string(i));
    s.CreatePath();
  }
  ShipHdr->side1Count = 2;
  Status->side1Ships = 2;
  Status->side2Ships = 1;
  SeaNet = std::make_unique<SEANET>();
  SeaNet->Build();
  GameWin = std::make_unique<GAMEWIN>();
  GameWin->Init();
}

void BM_LoopPassWithNothingToDo(benchmark::State& state) {
  StartBattleScreen();
  // World is usable only once StartBattleScreen has run, so the reference is taken after that
  // call.
  BOARD& board = *World->board;
  for (auto _ : state) {
    WinEvent event;
    CtrlHeader* control = GameWin->WIN->GetEvent(event, true, true, true);
    benchmark::DoNotOptimize(World->HandleInput(control, event, GameWin->WIN));
    // The mask is cleared when ships are in view; otherwise the off-board search runs, so the cost
    // of a pass depends on where the board is looking.
    if (board.ShipsInView(false)) board.offBoardMask = 0;
    else board.FindOffBoardShips();
  }
}
BENCHMARK(BM_LoopPassWithNothingToDo)->Unit(benchmark::kMicrosecond);

void BM_FullRefresh(benchmark::State& state) {
  StartBattleScreen();
  for (auto _ : state) {
    World->board->Refresh(true, nullptr);
    UpdateInfo(info::kScreen, info::kAll);
  }
  // Reading a screen pixel after the loop keeps the drawn result in use without adding to the
  // timed work.
  benchmark::DoNotOptimize(platform::Screen().pixels[1000]);
}
BENCHMARK(BM_FullRefresh)->Unit(benchmark::kMicrosecond);

void BM_Plain640x480Copy(benchmark::State& state) {
  StartBattleScreen();
  const int composite = World->board->compositeBuffer;
  // Both bounds are inclusive: 0 to 639 is 640 columns and 0 to 479 is 480 rows.
  for (auto _ : state) platform::VBPaste(composite, {0, 639, 0, 479}, 0, 479);
  benchmark::DoNotOptimize(platform::Screen().pixels[1000]);
}
BENCHMARK(BM_Plain640x480Copy)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
