/*
 * Runs the screen where a player starts a cruise with a new captain and ship or resumes a saved
 * one. Init builds the controls and draws them; HandleCampaign then takes events, CommandOf turns
 * each into a control id and OnCommand acts on it until one leaves the screen. The two modes share
 * the same places on the screen, so listMode decides which list is live, what the plate at the
 * bottom shows and what selectedEntry counts: a ship of usRoster or a saved campaign in entries.
 */
#include "campaign/campaign_screen.h"

#include <cstring>
#include <initializer_list>

#include "battle/game_file.h"
#include "battle/game_setup.h"
#include "battle/globals.h"
#include "campaign/begin_cruise.h"
#include "campaign/campaign_upkeep.h"
#include "frontend/front_common.h"
#include "frontend/screens.h"
#include "platform/video.h"
#include "services/error.h"
#include "services/font.h"
#include "services/globals.h"
#include "services/notice.h"
#include "services/palettes.h"
#include "toolkit/button.h"
#include "toolkit/control.h"
#include "toolkit/key_routing.h"
#include "toolkit/kit.h"

namespace {

constexpr int kListFont = 2;
constexpr int kNameFont = 3;
constexpr int kCaptionFont = 4;
constexpr int kScoreNameFont = 1;
constexpr int kScoreFont = 3;
constexpr int kShipLineWidth = 305;
constexpr int kScoreNameWidth = 180;
constexpr int kCampaignPalette = 8;
constexpr int32_t kNamePlate = 203;
constexpr int32_t kResumePlate = 217;
constexpr int32_t kScorePlate = 305;
constexpr int kMaxCaptainName = 29;
constexpr int kShownScores = 10;

const char* const kChooseVessel = "Choose your vessel, Captain:";
const char* const kIdentify = "Identify yourself, Captain:";

CAMPAIGN_SCR* shown = nullptr;

// The nothrow form gives null on failure, so each control can end the game with its own message
// instead of an exception.
template <typename T, typename... Args>
T* Make(const char* failure, Args... args) {
  T* made = new (std::nothrow) T(args...);
  if (!made) ErrorExit(1, "%s", failure);
  return made;
}

// Redraws a region's caption as the pointer comes and goes: white when leaving, the hover colour
// otherwise. The Delete caption appears only while its region carries the captains mark, so it
// stays hidden in ship mode.
int CampaignRegionCaption(Region* region, int leaving) {
  const int colour = leaving ? kInkWhite : kCaptionHover;
  switch (region->id) {
    case kCampDelete:
      if (region->flags & kDeleteMarkCaptains) {
        PrintLabel("Delete", 234, 79, colour, true);
        PrintLabel("Captain", 234, 98, colour, true);
      }
      break;
    case kCampBegin:
      PrintLabel("Begin Cruise", 330, 461, colour, true);
      break;
    case kCampQuit:
      PrintLabel("QUIT", 519, 462, colour, true);
      break;
    default:
      break;
  }
  return 1;
}

// A caption that is written and erased: it keeps what lies under it.
TextField* Label(const char* text, int x, int y, uint8_t id, const char* failure) {
  // The field's rectangle is measured from the text, so another text needs another rectangle;
  // Relabel sees to that.
  const WinRect r = GetTextRect(text, kCaptionFont, x, y, 8, 8);
  TextField* field = Make<TextField>(failure, r.x1, r.y1, r.x2, r.y2, text, id, uint8_t{kCaptionFont}, 0,
                                     uint8_t{kCaptionHover}, uint8_t{kInkWhite}, uint16_t{0});
  field->SetDrawMethod(kDrawBackground, false);
  return field;
}

void Relabel(TextField* field, const char* text, int x, int y) {
  // The old text is wiped while the field still has its old rectangle; after SetText the ends of a
  // longer old caption would stay on the screen.
  field->RestoreBackground();
  const WinRect r = GetTextRect(text, kCaptionFont, x, y, 8, 8);
  field->SetText(r.x1, r.y1, r.x2, r.y2, text);
}

void WaitForButtons() {
  WinPoint point;
  WaitForRelease(point);
}

}  // namespace

