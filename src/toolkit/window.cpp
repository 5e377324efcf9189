/*
 * Builds a window from a background picture and a sorted list of controls, and turns mouse and
 * keyboard input into events on them. AddControl shifts a control to screen coordinates and links
 * it; drawing, hit testing and key lookup then walk that one list in id order. Composed drawing
 * needs CreateBlastBuffer, Load and Blast in that order, while Display draws directly and needs no
 * buffer. GetEvent polls in a loop and, while no button is down, keeps the hovered region up to
 * date.
 */
#include "toolkit/window.h"

#include "platform/bitmap.h"
#include "platform/video.h"
#include "services/error.h"
#include "toolkit/bitmap_control.h"
#include "toolkit/button.h"
#include "toolkit/click.h"
#include "toolkit/edit_text.h"
#include "toolkit/kit.h"
#include "toolkit/list_box.h"
#include "toolkit/table.h"
#include "toolkit/text_field.h"

namespace {
uint64_t nextSerial = 1;
constexpr const char* kSourceName = "toolkit\\mwindow";
}  // namespace

Window::Window(int32_t left, int32_t top, int32_t right, int32_t bottom, uint8_t newId, int32_t background,
               int32_t newHotkey, uint16_t newFlags, bool saveUnderlay)
    : backgroundImage(background), serial_(nextSerial++) {
  SetHeader(kTypeWindow, left, top, right, bottom, newId, newHotkey, newFlags);
  // Both corners belong to the window, hence the + 1: x1 = 10 and x2 = 19 give a width of 10.
  blastWidth = x2 - x1 + 1;
  blastHeight = y2 - y1 + 1;
  if (saveUnderlay && blastWidth > 0 && blastHeight > 0) {
    underlay.assign(static_cast<size_t>(blastWidth) * blastHeight, 0);
    kit::HiddenCursor hidden;
    const int target = platform::VBCurrent();
    platform::VBClose();  // the underlay is the screen's, whatever is being drawn
    platform::MoveTo(x1, y2);
    platform::GetBitmap(underlay.data(), blastWidth, blastHeight);
    if (target != platform::kScreenHandle) platform::VBMakeCurrent(target);
    hasUnderlay_ = true;
  }
}

Window::~Window() {
  if (hasUnderlay_) {
    kit::HiddenCursor hidden;
    const int target = platform::VBCurrent();
    platform::VBClose();
    platform::MoveTo(x1, y2);
    // The size comes from the rectangle, because SetBlastSize may have changed blastWidth and
    // blastHeight since the pixels were taken.
    platform::PutBitmap(underlay.data(), x2 - x1 + 1, y2 - y1 + 1);
    if (target != platform::kScreenHandle) platform::VBMakeCurrent(target);
    platform::MoveTo(0, 0);
  }
  // Each control is detached before it is freed, so its destructor finds no list to leave.
  while (controls) {
    CtrlHeader* control = controls;
    controls = control->next;
    control->next = nullptr;
    control->parent = nullptr;
    DeleteControl(control);
  }
  hovered = nullptr;
  FreeBlastBuffer();
}

// Takes over the control: the destructor deletes it unless RemoveControl unlinks it first. Adding
// it twice without a removal between would shift its rectangle again.
int Window::AddControl(CtrlHeader* control) {
  if (!control) return 0;
  if (control->type == kTypeNone) DebugMsg(0, "Adding unknown type to window %d\n", id);
  control->x1 += x1, control->x2 += x1;
  control->y1 += y1, control->y2 += y1;
  control->parent = this;
  control->next = nullptr;
  if (control->type == kTypeRegion) ++regionCount;

  if (!controls) {
    controls = control;
    if (control->id == 0) {
      control->id = 1;
      return 1;
    }
    return 0;
  }

  if (control->id == 0) {
    if (controls->id > 1) {
      control->id = 1;
      control->next = controls;
      controls = control;
      return 1;
    }
    // Looks for the first gap in the ids. With 1, 2, 5 in the list the walk stops at 2, because 5
    // is above 2 + 1, and the new control becomes 3. Without a gap it goes last.
    CtrlHeader* before = controls;
    while (before->next && before->next->id <= before->id + 1) before = before->next;
    if (before->id >= 255) DebugMsg(1, "Window %d has no free control id\n", id);
    control->id = static_cast<uint8_t>(before->id + 1);
    control->next = before->next;
    before->next = control;
    return control->id;
  }

  // A given id goes in front of the first id that is equal or higher, so the newcomer keeps its
  // number and the older holder of it moves up.
  CtrlHeader* before = nullptr;
  CtrlHeader* at = controls;
  while (at && at->id < control->id) before = at, at = at->next;
  control->next = at;
  if (before) before->next = control;
  else controls = control;
  if (!at) return 0;
  // Ids that now collide are pushed up along the list.
  int renumbered = 0;
  // The push stops at the first gap: adding 2 to 1, 2, 3, 5 turns the old 2 into 3 and the old 3
  // into 4, leaves 5 alone and returns 2.
  for (CtrlHeader* c = control; c->next && c->next->id == c->id; c = c->next) {
    if (c->id >= 255) DebugMsg(1, "Window %d: control ids past 255\n", id);
    c->next->id = static_cast<uint8_t>(c->id + 1);
    ++renumbered;
  }
  return renumbered;
}

