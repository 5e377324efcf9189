// The small sheets of the battle board: the off-board arrows, the nations' pennants and the
// marks laid over a ship (gunnery target, grapple target, struck).
#include <algorithm>
#include <cmath>
#include <string>

#include "board_paint.h"
#include "paint.h"
#include "recipes.h"
#include "services/palette_tables.h"

namespace {
using namespace board;

constexpr int kKey = 6;
constexpr float kPi = 3.14159265f;
const Colour kDark{5, 5, 6};

// Eight brass arrows ringing the compass, pointing North, NorthEast ... NorthWest.
bool Arrows(const RecipeContext&, Canvas& c, std::string&) {
  PinAll(c, kKey);
  constexpr int kCell = 18;
  for (int k = 0; k < 8; ++k) {
    const float a = static_cast<float>(k) * kPi / 4;
    const float dx = std::sin(a), dy = -std::cos(a);
    PaintShape(
        c, k * (kCell + 1) + 1, 1, kCell, kCell,
        [&](float x, float y, Colour& colour) {
          const float px = x - 9, py = y - 9;
          const float u = px * dx + py * dy, v = -px * dy + py * dx;  // along the arrow, across it
          const bool head = u > 0.5f && u < 7.5f && std::abs(v) < (7.5f - u) * 0.95f;
          const bool shaft = u > -7.0f && u <= 0.5f && std::abs(v) < 2.2f;
          if (!head && !shaft) return false;
          // Lit from the upper left.
          const float light = std::clamp(0.55f - (px + py) * 0.05f + (v > 0 ? -0.15f : 0.15f), 0.0f, 1.0f);
          colour = Mix(paint::kBrassDark, paint::kBrassLight, light);
          return true;
        },
        kKey, &kDark);
  }
  PinTo(c, SpriteIndices());
  return true;
}

// The pennants of the four nations in the order British, American, French, Spanish: the
// colours at the hoist, then a streamer that tapers away to the right.
bool Pennants(const RecipeContext&, Canvas& c, std::string&) {
  PinAll(c, 0);
  constexpr int kRed = 4, kBright = 12, kWhite = 255, kBlue = 1, kYellow = 14;
  for (int nation = 0; nation < 4; ++nation) {
    const int left = nation * 65 + 1, top = 1;
    auto put = [&](int x, int y, int index) { c.Pin(left + x, top + y, index); };
    for (int x = 0; x < 64; ++x) {
      for (int y = 0; y < 4; ++y) {
        int colour = -1;
        if (x < 22) {
          switch (nation) {
            case 0:  // red ensign with the union at the hoist
              colour = kRed;
              if (x < 9) colour = (x == 4 || y == 1) ? kBright : ((x + y) % 3 == 0 ? kWhite : kBlue);
              break;
            case 1:  // stars on blue over stripes
              colour = (y % 2 == 0) ? kBright : kWhite;
              if (x < 8 && y < 2) colour = ((x + y) % 2 == 0) ? kWhite : kBlue;
              break;
            case 2:  // the tricolour
              colour = x < 7 ? kBlue : x < 15 ? kWhite : kBright;
              break;
            default:  // red, gold, red
              colour = (y == 0 || y == 3) ? kRed : kYellow;
              break;
          }
        } else {
          // The streamer narrows to two rows, then one that waves.
          const bool two = x < 42 && (y == 1 || y == 2);
          const int waving = 1 + (std::sin(static_cast<float>(x) * 0.55f) > 0 ? 1 : 0);
          if (!two && !(x >= 42 && y == waving)) continue;
          switch (nation) {
            case 0: colour = kRed; break;
            case 1: colour = y == 1 ? kBright : kWhite; break;
            case 2: colour = x < 36 ? kBlue : x < 50 ? kWhite : kBright; break;
            default: colour = y == 1 ? kRed : kYellow; break;
          }
        }
        if (colour >= 0) put(x, y, colour);
      }
    }
  }
  return true;
}

// The marks laid over a ship, 73 x 71, centred on the picture.
bool Target(const RecipeContext&, Canvas& c, std::string&) {
  PinAll(c, kKey);
  const float cx = 36, cy = 35;
  for (int y = 0; y < c.Height(); ++y) {
    for (int x = 0; x < c.Width(); ++x) {
      const float dx = static_cast<float>(x) - cx, dy = static_cast<float>(y) - cy;
      const float r = std::sqrt(dx * dx + dy * dy);
      const bool ring = std::abs(r - 31) < 1.3f || std::abs(r - 19) < 1.1f;
      const bool tick = (std::abs(dx) < 1.1f || std::abs(dy) < 1.1f) && r > 22 && r < 35.5f;
      if (ring || tick) c.Pin(x, y, (dx + dy > 0) ? colour::kSeeThroughDarkRed : colour::kSeeThroughRed);
    }
  }
  // A black edge keeps the red legible on the sea and the sails.
  for (int y = 0; y < c.Height(); ++y) {
    for (int x = 0; x < c.Width(); ++x) {
      if (c.Pinned(x, y) != kKey) continue;
      for (auto [nx, ny] : {std::pair{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}}) {
        if (c.Inside(nx, ny) && (c.Pinned(nx, ny) == colour::kSeeThroughRed || c.Pinned(nx, ny) == colour::kSeeThroughDarkRed)) {
          c.Pin(x, y, colour::kBlack);
          break;
        }
      }
    }
  }
  return true;
}

// A grappling iron on its line.
bool Grapple(const RecipeContext&, Canvas& c, std::string&) {
  const Colour ironDark{12, 13, 15}, ironLight{40, 42, 44};
  PaintShape(
      c, 0, 0, c.Width(), c.Height(),
      [&](float x, float y, Colour& colour) {
        const float cx = 36;
        // The line, curling from the ring up and to the right.
        const float t = (x - 40) / 26;
        const float lineY = 18 - 10 * std::sin(t * kPi) - t * 8;
        if (x > 38 && x < 68 && std::abs(y - lineY) < 1.4f) {
          colour = Mix({24, 19, 10}, {52, 46, 30}, 0.5f + 0.5f * std::sin(x * 1.7f));
          return true;
        }
        const float ringR = std::hypot(x - cx, y - 16);
        const bool ring = std::abs(ringR - 4.2f) < 1.4f;
        const bool shank = std::abs(x - cx) < 1.8f && y > 19 && y < 52;
        const float armR = std::hypot(x - cx, y - 38);
        const float armAngle = std::atan2(y - 38, x - cx);
        const bool arms = std::abs(armR - 14) < 1.8f && armAngle > 0.2f && armAngle < kPi - 0.2f;
        const bool barbs = (std::hypot(x - (cx + 13.2f), y - 40.5f) < 3.0f && y < 41) ||
                           (std::hypot(x - (cx - 13.2f), y - 40.5f) < 3.0f && y < 41);
        const bool front = std::abs(x - cx) < 1.6f && y >= 52 && y < 56;
        // The two flukes turned toward and away from the eye, foreshortened.
        auto segment = [&](float x0, float y0, float x1, float y1, float width) {
          const float vx = x1 - x0, vy = y1 - y0;
          const float along = std::clamp(((x - x0) * vx + (y - y0) * vy) / (vx * vx + vy * vy), 0.0f, 1.0f);
          return std::hypot(x - (x0 + vx * along), y - (y0 + vy * along)) < width;
        };
        const bool turned = segment(cx, 51, cx - 6, 44, 1.6f) || segment(cx, 51, cx + 6, 44, 1.6f);
        if (!(ring || shank || arms || barbs || front || turned)) return false;
        colour = Mix(ironDark, ironLight, std::clamp(0.7f - (x - cx) * 0.04f - (y - 30) * 0.01f, 0.0f, 1.0f));
        return true;
      },
      kKey, &kDark);
  PinTo(c, SpriteIndices());
  return true;
}

// A white flag on its staff: the ship has struck.
bool Struck(const RecipeContext&, Canvas& c, std::string&) {
  PaintShape(
      c, 0, 0, c.Width(), c.Height(),
      [&](float x, float y, Colour& colour) {
        if (std::abs(x - 24) < 1.3f && y > 10 && y < 62) {
          colour = Mix(paint::kDarkWood, paint::kLightWood, 0.6f);
          return true;
        }
        const float wave = std::sin((x - 25) * 0.22f) * 3.0f * (x - 25) / 30;
        if (x > 25 && x < 58 && y > 12 + wave && y < 34 + wave) {
          const float fold = 0.5f + 0.5f * std::cos((x - 25) * 0.22f);
          colour = Mix({44, 44, 42}, {63, 63, 61}, fold);
          return true;
        }
        return false;
      },
      kKey, &kDark);
  PinTo(c, SpriteIndices());
  return true;
}

const RecipeRegistrar kMarks[] = {
    {"arrows", Arrows}, {"pennants", Pennants}, {"target", Target}, {"grapple", Grapple}, {"struck", Struck},
};

}  // namespace