CAMPAIGN_SCR::~CAMPAIGN_SCR() {
  if (shown == this) shown = nullptr;
  for (ListBox* l : {shipList, captainList})
    if (l) l->FreeVirtualBuffer();
  // The captain list, the label and the texts join the window only after its first drawing.
  if (window) {
    // Controls that have joined the window are left to it, and those without a parent are deleted
    // here. Init makes the window before any control, so without a window there is nothing to
    // delete.
    for (CtrlHeader* c : std::initializer_list<CtrlHeader*>{captainList, listLabel, deleteText, captainText}) {
      if (c && !c->parent) delete c;
    }
  }
  // This only borrows the captain list, so it is cleared and not freed.
  list = nullptr;
  window.reset();
}

// Builds the screen in a fixed order: roster, window, controls, list contents, first drawing. Four
// controls join the window only after that drawing, and DrawCampaignCaptions tells by their parent
// whether to touch them.
void CAMPAIGN_SCR::Init() {
  shown = this;
  usRoster = LoadShipRoster(kRosterUs);
  if (usRoster.size() != static_cast<size_t>(kUsRosterSize))
    ErrorExit(1, "Unable to allocate memory for the USship object!\n");
  GameSetup->gameType = kGameCampaign;

  // The library chosen here is the one current while the window is made; the scenario library then
  // takes over for the controls and plates.
  kit::SelectImageLibrary(kScrnLibrary);
  window.reset(new (std::nothrow) Window(0, 0, 639, 479, 1, 53, 0, 3, false));
  if (!window) ErrorExit(1, "Unable to allocate memory for Campaign Window.");
  kit::SelectImageLibrary(kScenarioLibrary);
  shipList = Make<ListBox>("Unable to allocate memory for Campaign Ship ListBox.", 14, 145, 38, 12,
                           uint8_t{kCampShipList}, uint8_t{kListFont}, 0, true, uint16_t{2}, uint8_t{4}, true);
  captainList = Make<ListBox>("Unable to allocate memory for Campaign Captain names ListBox.", 14, 145, 38, 12,
                              uint8_t{kCampCaptainList}, uint8_t{kListFont}, 0, true, uint16_t{2}, uint8_t{4}, true);
  for (ListBox* l : {shipList, captainList}) l->SetDrawMethod(2, false);
  list = captainList;
  listLabel = Label(kChooseVessel, 14, 117, 20, "Unable to allocate memory in Campaign for ListLabel.");
  nameField = Make<EditText>("Unable to allocate memory in Campaign for NameField.", 14, 442, 317, 468, "",
                             kMaxCaptainName, uint8_t{kCampName}, uint8_t{kNameFont}, 0, uint8_t{0}, uint8_t{0},
                             uint16_t{3});
  nameField->SetDrawMethod(kDrawBackground, false);
  nameLabel = Label("Captain's Name:", 14, 406, 21, "Unable to allocate memory in Campaign for NameLabel.");
  deleteText = Label("Delete", 230, 58, 22, "Unable to allocate memory in Campaign for DelText1.");
  captainText = Label("Captain", 230, 79, 23, "Unable to allocate memory in Campaign for DelText2.");

  // The purge comes before the count, so the list is built from the files that remain.
  PurgeCampaignFiles();
  CountSceneFiles(*this, ".cpn");
  if (fileCount > 0) BuildSceneList(*this);
  captainCount = static_cast<uint8_t>(entries.size());
  BuildShipList();

  const auto region = [](int x1, int y1, int x2, int y2, uint8_t id, int32_t key, Region::Callback callback) {
    return Make<Region>("Unable to allocate memory for a Campaign Region.", x1, y1, x2, y2, id, key, callback,
                        uint16_t{3});
  };
  Region* newCaptain = region(14, 63, 104, 98, kCampNewCaptain, 0x3100, nullptr);
  Region* resume = region(124, 63, 208, 98, kCampResume, 0x1300, nullptr);
  deleteRegion = region(230, 63, 319, 98, kCampDelete, 0x5300, CampaignRegionCaption);
  // The ships mark fits the opening mode and keeps the hover callback from drawing Delete until
  // SetMode swaps the marks.
  deleteRegion->flags |= kDeleteMarkShips;
  Region* begin = region(330, 445, 468, 461, kCampBegin, 13, CampaignRegionCaption);
  Region* quit = region(519, 442, 580, 462, kCampQuit, 0x2D00, CampaignRegionCaption);
  scrollUp = Make<Button>("Unable to allocate memory for Campaign ScrollUp button.", 134, 379, 155, 399,
                          uint8_t{kCampScrollUp}, 291, 189, 0, static_cast<Button::Callback>(nullptr), false,
                          uint16_t{3});
  scrollDown = Make<Button>("Unable to allocate memory for Campaign ScrollDown button.", 15, 379, 36, 399,
                            uint8_t{kCampScrollDown}, 277, 175, 0, static_cast<Button::Callback>(nullptr), false,
                            uint16_t{3});
  for (CtrlHeader* c : std::initializer_list<CtrlHeader*>{shipList, nameField, nameLabel, newCaptain, resume,
                                                          deleteRegion, begin, quit, scrollUp, scrollDown})
    window->AddControl(c);
  // The player starts in the name field. lastUsed follows it, so keys no other control claims are
  // offered there.
  SelectInGroup(kCampName, kCampShipList, kCampName, window.get());
  lastUsed = nameField;
  Redraw();
  {
    kit::HiddenCursor hidden;
    nameField->Draw();
  }
  // From here on these four have a parent, so later calls of DrawCampaignCaptions draw or erase
  // them too.
  for (CtrlHeader* c : std::initializer_list<CtrlHeader*>{captainList, listLabel, deleteText, captainText})
    window->AddControl(c);
  // The first Redraw skipped this label for want of a parent, so it is drawn here once.
  listLabel->Draw(true);
}

