// An FLI or FLC animation of any bytes, opened from a file and played once round and into
// its second round on a small drawing target.
#include <vector>

#include "fuzz_file.h"
#include "platform/video.h"
#include "platform/fli.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CatchFatalEnds();
  const std::string name = FuzzInputFile("fuzz.flc", data, size);
  // The target surface is made and released with each input, so that every input frees what
  // it allocates and the fuzzer's leak check stays on.
  std::vector<uint8_t> pixels(37 * 23);
  const int surface = platform::VBDefine(pixels.data(), 37, 23);
  platform::VBMakeCurrent(surface);
  const int handle = platform::FliOpenFile(name);
  if (handle >= 0) {
    // Frame counts are the file's own; a few rounds' worth is enough to cover the wrap.
    const int frames = std::min(platform::FliFrameCount(handle) + 2, 64);
    platform::MoveTo(-3, 5);
    platform::FliPlay(handle, frames, platform::kAtCursor);
    platform::FliClose(handle);
  }
  platform::VBRelease(surface);
  platform::ClearDacLoads();
  return 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  MakePlatformStateBeforehand();
  return 0;
}
