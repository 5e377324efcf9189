// The library lists, name files and message files.
#include <gtest/gtest.h>

#include <string>

#include "services/font.h"
#include "services/font_file.h"
#include "services/library.h"
#include "services/message.h"
#include "services/name_file.h"
#include "test_support.h"

namespace {

// A font whose glyphs are all 2 wide and 3 tall but for the ones given.
void WriteFont(const char* name, int spaceHeight, int tildeWidth) {
  FontFileData font;
  font.a = 12;
  font.b = 1;
  font.cells.assign(kFontGlyphs * font.CellSize(), 0);
  for (int g = 0; g < kFontGlyphs; ++g) {
    font.widths[g] = 2;
    font.heights[g] = 3;
  }
  font.heights[0] = static_cast<uint8_t>(spaceHeight);
  font.heights['\\' - kFontFirstChar] = 11;  // the backslash is not measured either
  font.widths['\\' - kFontFirstChar] = 8;
  font.widths['~' - kFontFirstChar] = static_cast<uint8_t>(tildeWidth);
  // The tallest glyph that counts towards the line height; space and backslash are made taller on
  // purpose, so a measurement that included either would give a different number.
  font.heights['g' - kFontFirstChar] = 5;
  test_support::WriteFile(name, EncodeFontFile(font));
}

class LibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Loaded fonts outlive a FontLib, so they are cleared before every test; otherwise the handles
    // would not start at 1 as the tests expect.
    FontUnload(-1);
    std::vector<std::string> names;
    // Filled in a second loop, after the names vector has stopped growing: a push_back that
    // reallocates can move the strings and leave earlier c_str() pointers dangling.
    std::vector<const char*> pointers;
    for (int i = 0; i < 8; ++i) names.push_back(test_support::Own("F" + std::to_string(i)));
    for (const std::string& n : names) {
      WriteFont((n + ".FGF").c_str(), 10, 6);
      pointers.push_back(n.c_str());
    }
    fonts_.Open(pointers.data(), 8);
  }
  void TearDown() override { FontUnload(-1); }
  FontLib fonts_;
};

TEST_F(LibraryTest, SelectAndCloseKeepToTheOpenFiles) {
  ASSERT_EQ(fonts_.count, 8);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(fonts_.handles[i], i + 1);
  // Select limits the index to 0..7, so 200 picks the last font and -5 the first. Close limits its
  // index too, except that -1 means all of them.
  fonts_.Select(200);
  EXPECT_EQ(fonts_.current, 7);
  fonts_.Select(-5);
  EXPECT_EQ(fonts_.current, 0);
  fonts_.Select(3);
  EXPECT_EQ(fonts_.current, 3);

  fonts_.Close(8);  // past the end: the last one only
  EXPECT_EQ(fonts_.handles[7], 0);
  EXPECT_EQ(fonts_.handles[6], 7);
  fonts_.Close(8);  // closing it again does nothing
  EXPECT_EQ(fonts_.handles[6], 7);
  fonts_.Close(-7);  // below -1 means the first
  EXPECT_EQ(fonts_.handles[0], 0);
  EXPECT_EQ(fonts_.handles[1], 2);
  fonts_.Close(-1);
  for (int h : fonts_.handles) EXPECT_EQ(h, 0);
}

TEST_F(LibraryTest, MeasuringSkipsTheSpaceAndTheBackslash) {
  // Space 10 rows and backslash 11 rows tall, "g" 5: the line height is 5. "~" is widest.
  EXPECT_EQ(fonts_.FontSize[0], 5);
  // The backslash is 8 wide, so 6 also shows that it is left out of the widths.
  EXPECT_EQ(fonts_.MaxWid[0], 6);
}

TEST_F(LibraryTest, AMissingFontEndsTheProgram) {
  test_support::CatchFatal catcher;
  FontLib more;
  const char* names[1] = {"NOSUCH"};
  EXPECT_THROW(more.Open(names, 1), test_support::FatalEnd);
}

TEST(NameFileTest, EntriesAreADecimalLengthThenExactlyThatManyBytes) {
  // White space before the length is skipped, but whatever follows the digits belongs to the name:
  // "9 CANCEL.PCX" gives a space and "CANCEL.P", nine bytes in all. The count rules even where it
  // cuts the name short, as in "9CANCEL.PCX".
  struct Case {
    std::string bytes;
    bool ok;
    std::string name;
  } cases[] = {
      {"9CANCEL.PCX", true, "CANCEL.PC"},
      {"  \n 9OKBUTTON.PCX", true, "OKBUTTON."},
      {"9 CANCEL.PCX", true, " CANCEL.P"},
      {"12BACKGRND.PCX", true, "BACKGRND.PCX"},
      {"7SHORT", false, ""},      // the file ends first
      {"NAME.PCX", false, ""},    // no length
      {"999999NAME", false, ""},  // longer than any name
  };
  for (const Case& c : cases) {
    test_support::WriteFile(test_support::Own(".nam"), std::vector<uint8_t>(c.bytes.begin(), c.bytes.end()));
    std::FILE* f = std::fopen(test_support::Own(".nam").c_str(), "rb");
    std::string name;
    EXPECT_EQ(ReadNameEntry(f, name), c.ok) << c.bytes;
    // The name is compared only after a successful read; a failed one promises nothing about it.
    if (c.ok) {
      EXPECT_EQ(name, c.name) << c.bytes;
    }
    std::fclose(f);
  }
}

