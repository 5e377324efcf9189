// The battle screen's construction: the window with the command panel, its buttons and
// regions, the wheel, the opening targets of a new battle, the map view and the fade-in; and
// the switch between the panel view and the map-only view.
#include <new>
#include <vector>

#include "battle/fire_arcs.h"
#include "battle/globals.h"
#include "battlescreen/board.h"
#include "battlescreen/gamewin.h"
#include "battlescreen/info_panel.h"
#include "battlescreen/plotter_link.h"
#include "battlescreen/world.h"
#include "battlescreen/world_pictures.h"
#include "platform/bitmap.h"
#include "services/error.h"
#include "services/globals.h"
#include "services/palettes.h"
#include "toolkit/bitmap_control.h"
#include "toolkit/button.h"
#include "toolkit/kit.h"
#include "toolkit/window.h"

namespace {

constexpr int kPanelLibrary = 6;  // SHIPICON
constexpr uint16_t kButtonFlags = 3, kRegionFlags = 1;
// Off-screen parking of the controls a view does not show.
constexpr int kAwayX = 640, kAwayY = 480;

// The compass panel's corner in the panel view: 140 pixels in from the board's right and
// bottom edges.
int PanelViewCompassX() { return gw::kPanelViewX2 - 140; }
// With the board's bottom at 479 this gives 339, beside an x of 299, so the compass panel's corner
// is (299, 339).
int PanelViewCompassY(int boardBottom) { return boardBottom - 140; }

// Moves both corners by the same amount, so the size stays; a null control is skipped. The move is
// relative, so each shift away needs exactly one shift back: repeating it moves the control again.
void Shift(CtrlHeader* c, int dx, int dy) {
  if (!c) return;
  c->x1 += dx, c->x2 += dx, c->y1 += dy, c->y2 += dy;
}

// Goes with new (std::nothrow), which yields null instead of throwing when memory runs out. The
// message travels as an argument of "%s", so a percent sign in it is not read as a format.
template <typename T>
T* Made(T* control, const char* failure) {
  if (!control) ErrorExit(1, "%s", failure);
  return control;
}

Button* MakeButton(int x1, int y1, int x2, int y2, uint8_t id, int32_t up, int32_t down, int32_t hotkey, bool toggle,
                   const char* failure) {
  return Made(new (std::nothrow) Button(x1, y1, x2, y2, id, up, down, hotkey, nullptr, toggle, kButtonFlags), failure);
}

Region* MakeRegion(int x1, int y1, int x2, int y2, uint8_t id, int32_t hotkey, Region::Callback callback,
                   const char* failure) {
  return Made(new (std::nothrow) Region(x1, y1, x2, y2, id, hotkey, callback, kRegionFlags), failure);
}

// The wheel's order sectors around its centre: rW0..rW7, then the hub.
struct WheelSector {
  int x1, y1, x2, y2;
  const char* failure;
};
// The eight sectors run clockwise from the top, with the hub last. The order is binding: Init
// gives entry i the id kWheelFirst + i, so the top one is 23 (ahead) and the hub 31 (cancel). With
// the centre at (510, 291) the first sector covers x 498 to 522 and y 237 to 273.
constexpr WheelSector kWheelSectors[9] = {
    {-12, -54, 12, -18, "Error with creating region rW0"}, {18, -42, 42, -18, "Error with creating region rW1"},
    {18, -12, 54, 12, "Error with creating region rW2"},   {18, 18, 42, 42, "Error with creating region rW3"},
    {-12, 18, 12, 54, "Error with creating region rW4"},   {-42, 18, -18, 42, "Error with creating region rW5"},
    {-54, -12, -18, 12, "Error with creating region rW6"}, {-42, -42, -18, -18, "Error with creating region rW7"},
    {-12, -12, 12, 12, "Error with creating region rWC"},
};

// Turns the saved board view into the Dimension control's image index: 3 gives 1, while other
// values or missing settings give 0. ToggleDimension in the event loop saves by the same rule, 3
// for index 1 and 2 for index 0.
int BoardPreferenceIndex() { return GameSettings && GameSettings->boardView == 3 ? 1 : 0; }

// Both broadsides of every ship the player commands aim at the nearest enemy at the start.
void SetOpeningTargets() {
  if (!GameSetup || !ShipHdr || !Status) return;
  // In the other modes the ships keep the targets they already have.
  if (GameSetup->mode != kModeNewScenario && GameSetup->mode != kModeCampaign) return;
  for (int i = 0; i < ShipHdr->count; ++i) {
    SHIPCLASS& ship = ShipHdr->ships[static_cast<size_t>(i)];
    // Side 2 is passed over when the computer plays it; against a human opponent its ships get
    // targets too.
    if (ship.side == 2 && Status->opponent == kOpponentComputer) continue;
    const int nearest = FindNearestShip(i, false, true);
    const bool found = nearest != kNoShip && nearest >= 0 && nearest < ShipHdr->count;
    // Without a usable ship index both broadsides get -1, meaning no target, and the aim is left
    // alone.
    ship.port.target = ship.starboard.target = static_cast<int8_t>(found ? nearest : -1);
    if (!found) continue;
    SetFireAim(ship.port, ship.nation, i);
    SetFireAim(ship.starboard, ship.nation, i);
    // Only the target of the ship now in command is marked on the board. The mark is one bit, set
    // without touching the others, and the redraw flag asks for the ship to be drawn anew.
    if (i == Status->currentShip && ship.side == Status->side) {
      SHIPCLASS& target = ShipHdr->ships[static_cast<size_t>(nearest)];
      target.boardMarks |= 1;
      target.redraw = 1;
    }
  }
}

}  // namespace

