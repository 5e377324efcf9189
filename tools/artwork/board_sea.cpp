// The battle board's sea: a painted swell in the manner of a sea chart, tiling without a seam,
// in the colours the gun flash lights. Seen from above it is one tile of 640 x 480; from the
// raised camera it is six bands, each a tile of its own, the far ones finer, flatter and paler.
#include <cmath>
#include <string>

#include "board_paint.h"
#include "recipes.h"

namespace {
using namespace board;

constexpr float kTwoPi = 6.2831853f;

// One tile of sea: columns 0..639, rows top..top + height - 1 of the canvas. `across` and
// `deep` squeeze the swell's length across and into the picture (1 when seen from above); the
// swell's wave numbers are whole numbers of the tile so that both edges meet.
struct Tile {
  int top, height;
  float across, deep;  // 1 seen from above; smaller toward the horizon
  float haze;          // 0 near, toward 1 the far sea takes the sky's paleness
  float mottle;        // strength of the broad light and dark patches of the wash
};

void PaintTile(Canvas& c, const Tile& tile, float yardsPerPixel, int seed) {
  const int w = c.Width();
  // Wavelength of the main swell and its cross sea, in pixels of this picture.
  const float swell = 34.0f / yardsPerPixel, chop = 15.0f / yardsPerPixel;
  auto waves = [&](float length, float ax, float ay, int& m, int& n) {
    // A train running along (ax, ay), rounded to whole periods of the tile.
    m = static_cast<int>(std::lround(ax * static_cast<float>(w) / (length * tile.across)));
    n = static_cast<int>(std::lround(ay * static_cast<float>(tile.height) / (length * tile.deep)));
    if (m == 0 && n == 0) n = 1;
  };
  // Ripples keep their size in pixels, so that the closer views have fine water too.
  const float ripple = std::min(chop * 0.7f, 13.0f);
  int m1, n1, m2, n2, m3, n3, m4, n4;
  waves(swell, 0.55f, 0.83f, m1, n1);
  waves(swell * 0.8f, -0.35f, 0.94f, m2, n2);
  waves(chop, 0.9f, 0.45f, m3, n3);
  waves(ripple, 0.25f, 0.97f, m4, n4);
  // The lattice of the warping and mottling noise: whole cells across and down the tile.
  const int cellsX = std::max(2, static_cast<int>(std::lround(static_cast<float>(w) / (swell * 1.6f * tile.across))));
  const int cellsY = std::max(1, static_cast<int>(std::lround(static_cast<float>(tile.height) / (swell * 1.6f * tile.deep))));
  const int rippleX = std::max(4, static_cast<int>(std::lround(static_cast<float>(w) / (ripple * 1.5f * tile.across))) / 4 * 4);
  const int rippleY = std::max(4, static_cast<int>(std::lround(static_cast<float>(tile.height) / (ripple * 1.5f * tile.deep))) / 4 * 4);
  auto height = [&](int x, int y) {
    const float u = static_cast<float>(x) / static_cast<float>(w);
    const float v = static_cast<float>(y) / static_cast<float>(tile.height);
    const float warp = (TileFractal(u * cellsX, v * cellsY, cellsX, cellsY, 3, seed) - 0.5f) * 5.0f;
    const float warp2 = (TileFractal(u * cellsX, v * cellsY, cellsX, cellsY, 2, seed + 40) - 0.5f) * 4.0f;
    const float a = std::sin(kTwoPi * (static_cast<float>(m1) * u + static_cast<float>(n1) * v) + warp);
    const float b = std::sin(kTwoPi * (static_cast<float>(m2) * u + static_cast<float>(n2) * v) + warp2);
    const float d = std::sin(kTwoPi * (static_cast<float>(m3) * u + static_cast<float>(n3) * v) + warp * 0.6f + warp2);
    const float rippleWarp = (TileNoise(u * rippleX, v * rippleY, rippleX, rippleY, seed + 60) - 0.5f) * 7.0f;
    const float patches = TileNoise(u * rippleX * 0.25f, v * rippleY * 0.25f, std::max(1, rippleX / 4), std::max(1, rippleY / 4), seed + 61);
    const float e = std::sin(kTwoPi * (static_cast<float>(m4) * u + static_cast<float>(n4) * v) + rippleWarp) * patches;
    // Sharpened crests and broad troughs, as a swell runs.
    auto crest = [](float s) { return std::pow((s + 1) * 0.5f, 2.2f); };
    return crest(a) * 0.55f + crest(b) * 0.3f + crest(d) * 0.2f + crest(e) * 0.07f;
  };
  std::vector<float> h(static_cast<size_t>(w) * tile.height);
  for (int y = 0; y < tile.height; ++y) {
    for (int x = 0; x < w; ++x) h[static_cast<size_t>(y) * w + x] = height(x, y);
  }
  auto at = [&](int x, int y) {
    x = ((x % w) + w) % w;
    y = ((y % tile.height) + tile.height) % tile.height;
    return h[static_cast<size_t>(y) * w + x];
  };
  const int foamX = cellsX * 4 * std::max(1, static_cast<int>(std::lround(1 / yardsPerPixel))) / 2 + 2,
            foamY = cellsY * 4 * std::max(1, static_cast<int>(std::lround(1 / yardsPerPixel))) / 2 + 2;
  for (int y = 0; y < tile.height; ++y) {
    for (int x = 0; x < w; ++x) {
      const float u = static_cast<float>(x) / static_cast<float>(w);
      const float v = static_cast<float>(y) / static_cast<float>(tile.height);
      // Light from the upper left: faces turned to it are lit, the lee faces dark.
      // The slope is taken per wavelength, not per pixel, so that the squeezed far sea is
      // no harsher than the near.
      const float slope = ((at(x - 1, y) - at(x + 1, y)) * swell * tile.across +
                           (at(x, y - 1) - at(x, y + 1)) * swell * tile.deep) * (0.085f - 0.006f / yardsPerPixel);
      const float wash = TileFractal(u * cellsX * 0.5f + 0.3f, v * cellsY * 0.5f + 0.7f, std::max(1, cellsX / 2),
                                     std::max(1, cellsY / 2), 3, seed + 7);
      float tone = 0.36f + 0.14f * at(x, y) + 0.28f * slope + (wash - 0.5f) * tile.mottle;
      // Broken water on the highest crests, in patches.
      const float patch = TileFractal(u * foamX, v * foamY, foamX, foamY, 2, seed + 90);
      const float crest = at(x, y);
      // Flecks a few pixels across break the patches, whatever the scale.
      const float fleck = TileNoise(u * static_cast<float>(rippleX * 2), v * static_cast<float>(rippleY * 2), rippleX * 2,
                                    rippleY * 2, seed + 91);
      // Broken water grows in from the crest's line and the patch's heart, so a whitecap is
      // bright in the middle and frays at its edges.
      const float foam = std::clamp((crest - 0.76f) * 10, 0.0f, 1.0f) *
                         std::clamp((patch - 0.70f - tile.haze * 0.3f) * 12, 0.0f, 1.0f) * std::clamp(fleck * 2 - 0.6f, 0.0f, 1.0f);
      if (foam > 0) tone = std::max(tone, tone + (0.95f - tone) * foam);
      tone = tone * (1.0f - tile.haze) + (0.46f + 0.10f * (wash - 0.5f)) * tile.haze;
      c.Set(x, tile.top + y, SeaTone(tone));
    }
  }
}

// view=2d|3d, scale=1|2|4 (the board's pixels per yard the picture is made for), seed.
bool Sea(const RecipeContext& context, Canvas& c, std::string& why) {
  const std::string view = context.Text("view", "2d");
  const int scale = context.Number("scale", 1);
  const int seed = context.Number("seed", 11);
  if (c.Width() != 640 || c.Height() != 480 || (scale != 1 && scale != 2 && scale != 4)) {
    why = "the sea is 640 x 480 and made for 1, 2 or 4 pixels a yard";
    return false;
  }
  // At the lowest detail the picture also serves the levels below it, where a yard is less
  // than a pixel: its swell is drawn a little finer than the yard would give.
  const float yardsPerPixel = 1.0f / static_cast<float>(scale) * (scale == 1 ? 1.3f : 1.0f);
  if (view == "2d") {
    PaintTile(c, {0, 480, 1.0f, 1.0f, 0.0f, 0.40f}, yardsPerPixel, seed);
  } else if (view == "3d") {
    // The board's six sea bands, nearest at the bottom; the horizon lies about 500 rows above
    // the top, so lateral lengths shrink to about a half at the top and depth far more.
    const int tops[6] = {340, 235, 155, 90, 40, 0}, heights[6] = {140, 105, 80, 65, 50, 40};
    for (int band = 0; band < 6; ++band) {
      const float middle = static_cast<float>(tops[band]) + static_cast<float>(heights[band]) / 2;
      const float across = (middle + 504.0f) / 983.0f;
      const float deep = across * across * across * 0.55f;
      // The bands scroll apart, so broad patches would show their edges: the far sea is
      // mottled less.
      PaintTile(c, {tops[band], heights[band], across, deep, 0.02f * static_cast<float>(band), 0.16f}, yardsPerPixel,
                seed + band * 17);
    }
  } else {
    why = "view is 2d or 3d";
    return false;
  }
  PinTo(c, SeaIndices());
  return true;
}

const RecipeRegistrar kSea[] = {
    {"sea", Sea},
};

}  // namespace
