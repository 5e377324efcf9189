// The computer opponent's costs: one turn's order assignment for the largest battle (25
// ships, goal below a millisecond), and a whole computer-against-computer battle of it (goal
// below a second).
#include <benchmark/benchmark.h>

#include <string>

#include "battle/fire_arcs.h"
#include "battle/globals.h"
#include "battle/hull.h"
#include "opponent/computer_battle.h"
#include "opponent/manager.h"
#include "opponent/moves_def.h"
#include "platform/backend.h"
#include "platform/host_files.h"
#include "services/random.h"

namespace {

// The shipped scenario with the most ships.
std::string LargestScenario() {
  // The number of ships is known only once a file is loaded, so every scenario is read in turn. A
  // file that cannot be read is passed over, and of two equal counts the first found wins. The
  // globals are left holding the last file read, not the largest, so callers must load the
  // returned path again. The result is empty when nothing could be read.
  std::string best;
  int most = -1;
  for (const std::string& name : platform::FindFiles(std::string(TOLM_GAME_DIR) + "/SCENARIO", "*.scn")) {
    std::string problem;
    const std::string path = std::string(TOLM_GAME_DIR) + "/SCENARIO/" + name;
    if (ReadBattleFile(path, problem) && ShipHdr->count > most) {
      most = ShipHdr->count;
      best = path;
    }
  }
  return best;
}

void Prepare() {
  platform::SetBackendForTest(platform::BackendKind::Headless);
  BuildHullTables();
  BuildShortHullTables();
  InitDirectionTable();
  LoadMovesDef((std::string(TOLM_GAME_DIR) + "/moves.def").c_str());
}

void BM_HandleAssignOrders(benchmark::State& state) {
  Prepare();
  const std::string scenario = LargestScenario();
  std::string problem;
  ReadBattleFile(scenario, problem);
  // A fixed seed gives each run of the benchmark the same random sequence.
  SeedRandom(1);
  ComputerPlaysAll();
  state.counters["ships"] = ShipHdr->count;
  // No turn is played between iterations, so each one assigns orders on the state the one before
  // left.
  for (auto _ : state) {
    AIManager manager;
    manager.HandleAssignOrders();
  }
}
BENCHMARK(BM_HandleAssignOrders)->Unit(benchmark::kMicrosecond);

void BM_WholeComputerBattle(benchmark::State& state) {
  Prepare();
  const std::string scenario = LargestScenario();
  int turns = 0;
  for (auto _ : state) {
    // Playing uses up the battle, so it is loaded and seeded afresh for every iteration, with the
    // clock stopped to keep file reading out of the figure.
    state.PauseTiming();
    std::string problem;
    ReadBattleFile(scenario, problem);
    SeedRandom(1);
    ComputerPlaysAll();
    state.ResumeTiming();
    turns = PlayComputerBattle(200);
  }
  state.counters["turns"] = turns;
}
BENCHMARK(BM_WholeComputerBattle)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
