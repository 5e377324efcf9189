// The battle's side screens: composing the crew screen for a new ship (the whole frame off
// screen and one paste), and one hover change on the repair screen (the label of the item left
// taken down, the label of the item entered shown). Headless, with the game's own pictures.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "battle/globals.h"
#include "battlescreen/crew_screen_window.h"
#include "battlescreen/repairs_screen.h"
#include "platform/backend.h"
#include "platform/headless/script.h"
#include "platform/video.h"
#include "services/globals.h"

namespace {

const char* const kLibraries[] = {"CABN", "SCRN", "ENGLISH", "BATLWIN", "MSGBXRES", "SCENARIO", "SHIPICON", "STATSCRN"};
const char* const kFonts[] = {"GOTHIC24", "SIMPLE12", "ROYAL15", "REGAL18", "MTCORS16", "SNAME11", "COGNAC10", "TRADIT08"};

// A frigate of 200 men halfway cut up: hull 12 of 20, rigging 6/10/8, cannon 9 and 12 of 12,
// carronades 4 a side; men on all four stations.
void MakeBattle() {
  ShipHdr = std::make_unique<SHIPCLASSHDR>(2);
  ShipHdr->side1Count = 1;
  for (int i = 0; i < 2; ++i) {
    SHIPCLASS& s = *ShipItem(ShipHdr.get(), i);
    s.name = i == 0 ? "Resolute" : "Bellona";
    s.side = static_cast<int8_t>(i + 1);
    ShipStrength st;
    st.crew = 200;
    st.hull = 20;
    st.rigging[0] = 10, st.rigging[1] = 10, st.rigging[2] = 8, st.riggingTotal = 28;
    st.cannon[0] = st.cannon[1] = 12, st.cannonTotal = 24;
    st.carronades[0] = st.carronades[1] = 4, st.carronadeTotal = 8;
    s.original = st;
    st.hull = 12, st.rigging[0] = 6, st.riggingTotal = 24, st.cannon[0] = 9, st.cannonTotal = 21, st.crew = 170;
    s.current = st;
    s.stationMen[0] = 90, s.stationMen[1] = 20, s.stationMen[2] = 30, s.stationMen[3] = 30;
    s.CreatePath();
    UpdateCrewPctg(s);
    UpdateDamagePctg(s);
  }
  Status = std::make_unique<GAMESTATUS>();
  Status->side1Ships = Status->side2Ships = 1;
  Status->currentShip = 0;
  Status->running = 1;
}

void StartDisplay() {
  if (theSystem) return;
  platform::SetBackendForTest(platform::BackendKind::Headless);
  std::filesystem::current_path(TOLM_GAME_DIR);
  theSystem = std::make_unique<System>();
  theSystem->Init(kLibraries, 8, kFonts, 8);
  platform::headless::LoadScriptForTest("wait 2000000000\n");
  MakeBattle();
}

void BM_CrewScreenForANewShip(benchmark::State& state) {
  StartDisplay();
  STATSCRN screen;
  screen.CreateWindow();
  for (auto _ : state) screen.ShowNewShip();
  benchmark::DoNotOptimize(platform::Screen().pixels[1000]);
}
BENCHMARK(BM_CrewScreenForANewShip)->Unit(benchmark::kMicrosecond);

void BM_RepairScreenHoverChange(benchmark::State& state) {
  StartDisplay();
  REPAIRS screen(1);
  screen.Setup();
  uint8_t from = 8, to = 4;  // the hull and the port cannon, both damaged
  screen.Hover(from, false);
  for (auto _ : state) {
    screen.Hover(from, true);
    screen.Hover(to, false);
    std::swap(from, to);
  }
  benchmark::DoNotOptimize(platform::Screen().pixels[133 * 640 + 200]);
}
BENCHMARK(BM_RepairScreenHoverChange)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
