// Message boxes answered by the headless input script: each kind's keys and buttons, the
// entry field, scrolling texts, the saved underlay, the paused tick counter and the image
// library selection. The test pictures are plain: the box in colour 100, up pictures 101.
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <iterator>
#include <string>
#include <vector>

#include "kit_fixture.h"
#include "platform/headless/script.h"
#include "platform/display.h"
#include "platform/pcx.h"
#include "services/error.h"
#include "platform/sound_timer.h"
#include "platform/video.h"
#include "toolkit/msgbox.h"
#include "services/notice.h"
#include "toolkit/kit.h"

namespace {

using kit_test::KitTest;

// The box lies at (135, 66); its OK button at (183..268, 405..433), Cancel at (285..370,
// 405..433), Yes at (233..318, 371..399).
const char* const kClickOk = "move 225 419\ndown\nwait 50\nup\n";
// The point is inside the Cancel button, at mid-height: (405 + 433) / 2 = 419. The same position
// serves the box with three buttons and the entry box with Cancel.
const char* const kClickCancel = "move 320 419\ndown\nwait 50\nup\n";

// The tests load a script, open a box that blocks until the script answers it, and then look at
// the answer, the edited text or the screen. Ask does the first two steps in one call. Pictures
// taken while the box is open are read back through Shot and probed with At, because the box is
// gone from the screen once the call returns. Several tests also check what the box must leave as
// it found it: the pixels, the tick counter and the chosen image library.
class MsgBoxTest : public KitTest {
 protected:
  // The script is loaded before the box opens, since ShowMsg returns only when something has
  // answered it. A null edit suits the kinds without an entry field.
  static uint8_t Ask(int16_t type, const std::string& script, std::string* edit = nullptr,
                     const char* text = "A plain question.") {
    Script(script);
    MsgBox box(0);
    return box.ShowMsg("Title", text, type, edit, 20);
  }
  // The screen as a script step saved it.
  static std::vector<uint8_t> Shot(const std::string& file) {
    // A file that is missing or does not decode is reported by name through EXPECT, and the
    // zero-filled buffer is still returned at full size, so later At calls stay in range.
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<uint8_t> pixels(640 * 480, 0);
    platform::Surface s{pixels.data(), 640, 480};
    EXPECT_EQ(platform::PcxDecode(bytes, 1, s), 0) << file;
    return pixels;
  }
  // Pixels lie row by row: (140, 70) is at 70 * 640 + 140 = 44940. Returning int lets them be
  // compared with plain numbers.
  static int At(const std::vector<uint8_t>& shot, int x, int y) { return shot[static_cast<size_t>(y) * 640 + x]; }
  // Every line ends in a line feed, the last one too. The scrolling test relies on that not adding
  // a row: Lines(12) still fits 12 rows.
  static std::string Lines(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += "ab\n";
    return text;
  }
};

// Letter keys, Alt combinations, Enter, Esc and clicks must all give the same three answers: 1 for
// yes, 0 for no, 255 for cancel. In the third case the typed capitals must be passed over, so the
// answer comes from Esc.
TEST_F(MsgBoxTest, YesNoCancelAnswers) {
  struct Case {
    const char* script;
    uint8_t answer;
  } cases[] = {
      {"key y\n", 1},           {"key n\n", 0},       {"type Y\ntype N\nkey Esc\n", 255},
      {"key Esc\n", 255},       {"key Enter\n", 1},   {"key Alt+Y\n", 1},
      {"key Alt+N\n", 0},       {"key Alt+C\n", 255}, {kClickCancel, 255},
      {"move 275 385\ndown\nwait 50\nup\n", 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Ask(kBoxYesNoCancel, c.script), c.answer) << c.script;
    // Steps left over would mean that an earlier one had already closed the box.
    EXPECT_TRUE(platform::headless::ScriptFinished()) << c.script;
  }
}

// An OK box does not take "y", so the script runs out with the box still open. The platform's
// fatal handler then throws through ShowMsg, and the unwinding must still put back the screen and
// the image library.
TEST_F(MsgBoxTest, ABoxNobodyAnswersEndsTheRunInsteadOfWaitingForever) {
  platform::SetPlatformFatal([](int, const char* text) { throw std::runtime_error(text); });
  // A diagonal of another colour gives the later comparison something under the box that could be
  // lost.
  for (int y = 0; y < 480; ++y) platform::Screen().Row(y)[y] = 3;
  const std::vector<uint8_t> before(platform::Screen().pixels, platform::Screen().pixels + 640 * 480);
  EXPECT_THROW(Ask(kBoxOk, "key y\n"), std::runtime_error);
  // Restored before the remaining checks, so the throwing handler does not reach later tests.
  platform::SetPlatformFatal(nullptr);
  const std::vector<uint8_t> after(platform::Screen().pixels, platform::Screen().pixels + 640 * 480);
  EXPECT_EQ(before, after);
  EXPECT_EQ(kit::CurrentImageLibrary(), 0);
}

TEST_F(MsgBoxTest, AnOkBoxIgnoresEsc) {
  EXPECT_EQ(Ask(kBoxOk, "key Esc\nkey y\nkey Enter\n"), 1);
  // The answer alone proves little, as 1 could also come from an earlier key. A finished script
  // shows that Esc and "y" were passed over and Enter closed the box.
  EXPECT_TRUE(platform::headless::ScriptFinished());
  EXPECT_EQ(Ask(kBoxOk, kClickOk), 1);
}

// While the field is empty, Enter, Esc and a click on OK must all leave the box open. Only after
// "ab" is typed does Enter close it.
TEST_F(MsgBoxTest, AnEntryBoxWithoutCancelWaitsForAText) {
  std::string edit;
  const std::string script = std::string("key Enter\nkey Esc\n") + kClickOk + "type ab\nkey Enter\n";
  EXPECT_EQ(Ask(kBoxOkEntry, script, &edit), 1);
  EXPECT_EQ(edit, "ab");
  // A text that is already there is enough for OK. The "d" goes in at caret 0, which turns "old"
  // into "dold".
  edit = "old";
  EXPECT_EQ(Ask(kBoxOkEntry, std::string("key Backspace\nkey d\n") + kClickOk, &edit), 1);
  EXPECT_EQ(edit, "dold");  // the caret starts before the text: Backspace did nothing
}

// Cancelling by Esc or by the button must leave the caller's string alone, even after typing.
TEST_F(MsgBoxTest, AnEntryBoxWithCancel) {
  std::string edit = "kept";
  EXPECT_EQ(Ask(kBoxEntryOkCancel, "type xyz\nkey Esc\n", &edit), 255);
  EXPECT_EQ(edit, "kept");
  EXPECT_EQ(Ask(kBoxEntryOkCancel, kClickCancel, &edit), 255);
  // Ctrl+X empties the field first. Without it the name would go in before the old text and give
  // "Hoodkept".
  EXPECT_EQ(Ask(kBoxEntryOkCancel, "key Ctrl+X\ntype Hood\nkey Enter\n", &edit), 1);
  EXPECT_EQ(edit, "Hood");
}

TEST_F(MsgBoxTest, TheScreenUnderTheBoxComesBackPixelForPixel) {
  // The pattern changes along both axes, so a block put back at the wrong place would not match.
  // At (140, 70) it gives 980 ^ 70 = 914, cut to 146, which differs from the box colour 100.
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) platform::Screen().Row(y)[x] = static_cast<uint8_t>((x * 7) ^ y);
  const std::vector<uint8_t> before(platform::Screen().pixels, platform::Screen().pixels + 640 * 480);
  EXPECT_EQ(Ask(kBoxYesNoCancel, "shot during.pcx\nkey n\n"), 0);
  const std::vector<uint8_t> after(platform::Screen().pixels, platform::Screen().pixels + 640 * 480);
  EXPECT_EQ(before, after);
  const std::vector<uint8_t> during = Shot("during.pcx");
  EXPECT_EQ(At(during, 300, 200), kit_test::kBoxColour);
  EXPECT_EQ(At(during, 140, 70), before[70 * 640 + 140]);  // the box's see-through corner
  EXPECT_EQ(At(during, 250, 385), kit_test::kUpColour);      // Yes
  // The box must also leave no see-through colour set and the count at zero.
  EXPECT_EQ(platform::Transparent().none(), true);
  EXPECT_EQ(platform::VBCount(), 0);
}

