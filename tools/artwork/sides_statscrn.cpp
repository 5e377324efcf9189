// The crew and repair screens' pictures (image library STATSCRN, palette 4): the two
// between-decks backgrounds, the damage icons, the fire-power frame and marker, the side
// flags and the repair screen's labels.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "label.h"
#include "paint.h"
#include "recipes.h"
#include "services/palette_tables.h"
#include "sides_flags.h"

namespace {
using namespace paint;

const Colour kPlaqueDark{6, 7, 8};
const Colour kPlaqueLight{15, 16, 17};
const Colour kIron{10, 10, 11};
const Colour kGunMetal{6, 6, 7};
const Colour kCarriage{34, 8, 5};
const Colour kSail{58, 56, 48};
const Colour kScorch{22, 8, 3};

// A canvas painted as the part of a 640x480 screen whose top-left corner is (ox, oy).
struct Screen {
  Canvas& c;
  int ox = 0, oy = 0;
  void Set(int x, int y, Colour colour) const { c.Set(x - ox, y - oy, colour); }
  bool Covers(int x, int y) const { return c.Inside(x - ox, y - oy); }
};

// Oak planks of the deck, darkened below decks so that white figures stand out.
Colour Deck(int x, int y) {
  const int plank = y / 24;
  Colour wood = Scale(Wood(x + plank * 137, y, 21), 0.62f);
  if (y % 24 == 0) wood = Scale(wood, 0.45f);                          // the seam
  if ((x + plank * 211) % 160 == 0) wood = Scale(wood, 0.6f);          // a butt joint
  if (y % 24 == 12 && (x + plank * 211) % 160 == 6) wood = kBrassDark; // a treenail
  return wood;
}

void Fill(const Screen& s, int x0, int y0, int x1, int y1, Colour (*paint)(int, int)) {
  for (int y = std::max(y0, s.oy); y <= std::min(y1, s.oy + s.c.Height() - 1); ++y)
    for (int x = std::max(x0, s.ox); x <= std::min(x1, s.ox + s.c.Width() - 1); ++x) s.Set(x, y, paint(x, y));
}

// A recess cut into the planking, where a row of damage icons lies.
void Well(const Screen& s, int x0, int y0, int x1, int y1) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      if (!s.Covers(x, y)) continue;
      Colour colour = Scale(Wood(x, y * 3, 9), 0.32f);
      if (y == y0 || x == x0) colour = Colour{2, 1, 0};
      else if (y == y1 || x == x1) colour = Mix(kBrassDark, kBrassLight, 0.4f);
      s.Set(x, y, colour);
    }
}

// A painted panel with a brass rim: the stations and the figures. Without the rim (and a
// shade darker) it is a slate for a notice that is no station, so that the brass alone marks
// where the mouse moves men.
void Plaque(const Screen& s, int x0, int y0, int x1, int y1, bool brass = true) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      if (!s.Covers(x, y)) continue;
      const int fromEdge = std::min({x - x0, y - y0, x1 - x, y1 - y});
      const float t = static_cast<float>(y - y0) / static_cast<float>(std::max(1, y1 - y0));
      Colour colour = Mix(kPlaqueLight, kPlaqueDark, t);
      colour = Mix(colour, kPlaqueLight, Noise(static_cast<float>(x) * 0.1f, static_cast<float>(y) * 0.1f, 4) * 0.3f);
      if (!brass) colour = Scale(colour, 0.8f);
      if (fromEdge == 0) colour = Colour{3, 2, 1};
      else if (brass && fromEdge <= 2) colour = Mix(kBrassDark, kBrassLight, (x - x0 < 3 || y - y0 < 3) ? 0.9f : 0.35f);
      s.Set(x, y, colour);
    }
}

void Slate(const Screen& s, int x0, int y0, int x1, int y1) { Plaque(s, x0, y0, x1, y1, false); }

