// The list screens' backgrounds (new scenario, resume, modem play) and the empty flag places
// of the new-scenario screen.
#include <algorithm>
#include <cmath>

#include "front_paint.h"
#include "label.h"
#include "paint.h"
#include "recipes.h"

namespace {
using namespace paint;
using namespace front_paint;

Colour TitleInk(float down) { return Mix(Colour{63, 58, 34}, Colour{40, 26, 6}, down); }

// A sunken inset where a list or a label row lies: parchment (shade 0) under the lists and
// the lettering in dark inks, oak of that shade under plain white lettering.
void Inset(Canvas& c, int x0, int y0, int x1, int y1, float shade) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const int fromEdge = std::min({x - x0, y - y0, x1 - x, y1 - y});
      Colour w = shade > 0 ? Scale(Wood(x, y, 17), shade) : Parchment(x - x0, y - y0, x1 - x0 + 1, y1 - y0 + 1, 19);
      if (fromEdge < 2) w = Scale(w, (x - x0 < 2 || y - y0 < 2) ? 0.5f : 1.5f);
      c.Set(x, y, w);
    }
}

bool ListScreen(const RecipeContext& ctx, Canvas& c, std::string& why) {
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) c.Set(x, y, Scale(Wood(y, x, 15), 1.15f));
  Frame(c, 8, 8, 631, 471, 6, 16);
  // The list of game files, on dark oak.
  const std::string kind = ctx.Text("kind", "new");
  if (kind != "modem") Inset(c, 0, 60, 357, 375, 0);
  // Label rows: the dark inks (brown, and the dark brass of a lit caption) on parchment,
  // plain white on dark oak.
  if (kind != "modem") {
    Inset(c, 0, 430, 300, 458, 0);
    Inset(c, kind == "new" ? 362 : 394, 430, kind == "new" ? 470 : 480, 460, 0.55f);
  }
  if (kind == "new") {
    Inset(c, 362, 62, 600, 172, 0);   // the two flags and the nations
    Inset(c, 362, 226, 600, 304, 0);  // the opponent
    Inset(c, 362, 326, 600, 352, 0);  // historical overview
    Inset(c, 362, 377, 600, 401, 0);  // begin
  } else if (kind == "resume") {
    Inset(c, 394, 346, 560, 410, 0);  // saved or e-mail games
    Sea(c, 394, 70, 620, 320, 160, 5, false);
    Ship(c, 500, 262, 120, true, Colour{12, 8, 4}, Colour{56, 52, 42});
    Frame(c, 394, 70, 620, 320, 6, 18);
  } else {
    // The modem's settings on the left, each under its painted heading; the files to send
    // on the right; Connect and Quit on dark oak at the foot.
    Inset(c, 30, 62, 256, 400, 0);
    Inset(c, 280, 62, 620, 400, 0);
    Inset(c, 40, 414, 232, 450, 0.55f);
    const std::string heading = ctx.fontDir + "/ROYAL15.FGF";
    const struct {
      const char* text;
      int y;
    } headings[] = {{"Modem set-up", 86}, {"Speed", 155}, {"Port", 225}, {"Telephone", 284}, {"Send or receive", 350}};
    for (const auto& h : headings) {
      if (!DrawLabel(c, heading, h.text, 143, h.y, kInk)) {
        why = "cannot load " + heading;
        return false;
      }
    }
  }
  const std::string font = ctx.fontDir + "/" + ctx.Text("font", "GOTHIC24") + ".FGF";
  if (!BigText(c, font, ctx.Text("title"), 320, 34, 2, TitleInk, kInk)) {
    why = "cannot load " + font;
    return false;
  }
  return true;
}

// The empty flag place of the new-scenario screen while no scenario is found: a bare staff
// with its flag furled.
bool NoFlag(const RecipeContext&, Canvas& c, std::string&) {
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) c.Set(x, y, Scale(Wood(x, y, 17), 0.5f));
  Line(c, 5, 2, 5, static_cast<float>(c.Height() - 1), 3, kBrassDark);
  Disc(c, 5, 3, 3, kBrassLight);
  for (int y = 8; y < c.Height() - 6; ++y) {
    const float w = 4 + 2 * std::sin(static_cast<float>(y) * 0.5f);
    for (int x = 7; x < 7 + static_cast<int>(w); ++x) c.Set(x, y, Colour{40, 36, 30});
  }
  Bevel(c, 2, false);
  return true;
}

const RecipeRegistrar kScreens[] = {{"listscreen", ListScreen}, {"noflag", NoFlag}};

}  // namespace
