// The steering wheel: its picture and order label, its background on the board, its drag, and
// the hover callback of its nine order sectors.
#include "battlescreen/wheel.h"

#include "battle/globals.h"
#include "battlescreen/board.h"
#include "battlescreen/cursors.h"
#include "battlescreen/gamewin.h"
#include "battlescreen/globals.h"
#include "battlescreen/world.h"
#include "platform/bitmap.h"
#include "platform/input.h"
#include "services/font.h"
#include "toolkit/kit.h"
#include "toolkit/text_field.h"
#include "toolkit/window.h"

namespace {
constexpr int kLabelFont = 7;  // TRADIT08

// Colours 214 and 215 of the wheel's picture let the background through.
platform::TransparentSet WheelSeeThrough() {
  platform::TransparentSet skip;
  skip.set(214);
  skip.set(215);
  return skip;
}

// Callers test for -1, which stands for no board to draw on.
int Composite() { return World && World->board ? World->board->compositeBuffer : -1; }

void RestoreTarget(int target) {
  if (target == platform::kScreenHandle)
    platform::VBClose();
  else
    platform::VBMakeCurrent(target);
}

// The text is printed in black one pixel to the left and below, then in white on top, which gives
// it a shadow. The drawing colour is put back afterwards.
void PrintLabel(const std::string& label, int cx, int cy) {
  if (label.empty()) return;
  kit::SelectFont(kLabelFont);
  FontJustify(0, 0);
  const int colour = platform::GetColor();
  platform::SetColor(0);
  PrintText(label.c_str(), cx - 1, cy - 49);
  platform::SetColor(255);
  PrintText(label.c_str(), cx, cy - 50);
  platform::SetColor(colour);
}
}  // namespace

// Gives the label and whether the order may be given now; a refused order still has its label.
// Fouling overrides everything, even Cancel. A turn needs an open ahead leg, no waiting time and
// its own bit in allowedMask: a mask of 6 permits Port Turn (2) and Stbd Turn (4) but no tack.
// Backing sails has its own wait and needs just a mask that isn't 0.
WheelOrder DecideWheelOrder(int id, const WheelPlotState& s) {
  if (s.fouled) return {"Fouled", false};
  const auto turn = [&s](const char* label, unsigned bit) {
    return WheelOrder{label, s.aheadOpen && s.turnWait <= 0 && (s.allowedMask & bit) != 0};
  };
  const bool sailChange = s.aheadOpen && s.sailChangeWait <= 0 && s.allowedMask != 0;
  switch (id) {
    case gw::kWheelAhead: return {"Ahead", true};
    case gw::kWheelStbdTurn: return turn("Stbd Turn", 4);
    case gw::kWheelTack135: return turn("Tack 135", 8);
    case gw::kWheelTack180: return turn("Tack 180", 16);
    case gw::kWheelTack225: return turn("Tack 225", 32);
    case gw::kWheelPortTurn: return turn("Port Turn", 2);
    case gw::kWheelBack: return {"Back" + s.sailSuffix, sailChange};
    case gw::kWheelUnBack: return {"UnBack" + s.sailSuffix, sailChange};
    case gw::kWheelCancel:
      // Cancel needs something to undo: an open ahead leg or more than one path stone.
      if (s.aheadOpen || s.pathStones > 1) return {"Cancel", true};
      return {"", false};
    default: return {"", false};
  }
}

void GAMEWIN::SaveWheelBackground(int surface) {
  if (!World || !World->board || wheelBackBuffer < 0) return;
  // All 125 rows the wheel's picture covers, so a restore leaves no unwritten row behind.
  platform::VBCopy(surface, {wheelX - 58, wheelX + 59, wheelY - 62, wheelY + 62}, wheelBackBuffer, 0, 124);
}

// On the screen, the saved background is put back before the wheel and label are drawn. On another
// buffer, the area is saved first and then drawn over, so a later screen call has that background
// to restore. The buffer that was current on entry is selected again at the end.
void GAMEWIN::DrawWheelLabel(int target) {
  if (wheelBuffer < 0) return;
  const platform::TransparentSet skip = WheelSeeThrough();
  const int previous = platform::VBCurrent();
  if (target == platform::kScreenHandle) {
    // Leaving here needs no restore, as the current buffer hasn't been changed yet.
    if (!panelView && !plotter) return;
    kit::HiddenCursor hidden;
    // The wheel's own background first, so no earlier, longer label shows through the rim.
    if (wheelBackBuffer >= 0)
      platform::VBCopy(wheelBackBuffer, {0, 117, 0, 124}, platform::kScreenHandle, wheelX - 58, wheelY + 62);
    platform::VBCopyTransparent(wheelBuffer, {0, 117, 0, 124}, platform::kScreenHandle, wheelX - 58, wheelY + 62, skip);
    // The label is printed to the current target, so the screen has to be made current first.
    platform::VBClose();
    PrintLabel(wheelLabel, wheelX, wheelY);
  } else {
    // What lies under the wheel is what the wheel is drawn onto: the board in the map-only
    // view, the panel picture in the panel view (the composite holds only sea there).
    SaveWheelBackground(target);
    platform::VBCopyTransparent(wheelBuffer, {0, 117, 0, 124}, target, wheelX - 58, wheelY + 62, skip);
    platform::VBMakeCurrent(target);
    PrintLabel(wheelLabel, wheelX, wheelY);
  }
  RestoreTarget(previous);
}

