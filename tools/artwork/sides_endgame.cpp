// The end-of-battle screen's pictures (image library BATLWIN, palette 1): the background
// with its evening sea and the wells of the two loss tables, and the tables' scroll buttons;
// and the options dialog's slider tracks (MSGBXRES).
#include <algorithm>
#include <cmath>
#include <string>

#include "label.h"
#include "paint.h"
#include "recipes.h"

namespace {
using namespace paint;

// The evening after the battle: a low sun behind the smoke, a dark sea, and a dismasted
// prize under the victor's lee.
Colour Sky(int x, int y) {
  const float t = static_cast<float>(y) / 300.0f;
  Colour sky = Mix(Colour{14, 18, 32}, Colour{58, 36, 18}, std::clamp(t * t, 0.0f, 1.0f));
  const float smoke = Noise(static_cast<float>(x) * 0.012f, static_cast<float>(y) * 0.03f, 41) * 0.7f +
                      Noise(static_cast<float>(x) * 0.05f, static_cast<float>(y) * 0.08f, 42) * 0.3f;
  sky = Mix(sky, Colour{30, 28, 27}, std::clamp((smoke - 0.45f) * 1.6f, 0.0f, 0.7f));
  const float dx = static_cast<float>(x - 250), dy = static_cast<float>(y - 292);
  const float sun = std::exp(-(dx * dx + dy * dy) / 1800.0f);
  return Mix(sky, Colour{63, 52, 28}, sun * 0.9f);
}

Colour Sea(int x, int y) {
  const float depth = static_cast<float>(y - 300) / 180.0f;
  Colour sea = Mix(Colour{10, 16, 24}, Colour{2, 5, 10}, std::clamp(depth, 0.0f, 1.0f));
  const float wave = Noise(static_cast<float>(x) * 0.05f, static_cast<float>(y) * 0.35f, 43);
  sea = Mix(sea, Colour{20, 28, 36}, wave * 0.4f);
  // The sun's road on the water.
  const float road = std::exp(-std::pow(static_cast<float>(x - 250) / (20.0f + depth * 60.0f), 2.0f));
  if (wave > 0.55f) sea = Mix(sea, Colour{60, 44, 22}, road * 0.8f);
  return sea;
}

// A ship's side seen broadside on, in silhouette: hull, masts, yards and what sail is left.
void Silhouette(Canvas& c, int left, int waterline, int length, bool dismasted) {
  const Colour dark{3, 3, 5};
  for (int x = 0; x < length; ++x) {
    const float u = static_cast<float>(x) / static_cast<float>(length);
    const int freeboard = static_cast<int>(14 + 6 * std::sin(u * 3.14159f) + (u > 0.8f ? (u - 0.8f) * 40 : 0));
    const int draught = static_cast<int>(5 * std::sin(u * 3.14159f));
    for (int y = waterline - freeboard; y <= waterline + draught; ++y) c.Set(left + x, y, dark);
  }
  const int masts[3] = {left + length * 25 / 100, left + length * 50 / 100, left + length * 73 / 100};
  const int heights[3] = {dismasted ? 20 : 78, dismasted ? 34 : 92, dismasted ? 12 : 64};
  for (int m = 0; m < 3; ++m) {
    for (int y = waterline - 14 - heights[m]; y < waterline - 10; ++y) c.Set(masts[m], y, dark), c.Set(masts[m] + 1, y, dark);
    if (dismasted) continue;
    for (int yard = 0; yard < 3; ++yard) {
      const int y = waterline - 14 - heights[m] + 10 + yard * 24;
      const int half = 16 + yard * 5;
      for (int x = masts[m] - half; x <= masts[m] + half; ++x) c.Set(x, y, dark);
      // Sails, grey against the sky.
      for (int sy = y + 1; sy < y + 20 && sy < waterline - 16; ++sy)
        for (int x = masts[m] - half + 2; x <= masts[m] + half - 2; ++x)
          c.Set(x, sy, Mix(Colour{20, 18, 20}, dark, 0.4f));
    }
  }
  // The bowsprit.
  for (int i = 0; i < length / 4; ++i) c.Set(left + length + i, waterline - 22 - i / 3, dark);
}

// A recessed, dark well for a table, rimmed with brass.
void TableWell(Canvas& c, int x0, int y0, int x1, int y1) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const int fromEdge = std::min({x - x0, y - y0, x1 - x, y1 - y});
      Colour colour = Scale(Wood(x, y * 3, 47), 0.25f);
      if (fromEdge == 0) colour = Colour{2, 1, 0};
      else if (fromEdge <= 2) colour = Mix(kBrassDark, kBrassLight, fromEdge == 1 ? 0.8f : 0.4f);
      c.Set(x, y, colour);
    }
}

