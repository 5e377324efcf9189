// Decoding a full-screen PCX picture, and presenting a frame: the conversion of the 8-bit
// screen through the display palette with the cursor, and the scaled copy into a 1920x1440
// window (drawn by SDL's software renderer into an off-screen surface).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/backend.h"
#include "platform/input.h"
#include "platform/palette.h"
#include "platform/pcx.h"
#include "platform/present.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/video.h"

namespace {

using namespace platform;

// A picture like the game's backgrounds: large areas, gradients and some fine detail.
std::vector<uint8_t> Picture() {
  // The top 200 rows hold flat bands four rows high, with values 0 to 49, which suit PCX
  // run-length coding. Below them neighbouring pixels differ: at y = 200, x = 8 gives 97 and x = 9
  // gives 102, so there is little to gain from runs.
  std::vector<uint8_t> p(kScreenWidth * kScreenHeight);
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x)
      p[y * kScreenWidth + x] = static_cast<uint8_t>(y < 200 ? y / 4 : ((x * 7 + y * 13) ^ (x >> 3)) & 0xFF);
  return p;
}

void BM_PcxDecodeFullScreen(benchmark::State& state) {
  SetBackendForTest(BackendKind::Headless);
  const std::vector<uint8_t> palette(kPaletteBytes, 20);
  // The file is encoded once, ahead of the loop, so that only decoding is timed.
  const auto file = PcxEncode(Picture().data(), kScreenWidth, kScreenHeight, palette.data());
  for (auto _ : state) benchmark::DoNotOptimize(PcxDecode(file, kKeepPalette, Screen()));
  // The rate counts bytes of the encoded file, not of the decoded picture, so it also depends on
  // how well the picture compresses.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.size()));
}
BENCHMARK(BM_PcxDecodeFullScreen)->Unit(benchmark::kMicrosecond);

void BM_ScreenToArgbWithCursor(benchmark::State& state) {
  SetBackendForTest(BackendKind::Headless);
  const auto pic = Picture();
  std::copy(pic.begin(), pic.end(), Screen().pixels);
  MouseShow(1);
  std::vector<uint32_t> argb(kScreenWidth * kScreenHeight);
  for (auto _ : state) {
    ScreenToArgb(argb.data(), true);
    // Letting the pointer escape keeps the compiler from dropping the converted pixels as unused.
    benchmark::DoNotOptimize(argb.data());
  }
}
BENCHMARK(BM_ScreenToArgbWithCursor)->Unit(benchmark::kMicrosecond);

void BM_PresentInto1920x1440(benchmark::State& state) {
  SetBackendForTest(BackendKind::Headless);
  SDL_Surface* window = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1440, 32, SDL_PIXELFORMAT_ARGB8888);
  // Each object needs the one before it, so a failure passes down as null and the single test of
  // the texture covers all three.
  SDL_Renderer* renderer = window ? SDL_CreateSoftwareRenderer(window) : nullptr;
  SDL_Texture* texture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                      SDL_TEXTUREACCESS_STREAMING, kScreenWidth, kScreenHeight)
                                  : nullptr;
  if (!texture) {
    state.SkipWithError("no software renderer");
    return;
  }
  const auto pic = Picture();
  std::copy(pic.begin(), pic.end(), Screen().pixels);
  std::vector<uint32_t> argb(kScreenWidth * kScreenHeight);
  const sdl::Placement p = sdl::PlaceScreen(1920, 1440);
  const SDL_Rect dst{p.x, p.y, p.w, p.h};
  for (auto _ : state) {
    // The conversion is timed here too, so this figure covers the texture update and scaled copy
    // on top of it.
    ScreenToArgb(argb.data(), true);
    // The pitch is in bytes, four for each ARGB8888 pixel.
    SDL_UpdateTexture(texture, nullptr, argb.data(), kScreenWidth * 4);
    SDL_RenderCopy(renderer, texture, nullptr, &dst);
    // SDL may only queue the copy above; presenting makes the renderer carry it out, so it belongs
    // in the timing.
    SDL_RenderPresent(renderer);
  }
  // The texture belongs to the renderer and the renderer draws into the surface, so they go in
  // this order.
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(window);
}
BENCHMARK(BM_PresentInto1920x1440)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
