/*
 * Brings up the fonts, the image libraries, the 640x480 display with its pages and the mouse, and
 * takes them down again. Init creates the mouse last, because its set-up reads the size of the
 * screen that InitVideo has just opened. savedVideoMode links InitVideo to FreeVideo, with 255
 * meaning that there is no mode to restore. The destructor runs Shutdown, so destroying a System
 * also gives the old screen back.
 */
#include "services/system.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "platform/display.h"
#include "platform/input.h"
#include "platform/palette.h"
#include "platform/sound_timer.h"
#include "platform/video.h"
#include "services/error.h"
#include "services/font.h"

namespace {
constexpr int kMinimumVideoKB = 512;
constexpr int kMouseChecks = 4;  // the first reset and at most three more

}  // namespace

System::System() = default;

System::~System() { Shutdown(); }

int System::Init(const char* const* libraryNames, int libraryCount, const char* const* fontNames, int fontCount) {
  userControls = 0;
  std::fill(std::begin(palette), std::end(palette), uint8_t{0});
  visualPage = 0;
  workPage = 0;
  workPageAllocated = 0;
  clickKind = 0;
  lastClickTime = 0;
  lastClickX = -1;
  lastClickY = -1;
  lastClickControl = nullptr;
  savedVideoMode = 255;

  platform::GfxInitProtectedMode();
  platform::VBInit();
  // The count is cut to its low byte both in this test and in the call to Open, so the two agree:
  // 256 opens nothing.
  if (static_cast<uint8_t>(fontCount) != 0) {
    fonts.reset(new (std::nothrow) FontLib);
    if (!fonts) DebugMsg(1, "Unable to create FontLib Class");
    fonts->Open(fontNames, static_cast<uint8_t>(fontCount));
  }
  if (static_cast<uint8_t>(libraryCount) != 0) {
    images.reset(new (std::nothrow) ImageLib);
    if (!images) DebugMsg(1, "Unable to create ImageLib Class");
    images->Open(libraryNames, static_cast<uint8_t>(libraryCount));
  }
  InitVideo();
  mouse.reset(new (std::nothrow) Mouse);
  if (!mouse) DebugMsg(1, "Unable to create Mouse Class");
  mouse->Show(1);
  return 1;
}

void System::InitVideo() {
  // Read before the mode changes, as FreeVideo returns to this mode.
  savedVideoMode = static_cast<uint8_t>(platform::GetVideoMode());
  if (!platform::SvgaInit(0)) ReportError(1, "No SVGA chipset or VESA BIOS detected\n");
  const int kb = platform::VideoMemoryKB();
  if (kb < kMinimumVideoKB) {
    ReportError(1, "Video card requires at least 512 kb of video memory, only %dK is available.\n", kb);
  }
  if (!platform::GfxTestMode(platform::kVideoMode640x480, 0)) ReportError(1, "SVGA mode 19h is not supported\n");
  if (!platform::GfxTestMode(platform::kVideoMode640x480, 2)) {
    ReportError(0, "Not enough Video + Conv. RAM for 2 video pages\n");
  }
  if (platform::SetVideoMode(platform::kVideoMode640x480) != 0) {
    ReportError(1, "Unable to open the 640x480 screen: %s\n", platform::VideoError().c_str());
  }
  visualPage = 0;
  if (platform::FindFreePage() == 1) {
    // The mark records that page 1 was allocated here, so FreeVideo frees it only in that case;
    // workPage becomes 1 either way.
    workPageAllocated = 1;
    if (platform::AllocPage(1) != 0) DebugMsg(1, "Unable to allocate the work page\n");
  }
  workPage = 1;
}

void System::Shutdown() {
  images.reset();
  fonts.reset();
  mouse.reset();
  FreeVideo();
  // Comes after FreeVideo, which has put the earlier video mode back by then.
  platform::ClearTextScreen();
  FontUnload(-1);
}

void System::FreeVideo() {
  if (savedVideoMode == 255) return;  // the video mode was never set
  if (workPageAllocated) platform::FreePage(1);
  workPageAllocated = 0;
  platform::GfxSetPage(0);
  platform::SetVideoMode(savedVideoMode);
  savedVideoMode = 255;
}

Mouse::Mouse() { Init(); }

Mouse::~Mouse() { Shutdown(); }

int Mouse::Init() {
  buttons = static_cast<int8_t>(platform::MouseInit());
  if (buttons == -1) ReportError(1, "Mouse not found or driver not loaded.");
  platform::MouseShow(0);
  visible = 0;
  const int right = platform::GetMaxX();
  for (int check = 1;; ++check) {
    platform::MouseMove(right, 0);
    int x = 0, y = 0, pressed = 0;
    platform::MouseGetState(x, y, pressed);
    // The pointer was sent to the right edge and must read back there. Each miss but the last
    // resets the driver, so four misses mean three resets in this loop before giving up.
    if (x == right) break;
    if (check == kMouseChecks) {
      std::printf("Unable to initialize Mouse!\n");
      fatal::TerminateProgram(1);
      return buttons;
    }
    platform::MouseInit();
  }
  platform::MouseMove(platform::GetMaxX() / 2, platform::GetMaxY() / 2);
  return buttons;
}

void Mouse::Shutdown() { platform::MouseShutdown(); }

int Mouse::Show(int on) {
  const uint8_t want = on != 0 ? 1 : 0;
  // A repeated request does not reach the platform, so two hides need only one show; the result 0
  // tells the caller that nothing changed.
  if (want == visible) return 0;
  platform::MouseShow(want);
  visible = want;
  return 1;
}
