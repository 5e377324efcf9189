/*
 * Runs the crew status screen as a loop that turns each event into an action id and dispatches it
 * until leave_ is set. The first station picked becomes the giver and the next one the receiver;
 * crew::MoveCrew applies the rules, and ShowNewShip then repaints the whole frame. The ship shown
 * is looked up through Status->currentShip on each use, so a change of ship takes effect by
 * writing that index and redrawing. CreateWindow must come before Run, which needs the window, its
 * regions and the icons.
 */
#include "battlescreen/crew_screen.h"

#include <string>

#include "battle/globals.h"
#include "battlescreen/crew_screen_window.h"
#include "battlescreen/side_screen_hooks.h"
#include "platform/video.h"
#include "services/error.h"
#include "services/font.h"
#include "services/palettes.h"
#include "toolkit/click.h"
#include "toolkit/edit_text.h"
#include "toolkit/key_routing.h"
#include "toolkit/kit.h"
#include "toolkit/msgbox.h"
#include "toolkit/window.h"

namespace {

using namespace crew;

constexpr int kCrewPalette = 4;
constexpr int kBattlePalette = 1;
constexpr int32_t kBackground = 243;
constexpr int32_t kCriticalTitle = 1616;
constexpr int kAltX = 0x2D00, kAltF = 0x2100, kAltP = 0x1900;
constexpr int kAltG = 0x2200, kAltA = 0x1E00, kAltB = 0x3000, kAltR = 0x1300;
constexpr int kLabelFont = 4, kAmountFont = 3;

// Ids of the screen's actions (the regions' ids and the keys' meanings).
enum Action { kNothing = 0, kExit = 6, kOtherSide = 7, kTyped = 8, kPercentOrMen = 9, kNext = 10, kPrevious = 11,
              kCritical = 13, kStripId = 5 };

struct StationPlace {
  const char* label;
  int x, y;
};
// Indexed directly by station id, so the blank row 0 keeps the labels in step with the ids.
// Coordinates match those ShowLabels uses, so a recoloured label lands exactly on the old one.
const StationPlace kStationPlaces[5] = {{"", 0, 0},
                                        {"Crew On Guns", 102, 341},
                                        {"Crew Aloft", 174, 119},
                                        {"Boarding Party", 232, 152},
                                        {"Crew On Repairs", 413, 152}};

int SideOfShip(int index) { return ShipHdr && index >= ShipHdr->side1Count ? 2 : 1; }

// A station takes men only if there is work for them: a gun left, rigging left, or damage to
// repair. ShipHasDamage reads stored percentages, so they are refreshed first.
bool MayReceive(SHIPCLASS& ship, int station) {
  switch (station) {
    case kGuns: return ship.current.cannonTotal != 0 || ship.current.carronadeTotal != 0;
    case kAloft: return ship.current.riggingTotal != 0;
    case kBoarding: return true;
    case kRepairs: UpdateDamagePctg(ship); return ShipHasDamage(ship);
    default: return false;
  }
}

Region* MakeRegion(int x1, int y1, int x2, int y2, uint8_t id, int32_t hotkey, uint16_t flags, const char* name) {
  auto* region = new Region(x1, y1, x2, y2, id, hotkey, CrewRegionHover, flags);
  if (!region) ErrorExit(1, "Unable to allocate memory for %s Region in CREW.\n", name);
  return region;
}

}  // namespace

void ShowCrewStatus(int mode) {
  // Ship() dereferences the current index without a check, so an index outside the table has to be
  // turned away here.
  if (!Status || !ShipHdr || Status->currentShip < 0 || Status->currentShip >= ShipHdr->count) return;
  UpdateCrewPctg(*ShipItem(ShipHdr.get(), Status->currentShip));
  STATSCRN screen;
  screen.CreateWindow();
  screen.Run();
  screen.Close(mode);
}

STATSCRN::~STATSCRN() { delete crewWin_; }

SHIPCLASS& STATSCRN::Ship() const { return *ShipItem(ShipHdr.get(), Status->currentShip); }

void STATSCRN::FillVB() { icons_ = std::make_unique<IconStrip>("STATSCRN", "crew", 677, 1926); }

