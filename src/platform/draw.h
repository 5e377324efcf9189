#pragma once
// Drawing primitives on the current drawing target in the current colour. Every one clips to
// the target's bounds; the *Clipped variants also keep inside the clip rectangle.
#include <cstdint>

#include "platform/video.h"

namespace platform {

void FillRect(const Rect& r);
void FillRectClipped(const Rect& r);
// A one-pixel outline.
void OutlineRect(const Rect& r);
// Fills the whole drawing target.
void ClearTarget();

void PutPixel(int x, int y);
// The colour at a point of the target, -1 outside it.
int GetPixel(int x, int y);

// Endpoints inclusive.
void DrawLine(int x1, int y1, int x2, int y2);
// A line whose pixels follow a 16-bit pattern: the most significant bit first, restarting at
// every line; a 1 bit is drawn, a 0 bit left alone.
void DrawDashedLine(int x1, int y1, int x2, int y2, uint16_t pattern);

// The same, keeping inside the clip rectangle.
void DrawLineClipped(int x1, int y1, int x2, int y2);
void DrawDashedLineClipped(int x1, int y1, int x2, int y2, uint16_t pattern);

// Centred on the graphics cursor. A negative radius draws nothing.
void DrawCircle(int radius);
void FillCircle(int radius);
void DrawEllipse(int radiusX, int radiusY);
// A circle outline kept inside the clip rectangle.
void DrawCircleClipped(int radius);

// A one-colour mask at the graphics cursor: `rows` rows of `bytesPerRow` bytes, the bottom row
// first, the cursor its lower-left pixel; in each row the most significant bit of the first
// byte is the leftmost pixel. Set bits take the current colour, clear bits stay. The cursor
// does not move.
void DrawMask(const uint8_t* bits, int bytesPerRow, int rows);
void DrawMaskClipped(const uint8_t* bits, int bytesPerRow, int rows);

}  // namespace platform
