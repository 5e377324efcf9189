#pragma once
// The board's view of the screens around it while the map view shows it: the compass panel
// and telescope of the map view, and the command panel, chest and wheel of the battle screen.
#include "battlescreen/board_host.h"

class MapViewHost : public BoardHost {
 public:
  bool BattleScreenExists() const override;
  bool PanelView() const override;
  bool HasPlotter() const override;
  void DrawChest() override;
  void DrawWheelLabel(int destination) override;
  void DrawPanel(int destination) override;
  void UpdateInfo(int windowBuffer) override;
  void SaveWheelBackground(int windowBuffer) override;
  Point PanelCorner() const override;
  void MovePanel(int32_t x, int32_t y) override;
  void LoadTelescope(const char* picture) override;
  bool DimensionShowsBirdsEye() const override;
  void ShowDimensionBirdsEye() override;
  void ShowDimensionView() override;
  int (*ShipHover() const)(Region*, int) override;
  // The movement-order plotter's part (battle_views.cpp).
  void DrawPlannedPaths() override;
  bool AheadLeg(float& first, float& second) const override;
  void SetPlotterShipPoint(Point board) override;
};
