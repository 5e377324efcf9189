/*
 * Gives controls their shared start and end: SetHeader places one and ties it to the current image
 * library, and the destructor takes it off its window's list. The mouse helpers poll the button
 * state until a press is over.
 */
#include "toolkit/control.h"

#include "toolkit/kit.h"
#include "toolkit/window.h"

CtrlHeader::~CtrlHeader() {
  if (parent) parent->RemoveControl(this, false);
  parent = nullptr;
}

void CtrlHeader::SetHeader(uint8_t newType, int32_t left, int32_t top, int32_t right, int32_t bottom,
                           uint8_t newId, int32_t newHotkey, uint16_t newFlags) {
  type = newType;
  x1 = left, y1 = top, x2 = right, y2 = bottom;
  // With a parent at 100, 50, a corner given as 10, 5 becomes 110, 55. A later call needs window
  // coordinates again, not the stored ones.
  if (parent) {
    x1 += parent->x1, x2 += parent->x1;
    y1 += parent->y1, y2 += parent->y1;
  }
  id = newId;
  hotkey = newHotkey;
  flags = newFlags;
  imageLib = static_cast<uint8_t>(kit::CurrentImageLibrary());
}

bool CtrlHeader::InsideParent() const {
  if (!parent) return true;
  return x1 >= parent->x1 && y1 >= parent->y1 && x2 <= parent->x2 && y2 <= parent->y2;
}

void DeleteControl(CtrlHeader* control) {
  if (!control) return;
  if (control->type >= kTypeFirstUser && UserControlsOn()) {
    UserFreeControl(control);
    return;
  }
  delete control;  // each type's destructor runs through the virtual one
}

void UserDrawControl(CtrlHeader*) {}
void UserFreeControl(CtrlHeader*) {}
bool UserControlsOn() { return false; }

int GetMouseState(WinPoint& point) {
  int x = 0, y = 0;
  const int buttons = kit::MouseState(x, y);
  point.x = x, point.y = y;
  return buttons;
}

void WaitForRelease(WinPoint& point) {
  // The last read, the one without buttons, leaves the release position in point; with no button
  // down this returns after one read.
  while (GetMouseState(point) != 0) {
  }
}
