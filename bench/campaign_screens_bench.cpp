// The campaign's screens headless: a stored page of the logbook drawn (the entry read from
// the log, its texts built and wrapped, both lists drawn), the captain list of a SCENARIO/
// of 255 saved campaigns, and the whole campaign screen opening over them (the purge reads
// every header, the list, the high scores and the fades).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "battle/game_setup.h"
#include "battle/globals.h"
#include "campaign/begin_cruise.h"
#include "campaign/campaign_screen.h"
#include "campaign/cruise_data.h"
#include "campaign/logbook.h"
#include "frontend/screens.h"
#include "platform/backend.h"
#include "services/globals.h"
#include "services/random.h"

namespace {
namespace fs = std::filesystem;

// A copy of the game directory, current while the object lives, with the display up.
class BenchGame {
 public:
  explicit BenchGame(const char* name) : dir_(fs::temp_directory_path() / name), previous_(fs::current_path()) {
    fs::remove_all(dir_);
    fs::copy(TOLM_GAME_DIR, dir_, fs::copy_options::recursive);
    for (const auto& e : fs::directory_iterator(dir_ / "SCENARIO")) fs::remove(e.path());
    fs::current_path(dir_);
    platform::SetBackendForTest(platform::BackendKind::Headless);
    const char* libraries[] = {"CABN", "SCRN", "ENGLISH", "BATLWIN", "MSGBXRES", "SCENARIO", "SHIPICON", "STATSCRN"};
    const char* fonts[] = {"GOTHIC24", "SIMPLE12", "ROYAL15", "REGAL18", "MTCORS16", "SNAME11", "COGNAC10", "TRADIT08"};
    theSystem = std::make_unique<System>();
    theSystem->Init(libraries, 8, fonts, 8);
    GameSettings = std::make_unique<GAMESETTINGS>();
    GameSetup = std::make_unique<GAMESETUP>();
    GameSetup->gameType = kGameCampaign;
    GameSetup->screens = GAMESETUP::ScreensPtr(new SCREENS(kScreenCampaign), [](SCREENS* s) { delete s; });
    SeedRandom(1);
  }
  ~BenchGame() {
    Status.reset();
    ShipHdr.reset();
    GameSetup.reset();
    GameSettings.reset();
    theSystem.reset();
    fs::current_path(previous_);
    fs::remove_all(dir_);
  }

 private:
  fs::path dir_, previous_;
};

void BM_DrawStoredLogbookPage(benchmark::State& state) {
  BenchGame game("tolm_logbook_bench");
  BeginCruise(LoadShipRoster(kRosterUs)[0], "Jacob Jones");
  {
    LOGBOOK_SCR logbook;
    logbook.Init();
    for (int i = 0; i < 4 && logbook.cruise->state.state == stID_AT_SEA; ++i)
      logbook.OnCommand(kLogOk, 1, WinEvent{});
    int page = 1;
    for (auto _ : state) {
      logbook.cruise->state.pageShown = page;
      logbook.cruise->ShowPage();
      page = page == 1 ? 2 : 1;
    }
  }
}
BENCHMARK(BM_DrawStoredLogbookPage)->Unit(benchmark::kMicrosecond);

// 255 saved campaigns of one captain's cruise, TOLM0000 .. TOLM0254.
void MakeCampaigns() {
  BeginCruise(LoadShipRoster(kRosterUs)[0], "Jacob Jones");
  CruiseData data;
  data.state.saved = 1;
  data.SaveHdr();
  const std::string stem = GameSettings->fileStem;
  for (int i = 0; i < 255; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "TOLM%04d", i);
    if (stem == name) continue;
    for (const char* ext : {".cpn", ".hdr"})
      fs::copy_file("SCENARIO/" + stem + ext, std::string("SCENARIO/") + name + ext);
  }
  Status.reset();
  ShipHdr.reset();
}

void BM_CaptainListOf255Campaigns(benchmark::State& state) {
  BenchGame game("tolm_captains_bench");
  MakeCampaigns();
  for (auto _ : state) {
    SCENARIOS screen;
    screen.window.reset(new Window(0, 0, 639, 479, 1, 53, 0, 3, false));
    screen.list = new ListBox(14, 145, 38, 12, 9, 2, 0, true, 2, 4, true);
    screen.window->AddControl(screen.list);
    CountSceneFiles(screen, ".cpn");
    BuildSceneList(screen);
    if (screen.list->Count() != 255) state.SkipWithError("not every campaign was listed");
  }
}
BENCHMARK(BM_CaptainListOf255Campaigns)->Unit(benchmark::kMillisecond);

void BM_CampaignScreenOpensOver255Campaigns(benchmark::State& state) {
  BenchGame game("tolm_campaign_bench");
  MakeCampaigns();
  for (auto _ : state) {
    CAMPAIGN_SCR screen;
    screen.Init();
    if (screen.captainCount != 255) state.SkipWithError("not every campaign was listed");
  }
}
BENCHMARK(BM_CampaignScreenOpensOver255Campaigns)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
