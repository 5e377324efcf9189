/*
 * Plays the intro screens in a loop; each is a function that draws, polls for input on every pass
 * and returns a result code. RunIntro chains them and stops only on kIntroEsc, while the other
 * codes just lead to the next screen. The pictures come from the current image library, so
 * RunIntro selects it before the first screen. Screens end by the shared sound timer, by counted
 * passes or by a key, and clear the display before they return.
 */
#include "frontend/intro.h"

#include <memory>
#include <vector>

#include "platform/bitmap.h"
#include "platform/clock.h"
#include "platform/draw.h"
#include "platform/fli.h"
#include "platform/sound_timer.h"
#include "platform/video.h"
#include "services/error.h"
#include "services/globals.h"
#include "services/palettes.h"
#include "toolkit/kit.h"
#include "toolkit/window.h"

namespace {

constexpr uint32_t kFirstLogoTicks = 250;
constexpr int kChessFrames = 320;
constexpr int kChessLogoEnd = 345;
constexpr int kTitleFrames = 44;
constexpr int kTitleLongest = 144;
constexpr int kCreditsTransparent = 127;

struct CreditPicture {
  const char* name;
  int width, height, x, y;
};
constexpr CreditPicture kCredits[6] = {
    {"manager.pcx", 167, 41, 270, 53},  {"leader.pcx", 144, 51, 308, 132}, {"designr.pcx", 142, 51, 349, 210},
    {"ai-prog.pcx", 159, 53, 283, 41}, {"graphics.pcx", 208, 49, 346, 133}, {"anim.pcx", 149, 53, 407, 224},
};

// The screens draw straight to the display; this window is there for PollPass to take events from.
// The nothrow allocation turns a lack of memory into a null that can be reported.
std::unique_ptr<Window> EventWindow() {
  std::unique_ptr<Window> window(new (std::nothrow) Window(0, 0, 1, 1, 1, 0, 0, 3, false));
  if (!window) ErrorExit(1, "Can't create intro window1\n");
  return window;
}

void ClearScreen() {
  platform::SetColor(0);
  // The bounds go left, right, then the two y limits, all inclusive: the full 640 by 480 screen.
  platform::FillRect({0, 639, 0, 479});
}

void ShowNamed(const char* name, int options) {
  kit::DisplayPicture(kit::CurrentImageLibrary(), name, options);
}

platform::SoundTimer& Ticks() { return platform::TheSoundTimer(); }

// Tick limits such as kFirstLogoTicks count from this call, so a timed screen makes it just before
// its loop.
void RestartTicks() {
  Ticks().Stop();
  Ticks().Start(platform::kTickRateCode);
}

// One pass of a screen: an event and the sound manager's answer to it. Key 10 counts only
// where the screen takes it.
uint8_t PollPass(const Window& window, bool takesLineFeed) {
  WinEvent event;
  CtrlHeader* control = const_cast<Window&>(window).GetEvent(event, true, false, true);
  // The answer must stay signed, as the codes tested below are negative. Without a sound manager
  // it is 0, and the screen runs until its own time or count limit.
  const int8_t answer = SoundSys ? SoundSys->Poll(control, event.key, &window, 0) : 0;
  if (answer == -3) return kIntroEsc;
  if (answer == -4) return kIntroNext;
  if (answer == -2 && takesLineFeed) return kIntroLineFeed;
  return 0;
}

bool SoundAvailable() { return SoundSys && SoundSys->soundAvailable; }

void StopAllAndPlay(int song) {
  if (!SoundSys) return;
  SoundSys->StopAll();
  SoundSys->PlaySong(song);
}

// One frame of an animation at (x, y); the new frame count. A damaged animation counts as
// played out, so the screen goes on to its still part.
int PlayFrame(int animation, int x, int y, int count, int playedOut) {
  // FliPlay draws at the cursor, so the position is set again before each frame.
  platform::MoveTo(x, y);
  const int played = platform::FliPlay(animation, 1, kit::kPlaceAtCursor);
  return played > 0 ? count + played : playedOut;
}

void EndAnimationScreen(int animation) {
  // The palette goes black first, so the wipe of the last frame is not seen.
  BlackPalette();
  ClearScreen();
  platform::FliClose(animation);
}

}  // namespace

