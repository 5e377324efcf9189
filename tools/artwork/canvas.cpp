/*
 * Colours are mixed and stored as floats on a canvas, then Quantise turns them into one palette
 * index per pixel. Painting goes through Set or Pin, which both ignore points outside the canvas.
 * A pin outranks the colour at its pixel whatever the order of the calls, since the two are stored
 * apart and only Quantise brings them together.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

Colour Mix(Colour a, Colour b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// The result isn't clamped, so factors above 1 may pass 63; Quantise clamps at the end.
Colour Scale(Colour c, float f) { return {c.r * f, c.g * f, c.b * f}; }

// pinned_ takes its size from colours_, so colours_ must be declared first in the class. -1 means
// not pinned.
Canvas::Canvas(int width, int height)
    : width_(width), height_(height), colours_(static_cast<size_t>(width) * height), pinned_(colours_.size(), -1) {}

void Canvas::Set(int x, int y, Colour c) {
  if (Inside(x, y)) colours_[Index(x, y)] = c;
}

void Canvas::Pin(int x, int y, int paletteIndex) {
  if (Inside(x, y)) pinned_[Index(x, y)] = paletteIndex;
}

void Canvas::FillRect(int x0, int y0, int x1, int y1, Colour c) {
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) Set(x, y, c);
  }
}

namespace {
float Hash(int x, int y, int seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               static_cast<uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}
float Smooth(float t) { return t * t * (3 - 2 * t); }
}  // namespace

float Noise(float x, float y, int seed) {
  // floor, not truncation, keeps the lattice even below zero: x = -0.25 gives cell -1 and fraction
  // 0.75.
  const int ix = static_cast<int>(std::floor(x));
  const int iy = static_cast<int>(std::floor(y));
  const float fx = Smooth(x - static_cast<float>(ix));
  const float fy = Smooth(y - static_cast<float>(iy));
  const float top = Hash(ix, iy, seed) + (Hash(ix + 1, iy, seed) - Hash(ix, iy, seed)) * fx;
  const float bottom = Hash(ix, iy + 1, seed) + (Hash(ix + 1, iy + 1, seed) - Hash(ix, iy + 1, seed)) * fx;
  return top + (bottom - top) * fy;
}

// At least one index must stay out of excluded, or an unpinned pixel has no candidate. Pins may
// still use excluded indices.
std::vector<uint8_t> Quantise(const Canvas& canvas, const uint8_t* table, const std::vector<int>& excluded) {
  static const float kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  std::vector<int> candidates;
  for (int i = 0; i < 256; ++i) {
    if (std::find(excluded.begin(), excluded.end(), i) == excluded.end()) candidates.push_back(i);
  }
  std::map<uint32_t, uint8_t> nearest;
  std::vector<uint8_t> out(static_cast<size_t>(canvas.Width()) * canvas.Height());
  for (int y = 0; y < canvas.Height(); ++y) {
    for (int x = 0; x < canvas.Width(); ++x) {
      uint8_t& pixel = out[static_cast<size_t>(y) * canvas.Width() + x];
      if (canvas.Pinned(x, y) >= 0) {
        pixel = static_cast<uint8_t>(canvas.Pinned(x, y));
        continue;
      }
      // The ordered dither shifts all three components alike, from -0.75 to about +0.66, so flat
      // areas between two palette colours become a pattern.
      const float d = (kBayer[y & 3][x & 3] / 16.0f - 0.5f) * 1.5f;
      const Colour c = canvas.Get(x, y);
      auto component = [d](float v) { return static_cast<int>(std::clamp(std::lround(v + d), 0L, 63L)); };
      const int r = component(c.r), g = component(c.g), b = component(c.b);
      // Six bits per component make the key unique, so each distinct colour is searched for once.
      const uint32_t key = static_cast<uint32_t>(r << 12 | g << 6 | b);
      auto known = nearest.find(key);
      if (known == nearest.end()) {
        int best = candidates.front();
        long bestDistance = std::numeric_limits<long>::max();
        for (int i : candidates) {
          const long dr = r - table[i * 3], dg = g - table[i * 3 + 1], db = b - table[i * 3 + 2];
          const long distance = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
          // Strict comparison gives ties to the lowest index.
          if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
          }
        }
        known = nearest.emplace(key, static_cast<uint8_t>(best)).first;
      }
      pixel = known->second;
    }
  }
  return out;
}
