// The command panel's orders as the battle screen gives them: the record changes are the
// order handlers'; here are the window, the range field, the range scale and the crew screen.
#include <string>

#include "battle/fire_arcs.h"
#include "battle/globals.h"
#include "battlescreen/battle_views.h"
#include "battlescreen/crew_screen.h"
#include "battlescreen/cursors.h"
#include "battlescreen/gamewin.h"
#include "battlescreen/info_panel.h"
#include "platform/input.h"
#include "platform/video.h"
#include "toolkit/edit_text.h"
#include "toolkit/kit.h"
#include "toolkit/window.h"

namespace {

// One view object serves all the panel's orders; it is made on the first call and lives until the
// program ends.
BattleOrdersView& Orders() {
  static BattleOrdersView view;
  return view;
}

// The guard shared by the order methods: null when there is no battle record or the current index
// lies outside the fleet, and the order is then dropped.
SHIPCLASS* Current() {
  if (!Status || !ShipHdr || Status->currentShip < 0 || Status->currentShip >= ShipHdr->count) return nullptr;
  return ShipItem(ShipHdr.get(), Status->currentShip);
}

constexpr int kRangeFieldFont = 7;

}  // namespace

void GAMEWIN::ToggleGrapple() {
  if (!Current()) return;
  kit::HiddenCursor hidden;
  ::ToggleGrapple(Status->currentShip, Orders());
}

void GAMEWIN::SetSails(int id) {
  if (SHIPCLASS* ship = Current()) ::SetSails(*ship, id, Orders());
}

void GAMEWIN::OpenCrewScreen() {
  WaitForMouseRelease();
  ShowCrewStatus(kCrewFromBattle);
}

void GAMEWIN::SetAim(int id) {
  if (SHIPCLASS* ship = Current()) ::SetAim(*ship, id, Orders());
}

int GAMEWIN::SelectBroadside(int id) { return Current() ? ::SelectBroadside(Status->currentShip, id, Orders()) : 0; }

void GAMEWIN::SelectShot(int id, int buttons) {
  if (Current()) ::SelectShot(Status->currentShip, id, buttons, Orders());
}

void GAMEWIN::EnterGunRange() {
  SHIPCLASS* ship = Current();
  if (!ship || !WIN) return;
  BroadsideOrder& order = ActiveOrder(*ship);
  {
    // The inner block limits the hidden cursor to the drawing of the field's background; the
    // player needs the cursor again in the loop below.
    kit::HiddenCursor hidden;
    platform::MoveTo(508, 219);
    kit::DisplayPicture(6, "gunrngbk.pcx", kit::PictureOptions(false));
  }
  RangeEntry entry(order.range, order.maxRange);
  auto* field = new EditText(507, 217, 544, 229, entry.text.c_str(), 4, 0, kRangeFieldFont, 0, 215, 150, 3);
  field->inputClass = kInputDigits;
  WIN->AddControl(field);
  field->Draw();
  // A press inside the field only moves within it. Any other press, or an event with neither
  // button nor key, closes the entry as a click outside. A key goes to the field first, and
  // RangeKey then judges the resulting text and says whether the entry is finished.
  for (;;) {
    WinEvent event;
    CtrlHeader* hit = WIN->GetEvent(event, true, false, false);
    if (event.buttons && hit == field) {
      field->Click(false);
      continue;
    }
    if (event.buttons || !event.key) {
      entry.text = std::string(field->Text());
      entry.ClickOutside();
      break;
    }
    field->HandleKey(event.key);
    entry.text = std::string(field->Text());
    const std::string typed = entry.text;
    if (entry.RangeKey(event.key)) break;
    if (entry.text != typed) {
      // A stepped or capped range: the caret stays at the end, where the player types.
      field->SetText(entry.text.c_str());
      field->CaretToEnd();
      field->Draw();
    }
  }
  // The range is stored before SetAimByRange, which works from the order. The field leaves the
  // window before it is deleted, so the window keeps no pointer to it.
  order.range = entry.Result();
  SetAimByRange(order);
  WIN->RemoveControl(field, true);
  delete field;
}

void GAMEWIN::DragGunRange() {
  SHIPCLASS* ship = Current();
  if (!ship) return;
  SetBattleCursor(BattleCursor::kRangeDrag);
  platform::MouseConfine(platform::Rect{481, 572, 220, 220});
  BroadsideOrder& order = ActiveOrder(*ship);
  const int16_t longest = order.maxRange;
  // -1 lies outside the confined columns 481 to 572, so the first pass always sets a range, even
  // if the mouse has not moved.
  int lastX = -1;
  for (;;) {
    int x = 0, y = 0, buttons = 0;
    platform::MouseGetState(x, y, buttons);
    if (buttons == 0) break;
    if (x == lastX) continue;
    lastX = x;
    order.range = DraggedRange(x, longest);
    SetAimByRange(order);
    ::UpdateInfo(-1, 1);
  }
  // The column is read while the mouse is still confined. The mouse then goes to row 210 in that
  // column, within the rows 205 to 217 of the rBall region.
  const int x = platform::MousePosition().x;
  platform::MouseConfine(platform::Rect{0, 639, 0, 479});
  SetBattleCursor(BattleCursor::kCannonBall);
  platform::MouseMove(x, 210);
}
