// Start-up of the display system, the mouse check, screenshots and the speed class.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "platform/image_bytes.h"
#include "platform/input.h"
#include "platform/pcx.h"
#include "platform/video.h"
#include "services/font.h"
#include "services/globals.h"
#include "services/palettes.h"
#include "test_support.h"

namespace {

TEST(ScreenShotTest, NamesRunFromZeroToNinetyNineAndRoundAgain) {
  test_support::FreshScreen();
  screenshot_for_test::ResetCounter();
  // Asking for the name does not use it up: the ScreenShot below still writes number 00.
  EXPECT_STREQ(NextScreenShotName(), "TOLM__00.PCX");
  const uint8_t grey[3] = {20, 30, 40};
  platform::SetDacs(7, 1, grey);
  platform::Screen().Row(5)[3] = 7;
  ScreenShot();
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(platform::ReadImageFile("TOLM__00.PCX", bytes));
  int width = 0, height = 0;
  ASSERT_TRUE(platform::PcxSize(bytes, width, height));
  EXPECT_EQ(width, 640);
  // The last 768 bytes are 256 colours of three bytes, so 7 * 3 is the red of colour 7: 20 << 2 is
  // 80.
  EXPECT_EQ(height, 480);
  // The palette at the end of the file is the display's, 6 bits widened to 8.
  EXPECT_EQ(bytes[bytes.size() - 768 + 7 * 3], 20 << 2);
  // Clears the screen first, so the 7 found afterwards can only have come from decoding the file.
  test_support::FreshScreen();
  platform::SetVideoMode(platform::kVideoMode640x480);
  ASSERT_EQ(platform::PcxDecode(bytes, 0, platform::Screen()), 0);
  EXPECT_EQ(platform::Screen().Row(5)[3], 7);

  // Number 00 is already written, so this loop writes 01 to 98 and the counter stands at 99. One
  // more shot writes 99 and takes the counter back to 00. All hundred files are then removed from
  // the working directory.
  for (int i = 1; i < 99; ++i) {
    if (i == 10) {
      EXPECT_STREQ(NextScreenShotName(), "TOLM__10.PCX");
    }
    ScreenShot();
  }
  EXPECT_STREQ(NextScreenShotName(), "TOLM__99.PCX");
  ScreenShot();
  EXPECT_STREQ(NextScreenShotName(), "TOLM__00.PCX");
  for (int i = 0; i < 100; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "TOLM__%02d.PCX", i);
    std::remove(name);
  }
}

TEST(CpuEvalTest, ThresholdsAndUnsetPreferences) {
  // Both limits belong to the slower side: 15000 is still class 1 and 7000 still class 0. The
  // index runs the other way, 2 minus the class, so the fastest machine gets 0.
  struct Case {
    int units;
    int speedClass, speedIndex;
  } cases[] = {{15001, 2, 0}, {15000, 1, 1}, {7001, 1, 1}, {7000, 0, 2}, {0, 0, 2}};
  for (const Case& c : cases) {
    CPU_Eval eval;
    eval.Classify(c.units);
    EXPECT_EQ(eval.speedClass, c.speedClass) << c.units;
    EXPECT_EQ(eval.speedIndex, c.speedIndex) << c.units;
  }
  GameSettings = std::make_unique<GAMESETTINGS>();
  GameSettings->scrollSpeed = kSpeedUnset;
  GameSettings->plotSpeed = 0;
  CPU_Eval slow;
  // 100 units give speed index 2, which fills in only a speed that is still unset. The plot speed
  // of 0 counts as a choice made by the player and must stay 0.
  slow.Classify(100);
  EXPECT_EQ(GameSettings->scrollSpeed, 2);
  EXPECT_EQ(GameSettings->plotSpeed, 0);
  GameSettings.release();  // not written back to the preferences file
}

TEST(MouseTest, ShowCallsTheLayerOnlyOnAChange) {
  platform::ResetInputForTest();
  Mouse mouse;
  EXPECT_EQ(mouse.visible, 0);
  int x = 0, y = 0, buttons = 0;
  // The constructor puts the pointer in the middle of the 640 by 480 screen.
  platform::MouseGetState(x, y, buttons);
  EXPECT_EQ(x, 319);
  EXPECT_EQ(y, 239);
  // Show returns 1 when it changes the state and 0 when it does not, judging by its own flag and
  // not by the platform's. That is why Show(0) at the end still returns 1 although the pointer is
  // already hidden.
  EXPECT_EQ(mouse.Show(1), 1);
  EXPECT_TRUE(platform::MouseVisible());
  platform::MouseShow(0);  // behind its back: Show(1) must not call again
  EXPECT_EQ(mouse.Show(1), 0);
  EXPECT_FALSE(platform::MouseVisible());
  EXPECT_EQ(mouse.Show(0), 1);
}

