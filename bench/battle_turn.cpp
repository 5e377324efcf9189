// One whole turn of the largest shipped scenario, headless: default moves, melees, the
// playback on virtual time, unfouling and the end-of-turn steps. Reports the wall time of a
// turn, the virtual ticks it covered and the cost of one ship step of the playback.
#include <benchmark/benchmark.h>

#include <string>

#include "battle/battle_file.h"
#include "battle/default_moves.h"
#include "battle/fire_arcs.h"
#include "battle/globals.h"
#include "battle/hull.h"
#include "battle/playback.h"
#include "battle/turn.h"
#include "platform/backend.h"
#include "platform/sound_timer.h"
#include "services/random.h"

namespace {

const char* kLargest = TOLM_GAME_DIR "/SCENARIO/TOLM0008.scn";

class StepCounter : public PlaybackView {
 public:
  void DrawShip(int, Point, uint8_t) override { ++shipSteps; }
  long long shipSteps = 0;
};

bool Load(const char* path) {
  std::string problem;
  return ReadBattleFile(path, problem);
}

void BM_FullTurnOfTheLargestScenario(benchmark::State& state) {
  platform::SetBackendForTest(platform::BackendKind::Headless);
  BuildHullTables();
  BuildShortHullTables();
  InitDirectionTable();
  AIPlaysAll = 7;
  StepCounter counter;
  InstallPlaybackView(&counter);
  long long ticks = 0, turns = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (!Load(kLargest)) {
      state.SkipWithError("the largest scenario is missing");
      break;
    }
    SeedRandom(static_cast<int32_t>(turns));
    state.ResumeTiming();
    AssignDefaultMoves();
    ExecuteTurn();
    ticks += platform::TheSoundTimer().Ticks();
    ++turns;
  }
  InstallPlaybackView(nullptr);
  if (turns > 0) {
    state.counters["ships"] = ShipHdr ? ShipHdr->count : 0;
    state.counters["virtual_ticks_per_turn"] = static_cast<double>(ticks) / static_cast<double>(turns);
    state.counters["ship_steps_per_turn"] = static_cast<double>(counter.shipSteps) / static_cast<double>(turns);
    state.counters["ns_per_ship_step"] =
        benchmark::Counter(static_cast<double>(counter.shipSteps), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  }
  SeaNet.reset();
  ShipHdr.reset();
  Status.reset();
}
BENCHMARK(BM_FullTurnOfTheLargestScenario)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
