// A PCX picture of any bytes, decoded into a small target at its own origin and at cursor
// positions that cut it on every side: every pixel lands inside the target or is dropped.
#include <vector>

#include "fuzz_file.h"
#include "platform/video.h"
#include "platform/pcx.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  MakePlatformStateBeforehand();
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