// Fills the ship list with lines such as a name followed by " - 44 Gun " and the class, cut to the
// width of the list. Each item carries its roster index as userValue, which is how a selection
// finds its ship again in BeginCruise.
void CAMPAIGN_SCR::BuildShipList() {
  shipEntries.assign(usRoster.size(), SceneEntry{});
  for (size_t i = 0; i < usRoster.size(); ++i) {
    const READ_SHIPREF& ship = usRoster[i];
    const std::string line =
        CutToFont(ship.name + " - " + std::to_string(ship.data.guns) + " Gun " + ship.className, kListFont, kShipLineWidth);
    shipEntries[i].title = line;
    shipEntries[i].item = shipList->AddItem(line.c_str(), SceneListClick, nullptr, nullptr, 255, 2, kCaptionHover,
                                            static_cast<int32_t>(i), 1);
  }
  if (shipList->Count() > 0) {
    shipList->Select(0, false);
    selectedEntry = static_cast<int16_t>(shipList->Selected->userValue);
  }
}

// Paints the whole screen into an off-screen buffer and shows it in one go. The palette is changed
// between the two fades, while the picture is still being built.
void CAMPAIGN_SCR::Redraw() {
  kit::HiddenCursor hidden;
  // The lists' own buffers are given up before the window is repainted and made anew at the end,
  // once the picture is on the screen.
  for (ListBox* l : {shipList, captainList}) l->FreeVirtualBuffer();
  window->SetBlastSize(640, 480);
  window->CreateBlastBuffer();
  window->Load(false);
  FadePalette(0, 0, 256, 16);
  SetPalette(kCampaignPalette);
  platform::VBMakeCurrent(window->BlastHandle());
  // Set only while the buffer is the current target; it must be cleared before VBClose so that
  // later drawing goes to the screen.
  drawToBuffer = 1;
  // Both lists share one place: each keeps the bare parchment under it, so the one drawn
  // last is the one seen.
  shipList->RestoreBackground();
  captainList->Draw();
  if (listMode == kModeShips) shipList->Draw();
  ShowPicture(listMode == kModeShips ? kNamePlate : kResumePlate, 14, 438);
  // The name is written on the plate: what lies under it is the plate from now on.
  nameField->SetDrawMethod(kDrawBackground, false);
  DrawCampaignCaptions();
  HiScoreEntry table[kHiScoreEntries];
  UpdateHighScores(table);
  DrawHighScores(table);
  drawToBuffer = 0;
  platform::VBClose();
  window->Blast(0, -1);
  window->FreeBlastBuffer();
  FadePalette(1, 0, 256, 16);
  for (ListBox* l : {shipList, captainList}) l->CreateVirtualBuffer();
}

