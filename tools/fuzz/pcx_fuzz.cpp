// A PCX picture of any bytes, decoded into a small target at its own origin and at cursor
// positions that cut it on every side: every pixel lands inside the target or is dropped.
#include <vector>

#include "fuzz_file.h"
#include "platform/palette.h"
#include "platform/video.h"
#include "platform/pcx.h"

// What the platform layer makes once and keeps (the drawing state the cursor lives in, the
// record of palette loads at its full length) is made before the first input, and each input
// clears the loads it added, so that every input frees what it allocates and the fuzzer's
// leak check stays on.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ::setenv("TOLM_BACKEND", "headless", 1);
  platform::MoveTo(0, 0);
  const uint8_t black[3 * 256] = {};
  for (int i = 0; i < 4096; ++i) platform::SetDacs(0, 256, black);
  platform::ClearDacLoads();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CatchFatalEnds();
  const std::span<const uint8_t> bytes(data, size);
  int width = 0, height = 0;
  platform::PcxSize(bytes, width, height);
  std::vector<uint8_t> pixels(37 * 23);
  const platform::Surface target{pixels.data(), 37, 23};
  platform::PcxDecode(bytes, platform::kKeepPalette, target);
  for (const platform::Point at : {platform::Point{-5, -7}, platform::Point{30, 20}, platform::Point{40, 1}}) {
    platform::MoveTo(at.x, at.y);
    platform::PcxDecode(bytes, platform::kAtCursor, target);
  }
  platform::ClearDacLoads();
  return 0;
}
