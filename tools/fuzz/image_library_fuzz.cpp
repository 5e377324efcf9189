// An image library of any bytes: the directory walk ends, and whatever it finds is drawn
// inside the screen or refused.
#include "fuzz_file.h"
#include "platform/video.h"
#include "services/image_library.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string name = FuzzInputFile("fuzz.fgi", data, size);
  const int handle = OpenImageLibrary(name.c_str());
  if (handle) {
    platform::SetVideoMode(platform::kVideoMode640x480);
    // Names the fuzzer can reach: short upper-case ones and the empty name.
    const char* names[] = {"", "A", "B", "AB", "NONE_AT_ALL"};
    for (const char* n : names) {
      platform::MoveTo(600, 10);
      fgi_display(n, 3, handle);
      fgi_showpcx(n, 1, handle);
    }
    CloseImageLibrary(handle);
  }
  return 0;
}