bool Letter(const Screen& s, const RecipeContext& context, const std::string& font, const std::string& text, int cx,
            int cy, Colour ink, std::string& why) {
  if (!DrawLabel(s.c, context.fontDir + "/" + font + ".FGF", text, cx - s.ox, cy - s.oy, ink)) {
    why = "cannot load " + font;
    return false;
  }
  return true;
}

// The parts both screens share: deck, mast wells, gun deck, hull well, name board, flag recess.
void SharedDeck(const Screen& s) {
  Fill(s, 0, 0, 639, 479, Deck);
  Well(s, 2, 0, 286, 28);     // fore mast
  Well(s, 352, 0, 637, 28);   // mizzen mast
  Well(s, 177, 24, 461, 52);  // main mast
  Well(s, 0, 257, 226, 309);   // port cannon
  Well(s, 226, 257, 290, 309); // port carronades
  Well(s, 349, 257, 413, 309); // starboard carronades
  Well(s, 413, 257, 639, 309); // starboard cannon
  Well(s, 207, 337, 433, 432); // hull
  Plaque(s, 186, 445, 488, 475);  // the name board
  Well(s, 147, 450, 177, 470);    // the flag
}

// The nearest colour of the crew screens' palette that their pictures may use, undithered, so
// that two pictures painted alike give the same pixels.
int Nearest(Colour c) {
  const uint8_t* table = BuiltInTable(PaletteTable(colour::kCrewScreensPalette));
  std::vector<int> keepOut(std::begin(colour::kReserved), std::end(colour::kReserved));
  keepOut.insert(keepOut.end(), std::begin(colour::kCrewScreensSeeThrough), std::end(colour::kCrewScreensSeeThrough));
  int best = 0;
  long bestDistance = std::numeric_limits<long>::max();
  const long r = std::lround(c.r), g = std::lround(c.g), b = std::lround(c.b);
  for (int i = 0; i < 256; ++i) {
    if (std::find(keepOut.begin(), keepOut.end(), i) != keepOut.end()) continue;
    const long dr = r - table[i * 3], dg = g - table[i * 3 + 1], db = b - table[i * 3 + 2];
    const long d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
    if (d < bestDistance) bestDistance = d, best = i;
  }
  return best;
}

// The repair screen's label plate (182, 133)-(455, 167), pinned so that the blank label is
// the same pixels.
constexpr int kSlotX0 = 182, kSlotY0 = 133, kSlotX1 = 455, kSlotY1 = 167;
void LabelSlot(const Screen& s) {
  for (int y = kSlotY0; y <= kSlotY1; ++y)
    for (int x = kSlotX0; x <= kSlotX1; ++x) {
      if (!s.Covers(x, y)) continue;
      const int fromEdge = std::min({x - kSlotX0, y - kSlotY0, kSlotX1 - x, kSlotY1 - y});
      Colour colour = Scale(Wood(x, y * 2, 31), 0.28f);
      if (fromEdge <= 1) colour = Mix(kBrassDark, kBrassLight, fromEdge == 0 ? 0.3f : 0.8f);
      s.c.Pin(x - s.ox, y - s.oy, Nearest(colour));
    }
}

bool CrewBackground(const RecipeContext& context, Canvas& c, std::string& why) {
  const Screen s{c};
  SharedDeck(s);
  // The sail words above the men aloft: the upper three stand on a slate of their own, the
  // station's plaque begins just above the fourth and frames what answers the mouse.
  Slate(s, 112, 40, 264, 77);
  Plaque(s, 112, 78, 264, 126);   // crew aloft
  Well(s, 288, 108, 352, 137);    // the typed amount
  Plaque(s, 154, 133, 307, 178);  // boarding party
  Plaque(s, 330, 133, 496, 178);  // repairs
  Plaque(s, 478, 92, 608, 142);   // out of action
  Plaque(s, 34, 322, 170, 368);   // guns
  Plaque(s, 470, 322, 600, 368);  // total crew
  Well(s, 222, 235, 412, 255);    // the critical-hit notice
  Plaque(s, 578, 449, 638, 478);  // exit
  const Colour parchment = Mix(kParchmentDark, kParchmentLight, 0.6f);
  return Letter(s, context, "REGAL18", "The Ship's Company", 318, 206, parchment, why) &&
         Letter(s, context, "ROYAL15", "Port Battery", 112, 246, parchment, why) &&
         Letter(s, context, "ROYAL15", "Starboard Battery", 527, 246, parchment, why) &&
         Letter(s, context, "ROYAL15", "Hull", 180, 386, parchment, why);
}

