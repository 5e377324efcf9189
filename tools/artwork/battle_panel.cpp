// The battle screen's command panel (image library SHIPICON): the panel itself with its rope,
// the brass order buttons, the parchment information panel, the sails, flags, aim, range and
// broadside pictures.
#include <algorithm>
#include <cmath>

#include "battle_shapes.h"
#include "paint.h"
#include "recipes.h"
#include "services/palette_tables.h"

namespace {
using namespace paint;
using namespace shapes;

const Colour kSailCloth{62, 62, 58};
const Colour kSailShade{46, 46, 42};
const Colour kMast{22, 13, 5};
const Colour kIron{9, 9, 10};
const Colour kRed{46, 6, 5};
const Colour kBlue{6, 10, 34};
const Colour kWhite{61, 61, 60};
const Colour kYellow{60, 50, 8};

// A plank ground with a dark seam every `plank` rows.
void Planks(Canvas& c, int x0, int y0, int x1, int y1, int seed) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if (c.Inside(x, y)) c.Set(x, y, (y % 24 == 0) ? Scale(Wood(x, y, seed), 0.45f) : Wood(x, y, seed));
}

void ParchmentRect(Canvas& c, int x0, int y0, int x1, int y1, int seed) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if (c.Inside(x, y)) c.Set(x, y, Parchment(x - x0, y - y0, x1 - x0 + 1, y1 - y0 + 1, seed));
}

// A sunken frame line around a rectangle: dark above and left, light below and right.
void Groove(Canvas& c, int x0, int y0, int x1, int y1) {
  for (int x = x0; x <= x1; ++x) {
    if (c.Inside(x, y0)) c.Set(x, y0, Scale(c.Get(x, y0), 0.5f));
    if (c.Inside(x, y1)) c.Set(x, y1, Scale(c.Get(x, y1), 1.3f));
  }
  for (int y = y0; y <= y1; ++y) {
    if (c.Inside(x0, y)) c.Set(x0, y, Scale(c.Get(x0, y), 0.5f));
    if (c.Inside(x1, y)) c.Set(x1, y, Scale(c.Get(x1, y), 1.3f));
  }
}

// The twisted hemp rope that hangs down the panel's left edge.
void Rope(Canvas& c, int x0, int x1) {
  for (int y = 0; y < c.Height(); ++y) {
    for (int x = x0; x <= x1; ++x) {
      const float strand = 0.5f + 0.5f * std::sin((y + (x - x0) * 1.6f) * 0.9f);
      c.Set(x, y, Mix(Colour{22, 17, 9}, Colour{52, 46, 30}, 0.25f + 0.6f * strand));
    }
  }
}

// One order button's face: a brass plate with its engraved words.
bool ButtonFace(const RecipeContext& context, Canvas& c, int x0, int y0, int x1, int y1, const std::string& label,
                bool pressed, std::string& why) {
  BrassPlate(c, x0, y0, x1, y1, pressed, 3 + x0);
  const int shift = pressed ? 1 : 0;
  const int cx = (x0 + x1) / 2 + shift, cy = (y0 + y1) / 2 + shift;
  const bool small = label.find('|') != std::string::npos || label.size() > 5;
  if (!Lines(context, c, small ? "TRADIT08" : "SIMPLE12", label, cx, cy, 10, kInk)) {
    why = "cannot load the button font";
    return false;
  }
  return true;
}

struct PanelButton {
  int x1, y1, x2, y2;  // screen rectangle
  const char* label;
};
// The up pictures baked into the command panel: the panel view redraws only some buttons.
const PanelButton kButtons[] = {
    {449, 402, 486, 439, "Next|Ship"}, {486, 402, 523, 439, "2D|Board"}, {523, 402, 560, 439, "Auto|Guns"},
    {560, 402, 597, 439, "Auto|Helm"}, {597, 402, 634, 439, "Options"},  {449, 439, 486, 476, "End|Turn"},
    {486, 439, 523, 476, "Rake"},      {523, 439, 560, 476, "Grap-|ple"}, {560, 439, 597, 476, "Save"},
    {597, 439, 634, 476, "Quit"},
};

