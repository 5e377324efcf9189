/*
 * Turns noise and shape functions into pixels held to chosen palette indices. A pixel's pin links
 * the steps: a negative pin means its colour is still to be matched, any other is final.
 * PaintShape pins the key around a shape and leaves the painted pixels open; PinTo then matches
 * the open ones against an allowed list, so it has to run after the painting. The noise rests on a
 * hash without stored state, so equal seeds give equal pictures.
 */
#include "board_paint.h"

#include <algorithm>
#include <cmath>

#include "services/palette_tables.h"

namespace board {

namespace {
uint32_t Mix32(uint32_t h) {
  h ^= h >> 16;
  h *= 0x7feb352du;
  h ^= h >> 15;
  h *= 0x846ca68bu;
  h ^= h >> 16;
  return h;
}
float Smooth(float t) { return t * t * (3 - 2 * t); }
// The remainder of a negative number is negative in C++, hence the second step: with period 5, -1
// gives -1, then 4. The period must be above zero.
int Wrap(int v, int period) { return ((v % period) + period) % period; }
}  // namespace

float Random(int a, int b, int seed) {
  const uint32_t h = Mix32(static_cast<uint32_t>(a) * 0x9E3779B1u ^ Mix32(static_cast<uint32_t>(b) + 0x85EBCA77u) ^
                           Mix32(static_cast<uint32_t>(seed) * 0xC2B2AE3Du));
  return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

// Blends the random values of the four lattice corners around the point. Corner numbers wrap, so
// with periodX 4 a point at x 3.5 lies between columns 3 and 0, which closes the seam. Floor,
// unlike a plain cast, keeps the fractions in 0..1 for negative coordinates.
float TileNoise(float x, float y, int periodX, int periodY, int seed) {
  const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
  const float fx = Smooth(x - static_cast<float>(ix)), fy = Smooth(y - static_cast<float>(iy));
  auto at = [&](int cx, int cy) { return Random(Wrap(cx, periodX), Wrap(cy, periodY), seed); };
  const float top = at(ix, iy) + (at(ix + 1, iy) - at(ix, iy)) * fx;
  const float bottom = at(ix, iy + 1) + (at(ix + 1, iy + 1) - at(ix, iy + 1)) * fx;
  return top + (bottom - top) * fy;
}

// Coordinates and periods double together, so each octave still repeats over the same distance.
// Dividing by the summed weights, 1.75 for three octaves, keeps the result in 0..1; at least one
// octave is needed, or this is 0 / 0.
float TileFractal(float x, float y, int periodX, int periodY, int octaves, int seed) {
  float sum = 0, weight = 0, amplitude = 1;
  for (int o = 0; o < octaves; ++o) {
    sum += TileNoise(x, y, periodX, periodY, seed + o * 131) * amplitude;
    weight += amplitude;
    amplitude *= 0.5f;
    x *= 2;
    y *= 2;
    periodX *= 2;
    periodY *= 2;
  }
  return sum / weight;
}

Colour PaletteColour(int index) {
  const uint8_t* t = BuiltInTable(kBattleTable);
  return {static_cast<float>(t[index * 3]), static_cast<float>(t[index * 3 + 1]), static_cast<float>(t[index * 3 + 2])};
}

const std::vector<int>& SeaIndices() {
  static const std::vector<int> indices = [] {
    std::vector<int> v;
    for (int i = colour::kBoardSeaFirst; i <= colour::kBoardSeaLast; ++i) {
      if (i != colour::kNotLitByFlash) v.push_back(i);
    }
    return v;
  }();
  return indices;
}

Colour SeaTone(float t) {
  const std::vector<int>& sea = SeaIndices();
  const float at = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(sea.size() - 1);
  // Stops one short of the last entry so that low + 1 exists: with 23 colours, t = 1 gives at =
  // 22, low = 21 and a full step to the last.
  const int low = std::min(static_cast<int>(at), static_cast<int>(sea.size()) - 2);
  return Mix(PaletteColour(sea[low]), PaletteColour(sea[low + 1]), at - static_cast<float>(low));
}

void PinTo(Canvas& c, const std::vector<int>& allowed) {
  std::vector<int> excluded;
  for (int i = 0; i < 256; ++i) {
    if (std::find(allowed.begin(), allowed.end(), i) == allowed.end()) excluded.push_back(i);
  }
  const std::vector<uint8_t> pixels = Quantise(c, BuiltInTable(kBattleTable), excluded);
  for (int y = 0; y < c.Height(); ++y) {
    for (int x = 0; x < c.Width(); ++x) {
      if (c.Pinned(x, y) < 0) c.Pin(x, y, pixels[static_cast<size_t>(y) * c.Width() + x]);
    }
  }
}

const std::vector<int>& SpriteIndices() {
  static const std::vector<int> indices = [] {
    std::vector<int> v;
    for (int i = 16; i < 256; ++i) {
      if (i >= colour::kAccentFirst && i <= colour::kAccentLast) continue;
      if (std::find(std::begin(colour::kReserved), std::end(colour::kReserved), i) != std::end(colour::kReserved)) continue;
      v.push_back(i);
    }
    return v;
  }();
  return indices;
}

}  // namespace board

namespace board {

void PaintShape(Canvas& c, int left, int top, int w, int h, const ShapeAt& at, int key,
                const Colour* outline) {
  constexpr int kGrid = 4;
  std::vector<int> covered(static_cast<size_t>(w) * h);
  std::vector<Colour> colours(covered.size());
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      Colour sum{};
      int count = 0;
      for (int j = 0; j < kGrid; ++j) {
        for (int i = 0; i < kGrid; ++i) {
          Colour sample;
          const float sx = static_cast<float>(x) + (static_cast<float>(i) + 0.5f) / kGrid;
          const float sy = static_cast<float>(y) + (static_cast<float>(j) + 0.5f) / kGrid;
          if (at(sx, sy, sample)) {
            sum = {sum.r + sample.r, sum.g + sample.g, sum.b + sample.b};
            ++count;
          }
        }
      }
      // Eight of the 16 samples are enough. The mean below counts covered samples alone, so the
      // background does not tint an edge pixel.
      covered[static_cast<size_t>(y) * w + x] = count * 2 >= kGrid * kGrid;
      if (count > 0) colours[static_cast<size_t>(y) * w + x] = Scale(sum, 1.0f / static_cast<float>(count));
    }
  }
  auto isCovered = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h && covered[static_cast<size_t>(y) * w + x]; };
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (isCovered(x, y)) {
        // Lifts a pin left by PinAll, so that a later PinTo matches this colour.
        c.Pin(left + x, top + y, -1);
        c.Set(left + x, top + y, colours[static_cast<size_t>(y) * w + x]);
      } else if (outline && (isCovered(x - 1, y) || isCovered(x + 1, y) || isCovered(x, y - 1) || isCovered(x, y + 1))) {
        c.Pin(left + x, top + y, -1);
        c.Set(left + x, top + y, *outline);
      } else {
        c.Pin(left + x, top + y, key);
      }
    }
  }
}

