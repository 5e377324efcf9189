// The SDL window on a virtual X display: what it shows must be the headless frame.
#include <gtest/gtest.h>

#include <SDL.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "fixture.h"
#include "platform/display.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "platform/palette.h"
#include "platform/present.h"
#include "platform/sdl/sdl_backend.h"

using namespace platform;

namespace {

// Gives each test its own X server and an open game window on it. Where the tools, the server or
// the window cannot be had, the test is skipped and not failed.
class XWindow : public platform_test::Headless {
 protected:
  void SetUp() override {
    Headless::SetUp();
    if (!platform_test::HaveTool("Xvfb") || !platform_test::HaveTool("import"))
      GTEST_SKIP() << "Xvfb or ImageMagick is not installed";
    // Xvfb picks a free display itself and tells its number, so parallel tests never meet.
    tag_ = "x" + std::to_string(getpid());
    // Xvfb writes its display number to descriptor 3, which the shell sends to the .num file. The
    // server runs in the background so that the command can return, and its process id goes to the
    // .pid file for Stop.
    platform_test::Shell("Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>" + tag_ +
                         ".num >/dev/null 2>&1 & echo $! > " + tag_ + ".pid");
    std::ifstream(tag_ + ".pid") >> pid_;
    int number = -1;
    // Waits up to 5 seconds, in 100 steps of 50 ms. A file that is absent or still empty leaves
    // number at -1, so the loop tries again.
    for (int i = 0; i < 100 && number < 0; ++i) {
      usleep(50000);
      std::ifstream(tag_ + ".num") >> number;
    }
    // Stop also sets pid_ to -1, which the check below turns into a skip.
    if (number < 0) Stop();
    display_ = ":" + std::to_string(number);
    if (pid_ <= 0) GTEST_SKIP() << "Xvfb does not start here";
    // SDL reads both variables when its video part starts, so they have to be set before
    // SetVideoMode.
    setenv("DISPLAY", display_.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    SetBackendForTest(BackendKind::Sdl);
    if (SetVideoMode(kVideoMode640x480) != 0) {
      const std::string why = VideoError();
      Stop();
      GTEST_SKIP() << why;
    }
  }

  void TearDown() override {
    // The window closes while its server still runs; Xlib ends the whole process when it loses its
    // connection.
    Shutdown();
    Stop();
    unsetenv("SDL_VIDEODRIVER");
    Headless::TearDown();
  }

  void Stop() {
    // Stop can run twice, from a failed SetUp and again from TearDown. The test on pid_ matters
    // because kill with -1 would signal every process this user may signal.
    if (pid_ > 0) kill(pid_, SIGTERM);
    pid_ = -1;
    for (const char* ext : {".num", ".pid", ".rgb"}) std::remove((tag_ + ext).c_str());
  }

  // The window's 640x480 pixels as the X server shows them, as 0xAARRGGBB.
  std::vector<uint32_t> Screenshot(const char* keep) {
    int x = 0, y = 0;
    SDL_GetWindowPosition(sdl::GameWindow(), &x, &y);
    const std::string geometry = "640x480+" + std::to_string(x) + "+" + std::to_string(y);
    EXPECT_EQ(platform_test::Shell("import -display " + display_ + " -window root -crop " + geometry +
                                   " +repage -depth 8 rgb:" + tag_ + ".rgb 2>/dev/null"), 0);
    // Keeps a PNG copy under the caller's name for looking at later, since Stop removes the raw
    // file.
    platform_test::Shell("convert -size 640x480 -depth 8 rgb:" + tag_ + ".rgb " + std::string(keep));
    std::ifstream in(tag_ + ".rgb", std::ios::binary);
    const std::vector<uint8_t> rgb((std::istreambuf_iterator<char>(in)), {});
    std::vector<uint32_t> argb;
    // A failed capture gives an empty or short vector, which the callers catch by comparing sizes
    // before they index it.
    for (size_t i = 0; i + 2 < rgb.size(); i += 3)
      argb.push_back(0xFF000000u | rgb[i] << 16 | rgb[i + 1] << 8 | rgb[i + 2]);
    return argb;
  }

  // Lets the window settle and show the current screen.
  static void Settle() {
    // Polls for at least 150 ms so that the window's first events are handled. The pause after
    // PresentNow gives the server time to show the frame before a screenshot is taken.
    for (int i = 0; i < 30; ++i) {
      PollInput();
      SDL_Delay(5);
    }
    PresentNow();
    SDL_Delay(100);
  }

  std::string display_;
  std::string tag_;  // names this process's files
  int pid_ = -1;
};

void DrawPicture() {
  uint8_t pal[kPaletteBytes];
  // Blue falls as red rises within each block of 64 colours, so swapped channels would show in the
  // comparison.
  for (int i = 0; i < 256; ++i) {
    pal[i * 3] = static_cast<uint8_t>(i & 63);
    pal[i * 3 + 1] = static_cast<uint8_t>((i * 3) & 63);
    pal[i * 3 + 2] = static_cast<uint8_t>(63 - (i & 63));
  }
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) Screen().Row(y)[x] = static_cast<uint8_t>((x / 5) ^ (y / 3));
  SetColor(255);
  MoveTo(320, 240);
  DrawCircle(100);
  FillRect(Rect{10, 629, 10, 19});
  SetColor(0);
  DrawLine(0, 479, 639, 0);
  // The screen holds indices, so loading the palette after drawing recolours what is already
  // there.
  SetDacs(0, 256, pal);
}

TEST_F(XWindow, WindowShowsTheHeadlessFrame) {
  DrawPicture();
  MouseShow(0);
  Settle();
  std::vector<uint32_t> expected(kScreenWidth * kScreenHeight);
  ScreenToArgb(expected.data(), false);
  const std::vector<uint32_t> shown = Screenshot("window.png");
  ASSERT_EQ(shown.size(), expected.size());
  int wrong = 0;
  // Counts the differing pixels, so that a bad frame gives one failure with a number and not one
  // for each pixel.
  for (size_t i = 0; i < shown.size(); ++i) wrong += shown[i] != expected[i];
  EXPECT_EQ(wrong, 0);
}

TEST_F(XWindow, CursorIsShownButNeverDrawnIntoTheScreen) {
  DrawPicture();
  const std::vector<uint8_t> before(Screen().pixels, Screen().pixels + kScreenWidth * kScreenHeight);
  MouseMove(300, 200);
  MouseShow(1);
  Settle();
  const std::vector<uint32_t> shown = Screenshot("cursor.png");
  std::vector<uint32_t> expected(kScreenWidth * kScreenHeight);
  // Composed after the capture, with the cursor at the mouse's position at this moment.
  ScreenToArgb(expected.data(), true);
  ASSERT_EQ(shown.size(), expected.size());
  int wrong = 0;
  for (size_t i = 0; i < shown.size(); ++i) wrong += shown[i] != expected[i];
  EXPECT_EQ(wrong, 0);
  // The pointer may have been moved by the X server's own pointer since; the tip is where the
  // game's mouse is now.
  const Point tip = MousePosition();
  uint32_t colour0 = 0;
  const uint8_t zero = 0;
  // Colour 0 is not black under this palette: DrawPicture gives it blue 63 and no red or green.
  // The expected value therefore goes through the same conversion as the screen.
  IndicesToArgb(&zero, 1, DisplayPalette(), &colour0);
  EXPECT_EQ(shown[tip.y * kScreenWidth + tip.x], colour0);  // the arrow's tip is colour 0
  std::vector<uint32_t> bare(kScreenWidth * kScreenHeight);
  ScreenToArgb(bare.data(), false);
  // Without this check the test would also pass if the cursor were absent from both the window and
  // the expected frame.
  EXPECT_NE(shown, bare);
  EXPECT_EQ(std::vector<uint8_t>(Screen().pixels, Screen().pixels + kScreenWidth * kScreenHeight), before);
}

TEST_F(XWindow, KeyEventsBecomeDosKeysAndAltEnterTogglesFullScreen) {
  auto press = [](SDL_Scancode code, Uint16 mod) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = code;
    e.key.keysym.mod = mod;
    e.key.windowID = SDL_GetWindowID(sdl::GameWindow());
    SDL_PushEvent(&e);
  };
  press(SDL_SCANCODE_E, KMOD_LALT);
  press(SDL_SCANCODE_RETURN, KMOD_LALT);
  press(SDL_SCANCODE_ESCAPE, KMOD_NONE);
  // The presses above only queue SDL events. This poll is what translates them, so it must come
  // before the keys are read and the window flags are checked.
  ASSERT_TRUE(KeyWaiting());
  EXPECT_EQ(KeyCode(ReadKey()), 0x1200);
  EXPECT_EQ(KeyCode(ReadKey()), 27);  // Alt+Enter queues nothing
  EXPECT_TRUE(SDL_GetWindowFlags(sdl::GameWindow()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
  // The right Alt key and the keypad's Enter must work as the same toggle, here back to a window.
  press(SDL_SCANCODE_KP_ENTER, KMOD_RALT);
  PollInput();
  EXPECT_FALSE(SDL_GetWindowFlags(sdl::GameWindow()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
}

TEST_F(XWindow, PointerInAScaledWindowMapsToScreenPixelsAndButtonsFollow) {
  SDL_SetWindowSize(sdl::GameWindow(), 1280, 1000);  // scale 2, picture 20 rows down
  Settle();
  auto send = [](Uint32 type, int x, int y, Uint8 button) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union, so only the member that belongs to the type may be filled.
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
      e.motion.windowID = SDL_GetWindowID(sdl::GameWindow());
    } else {
      e.button.x = x;
      e.button.y = y;
      e.button.button = button;
      e.button.windowID = SDL_GetWindowID(sdl::GameWindow());
    }
    SDL_PushEvent(&e);
  };
  int w = 0, h = 0;
  SDL_GetWindowSize(sdl::GameWindow(), &w, &h);
  // The coordinates below hold only for this exact size, so the test stops if the resize did not
  // take effect.
  ASSERT_EQ(w, 1280);
  ASSERT_EQ(h, 1000);
  // x is 201 / 2 = 100, and y is (121 - 20) / 2 = 50 once the border above the picture is taken
  // off.
  send(SDL_MOUSEMOTION, 201, 121, 0);
  int x, y, b;
  MouseGetState(x, y, b);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 50);
  // Row 5 lies in the border and is clamped to 0, while 1279 / 2 gives the last column, 639.
  send(SDL_MOUSEBUTTONDOWN, 1279, 5, SDL_BUTTON_RIGHT);  // above the picture: its top row
  MouseGetState(x, y, b);
  EXPECT_EQ(x, 639);
  EXPECT_EQ(y, 0);
  EXPECT_EQ(b, kRightButton);
  send(SDL_MOUSEBUTTONUP, 1279, 5, SDL_BUTTON_RIGHT);
  MouseGetState(x, y, b);
  EXPECT_EQ(b, 0);
}

TEST_F(XWindow, PollsWithNothingWaitingSleepAndPaletteLoadsShowAFrameEach) {
  Settle();  // the window's first events are handled
  const Uint32 start = SDL_GetTicks();
  for (int i = 0; i < 50; ++i) PollInput();
  // The bound is 40 ms and not 50, which leaves room for timer rounding.
  EXPECT_GE(SDL_GetTicks() - start, 40u);  // about 1 ms a poll, so busy loops do not spin
  uint8_t black[kPaletteBytes] = {};
  const Uint32 fadeStart = SDL_GetTicks();
  // Sixteen loads are held to at least 14 * 15 = 210 ms, a little under 14 refreshes at 60 Hz.
  for (int i = 0; i < 16; ++i) SetDacs(0, 256, black);
  // One display refresh each; the first may go at once, the frame before it being long past.
  EXPECT_GE(SDL_GetTicks() - fadeStart, 14u * 15u);
}

class NoWindow : public platform_test::Headless {};

TEST_F(NoWindow, WindowThatCannotOpenIsReportedNotFatal) {
  SetBackendForTest(BackendKind::Sdl);
  setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  EXPECT_EQ(SetVideoMode(kVideoMode640x480), -1);
  // A failed start leaves no screen open, and the reason is fetched through VideoError.
  EXPECT_FALSE(ScreenIsOpen());
  EXPECT_NE(VideoError().find("cannot start the display"), std::string::npos) << VideoError();
  // The environment belongs to the whole process, so the bad driver name must not reach later
  // tests.
  unsetenv("SDL_VIDEODRIVER");
  Shutdown();
}

}  // namespace
