/*
 * Turns each poll of mouse and keys into at most one order, carries it out, then lets the plotter
 * work on the current ship. Run repeats Pass until done is set. Within a pass the cursor is
 * settled before the map view sees the event, and what the map view and the sound keys leave goes
 * through EventId to Dispatch. The wheel comes last, so it acts on the ship an order has just
 * selected. The plotter is held as a reference to a pointer, so a change of that pointer during a
 * dispatch shows in the same pass.
 */
#include "battlescreen/battle_loop.h"

#include "battle/globals.h"
#include "battlescreen/assign_move.h"
#include "battlescreen/info_panel.h"
#include "battlescreen/order_handlers.h"
#include "battlescreen/turn_sequence.h"
#include "platform/input.h"

namespace {

constexpr int kKeyTab = 9;

// Null when there is no battle or the index is outside 0 to count - 1, so callers test the result.
SHIPCLASS* CurrentShip() {
  if (!Status || !ShipHdr || Status->currentShip < 0 || Status->currentShip >= ShipHdr->count) return nullptr;
  return ShipItem(ShipHdr.get(), Status->currentShip);
}

// The gaps matter: 5, 6, 9, 10 and 19 are options, end turn, save, quit and crew area, which
// Dispatch serves itself.
bool IsPanelOrder(int id) { return (id >= 3 && id <= 4) || id == 7 || id == 8 || (id >= 11 && id <= 18) || (id >= 20 && id <= 22); }

}  // namespace

bool BattleLoop::GrapplePending() const {
  const SHIPCLASS* ship = CurrentShip();
  return ship && ship->grapplePending;
}

// A control wins over a key, and a key over a button held on a region. The event may be rewritten,
// because Dispatch reads its buttons and key afterwards.
int BattleLoop::EventId(bool panelView, const CtrlHeader* control, WinEvent& event, int hoveredId) {
  int id = 0;
  if (control) {
    id = control->id;
  } else if (event.key) {
    if (event.key == kKeyAltA) {
      SetAIPlaysAll(!AIPlaysAll);
      // Returning here skips the computer-play rule below, so switching it on does not end the
      // turn in the same pass.
      return 0;
    }
    if (panelView) {
      if (event.key == kKeyTab) id = kIdRope;
    } else {
      switch (event.key) {
        case kKeyTab: id = kIdChest; break;
        case 'd': id = kIdDimension; break;
        case 'g': id = kIdGrapple; break;
        // Dispatch takes the direction from the mouse buttons, so n and p pose as a left and a
        // right click.
        case 'n': id = kIdShipInfo, event.buttons = platform::kLeftButton; break;
        case 'p': id = kIdShipInfo, event.buttons = platform::kRightButton; break;
        case 's': id = kIdCrewArea; break;
        case 'x': id = kIdEndTurn; break;
        default: break;
      }
    }
  } else if (event.buttons) {
    if ((hoveredId >= 11 && hoveredId <= 22) || hoveredId == kIdChest || hoveredId == kIdRope) id = hoveredId;
  }
  if (id == 0 && AIPlaysAll) {
    // The computer ends every turn: as if the End Turn button's hot key were pressed.
    id = kIdEndTurn;
    event.key = kKeyAltE;
  }
  return id;
}

void BattleLoop::Dispatch(int id, WinEvent& event) {
  SHIPCLASS* ship = CurrentShip();
  if (IsPanelOrder(id)) {
    HandlePanelOrder(id, event.buttons, event.key, orders_);
    return;
  }
  switch (id) {
    case kIdShipInfo: {
      if (!ship || !screen_.ButtonFires(id, event.key)) break;
      const int side = ship->side;
      const int both = platform::kLeftButton | platform::kRightButton;
      // Both buttons together also satisfy each single test below, so this case has to come first.
      if ((event.buttons & both) == both)
        screen_.NextShipOfSide(side == 1 ? 2 : 1, 0);
      else if (event.buttons & platform::kLeftButton)
        screen_.NextShipOfSide(side, 1);
      else if (event.buttons & platform::kRightButton)
        screen_.NextShipOfSide(side, 0);
      screen_.RefreshBoard();
      break;
    }
    case kIdDimension:
      screen_.WaitForRelease();
      screen_.ToggleDimension();
      break;
    case kIdOptions:
      if (screen_.ButtonFires(id, event.key)) screen_.Options();
      break;
    case kIdSave:
      if (screen_.ButtonFires(id, event.key)) screen_.SaveGame();
      break;
    case kIdEndTurn:
      // The map-only view has no button to track, so there the order stands at once.
      if (screen_.PanelView() && !screen_.ButtonFires(id, event.key)) break;
      screen_.PlayEffect(8);
      done = turns_.EndTurn() != 0;
      if (done) {
        // An e-mail hand-over leaves a battle that is still being fought: no end screen.
        if (!Status->running) screen_.EndOfBattleScreen();
        if (GameSetup) GameSetup->mode = kModeFrontEnd;
      }
      if (AIPlaysAll) {
        if (pause)
          AIPlaysAllPause(*pause);
        else
          AIPlaysAllPause();
      }
      break;
    case kIdQuit:
      if (!screen_.ButtonFires(id, event.key)) break;
      screen_.SetCursor(kCursorArrow);
      cursorState = kCursorArrow;
      done = true;
      if (GameSetup) GameSetup->mode = kModeFrontEnd;
      break;
    case kIdCrewArea:
      if (!ship) break;
      // Opening the crew screen drops a grapple still waiting for its target, and the cursor goes
      // back with it.
      ship->grapplePending = 0;
      cursorState = kCursorArrow;
      screen_.SetCursor(kCursorArrow);
      screen_.OpenCrewScreen();
      break;
    case kIdChest:
      if (screen_.PanelView()) break;
      screen_.SetView(0, 439, 0, 479);
      screen_.RefreshBoard();
      break;
    case kIdRope:
      screen_.SetView(0, 639, 0, 479);
      screen_.RefreshBoard();
      screen_.SetCursor(cursorState == kCursorGrapple ? kCursorGrapple : kCursorArrow);
      break;
    default:
      break;  // the wheel is served below
  }
}

