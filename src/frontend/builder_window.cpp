// The builder's window: the era switch, the two nation flags, the four tables, the command
// areas, the wind panel, and the board with its side panel over the map on the left.
#include <cstdio>
#include <string>

#include "battle/globals.h"
#include "battle/ship.h"
#include "battlescreen/board.h"
#include "battlescreen/cursors.h"
#include "battlescreen/map_view_host.h"
#include "battlescreen/world.h"
#include "frontend/builder_labels.h"
#include "frontend/builder_model.h"
#include "frontend/builder_screen.h"
#include "platform/video.h"
#include "services/error.h"
#include "services/font.h"
#include "services/palettes.h"
#include "toolkit/bitmap_control.h"
#include "toolkit/button.h"
#include "toolkit/kit.h"
#include "toolkit/table.h"
#include "toolkit/window.h"

namespace {

constexpr int32_t kBackground = 66;
// The three flag tables and kNationNames are all indexed by the nation, 0 to 3, so their entries
// must stay in the same order.
constexpr int32_t kActiveFlags[4] = {432, 0, 90, 342};
constexpr int32_t kInactiveFlags[4] = {444, 12, 102, 354};
constexpr int32_t kPanelFlags[4] = {458, 26, 116, 368};
constexpr const char* kNationNames[4] = {"American", "British", "French", "Spanish"};
constexpr int kNameY[2] = {86, 175};
constexpr int kNameBackY[2] = {110, 207};
constexpr int kNameBackX = 548, kNameBackW = 92, kNameBackH = 30;
constexpr int kPointsW = 45, kPointsH = 20;
constexpr int kWindX = 515, kWindW = 116, kWindH = 15;
constexpr int kWindY[3] = {272, 290, 307};

BUILDSCEN* shown = nullptr;  // the builder whose window is up

// The board hooks are plain functions without an object, so they reach the builder through World
// and shown. Each tests its pointer first, and with no board this one answers a default Point.
Point HookScreenToWorld(int x, int y) { return World && World->board ? World->board->ScreenToWorld(Point{x, y}) : Point{}; }
void HookCenterOnShip(int ship) {
  if (World && World->board) World->board->CenterOnShip(ship);
}
// The compass panel's middle follows the current ship, which adding and deleting change.
void HookRefresh() {
  if (!World) return;
  World->DrawHeading();
  World->Refresh();
}
void HookNextShip() {
  if (World) World->NextShip(1);
}
void HookShowPoints(int side) {
  if (shown) shown->ShowPointsOf(side);
}

void DrawShownSidePanel() {
  if (shown) shown->DrawSidePanel();
}

template <typename T>
T* Made(T* control, const char* failure) {
  if (!control) ErrorExit(1, "%s", failure);
  return control;
}

Region* LabelArea(int x1, int y1, int x2, int y2, int id, int hotkey) {
  return new Region(x1, y1, x2, y2, static_cast<uint8_t>(id), hotkey, BuilderLabelCallback, 3);
}

// Over the ship's name the pointer is the battle screen's sails, over its crew the sailor.
// No other area of the builder carries this callback; one that did would show the filled
// cross the battle screen gives areas without a shape of their own.
int ShipFieldCursorCallback(Region* area, int leaving) {
  if (leaving) SetBattleCursor(BattleCursor::kArrow);
  else if (area->id == kBuilderName) SetBattleCursor(BattleCursor::kSails);
  else if (area->id == kBuilderQuality) SetBattleCursor(BattleCursor::kSailor);
  else SetBattleCursor(BattleCursor::kFilledCross);
  return 1;
}

}  // namespace

// AddControls and RemoveControls both walk this list, so a control added here is handled by both.
// Two hotkeys occur twice in it: 0x2000 for del and wind[1], 0x2E00 for wind[2] and quality. The
// chest is left out because it exists only in the full-map view.
std::vector<CtrlHeader*> BuilderScreen::Controls() const {
  return {era, flags[0], flags[1], scroll[0], scroll[1], scroll[2], scroll[3], add, fullMap, del,
          wind[0], wind[1], wind[2], name, quality, background, save, quit, next};
}

