#pragma once
// The battle screen's side of the plotter, the order handlers, the turn sequence and the
// battle loop: each interface answered by the real window, map view, board and sound.
#include "battlescreen/assign_move.h"
#include "battlescreen/battle_loop.h"
#include "battlescreen/order_handlers.h"
#include "battlescreen/turn_sequence.h"

class BattlePlotView : public PlotView {
 public:
  void RefreshBoard() override;
  void UpdateInfo(int ship, int part) override;
  void DrawHeading() override;
  void DrawPanel() override;
  bool IsShipInView(int ship) override;
  void CenterOnShip(int ship) override;
  Point ShipScreenPoint(int ship) override;
  void FollowShip(int directionCode, float length, Point screenPoint) override;
  void PlayEffect(int effect) override;
  void ProhibitionCursor() override;
  void WaitForRelease() override;
  void RefreshWheel() override;
  bool MapOnlyView() override;
  void DragWheel() override;
};

class BattleOrdersView : public OrdersView {
 public:
  void PlayEffect(int effect) override;
  void RefreshBoard() override;
  void WaitForRelease() override;
  void ArrowCursor() override;
  void UpdateInfo(int ship, int part) override;
  bool ButtonFires(int id, int key) override;
  void ShowGrappleButton(bool pressed) override;
  void ShowRakeButton(bool pressed) override;
  bool IsShipInView(int ship) override;
  void CenterOnShip(int ship) override;
  void PointAtShip(int ship) override;
  void ShowAimPicture(int aim) override;
  void DragGunRange() override;
  void EnterGunRange() override;
};

class BattleTurnHooks : public TurnHooks {
 public:
  void ArrowCursor() override;
  void ConfirmPlayer(int player) override;
  void NextShipOfSide(int side, int mode) override;
  void UpdateInfo(int ship, int part) override;
  void SetView(int x1, int x2, int y1, int y2) override;
  void RefreshBoard() override;
  // The turn is played out on the board for the player to watch.
  void ExecuteTurn() override;
  // The save asks for its title, and whether to overwrite, in the game's message boxes.
  uint8_t SaveGame() override;
  ASSIGN_MOVE* NewPlotter() override;
};

// The plotter's view on the battle screen (one for the program).
PlotView& TheBattlePlotView();
// Waits until every mouse button is up.
void WaitForMouseRelease();
// Whether the battle window's button of the id fires for the key.
bool BattleButtonFires(int id, int key);
