// The battle loop's two costly moments on the largest shipped scenario, headless: one pass of
// the plotter while an Ahead leg grows, and one End Turn against the computer (its orders,
// default moves, the playback on virtual time and the next turn's set-up).
#include <benchmark/benchmark.h>

#include <string>

#include "battle/battle_file.h"
#include "battle/fire_arcs.h"
#include "battle/globals.h"
#include "battle/hull.h"
#include "battlescreen/assign_move.h"
#include "battlescreen/turn_sequence.h"
#include "opponent/moves_def.h"
#include "platform/backend.h"
#include "platform/input.h"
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

}  // namespace

BENCHMARK_MAIN();
