/*
 * Runs the new-scenario screen and the trips from it into the scenario builder. HandleNewScen
 * loops over ManageNewScen, which handles events until the player begins, creates, edits or quits,
 * and the result decides what comes next. The human side and the opponent live in the manager and
 * reach GameSetup only when a scenario begins. RunBuilder destroys the manager and makes a new
 * one, so these choices return to their defaults after a visit to the builder. NEWSCEN_SCR only
 * allocates the manager when constructed, so Init must be called before events are handled.
 */
#include "frontend/new_scenario.h"

#include "battle/game_file.h"
#include "battle/globals.h"
#include "frontend/buildscen.h"
#include "frontend/front_common.h"
#include "frontend/screens.h"
#include "platform/bitmap.h"
#include "platform/draw.h"
#include "platform/video.h"
#include "services/error.h"
#include "services/notice.h"
#include "services/palettes.h"
#include "toolkit/kit.h"

namespace {

// Shared by the saving of the name background in Show and its restoring in DrawScenarioSides; the
// two must use the same spot.
constexpr int kNameAreaX = 366, kNameAreaY = 171;

struct OpponentMark {
  int dotY, captionY;
  const char* caption;
};
// By opponent kind 1 computer, 2 face to face, 3 e-mail.
constexpr OpponentMark kOpponentMarks[3] = {
    {240, 247, "Computer Opponent"}, {263, 270, "Face to Face"}, {289, 296, "E-Mail Opponent"}};
constexpr int kDotX = 371, kCaptionX = 388;

// Without hover the region gets no callback and so does not react to the mouse passing over it; it
// still delivers its id when chosen.
Region* MakeRegion(int x1, int y1, int x2, int y2, uint8_t id, int32_t hotkey, bool hover, const char* what) {
  Region* region = new (std::nothrow) Region(x1, y1, x2, y2, id, hotkey, hover ? ScenRegionCallback : nullptr, 3);
  if (!region) ErrorExit(1, "Unable to allocate memory for %s Region.", what);
  return region;
}

// The kind must be 1 to 3, as it indexes the table directly: kind 2 puts the dot at y 263. The
// radius of 4 leaves the rim of the larger disc from DrawLabels untouched.
void DrawOpponentMark(int kind, int colour) {
  const OpponentMark& mark = kOpponentMarks[kind - 1];
  platform::SetColor(colour);
  platform::MoveTo(kDotX, mark.dotY);
  platform::FillCircle(4);
  PrintLabel(mark.caption, kCaptionX, mark.captionY, colour, false);
}

// The opponent starts as 255, which would not fit the signed byte; Show has already replaced it
// with 1 by the time this runs.
void CopyChoicesToSetup(const MANAGE_NEWSCEN& screen) {
  GameSetup->humanSide = static_cast<int8_t>(screen.humanSide);
  GameSetup->opponent = static_cast<int8_t>(screen.opponent);
}

// The fallback is passed in because 0 is a real picture number, the British flag in kHumanFlags,
// and cannot mean "no flag".
int32_t FlagOf(const int32_t (&table)[4], uint8_t nation, int32_t none) { return nation < 4 ? table[nation] : none; }

}  // namespace

MANAGE_NEWSCEN::~MANAGE_NEWSCEN() = default;

void MANAGE_NEWSCEN::Init() {
  GameSetup->gameType = kGameScenario;
  kit::SelectImageLibrary(kScrnLibrary);
  window.reset(new (std::nothrow) Window(0, 0, 639, 479, 1, 208, 0, 3, false));
  if (!window) ErrorExit(1, "Unable to allocate memory for Scenario Manager!\n");
  // One byte for each pixel, 274 * 36 = 9864; it must have its size before Show copies the
  // background into it.
  nameArea.assign(static_cast<size_t>(nameWidth) * static_cast<size_t>(nameHeight), 0);
  MakeList("Unable to allocate memory for Scenario ListBox.");
  CountSceneFiles(*this, ".scn");
  if (fileCount > 0) BuildSceneList(*this);
  MakeScrollButtons("Unable to allocate memory for Scenario ScrollUp button.",
                    "Unable to allocate memory for Scenario ScrollDown button.");
  AddListControls();
  // Ids 14, 15 and 16 stand for opponent kinds 1, 2 and 3 in SelectOpponent; the ids of all these
  // regions are the cases of ManageNewScen.
  window->AddControl(MakeRegion(367, 232, 570, 251, 14, 0, false, "AI select"));
  window->AddControl(MakeRegion(367, 255, 507, 274, 15, 0, false, "Human select"));
  window->AddControl(MakeRegion(367, 278, 550, 300, 16, 0, false, "E-Mail select"));
  window->AddControl(MakeRegion(368, 382, 534, 396, 1, 0x3000, true, "Begin Scenario"));
  window->AddControl(MakeRegion(2, 434, 62, 451, 2, 0x2E00, true, "Create Scenario"));
  window->AddControl(MakeRegion(109, 434, 153, 451, 5, 0x1200, true, "Edit Scenario"));
  window->AddControl(MakeRegion(200, 434, 261, 451, 3, 0x2000, true, "Delete Scenario"));
  window->AddControl(MakeRegion(367, 433, 425, 457, 6, 0x2D00, true, "Quit Scenario"));
  window->AddControl(MakeRegion(368, 331, 593, 347, 8, 0x2300, true, "Historical Bkgd"));
  window->AddControl(MakeRegion(366, 71, 463, 159, 9, 0, false, "Left flag"));
  window->AddControl(MakeRegion(490, 71, 587, 159, 10, 0, false, "Right flag"));
  Show();
}

