/*
 * Draws flat shapes, brass plates and lettering straight onto a Canvas, pixel by pixel. The shape
 * routines test each pixel's centre, at +0.5, against a distance or an edge rule and set the
 * colour on a hit, with no blending at the rim. Pixels off the canvas are skipped, so a shape may
 * hang over its border. See-through pictures depend on the order of calls: SeeThrough pins the
 * whole canvas, the painting follows, and KeepPainted then lifts the pins where colour landed.
 */
#include "battle_shapes.h"

#include <algorithm>
#include <cmath>

#include "label.h"
#include "paint.h"
#include "services/palette_tables.h"

namespace shapes {

void Disc(Canvas& c, float cx, float cy, float r, Colour colour) {
  for (int y = static_cast<int>(cy - r - 1); y <= static_cast<int>(cy + r + 1); ++y)
    for (int x = static_cast<int>(cx - r - 1); x <= static_cast<int>(cx + r + 1); ++x)
      if (c.Inside(x, y) && std::hypot(x + 0.5f - cx, y + 0.5f - cy) <= r) c.Set(x, y, colour);
}

void Ring(Canvas& c, float cx, float cy, float r, float width, Colour colour) {
  // The band straddles r with half of width on each side: r 10 and width 4 paint distances 8 to
  // 12.
  for (int y = static_cast<int>(cy - r - width - 1); y <= static_cast<int>(cy + r + width + 1); ++y)
    for (int x = static_cast<int>(cx - r - width - 1); x <= static_cast<int>(cx + r + width + 1); ++x)
      if (c.Inside(x, y) && std::abs(std::hypot(x + 0.5f - cx, y + 0.5f - cy) - r) <= width / 2) c.Set(x, y, colour);
}

void Line(Canvas& c, float x0, float y0, float x1, float y1, float width, Colour colour) {
  const float dx = x1 - x0, dy = y1 - y0;
  // The floor keeps the division below defined when both ends coincide; t is then 0 and the line
  // becomes a dot of diameter width.
  const float length2 = std::max(dx * dx + dy * dy, 1e-6f);
  const int minx = static_cast<int>(std::min(x0, x1) - width - 1), maxx = static_cast<int>(std::max(x0, x1) + width + 1);
  const int miny = static_cast<int>(std::min(y0, y1) - width - 1), maxy = static_cast<int>(std::max(y0, y1) + width + 1);
  for (int y = miny; y <= maxy; ++y) {
    for (int x = minx; x <= maxx; ++x) {
      if (!c.Inside(x, y)) continue;
      const float px = x + 0.5f - x0, py = y + 0.5f - y0;
      // t is the nearest point on the segment, 0 at the first end and 1 at the second. Clamping it
      // measures pixels past an end from that end, which rounds the caps.
      const float t = std::clamp((px * dx + py * dy) / length2, 0.0f, 1.0f);
      if (std::hypot(px - t * dx, py - t * dy) <= width / 2) c.Set(x, y, colour);
    }
  }
}

void Polygon(Canvas& c, const std::vector<P>& corners, Colour colour) {
  for (int y = 0; y < c.Height(); ++y) {
    for (int x = 0; x < c.Width(); ++x) {
      const float px = x + 0.5f, py = y + 0.5f;
      bool inside = false;
      // j trails i by one and starts at the last corner, so the outline closes itself. With no
      // corners size() - 1 wraps round, but the body never runs.
      for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
        const P& a = corners[i];
        const P& b = corners[j];
        // Level edges fail the first test, so the division never sees b.y equal to a.y.
        if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x) inside = !inside;
      }
      if (inside) c.Set(x, y, colour);
    }
  }
}

void SeeThrough(Canvas& c) { PinRect(c, 0, 0, c.Width() - 1, c.Height() - 1, colour::kSeeThroughRed); }

