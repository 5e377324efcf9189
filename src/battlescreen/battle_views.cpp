/*
 * Passes the requests of the plotter, the order handlers and the turn sequence on to the global
 * window, world, board and sound system. The globals are looked up at each call, and where a test
 * here finds one missing, the request is dropped or a default answers. The view classes hold no
 * state of their own, so one static plot view can serve any plotter. At the end the direction
 * turns round: the map view reaches the plotter through GameWin to draw its paths, read its open
 * leg and tell it where its ship now stands on the board.
 */
#include "battlescreen/battle_views.h"

#include "battle/globals.h"
#include "battlescreen/board.h"
#include "battlescreen/board_link.h"
#include "battlescreen/cursors.h"
#include "battlescreen/gamewin.h"
#include "battlescreen/globals.h"
#include "battlescreen/info_panel.h"
#include "battlescreen/map_view_host.h"
#include "battlescreen/playback_board_view.h"
#include "battlescreen/plotter_link.h"
#include "battlescreen/world.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "platform/video.h"
#include "services/globals.h"
#include "toolkit/button.h"
#include "toolkit/kit.h"
#include "toolkit/window.h"

namespace {

// Null until both the world and its board exist, so each caller tests it.
BOARD* Board() { return World ? World->board : nullptr; }

// Takes any index, including the -1 used for no ship, and gives null for one outside the list.
SHIPCLASS* ShipOrNull(int ship) {
  if (!ShipHdr || ship < 0 || ship >= ShipHdr->count) return nullptr;
  return ShipItem(ShipHdr.get(), ship);
}

void Effect(int effect) {
  if (SoundSys) SoundSys->PlayEffect(effect);
}

}  // namespace

void WaitForMouseRelease() {
  WinPoint released;
  WaitForRelease(released);
}

// Without a battle window the answer is yes, so orders still pass where there is no screen.
bool BattleButtonFires(int id, int key) {
  if (!GameWin || !GameWin->WIN) return true;
  CtrlHeader* control = GameWin->WIN->FindById(static_cast<uint8_t>(id));
  // Keys stand in for the buttons the map-only view takes off the screen.
  if (!control || control->type != kTypeButton) return !GameWin->panelView;
  // Key 0 means no key and is ruled out first, or a button whose hot key is 0 would count as
  // pressed by it.
  return static_cast<Button*>(control)->Track(key != 0 && key == control->hotkey) != 0;
}

PlotView& TheBattlePlotView() {
  // Built on the first call and kept until the program ends, because a plotter holds a bare
  // pointer to its view.
  static BattlePlotView view;
  return view;
}

// ---- The plotter.
void BattlePlotView::RefreshBoard() { RefreshBoardOnScreen(); }
// The ship named by the caller is ignored and -1 passed instead. The leading colons are needed: a
// plain UpdateInfo would find this member and call itself without end.
void BattlePlotView::UpdateInfo(int, int part) { ::UpdateInfo(-1, part); }
void BattlePlotView::DrawHeading() {
  if (World) World->DrawHeading();
}
void BattlePlotView::DrawPanel() {
  if (World) World->DrawPanel(-1);
}
bool BattlePlotView::IsShipInView(int ship) { return ShipInView(ship); }
void BattlePlotView::CenterOnShip(int ship) {
  if (Board()) Board()->CenterOnShip(ship);
}
Point BattlePlotView::ShipScreenPoint(int ship) {
  const SHIPCLASS* s = ShipOrNull(ship);
  // Without a board or a valid ship the answer is the default point, which callers cannot tell
  // from a real one.
  return Board() && s ? Board()->WorldToScreen(s->position) : Point{};
}
// The sea scrolls first, then the board shifts until the ship's present position lies at
// screenPoint. Code 0 stands for no direction and moves nothing. The length loses its fraction, so
// 3.9 yards scroll the sea by 3.
void BattlePlotView::FollowShip(int directionCode, float length, Point screenPoint) {
  if (!World || !Board() || directionCode == 0) return;
  World->Scroll(directionCode, 0, static_cast<int>(length));
  const SHIPCLASS* s = ShipOrNull(Status ? Status->currentShip : -1);
  if (s) Board()->KeepPointAt(s->position, screenPoint);
}
void BattlePlotView::PlayEffect(int effect) { Effect(effect); }
void BattlePlotView::ProhibitionCursor() { SetBattleCursor(BattleCursor::kProhibition); }
void BattlePlotView::WaitForRelease() { WaitForMouseRelease(); }
void BattlePlotView::RefreshWheel() {
  WheelCallback(nullptr, 1);
  WheelCallback(nullptr, 0);
}
// With no window this is false, the same answer as the PlotView default.
bool BattlePlotView::MapOnlyView() { return GameWin && !GameWin->panelView; }
void BattlePlotView::DragWheel() {
  if (GameWin) GameWin->MoveWheel(-1, -1);
}

