// What the side screens (crew, repairs, options) ask of the battle screen while it runs: the
// whole screen composed again on their way out, the board shown again after the options, the
// battle screen's cursor shapes, and the new scroll and plotting speeds at once.
#include "battle/globals.h"
#include "battlescreen/assign_move.h"
#include "battlescreen/board.h"
#include "battlescreen/board_link.h"
#include "battlescreen/cursors.h"
#include "battlescreen/gamewin.h"
#include "battlescreen/globals.h"
#include "battlescreen/side_screen_hooks.h"
#include "battlescreen/world.h"
#include "toolkit/window.h"

namespace {

// Into the window's buffer, then to the screen in one piece: the panel (or, in the map-only
// view, the chest) and the board centred on the current ship, as Init first showed them.
void ComposeBattleScreen(bool) {
  GAMEWIN* screen = GameWin.get();
  if (!screen || !screen->WIN || !World || !World->board) return;
  Window& window = *screen->WIN;
  BOARD& board = *World->board;
  window.CreateBlastBuffer();
  window.Load(false);
  if (Status) board.CenterOnShip(Status->currentShip);
  // In the panel view the board's copy into the window brings the information panel with it.
  board.Refresh(false, &window);
  if (screen->panelView) screen->DrawWheelLabel(window.BlastHandle());
  window.Blast(0, -1);
  window.FreeBlastBuffer();
}

void SetSideScreenCursor(side_screens::Cursor cursor) {
  using side_screens::Cursor;
  switch (cursor) {
    case Cursor::kArrow: SetBattleCursor(BattleCursor::kArrow); break;
    case Cursor::kFilledCross: SetBattleCursor(BattleCursor::kFilledCross); break;
    case Cursor::kThreeSails: SetBattleCursor(BattleCursor::kSails); break;
    case Cursor::kSailor: SetBattleCursor(BattleCursor::kSailor); break;
    case Cursor::kProhibition: SetBattleCursor(BattleCursor::kProhibition); break;
  }
}

void SetScrollStep(int pixels) {
  if (World) World->scrollStep = static_cast<uint8_t>(pixels);
}

void SetPlotSteps(int steps) {
  if (GameWin && GameWin->plotter) GameWin->plotter->stepsPerPass = static_cast<int8_t>(steps);
}

}  // namespace

void InstallSideScreenHooks() {
  side_screens::BattleScreenHooks hooks;
  hooks.composeBattleScreen = ComposeBattleScreen;
  hooks.refreshBoard = RefreshBoardOnScreen;
  hooks.setCursor = SetSideScreenCursor;
  hooks.setScrollStep = SetScrollStep;
  hooks.setPlotSteps = SetPlotSteps;
  side_screens::InstallBattleScreenHooks(hooks);
}

void RemoveSideScreenHooks() { side_screens::InstallBattleScreenHooks({}); }
