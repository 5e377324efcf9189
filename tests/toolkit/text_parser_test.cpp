// Word wrapping into a list (measured in the fixed-width test font, 8 pixels a character)
// and into a text file (74 characters a line).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "kit_fixture.h"
#include "toolkit/text_parser.h"
#include "toolkit/list_box.h"

namespace {

using kit_test::KitTest;

// Wrap runs the list parser on a throwaway list box and returns its items as strings, and ToFile
// does the same for the file parser through a temporary file. Most tests feed a text in and
// compare the lines that come out. Both parsers are held to the same rules: break between words,
// drop blanks at a break, cut a word that is longer than a line. Widths are chosen so that the
// expected breaks can be counted by hand.
class TextParserTest : public KitTest {
 protected:
  // A list whose inner width (x2 - x1 - 7) holds `chars` characters of the test font.
  static std::vector<std::string> Wrap(const std::string& text, int chars, int* count = nullptr) {
    // x2 - x1 = 8 columns + 8, so the width is 8 columns + 1.
    ListBox list(0, 0, chars, 5, 13, 0, 0, false, 3, 4, false);
    // For 10 characters the width is 88 - 7 = 81 pixels: ten take 80 and fit, an eleventh would
    // need 88.
    const int lines = ParseString(text.c_str(), &list).Parse(60, 61, 62, nullptr, nullptr);
    if (count) *count = lines;
    std::vector<std::string> out;
    // The texts are copied into strings because the list box ends with this function.
    for (ListBoxItem* i = list.Head(); i; i = i->next) out.emplace_back(i->Text());
    return out;
  }
  static std::string ToFile(const std::string& text, bool blankFirst, int* count = nullptr) {
    std::FILE* f = std::tmpfile();
    const int lines = Parse2File(f, text.c_str()).Parse(blankFirst);
    if (count) *count = lines;
    // The stream was just written, and it must be repositioned before it can be read.
    std::rewind(f);
    std::string out;
    // c is an int so that a byte of 0xFF can be told from EOF.
    for (int c; (c = std::fgetc(f)) != EOF;) out.push_back(static_cast<char>(c));
    std::fclose(f);
    return out;
  }
};

using Lines = std::vector<std::string>;

// The width is 10 characters. "The quick" takes 9, so "brown" has to move down. Only blanks at the
// start of a line are dropped, so the three inside "one   two" stay. The byte 0xE9 is negative
// where char is signed and must still count as a letter.
TEST_F(TextParserTest, WrapsWholeWordsToTheListWidth) {
  struct Case {
    const char* what;
    const char* text;
    Lines lines;
  } cases[] = {
      {"whole words", "The quick brown fox", {"The quick", "brown fox"}},
      {"a word longer than a line", "abcdefghijklmno xyz", {"abcdefghij", "klmno xyz"}},
      {"leading blanks dropped", "   one   two\n   three", {"one   two", "three"}},
      {"a line feed ends the line", "one\ntwo", {"one", "two"}},
      {"two line feeds give an empty line", "one\n\ntwo", {"one", "", "two"}},
      {"white space that does not fit is dropped", "abcdefghij   klm", {"abcdefghij", "klm"}},
      {"bytes from 0x80 are word characters", "ab\xE9 cd", {"ab\xE9 cd"}},
      {"nothing", "", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Wrap(c.text, 10), c.lines) << c.what;
  int count = 0;
  Wrap("The quick brown fox", 10, &count);
  EXPECT_EQ(count, 2);
}

// The log's unanswered sighting ends "resolves to . . .": wherever the line ends, the
// ellipsis stays whole with the word before it.
TEST_F(TextParserTest, AnEllipsisStaysWithTheWordBeforeIt) {
  // In the first case the stops would break after "abc to . .", exactly 10 characters, so "to"
  // moves down with all three. In the third the whole text is exactly 10 long and stays on one
  // line.
  struct Case {
    const char* what;
    const char* text;
    Lines lines;
  } cases[] = {
      {"the line would end after its first stop", "abc to . . .", {"abc", "to . . ."}},
      {"the line would end before it", "abcdef to . . .", {"abcdef", "to . . ."}},
      {"it fits", "a to . . .", {"a to . . ."}},
      {"a full stop after a word still ends it", "abcdefgh. xyz", {"abcdefgh.", "xyz"}},
      {"a blank before a stop at a line start is dropped", "abcdefghij . .", {"abcdefghij", ". ."}},
  };
  for (const Case& c : cases) EXPECT_EQ(Wrap(c.text, 10), c.lines) << c.what;
  // The printed log wraps the same way.
  std::string words;
  // Twelve words take 60 characters and "resolves" ends at 68. Adding "to . . ." would make 77,
  // over the 74 of a file line, so it goes to the next one.
  for (int i = 0; i < 12; ++i) words += "word ";
  words += "resolves to . . .";
  EXPECT_EQ(ToFile(words, false), words.substr(0, 68) + "\n" + "to . . .\n");
}

TEST_F(TextParserTest, AColourEscapeTakesNoRoomAndIsNeverSplit) {
  // The literal is split after \x7F because "A" is a hex digit and would otherwise be read as part
  // of the escape. The line holds 12 bytes but shows only 10 characters, so it still fits.
  const std::string text = std::string("abcdefgh") + "\x7F" "Aij klm";
  EXPECT_EQ(Wrap(text, 10), (Lines{"abcdefgh\x7F" "Aij", "klm"}));
  // The line is already full when the escape comes. Its two bytes stay together at the end of that
  // line, and "k" starts the next.
  const std::string atEdge = std::string("abcdefghij") + "\x7F" "Ak";
  EXPECT_EQ(Wrap(atEdge, 10), (Lines{"abcdefghij\x7F" "A", "k"}));
}

TEST_F(TextParserTest, TheItemsGetTheColoursAndLeftAlignment) {
  ListBox list(0, 0, 10, 5, 13, 0, 0, false, 3, 4, false);
  ParseString("one two", &list).Parse(60, 61, 62, nullptr, nullptr);
  // An ASSERT, because the checks below follow Head(), which needs an item.
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.Head()->colour1, 60u);
  EXPECT_EQ(list.Head()->colour3, 62u);
  EXPECT_EQ(list.Head()->alignment, kAlignLeft);
  EXPECT_EQ(list.Head()->userValue, 0);
}

// The 819 whole words fill 409 lines of two, nine characters each. The last word left over and the
// cut "a" make the final line of six, so 3687 characters are kept once the blanks at the breaks
// are gone.
TEST_F(TextParserTest, ALongTextIsCutTo4096Characters) {
  std::string text;
  for (int i = 0; i < 1000; ++i) text += "abcd ";  // 5000 characters
  int count = 0;
  const Lines lines = Wrap(text, 10, &count);
  size_t kept = 0;
  for (const std::string& l : lines) kept += l.size();
  // 4096 characters: 819 words and the "a" of the 820th; two words a line.
  EXPECT_EQ(count, 410);
  EXPECT_EQ(lines.back(), "abcd a");
  EXPECT_EQ(kept, 409u * 9 + 6);
}

TEST_F(TextParserTest, AListTooNarrowForOneCharacterEndsTheProgram) {
  ListBox list(0, 0, 0, 5, 13, 0, 0, false, 3, 4, false);
  // The constructor sets the width in whole columns, so the edge is moved by hand: 10 - 7 leaves 3
  // pixels, less than one 8-pixel character, and no line could take any text.
  list.x2 = 10;  // a width of 3 pixels
  EXPECT_THROW(ParseString("a", &list).Parse(60, 61, 62, nullptr, nullptr), std::runtime_error);
}

TEST_F(TextParserTest, FileLinesHold74CharactersAndKeepALeadingTab) {
  // The flag puts an empty line before the text.
  EXPECT_EQ(ToFile("one two", true), "\none two\n");
  // A leading tab is kept, while leading blanks are dropped as in a list.
  EXPECT_EQ(ToFile("\tindented\n  not", false), "\tindented\nnot\n");
  EXPECT_EQ(ToFile("a\n\nb", false), "a\n\nb\n");
  std::string words;
  for (int i = 0; i < 20; ++i) words += "word ";
  int count = 0;
  const std::string out = ToFile(words, false, &count);
  EXPECT_EQ(count, 2);
  // Fifteen words end at character 74 and fill the first line. The blank at index 74 is dropped,
  // and the other five words, without their last blank, make 24.
  EXPECT_EQ(out, words.substr(0, 74) + "\n" + words.substr(75, 24) + "\n");
  const std::string longWord(80, 'x');
  // An unbroken word of 80 is cut at 74, which leaves 6 for the next line.
  EXPECT_EQ(ToFile(longWord, false), std::string(74, 'x') + "\n" + std::string(6, 'x') + "\n");
}

}  // namespace
