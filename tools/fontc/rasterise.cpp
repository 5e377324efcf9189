#include "rasterise.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstddef>
#include <vector>

#include "glyph_cells.h"

namespace {

// Grey coverage from which a pixel counts as ink.
constexpr int kInkThreshold = 110;
// Fainter coverage that still counts where it is the middle of a thin stroke.
constexpr int kStrokeThreshold = 64;
// Without kerning, a glyph whose ink is wider than its advance (the hook and tail of an
// italic "f") stands apart from its neighbours by all of its overhang, so it is drawn
// narrower: a twentieth of its width a step, at most this many steps (down to 3/5).
constexpr int kNarrowSteps = 8;
// A face that draws its zero as its capital O ("1800" reads "18OO") gets for its zero that outline
// squeezed to this many twentieths of its width: a narrow oval of the same pen, its two strokes
// as heavy as the O's and a counter still open between them.
constexpr int kZeroTwentieths = 13;
// A word space narrower than this share of the em runs words together at screen sizes
// (the book face's own space is three pixels at fifteen).
constexpr int kSpaceEmDivisor = 4;

// Book faces draw old-style figures by default: a "0" that is an "o" and a "1" that is a
// small "I", so "10" reads as "Io". Such faces carry lining figures under these names, and
// the game's numbers (guns, ranges, turns) take them where the face has them.
const char* const kLiningDigits[10] = {"zero.lnum", "one.lnum", "two.lnum",   "three.lnum", "four.lnum",
                                       "five.lnum", "six.lnum", "seven.lnum", "eight.lnum", "nine.lnum"};

FT_UInt GlyphIndex(FT_Face face, int c) {
  if (c >= '0' && c <= '9' && FT_HAS_GLYPH_NAMES(face)) {
    const FT_UInt lining = FT_Get_Name_Index(face, kLiningDigits[c - '0']);
    if (lining != 0) return lining;
  }
  return FT_Get_Char_Index(face, static_cast<FT_ULong>(c));
}

FT_Int32 LoadFlags(Render render) {
  switch (render) {
    case Render::FaceHints: return FT_LOAD_RENDER | FT_LOAD_TARGET_MONO;
    case Render::AutoHints: return FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_FORCE_AUTOHINT;
    case Render::AutoGrey: return FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL | FT_LOAD_FORCE_AUTOHINT;
    case Render::Grey: break;
  }
  return FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT;
}

bool RenderGlyph(FT_Face face, int c, Render render, GlyphBitmap& g) {
  if (FT_Load_Glyph(face, GlyphIndex(face, c), LoadFlags(render)) != 0) return false;
  const FT_GlyphSlot slot = face->glyph;
  const FT_Bitmap& bm = slot->bitmap;
  g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
  g.left = slot->bitmap_left;
  g.top = slot->bitmap_top;
  g.rows = static_cast<int>(bm.rows);
  g.columns = static_cast<int>(bm.width);
  g.ink.assign(static_cast<size_t>(g.rows * g.columns), 0);
  const auto grey = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= g.columns || y >= g.rows) return 0;
    return static_cast<int>(bm.buffer[y * bm.pitch + x]);
  };
  for (int y = 0; y < g.rows; ++y) {
    const unsigned char* row = bm.buffer + y * bm.pitch;
    for (int x = 0; x < g.columns; ++x) {
      bool on = false;
      if (bm.pixel_mode == FT_PIXEL_MODE_MONO) {
        on = (row[x >> 3] >> (7 - (x & 7))) & 1;
      } else {
        // A stroke thinner than a pixel spreads over two pixels, neither of them dark enough
        // (the arm of a "y", the top of a "t"); the darker one, the middle of the stroke
        // across the row or the column, still counts, so the stroke stays whole. The
        // counters between strokes are lighter than both sides and stay open.
        const int v = grey(x, y);
        const bool ridge = (v >= grey(x - 1, y) && v > grey(x + 1, y)) || (v >= grey(x, y - 1) && v > grey(x, y + 1));
        on = v >= kInkThreshold || (v >= kStrokeThreshold && ridge);
      }
      g.ink[static_cast<size_t>(y * g.columns + x)] = on ? 1 : 0;
    }
  }
  return true;
}

int InkWidth(const GlyphBitmap& g) {
  int first = 0, end = 0;
  return g.InkColumns(first, end) ? end - first : 0;
}

// Draws the outline `pixels` high and `percent` hundredths of its own width wide. The face's
// own width goes by whole pixels, as a narrowed one cannot (the two can round an em apart).
bool SetSize(FT_Face face, int pixels, int percent) {
  if (percent == 100) return FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels)) == 0;
  const FT_F26Dot6 height = static_cast<FT_F26Dot6>(pixels) * 64;
  return FT_Set_Char_Size(face, height * percent / 100, height, 72, 72) == 0;
}

