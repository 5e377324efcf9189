// The campaign's pictures: the captain's logbook open on the chart table, the same book
// closed at the end of a cruise, the campaign screen's background, and the small plates of
// the campaign screen (the name field's, and the rows of the table of high scores).
#include <algorithm>
#include <cmath>

#include "front_paint.h"
#include "paint.h"
#include "recipes.h"

namespace {
using namespace paint;
using namespace front_paint;

const Colour kLeather{26, 10, 6};
const Colour kLeatherLight{40, 18, 10};
const Colour kGilt{58, 46, 18};

// The chart table under the book: dark oak.
void Desk(Canvas& c) {
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) c.Set(x, y, Scale(Wood(y, x, 23), 0.75f));
}

// Worn calf leather, mottled.
Colour Leather(int x, int y) {
  const float n = Noise(static_cast<float>(x) * 0.09f, static_cast<float>(y) * 0.09f, 31);
  return Mix(kLeather, kLeatherLight, n * 0.8f);
}

// A page of the open book: parchment that darkens into the gutter on the spine side.
void Page(Canvas& c, int x0, int y0, int x1, int y1, bool spineOnRight, int seed) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      Colour p = Parchment(x - x0, y - y0, x1 - x0 + 1, y1 - y0 + 1, seed);
      const int fromSpine = spineOnRight ? x1 - x : x - x0;
      if (fromSpine < 24) p = Scale(p, 0.72f + 0.28f * static_cast<float>(fromSpine) / 24.0f);
      c.Set(x, y, p);
    }
  // The edges of the leaves under the page.
  for (int i = 1; i <= 3; ++i) {
    const Colour edge = Scale(kParchmentDark, 1.0f - 0.12f * static_cast<float>(i));
    for (int x = x0; x <= x1; ++x) c.Set(x, y1 + i, edge);
    const int side = spineOnRight ? x0 - i : x1 + i;
    for (int y = y0; y <= y1 + i; ++y) c.Set(side, y, edge);
  }
}

// A corner of a page turned over: the back of the leaf, and its shadow on the page.
void TurnedCorner(Canvas& c, int x0, int y0, int x1, int y1, bool lowerRight) {
  const int w = x1 - x0, h = y1 - y0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const float u = static_cast<float>(x - x0) / static_cast<float>(w);
      const float v = static_cast<float>(y - y0) / static_cast<float>(h);
      const float along = lowerRight ? u + v : (1 - u) + (1 - v);
      if (along > 1.0f) {
        // The part of the page folded away shows the desk.
        if (along > 1.0f + 0.0f) c.Set(x, y, Scale(Wood(y, x, 23), 0.55f));
      } else if (along > 0.72f) {
        c.Set(x, y, Mix(kParchmentDark, kParchmentLight, (1.0f - along) * 2.5f));  // the leaf's back
      } else if (along > 0.64f) {
        c.Set(x, y, Scale(c.Get(x, y), 0.7f));  // its shadow
      }
    }
}

// The ribbon that marks the cruise's first page.
void Ribbon(Canvas& c, int x, int y0, int y1) {
  for (int y = y0; y <= y1; ++y)
    for (int dx = 0; dx < 9; ++dx) {
      const float shade = 0.7f + 0.3f * std::sin(static_cast<float>(dx) * 0.35f);
      c.Set(x + dx, y, Scale(Colour{44, 8, 8}, shade));
    }
  for (int dx = 0; dx < 9; ++dx)
    for (int t = 0; t < 5 - std::abs(dx - 4); ++t) c.Set(x + dx, y1 - t, Scale(Wood(y1, x, 23), 0.75f));
}

// A brass plate under a caption of the desk.
void DeskPlate(Canvas& c, int x0, int y0, int x1, int y1) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const bool rim = x - x0 < 2 || y - y0 < 2 || x1 - x < 2 || y1 - y < 2;
      c.Set(x, y, rim ? kBrassDark : Scale(Wood(x, y, 9), 0.45f));
    }
}

// The slot the page's answers are lettered in: cut into the desk, its upper and left walls
// in shadow and its lower and right ones catching the light, so that it reads as a groove
// and not as one long button (only the buttons painted in it answer).
void DeskSlot(Canvas& c, int x0, int y0, int x1, int y1) {
  constexpr int kWall = 4;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const int left = x - x0, top = y - y0, right = x1 - x, bottom = y1 - y;
      if (std::min({left, top, right, bottom}) >= kWall) continue;
      const bool shadow = std::min(left, top) < std::min(right, bottom);
      c.Set(x, y, Scale(Wood(x, y, 9), shadow ? 0.25f : 0.75f));
    }
}

