// The sea board: composing one frame with the 25 ships of the largest shipped scenario in view
// (flat and raised), against a plain 640x480 copy measured in the same run; and one whole turn
// of that scenario played through the drawn playback, headless.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "battle/battle_file.h"
#include "battle/default_moves.h"
#include "battle/fire_arcs.h"
#include "battle/globals.h"
#include "battle/hull.h"
#include "battle/turn.h"
#include "battlescreen/board.h"
#include "battlescreen/playback_board_view.h"
#include "platform/backend.h"
#include "platform/bitmap.h"
#include "platform/clock.h"
#include "platform/video.h"
#include "services/globals.h"
#include "services/random.h"

namespace {

const char* kLargest = TOLM_GAME_DIR "/SCENARIO/TOLM0008.scn";

bool LoadLargest() {
  platform::SetBackendForTest(platform::BackendKind::Headless);
  BuildHullTables();
  BuildShortHullTables();
  InitDirectionTable();
  std::string problem;
  return ReadBattleFile(kLargest, problem);
}

// The board's pictures are read from the game directory, with its preferences; those are put
// back as they were read before they are written again, there.
struct InGameDirectory {
  InGameDirectory() : previous(std::filesystem::current_path()) { std::filesystem::current_path(TOLM_GAME_DIR); }
  ~InGameDirectory() {
    if (GameSettings) {
      GameSettings->boardView = view;
      GameSettings->grid = grid;
      GameSettings.reset();
    }
    std::filesystem::current_path(previous);
  }
  void Borrow() {
    if (GameSettings) return;
    GameSettings = std::make_unique<GAMESETTINGS>();
    view = GameSettings->boardView;
    grid = GameSettings->grid;
  }
  std::filesystem::path previous;
  uint8_t view = 2, grid = 0;
};

void BM_PlainScreenCopy(benchmark::State& state) {
  platform::ResetVideoForTest();
  const int a = platform::VBDefine(nullptr, 640, 480), b = platform::VBDefine(nullptr, 640, 480);
  for (auto _ : state) {
    platform::VBCopy(a, {0, 639, 0, 479}, b, 0, 479);
    benchmark::ClobberMemory();
  }
  platform::VBRelease(a);
  platform::VBRelease(b);
}
BENCHMARK(BM_PlainScreenCopy);

// The 25 ships drawn up in five lines of five near the board's middle, all in view.
void BM_ComposeBoardWith25Ships(benchmark::State& state) {
  InGameDirectory here;
  if (!LoadLargest()) {
    state.SkipWithError("the largest scenario is missing");
    return;
  }
  here.Borrow();
  platform::ResetVideoForTest();
  GameSettings->boardView = static_cast<uint8_t>(state.range(0));
  GameSettings->grid = 1;
  for (int i = 0; i < ShipHdr->count; ++i)
    SeaNet->MoveShip(SeaNet->FindShip(i), -240 + (i % 5) * 120, 60 + (i / 5) * 80);
  {
    BOARD board(0, 639, 0, 479, static_cast<int8_t>(ShipHdr->count));
    board.CreateBuffers(nullptr);
    board.SetZoom(3);
    board.Compose();
    for (auto _ : state) {
      board.Compose();
      benchmark::ClobberMemory();
    }
    state.counters["ships_drawn"] = board.ShipsInView(true);
  }
  SeaNet.reset();
  ShipHdr.reset();
  Status.reset();
}
BENCHMARK(BM_ComposeBoardWith25Ships)->Arg(2)->Arg(3)->ArgNames({"view"});

void BM_DrawnPlaybackOfOneTurn(benchmark::State& state) {
  InGameDirectory here;
  long long frames = 0, virtualMs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (!LoadLargest()) {
      state.SkipWithError("the largest scenario is missing");
      break;
    }
    here.Borrow();
    platform::ResetVideoForTest();
    platform::ResetClockForTest();
    GameSettings->boardView = static_cast<uint8_t>(state.range(0));
    SeedRandom(3);
    AIPlaysAll = 7;
    auto board = std::make_unique<BOARD>(0, 639, 0, 479, static_cast<int8_t>(ShipHdr->count));
    board->CreateBuffers(nullptr);
    board->SetZoom(3);
    board->CenterOnShip(0);
    PlaybackBoardView view(*board, true);
    InstallPlaybackView(&view);
    AssignDefaultMoves();
    state.ResumeTiming();
    const uint32_t start = platform::Millis();
    ExecuteTurn();
    virtualMs += platform::Millis() - start;
    frames += view.framesShown;
    state.PauseTiming();
    InstallPlaybackView(nullptr);
    board.reset();
    state.ResumeTiming();
  }
  state.counters["frames_per_turn"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
  state.counters["frames_per_wall_second"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  state.counters["virtual_seconds_per_turn"] =
      benchmark::Counter(static_cast<double>(virtualMs) / 1000.0, benchmark::Counter::kAvgIterations);
  SeaNet.reset();
  ShipHdr.reset();
  Status.reset();
}
BENCHMARK(BM_DrawnPlaybackOfOneTurn)->Arg(2)->Arg(3)->ArgNames({"view"})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