// The order of the steps matters: the controls exist before MoveWheel and AddControls use them,
// the window before the map view is given it, and the targets are set before the board is first
// drawn. A failed allocation on the way ends the program through ErrorExit.
void GAMEWIN::Init() {
  kit::SelectImageLibrary(kPanelLibrary);
  WIN = Made(new (std::nothrow) Window(0, 0, 639, 479, 1, 100, 0, 3, false), "Unable to create the battle window.\n");
  WIN->SetBackgroundPos(439, 0);

  AIgControl = MakeButton(523, 402, 560, 439, gw::kAIgControl, 0, 14, 0x2E00, true, "Error new button AIgControl.");
  AImControl = MakeButton(560, 402, 597, 439, gw::kAImControl, 27, 41, 0x3200, true, "Error new button AImControl.");
  Rake = MakeButton(486, 439, 523, 476, gw::kRake, 444, 457, 0x1300, true, "Error new button Rake      .");
  Grapple = MakeButton(523, 439, 560, 476, gw::kGrapple, 239, 252, 0x2200, true, "Error new button Grapple   .");
  shipinfo = MakeButton(449, 402, 486, 439, gw::kShipInfo, 494, 504, 0x1700, false, "Error new button shipinfo.");
  Dimension = Made(new (std::nothrow) msBitmap(486, 402, 523, 439, gw::kDimension, dimensionImages, 3, 0x2000, nullptr,
                                               kButtonFlags),
                   "Error new msBitmap Dimension .");
  Options = MakeButton(597, 402, 634, 439, gw::kOptions, 332, 344, 0x1800, false, "Error new button Options   .");
  EndTurn = MakeButton(449, 439, 486, 476, gw::kEndTurn, 173, 183, 0x1200, false, "Error new button EndTurn   .");
  Save = MakeButton(560, 439, 597, 476, gw::kSave, 469, 482, 0x1F00, false, "Error new button Save      .");
  Quit = MakeButton(597, 439, 634, 476, gw::kQuit, 419, 432, 0x2D00, false, "Error new button Quit      .");
  rTopSail = MakeRegion(571, 50, 629, 86, gw::kTopSail, 0, PanelHover, "Error with creating region rTopSail");
  rMidSail = MakeRegion(561, 87, 639, 147, gw::kMidSail, 0, PanelHover, "Error with creating region rMidSail");
  rBotSail = MakeRegion(550, 148, 639, 188, gw::kBotSail, 0, PanelHover, "Error with creating region rBotSail");
  rCrewArea = MakeRegion(573, 190, 630, 235, gw::kCrewArea, 0, PanelHover, "Error with creating region rCrewArea");
  rPtShot = MakeRegion(483, 377, 510, 396, gw::kPtShot, 0, PanelHover, "Error with creating region rPtShot");
  rStShot = MakeRegion(574, 377, 601, 396, gw::kStShot, 0, PanelHover, "Error with creating region rStShot");
  rPtGun = MakeRegion(453, 346, 532, 372, gw::kPtGun, 0, PanelHover, "Error with creating region rPtGun");
  rStGun = MakeRegion(550, 346, 630, 372, gw::kStGun, 0, PanelHover, "Error with creating region rStGun");
  rHUL = MakeRegion(452, 207, 480, 218, gw::kHull, 0, PanelHover, "Error with creating region rHUL");
  rRIG = MakeRegion(452, 159, 480, 206, gw::kRigging, 0, PanelHover, "Error with creating region rRIG");
  rBall = MakeRegion(483, 205, 572, 217, gw::kBall, 0, PanelHover, "Error with creating region rBall");
  rRange = MakeRegion(511, 219, 540, 228, gw::kRange, 0x1400, nullptr, "Error with creating region rRange");
  rCHEST = MakeRegion(593, 10, 630, 96, gw::kChest, 0, nullptr, "Error with creating region rCHEST");
  rROPE = MakeRegion(439, 0, 443, 479, gw::kRope, 0x1100, PanelHover, "Error with creating region rROPE");
  // One loop makes all nine regions so that ids and table entries stay in step; the first eight go
  // to rW and the ninth, the hub, to rWC.
  for (int i = 0; i < 9; ++i) {
    const WheelSector& s = kWheelSectors[i];
    Region* r = MakeRegion(wheelX + s.x1, wheelY + s.y1, wheelX + s.x2, wheelY + s.y2,
                           static_cast<uint8_t>(gw::kWheelFirst + i), 0, WheelCallback, s.failure);
    if (i < 8)
      rW[i] = r;
    else
      rWC = r;
  }
  stadimeter = MakeButton(496, 153, 533, 179, gw::kStadimeter, 534, 547, 0, true, "Error with creating button stadimeter");
  Dimension->SetIndex(BoardPreferenceIndex());

  chestBuffer = MakeMapBuffer(37, 86, "Chest buffer not created.\n");
  LoadMapPicture(chestBuffer, "chest.pcx", "Chest buffer not created.\n");
  wheelBuffer = MakeMapBuffer(118, 125, "Wheel buffer not created.\n");
  LoadMapPicture(wheelBuffer, "wheel.pcx", "Wheel buffer not created.\n");
  wheelBackBuffer = MakeMapBuffer(118, 125, "whBack buffer not created.\n");

  MoveWheel(gw::kWheelHomeX, gw::kWheelHomeY);
  wheelLabel.clear();
  AddControls(true);
  SetOpeningTargets();

  // From here the opening picture is put together in the window's off-screen buffer. The window,
  // the board and the wheel go in one after another, and Blast then shows them in one piece, so
  // the buffer must live until after that call.
  WIN->CreateBlastBuffer();
  WIN->Load(false);
  World = new (std::nothrow) WORLD;
  if (!World) ErrorExit(1, "\n  WORLD not created! \n");
  World->Init(WIN, 0, gw::kPanelViewX2, 0, 479, ShipHdr ? ShipHdr->count : 0);
  World->board->offBoardArrowsOn = 1;
  // The battle opens in the panel view, so the compass panel stands where every return to that
  // view puts it: a player's presses on the telescope find it in one place all battle long.
  World->MovePanel(PanelViewCompassX(), PanelViewCompassY(479));

  // The palette is faded before the new picture is drawn and faded back only after Blast has put
  // it on the screen, so the player does not see it being built.
  FadePalette(0, 0, 256, 16);
  SetPalette(1);
  if (Status) World->NextShipOfSide(Status->side, 0);
  World->board->Refresh(false, WIN);
  // The wheel stands on the panel from the start.
  DrawWheelLabel(WIN->BlastHandle());
  WIN->Blast(0, -1);
  WIN->FreeBlastBuffer();
  FadePalette(1, 0, 256, 16);
  if (SoundSys) SoundSys->StartMusic();

  // The hooks come last because they reach through the map view, its board, the window and the
  // plotter, which all exist by now. The destructor takes the hooks away first, before it deletes
  // these objects.
  plotter = MakePlotter();
  if (!plotter) ErrorExit(1, "Didn't create Assign Move CLASS");
  InstallSideScreenHooks();
}