// The logbook open on the desk: the left page (captain, ship, the British ships beaten) and
// the right page (the date and the day's entry), turned corners to leaf through the log, and
// the desk below with plates under the captions the screen letters itself.
bool Logbook(const RecipeContext&, Canvas& c, std::string&) {
  Desk(c);
  // The binding.
  for (int y = 2; y <= 440; ++y)
    for (int x = 2; x <= 637; ++x) c.Set(x, y, Leather(x, y));
  for (int x = 2; x <= 637; ++x) c.Set(x, 440, Scale(kLeather, 0.6f));
  Page(c, 12, 6, 314, 430, true, 41);
  Page(c, 326, 6, 628, 430, false, 43);
  // The spine between them.
  for (int y = 4; y <= 436; ++y)
    for (int x = 315; x <= 325; ++x) {
      const float d = std::abs(static_cast<float>(x) - 320.0f) / 5.0f;
      c.Set(x, y, Scale(kLeatherLight, 0.5f + 0.5f * d));
    }
  TurnedCorner(c, 588, 355, 630, 430, true);
  TurnedCorner(c, 7, 0, 48, 66, false);
  Ribbon(c, 290, 0, 120);
  // Faint ruling of the log's lines on the right page.
  for (int y = 62; y < 430; y += 19)
    for (int x = 340; x < 610; ++x) c.Set(x, y, Mix(c.Get(x, y), Colour{30, 30, 44}, 0.18f));
  // Frames round the ship list's scroll buttons.
  DeskPlate(c, 100, 368, 127, 394);
  DeskPlate(c, 206, 368, 233, 394);
  // Plates under the desk's captions and the strip of the page's answers.
  DeskPlate(c, 3, 450, 52, 472);
  DeskPlate(c, 81, 440, 131, 479);
  DeskPlate(c, 159, 440, 223, 479);
  DeskPlate(c, 251, 450, 298, 476);
  DeskSlot(c, 323, 448, 620, 476);
  return true;
}

// The cruise is over: the book lies closed on the desk, its cover lettered in gilt. The desk
// below keeps the plates of the four captions, which still work.
bool BookClosed(const RecipeContext& ctx, Canvas& c, std::string& why) {
  Desk(c);
  DeskPlate(c, 3, 450, 52, 472);
  DeskPlate(c, 81, 440, 131, 479);
  DeskPlate(c, 159, 440, 223, 479);
  DeskPlate(c, 251, 450, 298, 476);
  // Shadow, leaves and cover.
  for (int y = 40; y <= 420; ++y)
    for (int x = 150; x <= 500; ++x) c.Set(x, y, Scale(c.Get(x, y), 0.55f));
  for (int y = 30; y <= 412; ++y)
    for (int x = 140; x <= 492; ++x) c.Set(x, y, Parchment(x, y, 353, 383, 47));
  for (int y = 24; y <= 404; ++y)
    for (int x = 134; x <= 484; ++x) c.Set(x, y, Leather(x, y));
  for (int y = 24; y <= 404; ++y)
    for (int x = 134; x <= 150; ++x) c.Set(x, y, Scale(Leather(x, y), 0.7f));
  // A gilt border and the lettering.
  for (int x = 166; x <= 464; ++x) {
    c.Set(x, 44, kGilt);
    c.Set(x, 384, kGilt);
  }
  for (int y = 44; y <= 384; ++y) {
    c.Set(166, y, kGilt);
    c.Set(464, y, kGilt);
  }
  const std::string font = ctx.fontDir + "/GOTHIC24.FGF";
  const auto gilt = [](float down) { return Mix(Colour{63, 56, 28}, Colour{40, 26, 6}, down); };
  if (!BigText(c, font, "Finis", 315, 190, 3, gilt, Colour{10, 4, 2}) ||
      !BigText(c, font, "1812", 315, 270, 2, gilt, Colour{10, 4, 2})) {
    why = "cannot load " + font;
    return false;
  }
  return true;
}

