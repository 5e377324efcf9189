#pragma once
// What the battle screen asks of the turn's movement-order plotter, kept to a few calls so
// the screen and the plotter can be built apart.
#include <cstdint>
#include <string>

class ASSIGN_MOVE;

// The plotter's state as the wheel shows it.
struct WheelPlotState {
  bool fouled = false;         // the plotted ship is fouled
  bool aheadOpen = false;      // an Ahead leg is growing
  float turnWait = 0;          // yards still to sail before a turn
  float sailChangeWait = 0;    // yards still to sail before Back or UnBack
  uint16_t allowedMask = 0;    // manoeuvres allowed now
  std::string sailSuffix;      // " (%d)" with the ordered change of speed
  int pathStones = 0;          // stones of the current ship's path
};

// A new plotter holding the current ship (null when it cannot be made).
ASSIGN_MOVE* MakePlotter();
void DeletePlotter(ASSIGN_MOVE* plotter);
WheelPlotState PlotStateOf(const ASSIGN_MOVE& plotter);
// The wheel region under the mouse (23..31) or 0, which the board previews.
void SetHoveredOrder(ASSIGN_MOVE& plotter, int order);
