// The intro's pictures: two makers' marks, the title painting, the credits on a night sea,
// and the two animations: a game of chess played out on a wooden board, and a gleam of light
// running over the title.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>

#include "front_paint.h"
#include "label.h"
#include "paint.h"
#include "recipes.h"
#include "services/palette_tables.h"

namespace {
using namespace paint;
using namespace front_paint;

Colour GoldInk(float down) { return Mix(Colour{63, 56, 30}, Colour{44, 28, 4}, down); }
Colour IvoryInk(float down) { return Mix(Colour{62, 60, 52}, Colour{44, 38, 26}, down); }

std::string FontPath(const RecipeContext& ctx, const char* fallback) {
  return ctx.fontDir + "/" + ctx.Text("font", fallback) + ".FGF";
}

// The first maker's mark: a brass compass rose on black.
bool FirstLogo(const RecipeContext& ctx, Canvas& c, std::string& why) {
  const float cx = 320, cy = 200;
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) {
      const float dx = static_cast<float>(x) - cx, dy = static_cast<float>(y) - cy;
      const float r = std::sqrt(dx * dx + dy * dy), a = std::atan2(dy, dx);
      Colour col{0, 0, 0};
      if (r < 120 && r > 112) col = Mix(kBrassDark, kBrassLight, 0.5f + 0.5f * std::sin(a * 3));
      // Sixteen points, the four cardinal ones longest.
      const float point = std::abs(std::cos(a * 8));
      const float reach = (std::abs(std::cos(a * 2)) > 0.999f ? 108 : 0) + 60 + 40 * std::pow(point, 6.0f) *
                          (std::abs(std::cos(a * 4)) > 0.7f ? 1.0f : 0.6f);
      if (r < reach * (0.35f + 0.65f * std::pow(point, 0.5f)) && r < 110)
        col = Mix(kBrassLight, kBrassDark, std::clamp(r / 110 + (std::sin(a * 16) > 0 ? 0.25f : 0), 0.0f, 1.0f));
      if (r < 10) col = Colour{50, 8, 4};
      c.Set(x, y, col);
    }
  if (!BigText(c, FontPath(ctx, "REGAL18"), ctx.Text("name", "Lantern House"), 320, 380, 2, GoldInk, Colour{0, 0, 0})) {
    why = "cannot load the font";
    return false;
  }
  return true;
}

// The second maker's mark: an anchor in a ring of rope on deep water.
bool SecondLogo(const RecipeContext& ctx, Canvas& c, std::string& why) {
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) {
      const float n = Noise(static_cast<float>(x) * 0.01f, static_cast<float>(y) * 0.04f, 61);
      c.Set(x, y, Mix(Colour{1, 4, 12}, Colour{6, 16, 28}, n * static_cast<float>(y) / 480));
    }
  for (int i = 0; i < 720; ++i) {
    const float a = static_cast<float>(i) / 720 * 6.2832f;
    Disc(c, 320 + 130 * std::cos(a), 210 + 130 * std::sin(a), 7, Mix(Colour{30, 24, 12}, Colour{54, 46, 28}, 0.5f + 0.5f * std::sin(a * 40)));
  }
  const Colour iron{34, 36, 38};
  Line(c, 320, 110, 320, 300, 14, iron);
  Line(c, 270, 140, 370, 140, 10, iron);
  Disc(c, 320, 100, 14, iron);
  Disc(c, 320, 100, 7, Colour{1, 4, 12});
  for (int i = 0; i <= 60; ++i) {
    const float a = 3.14159f * static_cast<float>(i) / 60;
    Disc(c, 320 - 80 * std::cos(a), 250 + 55 * std::sin(a), 6, iron);
  }
  Disc(c, 240, 250, 12, iron);
  Disc(c, 400, 250, 12, iron);
  if (!BigText(c, FontPath(ctx, "REGAL18"), ctx.Text("name", "Deep Water Studio"), 320, 400, 2, IvoryInk, Colour{0, 0, 0})) {
    why = "cannot load the font";
    return false;
  }
  return true;
}

