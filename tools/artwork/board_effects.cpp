// The shot effects of a broadside: gun smoke blowing out toward the eight points, the splash
// of a miss and the explosion of a hit, frame by frame.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "board_paint.h"
#include "recipes.h"

namespace {
using namespace board;

constexpr int kKey = 6;
constexpr float kPi = 3.14159265f;

struct Puff {
  float x, y, r;
};

// Billowing smoke: overlapping puffs with ragged edges, lit from the upper left.
bool SmokeAt(const std::vector<Puff>& puffs, float x, float y, Colour dark, Colour light, int seed, Colour& out) {
  for (const Puff& p : puffs) {
    const float dx = x - p.x, dy = y - p.y;
    const float edge = p.r * (0.8f + 0.4f * TileNoise(x * 0.9f, y * 0.9f, 64, 64, seed));
    const float d = std::sqrt(dx * dx + dy * dy);
    if (d < edge) {
      const float lit = std::clamp(0.6f - (dx + dy) / (2.5f * p.r) + 0.25f * (1 - d / edge), 0.0f, 1.0f);
      out = Mix(dark, light, lit);
      return true;
    }
  }
  return false;
}

// guns: 8 directions (N .. NW, where the broadside faces) x 3 frames of 15 x 15.
bool GunSmoke(const RecipeContext&, Canvas& c, std::string&) {
  constexpr int kCell = 15;
  const Colour smokeDark{30, 30, 31}, smokeLight{60, 60, 58};
  for (int d = 0; d < 8; ++d) {
    const float a = static_cast<float>(d) * kPi / 4;
    const float dx = std::sin(a), dy = -std::cos(a);
    for (int frame = 0; frame < 3; ++frame) {
      std::vector<Puff> puffs;
      const float grow = static_cast<float>(frame);
      for (int k = 0; k < 3; ++k) {
        const float along = 1.5f + static_cast<float>(k) * (1.6f + grow * 0.9f);
        const float r = 2.2f + grow * 0.9f - static_cast<float>(k) * 0.3f;
        const float side = (k == 1 ? 1.2f : -0.8f) * grow * 0.5f;
        puffs.push_back({7 + dx * along - dy * side, 7 + dy * along + dx * side, r});
      }
      PaintShape(
          c, d * (kCell + 1) + 1, frame * (kCell + 1) + 1, kCell, kCell,
          [&](float x, float y, Colour& colour) {
            // The muzzle flash in the first frame, dying to an ember in the second.
            const float fx = x - (7 + dx * 1.5f), fy = y - (7 + dy * 1.5f);
            const float flash = std::sqrt(fx * fx + fy * fy);
            if (frame == 0 && flash < 2.6f) {
              colour = flash < 1.3f ? Colour{63, 63, 60} : Colour{63, 52, 18};
              return true;
            }
            if (frame == 1 && flash < 1.2f) {
              colour = {60, 40, 12};
              return true;
            }
            return SmokeAt(puffs, x, y, smokeDark, Mix(smokeLight, smokeDark, grow * 0.15f), d * 3 + frame, colour);
          },
          kKey);
    }
  }
  PinOutsideCells(c, kCell, kCell, kKey);
  PinTo(c, FlagIndices());
  return true;
}

// splash: 6 frames of 10 x 21, the column of water rising, falling and spreading in foam.
bool Splash(const RecipeContext&, Canvas& c, std::string&) {
  constexpr int kW = 10, kH = 21;
  const float heights[6] = {6, 14, 19, 16, 9, 3};
  const float widths[6] = {2.0f, 2.6f, 3.0f, 3.6f, 4.4f, 4.8f};
  for (int frame = 0; frame < 6; ++frame) {
    PaintShape(
        c, 1, frame * (kH + 1) + 1, kW, kH,
        [&](float x, float y, Colour& colour) {
          const float base = 20.5f, cx = 5;
          const float h = heights[frame], w = widths[frame];
          const float up = base - y;
          if (up < 0) return false;
          // A column narrowing to its top; in the later frames it breaks up into drops.
          const float half = w * (1 - 0.55f * std::min(1.0f, up / std::max(h, 1.0f)));
          const bool column = up < h && std::abs(x - cx) < half;
          const bool rim = up < 1.8f && std::abs(x - cx) < w + 0.5f;
          if (!column && !rim) return false;
          if (frame >= 3 && up > 2 && Random(static_cast<int>(x * 2), static_cast<int>(y * 2), frame) < 0.35f) return false;
          const float lit = std::clamp(0.85f - (x - cx) * 0.08f - up * 0.01f, 0.0f, 1.0f);
          colour = Mix({30, 42, 46}, {62, 63, 63}, lit);
          return true;
        },
        kKey);
  }
  PinOutsideCells(c, kW, kH, kKey);
  PinTo(c, SpriteIndices());
  return true;
}

// explode: 5 frames of 39 x 39 centred on the target: the flash, the fireball, fire and smoke
// with flying timber, then the smoke drifting away.
bool Explosion(const RecipeContext&, Canvas& c, std::string&) {
  constexpr int kCell = 39;
  const Colour white{63, 63, 58}, yellow{63, 56, 20}, orange{60, 34, 6}, red{44, 8, 3};
  const Colour smokeDark{12, 11, 11}, smokeLight{42, 41, 40};
  for (int frame = 0; frame < 5; ++frame) {
    std::vector<Puff> smoke;
    for (int k = 0; k < 7; ++k) {
      const float a = static_cast<float>(k) * 0.9f + static_cast<float>(frame);
      const float spread = 3.0f + static_cast<float>(frame) * 2.5f;
      smoke.push_back({19 + std::cos(a) * spread, 19 + std::sin(a) * spread * 0.8f - static_cast<float>(frame) * 1.5f,
                       3.0f + static_cast<float>(frame) * 1.6f});
    }
    const float fire[5] = {5, 11, 13, 7, 0};
    PaintShape(
        c, 1, frame * (kCell + 1) + 1, kCell, kCell,
        [&](float x, float y, Colour& colour) {
          const float dx = x - 19.5f, dy = y - 19.5f;
          const float r = std::sqrt(dx * dx + dy * dy);
          const float ragged = fire[frame] * (0.75f + 0.5f * TileNoise(x * 0.5f, y * 0.5f, 64, 64, frame + 20));
          if (r < ragged) {
            const float t = r / ragged;
            colour = t < 0.35f ? white : t < 0.6f ? Mix(white, yellow, (t - 0.35f) * 4) : t < 0.85f ? Mix(yellow, orange, (t - 0.6f) * 4) : Mix(orange, red, (t - 0.85f) * 6);
            return true;
          }
          // Flying timber and sparks.
          if (frame >= 1 && frame <= 3 && Random(static_cast<int>(x), static_cast<int>(y), frame + 50) < 0.02f && r < 8 + frame * 5) {
            colour = frame == 1 ? yellow : Colour{20, 12, 6};
            return true;
          }
          if (frame == 0) return false;
          if (frame == 4 && TileNoise(x * 0.35f, y * 0.35f, 64, 64, 77) < 0.45f) return false;
          return SmokeAt(smoke, x, y, smokeDark, smokeLight, frame + 30, colour);
        },
        kKey);
  }
  PinOutsideCells(c, kCell, kCell, kKey);
  PinTo(c, FlagIndices());
  return true;
}

const RecipeRegistrar kEffects[] = {
    {"gunsmoke", GunSmoke},
    {"splash", Splash},
    {"explosion", Explosion},
};

}  // namespace
