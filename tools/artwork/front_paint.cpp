/*
 * Paints straight onto the caller's canvas, so whatever is drawn later covers what lies beneath
 * and callers must work from back to front. Discs are the basic brush: lines are rows of discs,
 * and the ship's spars are lines. The larger shapes colour their pixels one by one, and parts that
 * fall off the canvas are skipped. Lettering is drawn small on a mask of its own first, then
 * enlarged onto the picture. Grain, clouds and waves depend on position and seed, so neighbouring
 * shapes need different seeds to look different.
 */
#include "front_paint.h"

#include <algorithm>
#include <cmath>

#include "label.h"
#include "paint.h"

namespace front_paint {
using namespace paint;

// The edge is hard, with no blending: a radius of 0.5 centred on a whole pixel paints just that
// pixel. The loops reach one pixel further than the radius because the casts cut towards zero.
void Disc(Canvas& c, float cx, float cy, float r, Colour colour) {
  for (int y = static_cast<int>(cy - r) - 1; y <= static_cast<int>(cy + r) + 1; ++y)
    for (int x = static_cast<int>(cx - r) - 1; x <= static_cast<int>(cx + r) + 1; ++x)
      if (c.Inside(x, y) && (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) c.Set(x, y, colour);
}

void Line(Canvas& c, float x0, float y0, float x1, float y1, float width, Colour colour) {
  const float length = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
  // Stamps sit about half a pixel apart along the longer axis, so no gaps show. At least one step
  // keeps the division below valid when both ends coincide.
  const int steps = std::max(1, static_cast<int>(length * 2));
  for (int i = 0; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    Disc(c, x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, width / 2, colour);
  }
}

void WoodPanel(Canvas& c, int x0, int y0, int x1, int y1, int seed, int rim) {
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      if (!c.Inside(x, y)) continue;
      Colour w = Wood(x, y, seed);
      const int fromEdge = std::min({x - x0, y - y0, x1 - x, y1 - y});
      // Light comes from the upper left, and the left and top edges win at the corners they share
      // with the dark ones. A rim of 3 covers distances 0, 1 and 2.
      if (fromEdge < rim) w = Scale(w, (x - x0 < rim || y - y0 < rim) ? 1.3f : 0.6f);
      c.Set(x, y, w);
    }
  }
}

void Frame(Canvas& c, int x0, int y0, int x1, int y1, int width, int seed) {
  for (int y = y0 - width; y <= y1 + width; ++y) {
    for (int x = x0 - width; x <= x1 + width; ++x) {
      // The rectangle itself is left alone, so a picture already painted there survives; the frame
      // grows outwards by its width.
      if (!c.Inside(x, y) || (x >= x0 && x <= x1 && y >= y0 && y <= y1)) continue;
      // Rings are counted from 1 against the picture to `width` at the outside. With a width of 6,
      // rings 1 and 6 are dark wood, 2 and 3 brass, 4 and 5 plain wood.
      const int out = std::max({x0 - x, x - x1, y0 - y, y - y1});
      Colour w = Wood(x + y, out * 5 + x, seed);
      if (out == width || out == 1) w = Scale(w, 0.6f);
      if (out == 2) w = kBrassLight;
      if (out == 3) w = kBrassDark;
      c.Set(x, y, w);
    }
  }
}