// The title: two ships exchanging broadsides at sunset, the game's name above them.
bool Title(const RecipeContext& ctx, Canvas& c, std::string& why) {
  Sea(c, 0, 0, 639, 479, 250, 71, false);
  for (int y = 0; y < 250; ++y)
    for (int x = 0; x < 640; ++x) {
      const float glow = std::max(0.0f, 1 - std::abs(static_cast<float>(y) - 240) / 200) * 0.6f;
      c.Set(x, y, Mix(c.Get(x, y), Colour{62, 40, 14}, glow));
    }
  Ship(c, 200, 372, 215, true, Colour{10, 6, 2}, Colour{56, 50, 36});
  Ship(c, 470, 362, 190, false, Colour{12, 7, 3}, Colour{52, 46, 32});
  for (int i = 0; i < 24; ++i)
    Disc(c, 300 + static_cast<float>(i % 8) * 12, 356 - static_cast<float>(i / 8) * 9 + (i % 3) * 2.0f, 9 - static_cast<float>(i / 8) * 2,
         Mix(Colour{54, 52, 48}, Colour{40, 38, 36}, static_cast<float>(i % 5) / 5));
  if (!BigText(c, FontPath(ctx, "GOTHIC24"), ctx.Text("text", "Tolm"), 320, 92, 5, GoldInk, Colour{6, 3, 0})) {
    why = "cannot load the font";
    return false;
  }
  if (!BigText(c, FontPath(ctx, "REGAL18"), ctx.Text("subtitle", "Broadsides under Sail"), 320, 170, 2, IvoryInk,
               Colour{6, 3, 0})) {
    why = "cannot load the font";
    return false;
  }
  return true;
}

// The title's gleam: the painting once, then a band of light crossing the gold lettering.
bool TitleGleam(const RecipeContext& ctx, Canvas& c, std::string& why) {
  static std::unique_ptr<Canvas> base;
  if (!base) {
    base = std::make_unique<Canvas>(c.Width(), c.Height());
    if (!Title(ctx, *base, why)) return false;
  }
  const int frame = ctx.Number("frame", 0), frames = ctx.Number("frames", 45);
  const float band = -200 + 1000.0f * static_cast<float>(frame) / static_cast<float>(std::max(1, frames - 1));
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) {
      Colour col = base->Get(x, y);
      const float d = std::abs(static_cast<float>(x) + static_cast<float>(y) * 0.5f - band);
      if (y < 140 && d < 40 && col.r > 40 && col.g > 26 && col.b < 34) col = Mix(col, Colour{63, 62, 50}, 1 - d / 40);
      c.Set(x, y, col);
    }
  return true;
}

// The credits' night sea in a brass frame; its colours stay lit while the names fade. The
// names fade to black where they stand, so the sky is black overhead, down to below the
// lowest name, with the last light low on the horizon: a faded name leaves nothing behind.
bool CreditsBack(const RecipeContext&, Canvas& c, std::string&) {
  constexpr int kHorizon = 300, kNightEnds = 266;
  Sea(c, 0, 0, 639, 479, kHorizon, 81, true);
  for (int y = 0; y < kHorizon; ++y) {
    const float t = std::clamp(static_cast<float>(y - kNightEnds) / (kHorizon - kNightEnds), 0.0f, 1.0f);
    const float glow = t * t * (3 - 2 * t);
    for (int x = 0; x < c.Width(); ++x) c.Set(x, y, Scale(c.Get(x, y), glow));
  }
  for (int i = 0; i < 120; ++i) {
    const float x = Noise(static_cast<float>(i), 0.5f, 82) * 640, y = Noise(0.5f, static_cast<float>(i), 83) * 250;
    Disc(c, x, y, i % 7 == 0 ? 1.3f : 0.8f, i % 3 == 0 ? Colour{40, 42, 46} : Colour{56, 56, 50});
  }
  Disc(c, 540, 80, 24, Colour{58, 58, 50});
  Disc(c, 533, 74, 5, Colour{52, 52, 46});
  Disc(c, 548, 90, 4, Colour{53, 53, 47});
  Ship(c, 120, 360, 150, true, Colour{4, 4, 6}, Colour{30, 30, 32});
  Frame(c, 14, 14, 625, 465, 10, 84);
  // The night is colour 0, black in every palette and at every step of a fade; the nearest
  // of the lit colours would still show a faded name's outline.
  for (int y = 0; y < kHorizon; ++y)
    for (int x = 0; x < c.Width(); ++x) {
      const Colour p = c.Get(x, y);
      if (p.r + p.g + p.b < 2.5f) c.Pin(x, y, 0);
    }
  return true;
}

