#pragma once
// The front-end tests' world: a scratch game directory with the game's own fonts, pictures,
// messages and animations, the headless screen, scripted input, the program-wide objects the
// screens use, and small game files written with the game's own saver.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "battle/battle_support.h"
#include "support/temp_dir.h"

namespace front_test {

class FrontTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes a game file such as "TOLM0001.scn" into SCENARIO/ (its type from the extension)
  // with the nations of its two sides and, for a scenario, a background.
  static void WriteGameFile(const std::string& name, const std::string& title, uint8_t nation1 = 0,
                            uint8_t nation2 = 1, int side1 = 1, int side2 = 1, const std::string& background = "");
  static void Script(const std::string& text);
  static std::vector<uint8_t> ScreenPixels();
  // The screen's pixels inside a rectangle, row by row.
  static std::vector<uint8_t> Area(int x1, int y1, int x2, int y2);

  ScratchDir dir_;
};

}  // namespace front_test
