/*
 * Runs one side's repairs ship by ship, using the repair rules to decide what can be mended.
 * RepairResolution builds the screen, Setup makes its window and item regions, and Resolve walks
 * the side's ships. A single damaged item is mended with a notice; otherwise ChooseItem loops
 * until TryRepair accepts a click or the player leaves. The region callback feeds Hover, whose
 * hovered_ decides whether a click counts. Much of the code finds its ship through
 * Status->currentShip, which Resolve sets first.
 */
#include "battlescreen/repairs.h"

#include <string>

#include "battle/globals.h"
#include "battlescreen/repairs_rules.h"
#include "battlescreen/repairs_screen.h"
#include "battlescreen/side_screen_hooks.h"
#include "platform/bitmap.h"
#include "platform/video.h"
#include "services/error.h"
#include "services/font.h"
#include "services/palettes.h"
#include "toolkit/click.h"
#include "toolkit/kit.h"
#include "toolkit/msgbox.h"
#include "toolkit/text_field.h"

namespace {

using namespace repairs;

constexpr int32_t kBackground = 12;
constexpr int32_t kBlankLabel = 269;
constexpr int kLabelWidth = 274, kLabelHeight = 35;
constexpr int kRepairPalette = 4, kBattlePalette = 1;
constexpr int kAltX = 0x2D00, kAltP = 0x1900;
constexpr int kNameRoom = 23;  // characters
constexpr const char* kPlace = "repairs";
constexpr int kPictureLine = 902;

// The item regions in id order.
constexpr struct {
  int x1, y1, x2, y2;
} kItemAreas[8] = {{4, 2, 284, 26},     {179, 26, 459, 50},   {354, 2, 634, 26},    {0, 259, 224, 307},
                   {227, 259, 288, 307}, {415, 259, 639, 307}, {350, 259, 411, 307}, {209, 339, 431, 430}};

// Needs ShipHdr and Status to be present and currentShip to be a valid index; it checks none of
// them.
SHIPCLASS& CurrentShip() { return *ShipItem(ShipHdr.get(), Status->currentShip); }

}  // namespace

RepairRegion::RepairRegion(int32_t left, int32_t top, int32_t right, int32_t bottom, uint8_t item, REPAIRS* owner)
    : Region(left, top, right, bottom, item, 0, RepairRegionCallback, kFlagOn), screen(owner) {}

// The downcast holds because Setup installs this callback only through RepairRegion's constructor.
int RepairRegionCallback(Region* region, int leaving) {
  auto* item = static_cast<RepairRegion*>(region);
  if (item->screen) item->screen->Hover(item->id, leaving != 0);
  return 1;
}

void RepairResolution(int side) {
  if (!Status || !ShipHdr) return;
  // The inner block destroys the repair screen, and its window with it, before the battle screen
  // is composed again.
  int shown = 0;
  {
    REPAIRS screen(side);
    screen.Setup();
    shown = screen.Resolve();
  }
  side_screens::SetCursor(side_screens::Cursor::kArrow);
  // When no ship was shown the battle picture was not replaced, so no fade or new composition is
  // needed.
  if (shown == 0) return;
  FadePalette(0, 0, 256, 16);
  SetPalette(kBattlePalette);
  if (side_screens::Hooks().composeBattleScreen) side_screens::Hooks().composeBattleScreen(true);
  FadePalette(1, 0, 256, 16);
}

REPAIRS::~REPAIRS() { delete window_; }

void REPAIRS::Setup() {
  kit::SelectImageLibrary(crew::kStatsLibrary);
  icons_ = std::make_unique<crew::IconStrip>("REPAIRS", kPlace, 371, kPictureLine);
  window_ = new Window(0, 0, 639, 479, 1, kBackground, 0, 3, false);
  for (int i = 0; i < 8; ++i) {
    const auto& a = kItemAreas[i];
    // The id is the index plus one, so it equals the repair item's code; kItemAreas must keep the
    // order of the Item enum.
    window_->AddControl(new RepairRegion(a.x1, a.y1, a.x2, a.y2, static_cast<uint8_t>(i + 1), this));
  }
}

int REPAIRS::Resolve() {
  // Both sides' ranges come from the ship table: side 1's ships first.
  const int split = ShipHdr->side1Count;
  // With 3 ships on side 1 and 7 in all, side 1 takes indices 0..2 and side 2 takes 3..6.
  const int first = side_ == 1 ? 0 : split;
  const int end = side_ == 1 ? split : ShipHdr->count;
  int shown = 0;
  for (int i = first; i < end && i < ShipHdr->count; ++i) {
    SHIPCLASS& ship = *ShipItem(ShipHdr.get(), i);
    if (!MendsThisTurn(ship)) continue;
    // Set before any drawing, since ShowNewShip, Hover and TryRepair all read the ship through it.
    Status->currentShip = static_cast<int8_t>(i);
    int last = kNoItem;
    const int count = CountRepairable(ship, last);
    if (count == 0) continue;
    ++shown;
    FadePalette(0, 0, 256, 16);
    // The ship is drawn and the palette changed between the two fades.
    ShowNewShip();
    SetPalette(kRepairPalette);
    FadePalette(1, 0, 256, 16);
    // With exactly one item found, last names it, so no choice is needed.
    if (count == 1) {
      MsgBox box(0);
      box.SetImages(kBoxImagesSecond);
      std::string edit;
      box.ShowMsg("Repair Resolution", RepairNotice(last, ship.name).c_str(), kBoxOk, &edit, 20);
      ApplyRepair(ship, last);
    } else {
      // Clears the previous ship's choice; a selection left over would stop Hover from blanking
      // labels and resetting hovered_.
      selection_ = 0;
      hovered_ = 0;
      ChooseItem();
    }
  }
  return shown;
}

