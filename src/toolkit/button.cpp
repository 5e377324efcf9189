/*
 * Draws a button from its up or down picture and follows a press until it fires. Track serves both
 * mouse and keys: a toggle flips once and stays, while a momentary button is shown down only
 * during the press. The callback runs after pressed has been updated and drawn, so it can read the
 * new state.
 */
#include "toolkit/button.h"

#include "platform/video.h"
#include "services/error.h"
#include "toolkit/kit.h"
#include "toolkit/window.h"

namespace {
constexpr const char* kSourceName = "toolkit\\mbutton";
}

Button::Button(int32_t left, int32_t top, int32_t right, int32_t bottom, uint8_t newId, int32_t up, int32_t down,
               int32_t newHotkey, Callback cb, bool isToggle, uint16_t newFlags)
    : toggle(isToggle ? 1 : 0), callback(cb), upImage(up), downImage(down) {
  SetHeader(kTypeButton, left, top, right, bottom, newId, newHotkey, newFlags);
}

RadioButton::RadioButton(int32_t left, int32_t top, int32_t right, int32_t bottom, uint8_t newId, int32_t up,
                         int32_t down, int32_t newHotkey, Callback cb, bool isToggle, uint16_t newFlags)
    : Button(left, top, right, bottom, newId, up, down, newHotkey, cb, isToggle, newFlags) {
  type = kTypeRadioButton;
}

void Button::Display(bool usePicturePalette) { Draw(false, usePicturePalette); }
void Button::Load(bool usePicturePalette) { Draw(true, usePicturePalette); }

void Button::Draw(bool intoBuffer, bool usePicturePalette) {
  if (intoBuffer && !parent) return;
  if (!InsideParent()) return;
  platform::MoveTo(x1, y1);
  {
    kit::HiddenCursor hidden;
    const std::string name = kit::ImageName(imageLib, pressed ? downImage : upImage);
    const int options = kit::PictureOptions(usePicturePalette);
    const int result = intoBuffer ? kit::LoadPicture(imageLib, name, options) : kit::DisplayPicture(imageLib, name, options);
    if (result != 0)
      DebugMsg(1, "%s() error %d [%s,%d]\n", intoBuffer ? "fgi_loadpcx" : "fgi_display", result, kSourceName, __LINE__);
  }
  platform::MoveTo(0, 0);
}

int Button::Toggle() {
  pressed = pressed ? 0 : 1;
  Display(false);
  return pressed;
}

int Button::SetState(bool on) {
  const uint8_t state = on ? 1 : 0;
  if (state == pressed) return 0;
  pressed = state;
  return 1;
}

void Button::Show(bool down) {
  pressed = down ? 1 : 0;
  Display(false);
}

int Button::Track(bool fromKeyboard) {
  if (toggle) {
    if (!fromKeyboard) {
      WinPoint release;
      // A toggle waits for the release and does nothing if the mouse was let go on or outside the
      // border.
      WaitForRelease(release);
      if (!StrictlyInside(release.x, release.y)) return 0;
    }
    Toggle();
    if (callback) callback(this);
    return 1;
  }
  if (fromKeyboard) {
    // A key has no release to follow, so the button is shown down while the callback runs. The
    // button must still exist afterwards, as Show uses it again.
    Show(true);
    if (callback) callback(this);
    Show(false);
    return 1;
  }
  WinPoint point;
  if (GetMouseState(point) == 0) return 0;
  int inside = 0;
  bool first = true;
  do {
    const int now = StrictlyInside(point.x, point.y) ? 1 : 0;
    // Drawn only when the state changes; the pointer going in and out is what shows.
    if (first || now != inside) Show(now != 0);
    // The last position read with a mouse button down is kept here, and it decides whether the
    // callback runs.
    inside = now;
    first = false;
  } while (GetMouseState(point) != 0);
  if (inside && callback) callback(this);
  // When the mouse has left, the loop has already drawn the button up and no second drawing is
  // needed.
  if (pressed) Show(false);
  return inside;
}

void SelectInGroup(uint8_t chosen, uint8_t first, uint8_t last, Window* window) {
  if (!window) return;
  CtrlHeader* c = window->FindById(first);
  // A missing first control ends the walk at once. The group must stand together in the list: for
  // ids 10 to 12, a 20 placed before 12 would stop the walk and leave 12 unchanged.
  for (; c && c->id <= last; c = c->next) {
    if (c->id == chosen) c->flags |= kFlagOn;
    else c->flags &= static_cast<uint16_t>(~kFlagOn);
  }
}
