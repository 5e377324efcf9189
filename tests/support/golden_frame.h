#pragma once
// Golden frames: a screen shot (PCX, 640x480) compared pixel for pixel and palette entry for
// palette entry with its checked-in picture in tests/golden/, or written over it when the
// test runs with TOLM_UPDATE_GOLDEN=1 (see tests/golden/README.md).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/pcx.h"

namespace golden {

inline std::vector<uint8_t> ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Compares the shot NAME.pcx of the current directory with tests/golden/NAME.pcx.
inline void CheckFrame(const std::string& name) {
  namespace fs = std::filesystem;
  const std::string shot = name + ".pcx";
  ASSERT_TRUE(fs::exists(shot)) << shot << " was not taken";
  const fs::path golden = fs::path(TOLM_SOURCE_DIR) / "tests" / "golden" / shot;
  if (const char* update = std::getenv("TOLM_UPDATE_GOLDEN"); update && *update == '1') {
    fs::copy_file(shot, golden, fs::copy_options::overwrite_existing);
    return;
  }
  ASSERT_TRUE(fs::exists(golden)) << golden << " is missing: see tests/golden/README.md";
  std::vector<uint8_t> want(640 * 480), got(640 * 480);
  ASSERT_EQ(platform::PcxDecode(ReadAll(golden), 1, {want.data(), 640, 480}), 0);
  ASSERT_EQ(platform::PcxDecode(ReadAll(shot), 1, {got.data(), 640, 480}), 0);
  int differ = 0;
  for (size_t i = 0; i < want.size(); ++i) differ += want[i] != got[i];
  EXPECT_EQ(differ, 0) << name << ": pixels differ from " << golden;
  const std::vector<uint8_t> wantBytes = ReadAll(golden), gotBytes = ReadAll(shot);
  ASSERT_GE(wantBytes.size(), 769u);
  ASSERT_GE(gotBytes.size(), 769u);
  EXPECT_TRUE(std::equal(wantBytes.end() - 769, wantBytes.end(), gotBytes.end() - 769)) << name << ": palette";
}

}  // namespace golden