// The command panel (201 x 480, drawn at screen x 439): rope, oak, the wheel's binnacle, the
// plaque of the side's flag and the turn, and both rows of buttons.
bool CommandPanel(const RecipeContext& context, Canvas& c, std::string& why) {
  const int left = 439;
  Planks(c, 0, 0, c.Width() - 1, c.Height() - 1, 11);
  Rope(c, 0, 4);
  // The binnacle behind the wheel.
  ParchmentRect(c, 12, 234, 131, 343, 21);
  Groove(c, 11, 233, 132, 344);
  // The plaque with the side's flag and the turn.
  ParchmentRect(c, 138, 240, 194, 334, 23);
  Groove(c, 137, 239, 195, 335);
  if (!Letter(context, c, "TRADIT08", "Orders for", 166, 247, kInk) ||
      !Letter(context, c, "TRADIT08", "Turn", 166, 296, kInk)) {
    why = "cannot load TRADIT08";
    return false;
  }
  // The well under the broadside panel and the button rows.
  Groove(c, 5, 346, 200, 399);
  Groove(c, 9, 401, 196, 477);
  for (const PanelButton& b : kButtons)
    if (!ButtonFace(context, c, b.x1 - left, b.y1, b.x2 - left, b.y2, b.label, false, why)) return false;
  return true;
}

// The stadimeter (range tape) button: a pair of dividers over a rule on brass.
void StadimeterFace(Canvas& c, int x0, int y0, bool pressed) {
  BrassPlate(c, x0, y0, x0 + 37, y0 + 26, pressed, 7);
  const float s = pressed ? 1.f : 0.f, x = x0 + s, y = y0 + s;
  Line(c, x + 6.f, y + 21.f, x + 18.5f, y + 5.f, 1.5f, kInk);
  Line(c, x + 31.f, y + 21.f, x + 18.5f, y + 5.f, 1.5f, kInk);
  Disc(c, x + 18.5f, y + 5.5f, 2.f, kInk);
  Line(c, x + 4.f, y + 23.f, x + 33.f, y + 23.f, 1.f, kInk);
}

bool Stadimeter(const RecipeContext& context, Canvas& c, std::string&) {
  StadimeterFace(c, 0, 0, context.Number("pressed", 0) != 0);
  return true;
}

// A button picture on its own, up or pressed.
bool ButtonPicture(const RecipeContext& context, Canvas& c, std::string& why) {
  return ButtonFace(context, c, 0, 0, c.Width() - 1, c.Height() - 1, context.Text("label"),
                    context.Number("pressed", 0) != 0, why);
}

// A small sailor in a striped shirt and a tarred hat, the crew's figure.
void Sailor(Canvas& c, int x0, int y0) {
  const Colour skin{50, 36, 26};
  Disc(c, x0 + 28.5f, y0 + 9.5f, 5.5f, skin);
  Polygon(c, {{x0 + 20.f, y0 + 5.f}, {x0 + 37.f, y0 + 5.f}, {x0 + 34.f, y0 + 1.f}, {x0 + 23.f, y0 + 1.f}}, kIron);
  for (int y = y0 + 16; y <= y0 + 31; ++y)
    for (int x = x0 + 19; x <= x0 + 38; ++x) c.Set(x, y, ((y - y0) / 2) % 2 ? kBlue : kWhite);
  Line(c, x0 + 19.f, y0 + 18.f, x0 + 11.f, y0 + 30.f, 4, kBlue);
  Line(c, x0 + 38.f, y0 + 18.f, x0 + 46.f, y0 + 30.f, 4, kBlue);
  Polygon(c, {{x0 + 19.f, y0 + 32.f}, {x0 + 38.f, y0 + 32.f}, {x0 + 41.f, y0 + 40.f}, {x0 + 16.f, y0 + 40.f}},
          Colour{40, 38, 30});
}

