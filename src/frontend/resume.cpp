/*
 * Runs the screen for resuming a saved game or an e-mail game. GameSetup->gameType is the state
 * that ties it together: it selects the file extension for the list and becomes the game mode when
 * a game is chosen. CreateWindow builds and shows the screen and must come before HandleResScen,
 * which handles events until a game is resumed or the player quits. Switching the type replaces
 * the list control while the rest of the window stays.
 */
#include "frontend/resume.h"

#include "battle/globals.h"
#include "frontend/front_common.h"
#include "frontend/screens.h"
#include "platform/video.h"
#include "services/error.h"
#include "services/palettes.h"
#include "toolkit/kit.h"

namespace {


Region* MakeRegion(int x1, int y1, int x2, int y2, uint8_t id, int32_t hotkey, const char* failure) {
  Region* region = new (std::nothrow) Region(x1, y1, x2, y2, id, hotkey, ScenRegionCallback, 3);
  // The message is passed as an argument, not as the format, so a percent sign in it would do no
  // harm.
  if (!region) ErrorExit(1, "%s", failure);
  return region;
}

// The game type must be set before this is called, as it decides which files are counted. The
// build counter goes up even when no file is found.
void FillList(RESSCEN_SCR& screen) {
  ++screen.listBuilds;
  CountSceneFiles(screen, GameTypeExtension(GameSetup->gameType));
  if (screen.fileCount > 0) BuildSceneList(screen);
}

// Leaves the front end for the chosen game: a saved game (mode 2) or an e-mail game (mode 3).
bool ResumeChosen(RESSCEN_SCR& screen) {
  // A failed selection changes neither the mode nor the state, so the player stays on the screen.
  if (!SelectScene(screen)) return false;
  // Works only while the game type and mode numbers agree for saved and e-mail games.
  GameSetup->mode = GameSetup->gameType;
  ScreenManager()->state = kScreenLeave;
  return true;
}

}  // namespace

RESSCEN_SCR::~RESSCEN_SCR() = default;

void RESSCEN_SCR::CreateWindow() {
  // Every visit starts with saved games; FillList below depends on this, and so do the label
  // colours in DrawLabels.
  GameSetup->gameType = kGameSaved;
  kit::SelectImageLibrary(kScrnLibrary);
  window.reset(new (std::nothrow) Window(0, 0, 639, 479, 1, 196, 0, 3, false));
  if (!window) ErrorExit(1, "Unable to allocate memory for Resume Scenario window.");
  MakeList("Unable to allocate memory for Resume Scenario ListBox.");
  FillList(*this);
  MakeScrollButtons("Unable to allocate memory for Res Scenario ScrollUp button.",
                    "Unable to allocate memory for Res Scenario ScrollDown button.");
  AddListControls();
  window->AddControl(MakeRegion(220, 434, 288, 452, 17, 0x1300, "Unable to allocate memory for Resume Scenario Region."));
  window->AddControl(MakeRegion(399, 352, 512, 369, kResumeSaved, 0x1F00, "Unable to allocate memory for Saved Scenario Region."));
  window->AddControl(MakeRegion(399, 387, 522, 404, kResumeEmail, 0x1200, "Unable to allocate memory for E-Mail Scenario Region."));
  window->AddControl(MakeRegion(2, 434, 147, 452, 4, 0x2000, "Unable to allocate memory for Delete Scenario Region."));
  window->AddControl(MakeRegion(399, 434, 457, 452, 7, 0x2D00, "Unable to allocate memory for Quit Scenario Region."));
  Show();
}

void RESSCEN_SCR::Show() {
  kit::HiddenCursor hidden;
  window->SetBlastSize(640, 480);
  window->CreateBlastBuffer();
  window->Load(false);
  FadePalette(0, 0, 256, 16);
  SetPalette(6);
  // The labels go into the off-screen buffer, so they appear together with the window when it is
  // copied to the screen.
  platform::VBMakeCurrent(window->BlastHandle());
  DrawLabels();
  platform::VBClose();
  window->Blast(0, -1);
  window->FreeBlastBuffer();
  FadePalette(1, 0, 256, 16);
  list->CreateVirtualBuffer();
}

void RESSCEN_SCR::DrawLabels() {
  PrintLabel("Saved Game", 399, 369, kCaptionHover, true);
  PrintLabel("E-Mail Game", 399, 404, kInkWhite, true);
  PrintLabel("QUIT", 399, 452, kInkWhite, false);
  PrintLabel("Resume", 220, 452, kInkRed, false);
  PrintLabel("Delete Scenario", 2, 452, kInkRed, false);
}

// Switches between saved and e-mail games. Choosing the type already shown returns early, which
// avoids rebuilding the same list; an id that is neither of the two ends the program.
void RESSCEN_SCR::SetResumeType(int id) {
  const int8_t type = id == kResumeSaved ? kGameSaved : id == kResumeEmail ? kGameEmail : 0;
  if (type == 0) ErrorExit(1, "Unable to identify Resume type in ResumeScenario screen!\n");
  if (GameSetup->gameType == type) return;
  kit::HiddenCursor hidden;
  GameSetup->gameType = type;
  PrintLabel("Saved Game", 399, 369, type == kGameSaved ? kCaptionHover : kInkWhite, false);
  PrintLabel("E-Mail Game", 399, 404, type == kGameEmail ? kCaptionHover : kInkWhite, false);

  // The order matters: the list needs to exist to restore its background and free its buffer, and
  // it leaves the window before it is deleted, so the window keeps no pointer to a freed control.
  list->RestoreBackground();
  list->FreeVirtualBuffer();
  window->RemoveControl(list, true);
  delete list;
  list = nullptr;
  // The entries belong to the old type and would otherwise stay beside the new ones, even if no
  // files of the new type exist.
  entries.clear();
  MakeList("Unable to allocate memory for next Resume Scenario ListBox.");
  FillList(*this);
  // Only the list was taken out of the window, so only the list is added again.
  window->AddControl(list);
  list->Draw();
  list->CreateVirtualBuffer();
}

void HandleResScen(RESSCEN_SCR& screen) {
  // Esc quits to the cabin like QUIT (the front end's rule), Enter resumes, Del deletes.
  constexpr SceneKeys kKeys{7, 17, 4, true};
  for (;;) {
    WinEvent event;
    const int id = NextSceneEvent(screen, kKeys, event);
    switch (id) {
      case 4:
        // The delete acts on the selected entry, so the highlight in the list is read first.
        screen.FollowListSelection();
        DeleteScene(screen);
        break;
      case 7:
        ScreenManager()->state = kScreenCabin;
        return;
      case kSceneListId:
        // Both this and the Resume region go through ResumeChosen, and the loop goes on if the
        // selection fails.
        if (SceneListEvent(screen, event, true) && ResumeChosen(screen)) return;
        break;
      case 12:
      case 13:
        SceneScrollEvent(screen, id, event);
        break;
      case 17:
        screen.FollowListSelection();
        if (ResumeChosen(screen)) return;
        break;
      case kResumeSaved:
      case kResumeEmail:
        screen.SetResumeType(id);
        break;
      default:
        break;
    }
  }
}
