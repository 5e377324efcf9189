// The background editor's text: limits, wrapping, caret keys and scrolling, measured with a
// font of 8 pixels a character, so a line holds 41 characters (42 would reach 336 pixels).
#include "frontend/background_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr char kBreak = BackgroundText::kLineBreak;

// Line breaks, other control characters and bytes from 0x7F up measure zero, so a break at the end
// of a full line does not push it over the width. The cast gives high bytes their positive values
// whether or not char is signed.
int FixedWidth(std::string_view text) {
  int w = 0;
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7F) w += 8;
  return w;
}

// The 10 is the height of a row in pixels, which makes caretY ten times the caret's row in the
// view. Loading leaves the caret at the start, so tests that work at the end call Bottom() first.
BackgroundText Editor(const std::string& text = "", int rows = 22) {
  BackgroundText t(FixedWidth, rows, 10);
  t.Load(text);
  return t;
}

// Every line is closed by a bar, so empty lines stay visible: a text ending in a break gives
// "ends||".
std::string Lines(const BackgroundText& t) {
  std::string out;
  for (int i = 0; i < t.LineCount(); ++i) out += std::string(t.LineText(i)) + "|";
  return out;
}

TEST(BackgroundText, TypingStopsAtTheCharacterLimitButRoomMadeCanTakeABreak) {
  // At 41 characters a line this text wraps to 100 lines, well under the line limit, so it is the
  // character limit that refuses the next key.
  BackgroundText t = Editor(std::string(4095, 'a'));
  t.Bottom();
  EXPECT_FALSE(t.Type('b'));
  EXPECT_EQ(t.Length(), 4095);
  EXPECT_TRUE(t.Backspace());
  EXPECT_TRUE(t.Type(kBreak));
  EXPECT_EQ(t.Length(), 4095);
  EXPECT_EQ(t.Text().back(), kBreak);

  // A loaded text of 4096 characters keeps 4095.
  EXPECT_EQ(Editor(std::string(4096, 'x')).Length(), 4095);
}

TEST(BackgroundText, TypingStopsAtOneHundredAndFiftyLines) {
  // Each break opens another line, the last one included, so 149 breaks make 150 lines. Even a
  // letter that would fit on the empty last line is then refused.
  BackgroundText t = Editor(std::string(149, kBreak));
  EXPECT_EQ(t.LineCount(), 150);
  t.Bottom();
  EXPECT_FALSE(t.Type('a'));
  EXPECT_FALSE(t.Type(kBreak));
  EXPECT_EQ(t.Length(), 149);
}

TEST(BackgroundText, AFileFullOfLineBreaksKeeps155LinesWithTheRestInTheLast) {
  BackgroundText t = Editor(std::string(4000, kBreak) + "end");
  EXPECT_EQ(t.LineCount(), BackgroundText::kMaxLines);
  EXPECT_EQ(t.LineStart(154), 154);
  EXPECT_EQ(t.LineStart(154) + t.LineLength(154), t.Length());
  t.Bottom();
  EXPECT_EQ(t.caretLine, 154);
}

TEST(BackgroundText, WrappingBreaksAfterTheLastBlankAndCutsLongWords) {
  struct Case {
    std::string text;
    std::string lines;
  } const cases[] = {
      {"", "|"},
      {std::string(41, 'w'), std::string(41, 'w') + "|"},
      {std::string(50, 'w'), std::string(41, 'w') + "|" + std::string(9, 'w') + "|"},
      {"The wind backed to the south west at noon, and the fleet wore together.",
       "The wind backed to the south west at |noon, and the fleet wore together.|"},
      {std::string("first") + kBreak + "second", "first|second|"},
      {std::string("ends") + kBreak, "ends||"},
      {std::string(40, 'a') + " b", std::string(40, 'a') + " |b|"},
  };
  // In the sentence case "The wind backed to the south west at " is 37 characters, and "noon,"
  // would make 42, one too many, so the whole word moves down. The blank stays at the end of the
  // upper line.
  for (const Case& c : cases) EXPECT_EQ(Lines(Editor(c.text)), c.lines) << c.text;
}

TEST(BackgroundText, AGlyphWiderThanTheLineStillMakesProgress) {
  // At 400 pixels a character, not even one fits. A line must still take at least one, or wrapping
  // would never advance.
  BackgroundText t([](std::string_view s) { return static_cast<int>(s.size()) * 400; }, 22, 10);
  t.Load("abc");
  EXPECT_EQ(Lines(t), "a|b|c|");
}

TEST(BackgroundText, EnterAtTheEndStartsANewLine) {
  BackgroundText t = Editor("Calm");
  t.Bottom();
  EXPECT_EQ(t.caretX, 32);
  t.Type(kBreak);
  EXPECT_EQ(t.caretLine, 1);
  EXPECT_EQ(t.caretX, 0);
  EXPECT_EQ(t.caretY, 10);
  t.Type('X');
  EXPECT_EQ(t.Text(), std::string("Calm") + kBreak + "X");
  EXPECT_EQ(t.caretX, 8);
}

