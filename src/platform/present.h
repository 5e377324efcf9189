#pragma once
// Turning the 8-bit screen into what a window or a picture file shows: every pixel through
// the display palette (6-bit components widened to 8 bits as (v << 2) | (v >> 4)), with the
// mouse cursor on top when it is visible.
#include <cstdint>
#include <vector>

namespace platform {

// 8-bit value of a 6-bit palette component.
inline uint8_t Widen6(uint8_t v) { return static_cast<uint8_t>(((v & 63) << 2) | ((v & 63) >> 4)); }

// The screen as 0xAARRGGBB words (width x height, rows top first). With `withCursor` the
// cursor is drawn in when it is visible.
void ScreenToArgb(uint32_t* out, bool withCursor);
// The same for any frame of colour indices and palette.
void IndicesToArgb(const uint8_t* indices, int count, const uint8_t* palette6, uint32_t* out);

// The screen as RGB bytes (for picture files), without the cursor.
std::vector<uint8_t> ScreenToRgb();

}  // namespace platform