// AddControls, RemoveControls and the destructor share this list, so a control that comes and goes
// with the panel must be in it. The destructor deletes these controls itself in the map-only view,
// when the window no longer holds them. The chest, shipinfo, Dimension and the wheel regions are
// absent because they stay in the window in both views.
std::vector<CtrlHeader*> GAMEWIN::PanelControls() const {
  return {AIgControl, AImControl, Options, EndTurn, Rake, Grapple, Save, Quit, rTopSail, rMidSail, rBotSail,
          rCrewArea, rPtShot, rStShot, rPtGun, rStGun, rHUL, rRIG, rBall, rRange, rROPE, stadimeter};
}

void GAMEWIN::AddControls(bool first) {
  if (!WIN) ErrorExit(1, "GameWin::WIN not created. Can't add controls");
  if (first) {
    WIN->AddControl(rCHEST);
    // The panel view has no chest to click, so its region is parked beyond the 640 x 480 screen: x
    // 593 to 630 becomes 1233 to 1270.
    Shift(rCHEST, kAwayX, kAwayY);
    WIN->AddControl(shipinfo);
    WIN->AddControl(Dimension);
    for (Region* r : rW) WIN->AddControl(r);
    WIN->AddControl(rWC);
  } else {
    // Undoes the shifts of RemoveControls: the two buttons return from their parking place and the
    // chest goes back to it. This branch is therefore right only after a RemoveControls.
    Shift(shipinfo, -kAwayX, -kAwayY);
    Shift(Dimension, -kAwayX, -kAwayY);
    Shift(rCHEST, kAwayX, kAwayY);
  }
  for (CtrlHeader* c : PanelControls()) WIN->AddControl(c);
}