// Everything between VBMakeCurrent and VBClose is drawn into the off-screen buffer, so the
// finished screen appears at once when it is copied over.
void MANAGE_NEWSCEN::Show() {
  kit::HiddenCursor hidden;
  window->SetBlastSize(640, 480);
  window->CreateBlastBuffer();
  window->Load(false);
  FadePalette(0, 0, 256, 16);
  SetPalette(2);
  platform::VBMakeCurrent(window->BlastHandle());
  // The background must be saved before any nation name is printed; otherwise that name would
  // become part of the picture used to erase names.
  platform::MoveTo(kNameAreaX, kNameAreaY);
  platform::GetBitmap(nameArea.data(), nameWidth, nameHeight);
  DrawLabels();
  // Comes after DrawLabels, which paints all three marks as not chosen. With the opponent still at
  // 255, this makes the computer the first choice.
  SelectOpponent(*this, 14);
  // Raised for this one call while the buffer is open; the later redraws from ManageNewScen run
  // with it at 0.
  drawToBuffer = 1;
  DrawScenarioSides(*this);
  drawToBuffer = 0;
  platform::VBClose();
  window->Blast(0, -1);
  window->FreeBlastBuffer();
  FadePalette(1, 0, 256, 16);
  list->CreateVirtualBuffer();
}

void MANAGE_NEWSCEN::DrawLabels() {
  kit::HiddenCursor hidden;
  for (const OpponentMark& mark : kOpponentMarks) {
    // The disc of radius 5 in colour 0 shows as a thin rim around the dot of radius 4 drawn over
    // it.
    platform::MoveTo(kDotX, mark.dotY);
    platform::SetColor(0);
    platform::FillCircle(5);
    platform::SetColor(kInkWhite);
    platform::FillCircle(4);
    PrintLabel(mark.caption, kCaptionX, mark.captionY, kInkWhite, true);
  }
  PrintLabel("Begin Scenario", 368, 396, kInkWhite, true);
  PrintLabel("Historical Overview", 368, 347, kInkWhite, true);
  PrintLabel("QUIT", 368, 451, kInkWhite, false);
  PrintLabel("Create", 2, 451, kInkRed, false);
  PrintLabel("Edit", 109, 451, kInkRed, false);
  PrintLabel("Delete", 200, 451, kInkRed, false);
}

void SelectOpponent(MANAGE_NEWSCEN& screen, int id) {
  const uint8_t kind = id == 14 ? 1 : id == 15 ? 2 : 3;
  if (kind == screen.opponent) return;
  kit::HiddenCursor hidden;
  // Only a valid earlier choice is turned back to white; at the first call the value is 255, and
  // there is no mark to clear.
  if (screen.opponent >= 1 && screen.opponent <= 3) DrawOpponentMark(screen.opponent, kInkWhite);
  DrawOpponentMark(kind, kCaptionHover);
  screen.opponent = kind;
}

// Redraws both flags and names from the selected entry and the human side. It switches to the
// library that holds the flags and puts the caller's library back at the end.
void DrawScenarioSides(MANAGE_NEWSCEN& screen) {
  const int library = kit::CurrentImageLibrary();
  kit::SelectImageLibrary(kScenarioLibrary);
  kit::HiddenCursor hidden;
  // Guards the indexing below: no files, no selection or an index past the entries all lead to the
  // empty flag places.
  const bool none = screen.filesLeft == 0 || screen.selectedEntry < 0 ||
                    static_cast<size_t>(screen.selectedEntry) >= screen.entries.size();
  if (none) {
    screen.ShowPicture(kNoScenarioLeft, 366, 71);
    screen.ShowPicture(kNoScenarioRight, 490, 71);
    platform::MoveTo(kNameAreaX, kNameAreaY);
    platform::PutBitmap(screen.nameArea.data(), screen.nameWidth, screen.nameHeight);
  } else {
    const SceneEntry& entry = screen.entries[static_cast<size_t>(screen.selectedEntry)];
    // Side 1 is the left one. With nation 2 on the left against nation 1, a human on the left
    // gives pictures 90 and 12, and a human on the right gives 102 and 0. The human's name is
    // printed in white, the other in red.
    const bool humanLeft = screen.humanSide == 1;
    // A nation the flags do not know shows the empty flag places.
    screen.ShowPicture(FlagOf(humanLeft ? kHumanFlags : kOtherFlags, entry.nation1, kNoScenarioLeft), 366, 71);
    screen.ShowPicture(FlagOf(humanLeft ? kOtherFlags : kHumanFlags, entry.nation2, kNoScenarioRight), 490, 71);
    // Wipes the names of the previous selection before the new ones are printed.
    platform::MoveTo(kNameAreaX, kNameAreaY);
    platform::PutBitmap(screen.nameArea.data(), screen.nameWidth, screen.nameHeight);
    PrintLabel(NationName(entry.nation1), 368, 159, humanLeft ? kInkWhite : kInkRed, true);
    PrintLabel(NationName(entry.nation2), 492, 159, humanLeft ? kInkRed : kInkWhite, true);
  }
  kit::SelectImageLibrary(library);
}

