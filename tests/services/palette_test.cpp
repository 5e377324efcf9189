// The palette services against the display palette loads, and the built-in tables' roles.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/palette.h"
#include "services/globals.h"
#include "services/palette_tables.h"
#include "services/palettes.h"
#include "test_support.h"

namespace {

class PaletteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::FreshScreen();
    // SetPalette copies into theSystem->palette, so the System has to exist before the call. The
    // log of display loads is cleared last, so that each test counts only the loads it causes
    // itself.
    theSystem = std::make_unique<System>();
    SetPalette(1);
    platform::ClearDacLoads();
  }
  void TearDown() override { theSystem.reset(); }
  const std::vector<platform::DacLoad>& Loads() { return platform::DacLoads(); }
  bool DisplayEquals(const uint8_t* table) {
    return std::memcmp(platform::DisplayPalette(), table, platform::kPaletteBytes) == 0;
  }
};

TEST_F(PaletteTest, SetPaletteCopiesTheTableAndLeavesTheDisplay) {
  // The argument is a palette number, not a table index: 5 leads to table 1 and 2 to table 3.
  // Valid numbers run from 0 to 10, and 11 ends the program.
  SetPalette(5);
  EXPECT_EQ(std::memcmp(theSystem->palette, BuiltInTable(1), 768), 0);  // 5 is the battle's too
  SetPalette(2);
  EXPECT_EQ(std::memcmp(theSystem->palette, BuiltInTable(3), 768), 0);
  EXPECT_TRUE(Loads().empty());
  test_support::CatchFatal catcher;
  EXPECT_THROW(SetPalette(11), test_support::FatalEnd);
}

TEST_F(PaletteTest, FadesLoadOnceAStepAndEndOnThePaletteOrBlack) {
  FadePalette(1, 0, 256, 16);
  ASSERT_EQ(Loads().size(), 16u);
  // The first of 16 steps shows one sixteenth of the full value: 63 * 1 / 16 is 3 in whole
  // numbers. The fade starts above black and reaches the exact palette on its last load.
  EXPECT_EQ(Loads()[0].values[255 * 3], 63 * 1 / 16);
  EXPECT_TRUE(DisplayEquals(theSystem->palette));
  platform::ClearDacLoads();
  FadePalette(0, 0, 256, 16);
  ASSERT_EQ(Loads().size(), 16u);
  const uint8_t black[768] = {};
  EXPECT_TRUE(DisplayEquals(black));

  // A step count of one, zero or below still makes a single load that goes straight to the end
  // state, so a fade never leaves the display unchanged or half way.
  struct Case {
    int fadeIn, steps;
    size_t loads;
    bool endsOnPalette;
  } cases[] = {{1, 1, 1, true}, {0, 1, 1, false}, {1, 0, 1, true}, {0, 0, 1, false}, {1, 200, 1, true}};
  for (const Case& c : cases) {  // 200 is -56 as the signed 8-bit count
    platform::ClearDacLoads();
    FadePalette(c.fadeIn, 0, 256, c.steps);
    EXPECT_EQ(Loads().size(), c.loads) << c.fadeIn << "/" << c.steps;
    EXPECT_TRUE(DisplayEquals(c.endsOnPalette ? theSystem->palette : black)) << c.fadeIn << "/" << c.steps;
  }
}

TEST_F(PaletteTest, RangesAreKeptInsideTheColours) {
  FadePalette(1, 250, 100, 4);
  // Only 256 - 250 = 6 colours remain from colour 250 on, so the count of 100 is cut to 6.
  ASSERT_EQ(Loads().size(), 4u);
  EXPECT_EQ(Loads()[0].first, 250);
  EXPECT_EQ(Loads()[0].count, 6);
}

TEST_F(PaletteTest, DimmingGoesToTwoThirdsAndBack) {
  DimPalette(0, 0, 250);
  ASSERT_EQ(Loads().size(), 10u);
  EXPECT_EQ(Loads().back().count, 250);
  // Dimming ends at 20 thirtieths, so a value of 63 becomes 42. Going back starts with a load at
  // that same level and ends at the full value, 20 to 30 inclusive, which is why it takes 11 loads
  // against 10 on the way down. Colours from 250 up are not loaded.
  EXPECT_EQ(Loads().back().values[249 * 3], theSystem->palette[249 * 3] * 20 / 30);
  platform::ClearDacLoads();
  DimPalette(1, 0, 250);
  ASSERT_EQ(Loads().size(), 11u);
  EXPECT_EQ(Loads().front().values[249 * 3], theSystem->palette[249 * 3] * 20 / 30);
  EXPECT_EQ(std::memcmp(Loads().back().values.data(), theSystem->palette, 250 * 3), 0);
}