uint8_t ShowFirstLogo() {
  BlackPalette();
  ClearScreen();
  SetPalette(10);
  platform::MoveTo(0, 0);
  ShowNamed("pelklogo.pcx", kit::kKeepPalette);
  // Colour 255 stays black on this logo: the fade leaves it out.
  FadePalette(1, 0, 255, 20);
  std::unique_ptr<Window> window = EventWindow();
  StopAllAndPlay(0);
  RestartTicks();
  uint8_t result = 0;
  while (result == 0) {
    const uint8_t polled = PollPass(*window, false);
    if (Ticks().Ticks() >= kFirstLogoTicks) result = kIntroNext;
    // A key overrides the time limit reached in the same pass, so an Esc on the last tick still
    // counts as Esc.
    if (polled) result = polled;
  }
  FadePalette(0, 0, 255, 25);
  ClearScreen();
  return result;
}

uint8_t ShowChessIntro() {
  std::unique_ptr<Window> window = EventWindow();
  platform::MoveTo(160, 120);
  const int animation = platform::FliOpenFile("CHESS1.FLI");
  if (animation < 0) ErrorExit(1, "improper openning of chess fli (%d)", animation);
  int count = 0;
  bool logoShown = false;
  uint8_t result = 0;
  while (result == 0) {
    const uint8_t polled = PollPass(*window, true);
    if (count < kChessFrames) {
      // The frame is drawn even when a key was just polled; the result takes effect at the end of
      // the pass.
      count = PlayFrame(animation, 160, 120, count, kChessFrames);
    } else {
      if (!logoShown) {
        platform::MoveTo(0, 0);
        ShowNamed("dorvlogo.pcx", kit::kPlaceAtCursor);
        logoShown = true;
      }
      // The still part starts at count 320 and, without sound, ends on the pass that finds 345: 26
      // passes of 55 ms, about 1.4 s. With sound available the count does not end the screen, and
      // the loop waits for an answer from PollPass.
      if (count++ == kChessLogoEnd && !SoundAvailable()) result = kIntroNext;
      platform::SleepMillis(kIntroPassMs);
    }
    if (polled) result = polled;
  }
  EndAnimationScreen(animation);
  return result;
}

uint8_t ShowTitleAnimation() {
  std::unique_ptr<Window> window = EventWindow();
  SetPalette(10);
  platform::MoveTo(0, 0);
  ShowNamed("tolmintro.pcx", kit::kKeepPalette);
  FadePalette(1, 0, 256, 16);
  const int animation = platform::FliOpenFile("TOLM.FLC");
  if (animation < 0) ErrorExit(1, "improper openning of TOLM fli (%d)", animation);
  // The song starts after the fade and the opening of the file, whose duration would otherwise put
  // it ahead of the animation.
  StopAllAndPlay(1);
  RestartTicks();
  int count = 0;
  uint8_t result = 0;
  while (result == 0) {
    const uint8_t polled = PollPass(*window, true);
    if (count <= kTitleFrames) {
      count = PlayFrame(animation, 0, 0, count, kTitleFrames + 1);
    } else {
      // The still part begins at count 45. With sound it lasts until the count is 145, about 5.5 s
      // of 55 ms passes; without sound its first pass ends the screen.
      if (!SoundAvailable() || count > kTitleLongest) result = kIntroNext;
      ++count;
      platform::SleepMillis(kIntroPassMs);
    }
    if (polled) result = polled;
  }
  EndAnimationScreen(animation);
  return result;
}

