/*
 * Checks the last stage between the indexed screen and what is shown: laying the cursor over a
 * frame, turning indices into ARGB, and placing the picture in a window. The cursor goes only into
 * the outgoing frame, so the screen's own pixels must stay as they were.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "fixture.h"
#include "platform/cursor.h"
#include "platform/input.h"
#include "platform/palette.h"
#include "platform/present.h"
#include "platform/sdl/sdl_backend.h"

using namespace platform;

namespace {

class Presenting : public platform_test::Headless {};

TEST(Cursor, MasksActOnColourIndices) {
  CursorShape shape;
  shape.screenMask[0] = 0x3000;  // pixels 0,1: s0; pixels 2,3: s1
  shape.cursorMask[0] = 0x5000;  // pixels 1,3: c1
  shape.hotX = 1;
  uint8_t frame[6] = {0x21, 0x21, 0x21, 0x21, 0x21, 0x21};
  // The screen bit keeps or clears the index, then the cursor bit inverts it: s0c0 gives 0, s0c1
  // 0xFF, s1c0 leaves 0x21, and s1c1 gives 0x21 ^ 0xFF = 0xDE.
  CompositeCursor(frame, 6, 1, shape, 2, 0);  // the cursor's left column lands on x 1
  EXPECT_EQ(std::vector<uint8_t>(frame, frame + 6),
            (std::vector<uint8_t>{0x21, 0x00, 0xFF, 0x21, 0xDE, 0x00}));  // the rest of the row is s0c0
  uint16_t masks[32] = {};
  // The 32 words are 16 rows of screen mask followed by 16 of cursor mask, so word 16 is the
  // cursor mask's first row.
  masks[0] = 0x3000;
  masks[16] = 0x5000;
  MouseSetCursor(masks, 1, 0);
  EXPECT_EQ(CurrentCursor().screenMask, shape.screenMask);
  EXPECT_EQ(CurrentCursor().cursorMask, shape.cursorMask);
  EXPECT_EQ(CurrentCursor().hotX, 1);
  // The current cursor is shared state, and the next test expects the arrow.
  SetCurrentCursor(DefaultArrow());
  uint8_t corner[4] = {7, 7, 7, 7};
  CompositeCursor(corner, 2, 2, DefaultArrow(), 1, 1);  // clipped to the frame
  EXPECT_EQ(corner[3], 0);  // the arrow's tip is its hot spot, black
}

TEST_F(Presenting, CursorIsDrawnIntoTheFrameButNeverIntoTheScreen) {
  uint8_t pal[768] = {};
  pal[3 * 9 + 2] = 63;  // colour 9 blue
  pal[3 * 255] = pal[3 * 255 + 1] = pal[3 * 255 + 2] = 63;
  SetDacs(0, 256, pal);
  std::memset(Screen().pixels, 9, kScreenWidth * kScreenHeight);
  MouseMove(100, 100);
  MouseShow(1);
  std::vector<uint32_t> argb(kScreenWidth * kScreenHeight);
  ScreenToArgb(argb.data(), true);
  EXPECT_EQ(argb[100 * kScreenWidth + 100], 0xFF000000u);      // the tip, black
  EXPECT_EQ(argb[102 * kScreenWidth + 101], 0xFFFFFFFFu);      // inside the arrow, white
  EXPECT_EQ(argb[100 * kScreenWidth + 99], 0xFF0000FFu);       // beside it, the screen
  for (int i = 0; i < kScreenWidth * kScreenHeight; ++i) ASSERT_EQ(Screen().pixels[i], 9);
  MouseShow(0);
  ScreenToArgb(argb.data(), true);
  EXPECT_EQ(argb[100 * kScreenWidth + 100], 0xFF0000FFu);
}

TEST(Placement, FourThirdsKeptWholeMultiplesWhenTheyFit) {
  struct Case {
    int w, h;
    sdl::Placement p;
  } cases[] = {{640, 480, {0, 0, 640, 480}},     {1920, 1440, {0, 0, 1920, 1440}},
               {1920, 1080, {320, 60, 1280, 960}}, {1000, 1000, {180, 260, 640, 480}},
               {320, 480, {0, 120, 320, 240}},    {600, 300, {100, 0, 400, 300}}};
  // 1920x1080 has room for a factor of 2, leaving borders of 320 and 60. 600x300 is too small for
  // the full picture, so its height sets a 400x300 one.
  for (const Case& c : cases) {
    const sdl::Placement p = sdl::PlaceScreen(c.w, c.h);
    EXPECT_EQ((std::vector<int>{p.x, p.y, p.w, p.h}), (std::vector<int>{c.p.x, c.p.y, c.p.w, c.p.h}))
        << c.w << "x" << c.h;
  }
}

TEST(Widen, SixBitComponentsSpanTheFullRange) {
  EXPECT_EQ(Widen6(0), 0);
  EXPECT_EQ(Widen6(63), 255);
  // Shifting left by two alone would give 128 here and only 252 for 63.
  EXPECT_EQ(Widen6(32), 130);
}

}  // namespace
