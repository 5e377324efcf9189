// The map view's first handling of every battle-screen event: scrolling by the window's edge
// and the compass points, the telescope, the panel drag, the range tape, the off-board
// arrows, ship picks with either button, screenshots; and cycling through the ships.
#include <algorithm>

#include "battle/fire_arcs.h"
#include "battle/globals.h"
#include "battlescreen/board.h"
#include "battlescreen/cursors.h"
#include "battlescreen/gamewin.h"
#include "battlescreen/globals.h"
#include "battlescreen/info_panel.h"
#include "battlescreen/world.h"
#include "platform/bitmap.h"
#include "platform/input.h"
#include "services/palettes.h"
#include "toolkit/button.h"
#include "toolkit/kit.h"
#include "toolkit/window.h"

namespace {

// Gives null for a number outside either the header's count or the stored ships, so callers can
// pass -1 or a stale number and test the result.
SHIPCLASS* ShipAt(int n) {
  if (!ShipHdr || n < 0 || n >= ShipHdr->count || n >= static_cast<int>(ShipHdr->ships.size())) return nullptr;
  return &ShipHdr->ships[static_cast<size_t>(n)];
}

SHIPCLASS* CurrentShip() { return Status ? ShipAt(Status->currentShip) : nullptr; }

int EdgeDirection(int edge) {
  switch (edge) {
    case kEdgeTop: return world::kNorth;
    case kEdgeBottom: return world::kSouth;
    case kEdgeLeft: return world::kWest;
    case kEdgeRight: return world::kEast;
    default: return -1;
  }
}

// Compares pointers, not ids, so another region of the window with the same id is not taken for
// the panel's. Null never matches.
bool IsPanelRegion(const WORLD& w, const Region* region) {
  for (Region* r : w.panelRegions)
    if (r && r == region) return true;
  return false;
}

// Keeps an offset inside 0 .. wrap - 1 whatever the step.
int32_t Wrap(int32_t value, int32_t wrap) {
  // The remainder keeps the sign of the value in C++, so a negative one is lifted by one wrap. A
  // step may exceed the wrap: at scroll step 32 with a button value above 1, band 1 moves 108
  // against a wrap of 105, and 0 - 108 becomes -3, then 102.
  value %= wrap;
  return value < 0 ? value + wrap : value;
}

// Clears the three traces of a pending pick together: the flag, order bit 2 and the pressed
// button. Leaving one set would make the ship and the button disagree.
void CancelGrapplePick(SHIPCLASS& ship) {
  ship.grapplePending = 0;
  ship.orders &= static_cast<uint8_t>(~2u);
  if (GameWin) GameWin->SetButton(gw::kButtonGrapple, 0, 0);
}

// The bird's-eye view has no zoom label; every zoom level has one.
bool InBirdsEyeView(const BOARD& board) { return board.zoomLabel.empty(); }

void WaitForButtons() {
  WinPoint released;
  WaitForRelease(released);
}

}  // namespace

