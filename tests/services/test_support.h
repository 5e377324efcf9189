#pragma once
// Helpers the services' tests share: fatal ends caught as exceptions, scratch files, and a
// clean headless screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/palette.h"
#include "platform/video.h"
#include "services/error.h"

namespace test_support {

struct FatalEnd {
  int code;
};

[[noreturn]] inline void ThrowFatal(int code) { throw FatalEnd{code}; }

// Turns every fatal end into a FatalEnd exception while it lives.
class CatchFatal {
 public:
  CatchFatal() { fatal::SetTerminateForTest(ThrowFatal); }
  ~CatchFatal() { fatal::SetTerminateForTest(nullptr); }
};

// A file name of this test's own (the tests of a folder share one scratch directory and run
// side by side): the test's name, then `suffix`.
inline std::string Own(const std::string& suffix) {
  return std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + suffix;
}

inline void WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) {
  std::FILE* f = std::fopen(name.c_str(), "wb");
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

inline void FreshScreen() {
  platform::ResetVideoForTest();
  platform::SetVideoMode(platform::kVideoMode640x480);
  platform::ClearDacLoads();
}

inline int Pixel(int x, int y) {
  const platform::Surface screen = platform::Screen();
  return screen.Contains(x, y) ? screen.Row(y)[x] : -1;
}

// A row of the screen as one character a pixel: '.' for colour 0, else the colour's last
// hex digit.
inline std::string Row(int y, int x0, int x1) {
  std::string row;
  for (int x = x0; x <= x1; ++x) {
    const int c = Pixel(x, y);
    row.push_back(c == 0 ? '.' : "0123456789abcdef"[c & 15]);
  }
  return row;
}

}  // namespace test_support