// One credit: a role and a line under it, in ivory on a see-through ground.
bool Credit(const RecipeContext& ctx, Canvas& c, std::string& why) {
  const int clear = ctx.Number("clear", 127);
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) c.Pin(x, y, clear);
  auto letter = [&](const std::string& text, const std::string& font, int cy, Colour ink) {
    Canvas layer(c.Width(), c.Height());
    if (!DrawLabel(layer, ctx.fontDir + "/" + font + ".FGF", text, c.Width() / 2, cy, Colour{63, 63, 63})) return false;
    for (int y = 0; y < c.Height(); ++y)
      for (int x = 0; x < c.Width(); ++x) {
        if (layer.Get(x, y).r > 30) {
          c.Pin(x, y, -1);
          c.Set(x, y, ink);
          continue;
        }
        bool near = false;
        for (int dy = -1; dy <= 1 && !near; ++dy)
          for (int dx = -1; dx <= 1; ++dx)
            if (layer.Inside(x + dx, y + dy) && layer.Get(x + dx, y + dy).r > 30) near = true;
        if (near && c.Pinned(x, y) >= 0) {
          c.Pin(x, y, -1);
          c.Set(x, y, Colour{8, 4, 1});
        }
      }
    return true;
  };
  const int lines = ctx.Text("line3").empty() ? 2 : 3;
  const int step = c.Height() / (lines + 1);
  // A role and its name fill the small pictures (41 pixels for the two fonts' 33): spread at
  // thirds, the role's descenders would run into the name's capitals.
  const int first = lines == 2 ? c.Height() * 27 / 100 : step;
  const int second = lines == 2 ? c.Height() * 73 / 100 : step * 2;
  if (!letter(ctx.Text("line1"), ctx.Text("font1", "REGAL18"), first, Colour{60, 56, 44}) ||
      !letter(ctx.Text("line2"), ctx.Text("font2", "ROYAL15"), second, Colour{52, 46, 34}) ||
      (lines == 3 && !letter(ctx.Text("line3"), "ROYAL15", step * 3, Colour{52, 46, 34}))) {
    why = "cannot load the font";
    return false;
  }
  return true;
}

// ---- The game of chess: a short open game played move by move on an oak board.
struct Move {
  int from, to;  // squares 0..63, a1 = 0, h8 = 63
};
int Sq(const char* s) { return (s[1] - '1') * 8 + (s[0] - 'a'); }

