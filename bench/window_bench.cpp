// The window framework: composing a full-screen window with a list of 100 items off screen
// and showing it in one copy; and one GetEvent poll with no input waiting. Headless, with the
// game's own fonts and message-box pictures from the game directory.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/backend.h"
#include "platform/headless/script.h"
#include "platform/video.h"
#include "services/globals.h"
#include "toolkit/list_box.h"
#include "toolkit/window.h"

namespace {

const char* const kLibraries[] = {"CABN", "SCRN", "ENGLISH", "BATLWIN", "MSGBXRES", "SCENARIO", "SHIPICON", "STATSCRN"};
const char* const kFonts[] = {"GOTHIC24", "SIMPLE12", "ROYAL15", "REGAL18", "MTCORS16", "SNAME11", "COGNAC10", "TRADIT08"};
constexpr int32_t kBoxPicture = 221;  // the message box, at the window's corner

bool StartDisplay() {
  platform::SetBackendForTest(platform::BackendKind::Headless);
  std::filesystem::current_path(TOLM_GAME_DIR);
  theSystem = std::make_unique<System>();
  theSystem->Init(kLibraries, 8, kFonts, 8);
  theSystem->images->Select(4);
  // A script that never ends, so that polling never runs out of input.
  platform::headless::LoadScriptForTest("wait 2000000000\n");
  return true;
}

std::unique_ptr<Window> FullScreenWithList() {
  auto window = std::make_unique<Window>(0, 0, 639, 479, 1, kBoxPicture, 0, 0, false);
  auto* list = new ListBox(2, 65, 44, 11, 13, 2, 0, false, 3, 4, false);
  for (int i = 0; i < 100; ++i) {
    const std::string text = "HMS Resolution, 74 guns, line " + std::to_string(i);
    list->AddItem(text.c_str(), nullptr, nullptr, nullptr, 230, 230, 149, i, kAlignLeft);
  }
  window->AddControl(list);
  return window;
}

void BM_ComposeAndShowFullScreenWindow(benchmark::State& state) {
  if (!theSystem) StartDisplay();
  std::unique_ptr<Window> window = FullScreenWithList();
  for (auto _ : state) {
    window->CreateBlastBuffer();
    window->Load(false);
    window->Blast(0, -1);
    window->FreeBlastBuffer();
  }
  benchmark::DoNotOptimize(platform::Screen().pixels[1000]);
}
BENCHMARK(BM_ComposeAndShowFullScreenWindow)->Unit(benchmark::kMicrosecond);

void BM_GetEventPollWithNoInput(benchmark::State& state) {
  if (!theSystem) StartDisplay();
  std::unique_ptr<Window> window = FullScreenWithList();
  WinEvent event;
  for (auto _ : state) benchmark::DoNotOptimize(window->GetEvent(event, true, false, true));
}
BENCHMARK(BM_GetEventPollWithNoInput)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
