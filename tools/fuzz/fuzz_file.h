#pragma once
// The fuzzers' input as a file of the current directory, since the readers read files.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/palette.h"
#include "platform/video.h"
#include "services/error.h"
#include "services/notice.h"

inline std::string FuzzInputFile(const char* name, const uint8_t* data, size_t size) {
  ::setenv("TOLM_BACKEND", "headless", 1);
  std::FILE* f = std::fopen(name, "wb");
  if (!f) std::abort();
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);
  return name;
}

// A reader that refuses a damaged file by ending the program is an ordinary outcome here:
// the fatal end becomes this exception, caught around the reader, so the unwinding frees
// whatever the reader had made (anything left over is a leak the fuzzer reports).
struct FatalEnd {
  int code;
};

inline void CatchFatalEnds() {
  fatal::SetTerminateForTest([](int code) { throw FatalEnd{code}; });
  notice::ClearRecorded();
}

template <typename Fn>
bool EndsNormally(Fn&& reader) {
  try {
    reader();
    return true;
  } catch (const FatalEnd&) {
    return false;
  }
}

// What the platform layer makes once and keeps (the drawing state the cursor lives in, the
// record of palette loads at its full length) is made before the first input, and each input
// clears the palette loads it added, so that every input frees what it allocates and the
// fuzzer's leak check stays on. The picture targets call this from LLVMFuzzerInitialize.
inline void MakePlatformStateBeforehand() {
  ::setenv("TOLM_BACKEND", "headless", 1);
  platform::MoveTo(0, 0);
  const uint8_t black[3 * 256] = {};
  for (int i = 0; i < 4096; ++i) platform::SetDacs(0, 256, black);
  platform::ClearDacLoads();
}