// The horizon is a canvas row, not a distance below y0.
void Sea(Canvas& c, int x0, int y0, int x1, int y1, int horizon, int seed, bool night) {
  const Colour skyTop = night ? Colour{4, 6, 14} : Colour{26, 36, 52};
  const Colour skyLow = night ? Colour{14, 18, 30} : Colour{50, 52, 54};
  const Colour deep = night ? Colour{1, 4, 10} : Colour{3, 12, 24};
  const Colour light = night ? Colour{10, 18, 28} : Colour{20, 38, 46};
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      if (!c.Inside(x, y)) continue;
      if (y < horizon) {
        const float t = static_cast<float>(y - y0) / std::max(1, horizon - y0);
        const float cloud = Noise(static_cast<float>(x) * 0.02f, static_cast<float>(y) * 0.06f, seed) * 0.35f;
        c.Set(x, y, Mix(Mix(skyTop, skyLow, t), Colour{56, 56, 56}, night ? cloud * 0.2f : cloud));
      } else {
        // Depth runs from 0 at the horizon to 1 at y1; the lower limit of 1 covers a sea that is a
        // single row.
        const float t = static_cast<float>(y - horizon) / std::max(1, y1 - horizon);
        // Waves widen towards the viewer: before the noise bends them, crests lie about 13 pixels
        // apart at the horizon and 54 at the bottom row.
        const float wave = 0.5f + 0.5f * std::sin(static_cast<float>(x) * 0.15f / (0.3f + t) +
                                                  Noise(static_cast<float>(x) * 0.05f, static_cast<float>(y) * 0.3f, seed + 3) * 6);
        Colour s = Mix(light, deep, std::min(1.0f, t * 1.2f));
        if (wave > 0.92f) s = Mix(s, Colour{50, 56, 58}, 0.5f);
        c.Set(x, y, s);
      }
    }
  }
}

void Ship(Canvas& c, float cx, float cy, float size, bool right, Colour hull, Colour sails) {
  const float dir = right ? 1.0f : -1.0f;
  const float half = size / 2;
  // The hull: a long sweep, the stern higher than the bow, a pale band with its gun ports.
  for (float t = -half; t <= half; t += 0.5f) {
    const float f = t / half;
    // Rises from 0 amidships to 1 at the end away from `dir`, and stays 0 in the forward half.
    const float stern = f * dir < 0 ? -f * dir : 0;
    const float top = cy - size * 0.06f - stern * size * 0.04f;
    // The fourth power keeps the keel nearly flat: halfway to either end it still has 94% of its
    // depth, and it reaches cy only at the tips.
    const float bottom = cy + size * 0.07f * (1 - f * f * f * f);
    for (float y = top; y <= bottom; y += 0.5f) {
      const int px = static_cast<int>(cx + t), py = static_cast<int>(y);
      if (!c.Inside(px, py)) continue;
      const float down = (y - top) / std::max(1.0f, bottom - top);
      Colour col = hull;
      if (down < 0.12f) col = Scale(hull, 1.8f);
      if (down > 0.3f && down < 0.48f && std::abs(f) < 0.85f) {
        // Adding `half` keeps the remainder from going negative. At size 215 a port of about 7.7
        // pixels alternates with an equal gap.
        const bool port = std::fmod(t + half, size / 14) < size / 28;
        col = port ? Colour{4, 3, 2} : Mix(hull, Colour{52, 44, 24}, 0.7f);
      }
      c.Set(px, py, col);
    }
  }
  // The bowsprit, then three masts with their sails, the topsails smallest.
  Line(c, cx + dir * half * 0.9f, cy - size * 0.06f, cx + dir * half * 1.25f, cy - size * 0.2f,
       std::max(1.0f, size / 120), Colour{10, 6, 2});
  for (int m = -1; m <= 1; ++m) {
    const float mx = cx + static_cast<float>(m) * size * 0.27f;
    const float height = size * (m == 0 ? 0.72f : 0.62f);
    Line(c, mx, cy - size * 0.06f, mx, cy - height, std::max(1.0f, size / 90), Colour{10, 6, 2});
    for (int s = 0; s < 3; ++s) {
      // Sails are 0.23 of the mast high but spaced 0.27 apart, which leaves a strip between them.
      // The lowest ends at 0.85 of the way down, clear of the hull.
      const float top = cy - height + height * 0.08f + static_cast<float>(s) * height * 0.27f;
      const float w = size * (0.07f + 0.02f * static_cast<float>(s));
      const float tall = height * 0.23f;
      Line(c, mx - w * 1.05f, top, mx + w * 1.05f, top, std::max(1.0f, size / 140), Colour{12, 8, 3});
      for (float y = top; y < top + tall; y += 0.5f) {
        // The shift is zero at the head and foot of the sail and greatest halfway, so the cloth
        // bulges the way the ship faces.
        const float belly = std::sin((y - top) / tall * 3.14159f) * size * 0.015f * dir;
        const float flare = 1 + 0.12f * (y - top) / tall;
        for (float x = -w * flare; x <= w * flare; x += 0.5f) {
          const int px = static_cast<int>(mx + x + belly), py = static_cast<int>(y);
          if (c.Inside(px, py)) c.Set(px, py, Mix(sails, Scale(sails, 0.7f), (x + w) / (2 * w)));
        }
      }
    }
  }
}