// Works in two stages: the event is first turned into one code, trying control, key, edge and
// mouse button in that order, and the switch then acts on the code. An event that yields no code
// falls to the default case.
int WORLD::HandleInput(CtrlHeader* control, WinEvent& event, Window* window) {
  int result = world::kUsed;
  int code = -1;
  const bool builder = board && board->Host().BuilderExists();
  if (control) {
    code = control->id;
  } else if (event.key) {
    if (event.key == 0x1900) ScreenShot();
  } else if (event.edge != kEdgeNone) {
    // A held button scrolls at once. Without one the pointer has to rest on the edge until the
    // countdown reaches 0, and each further edge event then scrolls too.
    if (event.buttons) {
      code = EdgeDirection(event.edge);
    } else if (edgeCountdown <= 0) {
      code = EdgeDirection(event.edge);
      // Lets Scroll see a plain press, which keeps the normal step. The event is a reference, so
      // the caller sees the change as well.
      event.buttons = 1;
    } else {
      // With the tape out the rest runs five times faster: 1500 takes 300 events instead of 1500.
      edgeCountdown = std::max(0, edgeCountdown - (TapeOn() ? 5 : 1));
    }
  } else if (event.buttons) {
    Region* hovered = window ? window->hovered : nullptr;
    Region* shipRegion = nullptr;
    if (board && shipUnderCursor >= 0 && shipUnderCursor < static_cast<int>(board->shipRegions.size()))
      shipRegion = board->shipRegions[static_cast<size_t>(shipUnderCursor)];
    // The order settles overlaps: the panel lies over the board, so it wins over a ship beneath
    // it, and the stadimeter is asked before ships and arrows.
    if (hovered && IsPanelRegion(*this, hovered)) {
      code = hovered->id;
    } else if (GameWin && GameWin->stadimeter && GameWin->stadimeter->parent &&
               GameWin->stadimeter->StrictlyInside(event.x, event.y)) {
      code = world::kTape;
    } else if (shipRegion && shipRegion->StrictlyInside(event.x, event.y)) {
      // Tests for exactly one button; both pressed together on a ship give no code.
      if (event.buttons == platform::kLeftButton) {
        code = world::kPickLeft;
      } else if (event.buttons == platform::kRightButton) {
        if (builder && Status) Status->currentShip = shipUnderCursor;
        if (builder || GameWin) code = world::kPickRight;
      }
    } else if (hovered && hovered->id >= world::kArrowFirst && hovered->id <= world::kArrowLast) {
      code = hovered->id;
    } else if (!hovered && TapeOn()) {
      // A click on open sea only puts an existing tape away; taking it out needs the stadimeter.
      code = world::kTape;
    }
    SHIPCLASS* ship = CurrentShip();
    // A left pick is what completes a pending grapple, so it is spared. Any other coded click
    // gives the pick up, while a click that means nothing leaves it waiting.
    if (ship && ship->grapplePending && code != -1 && code != world::kPickLeft) CancelGrapplePick(*ship);
  } else {
    // Reached only by an event without control, key, edge or button, so the rest on an edge starts
    // over once the pointer has left it.
    edgeCountdown = world::kEdgeRest;
  }
  // Comes before the switch, which may delete the tape.
  if (TapeOn() && board->tape->Draw()) Refresh();

  // Looked up again because a right click in the builder may just have changed the current ship.
  SHIPCLASS* ship = CurrentShip();
  switch (code) {
    case world::kNorth:
    case world::kSouth:
    case world::kEast:
    case world::kWest:
    case world::kNorthWest:
    case world::kNorthEast:
    case world::kSouthWest:
    case world::kSouthEast:
      Scroll(code, event.buttons, -1);
      break;
    case world::kMove:
      if (!board) break;
      if (event.buttons == platform::kLeftButton) {
        board->CenterOnShip(255);
        Refresh();
      } else if (GameWin && GameWin->plotter) {
        // Drawing into the composite first saves the sea at the new place; the screen drawing
        // after it pastes that saved sea.
        MovePanel(-1, -1);
        DrawPanel(board->compositeBuffer);
        DrawPanel(platform::kScreenHandle);
      }
      break;
    case world::kScope:
      if (!board) break;
      if (event.buttons == platform::kLeftButton) {
        // 44 is the middle of the telescope region, which spans 20 to 68. With px = 100, a click
        // at 130 gives -14 and zoom 1, and one at 144 gives 0 and zoom 2. The bird's-eye view is
        // only recentred.
        if (!InBirdsEyeView(*board)) board->SetZoom(event.x - px - 44 < 0 ? 1 : 2);
        board->CenterOnShip(255);
      } else {
        board->SetZoom(InBirdsEyeView(*board) ? 3 : 4);
      }
      Refresh();
      // Holds until release, so one press changes the zoom once and not again with each event
      // while it is held.
      WaitForButtons();
      break;
    case world::kTape:
      if (!board) break;
      WaitForButtons();
      if (GameWin && GameWin->stadimeter) GameWin->stadimeter->Track(true);
      if (TapeOn()) {
        SetBattleCursor(BattleCursor::kArrow);
        delete board->tape;
        board->tape = nullptr;
        Refresh();
      } else {
        SetBattleCursor(BattleCursor::kRangeTape);
        board->tape = new MEASURE(*board, tapePointer);
      }
      break;
    case world::kPickRight:
      // A non-null `ship` also proves that Status is set. The info panel is redrawn only when the
      // target was accepted, but the pick is reported either way.
      if (GameWin && ship && SetBroadsideTarget(Status->currentShip, shipUnderCursor)) UpdateInfo(info::kScreen, info::kMain);
      result = world::kPickedRight;
      break;
    case world::kPickLeft:
      if (GameWin && ship && ship->grapplePending) {
        if (SetGrappleTarget(Status->currentShip, shipUnderCursor)) {
          Refresh();
          GameWin->SetButton(gw::kButtonGrapple, 1, 0);
          WaitForButtons();
        } else {
          GameWin->SetButton(gw::kButtonGrapple, 0, 0);
          ship->orders &= static_cast<uint8_t>(~2u);
        }
        // One click ends the pick whether or not the target was accepted; after a refusal the
        // order bit is already cleared.
        ship->grapplePending = 0;
      } else if (ShipAt(shipUnderCursor)) {
        SelectShip(shipUnderCursor);
        UpdateInfo(info::kScreen, info::kAll);
      }
      result = world::kPickedLeft;
      break;
    default:
      if (code >= world::kArrowFirst && code <= world::kArrowLast && board) {
        // Codes 90 to 97 map to slots 0 to 7.
        const int target = board->offBoardShips[static_cast<size_t>(code - world::kArrowFirst)];
        if (ShipAt(target)) {
          SelectShip(target);
          UpdateInfo(info::kScreen, info::kAll);
          board->CenterOnShip(target);
          board->offBoardMask = 0;
          Refresh();
        }
        break;
      }
      // While the tape is out even an idle event is reported as used.
      result = TapeOn() ? world::kUsed : world::kUnused;
      break;
  }
  return result;
}