// ---- The order handlers.
void BattleOrdersView::PlayEffect(int effect) { Effect(effect); }
void BattleOrdersView::RefreshBoard() { RefreshBoardOnScreen(); }
void BattleOrdersView::WaitForRelease() { WaitForMouseRelease(); }
void BattleOrdersView::ArrowCursor() { SetBattleCursor(BattleCursor::kArrow); }
void BattleOrdersView::UpdateInfo(int, int part) { ::UpdateInfo(-1, part); }
bool BattleOrdersView::ButtonFires(int id, int key) { return BattleButtonFires(id, key); }
void BattleOrdersView::ShowGrappleButton(bool pressed) {
  if (GameWin) GameWin->SetButton(gw::kButtonGrapple, pressed ? 1 : 0, 0);
}
void BattleOrdersView::ShowRakeButton(bool pressed) {
  if (GameWin) GameWin->SetButton(gw::kButtonRake, pressed ? 1 : 0, 0);
}
bool BattleOrdersView::IsShipInView(int ship) { return ShipInView(ship); }
void BattleOrdersView::CenterOnShip(int ship) {
  if (Board()) Board()->CenterOnShip(ship);
}
void BattleOrdersView::PointAtShip(int ship) {
  const SHIPCLASS* s = ShipOrNull(ship);
  if (!Board() || !s) return;
  const Point at = Board()->WorldToScreen(s->position);
  // Screen y grows downwards, so the mouse lands 5 pixels above the ship's point: a ship at (200,
  // 150) puts it at (200, 145).
  platform::MouseMove(at.x, at.y - 5);
}
void BattleOrdersView::ShowAimPicture(int aim) {
  // Keeps the mouse cursor hidden until the function returns, so the picture is not drawn over it.
  kit::HiddenCursor hidden;
  platform::MoveTo(452, 158);
  // The picture goes where MoveTo has just set the position. Aim 1 takes image 76, and every other
  // value takes 54.
  kit::DisplayPicture(6, kit::ImageName(6, aim == 1 ? 76 : 54), kit::PictureOptions(false));
}
void BattleOrdersView::DragGunRange() {
  if (GameWin) GameWin->DragGunRange();
}
void BattleOrdersView::EnterGunRange() {
  if (GameWin) GameWin->EnterGunRange();
}

// ---- The turn sequence.
void BattleTurnHooks::ArrowCursor() { SetBattleCursor(BattleCursor::kArrow); }
void BattleTurnHooks::ConfirmPlayer(int player) {
  if (GameWin) GameWin->ConfirmPlayer(player);
}
// Without a world the base class makes the choice, so the turn sequence can still advance.
void BattleTurnHooks::NextShipOfSide(int side, int mode) {
  if (World)
    World->NextShipOfSide(side, mode);
  else
    TurnHooks::NextShipOfSide(side, mode);
}
void BattleTurnHooks::UpdateInfo(int, int part) { ::UpdateInfo(-1, part); }
void BattleTurnHooks::SetView(int x1, int x2, int y1, int y2) {
  if (GameWin) GameWin->SetView(x1, x2, y1, y2);
}
void BattleTurnHooks::RefreshBoard() { RefreshBoardOnScreen(); }
void BattleTurnHooks::ExecuteTurn() {
  if (!Board()) {
    TurnHooks::ExecuteTurn();
    return;
  }
  // The view lives on the stack, so it is installed just for the base call and taken out before it
  // is destroyed. A return added between the two installs would leave a dangling pointer behind.
  PlaybackBoardView view(*Board(), true);
  InstallPlaybackView(&view);
  TurnHooks::ExecuteTurn();
  InstallPlaybackView(nullptr);
}
// The screen's loop has the message boxes answer the save's questions (BattleScreenQuestions).
uint8_t BattleTurnHooks::SaveGame() { return TurnHooks::SaveGame(); }
ASSIGN_MOVE* BattleTurnHooks::NewPlotter() { return MakePlotter(); }

// ---- The board's composition: planned paths and the rings of the growing leg.
namespace {

// Colour and position are shared drawing state, so each call sets what it needs before drawing.
// Both shapes are clipped, which lets paths run off the board.
class BoardPathPainter : public PathPainter {
 public:
  explicit BoardPathPainter(BOARD& board) : board_(board) {}
  Point ToScreen(Point world) override { return board_.WorldToScreen(world); }
  void DashedLine(Point from, Point to, uint16_t pattern, int colour) override {
    platform::SetColor(colour);
    platform::DrawDashedLineClipped(from.x, from.y, to.x, to.y, pattern);
  }
  void Circle(Point centre, int radius, int colour) override {
    platform::SetColor(colour);
    platform::MoveTo(centre.x, centre.y);
    platform::DrawCircleClipped(radius);
  }

 private:
  BOARD& board_;
};

}  // namespace

void MapViewHost::DrawPlannedPaths() {
  if (!GameWin || !GameWin->plotter || !Board()) return;
  BoardPathPainter painter(*Board());
  ::DrawPlannedPaths(*GameWin->plotter, painter);
}

// Without an open leg the answer is false and both outputs keep the caller's values.
bool MapViewHost::AheadLeg(float& first, float& second) const {
  if (!GameWin || !GameWin->plotter || !GameWin->plotter->aheadOpen) return false;
  first = GameWin->plotter->turnWait;
  second = GameWin->plotter->sailChangeWait;
  return true;
}

// Replaces the screen point the plotter remembers for its ship, for use when the board has moved
// by other means than the growing leg.
void MapViewHost::SetPlotterShipPoint(Point board) {
  if (GameWin && GameWin->plotter) GameWin->plotter->shipScreenPoint = board;
}