TEST_F(PaletteTest, FlashShowsTheFlashTableThenTheBattleTable) {
  SetPalette(3);
  // The flash ends on the battle table whichever palette was set before. Here the copy in
  // theSystem holds table 4, so afterwards the display and the copy differ; neither FlashPalette
  // nor BlackPalette touches the copy.
  FlashPalette();
  ASSERT_EQ(Loads().size(), 2u);
  EXPECT_EQ(std::memcmp(Loads()[0].values.data(), BuiltInTable(kFlashTable), 768), 0);
  EXPECT_TRUE(DisplayEquals(BuiltInTable(kBattleTable)));
  BlackPalette();
  const uint8_t black[768] = {};
  EXPECT_TRUE(DisplayEquals(black));
  EXPECT_EQ(std::memcmp(theSystem->palette, BuiltInTable(4), 768), 0);  // the copy stays
}

TEST(PaletteTablesTest, TheTablesKeepTheirFixedColoursAndFamily) {
  auto colourOf = [](int table, int c) {
    const uint8_t* t = BuiltInTable(table);
    return std::vector<int>{t[c * 3], t[c * 3 + 1], t[c * 3 + 2]};
  };
  for (int table = 0; table < kPaletteTables; ++table) EXPECT_EQ(colourOf(table, 0), (std::vector<int>{0, 0, 0}));
  for (int c = 0; c < colour::kTable0First; ++c) EXPECT_EQ(colourOf(0, c), (std::vector<int>{0, 0, 0})) << c;
  for (int table : {1, 2, 3, 6, 7, 8}) {
    EXPECT_EQ(colourOf(table, 6), (std::vector<int>{0, 0, 63}));
    EXPECT_EQ(colourOf(table, 214), (std::vector<int>{63, 0, 0}));
    EXPECT_EQ(colourOf(table, 215), (std::vector<int>{59, 0, 0}));
    EXPECT_EQ(colourOf(table, 246), (std::vector<int>{63, 54, 0}));
    for (int c = 0; c < 256; ++c) {
      // Colour 15 and the range 160 to 191 are where tables of this family may differ; everything
      // else must match table 1.
      if (c == 15 || (c >= 160 && c <= 191)) continue;
      EXPECT_EQ(colourOf(table, c), colourOf(1, c)) << "table " << table << " colour " << c;
    }
  }
  for (int c = 160; c <= 183; ++c) {
    const int flash = colourOf(2, c)[0] + colourOf(2, c)[1] + colourOf(2, c)[2];
    const int plain = colourOf(1, c)[0] + colourOf(1, c)[1] + colourOf(1, c)[2];
    // Colour 163 is the one exception: its components add up to the same in both tables, while the
    // others from 160 to 183 are brighter in table 2.
    if (c == 163) {
      EXPECT_EQ(flash, plain);
    } else {
      EXPECT_GT(flash, plain) << c;
    }
  }
  for (int n = 0; n < 11; ++n) EXPECT_GE(PaletteTable(n), 0);
  EXPECT_EQ(PaletteTable(11), -1);
}

// A caption under the mouse is drawn in the hover ink wherever it lies: on the dark wood of the
// desks, on the black slot of the logbook's answers, on parchment, and in place of the white or
// dark-brown ink it had. It must stand clear of all of them in every table that shows captions,
// by the weighted distance the picture tool matches colours with.
TEST(PaletteTablesTest, TheHoverInkStandsClearOfTheGroundsAndInksOfTheCaptions) {
  auto distance = [](const uint8_t* t, int a, int b) {
    // Weighted 3, 4 and 2 for red, green and blue. Between black and full white (63 each) this
    // gives the square root of 9 * 63 * 63, which is 189. A difference in red alone needs at least
    // 24 steps to reach the limit of 40.
    const int dr = t[a * 3] - t[b * 3], dg = t[a * 3 + 1] - t[b * 3 + 1], db = t[a * 3 + 2] - t[b * 3 + 2];
    return std::sqrt(3.0 * dr * dr + 4.0 * dg * dg + 2.0 * db * db);
  };
  constexpr double kClear = 40;
  std::vector<int> grounds{colour::kBlack, colour::kWhite};  // the dark-brown ink, 21, is a wood
  for (int i = 0; i < colour::kWoodCount / 2; ++i) grounds.push_back(colour::kWoodFirst + i);
  for (int i = colour::kParchmentCount / 2; i < colour::kParchmentCount; ++i)
    grounds.push_back(colour::kParchmentFirst + i);
  for (int table = 1; table < kPaletteTables; ++table) {
    const uint8_t* t = BuiltInTable(table);
    for (int ground : grounds)
      EXPECT_GE(distance(t, colour::kHoverInk, ground), kClear) << "table " << table << " colour " << ground;
  }
}

}  // namespace