// The information panel's background (201 x 231): parchment in an oak frame with the labels,
// the bar troughs, the range ruler, the stadimeter's up picture and the crew's figure.
bool InfoPanel(const RecipeContext& context, Canvas& c, std::string& why) {
  Planks(c, 0, 0, c.Width() - 1, c.Height() - 1, 11);
  ParchmentRect(c, 5, 4, 195, 226, 31);
  Groove(c, 4, 3, 196, 227);
  // The name's ribbon.
  for (int x = 14; x <= 164; ++x) {
    c.Set(x, 8, Mix(kInk, kParchmentDark, 0.4f));
    c.Set(x, 30, Mix(kInk, kParchmentDark, 0.4f));
  }
  struct Label {
    const char* text;
    int cx, cy;
  };
  const Label labels[] = {{"Rate", 128, 37}, {"Crew", 38, 48}, {"Sailing", 30, 62}, {"Speed", 40, 81},
                          {"Crew", 36, 103}, {"Guns", 92, 103}, {"Rigging", 36, 120}, {"Hull", 92, 120},
                          {"Wind", 30, 131}};
  for (const Label& l : labels) {
    if (!Letter(context, c, "TRADIT08", l.text, l.cx, l.cy, Mix(kInk, kParchmentDark, 0.35f))) {
      why = "cannot load TRADIT08";
      return false;
    }
  }
  for (int x = 12; x <= 100; ++x) c.Set(x, 66, Mix(kInk, kParchmentDark, 0.6f));
  // Troughs of the four condition bars.
  const int troughs[4][2] = {{12, 92}, {68, 92}, {12, 109}, {68, 109}};
  for (const auto& t : troughs) {
    for (int y = t[1]; y <= t[1] + 6; ++y)
      for (int x = t[0]; x <= t[0] + 49; ++x) c.Set(x, y, Scale(Parchment(x, y, 201, 231, 31), 0.6f));
    Groove(c, t[0], t[1], t[0] + 49, t[1] + 6);
  }
  // The range ruler (the drag scale): a brass rule with ticks every tenth of the range.
  for (int y = 209; y <= 213; ++y)
    for (int x = 43; x <= 133; ++x) c.Set(x, y, Mix(kBrassDark, kBrassLight, (y - 209) / 5.0f));
  for (int i = 0; i <= 10; ++i) {
    const int x = 131 - i * 9;
    for (int y = i % 5 == 0 ? 204 : 206; y <= 208; ++y) c.Set(x, y, kInk);
  }
  // The stadimeter's up picture lies inside the panel.
  StadimeterFace(c, 56, 153, false);
  Sailor(c, 133, 190);
  return true;
}

// Sails on a mast: `bands` bit 1 the topsail, 2 the course above it, 4 the lowest sail; bits
// of `changing` are drawn half set (a sail order pending).
bool Sails(const RecipeContext& context, Canvas& c, std::string&) {
  SeeThrough(c);
  const int bands = context.Number("set", 7);
  const int changing = context.Number("changing", 0);
  const float mastX = 51;
  auto yard = [&](float y, float half) {
    Line(c, mastX - half, y, mastX + half, y, 2.5f, kMast);
  };
  // Standing rigging first, then the mast over it.
  for (float y : {12.f, 44.f, 104.f}) {
    Line(c, mastX, y, 2.f, 138.f, 1.f, Colour{18, 14, 8});
    Line(c, mastX, y, 90.f, 138.f, 1.f, Colour{18, 14, 8});
  }
  const struct {
    float top, bottom, halfTop, halfBottom;
    int bit;
  } sails[] = {{6, 36, 22, 29, 1}, {40, 96, 33, 39, 2}, {100, 138, 40, 44, 4}};
  for (const auto& s : sails) {
    const bool set = (bands & s.bit) != 0;
    const bool half = (changing & s.bit) != 0;
    if (!set && !half) {
      // Furled on its yard.
      yard(s.top, s.halfTop);
      Line(c, mastX - s.halfTop + 2, s.top + 2.5f, mastX + s.halfTop - 2, s.top + 2.5f, 3.f, kSailShade);
      continue;
    }
    const float bottom = half ? s.top + (s.bottom - s.top) * 0.5f : s.bottom;
    const float halfBottom = half ? (s.halfTop + s.halfBottom) / 2 : s.halfBottom;
    for (int y = static_cast<int>(s.top); y <= static_cast<int>(bottom); ++y) {
      const float t = (y - s.top) / std::max(1.f, bottom - s.top);
      const float w = s.halfTop + (halfBottom - s.halfTop) * t;
      for (int x = static_cast<int>(mastX - w); x <= static_cast<int>(mastX + w); ++x) {
        if (!c.Inside(x, y)) continue;
        const float belly = std::sin(t * 3.14159f) * 0.25f + (x - mastX) / (2 * w) * 0.15f;
        Colour cloth = Mix(kSailCloth, kSailShade, std::clamp(0.3f + belly, 0.f, 1.f));
        // Bolt ropes round the sail and seams across it set it off the parchment.
        const bool edge = x <= static_cast<int>(mastX - w) + 0 || x >= static_cast<int>(mastX + w) ||
                          y == static_cast<int>(bottom);
        if (edge) cloth = Colour{30, 22, 12};
        else if ((y - static_cast<int>(s.top)) % 7 == 6) cloth = Scale(cloth, 0.85f);
        if (half && (x + y) % 4 == 0) cloth = Scale(cloth, 0.8f);
        c.Set(x, y, cloth);
      }
    }
    yard(s.top, s.halfTop);
  }
  Line(c, mastX, 0.f, mastX, 140.f, 3.f, kMast);
  KeepPainted(c);
  return true;
}