void STATSCRN::CreateWindow() {
  kit::SelectImageLibrary(kStatsLibrary);
  FillVB();
  crewWin_ = new Window(0, 0, 639, 479, 1, kBackground, 0, 3, false);
  stations_[0] = MakeRegion(36, 326, 168, 363, kGuns, 'g', kFlagOn, "rgnGun");
  stations_[1] = MakeRegion(118, 83, 258, 122, kAloft, 'a', kFlagOn, "rgnSail");
  stations_[2] = MakeRegion(156, 137, 305, 173, kBoarding, 'b', kFlagOn, "rgnBoard");
  stations_[3] = MakeRegion(332, 137, 494, 173, kRepairs, 'r', kFlagOn, "rgnRepair");
  // Starts with no flags set; ShowNewShip switches it on only for a ship that has a last critical
  // hit.
  critical_ = MakeRegion(224, 237, 410, 253, kCritical, 'c', 0, "rgnCritical");
  for (Region* r : stations_) crewWin_->AddControl(r);
  crewWin_->AddControl(critical_);
  strip_ = new Region(186, 445, 488, 475, kStripId, 0, CrewRegionHover, kFlagOn);
  exit_ = new Region(580, 451, 639, 479, kExit, kAltX, CrewRegionHover, kFlagOn);
  flag_ = new Region(149, 452, 175, 468, kOtherSide, kAltF, CrewRegionHover, kFlagOn);
  crewWin_->AddControl(strip_);
  crewWin_->AddControl(exit_);
  crewWin_->AddControl(flag_);
  if (SideOfShip(Status->currentShip) != Status->side) {
    otherSide_ = true;
    percent_ = !percent_;
    MarkOtherSide(true);
  }
  // The frame is painted and the palette swapped between fading out and fading in, so the new
  // picture isn't seen in the old colours.
  FadePalette(0, 0, 256, 16);
  ShowNewShip();
  SetPalette(kCrewPalette);
  FadePalette(1, 0, 256, 16);
}

void STATSCRN::MarkOtherSide(bool on) {
  for (Region* r : stations_) {
    if (on) r->flags |= kOtherSideFlag;
    else r->flags &= static_cast<uint16_t>(~kOtherSideFlag);
  }
}

// A control that took the event wins, then a click on the hovered region, then the key. On the
// strip, button value 1 steps back and 2 steps forward; any other value does nothing.
int STATSCRN::IdOfEvent(CtrlHeader* hit) const {
  if (hit) return hit->id;
  if (event_.buttons != 0 && crewWin_->hovered) {
    const Region* r = crewWin_->hovered;
    if (r->id == kStripId) return event_.buttons == 1 ? kPrevious : event_.buttons == 2 ? kNext : kNothing;
    return r->id;
  }
  switch (event_.key) {
    case keys::kEsc: return kExit;
    case keys::kTab: return kOtherSide;
    case keys::kSpace: return kPercentOrMen;
    case keys::kRight: return kNext;
    case keys::kLeft: return kPrevious;
    case kAltG: return kGuns;
    case kAltA: return kAloft;
    case kAltB: return kBoarding;
    case kAltR: return kRepairs;
    case keys::kBackspace: case keys::kDel: return kTyped;
    case kAltP: ScreenShot(); return kNothing;
    default: return event_.key >= '0' && event_.key <= '9' ? kTyped : kNothing;
  }
}

void STATSCRN::Run() {
  leave_ = false;
  while (!leave_) {
    // Key and buttons are cleared on each pass because the handlers read them again later; a
    // leftover button would decide the amount of a move made by key.
    event_.key = 0;
    event_.buttons = 0;
    CtrlHeader* hit = crewWin_->GetEvent(event_, true, false, false);
    Dispatch(IdOfEvent(hit));
  }
}