// Moves the wheel to a given centre, or, for -1, -1, starts a drag at the mouse and does nothing
// if GetMouseState reports none.
void GAMEWIN::MoveWheel(int x, int y) {
  int dx = x - wheelX, dy = y - wheelY;
  if (x == -1 && y == -1) {
    WinPoint press;
    if (!GetMouseState(press)) return;
    SetBattleCursor(BattleCursor::kFilledCross);
    if (World && World->board) {
      const Camera& c = World->board->camera;
      // The mouse is confined to 80 pixels inside the view: a view of columns 0..439 leaves
      // 80..359.
      platform::MouseConfine({c.x1 + 80, c.x2 - 80, c.y1 + 80, c.y2 - 80});
    }
    const int composite = Composite();
    // In the map-only view the wheel is wiped from its old place, first in the composite and then
    // on the screen.
    if (!panelView && composite >= 0) {
      platform::VBCopy(wheelBackBuffer, {0, 117, 0, 124}, composite, wheelX - 58, wheelY + 62);
      kit::HiddenCursor hidden;
      platform::VBPaste(composite, {wheelX - 58, wheelX + 59, wheelY - 61, wheelY + 62}, wheelX - 58, wheelY + 62);
    }
    FinishDrag(press.x, press.y, dx, dy);
  }
  // The centre and all hit regions shift by the same amount. If one were left out, the sectors
  // would no longer lie under the drawn wheel.
  wheelX += dx;
  wheelY += dy;
  for (Region* r : rW)
    if (r) r->x1 += dx, r->x2 += dx, r->y1 += dy, r->y2 += dy;
  if (rWC) rWC->x1 += dx, rWC->x2 += dx, rWC->y1 += dy, rWC->y2 += dy;
}

int WheelCallback(Region* region, int leaving) {
  if (!GameWin || !GameWin->plotter) return 1;
  GAMEWIN& g = *GameWin;
  // The last sector is remembered because the callback can come without a region; the stored id
  // then stands in.
  if (region) g.lastWheelRegion = region->id;
  const int id = g.lastWheelRegion;
  const int composite = Composite();
  if (leaving) {
    kit::HiddenCursor hidden;
    SetBattleCursor(BattleCursor::kArrow);
    if (composite >= 0) {
      // On leaving, the composite gets the bare background and then the wheel without a label, and
      // that area is pasted to the screen.
      platform::VBCopy(g.wheelBackBuffer, {0, 117, 0, 124}, composite, g.wheelX - 58, g.wheelY + 62);
      platform::VBCopyTransparent(g.wheelBuffer, {0, 117, 0, 124}, composite, g.wheelX - 58, g.wheelY + 62,
                                  WheelSeeThrough());
      platform::VBPaste(composite, {g.wheelX - 58, g.wheelX + 59, g.wheelY - 61, g.wheelY + 62}, g.wheelX - 58,
                        g.wheelY + 62);
    }
    // An empty label makes the DrawWheelLabel call below print nothing.
    g.wheelLabel.clear();
  } else {
    const WheelOrder order = DecideWheelOrder(id, PlotStateOf(*g.plotter));
    g.wheelLabel = order.label;
    kit::HiddenCursor hidden;
    // A refused order shows up only in the cursor; its label appears all the same.
    SetBattleCursor(order.allowed ? BattleCursor::kShipsWheel : BattleCursor::kProhibition);
  }
  g.DrawWheelLabel(platform::kScreenHandle);
  bool ours = false;
  if (Status && ShipHdr && Status->currentShip >= 0 && Status->currentShip < ShipHdr->count)
    ours = ShipHdr->ships[static_cast<size_t>(Status->currentShip)].side == Status->side;
  // The plotter is told 0 on leaving, and also when the current ship isn't on the side to play, so
  // hovering previews no order for the other side's ships.
  SetHoveredOrder(*g.plotter, !leaving && ours ? id : 0);
  if (World && World->board) World->board->Refresh(true, nullptr);
  return 1;
}
