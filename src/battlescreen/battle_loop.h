#pragma once
// The battle screen's event loop: one event a pass, first to the map view, then (when the map
// view and the sound keys leave it) turned into an order id and dispatched, and then the wheel
// and the growing Ahead leg handed to the plotter. The screen is reached through LoopScreen,
// so a whole pass also runs against a stand-in.
//
// Pacing: a pass that redraws the board waits for the next display frame (60 a second); a
// pass that draws nothing takes the input poll's own millisecond. So the map view's edge
// rest of 1500 passes lasts about a second and a half, and an Ahead leg grows 1 to 6 yards a
// frame: a 10-knot ship's whole-turn leg (1000 yards) plots in about 17 seconds at the slow
// plotting speed and about 6 at the fast one. Under the headless backend the waits are
// virtual time.
#include <cstdint>

#include "toolkit/control.h"

class ASSIGN_MOVE;
class TurnSequence;
class OrdersView;
class PauseInput;

// Mouse cursor states of the battle screen.
inline constexpr int kCursorArrow = 1, kCursorEdge = 2, kCursorGrapple = 5;

inline constexpr int kIdShipInfo = 1, kIdDimension = 2, kIdOptions = 5, kIdEndTurn = 6, kIdSave = 9,
                     kIdQuit = 10, kIdCrewArea = 19, kIdChest = 59, kIdRope = 60;

class LoopScreen {
 public:
  virtual ~LoopScreen() = default;
  virtual WinPoint Mouse() = 0;
  virtual void SetCursor(int state) = 0;
  // One pass of the battle window's events (any key, edges, once).
  virtual CtrlHeader* GetEvent(WinEvent& event) = 0;
  // The map view's share: 0 not used, 1 used, 2 a ship picked, 3 a target picked.
  virtual int MapInput(CtrlHeader* control, WinEvent& event) = 0;
  // The sound keys (Esc, Space, key 10, volumes): non-zero when they took the event.
  virtual int SoundPoll(CtrlHeader* control, int key) = 0;
  virtual int HoveredRegionId() = 0;
  virtual bool PanelView() = 0;
  // Whether the battle screen's button of the id fires for the key (Button::Track).
  virtual bool ButtonFires(int id, int key) = 0;
  virtual void WaitForRelease() = 0;
  virtual void RefreshBoard() = 0;
  virtual void NextShipOfSide(int side, int mode) = 0;
  virtual void ToggleDimension() = 0;
  virtual void Options() = 0;
  // The game saved under a title the player gives.
  virtual void SaveGame() = 0;
  virtual void PlayEffect(int effect) = 0;
  virtual void EndOfBattleScreen() = 0;
  virtual void OpenCrewScreen() = 0;
  virtual void SetView(int x1, int x2, int y1, int y2) = 0;
  virtual void ClearOffBoardArrows() = 0;
  // Whether any ship is drawn on the board; otherwise the arrows to ships beyond it are found.
  virtual bool ShipsInView() = 0;
  virtual void FindOffBoardShips() = 0;
  // Paces the loop: after a pass that redrew, the next display frame.
  virtual void WaitFrame() = 0;
};

class BattleLoop {
 public:
  BattleLoop(LoopScreen& screen, OrdersView& orders, TurnSequence& turns, ASSIGN_MOVE*& plotter)
      : screen_(screen), orders_(orders), turns_(turns), plotter_(plotter) {}

  // Runs until the battle is over or left.
  void Run();
  // One pass; returns the dispatched id.
  int Pass();
  // The order id of an event the map view left alone (0 nothing); Alt+A switches the
  // computer's play of every ship and dispatches nothing.
  static int EventId(bool panelView, const CtrlHeader* control, WinEvent& event, int hoveredId);
  void Dispatch(int id, WinEvent& event);

  bool done = false;
  // Where the pause after a computer-played turn reads keys and time (null: the platform).
  PauseInput* pause = nullptr;
  int cursorState = kCursorArrow;

 private:
  bool GrapplePending() const;

  LoopScreen& screen_;
  OrdersView& orders_;
  TurnSequence& turns_;
  ASSIGN_MOVE*& plotter_;
  bool redrew_ = false;
};
