/*
 * Turns palette indices into colour pixels. The ARGB paths build a 256-entry table first, so each
 * colour is widened once per call, while ScreenToRgb widens the components pixel by pixel.
 * ScreenToArgb converts the whole screen, then converts the rows under a visible cursor a second
 * time over the first result.
 */
#include "platform/present.h"

#include <array>
#include <cstring>

#include "platform/cursor.h"
#include "platform/input.h"
#include "platform/palette.h"
#include "platform/video.h"

namespace platform {

namespace {

using Lut = std::array<uint32_t, 256>;

Lut MakeLut(const uint8_t* palette6) {
  Lut lut;
  // Alpha is set to opaque; the palette entry 0, 63, 0 becomes 0xFF00FF00.
  for (int i = 0; i < 256; ++i)
    lut[i] = 0xFF000000u | uint32_t{Widen6(palette6[i * 3])} << 16 |
             uint32_t{Widen6(palette6[i * 3 + 1])} << 8 | Widen6(palette6[i * 3 + 2]);
  return lut;
}

void Convert(const uint8_t* indices, int count, const Lut& lut, uint32_t* out) {
  for (int i = 0; i < count; ++i) out[i] = lut[indices[i]];
}

}  // namespace

void IndicesToArgb(const uint8_t* indices, int count, const uint8_t* palette6, uint32_t* out) {
  Convert(indices, count, MakeLut(palette6), out);
}

void ScreenToArgb(uint32_t* out, bool withCursor) {
  const Surface s = Screen();
  const int count = s.width * s.height;
  const Lut lut = MakeLut(DisplayPalette());
  Convert(s.pixels, count, lut, out);
  if (!withCursor || !MouseVisible()) return;
  // The cursor goes into a copy of only the rows it covers; the screen stays as drawn.
  const CursorShape& shape = CurrentCursor();
  const Point at = MousePosition();
  const int top = at.y - shape.hotY;
  uint8_t rows[16 * kScreenWidth];
  for (int r = 0; r < 16; ++r) {
    const int y = top + r;
    // Strip rows beyond the screen stay unfilled and are skipped again below: with at.y 5 and hotY
    // 7, top is -2 and rows 0 and 1 are left out.
    if (y >= 0 && y < s.height) std::memcpy(rows + r * s.width, s.Row(y), s.width);
  }
  // Row 0 of the strip is screen row top, so the pointer's y within it is at.y - top, which is
  // hotY.
  CompositeCursor(rows, s.width, 16, shape, at.x, shape.hotY);
  for (int r = 0; r < 16; ++r) {
    const int y = top + r;
    if (y >= 0 && y < s.height)
      Convert(rows + r * s.width, s.width, lut, out + static_cast<long>(y) * s.width);
  }
}

std::vector<uint8_t> ScreenToRgb() {
  const Surface s = Screen();
  const uint8_t* pal = DisplayPalette();
  std::vector<uint8_t> rgb(static_cast<size_t>(s.width) * s.height * 3);
  for (int i = 0; i < s.width * s.height; ++i)
    for (int k = 0; k < 3; ++k) rgb[i * 3 + k] = Widen6(pal[s.pixels[i] * 3 + k]);
  return rgb;
}

}  // namespace platform
