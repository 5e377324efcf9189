// Golden frames: a message box of each kind drawn with the game's own fonts and pictures
// (from the generated game directory) over a plain screen, compared pixel for pixel and
// palette entry for palette entry with the checked-in pictures in tests/golden/.
// To accept new pictures after a deliberate change, run the test with TOLM_UPDATE_GOLDEN=1
// (see tests/golden/README.md).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <utility>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/headless/script.h"
#include "platform/input.h"
#include "platform/palette.h"
#include "platform/pcx.h"
#include "platform/video.h"
#include "services/error.h"
#include "services/globals.h"
#include "frontend/startup.h"
#include "toolkit/msgbox.h"
#include "services/palettes.h"
#include "support/golden_frame.h"
#include "support/temp_dir.h"
#include "toolkit/click.h"

namespace {

namespace fs = std::filesystem;

// Each test hands a lambda to Check, which runs a modal message box under a headless input script
// and then compares the frame. The script holds both the "shot" step that saves the screen and the
// key that closes the box, so the call returns by itself. SetUp must finish first, because the box
// draws with the loaded fonts, the installed palette and the painted backdrop. TearDown releases
// the system and clears the script, video and fatal handler, which outlive a single test.
class MsgBoxGoldenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal end is turned into an exception, so it fails this one test instead of ending the
    // whole test program.
    fatal::SetTerminateForTest([](int code) { throw std::runtime_error("fatal end " + std::to_string(code)); });
    for (const auto& entry : fs::directory_iterator(TOLM_GAME_DIR)) {
      const std::string ext = entry.path().extension().string();
      // The comparison is case-sensitive: ".FGF" and ".FGI" match only in capitals and ".nam" only
      // in small letters.
      if (ext == ".FGF" || ext == ".FGI" || ext == ".nam") fs::copy_file(entry.path(), dir_.path() / entry.path().filename());
    }
    platform::SetBackendForTest(platform::BackendKind::Headless);
    platform::ResetVideoForTest();
    platform::ResetInputForTest();
    platform::headless::ResetScriptForTest();
    platform::ResetClockForTest();
    ResetClickRecord();
    theSystem = std::make_unique<System>();
    // The backend is chosen and the platform state reset before this, so loading starts from a
    // clean headless screen.
    theSystem->Init(kImageLibraryNames, kServiceListLength, kFontNames, kServiceListLength);
    SetPalette(1);
    // All 256 entries must reach the display before PaintSea, which picks its colours from the
    // display palette.
    platform::SetDacs(0, 256, theSystem->palette);
    PaintSea();
  }
  void TearDown() override {
    // The system goes first, while video still stands and a fatal end still throws.
    theSystem.reset();
    platform::headless::ResetScriptForTest();
    platform::ResetVideoForTest();
    fatal::SetTerminateForTest(nullptr);
  }

  // The palette's sea blues from dark to light down the screen, standing in for the screen
  // behind the box.
  static void PaintSea() {
    const uint8_t* pal = platform::DisplayPalette();
    std::vector<std::pair<int, int>> blues;  // brightness, colour
    for (int i = 0; i < 256; ++i) {
      const int r = pal[i * 3], g = pal[i * 3 + 1], b = pal[i * 3 + 2];
      // Keeps dark, muted blues: blue at least equal to green, green at least equal to red, and
      // blue 9 to 30 above red. For example (10, 20, 30) passes with brightness 60.
      if (b > r + 8 && b >= g && b < 48 && b - r <= 30 && g >= r && b - g <= 20) blues.push_back({r + g + b, i});
    }
    // Without one entry the lookup below would read past the end of an empty vector.
    if (blues.empty()) blues.push_back({0, 6});
    // Equal brightness falls back to the colour index, so the order, and with it the golden
    // picture, is the same on each run.
    std::sort(blues.begin(), blues.end());
    // The rows divide into equal bands. With four blues each band is 120 rows high, and row 479
    // gives 479 * 4 / 480 = 3, the last index, so the lookup stays in range.
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x)
        platform::Screen().Row(y)[x] = static_cast<uint8_t>(blues[y * blues.size() / 480].second);
  }

  // Runs the box with a script that saves the screen while it is open, then checks the frame.
  void Check(const std::string& name, const std::function<void()>& show) {
    // The box has to run first, since its script writes the picture. The name passed in must match
    // the script's "shot" file without ".pcx".
    show();
    golden::CheckFrame(name);
  }

  // As a fixture member it exists before SetUp copies files into it and is destroyed only after
  // TearDown.
  ScratchDir dir_;
};

