// The front end's figures: the start of the game to its first cabin frame with the intro
// skipped (the whole binary, headless), and the list of a SCENARIO/ of 255 game files.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "battle/globals.h"
#include "frontend/scene_list.h"
#include "platform/backend.h"
#include "services/globals.h"
#include "toolkit/list_box.h"

namespace {
namespace fs = std::filesystem;

const std::string kGame = TOLM_GAME_DIR;

// Leftovers of an interrupted run go first, because fs::copy without an overwrite option fails on
// a file that already exists. Whoever calls this must remove the copy again.
fs::path FreshGame(const char* name) {
  const fs::path scratch = fs::temp_directory_path() / name;
  fs::remove_all(scratch);
  fs::copy(kGame, scratch, fs::copy_options::recursive);
  return scratch;
}

void BM_StartToFirstCabinFrame(benchmark::State& state) {
  const fs::path game = FreshGame("tolm_start_bench");
  // The stream is a temporary, so the script is flushed and closed at the end of this statement,
  // before the game is started.
  std::ofstream(game / "script.txt") << "key Esc\nshot cabin.pcx\nkey Alt+X\n";
  const std::string command = "cd " + game.string() +
                              " && TOLM_BACKEND=headless TOLM_SCRIPT=script.txt ./tolm >/dev/null 2>&1";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0 || !fs::exists(game / "cabin.pcx")) {
      state.SkipWithError("the game did not reach the cabin");
      break;
    }
  }
  fs::remove_all(game);
}
// Each iteration starts a whole process, so the count is fixed at ten and not left to the library.
BENCHMARK(BM_StartToFirstCabinFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ListOf255GameFiles(benchmark::State& state) {
  const fs::path game = FreshGame("tolm_list_bench");
  // The file names below are relative to the copied game, so the working directory moves there and
  // is put back before the copy is removed.
  const fs::path previous = fs::current_path();
  fs::current_path(game);
  // For i = 7 the name is SCENARIO/L0000007.scn. The copies join the files already in the folder,
  // so the check below asks for at least 255 and not exactly 255.
  for (int i = 0; i < 255; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "SCENARIO/L%07d.scn", i);
    fs::copy_file("SCENARIO/TOLM0000.scn", name);
  }
  platform::SetBackendForTest(platform::BackendKind::Headless);
  const char* libraries[] = {"CABN", "SCRN", "ENGLISH", "BATLWIN", "MSGBXRES", "SCENARIO", "SHIPICON", "STATSCRN"};
  const char* fonts[] = {"GOTHIC24", "SIMPLE12", "ROYAL15", "REGAL18", "MTCORS16", "SNAME11", "COGNAC10", "TRADIT08"};
  theSystem = std::make_unique<System>();
  theSystem->Init(libraries, 8, fonts, 8);
  GameSettings = std::make_unique<GAMESETTINGS>();
  GameSetup = std::make_unique<GAMESETUP>();
  for (auto _ : state) {
    // The screen is built and destroyed within the timed loop, so the figure includes its window
    // and list as well as the file search.
    SCENARIOS screen;
    screen.list = new ListBox(2, 65, 44, 11, 11, 4, 0, true, 3, 4, true);
    screen.window.reset(new Window(0, 0, 639, 479, 1, 208, 0, 3, false));
    screen.window->AddControl(screen.list);
    CountSceneFiles(screen, ".scn");
    BuildSceneList(screen);
    if (screen.list->Count() < 255) state.SkipWithError("not every file was listed");
  }
  // Globals are released in the reverse order of their creation, while the game directory still
  // exists.
  GameSetup.reset();
  GameSettings.reset();
  theSystem.reset();
  fs::current_path(previous);
  fs::remove_all(game);
}
BENCHMARK(BM_ListOf255GameFiles)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
