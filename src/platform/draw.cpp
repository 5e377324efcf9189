/*
 * Draws into whatever surface Target() gives at the time of the call, with GetColor() cut to one
 * byte. Rectangles, spans and filled circles end in Fill, which cuts to the surface before it
 * writes whole runs, while lines and ellipses go point by point through Plot, which tests each
 * point. The clipped variants add GetClip() either by intersecting rectangles or as a `limit`
 * pointer, where null means no clip.
 */
#include "platform/draw.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

// Longest radius or line we trace; anything longer is far off every surface of the game.
constexpr long kMaxTrace = 1L << 20;

inline void Plot(const Surface& s, int x, int y, uint8_t c) {
  if (s.Contains(x, y)) s.Row(y)[x] = c;
}

// Disjoint rectangles come out with a minimum above its maximum, which callers must treat as
// empty: columns 0..4 and 10..20 give minx 10 and maxx 4.
Rect Intersect(Rect a, const Rect& b) {
  a.minx = std::max(a.minx, b.minx);
  a.maxx = std::min(a.maxx, b.maxx);
  a.miny = std::max(a.miny, b.miny);
  a.maxy = std::min(a.maxy, b.maxy);
  return a;
}

Rect Bounds(const Surface& s) { return Rect{0, s.width - 1, 0, s.height - 1}; }

// Both edges belong to the rectangle, so columns 3..5 set 5 - 3 + 1 = 3 bytes. Cutting first keeps
// memset inside the row, and the emptiness test keeps its length from going negative.
void Fill(const Surface& s, Rect r, uint8_t c) {
  r = Intersect(r, Bounds(s));
  if (r.minx > r.maxx || r.miny > r.maxy || !s.pixels) return;
  for (int y = r.miny; y <= r.maxy; ++y) std::memset(s.Row(y) + r.minx, c, r.maxx - r.minx + 1);
}

void HSpan(const Surface& s, int x1, int x2, int y, uint8_t c) {
  Fill(s, Rect{std::min(x1, x2), std::max(x1, x2), y, y}, c);
}

// Cuts a line down to the part near a rectangle (Liang-Barsky, one pixel of margin), so that
// tracing it costs no more than the rectangle is wide.
bool CutLine(const Rect& r, double& x1, double& y1, double& x2, double& y2) {
  double t0 = 0, t1 = 1, dx = x2 - x1, dy = y2 - y1;
  // Points of the line are start + t * (dx, dy) with t from 0 to 1, and p * t <= q holds on the
  // inner side of each of the four edges.
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x1 - (r.minx - 1), (r.maxx + 1) - x1, y1 - (r.miny - 1), (r.maxy + 1) - y1};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      // A line parallel to this edge is either wholly beyond it or not limited by it; there is no
      // crossing to divide for.
      if (q[i] < 0) return false;
      continue;
    }
    double t = q[i] / p[i];
    // With negative p the line enters across this edge and the start moves up; with positive p it
    // leaves and the end moves down. From x 0 to 100 against columns 20..40, t0 becomes 0.19 and
    // t1 0.41.
    if (p[i] < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
  }
  if (t0 > t1) return false;
  const double ox = x1, oy = y1;
  x1 = ox + t0 * dx;
  y1 = oy + t0 * dy;
  x2 = ox + t1 * dx;
  y2 = oy + t1 * dy;
  return true;
}