bool EndBackground(const RecipeContext& context, Canvas& c, std::string& why) {
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) c.Set(x, y, y < 300 ? Sky(x, y) : Sea(x, y));
  Silhouette(c, 40, 322, 170, false);
  Silhouette(c, 205, 334, 95, true);
  // The panel on the right: oak, with wells for the texts, the flags and the two tables.
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 332; x < c.Width(); ++x) {
      Colour wood = Scale(Wood(x, y, 45), 0.7f);
      if (x < 336) wood = x == 332 ? Colour{2, 1, 0} : Mix(kBrassDark, kBrassLight, 0.7f);
      c.Set(x, y, wood);
    }
  TableWell(c, 346, 50, 630, 108);   // the victor and the grade
  TableWell(c, 339, 120, 436, 188);  // the victor's flag
  TableWell(c, 339, 288, 436, 356);  // the vanquished's flag
  TableWell(c, 438, 130, 634, 240);  // the upper table
  TableWell(c, 438, 298, 634, 408);  // the lower table
  TableWell(c, 346, 208, 430, 236);  // the loss figures
  TableWell(c, 346, 376, 430, 404);
  TableWell(c, 504, 448, 588, 474);  // Done
  const Colour parchment = Mix(kParchmentDark, kParchmentLight, 0.7f);
  const std::string font = context.fontDir + "/";
  const bool lettered =
      DrawLabel(c, font + "REGAL18.FGF", "After the Action", 485, 26, parchment) &&
      DrawLabel(c, font + "ROYAL15.FGF", "Ships the victors took or sank", 536, 118, parchment) &&
      DrawLabel(c, font + "ROYAL15.FGF", "Ships the victors lost", 536, 286, parchment) &&
      DrawLabel(c, font + "SIMPLE12.FGF", "points", 400, 200, parchment) &&
      DrawLabel(c, font + "SIMPLE12.FGF", "points", 400, 368, parchment) &&
      DrawLabel(c, font + "SIMPLE12.FGF", "scroll", 490, 255, Scale(parchment, 0.8f)) &&
      DrawLabel(c, font + "SIMPLE12.FGF", "scroll", 490, 423, Scale(parchment, 0.8f));
  if (!lettered) why = "cannot load the fonts in " + context.fontDir;
  return lettered;
}

// A small brass scroll button with an arrow.
bool EndScroll(const RecipeContext& context, Canvas& c, std::string&) {
  const bool pressed = context.Number("pressed", 0) != 0;
  const bool up = context.Text("direction", "up") == "up";
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) {
      const float shine = 1.0f - std::abs(static_cast<float>(y) / static_cast<float>(c.Height()) - 0.3f);
      const Colour plate = Mix(kBrassDark, kBrassLight, std::clamp(shine * 0.8f, 0.0f, 1.0f));
      c.Set(x, y, pressed ? Scale(plate, 0.75f) : plate);
    }
  Bevel(c, 2, pressed);
  const int shift = pressed ? 1 : 0, half = c.Width() / 2 - 5;
  for (int row = 0; row <= half; ++row) {
    const int y = (up ? c.Height() / 2 - half / 2 + row : c.Height() / 2 + half / 2 - row) + shift;
    for (int x = c.Width() / 2 - row; x <= c.Width() / 2 + row; ++x) c.Set(x + shift, y, kInk);
  }
  return true;
}

// The options dialog's slider: an empty groove, or the groove filled with brass.
bool SliderTrack(const RecipeContext& context, Canvas& c, std::string&) {
  const bool filled = context.Number("filled", 0) != 0;
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) {
      const int fromEdge = std::min({x, y, c.Width() - 1 - x, c.Height() - 1 - y});
      Colour colour = Scale(Wood(x, y * 2, 51), 0.45f);
      if (filled && fromEdge >= 2) {
        const float shine = 1.0f - std::abs(static_cast<float>(y) / static_cast<float>(c.Height()) - 0.35f) * 1.5f;
        colour = Mix(kBrassDark, kBrassLight, std::clamp(shine, 0.0f, 1.0f));
      }
      if (fromEdge == 0) colour = (y == 0 || x == 0) ? Colour{6, 3, 1} : Mix(kBrassDark, kBrassLight, 0.6f);
      c.Set(x, y, colour);
    }
  return true;
}

const RecipeRegistrar kEndGame[] = {
    {"end_background", EndBackground},
    {"end_scroll", EndScroll},
    {"slider_track", SliderTrack},
};

}  // namespace
