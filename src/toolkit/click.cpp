#include "toolkit/click.h"

#include <cstdlib>

#include "services/globals.h"
#include "toolkit/window.h"

namespace {
ClickRecord record;

// The display system shows the same record to the screens that read the click kind.
void Publish() {
  if (!theSystem) return;
  theSystem->clickKind = record.kind;
  theSystem->lastClickTime = record.clock;
  theSystem->lastClickX = record.x;
  theSystem->lastClickY = record.y;
}
}  // namespace

void NoteClick(const WinEvent& event, const CtrlHeader* control) {
  const uint64_t window = control && control->parent ? control->parent->Serial() : 0;
  const int32_t id = control ? control->id : -1;
  const bool sameControl = record.window == window && record.control == id && control != nullptr;
  if (record.clock != 0 && sameControl && std::abs(event.x - record.x) < kDoubleClickPixels &&
      std::abs(event.y - record.y) < kDoubleClickPixels) {
    if (event.clock - record.clock < kDoubleClickMs) {
      record.kind = kClickDouble;  // the stored click stays, so a third quick click is a double too
      Publish();
      return;
    }
  }
  record.window = window;
  record.control = id;
  record.clock = event.clock;
  record.x = event.x;
  record.y = event.y;
  record.kind = kClickSingle;
  Publish();
}

const ClickRecord& LastClick() { return record; }
uint8_t ClickKindNow() { return record.kind; }
void ResetClickRecord() {
  record = ClickRecord{};
  Publish();
}
