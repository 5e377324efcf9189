#include "recipes.h"

#include <cmath>
#include <cstdlib>
#include <functional>

#include "label.h"
#include "services/palette_tables.h"

namespace {

const Colour kDarkWood{14, 8, 3};
const Colour kLightWood{40, 26, 13};
const Colour kParchmentDark{44, 38, 26};
const Colour kParchmentLight{60, 56, 44};
const Colour kBrassDark{30, 20, 4};
const Colour kBrassLight{60, 50, 24};
const Colour kInk{12, 8, 4};

// Oak planking: dark and light bands bent by noise, running along x.
Colour Wood(int x, int y, int seed) {
  const float bend = Noise(static_cast<float>(x) * 0.02f, static_cast<float>(y) * 0.15f, seed) * 9.0f;
  const float grain = 0.5f + 0.5f * std::sin((static_cast<float>(y) + bend) * 0.9f);
  const float speckle = Noise(static_cast<float>(x) * 0.5f, static_cast<float>(y) * 0.5f, seed + 1);
  return Mix(kDarkWood, kLightWood, 0.25f + 0.45f * grain + 0.2f * speckle);
}

// Aged paper: mottled, darker towards its edges.
Colour Parchment(int x, int y, int width, int height, int seed) {
  const float mottle = Noise(static_cast<float>(x) * 0.06f, static_cast<float>(y) * 0.06f, seed) * 0.6f +
                       Noise(static_cast<float>(x) * 0.3f, static_cast<float>(y) * 0.3f, seed + 7) * 0.4f;
  const float dx = std::abs(static_cast<float>(x) / static_cast<float>(width) - 0.5f) * 2;
  const float dy = std::abs(static_cast<float>(y) / static_cast<float>(height) - 0.5f) * 2;
  const float edge = std::pow(std::max(dx, dy), 6.0f);
  return Mix(kParchmentDark, kParchmentLight, std::clamp(0.35f + 0.6f * mottle - 0.5f * edge, 0.0f, 1.0f));
}

// A raised (or, pressed, sunken) rim of `width` pixels: light above and left, dark below and right.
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

// Leaves the corners outside a rounded rectangle see-through.
void RoundCorners(Canvas& c, int radius) {
  for (int y = 0; y < c.Height(); ++y) {
    for (int x = 0; x < c.Width(); ++x) {
      const int cx = x < radius ? radius : (x >= c.Width() - radius ? c.Width() - 1 - radius : x);
      const int cy = y < radius ? radius : (y >= c.Height() - radius ? c.Height() - 1 - radius : y);
      const int dx = x - cx, dy = y - cy;
      if (dx * dx + dy * dy > radius * radius) c.Pin(x, y, colour::kSeeThroughRed);
    }
  }
}

// The message box: parchment in a wooden frame with a brass line, see-through corners.
bool MessageBox(const RecipeContext& context, Canvas& c, std::string&) {
  const int frame = context.Number("frame", 10);
  const int seed = context.Number("seed", 1);
  for (int y = 0; y < c.Height(); ++y) {
    for (int x = 0; x < c.Width(); ++x) {
      const int fromEdge = std::min({x, y, c.Width() - 1 - x, c.Height() - 1 - y});
      if (fromEdge < frame) {
        c.Set(x, y, Wood(x + y, fromEdge * 7 + (x < frame || x >= c.Width() - frame ? x : y), seed));
      } else if (fromEdge < frame + 2) {
        c.Set(x, y, fromEdge == frame ? kBrassLight : kBrassDark);
      } else {
        c.Set(x, y, Parchment(x, y, c.Width(), c.Height(), seed));
      }
    }
  }
  // The frame's rim catches the light.
  Bevel(c, 3, false);
  RoundCorners(c, context.Number("corner", 9));
  // A rule under the title.
  const int rule = context.Number("rule", 48);
  for (int x = frame + 16; x < c.Width() - frame - 16; ++x) c.Set(x, rule, Mix(kInk, kParchmentDark, 0.3f));
  return true;
}

// A push button: a brass plate with its label; pressed, sunk and darker, the label a pixel down.
bool Button(const RecipeContext& context, Canvas& c, std::string& why) {
  const bool pressed = context.Number("pressed", 0) != 0;
  const int seed = context.Number("seed", 3);
  for (int y = 0; y < c.Height(); ++y) {
    for (int x = 0; x < c.Width(); ++x) {
      const float shine = 1.0f - std::abs(static_cast<float>(y) / static_cast<float>(c.Height()) - 0.35f);
      const float brush = Noise(static_cast<float>(x) * 0.8f, static_cast<float>(y) * 0.08f, seed) * 0.25f;
      Colour plate = Mix(kBrassDark, kBrassLight, std::clamp(shine * 0.8f + brush, 0.0f, 1.0f));
      c.Set(x, y, pressed ? Scale(plate, 0.8f) : plate);
    }
  }
  Bevel(c, 2, pressed);
  const std::string label = context.Text("label");
  if (!label.empty()) {
    const std::string font = context.fontDir + "/" + context.Text("font", "REGAL18") + ".FGF";
    const int shift = pressed ? 1 : 0;
    if (!DrawLabel(c, font, label, c.Width() / 2 + shift, c.Height() / 2 + shift, kInk, colour::kTextInk)) {
      why = "cannot load " + font;
      return false;
    }
  }
  return true;
}

// A small wooden button with a brass arrow pointing up or down.
bool ScrollButton(const RecipeContext& context, Canvas& c, std::string&) {
  const bool pressed = context.Number("pressed", 0) != 0;
  const bool up = context.Text("direction", "up") == "up";
  for (int y = 0; y < c.Height(); ++y) {
    for (int x = 0; x < c.Width(); ++x) c.Set(x, y, pressed ? Scale(Wood(x, y, 5), 0.8f) : Wood(x, y, 5));
  }
  Bevel(c, 2, pressed);
  const int shift = pressed ? 1 : 0;
  const int half = c.Width() / 2 - 4;
  for (int row = 0; row <= half; ++row) {
    const int y = (up ? c.Height() / 2 - half / 2 + row : c.Height() / 2 + half / 2 - row) + shift;
    for (int x = c.Width() / 2 - row; x <= c.Width() / 2 + row; ++x) c.Set(x + shift, y, kBrassLight);
  }
  return true;
}

const std::map<std::string, std::function<bool(const RecipeContext&, Canvas&, std::string&)>> kRecipes = {
    {"msgbox", MessageBox},
    {"button", Button},
    {"scroll", ScrollButton},
};

}  // namespace

std::string RecipeContext::Text(const std::string& key, const std::string& fallback) const {
  auto it = arguments.find(key);
  return it == arguments.end() ? fallback : it->second;
}

int RecipeContext::Number(const std::string& key, int fallback) const {
  auto it = arguments.find(key);
  return it == arguments.end() ? fallback : std::atoi(it->second.c_str());
}

bool PaintRecipe(const std::string& recipe, const RecipeContext& context, Canvas& canvas, std::string& why) {
  auto it = kRecipes.find(recipe);
  if (it == kRecipes.end()) {
    why = "no recipe " + recipe;
    return false;
  }
  return it->second(context, canvas, why);
}
