#pragma once
// The battle screen's mouse cursors: 16 x 16 shapes with a hot spot, set through the mouse.
#include <cstdint>

#include "platform/cursor.h"

enum class BattleCursor : uint8_t {
  kArrow,        // the ordinary pointer
  kFilledCross,  // panel regions without a shape of their own, dragging the wheel
  kCannonBall,   // the range scale
  kSails,        // the sail regions, a ship under the mouse
  kFourWay,      // the mouse on the screen's outer frame
  kSailor,       // the crew area
  kShipsWheel,   // a wheel order that may be given now
  kCannon,       // the shot-type and broadside regions
  kProhibition,  // a wheel order that may not be given now
  kCrosshair,    // the aim regions
  kRopeArrow,    // the rope: a double-headed horizontal arrow
  kGrapplingHook,
  kRangeDrag,    // dragging the range along the scale
  kPanelMove,    // dragging the compass panel
  kRangeTape,    // the stadimeter is out
  kCount
};

const platform::CursorShape& CursorShapeOf(BattleCursor cursor);
// Gives the mouse that shape.
void SetBattleCursor(BattleCursor cursor);
// The shape last set through SetBattleCursor.
BattleCursor CurrentBattleCursor();

// The end of a drag that began with a press at (pressX, pressY): waits until every button is
// up, frees the mouse to the whole screen again, gives back the arrow, and returns the move
// (release minus press) in dx, dy.
void FinishDrag(int pressX, int pressY, int& dx, int& dy);