// Alt-X leaves without mending anything. A click on an item that TryRepair turns down keeps the
// loop going.
void REPAIRS::ChooseItem() {
  bool done = false;
  while (!done) {
    event_.key = 0;
    event_.buttons = 0;
    CtrlHeader* hit = window_->GetEvent(event_, true, false, false);
    int id = 0;
    if (hit) {
      id = hit->id;
    } else if (event_.buttons != 0 && window_->hovered) {
      // A button event may come without a returned control; the region under the mouse is then
      // taken as the target.
      id = window_->hovered->id;
    } else if (event_.key == kAltP) {
      ScreenShot();
    } else if (event_.key == kAltX) {
      done = true;
    }
    if (id >= kFore && id <= kHull) done = TryRepair(id);
  }
}

bool REPAIRS::TryRepair(int item) {
  WinPoint released;
  WaitForRelease(released);
  // Hover sets hovered_ only for items that may be mended, so a click on a missing or undamaged
  // item is refused here.
  if (item != hovered_) return false;
  selection_ = static_cast<int8_t>(item);
  ApplyRepair(CurrentShip(), item);
  return true;
}

// On leaving, the label is blanked only while nothing is chosen, so the label of the chosen item
// stays up.
void REPAIRS::Hover(uint8_t item, bool leaving) {
  if (leaving) {
    if (selection_ == 0) {
      ShowBlankLabel();
      hovered_ = 0;
    }
    side_screens::SetCursor(side_screens::Cursor::kArrow);
    return;
  }
  side_screens::SetCursor(side_screens::Cursor::kFilledCross);
  const Label label = LabelFor(CurrentShip(), item);
  if (label.mayRepair) hovered_ = item;
  ShowLabel(label.picture, kLabelWidth, kLabelHeight);
}

void REPAIRS::ShowNewShip() {
  crew::ScreenBuffer buffer("*****>>>Unable to define VB for Repair Screen! (ShowNewShip())\n");
  SHIPCLASS& ship = CurrentShip();
  // The percentages are brought up to date before the tallies are drawn from the ship.
  UpdateDamagePctg(ship);
  crew::ShowStatsPicture(kBackground, 0, 0, true, kPlace, kPictureLine);
  crew::DrawDamageTallies(*icons_, ship, buffer.Handle());
  crew::DrawShipName(ship.name, kNameRoom);
  crew::ShowStatsPicture(crew::SideFlagPicture(ship), 149, 452, true, kPlace, kPictureLine);
  kit::SelectFont(4);
  platform::SetColor(255);
  FontJustify(0, 0);
  PrintOutlinedText("Main Sails", 319, 63, 0);
  FontJustify(-1, 0);
  PrintOutlinedText("Fore Sails", 4, 40, 0);
  FontJustify(1, 0);
  PrintOutlinedText("Mizzen Sails", 633, 40, 0);
  buffer.Paste();
}

// Loads the label into a temporary surface, pastes it without its see-through colour and restores
// the previous drawing target.
void REPAIRS::ShowLabel(int32_t picture, int width, int height) {
  const int handle = platform::VBDefine(nullptr, width, height);
  if (handle < 0) ErrorExit(1, "*****>>>Unable to define VB for Repair Screen! (ShowLabel())\n");
  const int before = platform::VBCurrent();
  platform::SetTransparent(crew::kLabelTransparent, true);
  platform::VBMakeCurrent(handle);
  platform::MoveTo(0, 0);
  const int result = kit::LoadPicture(crew::kStatsLibrary, kit::ImageName(crew::kStatsLibrary, picture),
                                      kit::kPlaceAtCursor | kit::kKeepPalette);
  if (result != 0) {
    platform::VBRelease(handle);
    ErrorExit(1, "fgi_loadpcx() error %d [%s,%d]\n", result, kPlace, 1163);
  }
  {
    kit::HiddenCursor hidden;
    // The position is the lower-left corner: a label of 274 by 35 lands at x 182 with its bottom
    // at row 167, so its top is row 133, where ShowBlankLabel draws.
    platform::VBPasteTransparent(handle, platform::Rect{0, width - 1, 0, height - 1}, 319 - width / 2, 132 + height);
  }
  platform::SetTransparent(crew::kLabelTransparent, false);
  platform::VBRelease(handle);
  if (before != platform::kScreenHandle) platform::VBMakeCurrent(before);
  else platform::VBClose();
}

void REPAIRS::ShowBlankLabel() { crew::ShowStatsPicture(kBlankLabel, 182, 133, false, kPlace, kPictureLine); }