// A step of -1 takes scrollStep and adds the time limit, the plotter update and the redraw. With
// another step only the camera and the bands move, and the caller has to redraw.
void WORLD::Scroll(int direction, int buttons, int step) {
  const bool fromInput = step == -1;
  if (fromInput) step = scrollStep;
  int32_t bandStep[world::kBands];
  // Farther bands move less, which gives depth: step 12 yields 8, 7, 6, 5, 4 and 3. The floor of 1
  // keeps every band moving at small steps. The camera uses the first value, not the step itself.
  for (int k = 0; k < world::kBands; ++k) bandStep[k] = std::max(1, step - (4 + k));
  if (!board) return;
  if (fromInput) {
    const int32_t now = kit::Millis();
    // A refused call leaves the clock alone, so the interval runs from the last accepted scroll.
    // The flag lets the first one through whatever the clock reads.
    if (scrolled_ && now - scrolledAt_ < world::kScrollIntervalMs) return;
    scrolled_ = true;
    scrolledAt_ = now;
  }
  if (buttons > 1)
    for (int32_t& s : bandStep) s *= 4;
  SeaBands& bands = board->bands;
  auto north = [&] {
    // In all four moves the bands shift against the camera by the amounts above, so the nearest
    // band stays in step with the board.
    board->camera.sy -= bandStep[0];
    for (int k = 0; k < world::kBands; ++k) bands.y[static_cast<size_t>(k)] = Wrap(bands.y[static_cast<size_t>(k)] + bandStep[k], world::kBandWrap[k]);
  };
  auto south = [&] {
    board->camera.sy += bandStep[0];
    for (int k = 0; k < world::kBands; ++k) bands.y[static_cast<size_t>(k)] = Wrap(bands.y[static_cast<size_t>(k)] - bandStep[k], world::kBandWrap[k]);
  };
  auto east = [&] {
    board->camera.sx -= bandStep[0];
    for (int k = 0; k < world::kBands; ++k) bands.x[static_cast<size_t>(k)] = Wrap(bands.x[static_cast<size_t>(k)] + bandStep[k], 640);
  };
  auto west = [&] {
    board->camera.sx += bandStep[0];
    for (int k = 0; k < world::kBands; ++k) bands.x[static_cast<size_t>(k)] = Wrap(bands.x[static_cast<size_t>(k)] - bandStep[k], 640);
  };
  switch (direction) {
    case world::kNorth: north(); break;
    case world::kSouth: south(); break;
    case world::kEast: east(); break;
    case world::kWest: west(); break;
    // A diagonal makes the full step on both axes.
    case world::kNorthEast: north(), east(); break;
    case world::kNorthWest: north(), west(); break;
    case world::kSouthEast: south(), east(); break;
    case world::kSouthWest: south(), west(); break;
    default: return;
  }
  if (!fromInput) return;
  float first = 0, second = 0;
  const SHIPCLASS* ship = CurrentShip();
  // Only the yes or no of AheadLeg is used here, not its two numbers. The ship's point is
  // projected again because the camera has just moved.
  if (ship && board->Host().BattleScreenExists() && board->Host().AheadLeg(first, second))
    board->Host().SetPlotterShipPoint(board->WorldToScreen(ship->position));
  if (refreshOnScroll) Refresh();
}