void Line(int x1, int y1, int x2, int y2, uint16_t pattern, const Rect* limit = nullptr) {
  const Surface s = Target();
  if (!s.pixels) return;
  const uint8_t c = static_cast<uint8_t>(GetColor());
  long dx = std::labs(static_cast<long>(x2) - x1), dy = std::labs(static_cast<long>(y2) - y1);
  // A clipped line is traced only across its clip rectangle; any line only near the surface.
  const Rect area = limit ? Intersect(*limit, Bounds(s)) : Bounds(s);
  const bool outside = std::min(x1, x2) < area.minx - 1 || std::max(x1, x2) > area.maxx + 1 ||
                       std::min(y1, y2) < area.miny - 1 || std::max(y1, y2) > area.maxy + 1;
  // Shorter unclipped lines are traced whole and Plot drops what misses the surface, which keeps
  // their exact endpoints. A cut rounds to whole pixels, so dx and dy must be taken again
  // afterwards.
  if ((limit && outside) || std::max(dx, dy) > 4 * kScreenWidth) {
    double ax = x1, ay = y1, bx = x2, by = y2;
    if (!CutLine(area, ax, ay, bx, by)) return;
    x1 = static_cast<int>(std::lround(ax));
    y1 = static_cast<int>(std::lround(ay));
    x2 = static_cast<int>(std::lround(bx));
    y2 = static_cast<int>(std::lround(by));
    dx = std::labs(static_cast<long>(x2) - x1);
    dy = std::labs(static_cast<long>(y2) - y1);
  }
  const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  long err = dx - dy;
  int x = x1, y = y1;
  // The error term decides whether a step moves in x, in y or in both, and the end test comes
  // after plotting so that both endpoints are drawn. From (0,0) to (3,1) it visits (0,0), (1,0),
  // (2,1) and (3,1). The counter i also advances over skipped pixels, so pattern 0xF0F0 draws four
  // and leaves four.
  for (unsigned i = 0;; ++i) {
    if ((pattern & (0x8000u >> (i & 15))) &&
        (!limit || (x >= limit->minx && x <= limit->maxx && y >= limit->miny && y <= limit->maxy)))
      Plot(s, x, y, c);
    if (x == x2 && y == y2) break;
    const long e2 = 2 * err;
    if (e2 > -dy) {
      err -= dy;
      x += sx;
    }
    if (e2 < dx) {
      err += dx;
      y += sy;
    }
  }
}

void Mask(const uint8_t* bits, int bytesPerRow, int rows, const Rect& limit) {
  const Surface s = Target();
  if (!s.pixels || !bits || bytesPerRow <= 0 || rows <= 0) return;
  const Rect r = Intersect(limit, Bounds(s));
  const Point at = GetCursor();
  const uint8_t c = static_cast<uint8_t>(GetColor());
  for (int row = 0; row < rows; ++row) {
    // Rows climb from the cursor: row 2 of a mask placed at y 50 lands on y 48.
    const int y = at.y - row;
    if (y < r.miny || y > r.maxy) continue;
    uint8_t* line = s.Row(y);
    const uint8_t* src = bits + static_cast<long>(row) * bytesPerRow;
    for (int b = 0; b < bytesPerRow; ++b) {
      if (!src[b]) continue;
      for (int k = 0; k < 8; ++k) {
        // Bit 0x10 of byte 1 (b = 1, k = 3) is the pixel 11 to the right of the cursor.
        const int x = at.x + b * 8 + k;
        if ((src[b] & (0x80 >> k)) && x >= r.minx && x <= r.maxx) line[x] = c;
      }
    }
  }
}

}  // namespace

void FillRect(const Rect& r) { Fill(Target(), r, static_cast<uint8_t>(GetColor())); }

void FillRectClipped(const Rect& r) {
  Fill(Target(), Intersect(r, GetClip()), static_cast<uint8_t>(GetColor()));
}

void OutlineRect(const Rect& r) {
  const Surface s = Target();
  const uint8_t c = static_cast<uint8_t>(GetColor());
  if (r.minx > r.maxx || r.miny > r.maxy) return;
  Fill(s, Rect{r.minx, r.maxx, r.miny, r.miny}, c);
  Fill(s, Rect{r.minx, r.maxx, r.maxy, r.maxy}, c);
  Fill(s, Rect{r.minx, r.minx, r.miny, r.maxy}, c);
  Fill(s, Rect{r.maxx, r.maxx, r.miny, r.maxy}, c);
}

void ClearTarget() {
  const Surface s = Target();
  Fill(s, Bounds(s), static_cast<uint8_t>(GetColor()));
}

void PutPixel(int x, int y) { Plot(Target(), x, y, static_cast<uint8_t>(GetColor())); }

int GetPixel(int x, int y) {
  const Surface s = Target();
  // Colours are 0 to 255, so -1 stays distinct from a real pixel.
  return s.pixels && s.Contains(x, y) ? s.Row(y)[x] : -1;
}

void DrawLine(int x1, int y1, int x2, int y2) { Line(x1, y1, x2, y2, 0xFFFF); }

void DrawDashedLine(int x1, int y1, int x2, int y2, uint16_t pattern) {
  Line(x1, y1, x2, y2, pattern);
}

void DrawLineClipped(int x1, int y1, int x2, int y2) {
  const Rect clip = GetClip();
  Line(x1, y1, x2, y2, 0xFFFF, &clip);
}

void DrawDashedLineClipped(int x1, int y1, int x2, int y2, uint16_t pattern) {
  const Rect clip = GetClip();
  Line(x1, y1, x2, y2, pattern, &clip);
}

void DrawCircle(int radius) { DrawEllipse(radius, radius); }

