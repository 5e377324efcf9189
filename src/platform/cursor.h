#pragma once
// The mouse cursor's shape and how it is drawn over a frame: 16x16 screen and cursor masks
// applied to colour indices, out = (screen AND (s ? 0xFF : 0)) XOR (c ? 0xFF : 0). So s0c0
// gives colour 0, s0c1 colour 255, s1c0 leaves the pixel, s1c1 inverts its index. The cursor
// is drawn only into presented frames, never into the screen's pixels.
#include <array>
#include <cstdint>

#include "platform/video.h"

namespace platform {

struct CursorShape {
  std::array<uint16_t, 16> screenMask{};
  std::array<uint16_t, 16> cursorMask{};
  int hotX = 0;
  int hotY = 0;
};

// The arrow the game starts with (hot spot at its tip, 0,0).
CursorShape DefaultArrow();
const CursorShape& CurrentCursor();
void SetCurrentCursor(const CursorShape& shape);

// Draws the cursor with its hot spot at (x, y) into a copy of a frame of colour indices
// (width x height, rows top first), clipped to the frame.
void CompositeCursor(uint8_t* frame, int width, int height, const CursorShape& shape, int x,
                     int y);

}  // namespace platform
