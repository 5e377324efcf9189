// The battle loop's two costly moments on the largest shipped scenario, headless: one pass of
// the plotter while an Ahead leg grows, and one End Turn against the computer (its orders,
// default moves, the playback on virtual time and the next turn's set-up).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "battle/battle_file.h"
#include "battle/fire_arcs.h"
#include "battle/globals.h"
#include "battle/hull.h"
#include "battlescreen/assign_move.h"
#include "battlescreen/board_link.h"
#include "battlescreen/gamewin.h"
#include "battlescreen/globals.h"
#include "frontend/shell.h"
#include "frontend/startup.h"
#include "battlescreen/turn_sequence.h"
#include "opponent/moves_def.h"
#include "platform/backend.h"
#include "platform/input.h"
#include "services/globals.h"
#include "services/random.h"
#include "toolkit/control.h"

namespace {

const char* kLargest = TOLM_GAME_DIR "/SCENARIO/TOLM0008.scn";

bool Load() {
  platform::SetBackendForTest(platform::BackendKind::Headless);
  BuildHullTables();
  BuildShortHullTables();
  InitDirectionTable();
  std::string problem;
  if (!ReadBattleFile(kLargest, problem)) return false;
  Status->currentShip = 0;
  Status->side = 1;
  Status->opponent = kOpponentComputer;
  for (int i = ShipHdr->side1Count; i < ShipHdr->count; ++i) ShipItem(ShipHdr.get(), i)->aiControl = 7;
  return true;
}

void Unload() {
  SeaNet.reset();
  ShipHdr.reset();
  Status.reset();
}

void BM_PlottingPassWithTheAheadLegOpen(benchmark::State& state) {
  if (!Load()) {
    state.SkipWithError("the largest scenario is missing");
    return;
  }
  ASSIGN_MOVE plotter;
  plotter.SelectShip();
  WinEvent ahead;
  ahead.buttons = platform::kLeftButton;
  long long passes = 0;
  for (auto _ : state) {
    if (!plotter.aheadOpen || plotter.timeLeft == 0) {
      state.PauseTiming();
      plotter.ClearOrders();
      plotter.HandleWheel(ahead, kWheelAhead);
      state.ResumeTiming();
    }
    WinEvent idle;
    plotter.HandleWheel(idle, 0);
    plotter.ExtendForward(0);
    ++passes;
  }
  state.counters["passes"] = static_cast<double>(passes);
  Unload();
}
BENCHMARK(BM_PlottingPassWithTheAheadLegOpen);

// The screen's part stays silent; the rest is the game's own.
class HeadlessTurn : public TurnHooks {
 public:
  void RepairResolution(int) override {}
};

void BM_EndTurnAgainstTheComputer(benchmark::State& state) {
  LoadMovesDef(TOLM_GAME_DIR "/moves.def");
  long long turns = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (!Load()) {
      state.SkipWithError("the largest scenario is missing");
      break;
    }
    SeedRandom(static_cast<int32_t>(turns));
    HeadlessTurn hooks;
    ASSIGN_MOVE* plotter = new ASSIGN_MOVE;
    plotter->SelectShip();
    uint8_t farApart = 0;
    TurnSequence sequence(hooks, plotter, farApart);
    state.ResumeTiming();
    sequence.EndTurn();
    state.PauseTiming();
    delete plotter;
    Unload();
    ++turns;
    state.ResumeTiming();
  }
  FreeMovesDef();
}
BENCHMARK(BM_EndTurnAgainstTheComputer)->Unit(benchmark::kMillisecond);

// The battle screen in a scratch copy of the game directory, its services started once.
void OpenGameDirectory() {
  namespace fs = std::filesystem;
  static bool open = false;
  if (open) return;
  open = true;
  const fs::path scratch = fs::temp_directory_path() / "tolm-bench-battle";
  fs::remove_all(scratch);
  fs::copy(TOLM_GAME_DIR, scratch, fs::copy_options::recursive);
  fs::current_path(scratch);
  // Nobody plays: a script of one long wait keeps the screen from taking the silence for a
  // script that ran out during the largest playback.
  std::FILE* script = std::fopen("idle.txt", "w");
  if (script) {
    std::fputs("wait 1000000000\n", script);
    std::fclose(script);
  }
  setenv("TOLM_SCRIPT", (scratch / "idle.txt").c_str(), 1);
  platform::SetBackendForTest(platform::BackendKind::Headless);
  StartGameServices(1);
  std::snprintf(GameSettings->fileStem, sizeof GameSettings->fileStem, "TOLM0008");
}

void OpenBattleScreen() {
  OpenGameDirectory();
  GameSetup = std::make_unique<GAMESETUP>();
  GameSetup->mode = kModeNewScenario;
  GameSetup->opponent = kOpponentComputer;
  SeaNet = std::make_unique<SEANET>();
  SetupBoard(*GameSetup, kModeNewScenario);
  GameWin.reset(new GAMEWIN);
  GameWin->Init();
}

void CloseBattleScreen() {
  GameWin.reset();
  Unload();
}

// One pass of the loop's plotting on the battle screen: the leg grows a step, the board follows
// the ship and is composed and shown again.
void BM_PlottingPassOnTheBattleScreen(benchmark::State& state) {
  OpenBattleScreen();
  ASSIGN_MOVE& plotter = *GameWin->plotter;
  WinEvent ahead;
  ahead.buttons = platform::kLeftButton;
  for (auto _ : state) {
    if (!plotter.aheadOpen || plotter.timeLeft == 0) {
      state.PauseTiming();
      plotter.ClearOrders();
      plotter.HandleWheel(ahead, kWheelAhead);
      state.ResumeTiming();
    }
    plotter.ExtendForward(0);
    RefreshBoardOnScreen();
  }
  CloseBattleScreen();
}
BENCHMARK(BM_PlottingPassOnTheBattleScreen)->Unit(benchmark::kMicrosecond);

// The End Turn of the battle screen itself: the panel, the board drawn for every frame of the
// playback and the next turn's set-up.
void BM_EndTurnOnTheBattleScreen(benchmark::State& state) {
  long long turns = 0;
  for (auto _ : state) {
    state.PauseTiming();
    OpenBattleScreen();
    state.ResumeTiming();
    GameWin->EndTurnSequence();
    state.PauseTiming();
    CloseBattleScreen();
    ++turns;
    state.ResumeTiming();
  }
  state.counters["turns"] = static_cast<double>(turns);
}
BENCHMARK(BM_EndTurnOnTheBattleScreen)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
