#pragma once
// The click record of the display system: the last click seen on a control, to tell a double
// click from a single one. The control is remembered by its window and its id, never by a
// pointer that could outlive it.
#include <cstdint>

#include "toolkit/control.h"

inline constexpr int32_t kDoubleClickMs = 500;
inline constexpr int32_t kDoubleClickPixels = 4;  // both distances must stay below this

enum ClickKind : uint8_t { kClickNone = 0, kClickSingle = 1, kClickDouble = 2 };

struct ClickRecord {
  uint8_t kind = kClickNone;
  int32_t clock = 0;
  int32_t x = -1, y = -1;
  uint64_t window = 0;  // serial number of the control's window, 0 for none
  int32_t control = -1; // the control's id, -1 for none
};

// Records a click on a control: a double click is the same control within 500 ms and less
// than 4 pixels each way; a double leaves the stored click as it was.
void NoteClick(const WinEvent& event, const CtrlHeader* control);
const ClickRecord& LastClick();
uint8_t ClickKindNow();
void ResetClickRecord();