// The campaign screen: oak with the chart of the cruise's waters faint behind parchment
// panels for the choice of ship or captain, the name, and the table of high scores.
bool CampaignScreen(const RecipeContext& ctx, Canvas& c, std::string& why) {
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) c.Set(x, y, Scale(Wood(y, x, 29), 1.05f));
  Frame(c, 4, 4, 635, 475, 6, 21);
  const auto panel = [&](int x0, int y0, int x1, int y1) {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const int fromEdge = std::min({x - x0, y - y0, x1 - x, y1 - y});
        Colour p = Parchment(x - x0, y - y0, x1 - x0 + 1, y1 - y0 + 1, 53);
        if (fromEdge < 2) p = Scale(p, (x - x0 < 2 || y - y0 < 2) ? 0.5f : 1.4f);
        c.Set(x, y, p);
      }
  };
  // New Captain, Resume Cruise and Delete Captain: their captions, in the dark inks of the
  // chosen and the other mode, are lettered on parchment.
  for (const int x : {10, 120, 226}) panel(x, 58, x + 96, 102);
  panel(8, 110, 324, 402);   // the list and its label
  panel(338, 56, 606, 412);  // the high scores
  // A compass rose faint on the high-score panel.
  for (int i = 0; i < 16; ++i) {
    const float a = static_cast<float>(i) * 3.14159265f / 8.0f;
    const float r = i % 2 ? 60.0f : 110.0f;
    Line(c, 472, 250, 472 + r * std::cos(a), 250 + r * std::sin(a), 1.5f, Colour{50, 44, 32});
  }
  // Dark oak under the name label, Begin Cruise and Quit.
  for (int y = 404; y <= 432; ++y)
    for (int x = 10; x <= 200; ++x) c.Set(x, y, Scale(Wood(x, y, 13), 0.45f));
  for (int y = 438; y <= 470; ++y) {
    for (int x = 326; x <= 474; ++x) c.Set(x, y, Scale(Wood(x, y, 13), 0.45f));
    for (int x = 514; x <= 586; ++x) c.Set(x, y, Scale(Wood(x, y, 13), 0.45f));
  }
  const std::string font = ctx.fontDir + "/GOTHIC24.FGF";
  const auto ink = [](float down) { return Mix(Colour{63, 58, 34}, Colour{40, 26, 6}, down); };
  if (!BigText(c, font, "The Cruise of 1812", 320, 28, 1, ink, kInk) ||
      !BigText(c, font, "Captains of Renown", 472, 70, 1, ink, kInk)) {
    why = "cannot load " + font;
    return false;
  }
  return true;
}

// The plate of the campaign screen's foot: the captain's name is written on it, or in the
// resume mode (kind=blank) a plain carved panel hides the name field.
bool NamePlate(const RecipeContext& ctx, Canvas& c, std::string&) {
  const bool blank = ctx.Text("kind", "name") == "blank";
  // The name is written in black ink, so its plate is parchment sunk into a brass rim.
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) {
      const bool rim = x < 4 || y < 4 || x >= c.Width() - 4 || y >= c.Height() - 4;
      c.Set(x, y, blank ? Scale(Wood(x, y, 19), 0.9f) : rim ? kBrassDark : Parchment(x, y, c.Width(), c.Height(), 59));
    }
  Bevel(c, 2, !blank);
  for (const int x : {6, c.Width() - 7}) Disc(c, static_cast<float>(x), static_cast<float>(c.Height()) / 2, 2.5f, kBrassLight);
  return true;
}

// The logbook's OK button, painted in the answers' slot over the place that takes the click:
// an oak face raised in a thin brass rim (the caption the screen letters on it fills most of
// the face), lit along its top and left edges.
bool OkButton(const RecipeContext&, Canvas& c, std::string&) {
  const int w = c.Width(), h = c.Height();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const bool rim = x == 0 || y == 0 || x == w - 1 || y == h - 1;
      const float down = static_cast<float>(y) / static_cast<float>(h - 1);
      if (rim) c.Set(x, y, x == w - 1 || y == h - 1 ? kBrassDark : kBrassLight);
      else c.Set(x, y, Scale(Wood(x, y, 23), 0.62f - 0.22f * down));
    }
  for (const int x : {0, w - 1})
    for (const int y : {0, h - 1}) c.Set(x, y, Colour{0, 0, 0});  // rounded on the black strip
  return true;
}

// One row of the table of high scores: a dark plate with brass ends, for a name in white.
bool ScorePlate(const RecipeContext&, Canvas& c, std::string&) {
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) c.Set(x, y, Scale(Wood(x, y, 37), 0.4f));
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < 4; ++x) {
      c.Set(x, y, kBrassDark);
      c.Set(c.Width() - 1 - x, y, kBrassDark);
    }
  Bevel(c, 2, false);
  return true;
}

const RecipeRegistrar kCampaignPictures[] = {{"logbook", Logbook},
                                             {"bookclosed", BookClosed},
                                             {"campaignscreen", CampaignScreen},
                                             {"nameplate", NamePlate},
                                             {"okbutton", OkButton},
                                             {"scoreplate", ScorePlate}};

}  // namespace