TEST(MouseTest, NoMouseEndsStartUp) {
  platform::ResetInputForTest();
  platform::SetMouseMissingForTest(true);
  test_support::CatchFatal catcher;
  EXPECT_THROW(Mouse mouse, test_support::FatalEnd);
  EXPECT_NE(fatal::LastFatalText().find("Mouse not found or driver not loaded."), std::string::npos);
  // This setting would outlast the test, and later ones need a mouse.
  platform::SetMouseMissingForTest(false);
}

TEST(SystemTest, VideoSetUpWarnsAboutTwoPagesAndGoesOn) {
  platform::ResetVideoForTest();
  platform::SetVideoMode(platform::kTextVideoMode);
  platform::SetGfxTestModeForTest(2, 0);
  System system;
  system.InitVideo();
  // The text is recorded by the same route as a fatal error, but the program carries on: the work
  // page is still 1 and the screen opens.
  EXPECT_EQ(fatal::LastFatalText(), "Not enough Video + Conv. RAM for 2 video pages\n");
  EXPECT_EQ(system.workPage, 1);
  EXPECT_TRUE(platform::ScreenIsOpen());
  system.FreeVideo();
  EXPECT_FALSE(platform::ScreenIsOpen());
  platform::ResetVideoForTest();
}

TEST(SystemTest, AMissingLibraryEndsStartUpWithCodeOne) {
  test_support::FreshScreen();
  const char* libraries[1] = {"NOLIB"};
  // The block runs in a child process, because a real exit would end the whole test run. The last
  // argument is a pattern that the child's error output must match, so the message has to name the
  // library.
  EXPECT_EXIT(
      {
        System system;
        system.Init(libraries, 1, nullptr, 0);
      },
      ::testing::ExitedWithCode(1), "NOLIB");
}

}  // namespace

namespace {

TEST(SystemTest, FontsComeFirstAndTheScreenOpensOnlyAfterEveryLibrary) {
  platform::ResetVideoForTest();
  platform::SetVideoMode(platform::kTextVideoMode);
  const std::string font = std::string(TOLM_GAME_DIR) + "/SIMPLE12";
  const char* fonts[1] = {font.c_str()};
  const char* libraries[1] = {"NOLIB"};
  test_support::CatchFatal catcher;
  {
    System system;
    EXPECT_THROW(system.Init(libraries, 1, fonts, 1), test_support::FatalEnd);
    // Font 1 is loaded although the library failed, which shows that fonts come before libraries.
    EXPECT_EQ(FontCurrent(), 1);
    EXPECT_FALSE(platform::ScreenIsOpen());
  }
  // Empties the font slots again; the next test expects its handles to start at 1.
  FontUnload(-1);
}

TEST(SystemTest, StartsWithTheGameDirectorysLibrariesAndFonts) {
  platform::ResetVideoForTest();
  platform::SetVideoMode(platform::kTextVideoMode);
  platform::ResetInputForTest();
  const char* bases[8][2] = {{"CABN", "GOTHIC24"},    {"SCRN", "SIMPLE12"},     {"ENGLISH", "ROYAL15"},
                             {"BATLWIN", "REGAL18"},  {"MSGBXRES", "MTCORS16"}, {"SCENARIO", "SNAME11"},
                             {"SHIPICON", "COGNAC10"}, {"STATSCRN", "TRADIT08"}};
  std::vector<std::string> paths;
  for (auto& pair : bases) {
    for (const char* base : pair) paths.push_back(std::string(TOLM_GAME_DIR) + "/" + base);
  }
  std::vector<const char*> libraries, fonts;
  // The paths alternate library, font, so even places go to one list and odd places to the other.
  // The pointers are taken only now that the vector has stopped growing, as a reallocation could
  // leave them dangling.
  for (size_t i = 0; i < paths.size(); i += 2) {
    libraries.push_back(paths[i].c_str());
    fonts.push_back(paths[i + 1].c_str());
  }
  {
    System system;
    EXPECT_EQ(system.Init(libraries.data(), 8, fonts.data(), 8), 1);
    for (int i = 0; i < 8; ++i) {
      EXPECT_EQ(system.fonts->handles[i], i + 1);
      EXPECT_GT(system.fonts->FontSize[i], 0);
      EXPECT_NE(system.images->handles[i], 0);
    }
    EXPECT_EQ(system.images->GetName(4, 221), "BOX.PCX");
    EXPECT_TRUE(platform::ScreenIsOpen());
    EXPECT_EQ(system.workPage, 1);
    EXPECT_EQ(system.mouse->visible, 1);
    EXPECT_EQ(system.lastClickX, -1);
  }
  // Deleting the system closes the screen and unloads every font.
  EXPECT_FALSE(platform::ScreenIsOpen());
  // Zero means that no font is current; handles start at 1.
  EXPECT_EQ(FontCurrent(), 0);
}

}  // namespace
