// The builder's event loop: the map takes its input first, then the builder's own controls.
#include <string>
#include <vector>

#include "battle/globals.h"
#include "battle/ship.h"
#include "battlescreen/board.h"
#include "battlescreen/cursors.h"
#include "battlescreen/world.h"
#include "frontend/background_editor.h"
#include "frontend/builder_labels.h"
#include "frontend/builder_model.h"
#include "frontend/builder_screen.h"
#include "frontend/crew_quality.h"
#include "services/error.h"
#include "toolkit/bitmap_control.h"
#include "toolkit/button.h"
#include "toolkit/kit.h"
#include "toolkit/msgbox.h"
#include "toolkit/table.h"
#include "toolkit/window.h"

namespace {

constexpr int kEsc = 27;
constexpr int kHoldMs = 150;  // a press held this long on the current ship drags it

bool ButtonsDown() {
  int x = 0, y = 0;
  return kit::MouseState(x, y) != 0;
}

void Release() {
  WinPoint released;
  WaitForRelease(released);
}

// The ship name box: the typed name, or the old one when the box is cancelled.
uint8_t EditShipName(std::string& name) {
  return AskMessage(kBoxOkEntry, &name, "Edit Ship Name", "Enter the new name for this ship :");
}

// The area under the mouse, for a press that no control took.
CtrlHeader* AreaUnder(Window* window, const WinEvent& event) {
  for (CtrlHeader* c = window->Controls(); c; c = c->next) {
    const bool area = c->id == 1 || c->id == 2 || (c->id >= 13 && c->id <= 24);
    if (area && c->type == kTypeRegion && c->x1 <= event.x && event.x <= c->x2 && c->y1 <= event.y && event.y <= c->y2)
      return c;
  }
  return nullptr;
}

}  // namespace

// Settles a hotkey that several controls share: a control of the panel used last wins over the one
// the window found. The parent test skips a control that is not in the window at present.
CtrlHeader* BuilderScreen::KeyOwner(int key, CtrlHeader* found) const {
  std::vector<CtrlHeader*> panel;
  if (keyPanel == KeyPanel::kWind) panel = {wind[0], wind[1], wind[2]};
  else if (keyPanel == KeyPanel::kShipFields) panel = {name, quality};
  for (CtrlHeader* c : panel)
    if (c && c->hotkey == key && c->parent == window) return c;
  return found;
}

// The range test needs the velocity, direction and change ids to stay consecutive. An id outside
// both panels clears the preference, so shared hotkeys go back to the window's choice.
void BuilderScreen::NoteUsed(int id) {
  if (id >= kBuilderVelocity && id <= kBuilderChange) keyPanel = KeyPanel::kWind;
  else if (id == kBuilderName || id == kBuilderQuality) keyPanel = KeyPanel::kShipFields;
  else keyPanel = KeyPanel::kNone;
}

