// The battle screen's view of the turn's movement-order plotter.
#include "battlescreen/plotter_link.h"

#include <new>

#include "battle/globals.h"
#include "battlescreen/assign_move.h"
#include "battlescreen/battle_views.h"

// Returns null when the allocation fails; otherwise SelectShip has already run on the new plotter.
ASSIGN_MOVE* MakePlotter() {
  ASSIGN_MOVE* plotter = new (std::nothrow) ASSIGN_MOVE(&TheBattlePlotView());
  if (plotter) plotter->SelectShip();
  return plotter;
}

// Deletion happens here because callers see only a forward declaration, and the destructor needs
// the complete type.
void DeletePlotter(ASSIGN_MOVE* plotter) { delete plotter; }

// Takes a snapshot by value, so the wheel holds no reference into the plotter.
WheelPlotState PlotStateOf(const ASSIGN_MOVE& plotter) {
  WheelPlotState state;
  state.fouled = plotter.IsFouled();
  state.aheadOpen = plotter.aheadOpen != 0;
  state.turnWait = plotter.turnWait;
  state.sailChangeWait = plotter.sailChangeWait;
  state.allowedMask = plotter.allowedMask;
  state.sailSuffix = plotter.suffix;
  // Without a valid current ship, pathStones stays 0 and the plotter's own fouled flag stands.
  if (ShipHdr && Status && Status->currentShip >= 0 && Status->currentShip < ShipHdr->count) {
    const SHIPCLASS& ship = ShipHdr->ships[static_cast<size_t>(Status->currentShip)];
    state.pathStones = ship.path ? ship.path->count : 0;
    // The plotter holds the current ship; between its loads the record itself tells.
    state.fouled = ship.fouledWith != nullptr;
  }
  return state;
}

void SetHoveredOrder(ASSIGN_MOVE& plotter, int order) { plotter.hoveredOrder = static_cast<int16_t>(order); }
