// The captain's cabin: planked walls under the deck beams, the stern windows on the sea,
// and the five things the player reaches for: the door (leave the game), the signal-flag
// locker (play a distant captain), the painting of a sea fight (a new battle), the chart of
// the cruise (the campaign) and the desk with the open logbook (a saved battle).
#include <algorithm>
#include <cmath>

#include "front_paint.h"
#include "paint.h"
#include "recipes.h"

namespace {
using namespace paint;
using namespace front_paint;

void Walls(Canvas& c) {
  for (int y = 0; y < c.Height(); ++y) {
    for (int x = 0; x < c.Width(); ++x) {
      // Vertical planks with dark seams, the deck beams overhead, the floor below.
      Colour w = Wood(y, x % 37 + (x / 37) * 11, 2);
      if (x % 37 == 0) w = Scale(w, 0.45f);
      if (y < 40) w = Scale(Wood(x, y, 4), (y % 20 < 3) ? 0.5f : 0.9f);
      if (y >= 420) w = Scale(Wood(x + (y - 420) * (x - 320) / 60, y * 3, 6), 0.8f + 0.004f * static_cast<float>(y - 420));
      // Lamplight falls off towards the corners.
      const float dx = (static_cast<float>(x) - 330) / 400, dy = (static_cast<float>(y) - 200) / 360;
      c.Set(x, y, Scale(w, std::clamp(1.15f - (dx * dx + dy * dy), 0.45f, 1.15f)));
    }
  }
}

void SternWindows(Canvas& c) {
  for (int i = 0; i < 3; ++i) {
    const int x0 = 200 + i * 86, x1 = x0 + 70;
    Sea(c, x0, 52, x1, 140, 102, 9 + i, false);
    for (int x = x0; x <= x1; x += 23) Line(c, static_cast<float>(x), 52, static_cast<float>(x), 140, 2, kDarkWood);
    Line(c, static_cast<float>(x0), 96, static_cast<float>(x1), 96, 2, kDarkWood);
    Frame(c, x0, 52, x1, 140, 5, 7);
  }
}

void Door(Canvas& c) {
  WoodPanel(c, 23, 106, 85, 351, 11, 3);
  for (int p = 0; p < 2; ++p) {
    const int y0 = 122 + p * 118;
    WoodPanel(c, 32, y0, 76, y0 + 100, 12, 2);
  }
  Frame(c, 23, 106, 85, 351, 4, 13);
  Disc(c, 76, 232, 5, kBrassDark);
  Disc(c, 75, 231, 3.5f, kBrassLight);
}

void SignalLocker(Canvas& c) {
  WoodPanel(c, 202, 160, 273, 329, 21, 3);
  // Pigeonholes, each with a rolled flag of its own colour.
  const Colour cloth[] = {{46, 6, 4}, {58, 52, 10}, {8, 10, 38}, {58, 58, 56}, {6, 30, 8}, {46, 6, 4}};
  for (int row = 0; row < 6; ++row) {
    for (int col = 0; col < 2; ++col) {
      const int x0 = 208 + col * 32, y0 = 168 + row * 26;
      for (int y = y0; y < y0 + 22; ++y)
        for (int x = x0; x < x0 + 28; ++x) c.Set(x, y, Scale(Wood(x, y, 22), 0.35f));
      const Colour f = cloth[(row + col * 3) % 6];
      Disc(c, static_cast<float>(x0 + 14), static_cast<float>(y0 + 12), 8, Scale(f, 0.7f));
      Disc(c, static_cast<float>(x0 + 13), static_cast<float>(y0 + 11), 6, f);
    }
  }
  // A signal flag hoisted on top.
  Line(c, 238, 160, 238, 150, 2, kBrassDark);
}

void Painting(Canvas& c) {
  Sea(c, 326, 164, 414, 254, 212, 31, false);
  Ship(c, 352, 226, 40, true, Colour{12, 8, 4}, Colour{56, 52, 42});
  Ship(c, 392, 222, 34, false, Colour{16, 10, 6}, Colour{50, 46, 36});
  // Powder smoke between them.
  for (int i = 0; i < 6; ++i) Disc(c, 368 + i * 4.0f, 214 - (i % 3) * 3.0f, 5, Colour{50, 50, 48});
  Frame(c, 326, 164, 414, 254, 6, 33);
}

void Chart(Canvas& c) {
  for (int y = 169; y <= 253; ++y)
    for (int x = 475; x <= 585; ++x) c.Set(x, y, Parchment(x - 475, y - 169, 111, 85, 41));
  // A coastline along the left, soundings and a track across the sea.
  for (int y = 172; y <= 250; ++y) {
    const float edge = 492 + 10 * std::sin(static_cast<float>(y) * 0.12f) + 6 * Noise(0, static_cast<float>(y) * 0.1f, 42);
    for (int x = 478; x < static_cast<int>(edge); ++x) c.Set(x, y, Mix(kParchmentDark, Colour{30, 34, 18}, 0.4f));
  }
  for (int i = 0; i < 9; ++i) {
    const float t = static_cast<float>(i) / 8;
    Disc(c, 500 + t * 74, 240 - t * 58 + 8 * std::sin(t * 6), 1.2f, kInk);
  }
  Line(c, 560, 180, 580, 180, 1, kInk);
  Line(c, 570, 172, 570, 188, 1, kInk);
  // Pinned at the corners.
  for (int k = 0; k < 4; ++k) Disc(c, k % 2 ? 582.0f : 478.0f, k / 2 ? 250.0f : 172.0f, 2, kBrassLight);
}

void Desk(Canvas& c) {
  // The desk top and its front.
  for (int y = 340; y <= 402; ++y)
    for (int x = 460; x <= 639; ++x) c.Set(x, y, Scale(Wood(x, y * 2, 51), y < 350 ? 1.2f : 0.8f));
  WoodPanel(c, 470, 403, 639, 470, 52, 3);
  // The open logbook.
  for (int y = 298; y <= 346; ++y) {
    for (int x = 492; x <= 600; ++x) {
      const float spine = std::abs(static_cast<float>(x) - 546) / 54;
      Colour p = Parchment(x - 492, y - 298, 109, 49, 53);
      if (std::abs(x - 546) < 2) p = Scale(p, 0.6f);
      c.Set(x, y, Scale(p, 0.85f + 0.15f * spine));
    }
  }
  for (int line = 0; line < 6; ++line) {
    const int y = 306 + line * 6;
    Line(c, 498, static_cast<float>(y), 540, static_cast<float>(y), 1, Mix(kInk, kParchmentDark, 0.4f));
    Line(c, 552, static_cast<float>(y), 592 - (line % 3) * 6.0f, static_cast<float>(y), 1, Mix(kInk, kParchmentDark, 0.4f));
  }
  // An ink well and a quill, a candle in a brass stick.
  Disc(c, 616, 336, 8, Colour{6, 6, 10});
  Line(c, 612, 332, 630, 300, 2, Colour{58, 58, 54});
  Disc(c, 478, 336, 9, kBrassDark);
  Line(c, 478, 334, 478, 306, 7, Colour{58, 56, 46});
  Disc(c, 478, 300, 3.5f, Colour{63, 52, 18});
  Disc(c, 478, 298, 2, Colour{63, 62, 40});
}

bool Cabin(const RecipeContext&, Canvas& c, std::string&) {
  Walls(c);
  SternWindows(c);
  Door(c);
  SignalLocker(c);
  Painting(c);
  Chart(c);
  Desk(c);
  return true;
}

const RecipeRegistrar kCabin[] = {{"cabin", Cabin}};

}  // namespace
