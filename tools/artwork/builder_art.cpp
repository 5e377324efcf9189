// The scenario builder's pictures: its chart-table background with the side panel, the
// tables' wells and the command plaques; the crew quality chooser; the background editor's
// writing desk; and the sea chest that leads back from the full map.
#include <algorithm>
#include <cmath>
#include <string>

#include "label.h"
#include "paint.h"
#include "recipes.h"
#include "services/palette_tables.h"

namespace {
using namespace paint;

const Colour kSeaDeep{4, 12, 22};
const Colour kSeaLight{10, 24, 36};

void Planks(Canvas& c, int x0, int y0, int x1, int y1, int seed) {
  for (int y = std::max(0, y0); y <= std::min(c.Height() - 1, y1); ++y)
    for (int x = std::max(0, x0); x <= std::min(c.Width() - 1, x1); ++x) {
      Colour w = Wood(x, y, seed);
      // A dark seam between planks every 24 rows.
      if ((y - y0) % 24 == 0) w = Scale(w, 0.55f);
      c.Set(x, y, w);
    }
}

void Paper(Canvas& c, int x0, int y0, int x1, int y1, int seed) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if (c.Inside(x, y)) c.Set(x, y, Parchment(x - x0, y - y0, x1 - x0 + 1, y1 - y0 + 1, seed));
}

// A rim around a rectangle: light above and left and dark below and right when raised, the
// other way round when sunk.
void Rim(Canvas& c, int x0, int y0, int x1, int y1, int width, bool sunk) {
  for (int i = 0; i < width; ++i) {
    const Colour light = Scale(kBrassLight, 1.0f - 0.12f * static_cast<float>(i));
    const Colour dark = Scale(kBrassDark, 0.8f);
    const Colour top = sunk ? dark : light;
    const Colour bottom = sunk ? light : dark;
    for (int x = x0 - i; x <= x1 + i; ++x) {
      if (c.Inside(x, y0 - 1 - i)) c.Set(x, y0 - 1 - i, top);
      if (c.Inside(x, y1 + 1 + i)) c.Set(x, y1 + 1 + i, bottom);
    }
    for (int y = y0 - i; y <= y1 + i; ++y) {
      if (c.Inside(x0 - 1 - i, y)) c.Set(x0 - 1 - i, y, top);
      if (c.Inside(x1 + 1 + i, y)) c.Set(x1 + 1 + i, y, bottom);
    }
  }
}

// A brass plate behind a command word.
void Plaque(Canvas& c, int x0, int y0, int x1, int y1, int seed) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      if (!c.Inside(x, y)) continue;
      const float shine = 1.0f - std::abs(static_cast<float>(y - y0) / static_cast<float>(y1 - y0 + 1) - 0.35f);
      const float brush = Noise(static_cast<float>(x) * 0.8f, static_cast<float>(y) * 0.08f, seed) * 0.2f;
      c.Set(x, y, Scale(Mix(kBrassDark, kBrassLight, std::clamp(shine * 0.6f + brush, 0.0f, 1.0f)), 0.7f));
    }
  Rim(c, x0, y0, x1, y1, 1, false);
}

// A painted sea with a faint chart grid, under the board until the board is drawn.
void ChartSea(Canvas& c, int x0, int y0, int x1, int y1) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const float swell = Noise(static_cast<float>(x) * 0.04f, static_cast<float>(y) * 0.09f, 17);
      Colour sea = Mix(kSeaDeep, kSeaLight, swell);
      if (x % 48 == 0 || y % 48 == 0) sea = Mix(sea, kParchmentDark, 0.18f);
      c.Set(x, y, sea);
    }
}

bool Letters(const RecipeContext& context, Canvas& c, const std::string& font, const std::string& text, int cx, int cy,
             Colour ink, std::string& why) {
  const std::string path = context.fontDir + "/" + font + ".FGF";
  if (!DrawLabel(c, path, text, cx, cy, ink)) {
    why = "cannot load " + path;
    return false;
  }
  return true;
}

// Left-aligned lettering: the label is centred on its own width, measured roughly.
bool LeftLetters(const RecipeContext& context, Canvas& c, const std::string& font, const std::string& text, int x,
                 int cy, int charWidth, Colour ink, std::string& why) {
  return Letters(context, c, font, text, x + static_cast<int>(text.size()) * charWidth / 2, cy, ink, why);
}