// Paints the captions for the current mode: the active heading in the hover colour, the other in
// red. In ship mode the name label is drawn and the Delete words are erased; in captain mode it is
// the reverse.
void CAMPAIGN_SCR::DrawCampaignCaptions() {
  kit::HiddenCursor hidden;
  const bool ships = listMode == kModeShips;
  PrintLabel("New", 14, 79, ships ? kCaptionHover : kInkRed, true);
  PrintLabel("Captain", 14, 98, ships ? kCaptionHover : kInkRed, true);
  PrintLabel("Resume", 124, 79, ships ? kInkRed : kCaptionHover, true);
  PrintLabel("Cruise", 124, 98, ships ? kInkRed : kCaptionHover, true);
  // Both wordings of the list label share one place, so Relabel erases the old one before the new
  // one is drawn.
  if (listLabel->parent) {
    Relabel(listLabel, ships ? kChooseVessel : kIdentify, 14, 117);
    listLabel->Draw(true);
  }
  if (ships) {
    nameLabel->Draw(true);
    if (deleteText->parent) {
      deleteText->RestoreBackground();
      captainText->RestoreBackground();
    }
  } else {
    nameLabel->RestoreBackground();
    if (deleteText->parent) {
      deleteText->Draw(true);
      captainText->Draw(true);
    }
  }
  PrintLabel("Begin Cruise", 330, 461, kInkWhite, true);
  PrintLabel("QUIT", 519, 462, kInkWhite, true);
}

// Draws up to ten rows, 32 pixels apart, and stops at the first score that is not above zero, so
// the table must have its empty entries last. The third row, i = 2, has its plate at 85 + 64 = 149
// and its name at 99 + 64 = 163.
void DrawHighScores(const HiScoreEntry* table) {
  kit::HiddenCursor hidden;
  const std::string plate = kit::ImageName(kScenarioLibrary, kScorePlate);
  for (int i = 0; i < kShownScores && table[i].score > 0; ++i) {
    const int top = 85 + 32 * i;
    platform::MoveTo(344, top);
    const int options = kit::kPlaceAtCursor | kit::kKeepPalette;
    // The plate goes into the off-screen buffer when one is active, as in Redraw, and straight to
    // the screen otherwise.
    const int result = platform::VBActive() ? kit::LoadPicture(kScenarioLibrary, plate, options)
                                            : kit::DisplayPicture(kScenarioLibrary, plate, options);
    if (result != 0) ErrorExit(1, "fgi_loadpcx() error %d, [%s,%d]\n", result, "campaign", __LINE__);
    // The stored name may fill its field without a closing zero, so its length is bounded before
    // it is cut to the plate's width.
    const std::string name =
        CutToFont(std::string(table[i].name, strnlen(table[i].name, sizeof table[i].name)), kScoreNameFont, kScoreNameWidth);
    kit::SelectFont(kScoreNameFont);
    FontJustify(-1, -1);
    if (!name.empty()) {
      // Each text is printed twice: in colour 0 one pixel up and to the left, then in its own
      // colour on top, which gives it an edge.
      platform::SetColor(0);
      PrintText(name.c_str(), 349, 98 + 32 * i);
      platform::SetColor(255);
      PrintText(name.c_str(), 350, 99 + 32 * i);
    }
    const std::string score = std::to_string(table[i].score);
    kit::SelectFont(kScoreFont);
    // Names start at a fixed left edge, but scores are justified the other way, so that their last
    // digits line up in one column.
    FontJustify(1, -1);
    platform::SetColor(0);
    PrintText(score.c_str(), 592, 98 + 32 * i);
    platform::SetColor(254);
    PrintText(score.c_str(), 593, 99 + 32 * i);
  }
}