// The shot comes before Enter, because Enter closes the box and takes it off the screen.
TEST_F(MsgBoxGoldenTest, OkBox) {
  Check("msgbox_ok", [] {
    platform::headless::LoadScriptForTest("shot msgbox_ok.pcx\nkey Enter\n");
    MsgBox(0).ShowMsg("Powder Magazine",
                      "The powder is dry and the guns are loaded. All 10 gun crews of the 38 stand ready to "
                      "run out at turn 14, range 250 yards.",
                      kBoxOk, nullptr, 20);
  });
}

// The name is typed before the shot, so the picture shows a filled entry field. The check on edit
// then proves that the same text reaches the caller.
TEST_F(MsgBoxGoldenTest, EntryBox) {
  Check("msgbox_entry", [] {
    platform::headless::LoadScriptForTest("type Thomas Ashby\nshot msgbox_entry.pcx\nkey Enter\n");
    std::string edit;
    MsgBox(0).ShowMsg("Captain's Name", "Enter the name under which your log is to be kept.", kBoxOkEntry, &edit, 20);
    EXPECT_EQ(edit, "Thomas Ashby");
  });
}

// The answer is checked with EXPECT inside the lambda, so a wrong answer does not keep the frame
// from being compared.
TEST_F(MsgBoxGoldenTest, YesNoCancelBox) {
  Check("msgbox_yesno", [] {
    platform::headless::LoadScriptForTest("shot msgbox_yesno.pcx\nkey n\n");
    EXPECT_EQ(MsgBox(0).ShowMsg("Strike Colours?",
                                "Your ship is badly cut up and half her crew is down. Will you strike your "
                                "colours to the enemy?",
                                kBoxYesNoCancel, nullptr, 20),
              kAnswerNo);
  });
}

// The field starts with a text, so this picture covers an entry that is already filled when the
// box opens.
TEST_F(MsgBoxGoldenTest, EntryCancelBox) {
  Check("msgbox_entrycancel", [] {
    platform::headless::LoadScriptForTest("shot msgbox_entrycancel.pcx\nkey Esc\n");
    std::string edit = "Trafalgar";
    EXPECT_EQ(MsgBox(0).ShowMsg("Save Game", "Give a name for the record of this battle.", kBoxEntryOkCancel, &edit, 20),
              kAnswerCancel);
  });
}

// The text is longer than the box's list, and Down is pressed before the shot so that the picture
// shows a scrolled position.
TEST_F(MsgBoxGoldenTest, TallBoxWithScrollingText) {
  Check("msgbox_scroll", [] {
    platform::headless::LoadScriptForTest("key Down\nshot msgbox_scroll.pcx\nkey Enter\n");
    MsgBox(1).ShowMsg("Sailing Orders",
                      "You are to proceed with all dispatch to the mouth of the channel, and there cruise "
                      "for the enemy's convoy, which is expected to sail within the week under the escort of "
                      "two frigates and a sloop of war.\n\nShould you fall in with a superior force you are "
                      "to avoid an engagement, and carry word to the admiral with all speed. Should you meet "
                      "the convoy, you are to take, burn or sink as many of its ships as you are able, "
                      "without hazarding your own.\n\nGiven under my hand aboard the flagship.",
                      kBoxOk, nullptr, 20);
  });
}

}  // namespace
