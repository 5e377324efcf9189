#pragma once
// Lays rendered glyphs into the cells of a bitmap font. The file has no kerning: a glyph's
// width is also how far the pen moves. So a glyph keeps its advance and its ink is moved
// sideways into it when it reaches left of the pen (the tail of a "j") or past the advance
// (a pixel of a "V"); a glyph whose ink is wider than its advance grows to the ink. A glyph
// that would then touch a letter or digit set after it gets one blank column more. All
// glyphs share one bottom line, the font's descent under the baseline; no ink is ever cut.
#include <cstdint>
#include <string>
#include <vector>

#include "services/font_file.h"

struct GlyphBitmap {
  int advance = 0;  // pixels the pen moves
  int left = 0;     // pixels from the pen to the bitmap's first column
  int top = 0;      // rows of the bitmap above the baseline
  int rows = 0;
  int columns = 0;
  std::vector<uint8_t> ink;  // rows x columns, 1 = ink

  bool Inked(int x, int y) const { return ink[static_cast<size_t>(y * columns + x)] != 0; }
  // The columns from the first to past the last that hold ink, counted from the pen; false
  // for a glyph without ink.
  bool InkColumns(int& first, int& end) const;
};

// Fills `font` from the glyphs of 0x20..0x7E (0x7F stays empty, of no width). A glyph
// without ink (the space) stands as tall as "A". False with the reason in `why` when the
// glyphs do not fit a font file or "A" reaches below the baseline (the engine finds the
// baseline from the blank rows under "A").
bool LayGlyphCells(const std::vector<GlyphBitmap>& glyphs, FontFileData& font, std::string& why);
