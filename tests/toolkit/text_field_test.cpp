// Text fields and the one-line editor, measured in the fixed-width test font: every
// character 8 pixels wide but "W" (16). The editor below shows 5 characters: its inner
// room is 44 pixels for the fit test and 43 for the last visible character.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include <string>

#include "kit_fixture.h"
#include "platform/input.h"
#include "services/font.h"
#include "platform/video.h"
#include "toolkit/edit_text.h"
#include "toolkit/key_routing.h"
#include "toolkit/text_field.h"
#include "toolkit/window.h"

namespace {

using kit_test::KitTest;
using namespace keys;

// Most tests place one editor in a full-screen window, set its caret and view directly, send keys
// or clicks, and then check text, caret, view and pixels. The window gives the controls a parent
// to draw in, over a screen painted in colour 7, so untouched pixels can be told from drawn ones.
// An editor keeps the caret in curspos and the visible part in fdisp to ldisp, both ends included.
// The last tests turn to plain text fields, outlined text, text rectangles and the rules for which
// control takes which key.
class TextFieldTest : public KitTest {
 protected:
  // The base fixture has to come first, since painting and the window need its screen and font.
  void SetUp() override {
    KitTest::SetUp();
    PaintScreen(7);
    window_ = std::make_unique<Window>(0, 0, 639, 479, 1, kit_test::kFullBack, 0, 0, false);
  }
  void TearDown() override {
    // The window goes while the base fixture's screen and system are still there.
    window_.reset();
    KitTest::TearDown();
  }
  // The default flags give an editor that already has the focus; with flags 2 it gets the focus
  // only at its first click. The raw pointer is handed to the window, and most tests leave it
  // there.
  EditText* Editor(const char* text, int max, uint16_t flags = 3) {
    auto* e = new EditText(100, 100, 152, 120, text, max, 10, 0, 0, 5, 150, flags);
    window_->AddControl(e);
    return e;
  }
  std::unique_ptr<Window> window_;
};

// The fields up to key set up the editor and the rest are expected after one HandleKey. ldispAfter
// is the index of the last visible character, so "abc" gives 2, and an empty text gives 0. redrawn
// is what HandleKey returns, which can be true for a key that changes nothing.
struct KeyCase {
  const char* what;
  const char* text;
  int max, caret, fdisp, key;
  const char* textAfter;
  int caretAfter, fdispAfter, ldispAfter;
  bool redrawn;
};

// Two rows show how the view follows the caret. "abcdef" takes 48 pixels, more than the 44 of the
// fit test, so one character scrolls off and 40 remain. "abcdeW" takes 56; dropping one leaves 48,
// still too wide, so fdisp becomes 2. In a full text Ctrl-End stops on the last character, 19, not
// behind it.
TEST_F(TextFieldTest, EditingKeysMoveTheCaretAndTheView) {
  // The table keeps pointers into this string, so it must outlive the loop and stay unchanged.
  const std::string full20 = "abcdefghijklmnopqrst";
  const KeyCase cases[] = {
      {"full: a letter is ignored", full20.c_str(), 20, 0, 0, 'x', full20.c_str(), 0, 0, 4, true},
      {"full: Ctrl-End", full20.c_str(), 20, 0, 0, kCtrlEnd, full20.c_str(), 19, 19, 19, true},
      {"Ctrl-End below max", "abc", 20, 0, 0, kCtrlEnd, "abc", 3, 3, 2, true},
      {"Backspace at the start", "abcd", 20, 0, 0, kBackspace, "abcd", 0, 0, 3, false},
      {"Backspace", "abcd", 20, 3, 0, kBackspace, "abd", 2, 0, 2, true},
      {"Backspace at the view's start", "abcdefgh", 20, 3, 3, kBackspace, "abdefgh", 2, 2, 6, true},
      {"Del", "abcd", 20, 1, 0, kDel, "acd", 1, 0, 2, true},
      {"Del at the end", "abcd", 20, 4, 0, kDel, "abcd", 4, 0, 3, false},
      {"Home goes to the view's start", "abcdefgh", 20, 6, 3, kHome, "abcdefgh", 3, 3, 7, true},
      {"Ctrl-Home", "abcdefgh", 20, 6, 3, kCtrlHome, "abcdefgh", 0, 0, 4, true},
      {"End", "abcdefgh", 20, 0, 0, kEnd, "abcdefgh", 5, 0, 4, true},
      {"End of an empty text", "", 20, 0, 0, kEnd, "", 0, 0, 0, true},
      {"Left at the view's start", "abcdefgh", 20, 3, 3, kLeft, "abcdefgh", 2, 2, 6, true},
      {"Left at the start", "abc", 20, 0, 0, kLeft, "abc", 0, 0, 2, false},
      {"Right", "abc", 20, 1, 0, kRight, "abc", 2, 0, 2, true},
      {"Right at the end", "abc", 20, 3, 0, kRight, "abc", 3, 0, 2, true},
      {"Right at max", "abc", 3, 3, 0, kRight, "abc", 3, 0, 2, false},
      {"Right past the view", "abcdefgh", 20, 4, 0, kRight, "abcdefgh", 5, 1, 5, true},
      {"Ctrl-X", "abcdefgh", 20, 6, 3, kCtrlX, "", 0, 0, 0, true},
      {"typing inserts at the caret", "abd", 20, 2, 0, 'c', "abcd", 3, 0, 3, true},
      {"typing past the edge scrolls by one", "abcde", 20, 5, 0, 'f', "abcdef", 6, 1, 5, true},
      {"a wide letter scrolls by two", "abcde", 20, 5, 0, 'W', "abcdeW", 6, 2, 5, true},
      {"key 0 only redraws", "abc", 20, 1, 0, 0, "abc", 1, 0, 2, true},
      {"a rejected key still redraws", "abc", 20, 1, 0, 0x3B00, "abc", 1, 0, 2, true},
  };
  for (const KeyCase& c : cases) {
    EditText* e = Editor(c.text, c.max);
    e->curspos = static_cast<int16_t>(c.caret);
    e->fdisp = static_cast<int16_t>(c.fdisp);
    // LastVisible measures from fdisp, so this must follow the line that sets it.
    e->ldisp = static_cast<int16_t>(e->LastVisible());
    EXPECT_EQ(e->HandleKey(c.key), c.redrawn) << c.what;
    EXPECT_EQ(std::string(e->Text()), c.textAfter) << c.what;
    EXPECT_EQ(e->curspos, c.caretAfter) << c.what;
    EXPECT_EQ(e->fdisp, c.fdispAfter) << c.what;
    EXPECT_EQ(e->ldisp, c.ldispAfter) << c.what;
    // Each case builds its own editor at the same place, so no caret or view carries over.
    delete e;
  }
}

// SetText alone does not settle where the caret stands, so CaretToEnd is called after it. For
// "abcdefgh" the caret becomes 8 and the view runs from 3 to 7, which is five characters.
TEST_F(TextFieldTest, ATextReplacedWithTheCaretAtTheEndEditsFromTheEnd) {
  // Five characters fit the field; a longer text scrolls so that its end shows.
  const struct {
    const char* text;
    int fdisp;
    const char* afterBackspace;
  } cases[] = {{"1001", 0, "100"}, {"abcdefgh", 3, "abcdefg"}, {"", 0, ""}};
  for (const auto& c : cases) {
    EditText* e = Editor("2000", 20);
    // Moves the caret off the start, so that a stale position from the old text would show up.
    e->HandleKey(kRight);
    e->SetText(c.text);
    e->CaretToEnd();
    EXPECT_EQ(e->curspos, static_cast<int>(std::strlen(c.text))) << c.text;
    EXPECT_EQ(e->fdisp, c.fdisp) << c.text;
    // An empty text has no last character, so the index is held at 0 instead of -1.
    EXPECT_EQ(e->ldisp, std::max(0, static_cast<int>(std::strlen(c.text)) - 1)) << c.text;
    // Backspace removes the character before the caret, which proves that editing really goes on
    // from the end: "1001" becomes "100". With an empty text it must do nothing.
    e->HandleKey(kBackspace);
    EXPECT_EQ(e->Text(), c.afterBackspace) << c.text;
    // The window must let go of the editor before it is deleted.
    window_->RemoveControl(e, true);
    delete e;
  }
}

// FilterKey returns the character to insert, perhaps with its case changed, or 0 to refuse it. The
// case bits work together with a class: printable plus upper turns "a" into "A". The class values
// 0 and 3 accept neither character tried with them.
TEST_F(TextFieldTest, TheClassFilterAcceptsAndChangesCase) {
  struct Case {
    uint8_t inputClass;
    int key, result;
  } cases[] = {
      {kInputPrintable, '~', '~'},
      {kInputPrintable, 0x7F, 0},
      {kInputPrintable | kInputUpper, 'a', 'A'},
      {kInputLetters | kInputLower, 'Q', 'q'},
      {kInputLetters, '5', 0},
      {kInputDigits, '5', '5'},
      {kInputDigits, 'a', 0},
      {kInputDigits, ' ', 0},
      {kInputDigits | kInputSpace, ' ', ' '},
      {kInputLettersDigits, 'z', 'z'},
      {kInputLettersDigits, '-', 0},
      {0, '1', 0},
      {3, 'a', 0},
      {kInputPrintable, 0x4B00, 0},
  };
  EditText* e = Editor("", 20);
  for (const Case& c : cases) {
    e->inputClass = c.inputClass;
    EXPECT_EQ(e->FilterKey(c.key), c.result) << int(c.inputClass) << " " << c.key;
  }
  e->inputClass = kInputPrintable | kInputUpper;
  // The same filter must also work when keys come in through HandleKey.
  for (int key : {'a', 'b', 'c'}) e->HandleKey(key);
  EXPECT_EQ(e->Text(), "ABC");
}

// What a custom filter returns is checked again before it goes into the text. Here "x" becomes
// 0x7F and "y" a line feed, both of which are dropped, while "z" passes unchanged, so "ab" grows
// to "abz" only.
TEST_F(TextFieldTest, NoFilterCanPlantAnEscapeOrAControlCharacter) {
  EditText* e = Editor("ab", 20);
  e->filter = [](int key, EditText*) { return key == 'x' ? 0x7F : key == 'y' ? 0x0A : key; };
  e->curspos = 2;
  for (int key : {'x', 'y', 'z'}) e->HandleKey(key);
  EXPECT_EQ(e->Text(), "abz");
  EXPECT_EQ(e->length, 3);
}

// A maximum of 8 cuts the text to "this tex" and gives a buffer of 11 bytes, three more than the
// maximum. A null text changes nothing, and the full editor ignores twenty typed characters
// without resizing its buffer.
TEST_F(TextFieldTest, SetTextCutsToTheMaximumAndTheBufferNeverGrows) {
  EditText* e = Editor("this text is far too long", 8);
  EXPECT_EQ(e->Text(), "this tex");
  EXPECT_EQ(e->bufferSize, 11);
  e->SetText(nullptr);
  EXPECT_EQ(e->Text(), "this tex");
  e->curspos = 3;
  for (int i = 0; i < 20; ++i) e->HandleKey('!');
  EXPECT_EQ(e->Text(), "this tex");
  EXPECT_EQ(e->text.size(), 11u);
}

// The first click gives the focus and must leave the caret at 1. Only a click on an editor that
// has the focus moves the caret to the mouse.
TEST_F(TextFieldTest, TheFirstClickOnlyFocusesTheEditor) {
  EditText* e = Editor("abcdef", 20, 2);
  e->curspos = 1;
  platform::SetMousePosition(130, 110);
  // The button is already down when Click is called, and the script's "up" supplies the release.
  platform::SetMouseButtons(1);
  Script("up\n");
  EXPECT_EQ(e->Click(false), 1);
  EXPECT_TRUE(e->On());
  EXPECT_EQ(e->curspos, 1);
  // Characters start at x 104; the running x reaches 130 at the fourth character (index 3).
  platform::SetMouseButtons(1);
  // The first script let the button go, so it is pressed again and a new release is loaded.
  Script("up\n");
  EXPECT_EQ(e->Click(false), 1);
  EXPECT_EQ(e->curspos, 3);
  EXPECT_EQ(Pixel(104 + 3 * 8, 106), 0);  // the caret, in colour 0
}

// With two characters of 8 pixels the caret stands at 104 + 16 = 120. Taking the highlight away
// must both recolour the text and wipe the caret column back to the fill colour.
TEST_F(TextFieldTest, TheCaretIsDrawnAfterTheTextOnlyWithTheFocus) {
  EditText* e = Editor("ab", 20, 3);
  e->curspos = 2;
  e->Draw();
  EXPECT_EQ(Pixel(104, 110), 5);         // the text in the highlight colour
  EXPECT_EQ(Pixel(120, 104), 0);         // the caret after two characters
  EXPECT_EQ(Pixel(121, 110), 255);       // the box fill
  e->SetHighlight(false, true);
  EXPECT_EQ(Pixel(104, 110), 150);
  EXPECT_EQ(Pixel(120, 104), 255);
}

// The last argument is a length that counts the two escape bytes. Zero prints the whole string, 3
// covers the escape, its colour and the "A", and 2 leaves nothing to draw, so that spot keeps the
// background colour 7.
TEST_F(TextFieldTest, OutlinedTextTakesItsColourFromTheEscapeOrTheCurrentColour) {
  const char plain[] = "A";
  const char prefixed[] = {kColourEscape, 42, 'A', 0};
  // The current colour applies only to the text without an escape; the prefixed one must come out
  // in 42.
  platform::SetColor(9);
  FontJustify(-1, 1);
  PrintOutlinedText(plain, 100, 100, 0);
  PrintOutlinedText(prefixed, 200, 100, 3);
  PrintOutlinedText(prefixed, 300, 100, 2);  // an empty body draws nothing
  // The glyph's ink begins one row below its top: the top-left ink pixel is (x, y + 1).
  EXPECT_EQ(Pixel(102, 104), 9);
  EXPECT_EQ(Pixel(202, 104), 42);
  EXPECT_EQ(Pixel(99, 104), 0);   // the outline left of the body
  EXPECT_EQ(Pixel(207, 104), 0);  // and right of it
  EXPECT_EQ(Pixel(302, 104), 7);
}

// The right and bottom edges are the start plus the text's size plus the two extra amounts. "aW"
// is 8 + 16 = 24 wide, so x2 is 36, and the 10-pixel font gives y2 = 33.
TEST_F(TextFieldTest, TextRectangles) {
  const WinRect none = GetTextRect(nullptr, 0, 10, 20, 2, 3);
  // The OR of the four is zero only when each of them is zero.
  EXPECT_EQ(none.x1 | none.y1 | none.x2 | none.y2, 0);
  const WinRect two = GetTextRect("aW", 0, 10, 20, 2, 3);
  EXPECT_EQ(two.x1, 10);
  EXPECT_EQ(two.y1, 20);
  EXPECT_EQ(two.x2, 10 + 24 + 2);
  EXPECT_EQ(two.y2, 20 + 10 + 3);
}

// With the background method, the first Draw saves the pixels behind the field before the text
// goes on. Later draws and RestoreBackground put that copy back, which the test shows by spoiling
// a pixel with 99 each time.
TEST_F(TextFieldTest, TheBackgroundMethodCopiesOnTheFirstDrawAndRestoresLater) {
  auto* field = new TextField(100, 100, 160, 120, "ab", 11, 0, 0, 75, 150, 0);
  window_->AddControl(field);
  field->SetDrawMethod(kDrawBackground, true);
  field->Draw(false);
  EXPECT_EQ(Pixel(150, 115), 7);   // nothing painted over the background
  EXPECT_EQ(Pixel(106, 110), 150);  // the text
  platform::Screen().Row(115)[150] = 99;
  field->Draw(false);
  EXPECT_EQ(Pixel(150, 115), 7);  // the copy put back first
  platform::Screen().Row(115)[150] = 99;
  field->RestoreBackground();
  EXPECT_EQ(Pixel(150, 115), 7);

  // A second field without that method paints its own edge and fill, and its flags of 1 make it
  // start lit.
  auto* filled = new TextField(200, 100, 260, 120, "ab", 12, 0, 0, 75, 150, 1);
  window_->AddControl(filled);
  filled->Draw(false);
  EXPECT_EQ(Pixel(200, 100), 128);
  EXPECT_EQ(Pixel(250, 115), 255);
  EXPECT_EQ(Pixel(206, 110), 75);  // lit: the highlight colour
}

// The narrower "basic" test accepts a subset of the keys the type takes at all: an editor takes
// "-", but not as a basic key. The two functions that accept a control must agree with the table
// by its type alone.
TEST_F(TextFieldTest, KeyRouting) {
  struct Case {
    uint8_t type;
    int key;
    bool any, basic;
  } cases[] = {
      {kTypeWindow, kTab, true, true},     {kTypeWindow, 'a', false, false},
      {kTypeEditText, 0x4100, true, false},   {kTypeEditText, 'q', true, true},
      {kTypeEditText, '7', true, true},    {kTypeEditText, '-', true, false},
      {kTypeListBox, kSpace, true, false}, {kTypeListBox, kPgDn, true, true},
      {kTypeTable, kCtrlPgUp, true, false}, {kTypeTable, kUp, true, true},
      {kTypeButton, kTab, false, false},
  };
  for (const Case& c : cases) {
    // A bare region is enough, since only its type is set for each case.
    Region probe(0, 0, 1, 1, 1, 0, nullptr, 0);
    probe.type = c.type;
    EXPECT_EQ(TypeAcceptsKey(c.type, c.key), c.any) << int(c.type) << " " << c.key;
    EXPECT_EQ(ControlAcceptsKey(&probe, c.key), c.any);
    EXPECT_EQ(ControlAcceptsBasicKey(&probe, c.key), c.basic) << int(c.type) << " " << c.key;
  }
}

}  // namespace
