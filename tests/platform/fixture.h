#pragma once
// A clean headless platform for each test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/headless/script.h"
#include "platform/input.h"
#include "platform/video.h"

namespace platform_test {

class Headless : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  static void Reset() {
    platform::SetBackendForTest(platform::BackendKind::Headless);
    platform::ResetVideoForTest();
    platform::ResetInputForTest();
    platform::headless::ResetScriptForTest();
    platform::ResetClockForTest();
  }
};

// The rows of a surface region as strings of hex digits (colour & 15), top row first.
inline std::vector<std::string> Rows(const platform::Surface& s, int x, int y, int w, int h) {
  std::vector<std::string> rows;
  for (int r = 0; r < h; ++r) {
    std::string row;
    for (int c = 0; c < w; ++c)
      row += s.Contains(x + c, y + r) ? "0123456789ABCDEF"[s.Row(y + r)[x + c] & 15] : '-';
    rows.push_back(row);
  }
  return rows;
}

// Runs a shell command; its exit status.
int Shell(const std::string& command);
// Whether a program is on the PATH.
bool HaveTool(const char* name);

}  // namespace platform_test