void STATSCRN::Dispatch(int id) {
  switch (id) {
    case kGuns: case kAloft: case kBoarding: case kRepairs:
      if (Status->running && !otherSide_) SelectStation(id);
      break;
    case kExit:
      // Esc with a number being typed only drops the number, and a second Esc leaves. The Exit
      // region and Alt-X leave at once.
      if (entry_.open && event_.key == keys::kEsc) {
        CloseEntry();
        break;
      }
      side_screens::SetCursor(side_screens::Cursor::kArrow);
      leave_ = true;
      break;
    case kOtherSide:
      if (Status->side2Ships < 1) break;
      CloseEntry();
      // Goes to the first ship of the opposite side. With side1Count 3, ship 1 leads to ship 3,
      // and ship 4 leads to ship 0.
      Status->currentShip = static_cast<int8_t>(SideOfShip(Status->currentShip) == 1 ? ShipHdr->side1Count : 0);
      otherSide_ = !otherSide_;
      MarkOtherSide(otherSide_);
      shipChanged_ = true;
      ShowNewShip();
      break;
    case kTyped:
      if (source_ != kNoStation && !otherSide_) EditAmount(true);
      break;
    case kPercentOrMen:
      if (otherSide_) break;
      percent_ = !percent_;
      // A half-typed number survives the change of unit, but its limit must be worked out anew.
      // The key is zeroed so that EditAmount adds no digit and only caps: 60 men typed with 40
      // percent to spare becomes 40. It runs after ShowNewShip because the repaint covers the edit
      // field.
      if (entry_.open) {
        spare_ = SpareCrew(Ship(), source_, percent_);
        event_.key = 0;
        ShowNewShip();
        EditAmount(true);
      } else {
        ShowNewShip();
      }
      break;
    case kNext: case kPrevious:
      CloseEntry();
      if (StepShip(id)) ShowNewShip();
      break;
    case kCritical: {
      MsgBox box(0);
      box.SetImages(kBoxImagesSecond);
      std::string edit;
      box.ShowTableMsg(kCriticalTitle, Ship().lastCritical, kBoxOk, &edit, 20);
      break;
    }
    default:
      break;
  }
}

// With no giver chosen the station becomes the giver; picking the giver again cancels it; any
// other station is the receiver. Only target_ is reset after a move, so the same giver can send
// men again.
void STATSCRN::SelectStation(int station) {
  const StationPlace& place = kStationPlaces[station];
  kit::SelectFont(kLabelFont);
  FontJustify(0, -1);
  if (station == source_) {
    platform::SetColor(kPlain);
    ShowText(place.label, place.x, place.y, true);
    source_ = kNoStation;
    CloseEntry();
  } else if (source_ == kNoStation) {
    source_ = static_cast<int8_t>(station);
    platform::SetColor(kNeededNow);
    ShowText(place.label, place.x, place.y, true);
  } else if (MayReceive(Ship(), station)) {
    target_ = static_cast<int8_t>(station);
    if (MoveCrew()) ShowNewShip();
    target_ = kNoStation;
  }
}

bool STATSCRN::MoveCrew() {
  int amount = 0;
  // A typed number takes precedence over the button or key that picked the receiver. It is copied
  // out before CloseEntry ends the entry.
  if (entry_.amount != 0) {
    amount = entry_.amount;
    CloseEntry();
  } else if (event_.buttons != 0) {
    amount = AmountOfButtons(event_.buttons, percent_);
  } else {
    amount = AmountOfKey(event_.key, percent_);
  }
  const bool moved = crew::MoveCrew(Ship(), source_, target_, percent_, amount);
  // After a mouse move the receiver's label stays lit while the button is held, since ShowText
  // waits after drawing here. The redraw by SelectStation then returns it to plain.
  if (moved && event_.buttons != 0) {
    const StationPlace& place = kStationPlaces[target_];
    kit::SelectFont(kLabelFont);
    FontJustify(0, -1);
    platform::SetColor(kNeededNow);
    ShowText(place.label, place.x, place.y, false);
  }
  return moved;
}

// Also callable with no editor open. The window gives up the editor before it is deleted, so it
// keeps no pointer to a freed control.
void STATSCRN::CloseEntry() {
  if (editor_) {
    editor_->RestoreBackground();
    crewWin_->RemoveControl(editor_, false);
    delete editor_;
    editor_ = nullptr;
  }
  entry_.Close();
}

