/*
 * Keeps one current cursor shape for the whole program and blends a shape into a frame by its two
 * masks. The arrow is written as text and turned into masks, with the leftmost pixel in the
 * highest bit, the same order in which CompositeCursor reads them back.
 */
#include "platform/cursor.h"

namespace platform {
namespace {

// The shape is built on first use, so it is ready even if asked for during static initialisation.
CursorShape& Current() {
  static CursorShape shape = DefaultArrow();
  return shape;
}

}  // namespace

CursorShape DefaultArrow() {
  // A white arrow with a black rim; the screen shows through around it.
  static const char* const kArrow[16] = {
      "X...............", "XX..............", "XOX.............", "XOOX............",
      "XOOOX...........", "XOOOOX..........", "XOOOOOX.........", "XOOOOOOX........",
      "XOOOOOOOX.......", "XOOOOOXXXX......", "XOOXOOX.........", "XOX.XOOX........",
      "XX..XOOX........", "X....XOOX.......", ".....XOOX.......", "......XX........"};
  CursorShape shape;
  for (int y = 0; y < 16; ++y) {
    uint16_t screen = 0, cursor = 0;
    for (int x = 0; x < 16; ++x) {
      // Row "XOX............." gives screen mask 0x1FFF and cursor mask 0x4000.
      const uint16_t bit = static_cast<uint16_t>(0x8000 >> x);
      if (kArrow[y][x] == '.') screen |= bit;      // see-through
      else if (kArrow[y][x] == 'O') cursor |= bit;  // s0c1: colour 255
    }                                               // 'X' s0c0: colour 0
    shape.screenMask[y] = screen;
    shape.cursorMask[y] = cursor;
  }
  return shape;
}

const CursorShape& CurrentCursor() { return Current(); }
void SetCurrentCursor(const CursorShape& shape) { Current() = shape; }

void CompositeCursor(uint8_t* frame, int width, int height, const CursorShape& shape, int x,
                     int y) {
  // The hot spot lands on (x, y), so the top-left corner can be negative near an edge; the loops
  // skip rows and columns outside the frame.
  const int left = x - shape.hotX, top = y - shape.hotY;
  for (int r = 0; r < 16; ++r) {
    const int py = top + r;
    if (py < 0 || py >= height) continue;
    for (int c = 0; c < 16; ++c) {
      const int px = left + c;
      if (px < 0 || px >= width) continue;
      const uint16_t bit = static_cast<uint16_t>(0x8000 >> c);
      uint8_t& p = frame[static_cast<long>(py) * width + px];
      const uint8_t andMask = (shape.screenMask[r] & bit) ? 0xFF : 0x00;
      const uint8_t xorMask = (shape.cursorMask[r] & bit) ? 0xFF : 0x00;
      p = static_cast<uint8_t>((p & andMask) ^ xorMask);
    }
  }
}

}  // namespace platform