bool BigText(Canvas& c, const std::string& fontPath, const std::string& text, int cx, int cy, int scale,
             Colour (*ink)(float down), Colour outline) {
  // One mask pixel becomes `scale` canvas pixels, so scale must be at least 1. A 640 by 480 canvas
  // at scale 5 needs a mask of 130 by 98.
  const int mw = c.Width() / scale + 2, mh = std::max(40, c.Height() / scale + 2);
  Canvas mask(mw, mh);
  if (!DrawLabel(mask, fontPath, text, mw / 2, mh / 2, Colour{63, 63, 63})) return false;
  auto inked = [&](int x, int y) { return mask.Inside(x, y) && mask.Get(x, y).r > 30; };
  int top = mh, bottom = 0;
  for (int y = 0; y < mh; ++y)
    for (int x = 0; x < mw; ++x)
      if (inked(x, y)) top = std::min(top, y), bottom = std::max(bottom, y);
  // Text that leaves no ink, such as an empty string, counts as success and leaves the canvas
  // untouched.
  if (bottom < top) return true;
  const int ox = cx - mw / 2 * scale, oy = cy - mh / 2 * scale;
  // The blown-up letters follow the glyphs' coverage sampled between their pixels, so that
  // curves and slants come out smooth instead of in steps; a band just outside is the edge.
  auto coverage = [&](float u, float v) {
    // Floor, not a plain cast, because positions left of or above the mask are negative and a cast
    // would give them a negative fraction.
    const int u0 = static_cast<int>(std::floor(u)), v0 = static_cast<int>(std::floor(v));
    const float fu = u - static_cast<float>(u0), fv = v - static_cast<float>(v0);
    auto at = [&](int x, int y) { return inked(x, y) ? 1.0f : 0.0f; };
    return (at(u0, v0) * (1 - fu) + at(u0 + 1, v0) * fu) * (1 - fv) + (at(u0, v0 + 1) * (1 - fu) + at(u0 + 1, v0 + 1) * fu) * fv;
  };
  for (int y = 0; y < c.Height(); ++y) {
    for (int x = 0; x < c.Width(); ++x) {
      // Maps pixel centre to pixel centre: at scale 2 the first two canvas pixels fall at -0.25
      // and 0.25, evenly around mask pixel 0.
      const float u = (static_cast<float>(x - ox) + 0.5f) / static_cast<float>(scale) - 0.5f;
      const float v = (static_cast<float>(y - oy) + 0.5f) / static_cast<float>(scale) - 0.5f;
      const float cover = coverage(u, v);
      if (cover >= 0.5f) {
        // Measured over the inked rows of the whole text, so all letters share one gradient.
        // Smoothed edges can lie slightly above the top row, hence the clamp.
        const float down = (v - static_cast<float>(top)) / static_cast<float>(bottom - top + 1);
        c.Set(x, y, ink(std::clamp(down, 0.0f, 1.0f)));
      } else if (cover > 0.0f) {
        // Wide enough to read as an edge at any scale.
        c.Set(x, y, outline);
      } else if (coverage(u - 0.5f, v) > 0 || coverage(u + 0.5f, v) > 0 || coverage(u, v - 0.5f) > 0 ||
                 coverage(u, v + 0.5f) > 0) {
        c.Set(x, y, outline);
      }
    }
  }
  return true;
}

}  // namespace front_paint