// The mirror image of AddControls(false), and the two must alternate, since a second call in a row
// would shift the parked controls once more. The chest comes onto the screen while shipinfo and
// Dimension leave it.
void GAMEWIN::RemoveControls() {
  if (!WIN) ErrorExit(1, "GameWin::WIN not created. Can't remove controls");
  Shift(rCHEST, -kAwayX, -kAwayY);
  Shift(shipinfo, kAwayX, kAwayY);
  Shift(Dimension, kAwayX, kAwayY);
  for (CtrlHeader* c : PanelControls()) WIN->RemoveControl(c, true);
}

void GAMEWIN::SetView(int x1, int x2, int y1, int y2) {
  if (!World || !World->board) return;
  BOARD& board = *World->board;
  board.SetZoom(3);
  board.SetViewRect(x1, x2, y1, y2);
  kit::HiddenCursor hidden;
  // The right edge alone decides which view is meant; the other three values only shape the
  // board's rectangle.
  if (x2 == gw::kPanelViewX2) {
    panelView = 1;
    AddControls(false);
    World->MovePanel(PanelViewCompassX(), PanelViewCompassY(y2));
    // The composite buffer becomes the drawing target, so the panel picture lands in it at column
    // 439, right beside the board. Panel, information and board are then pasted to the screen
    // together.
    platform::VBMakeCurrent(board.compositeBuffer);
    platform::MoveTo(439, 0);
    const int rc = kit::LoadPicture(kPanelLibrary, "bkgnd.pcx", kit::kPlaceAtCursor | kit::kKeepPalette);
    if (rc < 0) ErrorExit(1, "fgi_loadpcx() error %d [%s]\n", rc, "bkgnd.pcx");
    UpdateInfo(board.compositeBuffer, info::kAll);
    board.Compose();
    platform::VBPaste(board.compositeBuffer, {0, 639, 0, 479}, 0, 479);
    Dimension->SetIndex(BoardPreferenceIndex());
    platform::VBClose();
    Dimension->Display(false);
    // The wheel may have been moved in the map-only view. It goes home before its background is
    // saved, because the saved piece has to match the place where the wheel is drawn next.
    MoveWheel(gw::kWheelHomeX, gw::kWheelHomeY);
    // Back on the panel, the wheel stands on the panel picture again, not on the sea.
    SaveWheelBackground(board.compositeBuffer);
    DrawWheelLabel(-1);
  } else if (x2 == gw::kMapViewX2) {
    panelView = 0;
    RemoveControls();
    // 499 is 639 - 140, so the compass panel keeps the same distance from the wider board's right
    // edge as in the panel view.
    World->MovePanel(499, y2 - 140);
    board.Compose();
    DrawChest();
    platform::VBPaste(board.compositeBuffer, {0, 439, 0, 479}, 0, 479);
  }
  platform::VBClose();
  SaveWheelBackground(board.compositeBuffer);
}

void GAMEWIN::DrawChest() {
  const int composite = World && World->board ? World->board->compositeBuffer : -1;
  if (composite < 0 || chestBuffer < 0) return;
  // Rectangle bounds are inclusive: 0 to 36 by 0 to 85 is the whole 37 x 86 picture.
  platform::VBCopy(chestBuffer, {0, 36, 0, 85}, composite, 593, 90);
}

void GAMEWIN::SetButton(int which, int on, int intoBuffer) {
  // The array order has to match gw::kButtonGunnery to gw::kButtonGrapple, which serve as indexes
  // here.
  Button* buttons[4] = {AIgControl, AImControl, Rake, Grapple};
  if (which < 0 || which > 3 || !buttons[which]) return;
  Button* b = buttons[which];
  b->SetState(on != 0);
  // The state is already stored at this point, so a button changed in the map-only view is right
  // when the panel comes back; only the drawing is left out.
  if (!panelView) return;
  if (intoBuffer)
    b->Load(false);
  else
    b->Display(false);
}