TEST_F(MsgBoxTest, ScrollButtonsComeOnlyWhenTheTextHasMoreLinesThanRows) {
  // With the 10-pixel test font the plain box's text list has 12 rows; with scroll buttons 11.
  const int rowTwelve = 66 + 64 + 4 + 11 * 14 + 5;
  // Twelve lines exactly fill the list. The probe at y = 66 + 64 + 4 + 154 + 5 = 293 falls in the
  // twelfth row, which the list still covers here.
  Ask(kBoxOk, "shot fits.pcx\nkey Enter\n", nullptr, Lines(12).c_str());
  const std::vector<uint8_t> fits = Shot("fits.pcx");
  EXPECT_EQ(At(fits, 180, 313), kit_test::kBoxColour);
  EXPECT_EQ(At(fits, 170, rowTwelve), 230);

  // One line more brings the scroll buttons and costs a row, so the same probe now hits the bare
  // box.
  Ask(kBoxOk, "shot scrolls.pcx\nkey Down\nshot down.pcx\nkey Enter\n", nullptr, Lines(13).c_str());
  const std::vector<uint8_t> scrolls = Shot("scrolls.pcx");
  // The button ranges count from the box's left edge at 135: 35..53 is 170..188 on the screen, and
  // 60..78 is 195..213.
  EXPECT_EQ(At(scrolls, 180, 313), kit_test::kUpColour);  // scroll down, 35..53
  EXPECT_EQ(At(scrolls, 205, 313), kit_test::kUpColour);  // scroll up, 60..78
  EXPECT_EQ(At(scrolls, 170, rowTwelve), kit_test::kBoxColour);
}