// Returns only for begin, create, edit or quit. A begin or edit without a usable selection stays
// in the loop.
int ManageNewScen(MANAGE_NEWSCEN& screen) {
  // Esc quits to the cabin like QUIT (the front end's rule), Enter begins, Del deletes.
  constexpr SceneKeys kKeys{6, 1, 3, false};
  for (;;) {
    WinEvent event;
    const int id = NextSceneEvent(screen, kKeys, event);
    switch (id) {
      case 1:
        screen.FollowListSelection();
        if (SelectScene(screen)) {
          CopyChoicesToSetup(screen);
          return kNewScenBegin;
        }
        break;
      case 2:
        return kNewScenCreate;
      case 3:
        // The flags and names are redrawn only when DeleteScene reports 1, since only then is the
        // shown entry treated as changed.
        if (DeleteScene(screen) == 1) DrawScenarioSides(screen);
        break;
      case 5:
        screen.FollowListSelection();
        if (SelectScene(screen)) return kNewScenEdit;
        break;
      case 6:
        return kNewScenQuit;
      case 8:
        if (screen.list->Selected) {
          screen.FollowListSelection();
          ShowHistorical(screen);
        }
        break;
      case 9:
        // Choosing the left flag moves the human there; if the human already has that side,
        // nothing is redrawn.
        if (screen.humanSide == 2) {
          screen.humanSide = 1;
          DrawScenarioSides(screen);
        }
        break;
      case 10:
        if (screen.humanSide == 1) {
          screen.humanSide = 2;
          DrawScenarioSides(screen);
        }
        break;
      case kSceneListId:
        if (SceneListEvent(screen, event, false) && SelectScene(screen)) {
          CopyChoicesToSetup(screen);
          return kNewScenBegin;
        }
        // Reached whenever no game was started; the list event may have moved the selection, so
        // the flags must follow it.
        DrawScenarioSides(screen);
        break;
      case 12:
      case 13:
        SceneScrollEvent(screen, id, event);
        break;
      case 14:
      case 15:
      case 16:
        SelectOpponent(screen, id);
        break;
      default:
        break;
    }
  }
}

NEWSCEN_SCR::NEWSCEN_SCR() {
  manager.reset(new (std::nothrow) MANAGE_NEWSCEN);
  if (!manager) ErrorExit(1, "Unable to allocate memory for Scenario Manager!\n");
}

void NEWSCEN_SCR::Init() { manager->Init(); }

namespace {
// The builder runs without the screen; afterwards the screen is built anew, so the list shows
// what the builder saved.
bool RunBuilder(NEWSCEN_SCR& screen, int editing) {
  // The whole screen is freed before the builder starts. The scenario to edit is therefore taken
  // from the global GameSettings, not from the manager.
  screen.manager.reset();
  if (editing) {
    LoadTurn(GameSettings->fileStem);
    // A scenario over the builder's limit is refused with a message, after which the screen is
    // rebuilt just as it is after editing.
    if (ShipHdr && ShipHdr->count > kBuilderShips) {
      ShowMessage("Edit Scenario", "This scenario has more than %d ships: the builder cannot edit it.", kBuilderShips);
    } else {
      Byos(1);
    }
    // The turn loaded for editing is dropped in both cases, whether the builder ran or refused it.
    ShipHdr.reset();
    Status.reset();
  } else {
    Byos(0);
  }
  // The builder can ask for a game to start by setting this mode; then no screen is rebuilt, and
  // false tells HandleNewScen to return.
  if (GameSetup->mode == kModeNewScenario) {
    ScreenManager()->state = kScreenLeave;
    return false;
  }
  screen.manager.reset(new (std::nothrow) MANAGE_NEWSCEN);
  if (!screen.manager) ErrorExit(1, "Unable to allocate memory for Scenario Manager!\n");
  screen.manager->Init();
  return true;
}
}  // namespace

void HandleNewScen(NEWSCEN_SCR& screen) {
  for (;;) {
    screen.lastResult = static_cast<uint8_t>(ManageNewScen(*screen.manager));
    switch (screen.lastResult) {
      case kNewScenCreate:
        if (!RunBuilder(screen, 0)) return;
        break;
      case kNewScenEdit:
        if (!RunBuilder(screen, 1)) return;
        break;
      case kNewScenBegin:
        ScreenManager()->state = kScreenLeave;
        // The mode tells the code after the front end which kind of game to start; quitting leaves
        // it unchanged.
        GameSetup->mode = kModeNewScenario;
        return;
      default:
        ScreenManager()->state = kScreenCabin;
        return;
    }
  }
}
