// An FLI or FLC animation of any bytes, opened from a file and played once round and into
// its second round on a small drawing target.
#include <vector>

#include "fuzz_file.h"
#include "platform/fli.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CatchFatalEnds();
  const std::string name = FuzzInputFile("fuzz.flc", data, size);
  static std::vector<uint8_t> pixels(37 * 23);
  static const int surface = platform::VBDefine(pixels.data(), 37, 23);
  platform::VBMakeCurrent(surface);
  const int handle = platform::FliOpenFile(name);
  if (handle < 0) return 0;
  // Frame counts are the file's own; a few rounds' worth is enough to cover the wrap.
  const int frames = std::min(platform::FliFrameCount(handle) + 2, 64);
  platform::MoveTo(-3, 5);
  platform::FliPlay(handle, frames, platform::kAtCursor);
  platform::FliClose(handle);
  return 0;
}