void PinAll(Canvas& c, int key) {
  for (int y = 0; y < c.Height(); ++y) {
    for (int x = 0; x < c.Width(); ++x) c.Pin(x, y, key);
  }
}

void PinOutsideCells(Canvas& c, int cellWidth, int cellHeight, int key) {
  for (int y = 0; y < c.Height(); ++y) {
    for (int x = 0; x < c.Width(); ++x) {
      // Cells start at column 1 and repeat every cellWidth + 1. With cells 18 wide on a canvas of
      // 100, column 95 is a grid line and the cell after it would need column 113, so 96 to 99 are
      // pinned too.
      const bool onGrid = x % (cellWidth + 1) == 0 || y % (cellHeight + 1) == 0;
      const bool beyond = x / (cellWidth + 1) * (cellWidth + 1) + cellWidth >= c.Width() ||
                          y / (cellHeight + 1) * (cellHeight + 1) + cellHeight >= c.Height();
      if (onGrid || beyond) c.Pin(x, y, key);
    }
  }
}

const std::vector<int>& FlagIndices() {
  static const std::vector<int> indices = [] {
    std::vector<int> v = SpriteIndices();
    // These lie below 16, where SpriteIndices starts, so none is listed twice.
    for (int plain : {1, 4, 9, 12, 14}) v.push_back(plain);
    return v;
  }();
  return indices;
}

}  // namespace board
