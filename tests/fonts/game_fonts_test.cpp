// The eight fonts the build makes from data/fonts/fonts.txt, read back from the game
// directory and looked at letter by letter: every letter whole and recognisable at its size.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "services/font_file.h"

namespace {

// One glyph of a font file, rows top first; row 0 of `FromBaseline` is the baseline.
struct Glyph {
  int width = 0;
  int height = 0;
  int descent = 0;  // blank rows of "A" under its ink: the rows under the baseline
  std::vector<uint8_t> ink;

  bool At(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height && ink[y * width + x]; }
  int RowFromBaseline(int y) const { return height - 1 - descent - y; }
  // The highest row holding ink, counted up from the baseline.
  int Top() const {
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        if (At(x, y)) return RowFromBaseline(y);
      }
    }
    return -height;
  }
  int InkInRow(int y) const {
    int n = 0;
    for (int x = 0; x < width; ++x) n += At(x, y);
    return n;
  }
  // Pieces of ink that touch side by side or corner to corner.
  int Pieces() const {
    std::vector<bool> seen(ink.size(), false);
    int pieces = 0;
    for (int start = 0; start < width * height; ++start) {
      if (!ink[start] || seen[start]) continue;
      ++pieces;
      std::vector<int> todo{start};
      seen[start] = true;
      while (!todo.empty()) {
        const int at = todo.back();
        todo.pop_back();
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            const int x = at % width + dx, y = at / width + dy;
            if (At(x, y) && !seen[y * width + x]) {
              seen[y * width + x] = true;
              todo.push_back(y * width + x);
            }
          }
        }
      }
    }
    return pieces;
  }
  bool operator==(const Glyph&) const = default;
};

// Pixels that differ between two glyphs set down on one pen position and one bottom line.
int PixelsApart(const Glyph& a, const Glyph& b) {
  const int width = std::max(a.width, b.width), height = std::max(a.height, b.height);
  int apart = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) apart += a.At(x, y - (height - a.height)) != b.At(x, y - (height - b.height));
  }
  return apart;
}

struct Font {
  std::string name;
  int emPixels = 0;
  FontFileData data;

  Glyph Of(char c) const {
    const int g = c - kFontFirstChar;
    Glyph glyph;
    glyph.width = data.widths[g];
    glyph.height = data.heights[g];
    const int bytes = GlyphRowBytes(glyph.width);
    const uint8_t* cell = data.cells.data() + g * data.CellSize();
    for (int y = 0; y < glyph.height; ++y) {
      for (int x = 0; x < glyph.width; ++x) glyph.ink.push_back((cell[y * bytes + x / 8] >> (7 - x % 8)) & 1);
    }
    glyph.descent = 0;
    if (c != 'A') {
      const Glyph a = Of('A');
      for (int y = a.height - 1; y >= 0 && a.InkInRow(y) == 0; --y) ++glyph.descent;
    }
    return glyph;
  }
};

std::vector<Font> GameFonts() {
  std::ifstream manifest(std::string(TOLM_SOURCE_DIR) + "/data/fonts/fonts.txt");
  std::vector<Font> fonts;
  std::string line;
  while (std::getline(manifest, line)) {
    if (line.empty() || line[0] == '#') continue;
    Font font;
    std::istringstream(line) >> font.name >> font.emPixels;
    std::ifstream file(std::string(TOLM_GAME_DIR) + "/" + font.name + ".FGF", std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(DecodeFontFile(bytes, font.data)) << font.name;
    fonts.push_back(std::move(font));
  }
  return fonts;
}

const std::string kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
const std::string kDigits = "0123456789";

TEST(GameFontsTest, AllEightAreThere) {
  const std::vector<Font> fonts = GameFonts();
  ASSERT_EQ(fonts.size(), 8u);
  for (const Font& font : fonts) EXPECT_GT(font.data.CellSize(), 0) << font.name;
}

TEST(GameFontsTest, AscendersRiseAboveTheSmallLetters) {
  for (const Font& font : GameFonts()) {
    const int xHeight = font.Of('x').Top();
    const int capital = font.Of('H').Top();
    for (char c : std::string("bdfhkl")) {
      // Up at least half way from the small letters to the capitals.
      EXPECT_GE(font.Of(c).Top(), xHeight + (capital - xHeight + 1) / 2) << font.name << " " << c;
    }
    // The "t" is shorter, but its stem stands above the small letters and above its own
    // crossbar: its top row is narrower than its widest one.
    const Glyph t = font.Of('t');
    EXPECT_GT(t.Top(), xHeight) << font.name;
    int topRow = 0;
    while (topRow < t.height && t.InkInRow(topRow) == 0) ++topRow;
    int widest = 0;
    for (int y = 0; y < t.height; ++y) widest = std::max(widest, t.InkInRow(y));
    EXPECT_LT(t.InkInRow(topRow), widest) << font.name << ": the stem of \"t\" ends at its crossbar";
  }
}

TEST(GameFontsTest, EveryLetterAndDigitIsOnePiece) {
  for (const Font& font : GameFonts()) {
    for (char c : kLetters + kDigits) {
      const int pieces = c == 'i' || c == 'j' ? 2 : 1;  // the dot stands apart
      EXPECT_EQ(font.Of(c).Pieces(), pieces) << font.name << " " << c;
    }
  }
}

TEST(GameFontsTest, NoTwoLettersAndNoTwoDigitsLookTheSame) {
  // Letters against digits are the next test's.
  for (const Font& font : GameFonts()) {
    for (const std::string& set : {kLetters, kDigits}) {
      for (size_t i = 0; i < set.size(); ++i) {
        for (size_t j = i + 1; j < set.size(); ++j) {
          EXPECT_FALSE(font.Of(set[i]) == font.Of(set[j])) << font.name << " " << set[i] << " " << set[j];
        }
      }
    }
  }
}

TEST(GameFontsTest, DigitsStandApartFromTheLettersLikeThem) {
  // "10" must not read as "Io" nor "lO": every digit differs from each round and upright
  // letter by a share of the em in pixels, not by a stray pixel or two. The blackletter's
  // own zero is its capital O, which the compiler draws narrower.
  for (const Font& font : GameFonts()) {
    const int least = (font.emPixels + 1) / 2;
    for (char digit : kDigits) {
      for (char letter : std::string("oOlI")) {
        EXPECT_GE(PixelsApart(font.Of(digit), font.Of(letter)), least) << font.name << " " << digit << " " << letter;
      }
    }
  }
}

TEST(GameFontsTest, WordsStandApart) {
  // A word space of a quarter em to the nearest pixel: the book faces' own, three pixels
  // at fifteen, runs "the guns" into "theguns".
  for (const Font& font : GameFonts()) {
    EXPECT_GE(font.Of(' ').width, (font.emPixels + 2) / 4) << font.name;
  }
}

}  // namespace