// A row takes the font height plus 4, here 14 pixels. A height of 192 fits 13 rows and gives 12,
// and 28 fits two and gives 1. Where one less than fits would be below 1, as for 14, the result is
// 2.
TEST_F(MsgBoxTest, TextRowsAreOneLessThanFitButNeverNone) {
  struct Case {
    int height, rows;
  } cases[] = {{0, 2}, {13, 2}, {14, 2}, {28, 1}, {42, 2}, {192, 12}};
  for (const Case& c : cases) EXPECT_EQ(MsgBoxTextRows(64, 64 + c.height, 10), c.rows) << c.height;
}

// The same box is drawn three times, and only the title area is compared. An empty title passed to
// ShowMsg must look like "Debug Message", while ShowTableMsg leaves the area bare.
TEST_F(MsgBoxTest, AnEmptyTitleBecomesDebugMessageExceptFromTheMessageFile) {
  Script("shot named.pcx\nkey Enter\n");
  MsgBox(0).ShowMsg("Debug Message", "text", kBoxOk, nullptr, 20);
  Script("shot empty.pcx\nkey Enter\n");
  MsgBox(0).ShowMsg("", "text", kBoxOk, nullptr, 20);
  Script("shot table.pcx\nkey Enter\n");
  MsgBox(0).ShowTableMsg(0, 0, kBoxOk, nullptr, 20);
  const std::vector<uint8_t> named = Shot("named.pcx"), empty = Shot("empty.pcx"), table = Shot("table.pcx");
  int titleInk = 0;
  for (int y = 85; y < 110; ++y) {
    for (int x = 215; x < 345; ++x) {
      EXPECT_EQ(At(empty, x, y), At(named, x, y));
      EXPECT_EQ(At(table, x, y), kit_test::kBoxColour);
      titleInk += At(named, x, y) == 149;
    }
  }
  // Guards against comparing two blank areas: the 13 characters of the title must leave more than
  // 390 pixels of ink.
  EXPECT_GT(titleInk, 13 * 30);
}

// ShowMsg pauses the counter, so a long wait adds no ticks, and it must also let the counter go
// again. ShowTableMsg does not pause it: the same wait adds at least 200 ticks.
TEST_F(MsgBoxTest, TheTickCounterStandsStillWhileABoxIsOpen) {
  platform::SoundTimer& timer = platform::TheSoundTimer();
  timer.Start(platform::kTickRateCode);
  const uint32_t before = timer.Ticks();
  EXPECT_EQ(Ask(kBoxOk, "wait 2000\nkey Enter\n"), 1);
  EXPECT_EQ(timer.Ticks(), before);
  EXPECT_FALSE(timer.Paused());

  Script("wait 2000\nkey Enter\n");
  MsgBox(0).ShowTableMsg(0, 0, kBoxOk, nullptr, 20);
  EXPECT_GE(timer.Ticks(), before + 200);
  timer.Stop();
}

// The boxes draw with a library of their own, so each way in (ShowMsg, AskMessage and
// ShowNoticeBox) must bring back library 2 before it returns.
TEST_F(MsgBoxTest, TheImageLibraryChosenBeforeIsChosenAgain) {
  kit::SelectImageLibrary(2);
  EXPECT_EQ(Ask(kBoxOk, "key Enter\n"), 1);
  EXPECT_EQ(kit::CurrentImageLibrary(), 2);
  Script("key n\n");
  EXPECT_EQ(AskMessage(kBoxYesNoCancel, nullptr, "Question", "%d guns?", 24), 0);
  EXPECT_EQ(kit::CurrentImageLibrary(), 2);
  Script("key Enter\n");
  msgbox::ShowNoticeBox("Notice", "Read me.");
  EXPECT_EQ(kit::CurrentImageLibrary(), 2);
}

// No script is loaded here, so a notice that opened a real box would have nobody to answer it. The
// text must go to the error stream and also be recorded.
TEST_F(MsgBoxTest, HeadlessNoticesGoToTheErrorStreamWithoutWaiting) {
  msgbox::Install();
  testing::internal::CaptureStderr();
  ShowMessage("File Error", "Cannot read %s", "paths");
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("File Error: Cannot read paths"), std::string::npos);
  // This has to be an ASSERT, because back() on an empty list is undefined.
  ASSERT_FALSE(notice::Recorded().empty());
  EXPECT_EQ(notice::Recorded().back().text, "Cannot read paths");
}

}  // namespace