void STATSCRN::EditAmount(bool handleKey) {
  if (!handleKey) {
    CloseEntry();
    return;
  }
  // The limit is measured once, when an entry opens; while it stays open, spare_ is reused.
  if (!entry_.open) spare_ = SpareCrew(Ship(), source_, percent_);
  const bool wasOpen = entry_.open;
  // Key returns false for anything but a digit or an erase key, and then only the cap is applied.
  // If the entry is closed afterwards, either the first key was refused or the last digit was
  // erased; only the latter has an editor to remove.
  if (!entry_.Key(event_.key, spare_)) entry_.Cap(spare_);
  if (!entry_.open) {
    if (wasOpen) CloseEntry();
    return;
  }
  if (!editor_) {
    const std::string text = std::to_string(entry_.amount);
    editor_ = new EditText(290, 110, 350, 135, text.c_str(), 3, kTyped, kAmountFont, 0, kNeededNow, kNeededNow,
                           static_cast<uint16_t>(0xFFFE));
    editor_->inputClass = kInputDigits;
    editor_->SetDrawMethod(1, true);
    crewWin_->AddControl(editor_);
    editor_->Draw();
    return;
  }
  if (entry_.amount != 0) {
    editor_->SetText(std::to_string(entry_.amount).c_str());
    editor_->Draw();
  }
}

// Steps within the ship's own side and wraps at its ends. With side1Count 3 and count 5, side 2
// spans 3 to 4, so next from 4 gives 3 and previous from 3 gives 4. A side with one ship returns
// false and changes nothing.
bool STATSCRN::StepShip(int direction) {
  int first = 0, last = 0;
  if (SideOfShip(Status->currentShip) == 1) {
    if (Status->side1Ships < 2) return false;
    last = ShipHdr->side1Count - 1;
  } else {
    if (Status->side2Ships < 2) return false;
    first = ShipHdr->side1Count;
    last = ShipHdr->count - 1;
  }
  int index = Status->currentShip;
  if (direction == kNext) index = index >= last ? first : index + 1;
  else index = index <= first ? last : index - 1;
  Status->currentShip = static_cast<int8_t>(index);
  shipChanged_ = true;
  return true;
}

void STATSCRN::Close(int mode) {
  icons_.reset();
  if (mode != kCrewFromBattle) return;
  FadePalette(0, 0, 256, 16);
  SetPalette(kBattlePalette);
  // The hook is optional, so it is tested before the call. It runs while the screen is faded out.
  if (side_screens::Hooks().composeBattleScreen) side_screens::Hooks().composeBattleScreen(false);
  FadePalette(1, 0, 256, 16);
}

// Waits for the mouse buttons before or after drawing; waiting afterwards keeps the text up while
// a button is held. Empty text prints nothing but still waits.
void STATSCRN::ShowText(const char* text, int x, int y, bool waitFirst) const {
  WinPoint released;
  if (waitFirst) WaitForRelease(released);
  if (text && *text) {
    kit::HiddenCursor hidden;
    platform::MoveTo(x, y);
    FontPrint(text, static_cast<int>(std::char_traits<char>::length(text)));
  }
  if (!waitFirst) WaitForRelease(released);
}

int CrewRegionHover(Region* region, int leaving) {
  using side_screens::Cursor;
  if (leaving) {
    side_screens::SetCursor(Cursor::kArrow);
    return 1;
  }
  switch (region->id) {
    case kStripId: side_screens::SetCursor(Cursor::kThreeSails); break;
    case kExit: case kOtherSide: side_screens::SetCursor(Cursor::kFilledCross); break;
    default:
      // Stations of the other side's ship leave the cursor as it is, since Dispatch accepts no
      // moves there.
      if (region->flags & STATSCRN::kOtherSideFlag) break;
      if (region->id == kRepairs && Status && ShipHdr) {
        SHIPCLASS& ship = *ShipItem(ShipHdr.get(), Status->currentShip);
        UpdateDamagePctg(ship);
        // Shows the same refusal MayReceive would give, before the player clicks.
        if (!ShipHasDamage(ship)) {
          side_screens::SetCursor(Cursor::kProhibition);
          break;
        }
      }
      side_screens::SetCursor(Cursor::kSailor);
      break;
  }
  return 1;
}