BUILDSCEN::~BUILDSCEN() {
  // The screen is made by CreateWindow, so a builder that never got that far has installed no
  // hooks and has nothing to release.
  if (!screen) return;
  // The callbacks go first, while shown and World are still valid. World is deleted before the
  // window it was initialised with.
  SetBuilderSidePanel(nullptr);
  InstallBuilderBoardHooks(BuilderBoardHooks{});
  shown = nullptr;
  delete World;
  World = nullptr;
  // The tables belong to the sides; the window must not free them.
  for (PLAYER* p : {&player1, &player2}) {
    screen->window->RemoveControl(p->classTable.get(), true);
    screen->window->RemoveControl(p->shipTable.get(), true);
  }
  // The chest is not among Controls(), so it is deleted by itself; when there is none the pointer
  // is null and the delete does nothing.
  delete screen->chest;
  delete screen->window;
}

void BUILDSCEN::AddControls() {
  Window* w = screen->window;
  for (CtrlHeader* c : screen->Controls()) w->AddControl(c);
  for (PLAYER* p : {&player1, &player2}) {
    w->AddControl(p->classTable.get());
    w->AddControl(p->shipTable.get());
  }
}

// Takes the controls out of the window but keeps the objects: the pointers in screen and the
// players' tables stay usable, so AddControls can put the same ones back.
void BUILDSCEN::RemoveControls() {
  Window* w = screen->window;
  for (CtrlHeader* c : screen->Controls()) w->RemoveControl(c, false);
  for (PLAYER* p : {&player1, &player2}) {
    w->RemoveControl(p->classTable.get(), false);
    w->RemoveControl(p->shipTable.get(), false);
  }
}

// Clears kFlagOn on both tables of the active side before setting it on the given one, so that
// only one of the two is on afterwards. The caller should pass a table of the active side, since
// the other side's tables are not touched here.
void BUILDSCEN::TurnOnTable(Table& table) {
  for (Table* t : {&ActiveClassTable(), &ActiveShipTable()}) t->flags &= static_cast<uint16_t>(~kFlagOn);
  table.flags |= kFlagOn;
}