// Returns 1 when the cruise has been made and 0 when the screen must stay. An index outside the
// roster falls back to the first ship, and an empty name brings a notice and puts the focus in the
// name field.
int CAMPAIGN_SCR::BeginCruise() {
  const std::string captain(nameField->Text());
  const size_t us = selectedEntry >= 0 && static_cast<size_t>(selectedEntry) < usRoster.size()
                        ? static_cast<size_t>(selectedEntry) : 0;
  if (captain.empty()) {
    ShowMessage("Begin Cruise", "The %s must be registered under a Captain before it can sail!",
                usRoster[us].name.c_str());
    if (!nameField->On()) Focus(nameField);
    return 0;
  }
  // The leading colons are needed: without them the name would mean this method and not the free
  // function that makes the cruise.
  return ::BeginCruise(usRoster[us], captain) ? 1 : 0;
}

// The selection is brought up to date first, then SelectScene has to succeed before LoadTurn uses
// the stem in GameSettings. False leaves the player on the screen.
bool CAMPAIGN_SCR::LoadSelectedCampaign() {
  FollowListSelection();
  if (!SelectScene(*this)) return false;
  LoadTurn(GameSettings->fileStem);
  return true;
}

void CAMPAIGN_SCR::Focus(CtrlHeader* control) {
  SelectInGroup(control->id, kCampShipList, kCampName, window.get());
  kit::HiddenCursor hidden;
  // In ship mode the focus moves between the list and the name field, so both are redrawn to show
  // which has it. In captain mode the resume plate covers the field's place, so only the list is
  // drawn.
  if (listMode == kModeShips) {
    shipList->Draw();
    nameField->Draw();
  } else {
    captainList->Draw();
  }
}

// Switches between choosing a ship and resuming a captain. Asking for the current mode does
// nothing, so a name being typed is not lost.
void CAMPAIGN_SCR::SetMode(uint8_t mode) {
  if (mode == listMode) return;
  kit::HiddenCursor hidden;
  // The old list must be wiped before listMode changes, while CurrentList still refers to it.
  CurrentList()->RestoreBackground();
  listMode = mode;
  if (mode == kModeShips) {
    // One mark is cleared as the other is set, so the region never carries both after a switch.
    deleteRegion->flags = static_cast<uint16_t>((deleteRegion->flags & ~kDeleteMarkCaptains) | kDeleteMarkShips);
    nameField->SetText("");
    SelectInGroup(kCampName, kCampShipList, kCampName, window.get());
    lastUsed = nameField;
    // The index held so far counted saved campaigns, so it is taken again from the ship list; with
    // nothing selected it is ship 0.
    selectedEntry = shipList->Selected ? static_cast<int16_t>(shipList->Selected->userValue) : 0;
    // The resume plate lies where the name is written, so the name plate goes back before the
    // field is drawn on it.
    ShowPicture(kNamePlate, 14, 438);
    nameField->RestoreBackground();
    shipList->Draw();
    nameField->Draw();
    DrawCampaignCaptions();
  } else {
    SelectInGroup(kCampCaptainList, kCampShipList, kCampName, window.get());
    lastUsed = captainList;
    deleteRegion->flags = static_cast<uint16_t>((deleteRegion->flags & ~kDeleteMarkShips) | kDeleteMarkCaptains);
    FollowListSelection();
    DrawCampaignCaptions();
    captainList->Draw();
    ShowPicture(kResumePlate, 14, 438);
  }
}