namespace {
// A picture of the intro loaded into a buffer of its size, then copied over the screen with
// its lower-left corner at (x, y), leaving out the see-through colour.
void DrawSeeThrough(const char* name, int width, int height, int x, int y, const char* failure, int index) {
  // VBDefine gets only a raw pointer, so this storage has to outlive the buffer handle, which is
  // released at the end.
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
  const int buffer = platform::VBDefine(pixels.data(), width, height);
  if (buffer < 0) ErrorExit(1, failure, index);
  // LoadPicture takes no target; making the buffer current is what sends the picture there instead
  // of to the screen.
  platform::VBMakeCurrent(buffer);
  kit::LoadPicture(kit::CurrentImageLibrary(), name, kit::kKeepPalette);
  platform::VBClose();
  // The copy names no see-through colour: ShowCredits sets it with SetTransparent before anything
  // is drawn here.
  platform::VBCopyTransparent(buffer, {0, width - 1, 0, height - 1}, platform::kScreenHandle, x, y);
  platform::VBRelease(buffer);
}
}  // namespace

void DrawCreditPicture(int index) {
  const CreditPicture& p = kCredits[index];
  // The index must be 0 to 5. The table holds the top edge but the copy wants the lower-left
  // corner: picture 0 at (270, 53), 41 high, goes to x 270 - 9 = 261 and y 53 + 41 - 9 = 85.
  DrawSeeThrough(p.name, p.width, p.height, p.x - 9, p.y + p.height - 9, "Can't new imagebuf %d", index);
}

uint8_t ShowCredits() {
  // Remembered so that a pointer hidden before the credits stays hidden after them.
  const bool mouseWasShown = theSystem && theSystem->mouse && theSystem->mouse->visible;
  if (theSystem && theSystem->mouse) theSystem->mouse->Show(0);
  std::unique_ptr<Window> window = EventWindow();
  RestartTicks();
  SetPalette(9);
  platform::SetTransparent(kCreditsTransparent, true);
  platform::MoveTo(0, 0);
  ShowNamed("image#1.pcx", kit::kKeepPalette);
  FadePalette(1, 0, 256, 16);
  int step = 0;
  uint16_t due = 75;
  uint8_t result = 0;
  while (result == 0) {
    result = PollPass(*window, true);
    if (result) break;
    const uint16_t now = static_cast<uint16_t>(Ticks().Ticks());
    if (now < due) continue;
    // Drawing the background again removes the previous step's pictures. Step 0 has it fresh from
    // the opening.
    if (step > 0) {
      FadePalette(1, 0, 128, 45);
      platform::MoveTo(0, 0);
      ShowNamed("image#1.pcx", kit::kKeepPalette);
    }
    switch (step) {
      case 0:
        for (int i = 0; i < 3; ++i) DrawCreditPicture(i);
        break;
      case 1:
        for (int i = 3; i < 6; ++i) DrawCreditPicture(i);
        break;
      case 2:
        DrawSeeThrough("all.pcx", 405, 212, 203, 240, "Can't new all.pcx imagebuf", 0);
        break;
      default:
        result = kIntroNext;
        break;
    }
    if (result) break;
    FadePalette(0, 0, 128, 65);
    // Counted from after the fade, so the fade takes nothing from the viewing time: a step
    // finished at tick 140 is followed by the next at 240, or at 340 after step 2.
    due = static_cast<uint16_t>(static_cast<uint16_t>(Ticks().Ticks()) + (step == 2 ? 200 : 100));
    ++step;
  }
  window.reset();
  BlackPalette();
  ClearScreen();
  if (mouseWasShown && theSystem && theSystem->mouse) theSystem->mouse->Show(1);
  return result;
}

void RunIntro() {
  kit::SelectImageLibrary(0);
  for (;;) {
    if (ShowFirstLogo() == kIntroEsc || ShowChessIntro() == kIntroEsc) {
      // Esc this early skips ShowTitleAnimation, which otherwise starts song 1, so it is started
      // here.
      StopAllAndPlay(1);
      return;
    }
    if (ShowTitleAnimation() == kIntroEsc || ShowCredits() == kIntroEsc) return;
    if (SoundSys) SoundSys->StopAll();
  }
}