TEST(BackgroundText, CaretKeysCrossLineStartsAndBreaks) {
  BackgroundText t = Editor(std::string("ab") + kBreak + "cd");
  // Right from the start: a, b, the break (to the next line), c.
  const int lines[] = {0, 0, 1, 1, 1};
  const int xs[] = {8, 16, 0, 8, 16};
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(t.Right());
    EXPECT_EQ(t.caret, i + 1);
    EXPECT_EQ(t.caretLine, lines[i]) << i;
    EXPECT_EQ(t.caretX, xs[i]) << i;
  }
  EXPECT_FALSE(t.Right());
  t.Home();
  EXPECT_EQ(t.caret, 3);
  ASSERT_TRUE(t.Left());
  EXPECT_EQ(t.caretLine, 0);
  EXPECT_EQ(t.caretX, 16);
  t.Home();
  EXPECT_EQ(t.caret, 0);
  EXPECT_FALSE(t.Left());
  // End stops at offset 2, because offset 3, past the break, already belongs to the next line.
  t.End();
  EXPECT_EQ(t.caret, 2);  // before the break
  EXPECT_EQ(t.caretLine, 0);

  // Across a line made by wrapping: Home on the second line stays on it.
  BackgroundText w = Editor(std::string(41, 'a') + "bb");
  // Offset 41 is both the end of the first wrapped line and the start of the second, and the caret
  // counts it as the second. Left therefore goes to offset 40, in front of the last "a", at x 320.
  w.Bottom();
  EXPECT_EQ(w.caretLine, 1);
  w.Home();
  EXPECT_EQ(w.caret, 41);
  EXPECT_EQ(w.caretLine, 1);
  EXPECT_EQ(w.caretX, 0);
  w.Left();
  EXPECT_EQ(w.caretLine, 0);
  EXPECT_EQ(w.caretX, 40 * 8);
}

TEST(BackgroundText, CtrlPageKeysGoToTheEndsAndTheViewFollows) {
  BackgroundText t = Editor(std::string(40, kBreak) + "last", 22);
  t.Bottom();
  EXPECT_EQ(t.caret, t.Length());
  EXPECT_EQ(t.caretLine, 40);
  EXPECT_EQ(t.firstLine, 40 - 22 + 1);
  EXPECT_EQ(t.caretY, 21 * 10);
  t.Top();
  EXPECT_EQ(t.caret, 0);
  EXPECT_EQ(t.firstLine, 0);
  EXPECT_EQ(t.caretY, 0);
}

TEST(BackgroundText, ScrollingTakesTheCaretAlongWhenItWouldLeaveTheView) {
  std::string text;
  for (int i = 0; i < 30; ++i) text += "line" + std::to_string(i) + kBreak;
  BackgroundText t = Editor(text, 10);
  t.Bottom();
  ASSERT_EQ(t.caretLine, 30);
  ASSERT_EQ(t.firstLine, 21);
  // The caret on the bottom row: scrolling up moves it to the start of the line above.
  ASSERT_TRUE(t.ScrollUp());
  EXPECT_EQ(t.firstLine, 20);
  EXPECT_EQ(t.caretLine, 29);
  EXPECT_EQ(t.caret, t.LineStart(29));
  EXPECT_EQ(t.caretX, 0);
  // The caret in the middle of the view stays where it is.
  t.Top();
  for (int i = 0; i < 3; ++i) t.ScrollDown();
  EXPECT_EQ(t.firstLine, 3);
  EXPECT_EQ(t.caretLine, 3);
  EXPECT_EQ(t.caret, t.LineStart(3));
  t.Top();
  EXPECT_FALSE(t.ScrollUp());
}

TEST(BackgroundText, DeletingCharactersOnBothSidesOfTheCaret) {
  BackgroundText t = Editor("abc");
  // With the caret between "a" and "b", Delete takes the "b" after it and leaves it in place;
  // Backspace then takes the "a" before it.
  t.Right();
  EXPECT_TRUE(t.Delete());
  EXPECT_EQ(t.Text(), "ac");
  EXPECT_TRUE(t.Backspace());
  EXPECT_EQ(t.Text(), "c");
  EXPECT_EQ(t.caret, 0);
  EXPECT_FALSE(t.Backspace());
  t.Bottom();
  EXPECT_FALSE(t.Delete());
  // A tab and a byte above the ASCII range are refused, although the line break, also a control
  // character, can be typed.
  EXPECT_FALSE(t.Type('\t'));
  EXPECT_FALSE(t.Type(static_cast<char>(0xF0)));
}

}  // namespace