void FillCircle(int radius) {
  if (radius < 0 || radius > kMaxTrace) return;
  const Surface s = Target();
  const Point c = GetCursor();
  const uint8_t colour = static_cast<uint8_t>(GetColor());
  // Midpoint circle, one span per row pair.
  long x = radius, y = 0, err = 1 - radius;
  // Walks one eighth of the rim from (radius, 0) until x falls below y; swapping x and y fills the
  // upper and lower caps. Radius 2 gives rows 3, 5, 5, 5 and 3 pixels wide. A row may be filled
  // more than once, which changes nothing with a single colour.
  while (x >= y) {
    HSpan(s, c.x - x, c.x + x, c.y + y, colour);
    HSpan(s, c.x - x, c.x + x, c.y - y, colour);
    HSpan(s, c.x - y, c.x + y, c.y + x, colour);
    HSpan(s, c.x - y, c.x + y, c.y - x, colour);
    ++y;
    if (err < 0) {
      err += 2 * y + 1;
    } else {
      --x;
      err += 2 * (y - x) + 1;
    }
  }
}

namespace {

void Ellipse(int radiusX, int radiusY, const Rect* limit) {
  if (radiusX < 0 || radiusY < 0 || radiusX > kMaxTrace || radiusY > kMaxTrace) return;
  const Surface s = Target();
  if (!s.pixels) return;
  const Point c = GetCursor();
  const uint8_t colour = static_cast<uint8_t>(GetColor());
  auto plot = [&](long x, long y) {
    if (!limit || (x >= limit->minx && x <= limit->maxx && y >= limit->miny && y <= limit->maxy))
      Plot(s, static_cast<int>(x), static_cast<int>(y), colour);
  };
  auto four = [&](long x, long y) {
    plot(c.x + x, c.y + y);
    plot(c.x - x, c.y + y);
    plot(c.x + x, c.y - y);
    plot(c.x - x, c.y - y);
  };
  // A flat ellipse is a straight line of 2 * radius + 1 points, or one point when both radii are
  // 0, and needs none of the curve steps below.
  if (radiusX == 0 || radiusY == 0) {
    for (long i = -radiusX; i <= radiusX; ++i)
      for (long j = -radiusY; j <= radiusY; ++j) plot(c.x + i, c.y + j);
    return;
  }
  // Midpoint ellipse in two regions, in 64-bit integers.
  const long long a2 = static_cast<long long>(radiusX) * radiusX;
  const long long b2 = static_cast<long long>(radiusY) * radiusY;
  long long x = 0, y = radiusY;
  // px and py hold 2 * b2 * x and 2 * a2 * y, kept up by addition. While px < py the rim is
  // flatter than 45 degrees, so x moves at each step and the sign of p tells whether y drops too.
  long long px = 0, py = 2 * a2 * y;
  long long p = b2 - a2 * radiusY + a2 / 4;
  while (px < py) {
    four(x, y);
    ++x;
    px += 2 * b2;
    if (p < 0) {
      p += b2 + px;
    } else {
      --y;
      py -= 2 * a2;
      p += b2 + px - py;
    }
  }
  // From here the rim is steep, so y moves at each step and p is worked out afresh for the
  // midpoint (x + 1/2, y - 1). Radii 2 and 1 give (0,1) and (1,1) in the first loop and (2,0) in
  // this one, mirrored by `four`.
  p = static_cast<long long>(b2 * (x + 0.5) * (x + 0.5) + a2 * (y - 1.0) * (y - 1.0) - a2 * b2);
  while (y >= 0) {
    four(x, y);
    --y;
    py -= 2 * a2;
    if (p > 0) {
      p += a2 - py;
    } else {
      ++x;
      px += 2 * b2;
      p += a2 - py + px;
    }
  }
}

}  // namespace

void DrawEllipse(int radiusX, int radiusY) { Ellipse(radiusX, radiusY, nullptr); }

void DrawCircleClipped(int radius) {
  const Rect clip = GetClip();
  Ellipse(radius, radius, &clip);
}

void DrawMask(const uint8_t* bits, int bytesPerRow, int rows) {
  // These limits lie far beyond a surface and mean no clip; Mask still cuts to the target's
  // bounds.
  Mask(bits, bytesPerRow, rows, Rect{-(1 << 30), 1 << 30, -(1 << 30), 1 << 30});
}

void DrawMaskClipped(const uint8_t* bits, int bytesPerRow, int rows) {
  Mask(bits, bytesPerRow, rows, GetClip());
}

}  // namespace platform