// Finds the control that should act on an event and returns its id, or 0 when nothing should. A
// control named by the window comes first, then regions under a click, then fixed keys, then the
// lists and the name field by focus.
int CAMPAIGN_SCR::CommandOf(CtrlHeader* control, const WinEvent& event) {
  const bool ships = listMode == kModeShips;
  if (control) {
    const int id = control->id;
    // Del deletes only while the captain list has the focus; otherwise it edits or moves.
    if (!(id == kCampDelete && event.key == 0x5300 && !captainList->On())) {
      // Both lists lie in the same place, so in captain mode an event for the ship list is meant
      // for the captain list.
      if (!ships && id == kCampShipList) return kCampCaptainList;
      // The name field has no part in captain mode, so its events are dropped.
      if (!ships && id == kCampName) return 0;
      return id;
    }
  }
  const int key = event.key;
  // Without a key this can only be a mouse event. With a button down, the regions are searched
  // again, and ids outside the range from New Captain to Quit are ignored.
  if (key == 0) {
    if (!event.buttons) return 0;
    const CtrlHeader* under = window->HitTest({event.x, event.y}, false, kTypeRegion);
    return under && under->id >= kCampNewCaptain && under->id <= kCampQuit ? under->id : 0;
  }
  switch (key) {
    case 27: return kCampQuit;
    case 13: return kCampBegin;
    case 0x1900: ScreenShot(); return 0;
    case 9:
      // Tab swaps the focus between ship list and name field; in captain mode there is nothing to
      // swap with.
      if (ships) Focus(shipList->On() ? static_cast<CtrlHeader*>(nameField) : shipList);
      return 0;
    default: break;
  }
  // The order settles who gets a key that several controls accept. A focused ship list may take
  // its full set of keys and an unfocused one only its basic keys, so typing in the name field is
  // not drawn away. lastUsed is asked at the end.
  if (ships && shipList->On() && ControlAcceptsKey(shipList, key)) return kCampShipList;
  if (ships && !shipList->On() && ControlAcceptsBasicKey(shipList, key)) return kCampShipList;
  if (!ships && captainList->On() && ControlAcceptsKey(captainList, key)) return kCampCaptainList;
  if (ships && nameField->On() && ControlAcceptsKey(nameField, key)) return kCampName;
  if (ships && ControlAcceptsBasicKey(nameField, key)) return kCampName;
  if (lastUsed && ControlAcceptsKey(lastUsed, key)) return lastUsed->id;
  return 0;
}

// Passes a click or a key to a list and then copies the selected item's userValue into
// selectedEntry, so later commands see the new choice. An empty selection leaves selectedEntry as
// it was.
void CAMPAIGN_SCR::ListCommand(ListBox* target, const WinEvent& event) {
  lastUsed = target;
  if (!target->On()) Focus(target);
  if (event.buttons) {
    target->Click({event.x, event.y}, false);
  } else {
    switch (event.key) {
      // Just these keys reach the list; any other key routed here gives it the focus and does
      // nothing more.
      case 0x4700: case 0x4800: case 0x4900: case 0x4F00: case 0x5000: case 0x5100: case 0x8400: case 0x7600:
        target->HandleKey(event.key);
        break;
      default:
        break;
    }
  }
  if (target->Selected) selectedEntry = static_cast<int16_t>(target->Selected->userValue);
  // The chosen flag is cleared after each command so that it does not carry over into the next
  // one.
  target->flags &= static_cast<uint16_t>(~kFlagChosen);
}