// Each pass offers the event to the map first; a result of 0 means the map left it, and the switch
// then acts on the control's id. ShipPress gets the map's result at the end of the pass, along
// with the ship that was current before HandleInput could change it.
void BUILDSCEN::HandleEvents() {
  BuilderScreen& s = *screen;
  // A working copy: the background editor changes this string and SaveScenario receives it, so
  // recorded text lasts from one editor call to the next but ends with this loop unless it is
  // saved.
  std::string background = ShipHdr ? ShipHdr->description : std::string();
  if (ShipHdr && Status) ShipHdr->count = static_cast<int8_t>(Status->side1Ships + Status->side2Ships);
  activeSide = 1;
  s.lastUsed = s.flags[0];
  s.keyPanel = BuilderScreen::KeyPanel::kNone;
  for (bool done = false; !done;) {
    WinEvent event;
    CtrlHeader* hit = s.window->GetEvent(event, true, true, true);
    if (event.key && !event.buttons) hit = s.KeyOwner(event.key, hit);
    const int previous = Status ? Status->currentShip : 0;
    const int result = World->HandleInput(hit, event, s.window);
    if (result == 0) {
      int id = hit ? hit->id : 0;
      if (!hit && event.key) {
        // A key that no control took goes to whichever is on: the active side's class list, then
        // its ship list, then the flag used last.
        for (CtrlHeader* c : {static_cast<CtrlHeader*>(&ActiveClassTable()), static_cast<CtrlHeader*>(&ActiveShipTable()),
                              s.lastUsed})
          if (c && c->On()) {
            id = c->id;
            break;
          }
      } else if (!hit && event.buttons) {
        if (CtrlHeader* area = AreaUnder(s.window, event)) id = area->id;
      }
      if (id == kEsc && !hit) id = 0;
      switch (id) {
        // The one era control swaps its own id with the era, 1 for Revolutionary and 2 for
        // Napoleonic, so both ids arrive here.
        case 1:
        case 2:
          Release();
          BuilderLabelCallback(s.era, 2);
          era = era == kEraNapoleonic ? kEraRevolutionary : kEraNapoleonic;
          s.era->id = era == kEraRevolutionary ? 1 : 2;
          BuilderLabelCallback(s.era, 0);
          FillClassList(ActiveClassTable(), Side(activeSide).nation);
          ActiveClassTable().Draw();
          break;
        case kBuilderFlag1:
        case kBuilderFlag2: {
          const int side = id == kBuilderFlag1 ? 1 : 2;
          msBitmap* flag = s.flags[side - 1];
          s.lastUsed = flag;
          const bool wasOn = flag->On();
          if (flag->Track(event.buttons, event.key)) {
            // The press that wakes the other side's flag also steps its nation, so one press
            // both switches sides and chooses.
            if (!wasOn) {
              const bool forward = event.key ? event.key != 8 : event.buttons == 1;
              // Adding count before the subtraction keeps the remainder from going negative: with
              // 5 flags, stepping back from 0 gives (0 + 5 - 1) % 5 = 4.
              flag->SetIndex(forward ? (flag->current + 1) % flag->count : (flag->current + flag->count - 1) % flag->count);
              flag->Display(false);
            }
            SelectSide(side);
          }
          break;
        }
        case kSide1ClassTable:
        case kSide2ClassTable:
        case kSide1ShipTable:
        case kSide2ShipTable: {
          // The id tells a class list from a ship list, not the side; the active side's table is
          // used. The class ids must therefore stay below the ship ids. A press on a table that is
          // off turns it on and does not go on to Click.
          Table& table = id <= kSide2ClassTable ? ActiveClassTable() : ActiveShipTable();
          if (table.On()) {
            if (event.buttons) table.Click(WinPoint{event.x, event.y}, false);
            else table.HandleKey(event.key);
          } else {
            TurnOnTable(table);
            ActiveClassTable().Draw();
            ActiveShipTable().Draw();
            Release();
          }
          break;
        }
        case 9:
        case 10:
        case 11:
        case 12: {
          Button* button = s.scroll[id - 9];
          Table& table = id <= 10 ? ActiveClassTable() : ActiveShipTable();
          if (button->Track(event.buttons == 0)) {
            if (table.On()) table.ScrollByButton(id == 9 || id == 11, event.buttons, event.key);
            else TurnOnTable(table);
          }
          break;
        }
        case kAreaAdd:
          Release();
          AddChecked();
          break;
        case kBuilderFullMap:
          Release();
          FullMap();
          break;
        case kAreaDelete:
          Release();
          DeleteShip(ActiveShipTable());
          break;
        case kBuilderVelocity:
        case kBuilderDirection:
        case kBuilderChange: {
          Release();
          // The left button steps up. A hotkey arrives with no button bits and so steps the other
          // way, like the right button.
          const bool up = (event.buttons & 1) != 0;
          const int field = id - kBuilderVelocity;
          int& value = field == 0 ? wind.velocity : field == 1 ? wind.direction : wind.change;
          value = WINDCOND::Step(up, value, field == 0 ? WINDCOND::kLastVelocity
                                           : field == 1 ? WINDCOND::kLastDirection
                                                        : WINDCOND::kLastChange);
          DrawWindField(field);
          if (field == 1 && Status) {
            // Status keeps the direction as a single bit: direction 3 becomes 1 << 3 = 8.
            Status->windDirection = static_cast<uint8_t>(1 << wind.direction);
            World->DrawWind();
            World->Refresh();
          }
          break;
        }
        case kBuilderName:
          if (ListBoxItem* row = ActiveShipTable().Selected) {
            std::string name = TableCell(*row, 0);
            const std::string before = name;
            EditShipName(name);
            kit::SelectImageLibrary(kBuilderLibrary);
            // Comparing the names, not the box's answer, covers Cancel and an unchanged entry
            // alike.
            if (name != before) RenameSelectedShip(ActiveShipTable(), name);
          }
          break;
        case kBuilderQuality:
          if (ListBoxItem* row = ActiveShipTable().Selected) {
            ModifyCrewQuality(ActiveShipTable(), TableCell(*row, 3));
            kit::SelectImageLibrary(kBuilderLibrary);
          }
          break;
        case kAreaBackground: {
          Release();
          BACKGROUND_EDITOR editor;
          editor.Init();
          editor.Handle(background);
          kit::SelectImageLibrary(kBuilderLibrary);
          break;
        }
        case kAreaSave:
          SaveScenario(background);
          kit::SelectImageLibrary(kBuilderLibrary);
          break;
        case kAreaQuit:
          Release();
          done = true;
          break;
        case kBuilderNext:
          NextShip(event.buttons);
          break;
        default:
          break;
      }
      // Keys that no control took (the lists' arrows and page keys) leave the panel in use.
      if (hit || (event.buttons && id != 0)) s.NoteUsed(id);
    }
    ShipPress(result, previous);
  }
}