bool RepairBackground(const RecipeContext& context, Canvas& c, std::string& why) {
  // Also paints only the label plate's part, for the blank label.
  const Screen s{c, context.Number("x", 0), context.Number("y", 0)};
  SharedDeck(s);
  LabelSlot(s);
  if (s.ox != 0 || s.oy != 0) return true;
  const Colour parchment = Mix(kParchmentDark, kParchmentLight, 0.6f);
  return Letter(s, context, "REGAL18", "The Carpenter's Report", 319, 104, parchment, why) &&
         Letter(s, context, "ROYAL15", "Choose the damage to be made good this turn", 319, 196, parchment, why) &&
         Letter(s, context, "SIMPLE12", "Alt+X: no repair", 319, 220, Scale(parchment, 0.8f), why) &&
         Letter(s, context, "ROYAL15", "Port Battery", 112, 246, parchment, why) &&
         Letter(s, context, "ROYAL15", "Starboard Battery", 527, 246, parchment, why) &&
         Letter(s, context, "ROYAL15", "Hull", 180, 386, parchment, why);
}

// A label of the repair screen: a parchment plate with rounded corners (see-through colour
// 247), the item on the first line and what may be done on the second.
bool RepairLabel(const RecipeContext& context, Canvas& c, std::string& why) {
  const bool may = context.Text("tone", "may") == "may";
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) {
      Colour colour = Parchment(x, y, c.Width(), c.Height(), may ? 5 : 6);
      if (!may) colour = Mix(colour, Colour{30, 26, 22}, 0.3f);
      c.Set(x, y, colour);
    }
  Bevel(c, 2, false);
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) {
      const int r = 6;
      const int cx = std::clamp(x, r, c.Width() - 1 - r), cy = std::clamp(y, r, c.Height() - 1 - r);
      if ((x - cx) * (x - cx) + (y - cy) * (y - cy) > r * r) c.Pin(x, y, colour::kLabelSeeThrough);
    }
  const Colour ink = may ? kInk : Colour{36, 6, 4};
  const std::string line1 = context.Text("line1"), line2 = context.Text("line2");
  const Screen s{c};
  if (line2.empty()) return Letter(s, context, "REGAL18", line1, c.Width() / 2, c.Height() / 2, ink, why);
  return Letter(s, context, "REGAL18", line1, c.Width() / 2, 11, ink, why) &&
         Letter(s, context, "ROYAL15", line2, c.Width() / 2, 25, ink, why);
}

// The damage icons on a see-through ground (colour 245).
void Clear(Canvas& c) {
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) c.Pin(x, y, colour::kIconSeeThrough);
}
void Paint(Canvas& c, int x, int y, Colour colour) {
  if (!c.Inside(x, y)) return;
  c.Pin(x, y, -1);
  c.Set(x, y, colour);
}
void Unpin(Canvas& c, int x, int y) {
  if (c.Inside(x, y)) c.Pin(x, y, colour::kIconSeeThrough);
}

