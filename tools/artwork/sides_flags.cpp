// The ensigns of the four nations, and the flag plates of the end-of-battle and scenario
// screens (image library SCENARIO): the victor's flying, the vanquished's struck.
#include "sides_flags.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "paint.h"
#include "recipes.h"

namespace flags {

namespace {

const Colour kRed{46, 5, 6};
const Colour kWhite{60, 60, 56};
const Colour kBlue{4, 8, 32};
const Colour kYellow{60, 47, 6};

// The cloth's colour at a point u, v (0..1 across the fly and down the hoist).
Colour EnsignColour(int nation, float u, float v, int w, int h) {
  switch (nation) {
    case 0: {  // fifteen stripes and the stars of the time, fewer stripes when small
      const int stripes = h >= 40 ? 15 : 7;
      const bool canton = u < 0.42f && v < 8.0f / 15.0f;
      if (canton) {
        // Rows of stars on the blue.
        const float sx = u / 0.42f * 5.0f, sy = v / (8.0f / 15.0f) * 3.0f;
        const float fx = sx - std::floor(sx) - 0.5f, fy = sy - std::floor(sy) - 0.5f;
        const float star = h >= 40 ? 0.22f : 0.3f;
        return fx * fx + fy * fy < star * star ? kWhite : kBlue;
      }
      return static_cast<int>(v * static_cast<float>(stripes)) % 2 == 0 ? kRed : kWhite;
    }
    case 1: {  // the union: crosses of the three kingdoms on blue
      const float aspect = static_cast<float>(w) / static_cast<float>(std::max(1, h));
      const float x = (u - 0.5f) * aspect, y = v - 0.5f;
      const float diag1 = std::abs(x - y * aspect) / aspect, diag2 = std::abs(x + y * aspect) / aspect;
      const float cross = std::min(std::abs(x) / aspect, std::abs(y));
      if (std::abs(x) / aspect < 0.06f || std::abs(y) < 0.1f) return kRed;
      if (cross < 0.16f && (std::abs(x) / aspect < 0.1f || std::abs(y) < 0.16f)) return kWhite;
      const float diag = std::min(diag1, diag2);
      if (diag < 0.04f) return kRed;
      if (diag < 0.1f) return kWhite;
      return kBlue;
    }
    case 2:  // the tricolour
      return u < 1.0f / 3.0f ? kBlue : u < 2.0f / 3.0f ? kWhite : kRed;
    case 3: {  // red, gold twice as broad, red; the arms on the gold near the hoist
      if (v < 0.25f || v >= 0.75f) return kRed;
      const float ax = (u - 0.3f) * static_cast<float>(w) / static_cast<float>(std::max(1, h)), ay = v - 0.5f;
      if (ax * ax * 4 + ay * ay * 9 < 0.08f) return Mix(kRed, kYellow, 0.55f);
      return kYellow;
    }
    default:
      return kWhite;
  }
}

}  // namespace

int NationOfName(const std::string& name) {
  if (name == "american") return 0;
  if (name == "british") return 1;
  if (name == "french") return 2;
  if (name == "spanish") return 3;
  return -1;
}

void PaintEnsign(Canvas& c, int nation, int x0, int y0, int w, int h, float wave, bool struck, int seed) {
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(w);
      const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(h);
      // The cloth ripples more towards the fly.
      const float ripple = std::sin(u * 9.0f + v * 2.0f) * wave * u;
      const float shiftedV = std::clamp(v + ripple * 0.025f, 0.0f, 0.999f);
      Colour cloth = EnsignColour(nation, u, shiftedV, w, h);
      cloth = Scale(cloth, 1.0f + ripple * 0.1f);
      if (struck) {
        const float smoke = Noise(static_cast<float>(x) * 0.15f, static_cast<float>(y) * 0.15f, seed);
        cloth = Mix(cloth, Colour{10, 9, 8}, 0.25f + 0.35f * smoke);
        // The fly is torn away in a ragged edge, and shot has gone through.
        const float tear = 0.78f + 0.18f * Noise(static_cast<float>(y) * 0.35f, 0.5f, seed + 3);
        const float hx = u - 0.55f, hy = v - 0.35f;
        if (u > tear || hx * hx + hy * hy < 0.004f) continue;
      }
      c.Set(x0 + x, y0 + y, cloth);
    }
  }
}

namespace {

// A flag plate: the ensign on its staff in a frame, for the victor (flying, a brass frame)
// or the vanquished (struck, smoke-stained, in a frame of dark iron).
bool FlagPlate(const RecipeContext& context, Canvas& c, std::string& why) {
  const int nation = NationOfName(context.Text("nation"));
  if (nation < 0) {
    why = "nation must be american, british, french or spanish";
    return false;
  }
  const bool struck = context.Text("fate", "victor") == "vanquished";
  const int frame = context.Number("frame", 4);
  const int seed = context.Number("seed", 11) + nation;
  // The sky behind: evening for the victor, powder smoke for the vanquished.
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) {
      const float t = static_cast<float>(y) / static_cast<float>(c.Height());
      const Colour sky = struck ? Mix(Colour{22, 21, 20}, Colour{12, 11, 10}, t) : Mix(Colour{30, 38, 52}, Colour{52, 42, 30}, t);
      const float cloud = Noise(static_cast<float>(x) * 0.08f, static_cast<float>(y) * 0.12f, seed + 5);
      c.Set(x, y, Mix(sky, struck ? Colour{30, 29, 27} : Colour{56, 54, 50}, cloud * 0.35f));
    }
  // The staff and its truck.
  const int staffX = frame + 5;
  for (int y = frame + 2; y < c.Height() - frame; ++y) {
    c.Set(staffX, y, Colour{20, 12, 5});
    c.Set(staffX + 1, y, Colour{36, 24, 12});
  }
  c.FillRect(staffX - 1, frame + 1, staffX + 2, frame + 2, paint::kBrassLight);
  // The ensign: hoisted high, or hauled halfway down.
  const int w = c.Width() - 2 * frame - 14, h = (c.Height() - 2 * frame) * 3 / 5;
  const int top = struck ? c.Height() / 2 - h / 2 + 4 : frame + 4;
  PaintEnsign(c, nation, staffX + 2, top, w, h, struck ? 0.3f : 1.0f, struck, seed);
  // The frame.
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) {
      const int fromEdge = std::min({x, y, c.Width() - 1 - x, c.Height() - 1 - y});
      if (fromEdge >= frame) continue;
      const Colour rim = struck ? Colour{14, 14, 15} : Mix(paint::kBrassDark, paint::kBrassLight, 0.6f);
      const bool lit = x + y < c.Width() / 2 + c.Height() / 2 && (x < frame || y < frame);
      c.Set(x, y, Scale(rim, lit ? 1.3f : 0.7f));
    }
  return true;
}

// A small ensign in a thin dark border: the crew and repair screens' side flag.
bool SideFlag(const RecipeContext& context, Canvas& c, std::string& why) {
  const int nation = NationOfName(context.Text("nation"));
  if (nation < 0) {
    why = "nation must be american, british, french or spanish";
    return false;
  }
  c.FillRect(0, 0, c.Width() - 1, c.Height() - 1, Colour{6, 4, 2});
  PaintEnsign(c, nation, 1, 1, c.Width() - 2, c.Height() - 2, 0.6f, false, 3);
  return true;
}

const RecipeRegistrar kFlags[] = {
    {"flag_plate", FlagPlate},
    {"side_flag", SideFlag},
};

}  // namespace

}  // namespace flags
