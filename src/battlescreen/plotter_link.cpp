// The plotter the battle screen holds until the turn's movement orders can be plotted: it
// keeps the current ship and the order under the mouse, and never opens a leg.
#include "battlescreen/plotter_link.h"

#include <new>

#include "battle/globals.h"

class ASSIGN_MOVE {
 public:
  int8_t ship = -1;
  uint16_t hoveredOrder = 0;
};

ASSIGN_MOVE* MakePlotter() {
  ASSIGN_MOVE* plotter = new (std::nothrow) ASSIGN_MOVE;
  if (plotter && Status) plotter->ship = Status->currentShip;
  return plotter;
}

void DeletePlotter(ASSIGN_MOVE* plotter) { delete plotter; }

WheelPlotState PlotStateOf(const ASSIGN_MOVE& plotter) {
  WheelPlotState state;
  if (!ShipHdr || !Status) return state;
  const int n = Status->currentShip;
  if (n < 0 || n >= ShipHdr->count) return state;
  const SHIPCLASS& ship = ShipHdr->ships[static_cast<size_t>(n)];
  state.fouled = ship.fouledWith != nullptr;
  state.pathStones = ship.path ? ship.path->count : 0;
  state.sailSuffix = " (" + std::to_string(ship.speedChange) + ")";
  return state;
}

void SetHoveredOrder(ASSIGN_MOVE& plotter, int order) { plotter.hoveredOrder = static_cast<uint16_t>(order); }