// A stretch of hull planking; lost, it is stove in and splintered.
void HullIcon(Canvas& c, bool lost) {
  for (int y = 1; y < c.Height() - 1; ++y)
    for (int x = 1; x < c.Width() - 1; ++x) {
      Colour wood = Wood(x * 2, y * 3, 17);
      if (y % 5 == 0) wood = Scale(wood, 0.5f);
      if ((x == 4 || x == c.Width() - 5) && y % 5 == 2) wood = kBrassLight;
      if (x == 1 || y == 1) wood = Scale(wood, 1.3f);
      if (x == c.Width() - 2 || y == c.Height() - 2) wood = Scale(wood, 0.5f);
      if (lost) {
        const float dx = (static_cast<float>(x) - 19.0f) / 14.0f, dy = (static_cast<float>(y) - 9.0f) / 7.0f;
        const float ragged = 0.8f + 0.35f * Noise(static_cast<float>(x) * 0.6f, static_cast<float>(y) * 0.6f, 2);
        const float d = dx * dx + dy * dy;
        if (d < ragged * 0.55f) {
          Unpin(c, x, y);
          continue;
        }
        wood = Mix(Scale(wood, 0.6f), kScorch, d < ragged ? 0.6f : 0.2f);
      }
      Paint(c, x, y, wood);
    }
}

// A square sail bent to its yard; lost, it hangs in grey rags.
void MastIcon(Canvas& c, bool lost) {
  const int w = c.Width(), h = c.Height();
  for (int x = 1; x < w - 1; ++x) Paint(c, x, 2, Colour{24, 14, 6});  // the yard
  Paint(c, w / 2, 1, Colour{24, 14, 6});
  for (int y = 3; y < h - 2; ++y) {
    const float belly = std::sin(static_cast<float>(y - 3) / static_cast<float>(h - 5) * 3.14159f) * 2.5f;
    const int left = 3 - static_cast<int>(belly * 0.3f), right = w - 4 + static_cast<int>(belly * 0.3f);
    for (int x = left; x <= right; ++x) {
      const float shade = 0.75f + 0.25f * std::cos(static_cast<float>(x - w / 2) / static_cast<float>(w) * 3.0f);
      Colour sail = Scale(kSail, shade);
      if ((x - left) % 7 == 0) sail = Scale(sail, 0.85f);  // seams
      if (lost) {
        sail = Mix(Scale(sail, 0.55f), kScorch, 0.3f);
        const float rag = Noise(static_cast<float>(x) * 0.45f, 0.3f, 8) * static_cast<float>(h);
        if (static_cast<float>(y) > rag + 3.0f || Noise(static_cast<float>(x) * 0.5f, static_cast<float>(y) * 0.5f, 3) > 0.78f)
          continue;
      }
      Paint(c, x, y, sail);
    }
  }
  if (!lost) {
    for (int x = 3; x < w - 3; ++x) Paint(c, x, h - 3, Scale(kSail, 0.6f));  // the foot's shadow
  }
}

// A gun on its carriage pointing outboard; lost, it is dismounted and the carriage shattered.
void GunIcon(Canvas& c, bool lost, bool starboard, bool carronade) {
  const int w = c.Width(), h = c.Height();
  auto px = [&](int x) { return starboard ? x : w - 1 - x; };  // x counted from the breech
  const int barrelEnd = carronade ? w - 3 : w - 2;
  const int tilt = lost ? 1 : 0;
  for (int x = 2; x <= barrelEnd; ++x) {
    const float t = static_cast<float>(x - 2) / static_cast<float>(barrelEnd - 2);
    const int radius = carronade ? (x > barrelEnd - 3 ? 3 : 2) : (t < 0.2f ? 3 : t < 0.9f ? 2 : 3);
    const int cy = 4 + (lost ? (x * tilt) / 6 : 0);
    for (int y = cy - radius; y <= cy + radius; ++y) {
      const float light = 1.0f - static_cast<float>(std::abs(y - cy + 1)) / static_cast<float>(radius + 1);
      Paint(c, px(x), y, Mix(kGunMetal, Colour{30, 30, 32}, light * 0.8f));
    }
  }
  Paint(c, px(1), 4, kGunMetal);  // the cascabel
  // The carriage (a slide for the carronade) and its trucks.
  const int carriageEnd = carronade ? w - 4 : w * 2 / 3;
  for (int x = 2; x <= carriageEnd; ++x)
    for (int y = 8; y <= 10; ++y) {
      if (lost && Noise(static_cast<float>(x) * 0.7f, static_cast<float>(y), 5) > 0.55f) continue;
      Paint(c, px(x), y + (lost && x > carriageEnd / 2 ? 1 : 0), lost ? Mix(kCarriage, kScorch, 0.5f) : kCarriage);
    }
  if (!carronade || !lost) {
    for (int truck : {4, carriageEnd - 2})
      for (int y = 10; y <= 12; ++y) {
        Paint(c, px(truck), y, kIron);
        Paint(c, px(truck + 1), y, kIron);
      }
  }
  if (lost) {  // a smoking scorch mark
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const float dx = static_cast<float>(x - w / 2), dy = static_cast<float>(y - h / 2);
        if (dx * dx / 9.0f + dy * dy < 6.0f && Noise(static_cast<float>(x) * 0.9f, static_cast<float>(y) * 0.9f, 7) > 0.5f)
          Paint(c, x, y, Colour{44, 14, 4});
      }
  }
}