void BUILDSCEN::CreateWindow() {
  screen = std::make_unique<BuilderScreen>();
  BuilderScreen& s = *screen;
  // The palette is faded here and brought back by the FadePalette near the end, so the palette
  // change and the piecemeal drawing in between are not seen.
  FadePalette(0, 0, 256, 16);
  SetPalette(5);
  kit::SelectImageLibrary(kBuilderLibrary);
  s.window = Made(new Window(0, 0, 639, 479, 1, kBackground, 0, 3, false), "Unable to allocate memory for Create Window.");
  s.window->CreateBlastBuffer();

  // The era area carries the era in its id, 1 for the revolutionary era and 2 for the other.
  s.era = LabelArea(456, 13, 624, 39, era == kEraRevolutionary ? 1 : 2, 0x1200);
  s.flags[0] = new msBitmap(452, 71, 547, 135, kBuilderFlag1, kActiveFlags, 4, 0x7800, nullptr, 3);
  s.flags[1] = new msBitmap(452, 160, 547, 224, kBuilderFlag2, kActiveFlags, 4, 0x7900, nullptr, 2);
  s.flags[1]->SetIndex(player2.nation);
  s.scroll[0] = new Button(36, 457, 54, 475, 9, 242, 140, 0, nullptr, false, 3);
  s.scroll[1] = new Button(12, 457, 30, 475, 10, 230, 128, 0, nullptr, false, 3);
  s.scroll[2] = new Button(352, 457, 370, 475, 11, 242, 140, 0, nullptr, false, 3);
  s.scroll[3] = new Button(328, 457, 346, 475, 12, 230, 128, 0, nullptr, false, 3);
  s.add = LabelArea(65, 457, 108, 479, kAreaAdd, 0x1E00);
  s.fullMap = LabelArea(438, 0, 444, 338, kBuilderFullMap, 0x2100);
  s.del = LabelArea(387, 456, 446, 478, kAreaDelete, 0x2000);

  // Both sides' tables share their places, so each keeps what lies under it to hand over to
  // the other side's.
  for (PLAYER* p : {&player1, &player2}) {
    p->classTable->SetDrawMethod(2, true);
    p->shipTable->SetDrawMethod(2, true);
  }
  // The active side and the table flag must agree: side 1 begins active, with its class table on.
  activeSide = 1;
  player1.classTable->flags |= kFlagOn;

  s.name = new Region(328, 371, 482, 383, kBuilderName, 0x3100, ShipFieldCursorCallback, 1 | kFlagEnabled);
  s.quality = new Region(565, 371, 596, 383, kBuilderQuality, 0x2E00, ShipFieldCursorCallback, 1 | kFlagEnabled);
  s.background = LabelArea(191, 457, 302, 479, kAreaBackground, 0x3000);
  s.save = LabelArea(489, 456, 534, 470, kAreaSave, 0x1F00);
  s.quit = LabelArea(584, 456, 627, 474, kAreaQuit, 0x2D00);
  s.next = new Region(10, 25, 39, 44, kBuilderNext, 0, nullptr, 1 | kFlagEnabled);
  s.wind[0] = new Region(515, 272, 630, 287, kBuilderVelocity, 0x2F00, nullptr, kFlagEnabled);
  s.wind[1] = new Region(515, 290, 630, 303, kBuilderDirection, 0x2000, nullptr, kFlagEnabled);
  s.wind[2] = new Region(515, 307, 630, 320, kBuilderChange, 0x2E00, nullptr, kFlagEnabled);
  // Without a status the panel keeps the defaults of WINDCOND, 3, 2 and 3, which read "Normal
  // Breeze", "East" and "4".
  if (Status) wind.FromStatus(*Status);
  AddControls();
  s.window->Load(false);

  // Set before the side panel and the hooks are installed, because their functions do nothing
  // while shown is null.
  shown = this;
  SetBuilderSidePanel(DrawShownSidePanel);
  BuilderBoardHooks hooks;
  hooks.screenToWorld = HookScreenToWorld;
  hooks.centerOnShip = HookCenterOnShip;
  hooks.refresh = HookRefresh;
  hooks.nextShip = HookNextShip;
  hooks.showPoints = HookShowPoints;
  InstallBuilderBoardHooks(hooks);
  World = new (std::nothrow) WORLD;
  if (!World) ErrorExit(1, "\n  WORLD not created! \n");
  // The map covers x 0 to 437 and y 0 to 337, just left of the full-map strip that starts at x
  // 438.
  World->Init(s.window, 0, 437, 0, 337, kBuilderMaxShips);
  World->MovePanel(325, 237);

  s.window->Blast(0, -1);
  for (int side = 0; side < 2; ++side) {
    PLAYER& p = Side(side + 1);
    s.pointsBack[side].SetMethod(2, true, kPointsW, kPointsH);
    // The backgrounds are taken after the window's picture is up and before any text is printed.
    // Taken later, they would hold old text, and each Restore would bring it back.
    s.pointsBack[side].TakeIfNeeded(p.pointsX - 2, p.pointsY + 15, kPointsW, kPointsH);
    s.nameBack[side].SetMethod(2, true, kNameBackW, kNameBackH);
    s.nameBack[side].TakeIfNeeded(kNameBackX, kNameBackY[side], kNameBackW, kNameBackH);
    s.windBack[side].SetMethod(2, true, kWindW, kWindH);
  }
  for (int f = 0; f < 3; ++f) {
    s.windBack[f].SetMethod(2, true, kWindW, kWindH);
    // The y passed is the field's lowest row: for field 0 it is 272 + 15 - 1 = 286. DrawWindField
    // must restore with the same four numbers.
    s.windBack[f].TakeIfNeeded(kWindX, kWindY[f] + kWindH - 1, kWindW, kWindH);
  }
  // Filled only now, on the clean window, so that what the tables keep from under them is the
  // bare parchment.
  FillClassList(*player1.classTable, player1.nation);
  player1.classTable->Draw();
  player1.shipTable->Draw();
  // Only side 2 needs the inactive picture, as side 1 starts as the active one.
  ShowFlag(2, kInactiveFlags[player2.nation & 3]);
  ShowNationName(1, true);
  ShowNationName(2, false);
  World->Refresh();
  for (int f = 0; f < 3; ++f) DrawWindField(f);
  BuilderLabelCallback(s.era, 0);
  // The labels are painted by the same callback the areas use for the mouse, so it is called by
  // hand to make them appear before the mouse has moved over them.
  for (Region* r : {s.add, s.del, s.background, s.save, s.quit}) BuilderLabelCallback(r, 1);
  ShowPointsOf(1);
  ShowPointsOf(2);
  FadePalette(1, 0, 256, 16);
  s.lastUsed = s.flags[0];
}

