// The scenario builder: adding the 25th ship to a scenario of 24 (limits, name made unique
// against the side's rows, the row, the ship record, its place on the map), and wrapping a
// background text of 4095 characters in the editor's font.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <string>

#include "battle/globals.h"
#include "platform/backend.h"
#include "frontend/background_text.h"
#include "frontend/builder_model.h"
#include "frontend/buildscen.h"
#include "services/font.h"
#include "services/globals.h"
#include "services/system.h"
#include "toolkit/kit.h"

namespace {

// Only the last AddChecked is timed. The scenario and its 24 ships are rebuilt for each iteration
// with the clock paused, because the timed call itself changes the scenario.
void BM_AddTheTwentyFifthShip(benchmark::State& state) {
  if (chdir(TOLM_GAME_DIR) != 0) {
    state.SkipWithError("no game directory");
    return;
  }
  BuilderBoardHooks hooks;
  // Ignores the screen position and returns one fixed world point, so no board is needed to place
  // a ship.
  hooks.screenToWorld = [](int, int) { return Point{20000, 30000}; };
  InstallBuilderBoardHooks(hooks);
  for (auto _ : state) {
    state.PauseTiming();
    MakeNewBuilderGame();
    auto builder = std::make_unique<BUILDSCEN>();
    builder->LoadShipRef();
    builder->era = kEraNapoleonic;
    builder->activeSide = 1;
    builder->FillClassList(builder->ActiveClassTable(), 0);
    builder->ActiveClassTable().Select(1, false);
    for (int i = 0; i < 24; ++i) {
      // Calls 0 to 11 add to side 1 and calls 12 to 23 to side 2, whose class list is filled at
      // the switch. The timed call therefore goes to side 2, after twelve earlier ones.
      if (i == 12) builder->activeSide = 2, builder->FillClassList(builder->ActiveClassTable(), 0);
      builder->AddChecked();
    }
    state.ResumeTiming();
    benchmark::DoNotOptimize(builder->AddChecked());
    state.PauseTiming();
    // Destroyed while the clock is paused, so the teardown is not counted.
    builder.reset();
    state.ResumeTiming();
  }
  InstallBuilderBoardHooks({});
}
BENCHMARK(BM_AddTheTwentyFifthShip)->Unit(benchmark::kMicrosecond);

void BM_WrapAFullBackground(benchmark::State& state) {
  if (chdir(TOLM_GAME_DIR) != 0) {
    state.SkipWithError("no game directory");
    return;
  }
  static const char* const kFonts[] = {"GOTHIC24", "SIMPLE12", "ROYAL15", "REGAL18",
                                       "MTCORS16", "SNAME11",  "COGNAC10", "TRADIT08"};
  static const char* const kLibraries[] = {"SCENARIO"};
  platform::SetBackendForTest(platform::BackendKind::Headless);
  theSystem = std::make_unique<System>();
  // The fonts are loaded before one is selected, and theSystem is kept until the editor has done
  // its last measuring.
  theSystem->Init(kLibraries, 1, kFonts, 8);
  kit::SelectFont(2);
  std::string text;
  const std::string sentence = "The squadron weathered the cape at dawn and stood in for the bay. ";
  while (text.size() < 4095) text += sentence;
  // The sentence has 66 characters, so 62 copies give 4092 and the loop adds a 63rd, making 4158.
  // The cut to 4095 leaves just "The" of that last copy.
  text.resize(4095);
  // The length is passed along with the pointer because a string_view need not end in a null
  // character.
  BackgroundText editor([](std::string_view s) { return FontStringWidth(s.data(), static_cast<int>(s.size())); }, 22,
                        16);
  for (auto _ : state) {
    editor.Load(text);
    benchmark::DoNotOptimize(editor.LineCount());
  }
  state.counters["lines"] = editor.LineCount();
  theSystem.reset();
}
BENCHMARK(BM_WrapAFullBackground)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
