/*
 * Wood and Parchment work out one pixel's colour from its position and a seed, while Bevel and
 * RoundCorners finish a whole canvas. Bevel rescales the colours it finds, so it has to come after
 * the painting.
 */
#include "paint.h"

#include <algorithm>
#include <cmath>

#include "services/palette_tables.h"

namespace paint {

Colour Wood(int x, int y, int seed) {
  // The noise shifts each row by an amount that changes slowly along x, so the bands, about 7 rows
  // apart (2 pi / 0.9), waver.
  const float bend = Noise(static_cast<float>(x) * 0.02f, static_cast<float>(y) * 0.15f, seed) * 9.0f;
  const float grain = 0.5f + 0.5f * std::sin((static_cast<float>(y) + bend) * 0.9f);
  const float fleck = Noise(static_cast<float>(x) * 0.5f, static_cast<float>(y) * 0.5f, seed + 1);
  return Mix(kDarkWood, kLightWood, 0.25f + 0.45f * grain + 0.2f * fleck);
}

Colour Parchment(int x, int y, int width, int height, int seed) {
  const float mottle = Noise(static_cast<float>(x) * 0.06f, static_cast<float>(y) * 0.06f, seed) * 0.6f +
                       Noise(static_cast<float>(x) * 0.3f, static_cast<float>(y) * 0.3f, seed + 7) * 0.4f;
  const float dx = std::abs(static_cast<float>(x) / static_cast<float>(width) - 0.5f) * 2;
  const float dy = std::abs(static_cast<float>(y) / static_cast<float>(height) - 0.5f) * 2;
  // The sixth power keeps the darkening close to the rim: halfway out it takes only about 0.008
  // off the mix, at the very edge 0.5.
  const float edge = std::pow(std::max(dx, dy), 6.0f);
  return Mix(kParchmentDark, kParchmentLight, std::clamp(0.35f + 0.6f * mottle - 0.5f * edge, 0.0f, 1.0f));
}

void Bevel(Canvas& c, int width, bool pressed) {
  for (int y = 0; y < c.Height(); ++y) {
    for (int x = 0; x < c.Width(); ++x) {
      const int fromEdge = std::min({x, y, c.Width() - 1 - x, c.Height() - 1 - y});
      if (fromEdge >= width) continue;
      const bool lit = (x < width || y < width) && x + y < c.Width() + c.Height() - 2 * width;
      const float f = (lit != pressed) ? 1.35f : 0.55f;
      c.Set(x, y, Scale(c.Get(x, y), f));
    }
  }
}

void RoundCorners(Canvas& c, int radius) {
  for (int y = 0; y < c.Height(); ++y) {
    for (int x = 0; x < c.Width(); ++x) {
      // Distance is measured from the nearest arc centre. With radius 4, pixel (1, 1) gives 9 + 9
      // > 16 from (4, 4) and is cut; (2, 2) gives 8 and stays.
      const int cx = x < radius ? radius : (x >= c.Width() - radius ? c.Width() - 1 - radius : x);
      const int cy = y < radius ? radius : (y >= c.Height() - radius ? c.Height() - 1 - radius : y);
      const int dx = x - cx, dy = y - cy;
      if (dx * dx + dy * dy > radius * radius) c.Pin(x, y, colour::kSeeThroughRed);
    }
  }
}

}  // namespace paint
