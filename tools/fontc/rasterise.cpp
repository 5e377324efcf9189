#include "rasterise.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <vector>

namespace {

// Grey coverage from which a pixel counts as ink: a little under half keeps thin strokes.
constexpr int kInkThreshold = 110;
// Columns a glyph may reach past its advance before its ink is cut.
constexpr int kOverhang = 4;

struct Glyph {
  int advance = 0;
  int left = 0;  // pixels from the pen to the bitmap's first column
  int top = 0;   // rows of the bitmap above the baseline
  int rows = 0;
  int columns = 0;
  std::vector<uint8_t> ink;  // rows x columns, 1 = ink
};

bool Render(FT_Face face, int c, bool mono, Glyph& g) {
  const FT_Int32 flags = FT_LOAD_RENDER | (mono ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_LIGHT);
  if (FT_Load_Char(face, static_cast<FT_ULong>(c), flags) != 0) return false;
  const FT_GlyphSlot slot = face->glyph;
  const FT_Bitmap& bm = slot->bitmap;
  g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
  g.left = slot->bitmap_left;
  g.top = slot->bitmap_top;
  g.rows = static_cast<int>(bm.rows);
  g.columns = static_cast<int>(bm.width);
  g.ink.assign(static_cast<size_t>(g.rows * g.columns), 0);
  for (int y = 0; y < g.rows; ++y) {
    const unsigned char* row = bm.buffer + y * bm.pitch;
    for (int x = 0; x < g.columns; ++x) {
      const bool on = bm.pixel_mode == FT_PIXEL_MODE_MONO ? (row[x >> 3] >> (7 - (x & 7))) & 1 : row[x] >= kInkThreshold;
      g.ink[static_cast<size_t>(y * g.columns + x)] = on ? 1 : 0;
    }
  }
  return true;
}

struct Rendered {
  std::vector<Glyph> glyphs;  // 0x20..0x7E
  int ascent = 0;             // rows above the baseline of the tallest glyph
  int descent = 0;            // rows below the baseline of the deepest glyph
};

bool RenderAll(FT_Face face, int pixels, bool mono, Rendered& out) {
  if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels)) != 0) return false;
  out = Rendered{};
  for (int c = kFontFirstChar; c < 0x7F; ++c) {
    Glyph g;
    if (!Render(face, c, mono, g)) return false;
    if (g.rows > 0) {
      out.ascent = std::max(out.ascent, g.top);
      out.descent = std::max(out.descent, g.rows - g.top);
    }
    out.glyphs.push_back(std::move(g));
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
  Rendered best;
  const bool found = RenderAll(face, size.emPixels, size.mono, best);
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  if (!found) {
    why = "cannot render " + outline + " at " + std::to_string(size.emPixels) + " pixels";
    return false;
  }

  // Each glyph runs from its own top down to the shared bottom line, `descent` rows under
  // the baseline; its columns start at the pen (ink left of the pen widens the glyph).
  struct Cell {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rows;
  };
  std::vector<Cell> cells(kFontGlyphs);
  const Glyph& capital = best.glyphs['A' - kFontFirstChar];
  for (size_t i = 0; i < best.glyphs.size(); ++i) {
    const Glyph& g = best.glyphs[i];
    Cell& cell = cells[i];
    const int shift = std::max(0, -g.left);
    // Ink that reaches past the advance (the hook of an "f") may take kOverhang columns more;
    // further out it is cut, so that letters keep their spacing.
    cell.width = std::max(g.advance, std::min(shift + g.left + g.columns, g.advance + kOverhang));
    const int top = g.rows > 0 ? g.top : capital.top;  // the space stands as tall as "A"
    cell.height = std::max(0, top + best.descent);
    const int bytes = GlyphRowBytes(cell.width);
    cell.rows.assign(static_cast<size_t>(cell.height * bytes), 0);
    for (int y = 0; y < g.rows; ++y) {
      const int row = top - g.top + y;
      if (row < 0 || row >= cell.height) continue;
      for (int x = 0; x < g.columns; ++x) {
        if (!g.ink[static_cast<size_t>(y * g.columns + x)]) continue;
        const int col = x + g.left + shift;
        if (col < 0 || col >= cell.width) continue;
        cell.rows[static_cast<size_t>(row * bytes + col / 8)] |= static_cast<uint8_t>(0x80 >> (col % 8));
      }
    }
  }
  // 0x7F stays an empty glyph of no width.

  int tallest = 1, widestRow = 1;
  for (const Cell& cell : cells) {
    tallest = std::max(tallest, cell.height);
    widestRow = std::max(widestRow, GlyphRowBytes(cell.width));
  }
  if (tallest > 255 || widestRow > 255) {
    why = "glyphs too large for a font file";
    return false;
  }
  font = FontFileData{};
  font.a = static_cast<uint8_t>(tallest);
  font.b = static_cast<uint8_t>(widestRow);
  const size_t cellSize = static_cast<size_t>(font.CellSize());
  font.cells.assign(kFontGlyphs * cellSize, 0);
  for (int i = 0; i < kFontGlyphs; ++i) {
    if (cells[i].width > 255) {
      why = "a glyph wider than 255 pixels";
      return false;
    }
    font.widths[i] = static_cast<uint8_t>(cells[i].width);
    font.heights[i] = static_cast<uint8_t>(cells[i].height);
    std::copy(cells[i].rows.begin(), cells[i].rows.end(), font.cells.begin() + static_cast<long>(i * cellSize));
  }
  // The engine finds the baseline from the blank rows under "A": they must be the descent.
  const Cell& a = cells['A' - kFontFirstChar];
  const int bytes = GlyphRowBytes(a.width);
  int blank = 0;
  for (int row = a.height - 1; row >= 0; --row) {
    bool empty = true;
    for (int b = 0; b < bytes; ++b) empty = empty && a.rows[static_cast<size_t>(row * bytes + b)] == 0;
    if (!empty) break;
    ++blank;
  }
  if (blank != best.descent) {
    why = "\"A\" of " + outline + " reaches below the baseline";
    return false;
  }
  return true;
}
