// Drawing a full screen of text: 30 lines of 80 characters in the message-box text font,
// on the headless screen.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "platform/video.h"
#include "services/font.h"

namespace {

void BM_FullScreenOfText(benchmark::State& state) {
  ::setenv("TOLM_BACKEND", "headless", 1);
  platform::SetVideoMode(platform::kVideoMode640x480);
  const int font = FontLoad((std::string(TOLM_GAME_DIR) + "/ROYAL15.FGF").c_str());
  if (font == 0) {
    state.SkipWithError("no ROYAL15.FGF in the game directory");
    return;
  }
  std::string line;
  // With 80 characters the line runs from '!' to 'p' without repeating; the modulo would matter
  // only beyond 94.
  for (int i = 0; line.size() < 80; ++i) line.push_back(static_cast<char>('!' + i % 94));
  const int lineHeight = FontStringHeight(line.data(), static_cast<int>(line.size()));
  // Only whole lines are drawn: a height of 16 gives 30 lines, the first at y = 12 and the next at
  // y = 28.
  const int lines = 480 / lineHeight;
  for (auto _ : state) {
    for (int row = 0; row < lines; ++row) {
      platform::SetColor(230);
      platform::MoveTo(0, (row + 1) * lineHeight - 4);
      FontPrint(line.data(), static_cast<int>(line.size()));
    }
    benchmark::ClobberMemory();
  }
  // The rate counts characters over all iterations, 30 * 80 = 2400 in each one at that height.
  state.counters["chars/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * lines * 80,
                                                 benchmark::Counter::kIsRate);
  FontUnload(font);
}
BENCHMARK(BM_FullScreenOfText)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