// A nation's ensign: 0 American, 1 British, 2 French, 3 Spanish, with a dark edge.
bool Flag(const RecipeContext& context, Canvas& c, std::string&) {
  const int nation = context.Number("nation", 0);
  const int w = c.Width(), h = c.Height();
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      Colour col = kWhite;
      switch (nation) {
        case 0:
          col = ((y * 13) / h) % 2 == 0 ? kRed : kWhite;
          if (x < w * 2 / 5 && y < h * 7 / 13) col = (x % 4 == 2 && y % 4 == 2) ? kWhite : kBlue;
          break;
        case 1: {
          // The union flag in the red ensign's canton.
          col = kRed;
          if (x < w / 2 && y < h / 2) {
            const float u = static_cast<float>(x) / (w / 2.f), v = static_cast<float>(y) / (h / 2.f);
            col = kBlue;
            if (std::abs(u - v) < 0.12f || std::abs(u + v - 1) < 0.12f) col = kWhite;
            if (std::abs(u - 0.5f) < 0.16f || std::abs(v - 0.5f) < 0.18f) col = kWhite;
            if (std::abs(u - 0.5f) < 0.08f || std::abs(v - 0.5f) < 0.1f) col = kRed;
          }
          break;
        }
        case 2: col = x < w / 3 ? kBlue : x < 2 * w / 3 ? kWhite : kRed; break;
        default: col = (y < h / 4 || y >= h * 3 / 4) ? kRed : kYellow; break;
      }
      const float wave = 0.9f + 0.1f * std::sin(x * 0.5f);
      c.Set(x, y, Scale(col, wave));
    }
  }
  for (int x = 0; x < w; ++x) c.Set(x, 0, kInk), c.Set(x, h - 1, kInk);
  for (int y = 0; y < h; ++y) c.Set(0, y, kInk), c.Set(w - 1, y, kInk);
  return true;
}

// A small parchment box in a dark frame (the range number's box, the range entry's ground).
bool SmallBox(const RecipeContext&, Canvas& c, std::string&) {
  ParchmentRect(c, 0, 0, c.Width() - 1, c.Height() - 1, 41);
  for (int x = 0; x < c.Width(); ++x) c.Set(x, 0, kDarkWood), c.Set(x, c.Height() - 1, kDarkWood);
  for (int y = 0; y < c.Height(); ++y) c.Set(0, y, kDarkWood), c.Set(c.Width() - 1, y, kDarkWood);
  return true;
}

// The aim: a ship seen end on, rigging above (rows 1..48) and hull below; the part aimed at
// is inked red. which: 0 none, 1 rigging, 2 hull.
bool Aim(const RecipeContext& context, Canvas& c, std::string&) {
  const int which = context.Number("which", 0);
  ParchmentRect(c, 0, 0, c.Width() - 1, c.Height() - 1, 43);
  const Colour rig = which == 1 ? kRed : kMast;
  const Colour hull = which == 2 ? kRed : Colour{24, 15, 7};
  Line(c, 14.5f, 3.f, 14.5f, 47.f, 2.f, rig);
  for (float y : {8.f, 20.f, 33.f}) Line(c, 5.f + (y - 8) * 0.12f, y, 24.f - (y - 8) * 0.12f, y, 1.5f, rig);
  Line(c, 14.5f, 5.f, 2.f, 48.f, 1.f, rig);
  Line(c, 14.5f, 5.f, 27.f, 48.f, 1.f, rig);
  Polygon(c, {{2.f, 49.f}, {27.f, 49.f}, {23.f, 59.f}, {6.f, 59.f}}, hull);
  for (int x = 5; x <= 23; x += 4) c.Set(x, 53, kInk);
  for (int x = 0; x < c.Width(); ++x) c.Set(x, 0, kDarkWood), c.Set(x, c.Height() - 1, kDarkWood);
  for (int y = 0; y < c.Height(); ++y) c.Set(0, y, kDarkWood), c.Set(c.Width() - 1, y, kDarkWood);
  return true;
}

// The range marker: a red pointer in the 6 x 6 top-left corner, the rest see-through.
bool RangeMarker(const RecipeContext&, Canvas& c, std::string&) {
  SeeThrough(c);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x)
      if (y <= 3 ? true : std::abs(x * 2 - 5) <= (6 - y) * 2) {
        c.Set(x, y, y == 0 || x == 0 || x == 5 ? kInk : kRed);
      }
  KeepPainted(c);
  return true;
}

bool Dot(const RecipeContext&, Canvas& c, std::string&) {
  c.FillRect(0, 0, c.Width() - 1, c.Height() - 1, kInk);
  return true;
}

