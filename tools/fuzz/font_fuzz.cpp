// A font file of any bytes: loading, measuring and drawing stay inside their buffers.
#include "fuzz_file.h"
#include "platform/video.h"
#include "services/font.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string name = FuzzInputFile("fuzz.fgf", data, size);
  const int handle = FontLoad(name.c_str());
  if (handle) {
    platform::SetVideoMode(platform::kVideoMode640x480);
    const char text[] = "Ag\x7f_Wy~ \x7f\x05!\x7f";
    for (int v = -1; v <= 1; ++v) {
      FontJustify(v, v);
      platform::MoveTo(630, 5);
      FontPrint(text, sizeof text - 1);
      FontPrintClipped(text, sizeof text - 1);
      FontStringWidth(text, sizeof text - 1);
      FontStringHeight(text, sizeof text - 1);
    }
    FontUnload(handle);
  }
  return 0;
}
