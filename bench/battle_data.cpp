// Battle data: loading the largest shipped scenario, and extending a path by a full turn.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "battle/game_file.h"
#include "battle/globals.h"
#include "battle/path.h"
#include "battle/sailing.h"
#include "platform/host_files.h"

namespace {

void BM_LoadLargestScenario(benchmark::State& state) {
  std::string largest;
  uintmax_t size = 0;
  for (const std::string& name : platform::FindFiles("SCENARIO", "*.scn")) {
    const uintmax_t s = std::filesystem::file_size("SCENARIO/" + name);
    if (s > size) {
      size = s;
      largest = name.substr(0, name.size() - 4);
    }
  }
  if (largest.empty()) {
    state.SkipWithError("no scenarios in the game directory");
    return;
  }
  GameSetup = std::make_unique<GAMESETUP>();
  for (auto _ : state) {
    LoadTurn(largest.c_str());
    benchmark::DoNotOptimize(ShipHdr.get());
  }
  state.SetLabel(largest + ".scn, " + std::to_string(ShipHdr->count) + " ships, " + std::to_string(size) + " bytes");
}
BENCHMARK(BM_LoadLargestScenario);

// A turn's plan of a rate-5 frigate at 10 knots: 180 seconds of forward steps (7.2 s each)
// with a turn after every third step.
void BM_ExtendPathByFullTurn(benchmark::State& state) {
  Status = std::make_unique<GAMESTATUS>();
  Status->windDirection = EAST;
  SHIPCLASS ship;
  ship.rate = 5;
  ship.sailRate = 1;
  ship.sailSetting = 4;
  ship.heading = NORTH;
  ship.original.riggingTotal = ship.current.riggingTotal = 30;
  ship.CreatePath();
  path_dump::Enable(false);
  for (auto _ : state) {
    Path& path = *ship.path;
    path.Truncate(0);
    path.AddMove(NO_MOVE, 0, std::nullopt, 0, LEG_NEW);
    float seconds = 0;
    for (int step = 0; seconds < 180; ++step) {
      path.AddMove(FORWARD, static_cast<uint8_t>(10 - step % 2), std::nullopt, 0, LEG_NEW);
      seconds += 7.2f;
      if (step % 3 == 2) path.AddMove(step % 6 == 2 ? PORT_TURN : STBD_TURN, 10, std::nullopt, 0, LEG_NEW);
    }
    benchmark::DoNotOptimize(path.count);
  }
  state.SetLabel(std::to_string(ship.path->count) + " stones");
}
BENCHMARK(BM_ExtendPathByFullTurn);

}  // namespace

int main(int argc, char** argv) {
  if (chdir(TOLM_GAME_DIR) != 0) return 1;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The loader made the preferences object; the game directory's preferences stay untouched.
  ::operator delete(static_cast<void*>(GameSettings.release()));
  Status.reset();
  ShipHdr.reset();
  return 0;
}