// Puts the bare background back before printing, since a shorter word would otherwise leave the
// end of a longer one standing. Field 0 is the velocity, 1 the direction and any other value the
// change. With velocity 3, field 0 prints "Normal Breeze" at 519, 274.
void BUILDSCEN::DrawWindField(int field) {
  BuilderScreen& s = *screen;
  s.windBack[field].Restore(kWindX, kWindY[field] + kWindH - 1, kWindW, kWindH);
  const char* text = field == 0   ? WINDCOND::VelocityName(wind.velocity)
                     : field == 1 ? WINDCOND::DirectionName(wind.direction)
                                  : WINDCOND::ChangeName(wind.change);
  kit::HiddenCursor hidden;
  kit::SelectFont(1);
  FontJustify(-1, 1);
  platform::SetColor(255);
  PrintText(text, kWindX + 4, kWindY[field] + 2);
}

// Paints a flag picture at the corner of the side's selector without going through the control, so
// the selector's current index stays as it was. SelectSide depends on this when it reads the
// nation back. A picture that cannot be shown ends the program.
void BUILDSCEN::ShowFlag(int side, int32_t reference) {
  msBitmap* selector = screen->flags[side == 2 ? 1 : 0];
  kit::HiddenCursor hidden;
  const std::string name = kit::ImageName(kBuilderLibrary, reference);
  platform::MoveTo(selector->x1, selector->y1);
  const int e = kit::DisplayPicture(kBuilderLibrary, name, 3);
  if (e < 0) ErrorExit(1, "fgi_loadpcx() [%s] error %d [%s,%d]\n", name.c_str(), e, "byos", 1206);
}

// Reads the nation from the player, so the caller must store a new nation first. The mask keeps
// the index within the four names: a nation of 5 would print as 1, "British".
void BUILDSCEN::ShowNationName(int side, bool highlight) {
  const int i = side == 2 ? 1 : 0;
  screen->nameBack[i].Restore(kNameBackX, kNameBackY[i], kNameBackW, kNameBackH);
  kit::HiddenCursor hidden;
  kit::SelectFont(4);
  FontJustify(-1, 1);
  platform::SetColor(highlight ? 255 : 2);
  PrintText(kNationNames[Side(side).nation & 3], kNameBackX + 4, kNameY[i] + 4);
}

void BUILDSCEN::ShowPointsOf(int side) {
  // ShowPointsOf can be reached through the board hook, so it returns quietly when no window has
  // been created.
  if (!screen) return;
  const int i = side == 2 ? 1 : 0;
  const PLAYER& p = Side(side);
  // This rectangle must match the one taken in CreateWindow; if the points are moved or given more
  // room, both places change together.
  screen->pointsBack[i].Restore(p.pointsX - 2, p.pointsY + 15, kPointsW, kPointsH);
  kit::HiddenCursor hidden;
  kit::SelectFont(4);
  FontJustify(-1, 1);
  platform::SetColor(255);
  PrintOutlinedText(std::to_string(p.points).c_str(), p.pointsX, p.pointsY, 0);
}

