#pragma once
// What the sea board asks of the screens that show it: the battle screen (its command panel,
// wheel, chest and movement-order plotter), the scenario builder (its side panel) and the map
// view (its compass panel and telescope). Each screen installs a host that overrides what it
// has; the default host answers "no such screen" and draws nothing, which is how the board
// runs in the developer's tools and the tests.
#include <cstdint>

#include "battle/point.h"

class Region;

class BoardHost {
 public:
  virtual ~BoardHost() = default;

  // ---- Which screens exist.
  virtual bool BattleScreenExists() const { return false; }
  virtual bool BuilderExists() const { return false; }
  // The battle screen shows its command panel (1) or only the map (0).
  virtual bool PanelView() const { return true; }
  // The battle screen has its movement-order plotter.
  virtual bool HasPlotter() const { return false; }

  // ---- Composition hooks, each drawing into the composite buffer (surface handle), in the
  // order the board calls them: planned paths under the ships; the chest button and the
  // wheel's order label in the map-only view; the builder's side panel; the compass and
  // telescope panel on top of everything.
  virtual void DrawPlannedPaths() {}
  virtual void DrawChest() {}
  virtual void DrawWheelLabel(int destination) {}
  virtual void DrawBuilderSidePanel() {}
  virtual void DrawPanel(int destination) {}
  // After the board is copied into a window being built off screen (the panel view): the
  // ship information panel and the background under the wheel.
  virtual void UpdateInfo(int windowBuffer) {}
  virtual void SaveWheelBackground(int windowBuffer) {}

  // ---- The map view's compass panel and telescope.
  // Top-left corner of the compass panel; the arrows ring it. (0, 0) until a panel exists.
  virtual Point PanelCorner() const { return {0, 0}; }
  virtual void MovePanel(int32_t x, int32_t y) {}
  // Reloads the telescope picture of the panel ("zx3.pcx", "zxBIRD.pcx").
  virtual void LoadTelescope(const char* picture) {}
  // The battle screen's Dimension button shows the bird's-eye picture / the current view's.
  virtual bool DimensionShowsBirdsEye() const { return false; }
  virtual void ShowDimensionBirdsEye() {}
  virtual void ShowDimensionView() {}

  // ---- The ships' hover regions: the callback the battle screen gives them (none by default),
  // and whether the owner window has a hovered region now.
  using HoverCallback = int (*)(Region* region, int leaving);
  virtual HoverCallback ShipHover() const { return nullptr; }

  // ---- The movement-order plotter while it draws out an Ahead leg.
  // True while an Ahead leg is drawn out, with the two distances still to sail in yards.
  virtual bool AheadLeg(float& first, float& second) const { return false; }
  // The plotter's board point of the ship, moved when the board centres on it.
  virtual void SetPlotterShipPoint(Point board) {}
};
