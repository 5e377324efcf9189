// The font engine against small fonts drawn by hand, on the headless screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>

#include "platform/video.h"
#include "services/font.h"
#include "services/font_file.h"
#include "test_support.h"

namespace {

using test_support::Pixel;
using test_support::Row;

// Glyph rows given top row first, '#' ink. Every glyph is as tall as its rows.
void SetGlyph(FontFileData& font, char c, const std::vector<std::string>& rows) {
  const int g = c - kFontFirstChar;
  const int width = rows.empty() ? 0 : static_cast<int>(rows[0].size());
  font.widths[g] = static_cast<uint8_t>(width);
  font.heights[g] = static_cast<uint8_t>(rows.size());
  const int bytes = GlyphRowBytes(width);
  uint8_t* cell = font.cells.data() + g * font.CellSize();
  for (size_t r = 0; r < rows.size(); ++r) {
    for (int x = 0; x < width; ++x) {
      if (rows[r][x] == '#') cell[r * bytes + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
    }
  }
}

// "A" 3 wide with `descent` blank rows under it, "b", "H", "i", and a space taller than all.
FontFileData TestFont(int descent = 1) {
  FontFileData font;
  font.a = 10;
  font.b = 1;
  font.cells.assign(kFontGlyphs * font.CellSize(), 0);
  std::vector<std::string> a = {".#.", "#.#", "###", "#.#"};
  for (int i = 0; i < descent; ++i) a.push_back("...");
  SetGlyph(font, 'A', a);
  SetGlyph(font, 'b', {"#..", "##.", "#.#", "##.", "..."});
  SetGlyph(font, 'H', {"#.#", "###", "#.#", "#.#", "..."});
  SetGlyph(font, 'i', {"#", ".", "#", "#", "."});
  SetGlyph(font, ' ', std::vector<std::string>(9, ".."));
  return font;
}

int Load(const FontFileData& font) {
  const std::string name = test_support::Own(".fgf");
  test_support::WriteFile(name, EncodeFontFile(font));
  return FontLoad(name.c_str());
}

class FontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FontUnload(-1);
    FontJustify(-1, -1);
    test_support::FreshScreen();
  }
  void TearDown() override {
    FontUnload(-1);
    FontJustify(-1, -1);
  }
  void PrintAt(int x, int y, const std::string& text, int colour = 1) {
    platform::SetColor(colour);
    platform::MoveTo(x, y);
    FontPrint(text.data(), static_cast<int>(text.size()));
  }
};

TEST_F(FontTest, ColourEscapeTakesNoRoomAndStaysSet) {
  ASSERT_NE(Load(TestFont()), 0);
  const std::string text = "A\x7f\x0c" "b";
  EXPECT_EQ(FontStringWidth(text.data(), 4), 6);
  PrintAt(10, 20, text);
  // Baseline on row 20, one descent row below it; "b" drawn in colour 12 right after "A".
  EXPECT_EQ(Row(17, 10, 15), ".1.c..");
  EXPECT_EQ(Row(20, 10, 15), "1.1cc.");
  EXPECT_EQ(platform::GetColor(), 12);
  EXPECT_EQ(platform::GetCursor().x, 16);
  EXPECT_EQ(platform::GetCursor().y, 20);
}

TEST_F(FontTest, UnderlineRunsTwoRowsBelowTheBaselineAcrossTheLetters) {
  ASSERT_NE(Load(TestFont()), 0);
  PrintAt(10, 20, "\x7f_Hi\x7f_");
  EXPECT_EQ(Row(22, 9, 14), ".1111.");
  EXPECT_EQ(Row(21, 9, 14), "......");
  // Left open at the end, an underline is not drawn; the state ends with the call.
  PrintAt(30, 20, "\x7f_Hi");
  PrintAt(40, 20, "Hi\x7f_");
  EXPECT_EQ(Row(22, 28, 50), std::string(23, '.'));
}

TEST_F(FontTest, BytesOutsideThePrintableRangeAndALoneEscapeAreSkipped) {
  ASSERT_NE(Load(TestFont()), 0);
  const std::string text = "H\x80\xff\x10i\x7f";
  EXPECT_EQ(FontStringWidth(text.data(), static_cast<int>(text.size())), 4);
  EXPECT_EQ(FontStringHeight(text.data(), static_cast<int>(text.size())), 5);
  PrintAt(10, 20, text);
  EXPECT_EQ(Row(18, 10, 14), "111..");
  EXPECT_EQ(Row(19, 10, 14), "1.11.");
  EXPECT_EQ(platform::GetColor(), 1);
}

TEST_F(FontTest, JustificationPlacesTheTextAroundTheCursor) {
  ASSERT_NE(Load(TestFont()), 0);
  FontJustify(1, -1);  // ends at the cursor column
  PrintAt(20, 20, "Hi");
  EXPECT_EQ(Row(17, 15, 21), "..1.11.");
  test_support::FreshScreen();
  FontJustify(-1, 1);  // tallest top on the cursor row: "A" is 5 rows, descent 1
  PrintAt(10, 20, "A");
  EXPECT_EQ(Row(20, 10, 12), ".1.");
  EXPECT_EQ(Row(19, 10, 12), "...");
}