// Carries out one command. True keeps the screen running; false ends it, and the two cases that
// return false set the next screen's state first.
bool CAMPAIGN_SCR::OnCommand(int id, const WinEvent& event) {
  const bool ships = listMode == kModeShips;
  switch (id) {
    case kCampNewCaptain:
    case kCampResume:
      SetMode(id == kCampNewCaptain ? kModeShips : kModeCaptains);
      // Waiting for the release keeps one long press from being taken as several commands.
      if (event.buttons) WaitForButtons();
      return true;
    case kCampDelete:
      if (!ships && captainCount > 0) {
        FollowListSelection();
        // The file name is copied before DeleteScene runs, because the entry it comes from may be
        // gone afterwards. The campaign's files follow only when DeleteScene returns 1.
        const std::string fileName = selectedEntry >= 0 && static_cast<size_t>(selectedEntry) < entries.size()
                                         ? entries[static_cast<size_t>(selectedEntry)].fileName : "";
        if (DeleteScene(*this) == 1) DeleteCampaignFiles(fileName);
        if (event.buttons) WaitForButtons();
      }
      return true;
    case kCampBegin: {
      // Ship mode makes a new cruise and captain mode loads the selected one, provided a file is
      // left. If either fails, the screen stays open.
      const bool begun = ships ? BeginCruise() == 1 : (filesLeft > 0 && LoadSelectedCampaign());
      if (!begun) return true;
      ScreenManager()->state = kScreenLogbook;
      return false;
    }
    case kCampQuit:
      // Quitting drops any battle status and ship table, so the cabin starts without a campaign's
      // leftovers in them.
      Status.reset();
      ShipHdr.reset();
      ScreenManager()->state = kScreenCabin;
      return false;
    case kCampScrollUp:
    case kCampScrollDown: {
      if (ships && !shipList->On()) Focus(shipList);
      Button* button = id == kCampScrollUp ? scrollUp : scrollDown;
      // A click scrolls one line if Track accepts it. A key on these buttons scrolls nothing,
      // though in ship mode it may still give the list the focus.
      if (event.key == 0 && button->Track(false)) {
        if (id == kCampScrollUp) CurrentList()->ScrollUp(1, true);
        else CurrentList()->ScrollDown(1, true);
      }
      return true;
    }
    case kCampShipList:
      ListCommand(shipList, event);
      return true;
    case kCampCaptainList:
      if (captainCount > 0) ListCommand(captainList, event);
      return true;
    case kCampName:
      lastUsed = nameField;
      if (!nameField->On()) {
        Focus(nameField);
        // The first click on an unfocused field only gives it the focus. A key goes on below and
        // is handled at once, so the first letter typed is not lost.
        if (event.buttons) {
          WaitForButtons();
          return true;
        }
      }
      if (event.buttons) {
        nameField->Click(false);
      } else if (ships && !(event.key == ' ' && nameField->Text().empty())) {
        // A blank is refused while the name is empty, so a typed name cannot start with one and a
        // lone blank cannot pass BeginCruise's test for an empty name.
        nameField->HandleKey(event.key);
      }
      return true;
    default:
      return true;
  }
}

// Takes events until OnCommand returns false. Init must have run, since the window it makes is
// used at once.
void HandleCampaign(CAMPAIGN_SCR& screen) {
  for (;;) {
    WinEvent event;
    CtrlHeader* control = screen.window->GetEvent(event, true, false, true);
    // Esc (Quit) and a blank in the captain's name are this screen's, not the sound's.
    if (event.key != 27 && event.key != ' ' && PollTakesEvent(control, event, screen.window.get())) continue;
    const int id = screen.CommandOf(control, event);
    // Id 0 means that no control wants the event, so the loop goes on without a command.
    if (id != 0 && !screen.OnCommand(id, event)) return;
  }
}