bool DamageIcon(const RecipeContext& context, Canvas& c, std::string& why) {
  const std::string kind = context.Text("kind");
  const bool lost = context.Number("lost", 0) != 0;
  const bool starboard = context.Text("facing", "port") == "starboard";
  Clear(c);
  if (kind == "hull") HullIcon(c, lost);
  else if (kind == "mast") MastIcon(c, lost);
  else if (kind == "cannon") GunIcon(c, lost, starboard, false);
  else if (kind == "carronade") GunIcon(c, lost, starboard, true);
  else {
    why = "kind must be hull, mast, cannon or carronade";
    return false;
  }
  return true;
}

// The fire-power frame: a brass rail with six sockets for the markers.
bool FirePowerFrame(const RecipeContext&, Canvas& c, std::string&) {
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) {
      const float shine = 1.0f - std::abs(static_cast<float>(y) / static_cast<float>(c.Height()) - 0.3f);
      c.Set(x, y, Mix(kBrassDark, kBrassLight, std::clamp(shine * 0.7f, 0.0f, 1.0f)));
    }
  Bevel(c, 2, false);
  for (int i = 0; i < 6; ++i)
    for (int y = 3; y <= 20; ++y)
      for (int x = 8 + 21 * i; x <= 8 + 21 * i + 21; ++x) {
        if (x >= c.Width() - 3) continue;
        Colour socket = Scale(Wood(x, y * 3, 12), 0.25f);
        if (y == 3 || x == 8 + 21 * i) socket = Colour{2, 1, 0};
        c.Set(x, y, socket);
      }
  return true;
}

// One marker: a glowing shot heated for the guns.
bool FirePowerMarker(const RecipeContext&, Canvas& c, std::string&) {
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) {
      const float dx = static_cast<float>(x) - 9.5f, dy = static_cast<float>(y) - 7.5f;
      const float d = std::sqrt(dx * dx + dy * dy);
      Colour colour = Scale(Wood(x, y * 3, 12), 0.25f);
      if (d < 6.5f) {
        const float heat = std::clamp(1.0f - (d + dx * 0.3f + dy * 0.3f) / 7.0f, 0.0f, 1.0f);
        colour = Mix(Colour{34, 4, 2}, Colour{63, 52, 20}, heat);
      } else if (d < 8.0f) {
        colour = Mix(colour, Colour{40, 10, 2}, 0.5f);
      }
      c.Set(x, y, colour);
    }
  return true;
}

const RecipeRegistrar kStatsScreen[] = {
    {"crew_background", CrewBackground},
    {"repair_background", RepairBackground},
    {"repair_label", RepairLabel},
    {"damage_icon", DamageIcon},
    {"firepower_frame", FirePowerFrame},
    {"firepower_marker", FirePowerMarker},
};

}  // namespace