// Unlinks without freeing, so ownership goes back to the caller. A control that isn't in this list
// is left unchanged.
void Window::RemoveControl(CtrlHeader* control, bool clearParent) {
  if (!control) return;
  CtrlHeader* before = nullptr;
  CtrlHeader* at = controls;
  while (at && at != control) before = at, at = at->next;
  if (!at) return;
  if (before) before->next = control->next;
  else controls = control->next;
  control->next = nullptr;
  if (control->type == kTypeRegion) {
    if (regionCount > 0) --regionCount;
    if (hovered == control) hovered = nullptr;
  }
  if (clearParent) control->parent = nullptr;
  // Back to window-relative coordinates, undoing AddControl, so the control can be added again
  // here or to another window.
  control->x1 -= x1, control->x2 -= x1;
  control->y1 -= y1, control->y2 -= y1;
}

// Where controls overlap, the one with the lowest id wins. A wanted type of 0 accepts every type.
CtrlHeader* Window::HitTest(WinPoint point, bool enabledOnly, uint8_t wanted) const {
  if (!StrictlyInside(point.x, point.y)) return nullptr;
  for (CtrlHeader* c = controls; c; c = c->next) {
    if (!c->StrictlyInside(point.x, point.y)) continue;
    if (wanted != 0 && c->type != wanted) continue;
    if (enabledOnly && !c->Enabled()) continue;
    return c;
  }
  return nullptr;
}

CtrlHeader* Window::FindByKey(int32_t key, bool enabledOnly) const {
  for (CtrlHeader* c = controls; c; c = c->next)
    if (c->hotkey == key && (!enabledOnly || c->Enabled())) return c;
  return nullptr;
}

CtrlHeader* Window::FindById(uint8_t wanted) const {
  for (CtrlHeader* c = controls; c; c = c->next)
    if (c->id == wanted) return c;
  return nullptr;
}

// Frees an earlier buffer first, so it can be called again after SetBlastSize. When no buffer
// results, hasBlastBuffer_ stays false, which makes Blast and FreeBlastBuffer do nothing.
void Window::CreateBlastBuffer() {
  FreeBlastBuffer();
  blastHandle = blastWidth > 0 && blastHeight > 0 ? platform::VBDefine(nullptr, blastWidth, blastHeight) : -1;
  if (blastHandle < 0) {
    DebugMsg(1, "Window::blast buffer not created.\n");
    return;
  }
  hasBlastBuffer_ = true;
}

void Window::FreeBlastBuffer() {
  if (!hasBlastBuffer_) return;
  platform::VBRelease(blastHandle);
  blastHandle = -1;
  hasBlastBuffer_ = false;
}

// The type field alone picks the cast, so it must match the object's real class. Text fields, edit
// texts, list boxes and tables are drawn only into the buffer; a radio button uses Display in both
// cases.
void Window::DrawControls(bool intoBuffer) {
  for (CtrlHeader* c = controls; c; c = c->next) {
    switch (c->type) {
      case kTypeButton:
        if (intoBuffer) static_cast<Button*>(c)->Load(false);
        else static_cast<Button*>(c)->Display(false);
        break;
      case kTypeRadioButton:
        static_cast<Button*>(c)->Display(false);
        break;
      case kTypeBitmap:
        if (intoBuffer) static_cast<Bitmap*>(c)->Load(false);
        else static_cast<Bitmap*>(c)->Display(false);
        break;
      case kTypeMsBitmap:
        if (intoBuffer) static_cast<msBitmap*>(c)->Load(false);
        else static_cast<msBitmap*>(c)->Display(false);
        break;
      case kTypeTextField:
        if (intoBuffer) static_cast<TextField*>(c)->Draw(false);
        break;
      case kTypeEditText:
        if (intoBuffer) static_cast<EditText*>(c)->Draw();
        break;
      case kTypeListBox:
        if (intoBuffer) static_cast<ListBox*>(c)->Draw();
        break;
      case kTypeTable:
        if (intoBuffer) static_cast<Table*>(c)->Draw();
        break;
      case kTypeRegion:
        break;
      default:
        if (c->type >= kTypeFirstUser && UserControlsOn()) UserDrawControl(c);
        break;
    }
  }
}

