// The map view's and the battle screen's floating pictures (image library BATLWIN): the
// compass rose with each point lit, the wind arrows, the ship's heading in the rose's middle,
// the telescope, the chest and the steering wheel.
#include <algorithm>
#include <cmath>

#include "battle_shapes.h"
#include "paint.h"
#include "recipes.h"
#include "services/palette_tables.h"

namespace {
using namespace paint;
using namespace shapes;

constexpr float kPi = 3.14159265f;
const Colour kRoseDark{20, 12, 4};
const Colour kLit{54, 12, 6};
const Colour kMast{22, 13, 5};

// Compass point k (0 North, clockwise) as an angle on the screen (y grows downwards).
P Towards(float cx, float cy, int point, float radius) {
  const float a = point * kPi / 4;
  return {cx + radius * std::sin(a), cy - radius * std::cos(a)};
}

// The rose, its centre at (cx, cy) of the canvas; point `lit` (0..7, -1 none) glows red.
void Rose(Canvas& c, float cx, float cy, int lit) {
  Disc(c, cx, cy, 43.5f, kBrassDark);
  Ring(c, cx, cy, 42.f, 2.f, kBrassLight);
  Disc(c, cx, cy, 39.5f, kParchmentLight);
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x)
      if (std::hypot(x + 0.5f - cx, y + 0.5f - cy) <= 39.5f)
        c.Set(x, y, Parchment(static_cast<int>(x - cx + 44), static_cast<int>(y - cy + 44), 88, 88, 51));
  Ring(c, cx, cy, 30.f, 1.f, Mix(kInk, kParchmentDark, 0.5f));
  // Each point is two half-arms, one shaded: the long cardinal points over the short ones.
  for (int pass = 0; pass < 2; ++pass) {
    for (int k = pass == 0 ? 1 : 0; k < 8; k += 2) {
      const float length = k % 2 ? 27.f : 38.f, width = k % 2 ? 6.f : 8.f;
      const P tip = Towards(cx, cy, k, length);
      const P left = Towards(cx, cy, (k + 7) % 8, width), right = Towards(cx, cy, (k + 1) % 8, width);
      const bool glow = k == lit;
      Polygon(c, {{cx, cy}, tip, left}, glow ? kLit : (k % 2 ? Mix(kBrassDark, kBrassLight, 0.4f) : kRoseDark));
      Polygon(c, {{cx, cy}, tip, right}, glow ? Mix(kLit, Colour{63, 40, 30}, 0.4f) : (k % 2 ? kBrassLight : kBrassDark));
    }
  }
  // The fleur-de-lis stands for North: a small mark at the top of the ring.
  Disc(c, cx, cy - 41.f, 1.8f, lit == 0 ? kLit : kInk);
}

bool Compass(const RecipeContext& context, Canvas& c, std::string&) {
  SeeThrough(c);
  Rose(c, 44.f, 44.f, context.Number("lit", -1));
  KeepPainted(c);
  return true;
}

// The wind: a feathered arrow from the rim on the side the wind blows from toward the middle,
// on a ground of the panel's see-through blue.
bool WindArrow(const RecipeContext& context, Canvas& c, std::string&) {
  PinRect(c, 0, 0, c.Width() - 1, c.Height() - 1, colour::kPureBlue);
  const int from = context.Number("from", 0);
  const P tail = Towards(44.f, 44.f, from, 41.f), head = Towards(44.f, 44.f, from, 19.f);
  const Colour shaft{58, 60, 62}, edge{4, 6, 16};
  Line(c, tail.x, tail.y, head.x, head.y, 5.f, edge);
  Line(c, tail.x, tail.y, head.x, head.y, 2.5f, shaft);
  const P back = Towards(44.f, 44.f, from, 30.f);
  const P l = Towards(back.x, back.y, (from + 6) % 8, 8.f), r = Towards(back.x, back.y, (from + 2) % 8, 8.f);
  Polygon(c, {{head.x, head.y}, {l.x, l.y}, {r.x, r.y}}, edge);
  const P bi = Towards(44.f, 44.f, from, 28.5f);
  const P li = Towards(bi.x, bi.y, (from + 6) % 8, 5.5f), ri = Towards(bi.x, bi.y, (from + 2) % 8, 5.5f);
  const P hi = Towards(44.f, 44.f, from, 21.5f);
  Polygon(c, {{hi.x, hi.y}, {li.x, li.y}, {ri.x, ri.y}}, shaft);
  for (float f : {36.f, 39.f}) {
    const P at = Towards(44.f, 44.f, from, f), end = Towards(at.x, at.y, (from + 7) % 8, 5.f);
    const P end2 = Towards(at.x, at.y, (from + 1) % 8, 5.f);
    Line(c, at.x, at.y, end.x, end.y, 1.5f, shaft);
    Line(c, at.x, at.y, end2.x, end2.y, 1.5f, shaft);
  }
  KeepPainted(c);
  return true;
}

