#pragma once
// What every front-end screen shares: how an event passes the sound manager's poll, the
// screen's labels, and the hover captions of the list screens.
#include <cstdint>

#include "services/palette_tables.h"
#include "toolkit/window.h"

inline constexpr int kLabelFont = 4;  // labels and lists
inline constexpr int kCaptionHover = colour::kHoverInk;
inline constexpr int kInkWhite = 255;
inline constexpr int kInkRed = 21;

// Whether the sound manager's poll takes the event. Esc is left to the screen: where a
// screen has an Esc branch it means "back", and a screen without one ignores it.
bool PollTakesEvent(const CtrlHeader* control, const WinEvent& event, const Window* window);

// A text in font 4, justified left with its baseline at (x, y), plain or outlined.
void PrintLabel(const char* text, int x, int y, int colour, bool outlined);

// The hover callback of the list screens' text regions: the caption lights up while the
// mouse is over it.
int ScenRegionCallback(Region* region, int leaving);

// A notice for a screen or tool that is not in the game yet.
void NotBuiltYet(const char* what);