// Both corners are inclusive and clipped to the canvas; a rectangle with its corners reversed pins
// nothing.
void PinRect(Canvas& c, int x0, int y0, int x1, int y1, int index) {
  for (int y = std::max(0, y0); y <= std::min(c.Height() - 1, y1); ++y)
    for (int x = std::max(0, x0); x <= std::min(c.Width() - 1, x1); ++x) c.Pin(x, y, index);
}

void Ball(Canvas& c, float cx, float cy, float r, Colour base) {
  for (int y = static_cast<int>(cy - r - 1); y <= static_cast<int>(cy + r + 1); ++y) {
    for (int x = static_cast<int>(cx - r - 1); x <= static_cast<int>(cx + r + 1); ++x) {
      const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
      const float d = std::hypot(dx, dy);
      if (!c.Inside(x, y) || d > r) continue;
      // Brightness falls with distance from a point 0.4r up and left of the centre: about 0.65 at
      // the centre and 0.02 at the lower right rim.
      const float light = std::clamp(1.0f - std::hypot(dx + r * 0.4f, dy + r * 0.4f) / (r * 1.6f), 0.0f, 1.0f);
      c.Set(x, y, Mix(Scale(base, 0.5f), Mix(base, Colour{60, 60, 60}, 0.5f), light));
    }
  }
}

void BrassPlate(Canvas& c, int x0, int y0, int x1, int y1, bool pressed, int seed) {
  const int h = y1 - y0 + 1;
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      if (!c.Inside(x, y)) continue;
      const float shine = 1.0f - std::abs(static_cast<float>(y - y0) / static_cast<float>(h) - 0.35f);
      // y is scaled ten times less than x, so the noise changes slowly down the plate and the
      // brushing runs in vertical streaks.
      const float brush = Noise(x * 0.8f, y * 0.08f, seed) * 0.25f;
      const Colour plate = Mix(paint::kBrassDark, paint::kBrassLight, std::clamp(shine * 0.8f + brush, 0.0f, 1.0f));
      Colour out = pressed ? Scale(plate, 0.78f) : plate;
      const int fromEdge = std::min({x - x0, y - y0, x1 - x, y1 - y});
      if (fromEdge < 2) {
        const bool lit = (x - x0 < 2 || y - y0 < 2) && (x - x0) + (y - y0) < (x1 - x0) + (y1 - y0) - 4;
        // Pressing swaps the bright and dark edges. On top of the 0.78 face, the lower right edges
        // come to about 1.01 of the raised colour and the upper left ones to 0.39.
        out = Scale(out, lit != pressed ? 1.3f : 0.5f);
      }
      c.Set(x, y, out);
    }
  }
}

bool Letter(const RecipeContext& context, Canvas& c, const std::string& font, const std::string& text, int cx,
            int cy, Colour ink) {
  return DrawLabel(c, context.fontDir + "/" + font + ".FGF", text, cx, cy, ink);
}

bool Lines(const RecipeContext& context, Canvas& c, const std::string& font, const std::string& text, int cx,
           int cy, int lineHeight, Colour ink) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t bar = text.find('|', start);
    // Empty pieces are kept, so "A||B" takes three line heights with a blank in the middle.
    parts.push_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  const int top = cy - (static_cast<int>(parts.size()) - 1) * lineHeight / 2;
  // The first line that fails ends the call; those already drawn stay on the canvas.
  for (size_t i = 0; i < parts.size(); ++i)
    if (!Letter(context, c, font, parts[i], cx, top + static_cast<int>(i) * lineHeight, ink)) return false;
  return true;
}

}  // namespace shapes

namespace shapes {
void KeepPainted(Canvas& c) {
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) {
      const Colour k = c.Get(x, y);
      // Paint of exactly zero in all three channels counts as untouched and stays pinned, so black
      // ink needs a trace of colour to show.
      if (k.r > 0.f || k.g > 0.f || k.b > 0.f) c.Pin(x, y, -1);
    }
}
}  // namespace shapes