// The result is 0 as well when the map view or the sound keys took the event.
int BattleLoop::Pass() {
  WinEvent event;
  redrew_ = false;
  const WinPoint mouse = screen_.Mouse();
  const bool onFrame = mouse.x == 0 || mouse.x == 639 || mouse.y == 0 || mouse.y == 479;
  // The cursor is set on a change of state, not on each pass the mouse rests on the frame.
  if (onFrame && cursorState != kCursorEdge) {
    screen_.SetCursor(kCursorEdge);
    cursorState = kCursorEdge;
  } else if (!onFrame && cursorState == kCursorEdge) {
    cursorState = GrapplePending() ? kCursorGrapple : kCursorArrow;
    screen_.SetCursor(cursorState);
  }

  CtrlHeader* control = screen_.GetEvent(event);

  if (GrapplePending()) {
    // With the panel open the grapple cursor belongs to the map left of x = 438. The other limit,
    // 640, lies beyond the last column, 639, so the whole screen counts as map.
    const int limit = screen_.PanelView() ? 438 : 640;
    const int x = screen_.Mouse().x;
    if (x < limit && cursorState == kCursorArrow) {
      cursorState = kCursorGrapple;
      screen_.SetCursor(cursorState);
    } else if (x >= limit && cursorState == kCursorGrapple) {
      cursorState = kCursorArrow;
      screen_.SetCursor(cursorState);
    }
  } else if (cursorState == kCursorGrapple) {
    cursorState = kCursorArrow;
    screen_.SetCursor(cursorState);
  }

  const int used = screen_.MapInput(control, event);
  int id = 0;
  // The sound keys are not polled when the map view has used the event.
  if (used == 0 && screen_.SoundPoll(control, event.key) == 0) {
    // Taken before EventId, which may itself flip the flag.
    const uint8_t computerPlayed = AIPlaysAll;
    id = EventId(screen_.PanelView(), control, event, screen_.HoveredRegionId());
    Dispatch(id, event);
    // Alt+A (here or in the pause after a turn) changed the computer control of the ships: the
    // Auto Guns and Auto Helm buttons show it.
    if (AIPlaysAll != computerPlayed && !done) orders_.UpdateInfo(-1, info::kOrderButtons);
  }

  // Tested after the dispatch, which may have ended the battle or the loop.
  if (Status && Status->running && !done && plotter_) {
    screen_.ClearOffBoardArrows();
    if (id == kIdShipInfo || (used == 2 && plotter_->ShipChanged())) {
      plotter_->SelectShip();
      screen_.RefreshBoard();
      event.buttons = platform::kLeftButton;
    }
    const SHIPCLASS* ship = CurrentShip();
    if (ship && !(ship->aiControl & 2)) {
      plotter_->HandleWheel(event, screen_.HoveredRegionId());
      // An event used by the map view holds the leg's growth for this pass. Setting redrew_ makes
      // Run wait for a frame, which ties the growth to the display rate.
      if (plotter_ && plotter_->aheadOpen && plotter_->timeLeft != 0 && used == 0) {
        plotter_->ExtendForward(0);
        screen_.RefreshBoard();
        redrew_ = true;
      }
    }
    if (screen_.ShipsInView())
      screen_.ClearOffBoardArrows();
    else
      screen_.FindOffBoardShips();
  } else if (id == kIdShipInfo || used == 2) {
    screen_.RefreshBoard();
  }
  return id;
}

void BattleLoop::Run() {
  while (!done) {
    Pass();
    if (redrew_) screen_.WaitFrame();
  }
}
