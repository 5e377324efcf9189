/*
 * Moves rectangles of one-byte pixels between memory bitmaps, the current target and numbered
 * surfaces, clipping at the surface edges. Bitmaps hold their bottom row first and are placed by
 * their lower-left corner at the cursor, while surface rows count downward. The put functions
 * share Put and the VB functions share Copy, each differing only in how pixels are written.
 * Scaling and row reversal touch memory alone, and the polygon test stands apart.
 */
#include "platform/bitmap.h"

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

enum class PutMode { Opaque, Transparent, Mirrored };

// Row r of a bitmap (bottom first) lands on target row cursor.y - r; column c on cursor.x + c.
void Put(const uint8_t* bitmap, int w, int h, PutMode mode) {
  const Surface s = Target();
  if (!s.pixels || !bitmap || w <= 0 || h <= 0) return;
  const Point at = GetCursor();
  const TransparentSet& skip = Transparent();
  // The visible columns run from c0 up to, but not including, c1. A bitmap 10 wide at x = -3 keeps
  // columns 3 to 9. The row pointer may start left of the surface, so it is used only from c0 on.
  const int c0 = std::max(0, -at.x), c1 = std::min(w, s.width - at.x);
  if (c0 >= c1) return;
  for (int r = 0; r < h; ++r) {
    const int y = at.y - r;
    if (y < 0 || y >= s.height) continue;
    const uint8_t* src = bitmap + static_cast<long>(r) * w;
    uint8_t* dst = s.Row(y) + at.x;
    switch (mode) {
      case PutMode::Opaque:
        std::memcpy(dst + c0, src + c0, c1 - c0);
        break;
      case PutMode::Transparent:
        for (int c = c0; c < c1; ++c)
          if (!skip.test(src[c])) dst[c] = src[c];
        break;
      case PutMode::Mirrored:
        // Clipping counts target columns, so the source is read from its far end: with w = 10,
        // column 3 takes source pixel 6.
        for (int c = c0; c < c1; ++c) dst[c] = src[w - 1 - c];
        break;
    }
  }
}

// x and y place the lower-left corner of the source rectangle, whose bounds are inclusive.
void Copy(int src, Rect from, int dst, int x, int y, const TransparentSet* skip) {
  const Surface s = VBSurface(src), d = VBSurface(dst);
  if (!s.pixels || !d.pixels) return;
  // Cut the source rectangle to its surface, moving the placement with its lower-left corner.
  if (from.minx < 0) {
    x -= from.minx;
    from.minx = 0;
  }
  // Cutting rows off the bottom raises the corner: maxy 205 on a surface 200 high loses 6 rows, so
  // y drops by 6. Cuts at the right and top leave the corner where it is.
  if (from.maxy >= s.height) {
    y -= from.maxy - (s.height - 1);
    from.maxy = s.height - 1;
  }
  from.maxx = std::min(from.maxx, s.width - 1);
  from.miny = std::max(from.miny, 0);
  if (from.minx > from.maxx || from.miny > from.maxy) return;
  const int w = from.maxx - from.minx + 1, h = from.maxy - from.miny + 1;
  const int top = y - (h - 1);  // destination row of the source's top row
  const int c0 = std::max(0, -x), c1 = std::min(w, d.width - x);
  if (c0 >= c1) return;
  // Rows go in an order that stays right when source and destination overlap.
  const bool same = s.pixels == d.pixels;
  for (int i = 0; i < h; ++i) {
    // Moving down within one surface starts at the bottom row. Copying from row 10 to row 12 the
    // other way would overwrite row 12 before it was read.
    const int r = (same && top > from.miny) ? h - 1 - i : i;
    const int dy = top + r;
    if (dy < 0 || dy >= d.height) continue;
    const uint8_t* sp = s.Row(from.miny + r) + from.minx;
    uint8_t* dp = d.Row(dy) + x;
    if (!skip) {
      // A sideways move within one surface can overlap inside a row, which memcpy doesn't allow.
      std::memmove(dp + c0, sp + c0, c1 - c0);
    } else {
      for (int c = c0; c < c1; ++c)
        if (!skip->test(sp[c])) dp[c] = sp[c];
    }
  }
}

}  // namespace

