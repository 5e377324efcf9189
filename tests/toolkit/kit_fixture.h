#pragma once
// A small display system for toolkit tests: a scratch game directory holding a fixed-width
// test font and little image libraries of plain-coloured pictures, the headless screen, and
// scripted input. Every character of the test font is 8 pixels wide and 10 high, but "W",
// which is 16 wide, so that fit and scroll rules come out exact.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace kit_test {

inline constexpr int kCharWidth = 8;
inline constexpr int kWideWidth = 16;  // "W"
inline constexpr int kFontHeight = 10;

// Writes TESTFONT.FGF into the current directory.
void WriteTestFont(const std::string& stem);
// A plain picture of one colour, or with a frame of a second colour.
std::vector<uint8_t> PlainPcx(int width, int height, uint8_t colour);
// Writes STEM.FGI and STEM.nam: each offset names a picture.
struct Picture {
  uint32_t offset;
  std::string name;
  std::vector<uint8_t> pcx;
};
void WriteLibrary(const std::string& stem, const std::vector<Picture>& pictures);

// Picture references of the test library TESTLIB.
inline constexpr int32_t kFullBack = 0;   // 640 x 480 in colour 20
inline constexpr int32_t kSmallBack = 20; // 100 x 60 in colour 10
inline constexpr int32_t kUp = 40;        // 20 x 10 in colour 30
inline constexpr int32_t kDown = 60;      // 20 x 10 in colour 31
inline constexpr int32_t kStates[3] = {80, 100, 120};  // 20 x 10 in colours 40, 41, 42
// Colours of the message-box test pictures: the box 100 (its top-left 20 x 20 corner 214),
// every up picture 101, every pressed picture 102.
inline constexpr uint8_t kBoxColour = 100, kUpColour = 101, kPressedColour = 102;

// Libraries 0..3 are TESTLIB, 4 is a MSGBXRES of plain pictures; fonts 0..3 are the test font.
class KitTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Loads an input script for the headless backend (format of the platform's README).
  static void Script(const std::string& text);
  static int Pixel(int x, int y);
  // Fills the screen with one colour.
  static void PaintScreen(uint8_t colour);

  ScratchDir dir_;
};

}  // namespace kit_test
