#pragma once
// The fuzzers' input as a file of the current directory, since the readers read files.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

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