// The broadside panel's ground: oak with the shot-type sockets and the two sides' names.
bool BroadsidePanel(const RecipeContext& context, Canvas& c, std::string& why) {
  Planks(c, 0, 0, c.Width() - 1, c.Height() - 1, 13);
  for (int sx : {37, 129}) {
    for (int y = 30; y <= 49; ++y)
      for (int x = sx; x <= sx + 27; ++x) c.Set(x, y, Scale(Wood(x, y, 13), 0.5f));
  }
  if (!Letter(context, c, "TRADIT08", "Port", 18, 40, kParchmentLight) ||
      !Letter(context, c, "TRADIT08", "Shot", 83, 40, kParchmentLight) ||
      !Letter(context, c, "TRADIT08", "Stbd", 176, 40, kParchmentLight)) {
    why = "cannot load TRADIT08";
    return false;
  }
  return true;
}

// A broadside: a strake of the hull with six gun ports; loaded, the guns are run out; active,
// a brass rail and a red pennant mark it. side: 0 port, 1 starboard.
bool Broadside(const RecipeContext& context, Canvas& c, std::string&) {
  const int state = context.Number("state", 0);
  const bool starboard = context.Number("side", 0) == 1;
  const int w = c.Width(), h = c.Height();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) c.Set(x, y, y < 6 || y > h - 6 ? Scale(Wood(x, y, 17), 0.7f) : Wood(x, y, 17));
  for (int x = 0; x < w; ++x) c.Set(x, 6, kIron), c.Set(x, h - 6, kIron);
  for (int i = 0; i < 6; ++i) {
    const int px = 9 + i * 14;
    for (int y = 10; y <= 19; ++y)
      for (int x = px; x <= px + 9; ++x) c.Set(x, y, state == 0 ? Colour{30, 8, 4} : kIron);
    if (state > 0) {
      // The muzzle pointing out of the port.
      Disc(c, px + 5.f, 15.f, 3.2f, Colour{20, 20, 22});
      Disc(c, px + 5.f, 15.f, 1.5f, Colour{2, 2, 2});
    }
  }
  if (state == 2) {
    for (int x = 0; x < w; ++x) c.Set(x, 1, kBrassLight), c.Set(x, 2, kBrassLight), c.Set(x, h - 2, kBrassLight);
    const float fx = starboard ? w - 10.f : 6.f;
    Polygon(c, {{fx, 22.f}, {fx + 5.f, 22.f}, {fx + 2.5f, 28.f}}, kRed);
  }
  return true;
}

// Shot in its socket: 0 none, 1 round, 2 double, 3 chain, 4 grape.
bool Shot(const RecipeContext& context, Canvas& c, std::string&) {
  const int type = context.Number("type", 0);
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) c.Set(x, y, Scale(Wood(x, y, 13), 0.5f));
  const Colour iron{18, 18, 20};
  switch (type) {
    case 1: Ball(c, 14.f, 10.f, 6.f, iron); break;
    case 2:
      Ball(c, 9.f, 10.f, 5.f, iron);
      Ball(c, 19.f, 10.f, 5.f, iron);
      break;
    case 3:
      Line(c, 7.f, 10.f, 21.f, 10.f, 1.5f, Colour{30, 30, 32});
      for (int x = 9; x <= 19; x += 3) c.Set(x, 9, Colour{40, 40, 42});
      Ball(c, 5.f, 10.f, 4.f, iron);
      Ball(c, 23.f, 10.f, 4.f, iron);
      break;
    case 4:
      for (int i = 0; i < 7; ++i) {
        const float a = i * 0.9f;
        Ball(c, 14.f + (i ? 5.f * std::cos(a) : 0.f), 10.f + (i ? 4.f * std::sin(a) : 0.f), 2.6f, iron);
      }
      break;
    default:
      for (int y = 0; y < c.Height(); ++y) c.Set(y + 4, y, kParchmentDark);
      break;
  }
  return true;
}

const RecipeRegistrar kBattlePanel[] = {
    {"bscmdpanel", CommandPanel}, {"bspanelbutton", ButtonPicture}, {"bsstadimeter", Stadimeter}, {"bsinfopanel", InfoPanel},
    {"bssails", Sails},           {"bsflag", Flag},                 {"bssmallbox", SmallBox},
    {"bsaim", Aim},               {"bsrangemarker", RangeMarker},   {"bstrajdot", Dot},
    {"bsbroadsidebg", BroadsidePanel}, {"bsbroadside", Broadside},  {"bsshot", Shot},
};

}  // namespace