TEST_F(FontTest, VerticalMiddleHalvesTowardsMinusInfinity) {
  // "i" alone: M - 1 - descent = 5 - 1 - 4 = 0; "A" with four blank rows: 8 - 1 - 4 = 3.
  FontFileData font = TestFont(4);
  ASSERT_NE(Load(font), 0);
  EXPECT_EQ(FontDescent(FontCurrent()), 4);
  SetGlyph(font, 'i', {"#", "#"});  // M - 1 - descent = 2 - 1 - 4 = -3: (0+1)*-3 >> 1 = -2
  FontUnload(-1);
  ASSERT_NE(Load(font), 0);
  FontJustify(-1, 0);
  PrintAt(10, 20, "i");
  // Bottom line at 20 + 4 - 2 = 22: the two rows are 21 and 22 (C's division would give 23).
  EXPECT_EQ(Pixel(10, 22), 1);
  EXPECT_EQ(Pixel(10, 21), 1);
  EXPECT_EQ(Pixel(10, 23), 0);
}

TEST_F(FontTest, DescentOfAPutsTheBaselineAboveTheGlyphBottoms) {
  ASSERT_NE(Load(TestFont(3)), 0);
  EXPECT_EQ(FontDescent(FontCurrent()), 3);
  PrintAt(10, 20, "A");
  // The bottom line is row 23; the ink of "A" ends on the cursor row 20.
  EXPECT_EQ(Row(21, 10, 12), "...");
  EXPECT_EQ(Row(20, 10, 12), "1.1");
  EXPECT_EQ(Row(17, 10, 12), ".1.");
}

// Files this process has open.
size_t OpenFiles() {
  return static_cast<size_t>(std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                                           std::filesystem::directory_iterator()));
}

TEST_F(FontTest, SlotsHandlesAndSelection) {
  const FontFileData font = TestFont();
  const size_t filesBefore = OpenFiles();
  for (int i = 1; i <= kMaxFonts; ++i) ASSERT_EQ(Load(font), i);
  EXPECT_EQ(Load(font), 0);  // the 33rd
  EXPECT_EQ(OpenFiles(), filesBefore);  // every font file closed again
  FontSelect(5);
  EXPECT_EQ(FontCurrent(), 5);
  FontUnload(5);
  EXPECT_EQ(FontCurrent(), 0);
  FontSelect(5);
  EXPECT_EQ(FontCurrent(), 0);
  EXPECT_EQ(FontStringWidth("A", 1), 0);
  FontSelect(33);
  FontSelect(0);
  EXPECT_EQ(FontCurrent(), 0);
  EXPECT_EQ(Load(font), 5);  // the freed slot comes first
}

TEST_F(FontTest, MalformedFontsAreRefused) {
  FontFileData font = TestFont();
  std::vector<uint8_t> bytes = EncodeFontFile(font);
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  std::vector<Case> cases;
  cases.push_back({"short by one byte", std::vector<uint8_t>(bytes.begin(), bytes.end() - 1)});
  std::vector<uint8_t> zeroCell = bytes;
  zeroCell[1] = 0;
  cases.push_back({"cell size 0", zeroCell});
  std::vector<uint8_t> tooTall = bytes;
  tooTall[2 + kFontGlyphs + ('H' - kFontFirstChar)] = 11;  // 11 rows of 1 byte in a 10-byte cell
  cases.push_back({"glyph larger than its cell", tooTall});
  for (const Case& c : cases) {
    test_support::WriteFile(test_support::Own("bad.fgf"), c.bytes);
    EXPECT_EQ(FontLoad(test_support::Own("bad.fgf").c_str()), 0) << c.what;
  }
  EXPECT_EQ(FontLoad("missing.fgf"), 0);
  std::vector<uint8_t> longer = bytes;
  longer.push_back(0xAB);  // bytes past the last cell are ignored
  test_support::WriteFile(test_support::Own("long.fgf"), longer);
  EXPECT_NE(FontLoad(test_support::Own("long.fgf").c_str()), 0);
}

TEST_F(FontTest, ClippedPrintKeepsInsideTheClipRectangle) {
  ASSERT_NE(Load(TestFont()), 0);
  platform::SetClip(platform::Rect{0, 11, 0, 479});
  platform::SetColor(1);
  platform::MoveTo(10, 20);
  FontPrintClipped("\x7f_HH\x7f_", 6);
  EXPECT_EQ(Row(18, 10, 16), "11.....");
  EXPECT_EQ(Row(22, 10, 16), "11.....");
  platform::SetClip(platform::Rect{0, 639, 0, 479});
}

}  // namespace