TEST(NameFileTest, LayoutPlacesEveryEntryAtItsOffsetAndRefusesOverlaps) {
  std::vector<uint8_t> bytes;
  std::string why;
  ASSERT_TRUE(LayOutNameFile({{14, "NO_UP.PCX"}, {0, "CANCEL.PCX"}, {28, "YES.PCX"}}, bytes, why)) << why;
  const std::string text(bytes.begin(), bytes.end());
  EXPECT_EQ(text.substr(0, 12), "10CANCEL.PCX");
  // The first entry fills bytes 0 to 11 and the next starts at 14. The gap is padded with spaces,
  // which ReadNameEntry skips when it looks for a length.
  EXPECT_EQ(text.substr(12, 2), "  ");
  EXPECT_EQ(text.substr(14, 10), "9NO_UP.PCX");
  EXPECT_EQ(text.substr(28, 8), "7YES.PCX");

  // Offset 11 is still inside the first entry, whose last byte is there.
  EXPECT_FALSE(LayOutNameFile({{0, "CANCEL.PCX"}, {11, "X.PCX"}}, bytes, why));
  EXPECT_NE(why.find("overlaps"), std::string::npos);
  EXPECT_FALSE(LayOutNameFile({{0, "A"}, {0, "B"}}, bytes, why));
  // Written out it would be "84WAY.PCX", which reads back as length 84.
  EXPECT_FALSE(LayOutNameFile({{0, "4WAY.PCX"}}, bytes, why));  // the digit would join the length
}

TEST(MessageTest, RecordsAreReadByOffset) {
  std::vector<uint8_t> bytes;
  std::string why;
  ASSERT_TRUE(BuildMessageFile({{0, "First"}, {2, ""}, {3, std::string(100, 'x')}, {5, "Last"}}, kMainMessageSlot,
                               bytes, why))
      << why;
  // Patched in after building because BuildMessageFile refuses text with a zero byte. Get must
  // stop at that zero and return "ab", although the length says 5.
  bytes[kMainMessageSlot * 1] = 5;  // record 1 by hand: "ab", a zero, "cd"
  const char withZero[] = {'a', 'b', 0, 'c', 'd'};
  std::copy(withZero, withZero + 5, bytes.begin() + kMainMessageSlot + 1);
  // Leaves the length byte 4 and the first two letters of "Last", so Get has to stop at the end of
  // the file and return "La".
  bytes.resize(kMainMessageSlot * 5 + 3);  // record 5 cut short
  test_support::WriteFile(test_support::Own(".msg"), bytes);

  Message file(test_support::Own("").c_str());
  EXPECT_EQ(file.length, kMainMessageSlot * 5 + 3);
  EXPECT_EQ(file.Get(0), "First");
  EXPECT_EQ(file.Get(3 * kMainMessageSlot), std::string(100, 'x'));
  EXPECT_EQ(file.Get(kMainMessageSlot), "ab");
  EXPECT_EQ(file.Get(2 * kMainMessageSlot), "");
  EXPECT_EQ(file.Get(0), "First");  // going back
  EXPECT_EQ(file.Get(5 * kMainMessageSlot), "La");
  EXPECT_EQ(file.Get(100000), "");
  EXPECT_EQ(Message("Absent").Get(0), "");
}

TEST(MessageTest, TheCompilerRefusesWhatTheFileCannotHold) {
  struct Case {
    std::vector<MessageRecord> records;
    int slot;
    const char* what;
  } cases[] = {
      {{{0, std::string(101, 'x')}}, kMainMessageSlot, "too long for the slot"},
      {{{0, std::string(256, 'x')}}, kCampaignMessageSlot, "longer than a length byte"},
      {{{0, "a\rb"}}, kMainMessageSlot, "carriage return"},
      {{{0, "a\x1a"}}, kMainMessageSlot, "end-of-file mark"},
      {{{0, std::string("a\0b", 3)}}, kMainMessageSlot, "zero byte"},
      {{{1, "a"}, {1, "b"}}, kMainMessageSlot, "one number twice"},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes;
    std::string why;
    EXPECT_FALSE(BuildMessageFile(c.records, c.slot, bytes, why)) << c.what;
    EXPECT_FALSE(why.empty()) << c.what;
  }
  std::vector<uint8_t> bytes;
  std::string why;
  // 255 is the longest text a one-byte length can state. The records are passed in reverse, yet
  // record 1 must land one slot into the file, and a line feed is allowed.
  EXPECT_TRUE(BuildMessageFile({{1, std::string(255, 'x') }, {0, "line\nfeed"}}, kCampaignMessageSlot, bytes, why));
  EXPECT_EQ(bytes.size(), 2u * kCampaignMessageSlot);
  EXPECT_EQ(bytes[kCampaignMessageSlot], 255);
}

}  // namespace