// Needs the buffer from CreateBlastBuffer. Drawing is left on the screen afterwards, so a caller
// that was drawing elsewhere must select its buffer again.
void Window::Load(bool usePicturePalette) {
  kit::HiddenCursor hidden;
  const std::string name = kit::ImageName(imageLib, backgroundImage);
  platform::VBMakeCurrent(blastHandle);
  platform::MoveTo(backgroundX, backgroundY);
  const int result = kit::LoadPicture(imageLib, name, kit::PictureOptions(usePicturePalette));
  if (result != 0) DebugMsg(1, "fgi_loadpcx(%s) error %d  [%s,%d]\n", name.c_str(), result, kSourceName, __LINE__);
  DrawControls(true);
  platform::VBClose();
  platform::MoveTo(0, 0);
}

void Window::Display(bool usePicturePalette) {
  kit::HiddenCursor hidden;
  const std::string name = kit::ImageName(imageLib, backgroundImage);
  platform::MoveTo(backgroundX, backgroundY);
  const int result = kit::DisplayPicture(imageLib, name, kit::PictureOptions(usePicturePalette));
  if (result != 0) DebugMsg(1, "fgi_display(%s) error %d  [%s,%d]\n", name.c_str(), result, kSourceName, __LINE__);
  DrawControls(false);
  platform::MoveTo(0, 0);
}

void Window::Blast(int mode, int target) {
  if (!hasBlastBuffer_) return;
  kit::HiddenCursor hidden;
  const platform::Rect area{x1, x2, y1, y2};
  if (mode == 0) platform::VBPaste(blastHandle, area, x1, y2);
  else if (target == -1) platform::VBPasteTransparent(blastHandle, area, x1, y2);
  else platform::VBCopyTransparent(blastHandle, area, target, x1, y2);
}

// Calls back only on a change: moving from one region to another sends 1 to the old before 0 to
// the new. A region that is not On counts as no region.
void Window::UpdateHover(int32_t x, int32_t y) {
  CtrlHeader* under = HitTest({x, y}, false, kTypeRegion);
  Region* region = under && under->On() ? static_cast<Region*>(under) : nullptr;
  if (region) {
    if (region == hovered) return;
    Region* old = hovered;
    if (old && old->callback) old->callback(old, 1);
    hovered = region;
    if (region->callback) region->callback(region, 0);
  } else if (hovered) {
    Region* old = hovered;
    hovered = nullptr;
    if (old->callback) old->callback(old, 1);
  }
}

// A null result is told apart by the event: edge set, key set, buttons set for a press on no
// enabled control, or all three 0 when a single pass found nothing. x, y and clock are written
// only for a button press.
CtrlHeader* Window::GetEvent(WinEvent& event, bool anyKey, bool edges, bool once) {
  event.key = 0;
  event.buttons = 0;
  event.edge = 0;
  for (;;) {
    if (edges) {
      int x = 0, y = 0;
      const int buttons = kit::MouseState(x, y);
      int edge = kEdgeNone;
      // Left and right are tested first, so a corner counts as one of them: (x1, y1) gives
      // kEdgeLeft.
      if (x == x1) edge = kEdgeLeft;
      else if (x == x2) edge = kEdgeRight;
      else if (y == y1) edge = kEdgeTop;
      else if (y == y2) edge = kEdgeBottom;
      if (edge != kEdgeNone) {
        event.edge = edge;
        event.buttons = buttons;
        return nullptr;
      }
    }
    if (kit::KeyWaiting()) {
      const int key = kit::ReadKey();
      // Esc returns before the hotkey lookup, so no control can claim it.
      if (key == 27) {
        event.key = key;
        return nullptr;
      }
      // Disabled controls are looked up too, because a region that is On but not Enabled still
      // answers to its key.
      CtrlHeader* control = FindByKey(key, false);
      if (control && (control->Enabled() || (control->type == kTypeRegion && control->On()))) {
        event.key = key;
        return control;
      }
      if (anyKey) {
        event.key = key;
        return nullptr;
      }
    }
    int x = 0, y = 0;
    const int buttons = kit::MouseState(x, y);
    if (buttons != 0) {
      event.x = x, event.y = y;
      event.buttons = buttons;
      event.clock = kit::Millis();
      CtrlHeader* control = HitTest({x, y}, true, 0);
      if (!control) return nullptr;
      NoteClick(event, control);
      return control;
    }
    if (regionCount > 0) UpdateHover(x, y);
    if (once) return nullptr;
  }
}

Region::Region(int32_t left, int32_t top, int32_t right, int32_t bottom, uint8_t newId, int32_t newHotkey,
               Callback cb, uint16_t newFlags)
    : callback(cb) {
  SetHeader(kTypeRegion, left, top, right, bottom, newId, newHotkey, newFlags);
}

Region::~Region() {
  // A region deleted on its own leaves the list here, so the window keeps no pointer to it; when
  // the window is deleting it, parent is already null.
  if (parent) parent->RemoveControl(this, false);
  parent = nullptr;
}