// Left on another ship selects it, a short left press on the current one turns it a point, a
// longer one drags it, and the right button turns it the other way. Nothing happens before a ship
// is placed.
void BUILDSCEN::ShipPress(int result, int previous) {
  if (!Status || !ShipHdr || placed == 0) return;
  if (result != world::kPickedLeft && result != world::kPickedRight) return;
  SHIPCLASS& ship = *ShipItem(ShipHdr.get(), Status->currentShip);
  if (result == world::kPickedLeft) {
    if (Status->currentShip != previous) {
      // This press only chose the ship; held on, it would turn it in the next pass.
      World->Refresh();
      Release();
      return;
    }
    // The window is polled while waiting, so the press can end inside the wait.
    const int32_t start = kit::Millis();
    // A release after 90 ms ends the wait and leads to a turn; a button still down at 150 ms leads
    // to a drag.
    while (ButtonsDown() && kit::Millis() - start < kHoldMs) {
      WinEvent event;
      screen->window->GetEvent(event, false, false, true);
    }
    if (ButtonsDown()) {
      DragCurrentShip();
      return;
    }
    ship.heading = TurnHeadingOnePoint(ship.heading, true);
  } else {
    Release();
    ship.heading = TurnHeadingOnePoint(ship.heading, false);
  }
  ++ship.redraw;
  World->DrawHeading();
  World->Refresh();
}

void BUILDSCEN::DragCurrentShip() {
  SHIPCLASS& ship = *ShipItem(ShipHdr.get(), Status->currentShip);
  const Point home = ship.position;
  // Out of sight while it is carried, so the board under it is drawn clean.
  ship.position.x += 5000;
  World->Refresh();
  SetBattleCursor(BattleCursor::kFilledCross);
  int x = 0, y = 0;
  // The condition reads the mouse afresh on each pass, so after the loop x and y hold the place
  // where the buttons were found up. HandleInput's result is dropped, so carrying a ship over
  // others does not turn them.
  while (kit::MouseState(x, y) != 0) {
    WinEvent event;
    CtrlHeader* hit = screen->window->GetEvent(event, false, true, true);
    World->HandleInput(hit, event, screen->window);
  }
  SetBattleCursor(BattleCursor::kArrow);
  ship.position = home;
  ship.position = World->board->ScreenToWorld(Point{x, y});
  // SeaNet keeps its own place for the ship's node and must be told of the move, or it would still
  // have the ship at the old spot. A ship without a node is skipped.
  if (SeaNet)
    if (SEAOBJECT* node = SeaNet->Node(Status->currentShip)) SeaNet->MoveShip(node, ship.position.x, ship.position.y);
  World->Refresh();
}

void BUILDSCEN::NextShip(int buttons) {
  if (!player1.shipTable->Count() && !player2.shipTable->Count()) return;
  World->NextShip(buttons);
  World->Refresh();
  Release();
}

void BUILDSCEN::FullMap() {
  BuilderScreen& s = *screen;
  BOARD& board = *World->board;
  World->MovePanel(545, 365);
  // Takes the builder's controls out so that the map can fill the window; the chest region, which
  // leads back, and the next button then go in.
  RemoveControls();
  s.chest = new Region(593, 10, 630, 96, kBuilderChest, 0, nullptr, 1 | kFlagEnabled);
  if (!s.chest) ErrorExit(1, "Error with creating region rCHEST");
  s.window->AddControl(s.chest);
  s.window->AddControl(s.next);
  board.SetZoom(3);
  board.SetViewRect(0, 639, 0, 479);
  ++fullMapDepth;
  World->Refresh();
  for (bool done = false; !done;) {
    WinEvent event;
    CtrlHeader* hit = s.window->GetEvent(event, true, true, false);
    const int previous = Status ? Status->currentShip : 0;
    const int result = World->HandleInput(hit, event, s.window);
    if (result == 0) {
      if (hit == s.next) NextShip(event.buttons);
      else if (hit == s.chest || event.key == kEsc) done = true;
    }
    ShipPress(result, previous);
  }
  --fullMapDepth;
  // The chest leaves the window before its delete, which keeps a dead pointer out of the control
  // list. The next button comes out too but is not deleted, so AddControls starts from the window
  // as RemoveControls left it.
  s.window->RemoveControl(s.chest, true);
  s.window->RemoveControl(s.next, false);
  delete s.chest;
  s.chest = nullptr;
  AddControls();
  World->MovePanel(325, 237);
  // The window goes down first, then the panels, then the map in its smaller rectangle of 438 by
  // 338 pixels; the reverse order would cover what was already drawn.
  s.window->Blast(0, -1);
  RedrawPanels();
  board.SetZoom(3);
  board.SetViewRect(0, 437, 0, 337);
  World->Refresh();
}