// The ship's heading in the rose's middle: the rose's own centre (so it fits in seamlessly)
// with a ship seen from above pointing the heading.
bool Heading(const RecipeContext& context, Canvas& c, std::string&) {
  const int heading = context.Number("heading", 0);
  Rose(c, 16.f, 16.f, -1);
  Disc(c, 16.f, 16.f, 11.f, kParchmentLight);
  Ring(c, 16.f, 16.f, 11.f, 1.f, kInk);
  const float a = heading * kPi / 4;
  auto at = [&](float along, float across) {
    return P{16.f + along * std::sin(a) + across * std::cos(a), 16.f - along * std::cos(a) + across * std::sin(a)};
  };
  Polygon(c, {at(9.f, 0.f), at(4.f, 3.f), at(-7.f, 2.5f), at(-8.f, 0.f), at(-7.f, -2.5f), at(4.f, -3.f)},
          Colour{26, 15, 6});
  const P bow = at(3.f, 0.f), stern = at(-5.f, 0.f);
  Line(c, bow.x, bow.y, stern.x, stern.y, 1.f, Colour{58, 55, 46});
  return true;
}

// The telescope under the rose: a brass draw-tube, "+" at the eyepiece end (zoom in), "-" at
// the objective (zoom out); the bird's-eye one carries "FLEET" instead of the zoom label.
bool Telescope(const RecipeContext& context, Canvas& c, std::string& why) {
  SeeThrough(c);
  const int w = c.Width(), h = c.Height();
  for (int x = 0; x < w; ++x) {
    const float half = 3.5f + 2.5f * x / (w - 1);
    for (int y = 0; y < h; ++y) {
      const float d = std::abs(y + 0.5f - h / 2.f);
      if (d > half) continue;
      const float shine = 1.f - d / half;
      Colour col = Mix(kBrassDark, kBrassLight, 0.2f + 0.8f * shine * shine);
      if (x == 10 || x == 11 || x == 36 || x == 37) col = Scale(col, 0.6f);
      c.Set(x, y, col);
    }
  }
  if (context.Number("bird", 0)) {
    if (!Letter(context, c, "TRADIT08", "FLEET", w / 2, h / 2, kInk)) {
      why = "cannot load TRADIT08";
      return false;
    }
  } else {
    Line(c, 2.5f, 6.f, 7.5f, 6.f, 1.f, kInk);
    Line(c, 5.f, 3.5f, 5.f, 8.5f, 1.f, kInk);
    Line(c, 41.f, 6.f, 46.f, 6.f, 1.f, kInk);
  }
  KeepPainted(c);
  return true;
}

// The chest: an oak locker bound in brass, which opens the command panel again.
bool Chest(const RecipeContext& context, Canvas& c, std::string& why) {
  const int w = c.Width(), h = c.Height();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) c.Set(x, y, Wood(y, x * 3, 61));
  for (int y : {3, 4, h / 2, h / 2 + 1, h - 5, h - 4})
    for (int x = 0; x < w; ++x) c.Set(x, y, Mix(kBrassDark, kBrassLight, (x % 5) / 5.f));
  Bevel(c, 2, false);
  Disc(c, w / 2.f, h / 2.f - 8.f, 4.f, kBrassLight);
  Line(c, w / 2.f, h / 2.f - 9.f, w / 2.f, h / 2.f - 5.f, 1.5f, kInk);
  if (!Lines(context, c, "TRADIT08", "Chart|Table", w / 2, h / 2 + 20, 10, kParchmentLight)) {
    why = "cannot load TRADIT08";
    return false;
  }
  return true;
}

// The steering wheel: eight turned spokes with handles over an oak rim and a brass hub; its
// centre is (58, 61) of the picture, which the order sectors surround.
bool Wheel(const RecipeContext&, Canvas& c, std::string&) {
  SeeThrough(c);
  const float cx = 58.5f, cy = 61.5f;
  const Colour handle{34, 20, 8}, handleLight{50, 33, 16};
  for (int k = 0; k < 8; ++k) {
    const P inner = Towards(cx, cy, k, 10.f), outer = Towards(cx, cy, k, 50.f);
    Line(c, inner.x, inner.y, outer.x, outer.y, 4.f, handle);
    Line(c, inner.x, inner.y, outer.x, outer.y, 1.5f, handleLight);
    const P knob = Towards(cx, cy, k, 52.f);
    Disc(c, knob.x, knob.y, 3.6f, handle);
    Disc(c, knob.x - 0.8f, knob.y - 0.8f, 1.6f, handleLight);
  }
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) {
      const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
      if (d >= 34.f && d <= 42.f) {
        const float ring = std::abs(d - 38.f) / 4.f;
        c.Set(x, y, Scale(Wood(static_cast<int>(std::atan2(y - cy, x - cx) * 60), static_cast<int>(d), 63),
                          1.15f - 0.5f * ring));
      }
    }
  Ring(c, cx, cy, 38.f, 1.f, kBrassLight);
  Disc(c, cx, cy, 10.f, kBrassDark);
  Disc(c, cx, cy, 8.5f, kBrassLight);
  Disc(c, cx, cy, 4.f, kBrassDark);
  KeepPainted(c);
  return true;
}

const RecipeRegistrar kBattleCompass[] = {
    {"bscompass", Compass}, {"bswindarrow", WindArrow}, {"bsheading", Heading},
    {"bstelescope", Telescope}, {"bschest", Chest},     {"bswheel", Wheel},
};

}  // namespace
