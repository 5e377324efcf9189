// The cruise: one two-day step of the logbook (OK at sea: the rolls, the entry written to
// the log file and its text built).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "battle/game_setup.h"
#include "battle/globals.h"
#include "campaign/cruise.h"
#include "services/globals.h"
#include "services/message.h"
#include "services/random.h"

namespace {

void BM_CruiseStepAtSea(benchmark::State& state) {
  char pattern[] = "/tmp/tolm-bench-XXXXXX";
  const std::filesystem::path dir = mkdtemp(pattern);
  std::filesystem::create_directory(dir / "SCENARIO");
  for (const char* f : {"ship.ref", "CAMPAIGN.msg"}) std::filesystem::copy_file(std::filesystem::path(TOLM_GAME_DIR) / f, dir / f);
  const std::filesystem::path old = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  {
    GameSettings = std::make_unique<GAMESETTINGS>();
    GameSetup = std::make_unique<GAMESETUP>();
    GameSetup->gameType = kGameCampaign;
    std::strcpy(GameSettings->fileStem, "TOLM0000");
    Status = std::make_unique<GAMESTATUS>();
    ShipHdr = std::make_unique<SHIPCLASSHDR>(1);
    AddRosterShip(LoadShipRoster(kRosterUs)[0], 0);
    Message messages("CAMPAIGN");
    LogView view;
    Cruise cruise(view, [&](int n) { return messages.Get(n * 257L); });
    cruise.british = LoadShipRoster(kRosterBritish);
    SeedRandom(1);
    cruise.FirstEntry();
    for (auto _ : state) {
      state.PauseTiming();
      // Every step from the same place: at sea on turn 1, so the cruise cannot end.
      cruise.state.state = stID_AT_SEA;
      cruise.state.turn = 0;
      state.ResumeTiming();
      cruise.Ok();
      benchmark::DoNotOptimize(cruise.current.messageId);
    }
    ShipHdr.reset();
    Status.reset();
    GameSetup.reset();
    GameSettings.reset();
  }
  std::filesystem::current_path(old);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_CruiseStepAtSea);

}  // namespace

BENCHMARK_MAIN();
