// The battle screen's event loop as far as looking at the battle goes: scrolling, zooming,
// the two views, picking ships and reading their panels, screenshots, and Quit.
#include "battle/globals.h"
#include "battlescreen/board.h"
#include "battlescreen/cursors.h"
#include "battlescreen/gamewin.h"
#include "battlescreen/world.h"
#include "platform/input.h"
#include "services/globals.h"
#include "toolkit/bitmap_control.h"
#include "toolkit/button.h"
#include "toolkit/window.h"

namespace {

// The cursor on the screen's outer frame shows that resting there scrolls.
void FrameCursor(bool& onFrame) {
  const platform::Point at = platform::MousePosition();
  const int x = at.x, y = at.y;
  const bool frame = x == 0 || x == 639 || y == 0 || y == 479;
  if (frame && !onFrame) SetBattleCursor(BattleCursor::kFourWay);
  if (!frame && onFrame) SetBattleCursor(BattleCursor::kArrow);
  onFrame = frame;
}

int SideOfCurrentShip() {
  if (!Status || !ShipHdr || Status->currentShip < 0 || Status->currentShip >= ShipHdr->count) return Status ? Status->side : 1;
  return ShipHdr->ships[static_cast<size_t>(Status->currentShip)].side;
}

}  // namespace

void GAMEWIN::Run() {
  bool done = false, onFrame = false;
  while (!done && WIN && World && World->board) {
    BOARD& board = *World->board;
    FrameCursor(onFrame);
    WinEvent event;
    CtrlHeader* control = WIN->GetEvent(event, true, true, true);
    const int r = World->HandleInput(control, event, WIN);
    int id = 0;
    if (r == world::kUnused && !(SoundSys && SoundSys->Poll(control, event.key, WIN, 1) != 0)) {
      if (control) {
        id = control->id;
      } else if (event.key == 9) {
        id = panelView ? gw::kRope : gw::kChest;
      } else if (!panelView && (event.key == 'n' || event.key == 'p')) {
        id = gw::kShipInfo;
        event.buttons = event.key == 'n' ? platform::kLeftButton : platform::kRightButton;
      } else if (!panelView && event.key == 'd') {
        id = gw::kDimension;
      } else if (event.buttons && WIN->hovered) {
        const int hovered = WIN->hovered->id;
        if (hovered == gw::kChest || hovered == gw::kRope) id = hovered;
      }
    }
    switch (id) {
      case gw::kShipInfo: {
        const bool fired = control ? shipinfo->Track(event.key != 0) != 0 : true;
        if (!fired || (event.key && control)) break;
        const int side = SideOfCurrentShip();
        if (event.buttons == (platform::kLeftButton | platform::kRightButton))
          World->NextShipOfSide(3 - side, 0);
        else
          World->NextShipOfSide(side, event.buttons == platform::kRightButton ? 0 : 1);
        board.Refresh(true, nullptr);
        break;
      }
      case gw::kDimension: {
        WinPoint released;
        WaitForRelease(released);
        if (Dimension->current == 0) {
          Dimension->SetIndex(1);
          if (GameSettings) GameSettings->boardView = 3;
        } else {
          Dimension->SetIndex(0);
          if (GameSettings) GameSettings->boardView = 2;
        }
        if (panelView) Dimension->Display(false);
        board.LoadRateSheets();
        board.SetZoom(3);
        if (ShipHdr)
          for (SHIPCLASS& ship : ShipHdr->ships) ship.redraw = 1;
        board.Refresh(true, nullptr);
        break;
      }
      case gw::kQuit:
        if (!control || Quit->Track(event.key != 0)) {
          SetBattleCursor(BattleCursor::kArrow);
          done = true;
        }
        break;
      case gw::kChest:
        if (!panelView) {
          SetView(0, gw::kPanelViewX2, 0, 479);
          board.Refresh(true, nullptr);
        }
        break;
      case gw::kRope:
        SetView(0, gw::kMapViewX2, 0, 479);
        board.Refresh(true, nullptr);
        SetBattleCursor(BattleCursor::kArrow);
        break;
      default:
        break;
    }
    if (board.ShipsInView(false))
      board.offBoardMask = 0;
    else
      board.FindOffBoardShips();
  }
  if (GameSetup) GameSetup->mode = kModeFrontEnd;
}