// Renders `c` from its outline squeezed to `twentieths` of the font's width (hinted at that
// width), the advance squeezed with it; the face is left at the font's size again.
bool RenderNarrower(FT_Face face, int c, const FontSize& size, int twentieths, GlyphBitmap& g) {
  const FT_F26Dot6 height = static_cast<FT_F26Dot6>(size.emPixels) * 64;
  const FT_F26Dot6 width = height * size.widthPercent * twentieths / (100 * 20);
  if (FT_Set_Char_Size(face, width, height, 72, 72) != 0) return false;
  const bool rendered = RenderGlyph(face, c, size.render, g);
  return SetSize(face, size.emPixels, size.widthPercent) && rendered;
}

// Renders `c`; a glyph whose ink is wider than its advance is rendered again from a narrower outline,
// keeping the advance of the full one, until it fits or the narrowing reaches its limit.
bool RenderFitting(FT_Face face, int c, const FontSize& size, GlyphBitmap& g) {
  if (!RenderGlyph(face, c, size.render, g)) return false;
  const int advance = g.advance;
  for (int step = 1; step <= kNarrowSteps && InkWidth(g) > advance; ++step) {
    GlyphBitmap narrower;
    if (!RenderNarrower(face, c, size, 20 - step, narrower)) return false;
    narrower.advance = advance;
    g = std::move(narrower);
  }
  return true;
}

bool SameGlyph(const GlyphBitmap& a, const GlyphBitmap& b) {
  return a.advance == b.advance && a.left == b.left && a.top == b.top && a.rows == b.rows && a.columns == b.columns &&
         a.ink == b.ink;
}

// A face hinted tight (a condensed face at a small size) may set the dot of "i" and "j" right on
// the stem, so the letter reads as a taller "l" or a "J". The rows above the stem of the dotless
// letter are the dot; where the row just above the stem holds ink, the dot is lifted a row.
bool KeepDotApart(FT_Face face, FT_ULong dotless, Render render, GlyphBitmap& g) {
  if (FT_Get_Char_Index(face, dotless) == 0) return true;
  GlyphBitmap stem;
  if (!RenderGlyph(face, static_cast<int>(dotless), render, stem)) return false;
  const int dotRows = g.top - stem.top;  // the rows of the bitmap above the stem
  if (dotRows <= 0 || dotRows >= g.rows) return true;
  bool touching = false;
  for (int x = 0; x < g.columns; ++x) touching = touching || g.Inked(x, dotRows - 1);
  if (!touching) return true;
  const auto at = [&g](int y) { return g.ink.begin() + static_cast<std::ptrdiff_t>(y * g.columns); };
  std::vector<uint8_t> lifted(at(0), at(dotRows));
  lifted.insert(lifted.end(), static_cast<size_t>(g.columns), 0);
  lifted.insert(lifted.end(), at(dotRows), g.ink.end());
  g.ink = std::move(lifted);
  ++g.rows;
  ++g.top;
  return true;
}

bool RenderAll(FT_Face face, const FontSize& size, std::vector<GlyphBitmap>& glyphs) {
  if (!SetSize(face, size.emPixels, size.widthPercent)) return false;
  const int pixels = size.emPixels;
  glyphs.clear();
  for (int c = kFontFirstChar; c < 0x7F; ++c) {
    GlyphBitmap g;
    if (!RenderFitting(face, c, size, g)) return false;
    if (c == ' ') g.advance = std::max(g.advance, (pixels + kSpaceEmDivisor / 2) / kSpaceEmDivisor);
    glyphs.push_back(std::move(g));
  }
  if (!KeepDotApart(face, 0x131, size.render, glyphs['i' - kFontFirstChar]) ||
      !KeepDotApart(face, 0x237, size.render, glyphs['j' - kFontFirstChar]))
    return false;
  GlyphBitmap& zero = glyphs['0' - kFontFirstChar];
  if (SameGlyph(zero, glyphs['O' - kFontFirstChar])) {
    return RenderNarrower(face, '0', size, kZeroTwentieths, zero);
  }
  return true;
}

}  // namespace

bool RasteriseFont(const std::string& outline, const FontSize& size, FontFileData& font, std::string& why) {
  FT_Library library;
  if (FT_Init_FreeType(&library) != 0) {
    why = "FreeType does not start";
    return false;
  }
  FT_Face face;
  if (FT_New_Face(library, outline.c_str(), 0, &face) != 0) {
    FT_Done_FreeType(library);
    why = "cannot open " + outline;
    return false;
  }
  std::vector<GlyphBitmap> glyphs;
  const bool rendered = RenderAll(face, size, glyphs);
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  if (!rendered) {
    why = "cannot render " + outline + " at " + std::to_string(size.emPixels) + " pixels";
    return false;
  }
  if (!LayGlyphCells(glyphs, font, why)) {
    why = outline + ": " + why;
    return false;
  }
  return true;
}