bool BuilderBackground(const RecipeContext& context, Canvas& c, std::string& why) {
  Planks(c, 0, 0, c.Width() - 1, c.Height() - 1, 11);
  ChartSea(c, 0, 0, 437, 337);
  // The full-map strip: a brass rail with notches.
  for (int y = 0; y <= 338; ++y)
    for (int x = 438; x <= 444; ++x) {
      const bool notch = y % 40 > 34;
      c.Set(x, y, notch ? kBrassDark : Mix(kBrassDark, kBrassLight, 1.0f - std::abs(static_cast<float>(x - 441)) / 4));
    }

  // The side panel: parchment in a wooden frame.
  Paper(c, 449, 4, 635, 333, 21);
  Rim(c, 449, 4, 635, 333, 2, true);
  // The era switch: a raised card of parchment, where its caption's ink reads.
  Paper(c, 456, 13, 624, 39, 3);
  Rim(c, 456, 13, 624, 39, 2, false);
  for (int y : {71, 160}) {
    for (int yy = y; yy <= y + 64; ++yy)
      for (int x = 452; x <= 547; ++x) c.Set(x, yy, Scale(Parchment(x, yy, 640, 480, 4), 0.7f));
    Rim(c, 452, y, 547, y + 64, 2, true);
  }
  if (!LeftLetters(context, c, "SNAME11", "Side 1", 552, 66, 7, kInk, why)) return false;
  if (!LeftLetters(context, c, "SNAME11", "Side 2", 552, 155, 7, kInk, why)) return false;
  // Each side's points: a well round the figures the game writes (their tops at 118 and 206,
  // ten rows high, outlined), inside the ground it keeps from under them; the word, as the
  // lists' heads have it, ends on the figures' baseline.
  for (int top : {118, 206}) {
    for (int y = top - 3; y <= top + 12; ++y)
      for (int x = 587; x <= 632; ++x) c.Set(x, y, Parchment(x, y, 640, 480, 8));
    Rim(c, 587, top - 3, 632, top + 12, 1, true);
    const std::string font = context.fontDir + "/COGNAC10.FGF";
    if (!DrawLabelJustified(c, font, "Pts", 582, top + 9, 1, -1, kInk)) {
      why = "cannot load " + font;
      return false;
    }
  }

  // The wind panel.
  if (!Letters(context, c, "REGAL18", "The Wind", 542, 252, kInk, why)) return false;
  const char* const kWindLabels[] = {"Velocity", "Direction", "Change"};
  const int kWindTops[] = {272, 290, 307};
  const int kWindBottoms[] = {287, 303, 320};
  for (int i = 0; i < 3; ++i) {
    for (int y = kWindTops[i]; y <= kWindBottoms[i]; ++y)
      for (int x = 515; x <= 630; ++x) c.Set(x, y, Parchment(x, y, 640, 480, 8));
    Rim(c, 515, kWindTops[i], 630, kWindBottoms[i], 1, true);
    if (!LeftLetters(context, c, "SIMPLE12", kWindLabels[i], 456, (kWindTops[i] + kWindBottoms[i]) / 2, 5, kInk, why))
      return false;
  }

  // The tables' wells and their column heads.
  Paper(c, 4, 346, 635, 452, 31);
  Rim(c, 4, 346, 635, 452, 2, true);
  for (int x : {8, 325}) {
    const int right = x == 8 ? 304 : 629;
    for (int y = 379; y <= 448; ++y)
      for (int xx = x; xx <= right; ++xx) c.Set(xx, y, Mix(kParchmentLight, Colour{63, 63, 58}, 0.5f));
    Rim(c, x, 379, right, 448, 1, true);
  }
  struct Head {
    const char* text;
    int x;
  } const kHeads[] = {{"Class", 12},  {"Guns", 140}, {"R", 212}, {"Crew", 229}, {"Pts", 282},
                      {"Name", 329},  {"Class", 484}, {"R", 552}, {"Crew", 565}, {"Pts", 610}};
  for (const Head& h : kHeads)
    if (!LeftLetters(context, c, "COGNAC10", h.text, h.x, 364, 7, kInk, why)) return false;
  if (!Letters(context, c, "SNAME11", "Classes", 156, 352, kInk, why)) return false;
  if (!Letters(context, c, "SNAME11", "Ships", 477, 352, kInk, why)) return false;

  // The command plaques along the bottom.
  struct Box {
    int x0, y0, x1, y1;
  } const kPlaques[] = {{62, 455, 112, 478},   {188, 455, 305, 478}, {384, 455, 450, 478},
                        {486, 455, 538, 476},  {581, 455, 630, 476}};
  for (const Box& b : kPlaques) Plaque(c, b.x0, b.y0, b.x1, b.y1, b.x0);
  return true;
}

// A rope border of twisted strands.
void Rope(Canvas& c, int inset) {
  const Colour strand{38, 30, 16};
  const Colour shade{18, 13, 6};
  for (int y = inset; y < c.Height() - inset; ++y)
    for (int x = inset; x < c.Width() - inset; ++x) {
      const int fromEdge = std::min({x - inset, y - inset, c.Width() - 1 - inset - x, c.Height() - 1 - inset - y});
      if (fromEdge > 3) continue;
      const int along = fromEdge == std::min(x - inset, c.Width() - 1 - inset - x) ? y : x;
      c.Set(x, y, (along + fromEdge * 2) % 6 < 3 ? strand : shade);
    }
}