// For a plain move the shift is target minus corner: px = 100 and x = 130 give 30. For a drag
// these first values are replaced by FinishDrag. The panel is not redrawn at its new place here;
// the caller does that.
void WORLD::MovePanel(int x, int y) {
  int dx = x - px, dy = y - py;
  bool arrowsHidden = false;
  if (x == -1 && y == -1) {
    WinPoint press;
    if (!GetMouseState(press)) return;
    if (board && board->offBoardArrowsOn && board->offBoardMask != 0) {
      // Switched off just for this one redraw, so the board is shown without arrows during the
      // drag, then set back at once.
      board->offBoardArrowsOn = 0;
      Refresh();
      board->offBoardArrowsOn = 1;
      arrowsHidden = true;
    }
    SetBattleCursor(BattleCursor::kPanelMove);
    if (board)
      platform::MouseConfine({board->camera.x1 + 100, board->camera.x2 - 100, board->camera.y1 + 100, board->camera.y2 - 100});
    if (board && board->compositeBuffer >= 0) {
      // Puts the saved sea over the panel in the composite and then on the screen. It has to
      // happen while px and py still hold the old corner.
      platform::VBCopy(panelBackBuffer, {0, 87, 0, 99}, board->compositeBuffer, px, py + 99);
      kit::HiddenCursor hidden;
      platform::VBPaste(board->compositeBuffer, {px, px + 87, py, py + 99}, px, py + 99);
    }
    FinishDrag(press.x, press.y, dx, dy);
  }
  px += dx;
  py += dy;
  auto shift = [dx, dy](CtrlHeader* c) {
    if (!c) return;
    c->x1 += dx, c->x2 += dx, c->y1 += dy, c->y2 += dy;
  };
  // Regions move by the same amount as the corner, so the clickable areas stay under the pictures.
  for (Region* r : panelRegions) shift(r);
  if (board)
    for (Region* r : board->arrowRegions) shift(r);
  if (arrowsHidden) board->DrawOffBoardArrows(platform::kScreenHandle);
}

void WORLD::NextShip(int direction) {
  if (!SeaNet || !Status) return;
  SEAOBJECT* before = nullptr;
  SEAOBJECT* node = SeaNet->FindShip(-1, true, &before);
  // Without a predecessor, or with the ship as its own, there is no other ship to go to.
  if (!node || !before || before == node) return;
  SEAOBJECT* chosen = direction == 2 ? before : (node->next ? node->next : SeaNet->First());
  if (!chosen || !ShipAt(chosen->ship)) return;
  SelectShip(chosen->ship);
  UpdateInfo(info::kScreen, info::kAll);
  // The view jumps only when the chosen ship cannot be seen.
  if (board && !board->IsShipInView(*ShipAt(chosen->ship))) board->CenterOnShip(chosen->ship);
}

void WORLD::NextShipOfSide(int side, int mode) {
  (void)mode;
  if (!SeaNet || !Status) return;
  SEAOBJECT* node = SeaNet->FindShip(-1);
  if (!node) node = SeaNet->First();
  const SHIPCLASS* found = nullptr;
  // The list wraps to its first object, so the limit of 26 steps is what ends the walk when no
  // ship matches. The walk starts behind the current ship, and objects without a valid ship still
  // use up a step.
  for (int examined = 0; node && examined < 26; ++examined) {
    node = node->next ? node->next : SeaNet->First();
    const SHIPCLASS* ship = node ? ShipAt(node->ship) : nullptr;
    if (!ship) continue;
    // The walk leaves each ship it passes as the current one, even when none is of the side.
    Status->currentShip = static_cast<int8_t>(node->ship);
    if (ship->side == side) {
      found = ship;
      break;
    }
  }
  if (!found) return;
  SelectShip(Status->currentShip);
  UpdateInfo(info::kScreen, info::kAll);
  if (board && !board->IsShipInView(*found)) board->CenterOnShip(Status->currentShip);
}
