// The audio callback's cost: one 1024-frame buffer (46 ms of sound) mixed with a song and six
// effects playing, as SDL's audio thread mixes it. The file-writing driver runs without its
// pause between buffers into /dev/null, so the time between two buffers is the mixing itself.
#include <SDL_mixer.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <thread>

#include "platform/audio.h"
#include "platform/backend.h"
#include "services/sound.h"

namespace {

std::atomic<long> buffers{0};
void CountBuffer(void*, Uint8*, int) { ++buffers; }

void BM_MixOneBuffer(benchmark::State& state) {
  if (chdir(TOLM_GAME_DIR) != 0) {
    state.SkipWithError("no game directory");
    return;
  }
  platform::SetBackendForTest(platform::BackendKind::Sdl);
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
  setenv("SDL_DISKAUDIODELAY", "0", 1);
  {
    DWsound sound;
    sound.Init();
    if (!sound.soundAvailable) {
      state.SkipWithError("no sound here");
      return;
    }
    sound.musicKind = static_cast<uint8_t>(state.range(0));
    sound.PlaySong(2);
    Mix_SetPostMix(CountBuffer, nullptr);
    const int effects[] = {0, 1, 2, 3, 4, 8};
    for (auto _ : state) {
      // Keep six effects sounding: a finished one is played again before the next buffer.
      for (int i = platform::AudioEffectsPlaying(); i < 6; ++i) sound.PlayEffect(effects[i]);
      const long seen = buffers.load();
      while (buffers.load() == seen) std::this_thread::yield();
    }
    Mix_SetPostMix(nullptr, nullptr);
    state.counters["share_of_real_time"] =
        benchmark::Counter(1024.0 / platform::kAudioRate, benchmark::Counter::kIsIterationInvariantRate |
                                                              benchmark::Counter::kInvert);
  }
  platform::AudioClose();
}
BENCHMARK(BM_MixOneBuffer)->Arg(1)->Arg(2)->ArgName("music_kind")->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