// Makes a side active, or gives the active side a new nation. The nation is whatever picture the
// side's flag selector shows now. A change of side dims the other side's flag and name and swaps
// the tables, while the same side only gets its name and class list renewed. Either way both
// tables are drawn last.
void BUILDSCEN::SelectSide(int side) {
  const int nation = screen->flags[side == 2 ? 1 : 0]->current;
  Side(side).nation = nation;
  if (side != activeSide) {
    const int other = side == 1 ? 2 : 1;
    msBitmap* otherFlag = screen->flags[other - 1];
    otherFlag->flags &= static_cast<uint16_t>(~kFlagOn);
    ShowFlag(other, kInactiveFlags[Side(other).nation & 3]);
    ShowNationName(other, false);
    ShowNationName(side, true);
    // Changed before UpdateActiveSide, so that ActiveClassTable and ActiveShipTable no longer mean
    // the side being left.
    activeSide = static_cast<uint8_t>(side);
    UpdateActiveSide(side, nation);
  } else {
    ShowNationName(side, true);
    FillClassList(*Side(side).classTable, nation);
  }
  Side(side).classTable->Draw();
  Side(side).shipTable->Draw();
}

// Both sides' tables occupy the same places, so the old side's must give back their backgrounds
// before the new side's are drawn. The old class list is cleared because it is filled again from
// the nation on return. The old ship table keeps its rows, which are that side's ships.
void BUILDSCEN::UpdateActiveSide(int side, int nation) {
  for (PLAYER* p : {&player1, &player2})
    if (p != &Side(side)) {
      p->classTable->RestoreBackground();
      p->classTable->Clear();
      p->classTable->flags &= static_cast<uint16_t>(~kFlagOn);
      p->shipTable->RestoreBackground();
      p->shipTable->flags &= static_cast<uint16_t>(~kFlagOn);
    }
  FillClassList(*Side(side).classTable, nation);
  Side(side).classTable->flags |= kFlagOn;
  Side(side).shipTable->RestoreBackground();
}

void BUILDSCEN::DrawSidePanel() {
  if (!Status || !ShipHdr) return;
  // The board calls this through a callback, possibly while another image library is selected, so
  // the builder's own is chosen again.
  kit::SelectImageLibrary(kBuilderLibrary);
  platform::SetColor(255);
  kit::HiddenCursor hidden;
  // With no ship in either table the current ship index refers to nothing, so the ship is looked
  // up only when at least one table has a row.
  if (player1.shipTable->Count() || player2.shipTable->Count()) {
    const SHIPCLASS& ship = *ShipItem(ShipHdr.get(), Status->currentShip);
    platform::MoveTo(10, 25);
    kit::DisplayPicture(kBuilderLibrary, kit::ImageName(kBuilderLibrary, kPanelFlags[ship.nation & 3]), 3);
    kit::SelectFont(6);
    FontJustify(-1, 1);
    PrintText(ship.side == 2 ? "Side 2" : "Side 1", 10, 65);
  }
  if (fullMapDepth) {
    platform::MoveTo(593, 10);
    kit::DisplayPicture(kBuilderLibrary, "SCNCHEST.PCX", 3);
  }
}

// Repaints the flags, names, points, tables, wind fields and labels from the present state. It
// draws neither the map nor the side panel over it.
void BUILDSCEN::RedrawPanels() {
  BuilderScreen& s = *screen;
  for (int side = 1; side <= 2; ++side) {
    msBitmap* flag = s.flags[side - 1];
    // The active flag is drawn by its own control, which knows the chosen picture; the other
    // side's is painted over in its inactive form.
    if (side == activeSide) flag->Display(false);
    else ShowFlag(side, kInactiveFlags[Side(side).nation & 3]);
    ShowNationName(side, side == activeSide);
    ShowPointsOf(side);
  }
  ActiveClassTable().Draw();
  ActiveShipTable().Draw();
  for (int f = 0; f < 3; ++f) DrawWindField(f);
  BuilderLabelCallback(s.era, 0);
  for (Region* r : {s.add, s.del, s.background, s.save, s.quit}) BuilderLabelCallback(r, 1);
}
