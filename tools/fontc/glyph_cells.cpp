/*
 * Packs one bitmap per character into one-bit cells, eight columns to a byte with the leftmost in
 * the high bit. LayGlyphCells takes the deepest descent of the whole set first, because Lay needs
 * it to give the cells a common bottom row. The cells are then tested for touching, widened where
 * needed and measured. The font is written only after the checks pass, so a refusal leaves the
 * caller's font as it was.
 */
#include "glyph_cells.h"

#include <algorithm>

// An `end` of 0 marks a glyph without ink, since an inked pixel raises it to at least 1; on false
// the outputs hold no usable range. With `left` at -2 and ink in bitmap columns 0 to 4, the result
// is -2 and 3.
bool GlyphBitmap::InkColumns(int& first, int& end) const {
  first = columns;
  end = 0;
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < columns; ++x) {
      if (!Inked(x, y)) continue;
      first = std::min(first, x);
      end = std::max(end, x + 1);
    }
  }
  if (end == 0) return false;
  first += left;
  end += left;
  return true;
}

namespace {

struct Cell {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rows;  // top row first
};

Cell Lay(const GlyphBitmap& g, int spaceTop, int descent) {
  Cell cell;
  int first = 0, end = 0;
  const bool inked = g.InkColumns(first, end);
  cell.width = std::max(g.advance, inked ? end - first : 0);
  int shift = 0;  // columns the ink moves right
  // An advance of 5 with ink from -1 to 4 gives a shift of 1; an advance of 6 with ink from 1 to 7
  // gives -1 in the next test. The cell is at least as wide as the ink, so pulling in the right
  // edge cannot push the left edge out.
  if (inked && first < 0) shift = -first;
  if (inked && end + shift > cell.width) shift = cell.width - end;
  const int top = inked ? g.top : spaceTop;
  cell.height = std::max(0, top + descent);
  const int bytes = GlyphRowBytes(cell.width);
  cell.rows.assign(static_cast<size_t>(cell.height * bytes), 0);
  for (int y = 0; y < g.rows; ++y) {
    for (int x = 0; x < g.columns; ++x) {
      if (!g.Inked(x, y)) continue;
      const int col = x + g.left + shift;
      // Inside by construction: the cell reaches from the glyph's top to the deepest descent.
      cell.rows[static_cast<size_t>(y * bytes + col / 8)] |= static_cast<uint8_t>(0x80 >> (col % 8));
    }
  }
  return cell;
}

// Rows count up from the bottom so that cells of different heights line up. Places outside the
// cell read as blank, so Touch can probe past the edges and into empty cells.
bool InkAt(const Cell& cell, int column, int rowFromBottom) {
  const int row = cell.height - 1 - rowFromBottom;
  if (column < 0 || column >= cell.width || row < 0 || row >= cell.height) return false;
  const int bytes = GlyphRowBytes(cell.width);
  return (cell.rows[static_cast<size_t>(row * bytes + column / 8)] >> (7 - column % 8)) & 1;
}

// Whether `left` set down just before `right` would touch it, side by side or corner to
// corner (the cells share their bottom row).
bool Touch(const Cell& left, const Cell& right) {
  for (int r = 0; r < left.height; ++r) {
    if (!InkAt(left, left.width - 1, r)) continue;
    for (int dr = -1; dr <= 1; ++dr) {
      if (InkAt(right, 0, r + dr)) return true;
    }
  }
  return false;
}

void AddBlankColumn(Cell& cell) {
  const int bytes = GlyphRowBytes(cell.width);
  const int wider = GlyphRowBytes(cell.width + 1);
  std::vector<uint8_t> rows(static_cast<size_t>(cell.height * wider), 0);
  // One more column can lengthen the row by a byte and so move the later rows, hence the copy row
  // by row.
  for (int r = 0; r < cell.height; ++r) {
    std::copy_n(cell.rows.begin() + r * bytes, bytes, rows.begin() + r * wider);
  }
  cell.rows = std::move(rows);
  ++cell.width;
}

bool LetterOrDigit(size_t glyph) {
  const int c = static_cast<int>(glyph) + kFontFirstChar;
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

int BlankRowsAtBottom(const Cell& cell) {
  const int bytes = GlyphRowBytes(cell.width);
  int blank = 0;
  for (int row = cell.height - 1; row >= 0; --row) {
    bool empty = true;
    for (int b = 0; b < bytes; ++b) empty = empty && cell.rows[static_cast<size_t>(row * bytes + b)] == 0;
    if (!empty) break;
    ++blank;
  }
  return blank;
}

}  // namespace

bool LayGlyphCells(const std::vector<GlyphBitmap>& glyphs, FontFileData& font, std::string& why) {
  const size_t capitalA = 'A' - kFontFirstChar;
  if (glyphs.size() != kFontGlyphs - 1) {
    why = "a font needs the glyphs of 0x20..0x7E";
    return false;
  }
  int descent = 0;
  for (const GlyphBitmap& g : glyphs) {
    if (g.rows > 0) descent = std::max(descent, g.rows - g.top);
  }
  std::vector<Cell> cells(kFontGlyphs);
  for (size_t i = 0; i < glyphs.size(); ++i) cells[i] = Lay(glyphs[i], glyphs[capitalA].top, descent);
  // A glyph that would touch a letter or digit after it ends in a blank column (serifs meet
  // serifs in small book faces); the ink itself stays where it is, so the touches already
  // looked at for the glyphs before it still hold.
  std::vector<bool> touches(kFontGlyphs, false);
  for (size_t i = 0; i < glyphs.size(); ++i) {
    for (size_t next = 0; next < glyphs.size() && !touches[i]; ++next) {
      touches[i] = LetterOrDigit(next) && cells[i].width > 0 && Touch(cells[i], cells[next]);
    }
  }
  for (size_t i = 0; i < glyphs.size(); ++i) {
    if (touches[i]) AddBlankColumn(cells[i]);
  }

  int tallest = 1, widestRow = 1, widest = 0;
  for (const Cell& cell : cells) {
    tallest = std::max(tallest, cell.height);
    widestRow = std::max(widestRow, GlyphRowBytes(cell.width));
    widest = std::max(widest, cell.width);
  }
  // Widths and heights are stored as single bytes below, so this must come before the casts.
  if (tallest > 255 || widest > 255) {
    why = "glyphs too large for a font file";
    return false;
  }
  // An "A" of 9 rows standing on the baseline, with a descent of 3, has a cell 12 high whose last
  // 3 rows are blank.
  if (BlankRowsAtBottom(cells[capitalA]) != descent) {
    why = "\"A\" reaches below the baseline";
    return false;
  }
  font = FontFileData{};
  font.a = static_cast<uint8_t>(tallest);
  font.b = static_cast<uint8_t>(widestRow);
  const size_t cellSize = static_cast<size_t>(font.CellSize());
  font.cells.assign(kFontGlyphs * cellSize, 0);
  for (size_t i = 0; i < kFontGlyphs; ++i) {
    font.widths[i] = static_cast<uint8_t>(cells[i].width);
    font.heights[i] = static_cast<uint8_t>(cells[i].height);
    // Rows stay packed at the glyph's own row width, not at the widest one in `font.b`; the rest
    // of the slot stays zero.
    std::copy(cells[i].rows.begin(), cells[i].rows.end(), font.cells.begin() + static_cast<long>(i * cellSize));
  }
  return true;
}