bool Chess(const RecipeContext& ctx, Canvas& c, std::string& why) {
  static std::unique_ptr<Canvas> board;
  constexpr int kSquare = 23, kLeft = 68, kTop = 8;
  if (!board) {
    board = std::make_unique<Canvas>(c.Width(), c.Height());
    for (int y = 0; y < c.Height(); ++y)
      for (int x = 0; x < c.Width(); ++x) board->Set(x, y, Scale(Wood(x, y, 91), 0.6f));
    for (int r = 0; r < 8; ++r)
      for (int f = 0; f < 8; ++f)
        for (int y = 0; y < kSquare; ++y)
          for (int x = 0; x < kSquare; ++x) {
            const int px = kLeft + f * kSquare + x, py = kTop + (7 - r) * kSquare + y;
            const Colour light = Mix(kParchmentLight, kLightWood, 0.35f), dark = Scale(kLightWood, 0.75f);
            board->Set(px, py, Mix((r + f) % 2 ? light : dark, Colour{0, 0, 0}, Noise(static_cast<float>(px) * 0.3f, static_cast<float>(py) * 0.05f, 92) * 0.15f));
          }
    Frame(*board, kLeft, kTop, kLeft + 8 * kSquare - 1, kTop + 8 * kSquare - 1, 6, 93);
  }
  // The pieces at the start.
  char squares[64];
  std::memset(squares, 0, sizeof squares);
  const char* back = "RNBQKBNR";
  for (int f = 0; f < 8; ++f) {
    squares[f] = back[f];
    squares[8 + f] = 'P';
    squares[48 + f] = 'p';
    squares[56 + f] = static_cast<char>(back[f] - 'A' + 'a');
  }
  static const char* const kGame[][2] = {{"e2", "e4"}, {"e7", "e5"}, {"g1", "f3"}, {"b8", "c6"}, {"f1", "c4"},
                                         {"f8", "c5"}, {"c2", "c3"}, {"g8", "f6"}, {"d2", "d4"}, {"e5", "d4"},
                                         {"c3", "d4"}, {"c5", "b4"}, {"c1", "d2"}, {"b4", "d2"}, {"b1", "d2"}};
  constexpr int kPlies = sizeof kGame / sizeof kGame[0];
  const int frame = ctx.Number("frame", 0), frames = ctx.Number("frames", 320);
  const int perPly = std::max(1, (frames - 20) / kPlies);
  const int ply = std::min(kPlies, frame / perPly);
  const float progress = ply < kPlies ? std::min(1.0f, static_cast<float>(frame % perPly) / (perPly * 0.6f)) : 0;
  for (int i = 0; i < ply; ++i) {
    const int from = Sq(kGame[i][0]), to = Sq(kGame[i][1]);
    squares[to] = squares[from];
    squares[from] = 0;
  }
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) c.Set(x, y, board->Get(x, y));
  auto centre = [&](int sq, float& x, float& y) {
    x = static_cast<float>(kLeft + (sq % 8) * kSquare) + kSquare / 2.0f;
    y = static_cast<float>(kTop + (7 - sq / 8) * kSquare) + kSquare / 2.0f;
  };
  const std::string font = ctx.fontDir + "/SIMPLE12.FGF";
  auto piece = [&](char p, float x, float y, float lift) {
    const bool white = p >= 'A' && p <= 'Z';
    const Colour body = white ? Colour{60, 58, 50} : Colour{10, 6, 3};
    const Colour rim = white ? Colour{40, 36, 28} : Colour{26, 18, 10};
    Disc(c, x + 1.5f + lift, y + 2 + lift, 9, Colour{6, 4, 2});
    Disc(c, x, y, 9, rim);
    Disc(c, x - 1, y - 1, 7.5f, body);
    // Each piece's letter is drawn once and kept.
    static std::map<char, std::unique_ptr<Canvas>> letters;
    const char upper = static_cast<char>(white ? p : p - 'a' + 'A');
    std::unique_ptr<Canvas>& glyph = letters[upper];
    if (!glyph) {
      glyph = std::make_unique<Canvas>(20, 20);
      const char name[2] = {upper, 0};
      if (!DrawLabel(*glyph, font, name, 10, 10, Colour{63, 63, 63})) return false;
    }
    const Colour ink = white ? Colour{14, 8, 4} : Colour{58, 52, 40};
    for (int gy = 0; gy < 20; ++gy)
      for (int gx = 0; gx < 20; ++gx) {
        const int px = static_cast<int>(x) - 10 + gx, py = static_cast<int>(y) - 10 + gy;
        if (glyph->Get(gx, gy).r > 30 && c.Inside(px, py)) c.Set(px, py, ink);
      }
    return true;
  };
  int moving = -1, target = -1;
  if (ply < kPlies) moving = Sq(kGame[ply][0]), target = Sq(kGame[ply][1]);
  for (int sq = 0; sq < 64; ++sq) {
    if (!squares[sq] || sq == moving || (sq == target && progress >= 1)) continue;
    float x, y;
    centre(sq, x, y);
    if (!piece(squares[sq], x, y, 0)) {
      why = "cannot load " + font;
      return false;
    }
  }
  if (moving >= 0 && squares[moving]) {
    float x0, y0, x1, y1;
    centre(moving, x0, y0);
    centre(target, x1, y1);
    const float t = progress * progress * (3 - 2 * progress);
    const float lift = std::sin(progress * 3.14159f) * 3;
    if (!piece(squares[moving], x0 + (x1 - x0) * t, y0 + (y1 - y0) * t - lift, lift)) {
      why = "cannot load " + font;
      return false;
    }
  }
  return true;
}

const RecipeRegistrar kIntro[] = {
    {"logo1", FirstLogo}, {"logo2", SecondLogo}, {"title", Title},  {"titlegleam", TitleGleam},
    {"creditsback", CreditsBack}, {"credit", Credit}, {"chess", Chess},
};

}  // namespace