// An anchor in ink: shank, stock, ring and two flukes.
void Anchor(Canvas& c, int cx, int top, int height) {
  auto dot = [&](int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (c.Inside(x + dx, y + dy)) c.Set(x + dx, y + dy, kInk);
  };
  for (int y = top + 10; y < top + height; ++y) dot(cx, y);
  for (int x = cx - height / 4; x <= cx + height / 4; ++x) dot(x, top + 18);
  for (int a = 0; a < 360; a += 6) {
    const float r = static_cast<float>(a) * 3.14159f / 180;
    dot(cx + static_cast<int>(std::lround(6 * std::cos(r))), top + 5 + static_cast<int>(std::lround(5 * std::sin(r))));
  }
  const int bottom = top + height;
  const int radius = height / 3;
  for (int a = 20; a <= 160; a += 3) {
    const float r = static_cast<float>(a) * 3.14159f / 180;
    dot(cx + static_cast<int>(std::lround(radius * std::cos(r))),
        bottom - radius + static_cast<int>(std::lround(radius * std::sin(r))));
  }
}

bool CrewWindow(const RecipeContext& context, Canvas& c, std::string& why) {
  Planks(c, 0, 0, c.Width() - 1, c.Height() - 1, 13);
  Paper(c, 8, 8, c.Width() - 9, c.Height() - 9, 41);
  Rope(c, 5);
  Bevel(c, 3, false);
  if (!Letters(context, c, "GOTHIC24", "Muster", c.Width() / 2, 48, kInk, why)) return false;
  if (!Letters(context, c, "ROYAL15", "the ship's company", c.Width() / 2, 76, kInk, why)) return false;
  Anchor(c, c.Width() / 2, 100, 110);
  if (!Letters(context, c, "SIMPLE12", "Press the quality to choose", c.Width() / 2, 236, kInk, why)) return false;
  if (!Letters(context, c, "SIMPLE12", "how well the crew fights", c.Width() / 2, 254, kInk, why)) return false;
  // The quality's place is pure white: the chooser rubs a name out by writing it in white.
  for (int y = 288; y <= 316; ++y)
    for (int x = 24; x <= 220; ++x) c.Pin(x, y, colour::kWhite);
  Rim(c, 24, 288, 220, 316, 2, true);
  if (!Letters(context, c, "SIMPLE12", "Left button up, right down", c.Width() / 2, 336, kInk, why)) return false;
  // The enlist plate: pale paper, so the word shows both black and lit in brass.
  for (int y = 389; y <= 406; ++y)
    for (int x = 49; x <= 201; ++x) c.Set(x, y, Mix(kParchmentLight, Colour{63, 63, 58}, 0.6f));
  Rim(c, 49, 389, 201, 406, 2, false);
  return true;
}

bool EditorWindow(const RecipeContext& context, Canvas& c, std::string& why) {
  Planks(c, 0, 0, c.Width() - 1, c.Height() - 1, 15);
  Bevel(c, 3, false);
  Plaque(c, 20, 7, c.Width() - 21, 29, 9);  // the title plate
  // The writing sheet under the text area.
  for (int y = 37; y <= 259; ++y)
    for (int x = 3; x <= 346; ++x) c.Set(x, y, Colour{63, 63, 63});
  Rim(c, 3, 37, 346, 259, 2, true);
  Plaque(c, 80, 264, 140, 284, 5);
  Plaque(c, 245, 264, 315, 284, 6);
  (void)context;
  (void)why;
  return true;
}

// A sea chest standing on its end: planks in brass bands, a lock plate, rope handles.
bool SeaChest(const RecipeContext& context, Canvas& c, std::string& why) {
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) c.Set(x, y, Wood(y, x * 3, 19));
  Bevel(c, 2, false);
  for (int band : {6, c.Height() / 2 - 2, c.Height() - 10})
    for (int y = band; y < band + 4; ++y)
      for (int x = 2; x < c.Width() - 2; ++x) c.Set(x, y, y == band ? kBrassLight : kBrassDark);
  Plaque(c, c.Width() / 2 - 6, c.Height() / 2 + 6, c.Width() / 2 + 6, c.Height() / 2 + 20, 2);
  for (int y = c.Height() / 2 + 11; y < c.Height() / 2 + 16; ++y) c.Set(c.Width() / 2, y, kInk);
  return Letters(context, c, "COGNAC10", "Back", c.Width() / 2, 24, Colour{63, 60, 48}, why);
}

const RecipeRegistrar kBuilder[] = {
    {"builder_background", BuilderBackground},
    {"crew_window", CrewWindow},
    {"editor_window", EditorWindow},
    {"sea_chest", SeaChest},
};

}  // namespace
