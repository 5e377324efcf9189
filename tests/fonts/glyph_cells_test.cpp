// Laying rendered glyphs into font cells: advances kept, ink moved into them but never cut,
// letters kept apart, one bottom line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "glyph_cells.h"

namespace {

// A glyph from rows given top row first ('#' ink), `top` rows above the baseline.
GlyphBitmap Drawn(int advance, int left, int top, const std::vector<std::string>& rows) {
  GlyphBitmap g;
  g.advance = advance;
  g.left = left;
  g.top = top;
  g.rows = static_cast<int>(rows.size());
  g.columns = rows.empty() ? 0 : static_cast<int>(rows[0].size());
  for (const std::string& row : rows) {
    for (char c : row) g.ink.push_back(c == '#' ? 1 : 0);
  }
  return g;
}

// Every glyph of a font: a plain "A" (3 rows on the baseline, a blank column either side)
// and `glyph` at `c`; all others empty with an advance of 2.
std::vector<GlyphBitmap> FontWith(char c, const GlyphBitmap& glyph) {
  std::vector<GlyphBitmap> glyphs(kFontGlyphs - 1, Drawn(2, 0, 0, {}));
  glyphs['A' - kFontFirstChar] = Drawn(5, 1, 3, {".#.", "#.#", "###"});
  glyphs[c - kFontFirstChar] = glyph;
  return glyphs;
}

// A laid glyph as rows top first, '#' ink.
std::vector<std::string> Rows(const FontFileData& font, char c) {
  const int g = c - kFontFirstChar;
  const int bytes = GlyphRowBytes(font.widths[g]);
  const uint8_t* cell = font.cells.data() + g * font.CellSize();
  std::vector<std::string> rows;
  for (int y = 0; y < font.heights[g]; ++y) {
    std::string row;
    for (int x = 0; x < font.widths[g]; ++x) row += (cell[y * bytes + x / 8] >> (7 - x % 8)) & 1 ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}

TEST(GlyphCellsTest, InkMovesIntoTheAdvanceAndIsNeverCut) {
  struct Case {
    const char* what;
    GlyphBitmap glyph;
    std::vector<std::string> laid;  // with the descent row the "j" brings
  };
  const std::vector<Case> cases = {
      {"ink inside the advance stays put", Drawn(5, 1, 2, {"##", "##"}), {".##..", ".##..", "....."}},
      {"a tail left of the pen moves right", Drawn(4, -1, 2, {"..#", "###"}), {"..#.", "###.", "...."}},
      {"a pixel past the advance moves left", Drawn(3, 1, 2, {"###", "#.."}), {"###", "#..", "..."}},
      {"ink wider than the advance widens it", Drawn(2, -1, 2, {"...#", "####"}), {"...#", "####", "...."}},
  };
  for (const Case& c : cases) {
    // A "j" of one row under the baseline gives every glyph a descent row. No letter starts
    // with ink in its first column, so nothing set before one gets a blank column.
    std::vector<GlyphBitmap> glyphs = FontWith('%', c.glyph);
    glyphs['j' - kFontFirstChar] = Drawn(3, 1, 1, {"#", "#"});
    FontFileData font;
    std::string why;
    ASSERT_TRUE(LayGlyphCells(glyphs, font, why)) << c.what << ": " << why;
    EXPECT_EQ(Rows(font, '%'), c.laid) << c.what;
  }
}

TEST(GlyphCellsTest, GlyphsShareTheBottomLineAndTheSpaceStandsAsTallAsA) {
  std::vector<GlyphBitmap> glyphs = FontWith('g', Drawn(4, 0, 2, {"###", "#.#", "###", "..#", "###"}));
  glyphs[' ' - kFontFirstChar] = Drawn(3, 0, 0, {});
  FontFileData font;
  std::string why;
  ASSERT_TRUE(LayGlyphCells(glyphs, font, why)) << why;
  // "g" reaches 3 rows under the baseline: "A" stands on 3 blank rows, the space as tall.
  EXPECT_EQ(Rows(font, 'A'), (std::vector<std::string>{"..#..", ".#.#.", ".###.", ".....", ".....", "....."}));
  EXPECT_EQ(font.heights[' ' - kFontFirstChar], 6);
  EXPECT_EQ(font.widths[' ' - kFontFirstChar], 3);
  EXPECT_EQ(Rows(font, 'g').size(), 5u);
  EXPECT_EQ(font.widths[0x7F - kFontFirstChar], 0);
}

TEST(GlyphCellsTest, AGlyphThatWouldTouchTheNextLetterEndsInABlankColumn) {
  // "m" has ink up to its right edge on the baseline, "n" from its left edge: "mn" would
  // run together. "n" ends in a blank column already; the mark ends in ink, but high above
  // every letter.
  std::vector<GlyphBitmap> glyphs = FontWith('m', Drawn(3, 0, 2, {"#.#", "###"}));
  glyphs['n' - kFontFirstChar] = Drawn(3, 0, 2, {"##.", "#.."});
  glyphs['\'' - kFontFirstChar] = Drawn(2, 1, 6, {"#"});
  FontFileData font;
  std::string why;
  ASSERT_TRUE(LayGlyphCells(glyphs, font, why)) << why;
  EXPECT_EQ(Rows(font, 'm'), (std::vector<std::string>{"#.#.", "###."}));
  EXPECT_EQ(font.widths['n' - kFontFirstChar], 3);
  EXPECT_EQ(font.widths['\'' - kFontFirstChar], 2);
}

TEST(GlyphCellsTest, RefusesAnAThatReachesBelowTheBaseline) {
  std::vector<GlyphBitmap> glyphs = FontWith('y', Drawn(3, 0, 1, {"#", "#"}));
  glyphs['A' - kFontFirstChar] = Drawn(3, 0, 2, {"#.#", "###", "#.#"});
  FontFileData font;
  std::string why;
  EXPECT_FALSE(LayGlyphCells(glyphs, font, why));
  EXPECT_NE(why.find("baseline"), std::string::npos);
}

}  // namespace
