// The message boxes' pictures: the box itself, its push buttons and scroll buttons.
#include <algorithm>
#include <cmath>

#include "label.h"
#include "paint.h"
#include "recipes.h"
#include "services/palette_tables.h"

namespace {
using namespace paint;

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

const RecipeRegistrar kBoxes[] = {
    {"msgbox", MessageBox},
    {"button", Button},
    {"scroll", ScrollButton},
};

}  // namespace