// Uses the same layout as PutBitmap, so putting the result back at the same cursor restores the
// area. Bytes for clipped pixels keep their old values.
void GetBitmap(uint8_t* bitmap, int w, int h) {
  const Surface s = Target();
  if (!s.pixels || !bitmap || w <= 0 || h <= 0) return;
  const Point at = GetCursor();
  const int c0 = std::max(0, -at.x), c1 = std::min(w, s.width - at.x);
  if (c0 >= c1) return;
  for (int r = 0; r < h; ++r) {
    const int y = at.y - r;
    if (y < 0 || y >= s.height) continue;
    std::memcpy(bitmap + static_cast<long>(r) * w + c0, s.Row(y) + at.x + c0, c1 - c0);
  }
}

void PutBitmap(const uint8_t* bitmap, int w, int h) { Put(bitmap, w, h, PutMode::Opaque); }
void PutBitmapTransparent(const uint8_t* bitmap, int w, int h) {
  Put(bitmap, w, h, PutMode::Transparent);
}
void PutBitmapMirrored(const uint8_t* bitmap, int w, int h) {
  Put(bitmap, w, h, PutMode::Mirrored);
}

// Takes for each output pixel the source pixel at the rounded-down proportional position. Widening
// 4 to 8 reads columns 0, 0, 1, 1, 2, 2, 3, 3, and the index stays below w.
void ScaleBitmap(const uint8_t* src, int w, int h, uint8_t* dst, int dw, int dh) {
  if (!src || !dst || w <= 0 || h <= 0 || dw <= 0 || dh <= 0) return;
  for (int y = 0; y < dh; ++y) {
    const uint8_t* row = src + static_cast<long>(static_cast<long long>(y) * h / dh) * w;
    uint8_t* out = dst + static_cast<long>(y) * dw;
    for (int x = 0; x < dw; ++x) out[x] = row[static_cast<long long>(x) * w / dw];
  }
}

// Swaps rows in place from both ends inward, turning bottom-first into top-first or back; an odd
// middle row stays put.
void ReverseRows(uint8_t* bitmap, int w, int h) {
  if (!bitmap || w <= 0 || h <= 1) return;
  for (int top = 0, bottom = h - 1; top < bottom; ++top, --bottom)
    std::swap_ranges(bitmap + static_cast<long>(top) * w, bitmap + static_cast<long>(top + 1) * w,
                     bitmap + static_cast<long>(bottom) * w);
}

void VBCopy(int src, const Rect& from, int dst, int x, int y) { Copy(src, from, dst, x, y, nullptr); }

void VBCopyTransparent(int src, const Rect& from, int dst, int x, int y) {
  const TransparentSet skip = Transparent();
  Copy(src, from, dst, x, y, &skip);
}

void VBCopyTransparent(int src, const Rect& from, int dst, int x, int y,
                       const TransparentSet& skip) {
  Copy(src, from, dst, x, y, &skip);
}

void VBPaste(int src, const Rect& from, int x, int y) { VBCopy(src, from, kScreenHandle, x, y); }

void VBPasteTransparent(int src, const Rect& from, int x, int y) {
  VBCopyTransparent(src, from, kScreenHandle, x, y);
}

// Flips the answer at each edge that crosses the point's row to its right, so an odd number of
// crossings means inside.
bool PointInPolygon(const Point* corners, int count, Point p) {
  if (!corners || count < 3) return false;
  // Crossing test on half-open spans: a point on a left or top edge is in, right or bottom out.
  bool inside = false;
  for (int i = 0, j = count - 1; i < count; j = i++) {
    const Point a = corners[i], b = corners[j];
    // Horizontal edges fail this test, so the height difference below is never zero, and a corner
    // shared by two edges isn't counted twice as a line passes through it.
    if ((a.y > p.y) != (b.y > p.y)) {
      // Multiplying out avoids a rounded division. For an edge from (4,0) to (4,10) and the point
      // (2,5), lhs is -20 and rhs 0, so the edge counts.
      const long long lhs = static_cast<long long>(p.x - a.x) * (b.y - a.y);
      const long long rhs = static_cast<long long>(b.x - a.x) * (p.y - a.y);
      // p.x < crossing x, with the sign of (b.y - a.y) taken into account.
      if ((b.y - a.y > 0) ? lhs < rhs : lhs > rhs) inside = !inside;
    }
  }
  return inside;
}

}  // namespace platform
